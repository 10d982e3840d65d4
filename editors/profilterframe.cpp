/*
 * Normalises the cells of the professional filter grid and converts between the grid and the
 * filter set. validateandstore copies the grid into cells[column][row] and runs normaliseprofilter
 * over it. It writes the changed texts back, then either reports the first refused cell or turns
 * each column holding a value into a sequence. loadfromdocument goes the other way: it places
 * fixed items at their rows and spreads trailing placeholders into rows of "*" where a gap has
 * room. On the next store such a lone "*" is cleared, and its empty row brings the placeholder
 * back to the cell above.
 */
#include "profilterframe.h"

#include "filterset.h"
#include "poolsdocument.h"

#include <algorithm>

namespace {

// True only for a non-empty text whose last character is "*"; the empty check keeps Last() from
// reading an empty string.
bool endswithstar(const wxString& text) {
    return !text.empty() && text.Last() == wxT('*');
}

bool startswithstar(const wxString& text) {
    return !text.empty() && text[0] == wxT('*');
}

// Any "=" counts wherever it stands; after pass 2 it sits only at index 0 or right after a leading
// "*".
bool isfixed(const wxString& text) {
    return text.Find(wxT('=')) != wxNOT_FOUND;
}

// Makes a free cell a fixed one: its placeholder goes, the fixation comes in front.
wxString fixed(wxString text) {
    // Every "*" goes, not just a trailing one, so a cell pinned in 3b keeps no placeholder: "2*"
    // becomes "=2".
    text.Replace(wxT("*"), wxString());
    return wxT("=") + text;
}

} // namespace

