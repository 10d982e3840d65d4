/*
 * Builds and runs the match input grid. It has seven fixed columns (name, Int., result, three
 * chances, notes) plus three odds columns per bookmaker. loadfromdocument and fillnewrows turn
 * each match into cell texts through loadrow, and validateandstore reads every cell back, stops at
 * the first bad one and writes names, notes, results, chances and odds to the document.
 * setupcolumns gives each column its labels, widths, fonts and banded colours from the column's
 * kind, and reload follows later changes of notation, decimal separator and match count. Chances
 * are held as tenths of a percent (1000 is the whole) and odds as hundredths, so texts pass
 * through formatvalue on the way in and arrondir on the way out.
 */
#include "inputframe.h"
#include "commandids.h"

#include "cmnapp.h"
#include "cmnview.h"
#include "framemanager.h"
#include "numbers.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "resources.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "tipmask.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A file field holds at most 65534 bytes of UTF-8: a longer name or note could not be saved whole.
constexpr size_t maxtextbytes = 0xFFFE;

// The options of the engine host; only the decimal-comma flag is read from them here.
const AppOptions& appoptions() {
    return enginehost().options();
}

// Renders a stored integer with the given divisor and decimals: chances pass 10 and 1, so 455
// stands for 45.5, and odds pass 100 and 2. The value is cast to unsigned, so loadrow passes only
// values it has checked to be at least zero.
wxString formatvalue(int value, int decimals, int divisor, bool point) {
    wxString text;
    int2stringwithunit(text, static_cast<unsigned>(value), wxString(), decimals, divisor, point);
    return text;
}

// validateandstore compares each cell with this trimmed copy, so it writes back only texts that
// had leading or trailing blanks.
wxString trimmed(const wxString& text) {
    wxString result = text;
    result.Trim(true).Trim(false);
    return result;
}

} // namespace

const int InputFrame::aiMindestColSize[10] = {120, 30, 30, 60, 60, 60, 60, 60, 60, 200};

// A fixed 16 by 16 best size keeps the check box from widening the Int. column or heightening rows
// when they are auto-sized; the arguments are not looked at.
wxSize IntCellRenderer::GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) {
    return wxSize(16, 16);
}

// The cell already holds the new text and `before` holds the old one; both go into one undoable
// GRIDCMD_EDITED command, so undo and redo can restore either text.
void InputGrid::recordedit(int row, int column, const wxString& before) {
    const wxString after = GetCellValue(row, column);
    wxString name;
    // An Int. cell is empty when unchecked, so its undo entry names the action taken rather than
    // the cell text.
    if (column == 1)
        name = after.empty() ? wxString(wxUniChar(0x2395)) + wxT(" ") + _("Uncheck 'Int.'")
                             : wxString(wxUniChar(0x2612)) + wxT(" ") + _("Check 'Int.'");
    else
        name = celleditname(_("Input \"%s\""), after);
    getframe()->getcommandprocessor()->Submit(new GridEditCommand(
        getframe(), name, GRIDCMD_EDITED, row, column, 1, 1, {after}, {before}, true));
}

// The grid gets three columns per bookmaker plus seven. With two bookmakers that is 13 columns:
// odds in 6..11 and notes in 12. At least one bookmaker group is made, and at most 20 rows,
// whatever the document's match count.
InputFrame::InputFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                       const wxString& title, const wxPoint& pos, const wxSize& size)
    : GridEditorFrame(parent, id, title, pos, size, false), m_pDocument(document),
      m_iBookmakers(std::max(1, document->m_iBookmakers)), m_iNotation(document->m_iNotation),
      m_bDecimalPoint(!appoptions().bDecimalComma) {
    // The snapshot keeps 20 rows, the notes column trails the bookmaker groups, and each group is
    // three columns wide.
    m_iSnapshotRows = 20;
    m_iFooterRows = 0;
    m_iTrailingColumns = 1;
    m_iGroupWidth = 3;
    m_strHelpTopic = wxT("Input");
    // The override ignores the text passed in and builds the title from the document.
    SetTitle(wxString());
    createmenus(3 * m_iBookmakers + 7, std::clamp(document->m_iMatches, 0, 20),
                _("Additional &Bookies"),
                _("adds three columns for the quotes of an additional book-maker"),
                _("&Help (Input)"), _("displays help on the input-window"));
    // Needs the rows made by createmenus; reload calls it again when the row count changes.
    installintrenderer();
    SetIcon(getresourceicon(wxT("fussball2")));
}

