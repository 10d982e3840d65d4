/*
 * Tests of the standard and professional filter windows, driven as a user drives them. Each test
 * opens the built-in example, opens a filter window through its command, types cells through the
 * cell editor and runs the window's menu items only when they are enabled. An apply turns the
 * grid's columns into the document's filter sequences and refills the grid. The tests then check
 * the stored sequences, the modified flag, the log lines, the refilled cells and the messages
 * recorded in dialogs(). Each window test ends with closeall so that the next one starts from the
 * example alone, while the normalisation test calls normaliseprofilter on cell texts with no
 * window.
 */
#include "editortest.h"
#include "filterset.h"
#include "keys.h"
#include "profilterframe.h"
#include "stdfilterframe.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace {

// command settles idle time first; the result is nullptr when the document holds no standard
// filter window, so callers assert it.
StdFilterFrame* openstandard(PoolsDocument* document) {
    command(ID_STANDARDFILTER);
    return dynamic_cast<StdFilterFrame*>(document->m_pStdFilterFrame);
}

ProFilterFrame* openprofessional(PoolsDocument* document) {
    command(ID_PROFESSIONALFILTER);
    return dynamic_cast<ProFilterFrame*>(document->m_pProFilterFrame);
}

// A sequence of the set from the cell texts, as the document's file would hold it.
void addsequence(FilterSet* set, PoolsDocument* document, int index, bool standard,
                 std::initializer_list<std::pair<const wchar_t*, int>> cells) {
    // Each cell text is parsed with its paired row into an item; the finished sequence is added to
    // the set as the document's file would hold it, before any window reads it.
    auto* sequence = new FilterSequence(document);
    sequence->m_bStandard = standard;
    sequence->m_iIndex = index;
    for (const auto& [text, row] : cells) {
        FilterItem item(document);
        item.parse(text, row);
        sequence->m_aItems.push_back(item);
    }
    set->m_aSequences.push_back(sequence);
}

// Each of the first rows cells of column c is followed by '|', so the cells "1" and "X" read
// "1|X|" and two empty cells read "||".
wxString column(const GridEditorFrame* frame, int c, int rows) {
    wxString text;
    for (int r = 0; r < rows; ++r)
        text << celltext(frame, r, c) << wxT('|');
    return text;
}

bool undoenabled(wxFrame* frame) {
    // UpdateMenus runs the update handlers so that the Undo item's state matches the current
    // history before it is read.
    frame->GetMenuBar()->UpdateMenus();
    return frame->GetMenuBar()->FindItem(ID_EDIT_UNDO)->IsEnabled();
}

} // namespace

TEST(StdFilterFrame, RefusesWhatIsNoSequenceAndKeepsTheDocument) {
    // top and bottom are the rows of the first selected block after the refused apply, the cells
    // the message points at.
    struct Case {
        const char* what;
        std::vector<const char*> cells; // column 0 from the top
        const char* message;
        int top, bottom;
    };
    const char* unreadable = "Value '1X' is unreadable! Valid entries are:\n'1', 'X' ('0', 'N') "
                             "and '2' for home win, draw and away win and\n'A', 'B' and 'C' for "
                             "favourite, neutral and outsider tip.";
    // In the gap case the selection covers rows 1 and 2, the empty cell and the value after it; a
    // lone value selects rows 0 and 1.
    const Case cases[] = {
        {"a lone value", {"1"}, "A sequence needs at least two values", 0, 1},
        {"two tips in a cell", {"1", "1X"}, unreadable, 1, 1},
        {"a gap",
         {"1", "", "X"},
         "Empty cells before the first value or between the values\nare not allowed in the "
         "standard filter.\nPlease specify continuous sequences starting on top of a column.",
         1,
         2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from a fresh example, so an unmodified document after the refusal
        // proves the apply changed nothing.
        PoolsDocument* document = openexample();
        StdFilterFrame* filter = openstandard(document);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->GetTitle(), wxT("example.qpl: Standard Filter"));
        for (size_t r = 0; r < test.cells.size(); ++r)
            typeincell(filter->getgrid(), static_cast<int>(r), 0,
                       wxString::FromUTF8(test.cells[r]));
        // Cleared here so that only the apply's message is counted.
        dialogs().clear();
        EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].message, wxString::FromUTF8(test.message));
        const wxGridBlocks blocks = filter->getgrid()->GetSelectedBlocks();
        ASSERT_NE(blocks.begin(), blocks.end());
        EXPECT_EQ((*blocks.begin()).GetTopRow(), test.top);
        EXPECT_EQ((*blocks.begin()).GetBottomRow(), test.bottom);
        EXPECT_TRUE(document->m_pStdFilterSet->m_aSequences.empty());
        EXPECT_FALSE(document->IsModified());
        closeall();
    }
}