// Returns a default fault (column -1) when every cell passed. A fault from pass 1 returns before
// passes 2 and 3, so the cells visited so far keep their pass-1 text and the rest stay as entered.
ProFilterFault normaliseprofilter(std::vector<std::vector<wxString>>& cells,
                                  const wxString& alphabet) {
    // Pass 1: every cell alone.
    for (size_t c = 0; c < cells.size(); ++c)
        for (size_t r = 0; r < cells[c].size(); ++r) {
            wxString& text = cells[c][r];
            // Blanks go everywhere in the cell, not only at the ends, so "1 2" reads as "12".
            text.Replace(wxT(" "), wxString());
            if (text.empty())
                continue;
            // Replace returns how many it replaced; repeating until none is left turns any run
            // such as "****" into one "*".
            while (text.Replace(wxT("**"), wxT("*")) > 0) {
            }
            // The alphabet is checked before "-", "+" and "." are rewritten, so the entered
            // spellings must be in it. The refused text is returned without blanks and with its
            // stars collapsed.
            for (const wxUniChar ch : text)
                if (alphabet.Find(ch) == wxNOT_FOUND)
                    return {static_cast<int>(c), static_cast<int>(r), false, text};
            // The alternative spellings become the canonical marks: "-" the fixation "=", "+" the
            // placeholder "*", "." the placeholder "?".
            text.Replace(wxT("-"), wxT("="));
            text.Replace(wxT("+"), wxT("*"));
            text.Replace(wxT("."), wxT("?"));
            // A fixation before a leading placeholder is swapped behind it, so "=*1" becomes "*=1"
            // and the next check does not take that "*" for an inner one.
            if (text.StartsWith(wxT("=*")))
                text = wxT("*=") + text.Mid(2);
            // Only the first and last characters may be "*": "1*2" is refused as ambiguous, while
            // "*1" and "1*" pass.
            for (size_t i = 1; i + 1 < text.length(); ++i)
                if (text[i] == wxT('*'))
                    return {static_cast<int>(c), static_cast<int>(r), true, text};
        }

    // Pass 2: one fixation, at the front or after a leading placeholder; marks alone go.
    for (std::vector<wxString>& column : cells)
        for (wxString& text : column) {
            // Every "=" is dropped and one is put back at index 0, or at index 1 behind a leading
            // "*": "1=2" becomes "=12" and "*1=" becomes "*=1".
            if (isfixed(text)) {
                text.Replace(wxT("="), wxString());
                text.insert(startswithstar(text) ? 1 : 0, wxT("="));
            }
            // Cells left with marks only carry no value and become empty rows, which pass 3 then
            // reads as gaps.
            if (text == wxT("*") || text == wxT("=*") || text == wxT("=") || text == wxT("*="))
                text.clear();
        }

    // Pass 3, column by column.
    for (std::vector<wxString>& column : cells) {
        const int rows = static_cast<int>(column.size());
        // 3a: a leading placeholder and an empty row both let matches come before the next
        // value: the value above carries it.
        for (int r = 0; r < rows; ++r) {
            wxString& text = column[static_cast<size_t>(r)];
            // Example: the column "1", "*2", "X" becomes "1*", "2", "X"; an empty row below "1"
            // gives "1*" the same way. The cell above gets its "*" only once, however many reasons
            // there are.
            if (text.empty() || startswithstar(text)) {
                if (r > 0) {
                    wxString& above = column[static_cast<size_t>(r - 1)];
                    if (!above.empty() && !endswithstar(above))
                        above << wxT('*');
                }
                // The leading "*" is removed after the cell above took it over, so it is not
                // counted twice.
                if (startswithstar(text))
                    text.Remove(0, 1);
            }
        }
        // 3b: between two fixed cells (the top of the column and a virtual one after the last
        // row count as such), values that fill every row are pinned to their rows; with an
        // empty row the neighbours of the fixed cells may be followed by other matches.
        int opening = -1;
        // closing runs one past the last row to close the final segment; cells without "=" are
        // skipped until the next fixed one.
        for (int closing = 0; closing <= rows; ++closing) {
            if (closing < rows && !isfixed(column[static_cast<size_t>(closing)]))
                continue;
            bool anyempty = false;
            for (int r = opening + 1; r < closing; ++r)
                anyempty |= column[static_cast<size_t>(r)].empty();
            // A segment without empty rows, or with no rows at all, is pinned row by row. fixed()
            // also strips any "*" from 3a: "1*", "2" with no fixed cell become "=1", "=2".
            if (!anyempty) {
                for (int r = opening + 1; r < closing; ++r)
                    column[static_cast<size_t>(r)] = fixed(column[static_cast<size_t>(r)]);
            } else {
                // The top of the column (opening -1) has no cell to mark; a real fixed cell
                // opening a segment with a gap gets a trailing "*".
                if (opening >= 0 && !endswithstar(column[static_cast<size_t>(opening)]))
                    column[static_cast<size_t>(opening)] << wxT('*');
                // Example: "=1", "2", "", "=X" becomes "=1*", "2*", "", "=X"; row 2 is empty, so
                // the cell above the closing "=X" takes nothing here, and "2*" came from 3a.
                if (closing < rows && closing > 0) {
                    wxString& above = column[static_cast<size_t>(closing - 1)];
                    if (!above.empty() && !endswithstar(above))
                        above << wxT('*');
                }
            }
            // The closing fixed cell opens the next segment.
            opening = closing;
        }
        // 3c: nothing follows the last value.
        for (int r = rows - 1; r >= 0; --r) {
            wxString& text = column[static_cast<size_t>(r)];
            if (text.empty())
                continue;
            if (endswithstar(text))
                text.RemoveLast();
            break;
        }
    }
    return {};
}

// While StdFilterFrame's constructor runs, the language resolves its SetTitle call to
// StdFilterFrame::SetTitle, so the professional title can only be set here.
ProFilterFrame::ProFilterFrame(PoolsDocument* document, FilterSet* filterset, int columnwidth,
                               int footerrows, const wxString& addgrouplabel,
                               const wxString& addgrouphelp, const wxString& helptopic,
                               const wxString& helplabel, const wxString& helptext,
                               wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size)
    : StdFilterFrame(document, filterset, columnwidth, footerrows, addgrouplabel, addgrouphelp,
                     helptopic, helplabel, helptext, parent, id, title, pos, size) {
    // The base named the standard filter while it was built.
    SetTitle(wxString());
}