void InputFrame::SetTitle(const wxString&) {
    GridEditorFrame::SetTitle(m_pDocument->makewindowtitle(_(": Matches, Chances, Odds")));
}

void InputFrame::creategrid() {
    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter itself instead of losing them
    // to dialog navigation.
    m_pGrid = new InputGrid(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                            wxT("MyGrid"));
}

// Only the count is kept; the column and count arguments are not used.
void InputFrame::ongroupadded(int, int) {
    ++m_iBookmakers;
}

void InputFrame::ongroupremoved(int, int) {
    --m_iBookmakers;
}

// Covers only the rows present now, so it must be repeated after rows are added.
void InputFrame::installintrenderer() {
    for (int r = 0; r < m_pGrid->GetNumberRows(); ++r) {
        m_pGrid->SetCellRenderer(r, 1, new IntCellRenderer);
        m_pGrid->SetCellEditor(r, 1, new wxGridCellBoolEditor);
    }
}

// The last column is always the notes (kind 9), whatever the bookmaker count. Below it, columns
// 0..5 are their own kinds and each later column repeats kinds 6..8. With 13 columns, column 10
// gives 6 + 4 % 3 = 7 and column 12 gives 9.
int InputFrame::kindofcolumn(int column) const {
    if (column >= m_pGrid->GetNumberCols() - 1)
        return 9;
    if (column < 6)
        return column;
    return 6 + (column - 6) % 3;
}