TEST(StdFilterFrame, StoresTheColumnsAndLogsTheFirstChangeOnce) {
    PoolsDocument* document = openexample();
    StdFilterFrame* filter = openstandard(document);
    ASSERT_NE(filter, nullptr);
    wxGrid* grid = filter->getgrid();
    // The grid starts with 16 columns and one row for each match of the document.
    EXPECT_EQ(grid->GetNumberCols(), 16);
    EXPECT_EQ(grid->GetNumberRows(), document->m_iMatches);
    typeincell(grid, 0, 0, wxT("1"));
    // Typed with spaces and in lower case; after the apply the refill shows it as "X", and the
    // column stores as "1-X-A".
    typeincell(grid, 1, 0, wxT(" x "));
    typeincell(grid, 2, 0, wxT("a"));
    screenshot(wxT("standardfilter"));
    const wxString line = wxT("example.qpl: Standard Filter changed");
    // The log may already hold this line from earlier tests, so only lines added from here on are
    // counted.
    const int before = countlogged(line);
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    ASSERT_EQ(document->m_pStdFilterSet->m_aSequences.size(), 1u);
    EXPECT_EQ(document->m_pStdFilterSet->m_aSequences[0]->getitemstext(), wxT("1-X-A"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(celltext(filter, 1, 0), wxT("X"));
    // Columns 1 and 2 stay empty, so this column is stored second and the refill moves it into
    // column 1.
    typeincell(grid, 0, 3, wxT("2"));
    typeincell(grid, 1, 3, wxT("2"));
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    EXPECT_EQ(document->m_pStdFilterSet->m_aSequences.size(), 2u);
    // Two applies that both changed the set added only one line, because only the first change is
    // logged.
    EXPECT_EQ(countlogged(line), before + 1);
    // The refill closed the gap between the columns.
    EXPECT_EQ(celltext(filter, 0, 1), wxT("2"));
    // Unchanged, an apply neither logs nor modifies.
    document->Modify(false);
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(countlogged(line), before + 1);
    closeall();
}

TEST(FilterFrames, DeleteInTheCellEditorEditsTheText) {
    PoolsDocument* document = openexample();
    StdFilterFrame* standard = openstandard(document);
    ASSERT_NE(standard, nullptr);
    // Row 1, column 2 of each grid is the cell that the helper overwrites for every case.
    expectdeleteeditstext(standard, 1, 2);
    ProFilterFrame* professional = openprofessional(document);
    ASSERT_NE(professional, nullptr);
    expectdeleteeditstext(professional, 1, 2);
    closeall();
}

// The stored sequences take the first columns; their cells move inside the grid, never through
// the user's clipboard, and leave no entry in the history.
TEST(StdFilterFrame, LoadingClosesGapsWithoutTheClipboard) {
    PoolsDocument* document = openexample();
    // The indices 0 and 5 leave a gap; loading puts the second sequence into column 1 and leaves
    // column 5 empty.
    addsequence(document->m_pStdFilterSet, document, 0, true, {{L"1", -1}, {L"X", -1}});
    addsequence(document->m_pStdFilterSet, document, 5, true, {{L"2", -1}, {L"A", -1}});
    // The user's text is set before the window opens, so an unchanged clipboard afterwards shows
    // that loading never used it.
    setclipboardtext(wxT("the user's own text"));
    StdFilterFrame* filter = openstandard(document);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(column(filter, 0, 2), wxT("1|X|"));
    EXPECT_EQ(column(filter, 1, 2), wxT("2|A|"));
    EXPECT_EQ(column(filter, 5, 2), wxT("||"));
    EXPECT_EQ(clipboardtext(), wxT("the user's own text"));
    EXPECT_FALSE(undoenabled(filter));
    // Nothing was edited: closing asks nothing.
    dialogs().clear();
    EXPECT_TRUE(menucommand(filter, ID_GRID_CLOSE));
    EXPECT_TRUE(dialogs().shown.empty());
    closeall();
}

TEST(StdFilterFrame, SurplusEmptyColumnsGoDownToSixteen) {
    PoolsDocument* document = openexample();
    StdFilterFrame* filter = openstandard(document);
    ASSERT_NE(filter, nullptr);
    wxGrid* grid = filter->getgrid();
    // Each Add Group adds one column here, from 16 to 20.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(menucommand(filter, ID_GRID_ADDGROUP));
    ASSERT_EQ(grid->GetNumberCols(), 20);
    // Fourteen columns of "1" over "X" or "2" are set directly, each a two-value sequence; the six
    // empty columns after them are trimmed, but only down to 16.
    for (int c = 0; c < 14; ++c) {
        grid->SetCellValue(0, c, wxT("1"));
        grid->SetCellValue(1, c, c % 2 ? wxT("2") : wxT("X"));
    }
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    EXPECT_EQ(grid->GetNumberCols(), 16);
    EXPECT_EQ(document->m_pStdFilterSet->m_aSequences.size(), 14u);
    closeall();
}

// Ctrl+N asks how many columns to add; the answer is one entry of the history.
TEST(StdFilterFrame, AddsAsManyColumnsAsAsked) {
    PoolsDocument* document = openexample();
    StdFilterFrame* filter = openstandard(document);
    ASSERT_NE(filter, nullptr);
    dialogs().clear();
    // whenmodal runs once the dialog is modal: every text box under it gets "3" and the OK
    // button's event is sent.
    dialogs().answers.push_back([](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog] {
            // The text box stands in the dialog's scrolled rows.
            for (wxTextCtrl* text : windowsbelow<wxTextCtrl>(dialog))
                text->ChangeValue(wxT("3"));
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog->FindWindow(wxID_OK));
            dialog->GetEventHandler()->ProcessEvent(ok);
        });
        return static_cast<int>(wxID_NONE);
    });
    ASSERT_TRUE(activate(filter));
    // Ctrl+N goes through the window's accelerator; the wait ends when 16 plus 3 columns stand.
    presskey('N', wxMOD_CONTROL);
    EXPECT_TRUE(pumpuntil([filter] { return filter->getgrid()->GetNumberCols() == 19; }));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Quintiplex"));
    // The three columns form a single history entry whose name carries the count.
    EXPECT_EQ(filter->getcommandprocessor()->GetCurrentCommand()->GetName(), wxT("Add 3 Filters"));
    EXPECT_TRUE(menucommand(filter, ID_EDIT_UNDO));
    EXPECT_EQ(filter->getgrid()->GetNumberCols(), 16);
    // Added columns count as a change even while empty.
    dialogs().clear();
    // Redo brings the three empty columns back, and closing then asks exactly one question.
    EXPECT_TRUE(menucommand(filter, ID_EDIT_REDO));
    EXPECT_TRUE(menucommand(filter, ID_GRID_CLOSE));
    EXPECT_EQ(dialogs().shown.size(), 1u);
    closeall();
}