// The text passed in is ignored; the title is always built from the document.
void ProFilterFrame::SetTitle(const wxString&) {
    GridEditorFrame::SetTitle(m_pDocument->makewindowtitle(_(": Professional Filter")));
}

// Unlike the standard load, no rows are added, so items that would land below the last row are not
// shown. The undo barrier is submitted every time, not only when cells changed.
void ProFilterFrame::loadfromdocument(bool) {
    m_pGrid->BeginBatch();
    m_pGrid->ClearGrid();
    const int sequences = static_cast<int>(m_pFilterSet->m_aSequences.size());
    ensurecolumns(sequences);
    const int rows = m_pGrid->GetNumberRows();
    for (int s = 0; s < sequences; ++s) {
        const FilterSequence* sequence = m_pFilterSet->m_aSequences[static_cast<size_t>(s)];
        // Fixed cells in their own rows, the others one below the other.
        int row = 0;
        std::vector<int> fixedrows;
        for (int j = 0; j < static_cast<int>(sequence->m_aItems.size()); ++j) {
            const FilterItem& item = sequence->m_aItems[static_cast<size_t>(j)];
            if (item.isfixed()) {
                // A fixed item goes to its own row, or further down if earlier items already reach
                // it; row rises with each item, so fixedrows is ascending.
                row = std::max(row, item.getfixedrow());
                fixedrows.push_back(row);
            }
            if (row >= rows)
                break;
            m_pGrid->SetCellValue(row, s, m_pFilterSet->getitemtext(s, j));
            ++row;
        }
        // The placeholders become rows of their own where a gap has room for them.
        int start = 0;
        // One pass more than there are fixed rows, since the last gap runs to the bottom of the
        // grid. Each later gap starts at its fixed cell, so that cell's trailing "*" can spread as
        // well.
        for (size_t f = 0; f <= fixedrows.size(); ++f) {
            const int end =
                f < fixedrows.size() ? fixedrows[f] : rows; // the gap's rows: start..end-1
            // used stops at the first empty row of the gap; the rows from there to end are spare.
            int used = start;
            while (used < end && !m_pGrid->GetCellValue(used, s).empty())
                ++used;
            int spare = end - used;
            // While spare rows last, each trailing "*" in the filled part becomes a "*" row right
            // below its cell, and the cells below shift down one. Example: 5 rows holding "1*",
            // "2" have 3 spare and become "1", "*", "2".
            for (int r = start; r < used && spare > 0; ++r) {
                const wxString text = m_pGrid->GetCellValue(r, s);
                if (!endswithstar(text))
                    continue;
                m_pGrid->SetCellValue(r, s, text.Left(text.length() - 1));
                for (int below = used; below > r + 1; --below)
                    m_pGrid->SetCellValue(below, s, m_pGrid->GetCellValue(below - 1, s));
                m_pGrid->SetCellValue(r + 1, s, wxT("*"));
                ++used;
                // Steps over the inserted "*" row; with the loop's own increment, r reaches the
                // cell that was moved down.
                ++r;
                --spare;
            }
            if (f < fixedrows.size())
                start = fixedrows[f];
        }
    }
    m_pGrid->EndBatch();
    takesnapshot();
    // The cells were written anew: no earlier entry of the history may be undone into them.
    submitcommand(wxT(" "), GRIDCMD_BARRIER, -1, -1, 0, 0, {}, false);
}

