/*
 * Runs the standard filter editor on the GridEditorFrame grid; each column is one sequence of
 * single-character cells read from the top down. validateandstore trims and checks every cell and
 * stops at the first refused one. Otherwise it removes surplus empty columns down to 16, builds
 * one sequence per filled column and hands them to the filter set. afterstore then lets the
 * document follow, and a refill loads the result back. loadfromdocument writes the stored
 * sequences into the leading columns and cuts the undo history only when that changed some cell,
 * while reload follows the document's notation and match count without dropping unapplied edits.
 */
#include "stdfilterframe.h"

#include "filterset.h"
#include "poolsdocument.h"
#include "resources.h"
#include "shellhost.h"
#include "tipmask.h"

#include <wx/display.h>

#include <algorithm>

namespace {

wxString trimmed(const wxString& text) {
    wxString result = text;
    // Trim(true) strips the right end and Trim(false) the left; each returns the string, so the
    // calls chain on the copy.
    result.Trim(true).Trim(false);
    return result;
}

// The rows a filter editor shows: the longest sequence or one per match, whichever is more.
int filterrows(const PoolsDocument* document, const FilterSet* set, int footer) {
    // The match count is clamped to 0..20 first: a footer of 2, a longest sequence of 5 and 13
    // matches give 2 + max(5, 13) = 15 rows.
    return footer + std::max(set->getmaxsequencelength(), std::clamp(document->m_iMatches, 0, 20));
}

} // namespace

// The notation is stored at construction so that reload can tell when the document's notation has
// changed since.
StdFilterFrame::StdFilterFrame(PoolsDocument* document, FilterSet* filterset, int columnwidth,
                               int footerrows, const wxString& addgrouplabel,
                               const wxString& addgrouphelp, const wxString& helptopic,
                               const wxString& helplabel, const wxString& helptext,
                               wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size)
    : GridEditorFrame(parent, id, title, pos, size, true), m_pDocument(document),
      m_pFilterSet(filterset), m_iColumnWidth(columnwidth), m_iNotation(document->m_iNotation) {
    m_iFooterRows = footerrows;
    // 20 matches the upper clamp on the match count in filterrows.
    m_iSnapshotRows = footerrows + 20;
    m_strHelpTopic = helptopic;
    m_strAddGroupsLabel = _("Add &more Filters...");
    m_strAddGroupsHelp = _("adds a user defined amount of filters");
    m_strAddGroupsPrompt =
        _("How many filters\nshall be added?\nPlease enter a number\nbetween 1 and %d.");
    m_strAddGroupsNameFormat = _("Add %d Filters");
    m_strAddGroupName = _("Add 1 Filter");
    // Called from the constructor, this resolves to StdFilterFrame::SetTitle even when a derived
    // frame is being built.
    SetTitle(wxString());
    // At least 16 columns are created, more when the filter already has more sequences.
    createmenus(std::max(16, static_cast<int>(filterset->m_aSequences.size())),
                filterrows(document, filterset, footerrows), addgrouplabel, addgrouphelp, helplabel,
                helptext);
    SetIcon(getresourceicon(wxT("fussball2")));
}

void StdFilterFrame::SetTitle(const wxString&) {
    GridEditorFrame::SetTitle(m_pDocument->makewindowtitle(_(": Standard Filter")));
}

void StdFilterFrame::tipsymbols(wxString symbols[3]) const {
    // Notations 3 and 4 have their own symbols; any other value gets the default set.
    switch (m_pDocument->m_iNotation) {
    case 3:
        symbols[0] = wxT("'3'");
        symbols[1] = wxT("'1'");
        symbols[2] = wxT("'0'");
        break;
    case 4:
        symbols[0] = wxT("'1'");
        symbols[1] = wxT("'2'");
        symbols[2] = wxT("'3'");
        break;
    default:
        symbols[0] = wxT("'1'");
        symbols[1] = wxT("'X' ('0', 'N')");
        symbols[2] = wxT("'2'");
        break;
    }
}