TEST(StdFilterFrame, FollowsTheNotation) {
    PoolsDocument* document = openexample();
    StdFilterFrame* filter = openstandard(document);
    ASSERT_NE(filter, nullptr);
    typeincell(filter->getgrid(), 0, 0, wxT("1"));
    typeincell(filter->getgrid(), 1, 0, wxT("X"));
    document->m_iNotation = 3;
    document->refreshframes();
    // After the notation changes and refreshframes, the same two tips read "3" and "1".
    EXPECT_EQ(column(filter, 0, 2), wxT("3|1|"));
    // In 310 a "2" is no tip; "0" is the away win.
    typeincell(filter->getgrid(), 2, 0, wxT("2"));
    dialogs().clear();
    // The apply with "2" is refused, and the message lists the values of the current notation.
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_TRUE(dialogs().shown[0].message.Contains(wxT("'3', '1' and '0' for home win")));
    typeincell(filter->getgrid(), 2, 0, wxT("0"));
    dialogs().clear();
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    EXPECT_TRUE(dialogs().shown.empty());
    ASSERT_EQ(document->m_pStdFilterSet->m_aSequences.size(), 1u);
    const FilterSequence* sequence = document->m_pStdFilterSet->m_aSequences[0];
    // The "0" typed in this notation is stored with the FILTER_TIP2 code.
    EXPECT_EQ(sequence->m_aItems[2].m_uiCode, static_cast<uint32_t>(FILTER_TIP2));
    closeall();
}