void InputFrame::setupcolumns() {
    m_pGrid->BeginBatch();
    // The raw tip tokens are rewritten for the current notation before they become the chance and
    // odds labels.
    wxString tokens[3] = {astrRawTip[0], astrRawTip[1], astrRawTip[2]};
    for (wxString& token : tokens)
        replace102(token, m_iNotation, true);
    m_astrColumnLabels[0] = _("Matches");
    m_astrColumnLabels[1] = _("Int.");
    m_astrColumnLabels[2] = _("Res.");
    for (int t = 0; t < 3; ++t) {
        m_astrColumnLabels[3 + t] = _("Chance") + wxT(" ") + tokens[t];
        m_astrColumnLabels[6 + t] = _("Odds") + wxT(" ") + tokens[t];
    }
    m_astrColumnLabels[9] = _("Notes");

    const wxFont labelfont = m_pGrid->GetLabelFont();
    wxWindow* labels = m_pGrid->GetGridColLabelWindow();
    // Each kind's width is the larger of its minimum and its label's text width, scaled by
    // gettextscale as a percentage. For example, a 75-pixel label on an odds column with scale 120
    // gives max(60, 75) * 120 / 100 = 90.
    for (int k = 0; k < 10; ++k) {
        int width = 0, height = 0;
        labels->GetTextExtent(m_astrColumnLabels[k], &width, &height, nullptr, nullptr, &labelfont);
        // Wider where the distribution view enlarged its text.
        m_aiColumnWidths[k] = std::max(aiMindestColSize[k], width) * gettextscale() / 100;
    }

    const int columns = m_pGrid->GetNumberCols();
    const int rows = m_pGrid->GetNumberRows();
    for (int c = 0; c < columns; ++c) {
        const int kind = kindofcolumn(c);
        m_pGrid->SetColLabelValue(c, m_astrColumnLabels[kind]);
        m_pGrid->SetColSize(c, m_aiColumnWidths[kind]);
        // Auto-sizing fits the contents. If that comes out narrower than the kind's width, the
        // kind's width is put back, so no column is narrower than its label.
        m_pGrid->AutoSizeColumn(c, false);
        if (m_pGrid->GetColSize(c) < m_aiColumnWidths[kind])
            m_pGrid->SetColSize(c, m_aiColumnWidths[kind]);
    }

    m_pGrid->SetRowLabelSize(22);
    m_pGrid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_pGrid->SetColLabelSize(22);
    m_pGrid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pGrid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    const wxFont normal = m_pGrid->GetDefaultCellFont();
    wxFont bold = normal;
    bold.SetPointSize(normal.GetPointSize() + 1);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (int r = 0; r < rows; ++r) {
        m_pGrid->SetCellAlignment(r, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
        m_pGrid->SetCellAlignment(r, columns - 1, wxALIGN_LEFT, wxALIGN_CENTRE);
        // A result whose Int. cell is empty is final and is shown bold and one point larger; an
        // interim result stays in the normal font.
        m_pGrid->SetCellFont(r, 2, m_pGrid->GetCellValue(r, 1).empty() ? bold : normal);

        // Rows are shaded in bands of three: rows 0..2 take the lighter shade, rows 3..5 the
        // darker one, and so on.
        const bool odd = (r / 3) % 2 == 1;
        for (int c = 0; c < columns; ++c) {
            const int kind = kindofcolumn(c);
            wxColour background;
            wxColour text = *wxBLACK;
            if (kind >= 3 && kind <= 5) {
                background = odd ? wxColour(107, 35, 142) : wxColour(127, 55, 162);
                text = *wxWHITE;
            } else if (kind >= 6 && kind <= 8) {
                // Odds groups alternate by bookmaker: groups 0 and 2 (columns 6..8 and 12..14)
                // take the first colour pair, group 1 the grey pair.
                const bool oddbookmaker = ((c - 6) / 3) % 2 == 1;
                if (!oddbookmaker)
                    background = odd ? wxColour(226, 201, 226) : wxColour(216, 191, 216);
                else
                    background = odd ? wxColour(182, 182, 182) : wxColour(192, 192, 192);
            } else {
                background = odd ? wxColour(143, 188, 143) : wxColour(163, 208, 163);
            }
            m_pGrid->SetCellBackgroundColour(r, c, background);
            m_pGrid->SetCellTextColour(r, c, text);
        }
        m_pGrid->AutoSizeRow(r, false);
    }

    // Only the first layout resizes the window, to the sum of label and column sizes plus a
    // 20-pixel margin each way; later calls keep the size the window already has.
    if (m_bFirstLayout) {
        m_bFirstLayout = false;
        int width = m_pGrid->GetRowLabelSize() + 20;
        for (int c = 0; c < columns; ++c)
            width += m_pGrid->GetColSize(c);
        int height = m_pGrid->GetColLabelSize() + 20;
        for (int r = 0; r < rows; ++r)
            height += m_pGrid->GetRowSize(r);
        fitwindowtocontent(this, wxSize(width, height));
        // The frame manager, when the application has one, records this size as the window's zoom
        // size.
        if (CmnApp* app = getcmnapp())
            if (FrameManager* manager = app->getframemanager())
                manager->setzoomsize(this);
    }
    m_pGrid->EndBatch();
}

void InputFrame::loadrow(int row, int columns,
                         const std::function<void(int, const wxString&)>& put) {
    const MatchRecord* match = m_pDocument->m_apMatches[row];
    put(0, match->m_strName);
    // A checked Int. cell holds "1" and an unchecked one is empty, matching how validateandstore
    // reads it back.
    put(1, match->m_bInterim ? wxT("1") : wxT(""));
    put(2, match->m_iResult >= 0 && match->m_iResult <= 2
               ? m_pDocument->gettiplabel(match->m_iResult, false)
               : wxString());
    // Only home and away chances are stored; the draw is derived. Home 455 and away 300 show as
    // 45.5, 24.5 and 30.0. A home chance of -1 means the match has no chances and clears all three
    // cells.
    const int home = match->m_aiEnteredChances[0];
    const int away = match->m_aiEnteredChances[1];
    if (home == -1) {
        for (int t = 0; t < 3; ++t)
            put(3 + t, wxString());
    } else {
        const int values[3] = {home, 1000 - home - away, away};
        for (int t = 0; t < 3; ++t)
            put(3 + t, values[t] < 0 ? wxString() : formatvalue(values[t], 1, 10, m_bDecimalPoint));
    }
    // The bookmaker count comes from the `columns` passed in, so grid and snapshot each get only
    // the groups that fit their width. A quote whose first odds is -1 puts nothing, leaving those
    // cells as they were.
    const int bookmakers = (columns - 7) / 3;
    for (int b = 0; b < bookmakers && b < static_cast<int>(match->m_aQuotes.size()); ++b) {
        const Quote* quote = match->m_aQuotes[static_cast<size_t>(b)];
        if (quote->m_aiOdds[0] == -1)
            continue;
        for (int t = 0; t < 3; ++t)
            put(6 + 3 * b + t, quote->m_aiOdds[t] < 0
                                   ? wxString()
                                   : formatvalue(quote->m_aiOdds[t], 2, 100, m_bDecimalPoint));
    }
    put(columns - 1, match->m_strNote);
}

void InputFrame::loadfromdocument(bool recordfills) {
    const int rows = std::min(m_pGrid->GetNumberRows(), 20);
    const int columns = m_pGrid->GetNumberCols();
    m_pGrid->BeginBatch();
    for (int r = 0; r < rows; ++r)
        loadrow(r, columns, [this, r, recordfills](int c, const wxString& text) {
            // With recordfills, a chance that appears in a cell that was empty is entered as an
            // undoable command instead of being set silently; a remainder filled in by
            // validateandstore's chance pass is one such case. All other texts are set directly.
            if (recordfills && c >= 3 && c <= 5 && !text.empty() &&
                m_pGrid->GetCellValue(r, c).empty())
                submitcommand(celleditname(_("Input \"%s\""), text), GRIDCMD_SETTEXTS, r, c, 1, 1,
                              {text}, true);
            else
                m_pGrid->SetCellValue(r, c, text);
        });
    m_pGrid->EndBatch();
    takesnapshot();
}

void InputFrame::fillnewrows(int first, int last) {
    const int columns = m_pGrid->GetNumberCols();
    const int snapshotcolumns = getsnapshotcolumns();
    // Each row is cleared first, because loadrow leaves untouched the cells of bookmakers without
    // quotes or with a quote of -1. The snapshot gets the same treatment with its own column
    // count.
    for (int r = first; r <= last && r < 20; ++r) {
        for (int c = 0; c < columns; ++c)
            m_pGrid->SetCellValue(r, c, wxString());
        loadrow(r, columns,
                [this, r](int c, const wxString& text) { m_pGrid->SetCellValue(r, c, text); });
        for (int c = 0; c < snapshotcolumns; ++c)
            setsnapshottext(wxString(), r, c);
        loadrow(r, snapshotcolumns,
                [this, r](int c, const wxString& text) { setsnapshottext(text, r, c); });
    }
}

// Returns true when a cell is rejected: the error is shown and nothing is stored. Returns false
// once the values are stored. All three checking passes run before the document is touched; before
// an error, only trimmed texts have been written back to cells.
bool InputFrame::validateandstore(bool refill) {
    m_bErrorShown = false;
    const int rows = std::min(m_pGrid->GetNumberRows(), 20);
    const int columns = m_pGrid->GetNumberCols();
    const int last = columns - 1;
    const int notation = m_pDocument->m_iNotation;

    // Per-row state for at most 20 rows: chances in tenths of a percent, the number of empty
    // chance cells and the index of the last empty one, all of which the chance pass uses.
    std::vector<bool> interim(static_cast<size_t>(rows), false);
    std::vector<int> results(static_cast<size_t>(rows), -1);
    int chances[20][3] = {};
    int empties[20] = {};
    int lastempty[20] = {};

    // Cell pass: every text trimmed and read.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const wxString text = trimmed(m_pGrid->GetCellValue(r, c));
            if (text != m_pGrid->GetCellValue(r, c))
                m_pGrid->SetCellValue(r, c, text);
            if (c == 0 || c == last) {
                // The file keeps at most 65534 bytes of a text; the rest would be lost unseen.
                if (text.utf8_str().length() > maxtextbytes) {
                    showcellerror(_("The text is too long!\nNames and notes may hold at most "
                                    "65534 bytes."),
                                  r, c, r, c);
                    return true;
                }
                // Names and notes get no check besides their length.
                continue;
            }
            if (c == 1) {
                interim[static_cast<size_t>(r)] = !text.empty();
            } else if (c == 2) {
                int result = -1;
                if (!text.empty()) {
                    // Each notation maps its three symbols to result index 0, 1 or 2. With
                    // notation 3, "3" gives 0, "1" gives 1 and "0" gives 2; -2 marks an unreadable
                    // text.
                    if (notation == 3) {
                        result = text == wxT("3")   ? 0
                                 : text == wxT("1") ? 1
                                 : text == wxT("0") ? 2
                                                    : -2;
                        if (result == -2) {
                            showcellerror(_("'Result' is unreadable!\nValid entries are '3', '1' "
                                            "and '0'."),
                                          r, c, r, c);
                            return true;
                        }
                    } else if (notation == 4) {
                        result = text == wxT("1")   ? 0
                                 : text == wxT("2") ? 1
                                 : text == wxT("3") ? 2
                                                    : -2;
                        if (result == -2) {
                            showcellerror(_("'Result' is unreadable!\nValid entries are '1', '2' "
                                            "and '3'."),
                                          r, c, r, c);
                            return true;
                        }
                    } else {
                        // Every other notation accepts 1 and 2 plus several spellings of the draw,
                        // all mapped to 1.
                        if (text == wxT("1"))
                            result = 0;
                        else if (text == wxT("2"))
                            result = 2;
                        else if (text == wxT("X") || text == wxT("x") || text == wxT("0") ||
                                 text == wxT("N") || text == wxT("n"))
                            result = 1;
                        else {
                            showcellerror(_("'Result' is unreadable!\nValid entries are '1', 'X' "
                                            "(or also: '0' and 'N') and '2'."),
                                          r, c, r, c);
                            return true;
                        }
                    }
                }
                // An empty result cell stores -1.
                results[static_cast<size_t>(r)] = result;
            } else if (c <= 5) {
                // An empty chance counts as 0 toward the sum and is remembered so the chance pass
                // can fill it.
                if (text.empty()) {
                    chances[r][c - 3] = 0;
                    ++empties[r];
                    lastempty[r] = c - 3;
                    continue;
                }
                double value = 0;
                // The negated range test also rejects NaN. The value is kept in tenths, so 45.5
                // becomes 455.
                if (!stringtodouble(text, &value) || !(value >= 0 && value <= 100)) {
                    showcellerror(_("'Chances' are unreadable!\nValid entries are numbers from "
                                    "0.0 to 100.0"),
                                  r, c, r, c);
                    return true;
                }
                chances[r][c - 3] = arrondir(value * 10);
            } else if (!text.empty()) {
                double value = 0;
                // Odds are only range-checked here; they are read again when the quotes are built
                // below.
                if (!stringtodouble(text, &value) || !(value >= 1 && value <= 32000)) {
                    showcellerror(_("'Odds' are unreadable!\nValid entries are numbers from 1.00 "
                                    "to 32000.00"),
                                  r, c, r, c);
                    return true;
                }
            }
        }
    }

    // Chance pass: the three chances of a row make 100 percent; a single empty cell takes
    // the rest.
    for (int r = 0; r < rows; ++r) {
        const int sum = chances[r][0] + chances[r][1] + chances[r][2];
        bool valid = sum <= 1000;
        // A single empty cell takes the remainder: 45.5 and 30.0 with X empty give 455 + 300 =
        // 755, so X gets 245. Three empty cells mean no chances, stored as -1 each. With none or
        // two empty cells the filled ones must add up to exactly 1000, so 50.0 alone with two
        // blanks is rejected.
        if (valid && (empties[r] == 1 || empties[r] == 3)) {
            if (sum == 0)
                chances[r][0] = chances[r][1] = chances[r][2] = -1;
            else
                chances[r][lastempty[r]] = 1000 - sum;
        } else if (valid) {
            valid = sum == 1000;
        }
        if (!valid) {
            // The error marks all three chance cells of the row.
            showcellerror(_("Invalid 'Chances': The sum is not 100.0"), r, 3, r, 5);
            return true;
        }
    }

    // Odds pass: a bookmaker gives all three odds of a match or none.
    for (int r = 0; r < rows; ++r)
        for (int b = 0; 6 + 3 * b + 2 < last; ++b) {
            int filled = 0;
            for (int t = 0; t < 3; ++t)
                filled += m_pGrid->GetCellValue(r, 6 + 3 * b + t).empty() ? 0 : 1;
            if (filled != 0 && filled != 3) {
                showcellerror(_("'Odds' incomplete: need three entries"), r, 6 + 3 * b, r,
                              6 + 3 * b + 2);
                return true;
            }
        }

    // Empty groups are removed before storing, so the column count read below already reflects the
    // removal.
    if (refill)
        removeemptygroups();

    // Store, counting what changed.
    const int matches = std::min(rows, std::clamp(m_pDocument->m_iMatches, 0, 20));
    const int notes = m_pGrid->GetNumberCols() - 1;
    int changes = 0;
    bool resultschanged = false;
    for (int r = 0; r < matches; ++r) {
        MatchRecord* match = m_pDocument->m_apMatches[r];
        // setname and setnote report whether the text differed, and each difference counts as one
        // change.
        changes += match->setname(m_pGrid->GetCellValue(r, 0)) ? 1 : 0;
        changes += match->setnote(m_pGrid->GetCellValue(r, notes)) ? 1 : 0;
        if (match->m_iResult != results[static_cast<size_t>(r)]) {
            match->setresult(results[static_cast<size_t>(r)]);
            resultschanged = true;
        }
        if (match->m_bInterim != interim[static_cast<size_t>(r)]) {
            match->setinterim(interim[static_cast<size_t>(r)]);
            resultschanged = true;
        }
    }
    // The document always takes 20 triples; rows the grid does not have are passed as -1, meaning
    // no chances.
    int triples[20][3];
    for (int m = 0; m < 20; ++m)
        for (int t = 0; t < 3; ++t)
            triples[m][t] = m < rows ? chances[m][t] : -1;
    bool chanceschanged = m_pDocument->setchances(triples) > 0;
    // Subtracting 6 from the notes index leaves three columns per bookmaker: 13 columns give notes
    // at 12 and (12 - 6) / 3 = 2 bookmakers.
    const int bookmakers = (notes - 6) / 3;
    for (int r = 0; r < matches; ++r) {
        ArrayOfQuotes quotes;
        for (int b = 0; b < bookmakers; ++b) {
            auto* quote = new Quote(m_pDocument);
            for (int t = 0; t < 3; ++t) {
                const wxString text = m_pGrid->GetCellValue(r, 6 + 3 * b + t);
                double value = 0;
                // Odds are kept in hundredths, so 2.35 becomes 235; an empty cell gives -1. Every
                // text here already passed the range check.
                quote->m_aiOdds[t] =
                    !text.empty() && stringtodouble(text, &value) ? arrondir(value * 100) : -1;
            }
            quotes.push_back(quote);
        }
        chanceschanged |= m_pDocument->m_apMatches[r]->setquotes(quotes);
    }
    // Changed chances or odds make the document switch to its native source and then recompute
    // chances from the odds.
    if (chanceschanged) {
        m_pDocument->converttonativesource();
        m_pDocument->calcchancesfromodds();
    }
    if (resultschanged) {
        // The correct tips of the lines and the orders by correct tips follow the results.
        for (int key = 8; key < 12; ++key)
            m_pDocument->m_aucSorted[key] = 0;
        m_pDocument->buildresultmasks();
    }
    if (changes > 0 || chanceschanged || resultschanged) {
        m_pDocument->documentchanged();
        // m_bChangeLogged keeps later applies in this window from logging again while it stays
        // set.
        if (!m_bChangeLogged) {
            m_pDocument->logchange(_("Input changed"));
            m_bChangeLogged = true;
        }
    }
    // Every view of the document redraws after an apply, whether or not anything changed.
    for (wxView* view : m_pDocument->GetViewsVector())
        if (auto* cmn = dynamic_cast<CmnView*>(view))
            cmn->restartdrawing(false);

    // The refill loads the stored values back, recording newly appeared chances. setupcolumns then
    // redoes labels, widths, bold results and colours for what may now be fewer columns.
    if (refill) {
        m_pGrid->BeginBatch();
        loadfromdocument(true);
        setupcolumns();
        m_pGrid->EndBatch();
    }
    return false;
}