void StdFilterFrame::setupcolumns() {
    m_pGrid->BeginBatch();
    m_pGrid->SetRowLabelSize(22);
    m_pGrid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_pGrid->SetColLabelSize(22);
    m_pGrid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pGrid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    const int columns = m_pGrid->GetNumberCols();
    const int rows = m_pGrid->GetNumberRows();
    for (int c = 0; c < columns; ++c) {
        // Columns alternate in colour by parity, with black text on even columns and white text on
        // odd ones.
        const bool even = c % 2 == 0;
        const wxColour background = even ? wxColour(143, 188, 143) : wxColour(127, 55, 162);
        const wxColour text = even ? *wxBLACK : *wxWHITE;
        for (int r = 0; r < rows; ++r) {
            m_pGrid->SetCellBackgroundColour(r, c, background);
            m_pGrid->SetCellTextColour(r, c, text);
        }
        m_pGrid->SetColSize(c, m_iColumnWidth);
    }
    for (int r = 0; r < rows; ++r)
        m_pGrid->AutoSizeRow(r, false);
    // The window is sized to the grid only on the first layout; later calls keep the window's
    // current size.
    if (m_bFirstLayout) {
        m_bFirstLayout = false;
        int width = m_pGrid->GetRowLabelSize() + 20;
        for (int c = 0; c < columns; ++c)
            width += m_pGrid->GetColSize(c);
        // GetFromWindow returns wxNOT_FOUND when the window is on no display; max then falls back
        // to display 0.
        const int display =
            wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this))))
                .GetGeometry()
                .GetWidth();
        // The width is capped so the window ends 5 pixels short of the display's right edge,
        // counted from its current x; the height is not capped.
        if (width >= display - GetPosition().x - 4)
            width = display - GetPosition().x - 5;
        int height = m_pGrid->GetColLabelSize() + 20;
        for (int r = 0; r < rows; ++r)
            height += m_pGrid->GetRowSize(r);
        SetClientSize(width, height);
    }
    m_pGrid->EndBatch();
}

void StdFilterFrame::ensurecolumns(int columns) {
    // Only grows the grid; surplus columns stay.
    if (m_pGrid->GetNumberCols() < columns)
        m_pGrid->AppendCols(columns - m_pGrid->GetNumberCols());
}

void StdFilterFrame::writesequences() {
    const int sequences = static_cast<int>(m_pFilterSet->m_aSequences.size());
    ensurecolumns(sequences);
    const int rows = m_pGrid->GetNumberRows();
    for (int s = 0; s < sequences; ++s) {
        const FilterSequence* sequence = m_pFilterSet->m_aSequences[static_cast<size_t>(s)];
        // Rows are added when a sequence is longer than the grid, so no item is cut off.
        if (static_cast<int>(sequence->m_aItems.size()) > rows)
            m_pGrid->AppendRows(static_cast<int>(sequence->m_aItems.size()) - rows);
        for (int j = 0; j < static_cast<int>(sequence->m_aItems.size()); ++j)
            m_pGrid->SetCellValue(j, s, m_pFilterSet->getitemtext(s, j));
    }
}

void StdFilterFrame::loadfromdocument(bool) {
    m_pGrid->BeginBatch();
    // The sequences take the first columns in their order, so no gap is left between them; the
    // cells move inside the grid and never through the user's clipboard.
    std::vector<wxString> before;
    // Texts are recorded column by column, the same order in which the comparison below walks the
    // grid.
    for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
        for (int r = 0; r < m_pGrid->GetNumberRows(); ++r)
            before.push_back(m_pGrid->GetCellValue(r, c));
    m_pGrid->ClearGrid();
    writesequences();
    // A change in the grid's size counts as moved; otherwise the first cell that differs does, and
    // both loops stop there.
    bool moved =
        static_cast<size_t>(m_pGrid->GetNumberCols() * m_pGrid->GetNumberRows()) != before.size();
    for (int c = 0, i = 0; c < m_pGrid->GetNumberCols() && !moved; ++c)
        for (int r = 0; r < m_pGrid->GetNumberRows() && !moved; ++r, ++i)
            moved = m_pGrid->GetCellValue(r, c) != before[static_cast<size_t>(i)];
    m_pGrid->EndBatch();
    if (moved) {
        m_pGrid->ClearSelection();
        // The cells stand elsewhere now: older entries of the history would undo into the
        // wrong cells.
        submitcommand(wxT(" "), GRIDCMD_BARRIER, -1, -1, 0, 0, {}, false);
    }
    // The snapshot is taken whether or not anything moved.
    takesnapshot();
}