TEST(ProFilterNormalisation, CellsTakeOneCanonicalForm) {
    struct Case {
        std::vector<const wchar_t*> in;
        std::vector<const wchar_t*> out;
    };
    // For example, "1**" becomes "1*", "-1" becomes "=1", "1 X" loses its space, "." becomes "?",
    // "1+" becomes "1*", cells of placeholders alone become empty, and 1, "", X gives the first
    // value a trailing "*".
    const Case cases[] = {
        {{L"1**", L"X", L""}, {L"1*", L"X", L""}},
        {{L"-1"}, {L"=1"}},
        {{L"1 X", L"2", L""}, {L"1X", L"2", L""}},
        {{L".", L"1", L""}, {L"?", L"1", L""}},
        {{L"1+", L"2", L""}, {L"1*", L"2", L""}},
        {{L"1=", L"X"}, {L"=1", L"=X"}},
        {{L"*=1", L"", L"X"}, {L"=1*", L"", L"X"}},
        {{L"*", L"=", L"=*", L"*="}, {L"", L"", L"", L""}},
        {{L"*1", L"", L""}, {L"1", L"", L""}},
        {{L"1*", L"", L""}, {L"1", L"", L""}},
        {{L"1", L"", L"X"}, {L"1*", L"", L"X"}},
        {{L"1", L"X", L"2"}, {L"=1", L"=X", L"=2"}},
        {{L"1", L"X", L"2", L""}, {L"1", L"X", L"2", L""}},
        {{L"", L"", L"=1", L"", L"X"}, {L"", L"", L"=1*", L"", L"X"}},
        {{L"1", L"=X", L"", L"2"}, {L"=1", L"=X*", L"", L"2"}},
    };
    for (const Case& test : cases) {
        std::vector<std::vector<wxString>> cells(1);
        for (const wchar_t* text : test.in)
            cells[0].push_back(text);
        const ProFilterFault fault = normaliseprofilter(cells, strProFilterValues);
        // A negative fault column means no fault; each message names the case by its first input.
        EXPECT_LT(fault.column, 0) << test.in[0];
        std::vector<wxString> expected(test.out.begin(), test.out.end());
        EXPECT_EQ(cells[0], expected) << test.in[0];
    }
    // A placeholder inside a cell is ambiguous; the cells before it keep their new texts.
    std::vector<std::vector<wxString>> cells = {{wxT(" 1 X"), wxT("1*X")}, {wxT("1")}};
    const ProFilterFault fault = normaliseprofilter(cells, strProFilterValues);
    EXPECT_EQ(fault.column, 0);
    EXPECT_EQ(fault.row, 1);
    EXPECT_TRUE(fault.ambiguous);
    EXPECT_EQ(fault.value, wxT("1*X"));
    EXPECT_EQ(cells[0][0], wxT("1X"));
    // "1K" gives a fault that is not ambiguous and carries the cell's text as its value.
    cells = {{wxT("1K")}};
    EXPECT_FALSE(normaliseprofilter(cells, strProFilterValues).ambiguous);
    EXPECT_EQ(normaliseprofilter(cells, strProFilterValues).value, wxT("1K"));
}