// Returns true after showing the message for a refused cell, false after storing. The grid shows
// the normalised texts even when a cell is refused.
bool ProFilterFrame::validateandstore(bool refill) {
    m_bErrorShown = false;
    const int columns = m_pGrid->GetNumberCols();
    const int rows = m_pGrid->GetNumberRows();
    const int notation = m_pDocument->m_iNotation;
    const wxString alphabet = notation == 3   ? strProChinaFilterValues
                              : notation == 4 ? strProZAFilterValues
                                              : strProFilterValues;
    std::vector<std::vector<wxString>> cells(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            cells[static_cast<size_t>(c)].push_back(m_pGrid->GetCellValue(r, c));
    const ProFilterFault fault = normaliseprofilter(cells, alphabet);
    m_pGrid->BeginBatch();
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const wxString& text = cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            // Only cells whose text changed are written back.
            if (text != m_pGrid->GetCellValue(r, c))
                m_pGrid->SetCellValue(r, c, text);
        }
    m_pGrid->EndBatch();
    if (fault.column >= 0) {
        wxString message;
        if (fault.ambiguous) {
            message = wxString::Format(_("Value '%s' is ambiguous!\nThe placeholder '*' must be\n"
                                         "the first or last character in a cell."),
                                       fault.value);
        } else {
            wxString symbols[3];
            tipsymbols(symbols);
            message = wxString::Format(
                _("Value '%s' is unreadable! Valid entries are:\n%s, %s and %s for home win, draw "
                  "and away win and\n'A', 'B' and 'C' for favourite, neutral and outsider "
                  "tip,\n'*' "
                  "and '?' as placeholders and '=' or '-' for fixation."),
                fault.value, symbols[0], symbols[1], symbols[2]);
        }
        // The refused cell alone is selected for the message.
        showcellerror(message, fault.row, fault.column, fault.row, fault.column);
        return true;
    }

    ArrayOfFilterSequences sequences;
    // index counts only the columns that yield a sequence, so the sequences are numbered without
    // gaps even when empty columns lie between them.
    int index = 0;
    for (int c = 0; c < columns; ++c) {
        FilterSequence* sequence = nullptr;
        for (int r = 0; r < rows; ++r) {
            const wxString text = m_pGrid->GetCellValue(r, c);
            if (text.empty())
                continue;
            // A column makes a sequence only when it holds a non-empty cell. Its empty rows are
            // skipped, but each item passes its row r to parse.
            if (!sequence) {
                sequence = new FilterSequence(m_pDocument);
                sequence->m_bStandard = false;
                sequence->m_iIndex = index++;
            }
            FilterItem item(m_pDocument);
            item.parse(text, r);
            sequence->m_aItems.push_back(item);
        }
        if (sequence)
            sequences.push_back(sequence);
    }
    // afterstore runs only when setsequences returns true; the local sequences are deleted in
    // either case.
    if (m_pFilterSet->setsequences(sequences))
        afterstore(_("Professional Filter changed"));
    for (FilterSequence* sequence : sequences)
        delete sequence;

    if (refill) {
        const int count = m_pGrid->GetNumberCols();
        // Only trailing columns are cut, never below 16. With 20 columns of which 6 are empty,
        // min(6, 4) = 4 columns go, those from 16 to 19.
        if (count >= 17) {
            int empty = 0;
            for (int c = 0; c < count; ++c) {
                bool all = true;
                for (int r = 0; r < rows && all; ++r)
                    all = m_pGrid->GetCellValue(r, c).empty();
                empty += all ? 1 : 0;
            }
            const int remove = std::min(empty, count - 16);
            // The stored sequences go into the first columns again, so no value is lost.
            if (remove > 0)
                submitcommand(wxT(" "), GRIDCMD_DELETECOLUMNS, -1, count - remove, 0, remove, {},
                              true);
        }
        m_pGrid->BeginBatch();
        // Reloading writes the stored sequences back in their canonical layout.
        loadfromdocument(false);
        setupcolumns();
        m_pGrid->EndBatch();
    }
    return false;
}