// Returns true after showing the message for the first refused cell, false after storing; cells
// trimmed before the refusal stay trimmed.
bool StdFilterFrame::validateandstore(bool refill) {
    m_bErrorShown = false;
    const int columns = m_pGrid->GetNumberCols();
    const int rows = m_pGrid->GetNumberRows();
    const int notation = m_pDocument->m_iNotation;
    const wxString alphabet = notation == 3   ? strStdChinaFilterValues
                              : notation == 4 ? strStdZAFilterValues
                                              : strStdFilterValues;
    wxString symbols[3];
    tipsymbols(symbols);
    for (int c = 0; c < columns; ++c) {
        // seenempty stays set for the rest of the column, so any value below an empty cell is
        // refused, and the empty cell above it is selected too.
        bool seenempty = false;
        for (int r = 0; r < rows; ++r) {
            const wxString text = trimmed(m_pGrid->GetCellValue(r, c));
            if (text != m_pGrid->GetCellValue(r, c))
                m_pGrid->SetCellValue(r, c, text);
            if (text.empty()) {
                seenempty = true;
                continue;
            }
            if (seenempty) {
                showcellerror(_("Empty cells before the first value or between the values\nare "
                                "not allowed in the standard filter.\nPlease specify continuous "
                                "sequences starting on top of a column."),
                              std::max(0, r - 1), c, r, c);
                return true;
            }
            // A cell must hold exactly one character from the notation's alphabet; "12" is
            // refused, and so is any single character outside it.
            if (text.length() != 1 || alphabet.Find(text[0]) == wxNOT_FOUND) {
                showcellerror(
                    wxString::Format(_("Value '%s' is unreadable! Valid entries are:\n%s, %s and "
                                       "%s for home win, draw and away win and\n'A', 'B' and 'C' "
                                       "for favourite, neutral and outsider tip."),
                                     text, symbols[0], symbols[1], symbols[2]),
                    r, c, r, c);
                return true;
            }
        }
        // A value in row 0 with row 1 empty is a sequence of one; both cells are selected.
        if (rows > 1 && !m_pGrid->GetCellValue(0, c).empty() &&
            m_pGrid->GetCellValue(1, c).empty()) {
            showcellerror(_("A sequence needs at least two values"), 0, c, 1, c);
            return true;
        }
    }

    // Surplus empty columns go, down to 16: the longest run of them first.
    auto emptycolumn = [this](int c) { return m_pGrid->GetCellValue(0, c).empty(); };
    // After validation, a column whose row 0 is empty holds no value, so row 0 decides. Each round
    // cuts part of one run and counts again, ending at 16 columns or when no empty column is left.
    for (;;) {
        const int count = m_pGrid->GetNumberCols();
        int filled = 0;
        for (int c = 0; c < count; ++c)
            filled += emptycolumn(c) ? 0 : 1;
        if (count <= 16 || filled >= count)
            break;
        int best = -1, bestlength = 0;
        for (int c = 0; c < count;) {
            if (!emptycolumn(c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < count && emptycolumn(end))
                ++end;
            // Only a strictly longer run replaces the best, so of equal runs the leftmost is
            // taken.
            if (end - c > bestlength) {
                best = c;
                bestlength = end - c;
            }
            c = end;
        }
        if (best < 0)
            break;
        // At most count - 16 columns go: with 20 columns and empty runs at 3..4 and 10..14, four
        // columns from 10 are removed and the loop ends at 16.
        submitcommand(_("Remove Columns"), GRIDCMD_DELETECOLUMNS, -1, best, 0,
                      std::min(bestlength, count - 16), {}, true);
    }

    ArrayOfFilterSequences sequences;
    for (int c = 0; c < m_pGrid->GetNumberCols(); ++c) {
        if (m_pGrid->GetCellValue(0, c).empty())
            continue;
        auto* sequence = new FilterSequence(m_pDocument);
        sequence->m_bStandard = true;
        // The index is the column's position after the removals; items run down to the first empty
        // cell and are parsed without a row.
        sequence->m_iIndex = c;
        for (int r = 0; r < rows && !m_pGrid->GetCellValue(r, c).empty(); ++r) {
            FilterItem item(m_pDocument);
            item.parse(m_pGrid->GetCellValue(r, c), -1);
            sequence->m_aItems.push_back(item);
        }
        sequences.push_back(sequence);
    }
    if (m_pFilterSet->setsequences(sequences))
        afterstore(_("Standard Filter changed"));
    for (FilterSequence* sequence : sequences)
        delete sequence;

    if (refill) {
        m_pGrid->BeginBatch();
        // Reloading puts the sequences back into the leftmost columns.
        loadfromdocument(false);
        setupcolumns();
        m_pGrid->EndBatch();
    }
    return false;
}

void StdFilterFrame::afterstore(const wxString& logtext) {
    m_pDocument->mergefilters(true);
    m_pDocument->requestcompliancecheck(3);
    // With compliance shown at once the view measures again; then the document changed.
    m_pDocument->markconditionschanged();
    // The change is logged once per frame: m_bChangeLogged stays set for every later store.
    if (!m_bChangeLogged) {
        m_pDocument->logchange(logtext);
        m_bChangeLogged = true;
    }
}

void StdFilterFrame::reload() {
    m_pGrid->BeginBatch();
    // Grid texts and snapshot texts are both converted from the old notation to the new one, so
    // both stay in the same notation; empty snapshot texts are skipped.
    if (m_pDocument->m_iNotation != m_iNotation) {
        const int to = m_pDocument->m_iNotation;
        for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
            for (int r = 0; r < m_pGrid->GetNumberRows(); ++r) {
                wxString text = m_pGrid->GetCellValue(r, c);
                swap102(text, m_iNotation, to);
                m_pGrid->SetCellValue(r, c, text);
            }
        for (int c = 0; c < getsnapshotcolumns(); ++c)
            for (int r = 0; r < getsnapshotrows(); ++r) {
                wxString text = getsnapshottext(r, c);
                if (text.empty())
                    continue;
                swap102(text, m_iNotation, to);
                setsnapshottext(text, r, c);
            }
        m_iNotation = to;
    }
    // The row count follows the current match count and longest sequence.
    setrowcount(filterrows(m_pDocument, m_pFilterSet, m_iFooterRows));
    m_pGrid->EndBatch();
}