TEST(ProFilterFrame, RefusesAnAmbiguousCellAndKeepsTheDocument) {
    PoolsDocument* document = openexample();
    ProFilterFrame* filter = openprofessional(document);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetTitle(), wxT("example.qpl: Professional Filter"));
    // The cell is typed with a space; after the refusal it shows the normalised "1*X" that the
    // message quotes.
    typeincell(filter->getgrid(), 0, 0, wxT("1 *X"));
    dialogs().clear();
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("Value '1*X' is ambiguous!\nThe placeholder '*' must be\nthe first or last "
                  "character in a cell."));
    EXPECT_EQ(celltext(filter, 0, 0), wxT("1*X"));
    EXPECT_TRUE(document->m_pProFilterSet->m_aSequences.empty());
    EXPECT_FALSE(document->IsModified());
    closeall();
}

TEST(ProFilterFrame, StoresColumnsWithoutGapsInTheirLabelsAndEndsTheHistory) {
    PoolsDocument* document = openexample();
    ProFilterFrame* filter = openprofessional(document);
    ASSERT_NE(filter, nullptr);
    wxGrid* grid = filter->getgrid();
    // Column 0 has an empty row 1 between its values, and column 2 holds "-2" in row 3 with
    // columns 1 and 2 empty before it.
    typeincell(grid, 0, 0, wxT("1"));
    typeincell(grid, 2, 0, wxT("X"));
    typeincell(grid, 3, 2, wxT("-2"));
    screenshot(wxT("professionalfilter"));
    const wxString line = wxT("example.qpl: Professional Filter changed");
    const int before = countlogged(line);
    EXPECT_TRUE(undoenabled(filter));
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    const ArrayOfFilterSequences& stored = document->m_pProFilterSet->m_aSequences;
    ASSERT_EQ(stored.size(), 2u);
    // The stored columns are labelled A and B with no gap, although the values stood in grid
    // columns 0 and 2.
    EXPECT_EQ(stored[0]->getlabel(nullptr), wxT("Prof. Fltr. A: "));
    EXPECT_EQ(stored[1]->getlabel(nullptr), wxT("Prof. Fltr. B: "));
    // The empty row between "1" and "X" is stored as the "*" placeholder.
    EXPECT_EQ(stored[0]->getitemstext(), wxT("1*X"));
    EXPECT_TRUE(stored[1]->m_aItems[0].isfixed());
    // The "-2" of row 3 is stored as a fixed item for that row and shows again as "=2" in column
    // 1.
    EXPECT_EQ(stored[1]->m_aItems[0].getfixedrow(), 3);
    // The refill wrote the cells anew: older entries cannot be undone into them.
    EXPECT_EQ(column(filter, 0, 3), wxT("1|*|X|"));
    EXPECT_EQ(celltext(filter, 3, 1), wxT("=2"));
    EXPECT_FALSE(undoenabled(filter));
    EXPECT_EQ(countlogged(line), before + 1);
    // The loaded placeholder row reads back as the same filter.
    document->Modify(false);
    EXPECT_TRUE(menucommand(filter, ID_GRID_APPLY));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(countlogged(line), before + 1);
    closeall();
}