// b stays put after a removal, since the following groups move left into the deleted columns; it
// advances only past a group holding some odds. Every grid row is checked.
void InputFrame::removeemptygroups() {
    int b = 0;
    while (m_iBookmakers > 1 && b < m_iBookmakers) {
        const int first = 6 + 3 * b;
        bool empty = true;
        for (int r = 0; r < m_pGrid->GetNumberRows() && empty; ++r)
            for (int t = 0; t < 3 && empty; ++t)
                empty = m_pGrid->GetCellValue(r, first + t).empty();
        if (empty)
            submitcommand(_("Remove Bookies"), GRIDCMD_DELETECOLUMNS, -1, first, 0, 3, {}, true);
        else
            ++b;
    }
    m_pGrid->ForceRefresh();
}

void InputFrame::reload() {
    m_pGrid->BeginBatch();
    const int columns = m_pGrid->GetNumberCols();
    // A notation change rewrites the result texts in the grid and the snapshot from the old
    // symbols to the new ones, then relabels the columns.
    if (m_pDocument->m_iNotation != m_iNotation) {
        const int to = m_pDocument->m_iNotation;
        for (int r = 0; r < m_pGrid->GetNumberRows(); ++r) {
            wxString text = m_pGrid->GetCellValue(r, 2);
            swap102(text, m_iNotation, to);
            m_pGrid->SetCellValue(r, 2, text);
        }
        for (int r = 0; r < m_iSnapshotRows; ++r) {
            wxString text = getsnapshottext(r, 2);
            swap102(text, m_iNotation, to);
            setsnapshottext(text, r, 2);
        }
        m_iNotation = to;
        setupcolumns();
    }
    const bool point = !appoptions().bDecimalComma;
    // A separator change converts the chance and odds columns, from 3 up to the notes column, in
    // place; names and notes are left alone.
    if (point != m_bDecimalPoint) {
        m_bDecimalPoint = point;
        for (int c = 3; c < columns - 1; ++c) {
            for (int r = 0; r < m_pGrid->GetNumberRows(); ++r) {
                wxString text = m_pGrid->GetCellValue(r, c);
                if (changedecimalpoint(text, point) > 0)
                    m_pGrid->SetCellValue(r, c, text);
            }
        }
        for (int c = 3; c < getsnapshotcolumns() - 1; ++c)
            for (int r = 0; r < m_iSnapshotRows; ++r) {
                wxString text = getsnapshottext(r, c);
                if (changedecimalpoint(text, point) > 0)
                    setsnapshottext(text, r, c);
            }
    }
    const int matches = std::clamp(m_pDocument->m_iMatches, 0, 20);
    // A different match count resizes the grid, and any new rows need the Int. renderer and
    // editor.
    if (matches != m_pGrid->GetNumberRows()) {
        setrowcount(matches);
        installintrenderer();
    }
    m_pGrid->EndBatch();
}
