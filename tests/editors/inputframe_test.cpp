#include "bell.h"
#include "editortest.h"
#include "gtksymbols.h"
#include "inputframe.h"
#include "keys.h"
#include "windowlayout.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

namespace {

InputFrame* openinput(PoolsDocument* document) {
    command(ID_INPUT);
    return dynamic_cast<InputFrame*>(document->m_pInputFrame);
}

// Clicks the Int. check box of a row through its cell editor.
void toggleint(wxGrid* grid, int row) {
    grid->SetGridCursor(row, 1);
    grid->EnableCellEditControl();
    wxGridCellEditor* editor = grid->GetCellEditor(row, 1);
    if (auto* box = dynamic_cast<wxCheckBox*>(editor->GetControl()))
        box->SetValue(!box->GetValue());
    editor->DecRef();
    grid->DisableCellEditControl();
}

wxString undoname(GridEditorFrame* frame) {
    wxCommand* last = frame->getcommandprocessor()->GetCurrentCommand();
    return last ? last->GetName() : wxString();
}

// The rectangle the window selected.
struct Block {
    int top, left, bottom, right;
    bool operator==(const Block&) const = default;
};

Block selection(const GridEditorFrame* frame) {
    const wxGridBlocks blocks = frame->getgrid()->GetSelectedBlocks();
    for (const wxGridBlockCoords& block : blocks)
        return {block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(), block.GetRightCol()};
    const wxGrid* grid = frame->getgrid();
    return {grid->GetGridCursorRow(), grid->GetGridCursorCol(), grid->GetGridCursorRow(),
            grid->GetGridCursorCol()};
}

// The open cell editor lies on its cell, shown by GTK, in the cell window.
void expecteditoroncell(wxGrid* grid, int row, int column) {
    wxGridCellEditor* editor = grid->GetCellEditor(row, column);
    wxWindow* box = editor->GetControl();
    editor->DecRef();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), grid->GetGridWindow());
    EXPECT_TRUE(pumpuntil([box] { return gtkreadback::mapped(box); }));
    const wxRect cell = grid->CellToRect(row, column);
    int x = 0, y = 0;
    grid->CalcScrolledPosition(cell.x, cell.y, &x, &y);
    EXPECT_TRUE(wxRect(x, y, cell.width, cell.height).Contains(box->GetPosition()))
        << box->GetPosition().x << "," << box->GetPosition().y << " is not in the cell at " << x
        << "," << y;
}

// The cells to the right of a row's name as the grid draws them: its Int. and Res. cells.
wxImage besidename(wxGrid* grid, int row) {
    const wxRect name = grid->CellToRect(row, 0);
    const wxRect last = grid->CellToRect(row, 2);
    const wxSize size(last.GetRight() + 1 - name.x, name.height);
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        grid->Render(dc, wxPoint(0, 0), size, wxGridCellCoords(row, 0), wxGridCellCoords(row, 2),
                     wxGRID_DRAW_CELL_LINES);
    }
    return bitmap.ConvertToImage().GetSubImage(wxRect(name.width, 0, size.x - name.width, size.y));
}

class DecimalComma {
public:
    explicit DecimalComma(bool on) : m_old(wxGetApp().options().bDecimalComma) {
        wxGetApp().options().bDecimalComma = on;
    }
    ~DecimalComma() { wxGetApp().options().bDecimalComma = m_old; }

private:
    bool m_old;
};

} // namespace

TEST(InputFrame, ShowsEveryMatchWithItsOddsInTheDocumentsColours) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    EXPECT_EQ(input->GetTitle(), wxT("example.qpl: Matches, Chances, Odds"));
    EXPECT_EQ(grid->GetNumberRows(), document->m_iMatches);
    EXPECT_EQ(grid->GetNumberCols(), 7 + 3 * input->getbookmakers());
    EXPECT_EQ(grid->GetColLabelValue(3), wxT("Chance 1"));
    EXPECT_EQ(grid->GetColLabelValue(7), wxT("Odds X"));
    EXPECT_EQ(grid->GetColLabelValue(grid->GetNumberCols() - 1), wxT("Notes"));
    EXPECT_EQ(celltext(input, 0, 0), document->m_apMatches[0]->m_strName);
    EXPECT_EQ(celltext(input, 0, 6), wxT("1.85"));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), wxColour(127, 55, 162));
    EXPECT_EQ(grid->GetCellBackgroundColour(3, 3), wxColour(107, 35, 142));
    // A second command raises the window and opens no other.
    command(ID_INPUT);
    EXPECT_EQ(document->m_pInputFrame, input);
    EXPECT_TRUE(menucommand(input, ID_GRID_HELP));
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Input"));
    screenshot(wxT("input"));
    closeall();
}

// The chances of a row make 100 percent; one empty cell takes the rest, written back by the
// refill as an undoable entry.
TEST(InputFrame, TheEmptyChanceTakesTheRestAndUndoEmptiesItAgain) {
    for (const bool comma : {false, true}) {
        DecimalComma decimal(comma);
        PoolsDocument* document = openexample();
        InputFrame* input = openinput(document);
        ASSERT_NE(input, nullptr);
        wxGrid* grid = input->getgrid();
        typeincell(grid, 0, 3, wxT("50"));
        typeincell(grid, 0, 4, wxT("20"));
        typeincell(grid, 0, 5, wxString());
        ASSERT_TRUE(activate(input));
        presskey('S', wxMOD_CONTROL);
        EXPECT_TRUE(dialogs().shown.empty());
        EXPECT_EQ(document->m_apMatches[0]->m_aiEnteredChances[0], 500);
        EXPECT_EQ(document->m_apMatches[0]->m_aiEnteredChances[1], 300);
        EXPECT_EQ(celltext(input, 0, 5), comma ? wxT("30,0") : wxT("30.0"));
        EXPECT_EQ(celltext(input, 0, 3), comma ? wxT("50,0") : wxT("50.0"));
        EXPECT_TRUE(document->IsModified());
        presskey('Z', wxMOD_CONTROL);
        EXPECT_EQ(celltext(input, 0, 5), wxString());
        closeall();
    }
}

TEST(InputFrame, StoresEveryValidSplitOfTheChances) {
    struct Case {
        const char* cells[3];
        int home, away; // per mille, -1 none
    };
    const Case cases[] = {
        {{"0", "0", ""}, -1, -1},   {{"60", "", "40"}, 600, 400},
        {{"100", "", ""}, 1000, 0}, {{"33.3", "33,3", "33.4"}, 333, 334},
        {{"", "", ""}, -1, -1},     {{"12.34", "", "50"}, 123, 500},
    };
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
        for (int t = 0; t < 3; ++t)
            typeincell(input->getgrid(), row, 3 + t, wxString::FromUTF8(cases[row].cells[t]));
    dialogs().clear();
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_TRUE(dialogs().shown.empty());
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        EXPECT_EQ(document->m_apMatches[row]->m_aiEnteredChances[0], cases[row].home) << row;
        EXPECT_EQ(document->m_apMatches[row]->m_aiEnteredChances[1], cases[row].away) << row;
    }
    // Without chances the row reads empty after the refill.
    EXPECT_EQ(celltext(input, 0, 3), wxString());
    closeall();
}

TEST(InputFrame, RefusesBadEntriesOnTheOffendingCellsAndKeepsTheDocument) {
    struct Case {
        const char* what;
        int notation;
        std::vector<std::pair<std::pair<int, int>, const char*>> cells;
        const char* message;
        Block block;
    };
    const wxString chances = wxT("'Chances' are unreadable!\nValid entries are numbers from 0.0 "
                                 "to 100.0");
    const wxString odds =
        wxT("'Odds' are unreadable!\nValid entries are numbers from 1.00 to 32000.00");
    const Case cases[] = {
        {"over 100", 0, {{{1, 3}, "101"}}, nullptr, {1, 3, 1, 3}},
        {"not a number", 0, {{{1, 4}, "nan"}}, nullptr, {1, 4, 1, 4}},
        {"infinite", 0, {{{1, 4}, "inf"}}, nullptr, {1, 4, 1, 4}},
        {"infinity", 0, {{{1, 5}, "-Infinity"}}, nullptr, {1, 5, 1, 5}},
        {"sum",
         0,
         {{{2, 3}, "90"}, {{2, 4}, ""}, {{2, 5}, ""}},
         "Invalid 'Chances': The sum is not 100.0",
         {2, 3, 2, 5}},
        {"odds below 1", 0, {{{3, 6}, "0.99"}}, nullptr, {3, 6, 3, 6}},
        {"odds over 32000", 0, {{{3, 7}, "32000.01"}}, nullptr, {3, 7, 3, 7}},
        {"two of three odds",
         0,
         {{{4, 8}, ""}},
         "'Odds' incomplete: need three entries",
         {4, 6, 4, 8}},
        {"X in 123",
         4,
         {{{5, 2}, "X"}},
         "'Result' is unreadable!\nValid entries are '1', '2' and '3'.",
         {5, 2, 5, 2}},
        {"2 in 310",
         3,
         {{{5, 2}, "2"}},
         "'Result' is unreadable!\nValid entries are '3', '1' and '0'.",
         {5, 2, 5, 2}},
        {"lower-case n in 1X2 is a draw, K is not",
         0,
         {{{5, 2}, "K"}},
         "'Result' is unreadable!\nValid entries are '1', 'X' (or also: '0' and 'N') and '2'.",
         {5, 2, 5, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PoolsDocument* document = openexample();
        document->m_iNotation = test.notation;
        InputFrame* input = openinput(document);
        ASSERT_NE(input, nullptr);
        wxGrid* grid = input->getgrid();
        const wxString before = document->m_apMatches[1]->m_strName;
        for (const auto& [cell, text] : test.cells)
            typeincell(grid, cell.first, cell.second, wxString::FromUTF8(text));
        typeincell(grid, 1, 0, wxT("  Renamed  "));
        dialogs().clear();
        EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
        ASSERT_EQ(dialogs().shown.size(), 1u);
        wxString message = test.message ? wxString::FromUTF8(test.message)
                                        : (test.block.left >= 6 ? odds : chances);
        EXPECT_EQ(dialogs().shown[0].message, message);
        EXPECT_EQ(dialogs().shown[0].title, input->GetTitle());
        EXPECT_TRUE(selection(input) == test.block);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->m_apMatches[1]->m_strName, before);
        // The typed texts stay, trimmed as far as the check went.
        for (const auto& [cell, text] : test.cells)
            EXPECT_EQ(celltext(input, cell.first, cell.second), wxString::FromUTF8(text));
        EXPECT_EQ(celltext(input, 1, 0), wxT("Renamed"));
        closeall();
    }
}

// The file keeps 65534 bytes of a name or note; a longer one would lose its end unseen.
// A name wider than the Matches column is cut at the cell's edge; the empty cells beside it stay
// as they were.
TEST(InputFrame, ALongNameStaysInItsCell) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    grid->SetCellValue(0, 1, wxString());
    grid->SetCellValue(0, 2, wxString());
    typeincell(grid, 0, 0, wxString());
    const wxImage empty = besidename(grid, 0);
    const wxString name(wxT('W'), 120);
    typeincell(grid, 0, 0, name);
    ASSERT_GT(grid->GetTextExtent(name).x, grid->GetColSize(0) + grid->GetColSize(1));
    const wxImage named = besidename(grid, 0);
    ASSERT_EQ(named.GetSize(), empty.GetSize());
    EXPECT_TRUE(std::equal(empty.GetData(),
                           empty.GetData() + 3 * empty.GetWidth() * empty.GetHeight(),
                           named.GetData()))
        << "the name runs into the cells beside it";
    closeall();
}

TEST(InputFrame, RefusesANameTooLongForTheFile) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    const int notes = input->getgrid()->GetNumberCols() - 1;
    input->getgrid()->SetCellValue(2, notes, wxString(wxUniChar(0x00E4), 32768));
    dialogs().clear();
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_TRUE(dialogs().shown[0].message.StartsWith(wxT("The text is too long!")));
    EXPECT_TRUE(selection(input) == (Block{2, notes, 2, notes}));
    EXPECT_FALSE(document->IsModified());
    // Exactly the limit passes.
    input->getgrid()->SetCellValue(2, notes, wxString(wxUniChar(0x00E4), 32767));
    dialogs().clear();
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(document->m_apMatches[2]->m_strNote.length(), 32767u);
    closeall();
}

TEST(InputFrame, NamesItsUndoEntriesAndLogsTheFirstChangeOnce) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    typeincell(grid, 0, 0, wxT("abc"));
    EXPECT_EQ(undoname(input), wxT("Input \"abc\""));
    typeincell(grid, 0, 9 + 3 * (input->getbookmakers() - 1), wxT("Tom & Jerry's long note"));
    EXPECT_EQ(undoname(input), wxT("Input \"Tom && Jerr...\""));
    toggleint(grid, 1);
    EXPECT_EQ(undoname(input), wxString::FromUTF8("\u2612 Check 'Int.'"));
    toggleint(grid, 1);
    EXPECT_EQ(undoname(input), wxString::FromUTF8("\u2395 Uncheck 'Int.'"));
    input->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(input->GetMenuBar()
                    ->FindItem(ID_EDIT_UNDO)
                    ->GetItemLabel()
                    .Contains(wxString::FromUTF8("Uncheck 'Int.'")));

    const wxString line = wxT("example.qpl: Input changed");
    const int before = countlogged(line);
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_EQ(document->m_apMatches[0]->m_strName, wxT("abc"));
    typeincell(grid, 2, 0, wxT("second"));
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_EQ(document->m_apMatches[2]->m_strName, wxT("second"));
    EXPECT_EQ(countlogged(line), before + 1);
    // An apply that changes nothing neither logs nor modifies.
    document->Modify(false);
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_FALSE(document->IsModified());
    closeall();
}

TEST(InputFrame, UndoAndRedoPutTheTextsBackWhereTheyWere) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    const wxString old = celltext(input, 4, 0);
    typeincell(grid, 4, 0, wxT("new"));
    grid->SetGridCursor(0, 0);
    EXPECT_TRUE(menucommand(input, ID_EDIT_UNDO));
    EXPECT_EQ(celltext(input, 4, 0), old);
    EXPECT_EQ(grid->GetGridCursorRow(), 4);
    EXPECT_TRUE(menucommand(input, ID_EDIT_REDO));
    EXPECT_EQ(celltext(input, 4, 0), wxT("new"));

    // Delete on empty cells adds nothing; on a block with one text one entry.
    const size_t entries = input->getcommandprocessor()->GetCommands().GetCount();
    grid->SelectBlock(0, 3, 1, 5);
    EXPECT_TRUE(menucommand(input, ID_GRID_DELETE));
    EXPECT_EQ(input->getcommandprocessor()->GetCommands().GetCount(), entries);
    grid->SelectBlock(0, 5, 1, 6);
    EXPECT_TRUE(menucommand(input, ID_GRID_DELETE));
    EXPECT_EQ(input->getcommandprocessor()->GetCommands().GetCount(), entries + 1);
    EXPECT_EQ(celltext(input, 0, 6), wxString());
    EXPECT_TRUE(menucommand(input, ID_EDIT_UNDO));
    EXPECT_EQ(celltext(input, 0, 6), wxT("1.85"));
    closeall();
}

TEST(InputFrame, TheClipboardHoldsTabSeparatedRows) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    grid->SetCellValue(0, 0, wxT("a"));
    grid->SetCellValue(0, 1, wxT("b"));
    grid->SetCellValue(1, 0, wxT("c"));
    grid->SetCellValue(1, 1, wxT("d"));
    grid->SelectBlock(0, 0, 1, 1);
    EXPECT_TRUE(menucommand(input, ID_GRID_COPY));
    EXPECT_EQ(clipboardtext(), wxT("a\tb\r\nc\td\r\n"));
    grid->ClearSelection();
    grid->SetGridCursor(0, 0);
    EXPECT_TRUE(menucommand(input, ID_GRID_COPY));
    EXPECT_EQ(clipboardtext(), wxT("a\r\n"));

    // A block fills a block; a short row empties the rest of its block row.
    setclipboardtext(wxT("1\r\n2\t3\r\n"));
    grid->SetGridCursor(2, 3);
    EXPECT_TRUE(menucommand(input, ID_GRID_PASTE));
    EXPECT_EQ(celltext(input, 2, 3), wxT("1"));
    EXPECT_EQ(celltext(input, 2, 4), wxString());
    EXPECT_EQ(celltext(input, 3, 3), wxT("2"));
    EXPECT_EQ(celltext(input, 3, 4), wxT("3"));
    EXPECT_EQ(undoname(input), wxT("Paste"));
    // Without a line end the text is one row.
    setclipboardtext(wxT("x\ty"));
    grid->ClearSelection();
    grid->SetGridCursor(5, 0);
    EXPECT_TRUE(menucommand(input, ID_GRID_PASTE));
    EXPECT_EQ(celltext(input, 5, 0), wxT("x"));
    EXPECT_EQ(celltext(input, 5, 1), wxT("y"));

    // Cut empties the block and puts it on the clipboard.
    grid->SelectBlock(3, 3, 3, 4);
    EXPECT_TRUE(menucommand(input, ID_GRID_CUT));
    EXPECT_EQ(clipboardtext(), wxT("2\t3\r\n"));
    EXPECT_EQ(celltext(input, 3, 3), wxString());
    EXPECT_EQ(undoname(input), wxT("Cut"));

    // The same by the keys, with the grid's own window focused as after a click into it.
    ASSERT_TRUE(activate(input));
    grid->GetGridWindow()->SetFocus();
    grid->ClearSelection();
    grid->SetGridCursor(0, 6);
    ASSERT_TRUE(pumpuntil([grid] { return gtkreadback::hasfocus(grid->GetGridWindow()); }));
    settle();
    presskey('C', wxMOD_CONTROL);
    EXPECT_EQ(clipboardtext(), wxT("1.85\r\n"));
    grid->SetGridCursor(4, 3);
    presskey('V', wxMOD_CONTROL);
    EXPECT_EQ(celltext(input, 4, 3), wxT("1.85"));
    presskey('Z', wxMOD_CONTROL);
    EXPECT_EQ(celltext(input, 4, 3), wxString());
    presskey(WXK_DELETE);
    EXPECT_EQ(celltext(input, 4, 3), wxString());
    grid->SetGridCursor(0, 6);
    presskey(WXK_DELETE);
    EXPECT_EQ(celltext(input, 0, 6), wxString());
    closeall();
}

namespace {

// Waits until the clipboard has answered every question asked of it: it takes one at a time and
// refuses another while one is open.
void settleclipboard() {
    wxEvtHandler probe;
    bool answered = false;
    probe.Bind(wxEVT_CLIPBOARD_CHANGED, [&answered](wxClipboardEvent&) { answered = true; });
    ASSERT_TRUE(pumpuntil([&probe] { return wxTheClipboard->IsSupportedAsync(&probe); }));
    ASSERT_TRUE(pumpuntil([&answered] { return answered; }));
}

// The clipboard emptied, and the window told so as when it is activated.
void emptyclipboard(GridEditorFrame* frame) {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    wxActivateEvent activated(wxEVT_ACTIVATE, true, frame->GetId());
    frame->GetEventHandler()->ProcessEvent(activated);
    settleclipboard();
}

} // namespace

// Another program's copy sends the window no event: the paste key and the menu, as it opens,
// still find the text.
TEST(InputFrame, PasteFindsTextCopiedInAnotherProgram) {
    InputFrame* input = openinput(openexample());
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    ASSERT_TRUE(activate(input));
    grid->GetGridWindow()->SetFocus();
    grid->SetGridCursor(4, 3);
    emptyclipboard(input);
    ASSERT_FALSE(input->clipboardhastext());
    ASSERT_TRUE(pumpuntil([grid] { return gtkreadback::hasfocus(grid->GetGridWindow()); }));
    settle();
    setclipboardtext(wxT("1.85"));
    presskey('V', wxMOD_CONTROL);
    EXPECT_EQ(celltext(input, 4, 3), wxT("1.85"));

    emptyclipboard(input);
    ASSERT_FALSE(input->clipboardhastext());
    setclipboardtext(wxT("2.5"));
    // As GTK opens a menu: its items are brought up to date, then the menu says it opened.
    wxMenuBar* bar = input->GetMenuBar();
    wxMenuItem* paste = bar->FindItem(ID_GRID_PASTE);
    ASSERT_NE(paste, nullptr);
    bar->UpdateMenus();
    wxMenuEvent opened(wxEVT_MENU_OPEN, 0, paste->GetMenu());
    input->GetEventHandler()->ProcessEvent(opened);
    // The clipboard's answer comes a moment later and enables the item in the open menu.
    EXPECT_TRUE(pumpuntil([paste] { return paste->IsEnabled(); }));
    // The user chooses Paste; the menu closes before the command runs.
    wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, paste->GetMenu());
    input->GetEventHandler()->ProcessEvent(closed);
    grid->SetGridCursor(5, 3);
    EXPECT_TRUE(input->ProcessCommand(ID_GRID_PASTE));
    EXPECT_EQ(celltext(input, 5, 3), wxT("2.5"));
    closeall();
}

// The clipboard answers one question at a time: two editors whose menus open at once both learn
// what it holds.
TEST(InputFrame, TwoEditorsAskingAtOnceBothHearTheAnswer) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    command(ID_PROFESSIONALFILTER);
    auto* filter = dynamic_cast<GridEditorFrame*>(document->m_pProFilterFrame);
    ASSERT_NE(filter, nullptr);
    GridEditorFrame* const frames[] = {input, filter};
    // Both hold that the clipboard has text, as our own copy answers at once.
    setclipboardtext(wxT("1.5"));
    for (GridEditorFrame* frame : frames) {
        wxActivateEvent activated(wxEVT_ACTIVATE, true, frame->GetId());
        frame->GetEventHandler()->ProcessEvent(activated);
        ASSERT_TRUE(pumpuntil([frame] { return frame->clipboardhastext(); }));
    }
    // Emptied, nobody holds the clipboard: the answer comes from the X server, after a while.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    for (GridEditorFrame* frame : frames) {
        wxMenuEvent opened(wxEVT_MENU_OPEN, 0, frame->GetMenuBar()->GetMenu(0));
        frame->GetEventHandler()->ProcessEvent(opened);
    }
    for (GridEditorFrame* frame : frames)
        EXPECT_TRUE(pumpuntil([frame] { return !frame->clipboardhastext(); }));
    closeall();
}

TEST(InputFrame, DeleteInTheCellEditorEditsTheText) {
    InputFrame* input = openinput(openexample());
    ASSERT_NE(input, nullptr);
    expectdeleteeditstext(input, 0, 6);
    closeall();
}

TEST(InputFrame, ThePasteThatDoesNotFitTouchesNoCell) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    const int columns = grid->GetNumberCols();
    auto snapshot = [grid] {
        wxString all;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            for (int c = 0; c < grid->GetNumberCols(); ++c)
                all << grid->GetCellValue(r, c) << wxT('|');
        return all;
    };
    const wxString before = snapshot();
    const size_t entries = input->getcommandprocessor()->GetCommands().GetCount();

    struct Case {
        const char* what;
        const char* text;
        std::function<void()> select;
        const char* message;
    };
    const Case cases[] = {
        {"past the right edge", "1\t2\r\n", [&] { grid->SetGridCursor(0, columns - 1); },
         "Failed to paste: not enough space"},
        {"past the bottom", "1\r\n2\r\n",
         [&] { grid->SetGridCursor(grid->GetNumberRows() - 1, 0); },
         "Failed to paste: not enough space"},
        {"other dimensions", "1\t2\r\n", [&] { grid->SelectBlock(0, 3, 1, 4); },
         "Failed to paste: The cells in the clipboard and the\nselected cells have different "
         "dimensions."},
        {"separated cells", "1\r\n",
         [&] {
             grid->SelectBlock(0, 3, 0, 3);
             grid->SelectBlock(2, 3, 2, 3, true);
         },
         "Error: Command cannot be executed\non separated cells."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        setclipboardtext(wxString::FromUTF8(test.text));
        // The window asks what the clipboard holds when it comes to the front or a menu opens;
        // the user opens the menu before choosing Paste.
        wxMenuEvent opened(wxEVT_MENU_OPEN, 0, input->GetMenuBar()->GetMenu(0));
        input->GetEventHandler()->ProcessEvent(opened);
        ASSERT_TRUE(pumpuntil([input] { return input->clipboardhastext(); }));
        // And the menu closes again: a menu left open for the program swallows Escape.
        wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, input->GetMenuBar()->GetMenu(0));
        input->GetEventHandler()->ProcessEvent(closed);
        grid->ClearSelection();
        test.select();
        dialogs().clear();
        EXPECT_TRUE(menucommand(input, ID_GRID_PASTE));
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].message, wxString::FromUTF8(test.message));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(input->getcommandprocessor()->GetCommands().GetCount(), entries);
    }
    // Copy of separated cells is refused too.
    dialogs().clear();
    EXPECT_TRUE(menucommand(input, ID_GRID_COPY));
    ASSERT_EQ(dialogs().shown.size(), 1u);

    // An empty clipboard only sounds the bell.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    grid->ClearSelection();
    grid->SetGridCursor(0, 0);
    dialogs().clear();
    const int bells = bellcount();
    input->ProcessCommand(ID_GRID_PASTE);
    EXPECT_EQ(bellcount(), bells + 1);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(snapshot(), before);
    closeall();
}

TEST(InputFrame, AsksBeforeClosingOnlyWhenSomethingChanged) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    const wxString old = celltext(input, 0, 0);
    typeincell(grid, 0, 0, wxT("changed"));
    typeincell(grid, 0, 0, old);
    dialogs().clear();
    EXPECT_TRUE(menucommand(input, ID_GRID_CLOSE));
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_TRUE(pumpuntil([document] { return document->m_pInputFrame == nullptr; }));

    // A change asks; Yes with a bad cell shows the cell and the window stays open.
    input = openinput(document);
    ASSERT_NE(input, nullptr);
    grid = input->getgrid();
    typeincell(grid, 3, 3, wxT("200"));
    dialogs().clear();
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    input->Close();
    pumpuntil([] { return dialogs().shown.size() >= 2; });
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].message, wxT("Data were changed!\nApply the changes?"));
    EXPECT_TRUE(dialogs().shown[1].message.StartsWith(wxT("'Chances' are unreadable!")));
    EXPECT_EQ(document->m_pInputFrame, input);
    EXPECT_TRUE(selection(input) == (Block{3, 3, 3, 3}));

    // The document's close asks as well; Cancel keeps document and window.
    dialogs().clear();
    EXPECT_FALSE(document->Close());
    EXPECT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(document->m_pInputFrame, input);
    // No drops the edits.
    dialogs().clear();
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
    EXPECT_TRUE(menucommand(input, ID_GRID_CLOSE));
    EXPECT_TRUE(pumpuntil([document] { return document->m_pInputFrame == nullptr; }));
    EXPECT_FALSE(document->IsModified());
    closeall();
}

// The document's number of matches grows while the window is open: the unapplied edits stay
// edits, and the new rows show their matches as the document holds them.
TEST(InputFrame, ANewMatchCountKeepsTheEditsAndFillsNewRowsFromTheDocument) {
    PoolsDocument* document = openexample();
    const int matches = document->m_iMatches;
    document->m_apMatches[matches]->setname(wxT("Extra - Match"));
    int entered[3] = {400, 0, 350};
    document->m_apMatches[matches]->setenteredchances(entered);
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    typeincell(grid, 0, 0, wxT("edited"));

    document->m_iMatches = matches + 1;
    document->refreshframes();
    ASSERT_EQ(grid->GetNumberRows(), matches + 1);
    EXPECT_EQ(celltext(input, matches, 0), wxT("Extra - Match"));
    EXPECT_EQ(celltext(input, matches, 3), wxT("40.0"));
    EXPECT_EQ(celltext(input, matches, 5), wxT("35.0"));
    EXPECT_EQ(celltext(input, 0, 0), wxT("edited"));
    // The history ended with the new row count.
    input->GetMenuBar()->UpdateMenus();
    EXPECT_FALSE(input->GetMenuBar()->FindItem(ID_EDIT_UNDO)->IsEnabled());

    // Closing still asks for the edit made before; Yes stores it and keeps the new match.
    dialogs().clear();
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    input->Close();
    EXPECT_TRUE(pumpuntil([document] { return document->m_pInputFrame == nullptr; }));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(document->m_apMatches[0]->m_strName, wxT("edited"));
    EXPECT_EQ(document->m_apMatches[matches]->m_strName, wxT("Extra - Match"));
    EXPECT_EQ(document->m_apMatches[matches]->m_aiEnteredChances[0], 400);
    closeall();
}

TEST(InputFrame, FollowsTheNotationWithoutAQuestion) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    typeincell(input->getgrid(), 0, 2, wxT("X"));
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_EQ(document->m_apMatches[0]->m_iResult, 1);
    document->m_iNotation = 3;
    document->refreshframes();
    EXPECT_EQ(celltext(input, 0, 2), wxT("1"));
    EXPECT_EQ(input->getgrid()->GetColLabelValue(3), wxT("Chance 3"));
    dialogs().clear();
    EXPECT_TRUE(menucommand(input, ID_GRID_CLOSE));
    EXPECT_TRUE(dialogs().shown.empty());
    closeall();
}

// A bookmaker whose odds are empty everywhere goes on Apply, as one undoable entry.
TEST(InputFrame, AddedBookmakersThatStayEmptyAreRemoved) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    const int bookmakers = input->getbookmakers();
    EXPECT_TRUE(menucommand(input, ID_GRID_ADDGROUP));
    EXPECT_EQ(input->getbookmakers(), bookmakers + 1);
    EXPECT_EQ(input->getgrid()->GetNumberCols(), 7 + 3 * (bookmakers + 1));
    EXPECT_EQ(undoname(input), wxT("Additional Bookies"));
    EXPECT_TRUE(menucommand(input, ID_GRID_APPLY));
    EXPECT_EQ(input->getbookmakers(), bookmakers);
    EXPECT_TRUE(menucommand(input, ID_EDIT_UNDO));
    EXPECT_EQ(input->getbookmakers(), bookmakers + 1);
    closeall();
}

// A window destroyed without being closed first, as a child goes with its parent: the document
// keeps no pointer to it, and Input opens a new window.
TEST(InputFrame, ADestroyedWindowIsForgottenByItsDocument) {
    PoolsDocument* document = openexample();
    InputFrame* input = openinput(document);
    ASSERT_NE(input, nullptr);
    delete input;
    EXPECT_EQ(document->m_pInputFrame, nullptr);
    InputFrame* again = openinput(document);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(pumpuntil([again] { return again->IsShownOnScreen(); }));
    closeall();
}

// A cell editor the grid has used stays with it, hidden, and a scroll of the cells moves every
// widget of the cell window: the grid scrolled after an edit, by the keys that move through the
// cells, logs no GTK critical (the test main fails on one), and the editor opened again after the
// scroll edits its own cell where that cell is shown.
TEST(InputFrame, ScrollsAfterAnEditAndEditsAgainWhereTheCellIs) {
    struct Case {
        const char* what;
        int column;
        bool checkbox;
    };
    const Case cases[] = {
        {"text editor", 6, false},
        {"check box editor", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PoolsDocument* document = openexample();
        InputFrame* input = openinput(document);
        ASSERT_NE(input, nullptr);
        wxGrid* grid = input->getgrid();
        // Small enough that the cells scroll both ways.
        input->SetClientSize(grid->GetColSize(0) + 2 * grid->GetColSize(6),
                             grid->GetColLabelSize() + 4 * grid->GetDefaultRowSize());
        ASSERT_TRUE(windowlayout::awaitsettled(input));
        int width = 0, height = 0;
        grid->GetGridWindow()->GetClientSize(&width, &height);
        ASSERT_TRUE(width > 0 && height > 0) << width << " x " << height;
        ASSERT_FALSE(grid->IsVisible(grid->GetNumberRows() - 1, 0));
        ASSERT_FALSE(grid->IsVisible(0, grid->GetNumberCols() - 1));
        // Edited where the user sees the cell.
        grid->MakeCellVisible(0, c.column);
        settle();
        if (c.checkbox)
            toggleint(grid, 0);
        else
            typeincell(grid, 0, c.column, wxT("2.5"));
        ASSERT_TRUE(activate(input));
        grid->GetGridWindow()->SetFocus();
        ASSERT_TRUE(pumpuntil([grid] { return gtkreadback::hasfocus(grid->GetGridWindow()); }));
        presskey(WXK_END, wxMOD_CONTROL);
        int x = 0, y = 0;
        grid->GetViewStart(&x, &y);
        EXPECT_GT(x, 0);
        EXPECT_GT(y, 0);
        presskey(WXK_HOME, wxMOD_CONTROL);
        grid->GetViewStart(&x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);

        // Opened again, and the cells scrolled before the next idle time, as a turn of the wheel
        // right after a key can: the editor moves with its cell.
        grid->MakeCellVisible(1, 6);
        settle();
        grid->SetGridCursor(1, 6);
        grid->EnableCellEditControl();
        grid->GetViewStart(&x, &y);
        grid->Scroll(x, y + 1);
        expecteditoroncell(grid, 1, 6);
        grid->DisableCellEditControl();

        // Once more, as a user types into a cell of the scrolled grid and ends with Enter.
        const int row = document->m_iMatches - 1;
        grid->SetGridCursor(row, 6);
        grid->MakeCellVisible(row, 6);
        settle();
        presskey('3');
        ASSERT_TRUE(grid->IsCellEditControlEnabled());
        expecteditoroncell(grid, row, 6);
        presskey(WXK_RETURN);
        EXPECT_FALSE(grid->IsCellEditControlEnabled());
        EXPECT_EQ(celltext(input, row, 6), wxT("3"));
        closeall();
    }
}

// A word of a help page chosen by a double click goes to the primary selection, and wx keeps that
// selection in use for the whole program: Copy and Paste still use the clipboard. What each of
// them put there is freed when the program ends (the leak checker sees to that). Two pages: a
// third click on the same page soon after a double click would copy its line to the clipboard.
TEST(InputFrame, AWordSelectedInAHelpPageLeavesCopyAndPasteTheClipboard) {
    InputFrame* input = openinput(openexample());
    ASSERT_NE(input, nullptr);
    wxGrid* grid = input->getgrid();
    auto* help = new wxFrame(g_frame, wxID_ANY, wxT("Help"), wxDefaultPosition, wxSize(300, 200));
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxHtmlWindow* pages[2];
    int doubleclicks = 0;
    for (wxHtmlWindow*& page : pages) {
        page = new wxHtmlWindow(help);
        page->SetPage(wxT("<p>helpword</p>"));
        page->Bind(wxEVT_LEFT_DCLICK, [&doubleclicks](wxMouseEvent& event) {
            ++doubleclicks;
            event.Skip();
        });
        column->Add(page, 1, wxEXPAND);
    }
    help->SetSizer(column);
    help->Show();
    ASSERT_TRUE(activate(help));
    // The clicks go where the words stand once the window has settled.
    ASSERT_TRUE(windowlayout::awaitsettled(help));
    auto choosehelpword = [&doubleclicks](wxHtmlWindow* page) {
        const int before = doubleclicks;
        const wxHtmlCell* word = page->GetInternalRepresentation()->GetFirstTerminal();
        ASSERT_NE(word, nullptr);
        const wxPoint middle = word->GetAbsPos() + wxPoint(word->GetWidth(), word->GetHeight()) / 2;
        wxUIActionSimulator mouse;
        mouse.MouseMove(page->ClientToScreen(page->CalcScrolledPosition(middle)));
        mouse.MouseDblClick();
        EXPECT_TRUE(pumpuntil([&doubleclicks, before] { return doubleclicks > before; }));
        EXPECT_EQ(page->SelectionToText(), wxT("helpword"));
    };

    choosehelpword(pages[0]);
    grid->SetCellValue(0, 0, wxT("a"));
    grid->SetGridCursor(0, 0);
    EXPECT_TRUE(menucommand(input, ID_GRID_COPY));
    wxTheClipboard->UsePrimarySelection(false);
    EXPECT_EQ(clipboardtext(), wxT("a\r\n"));

    choosehelpword(pages[1]);
    grid->SetGridCursor(2, 3);
    EXPECT_TRUE(menucommand(input, ID_GRID_PASTE));
    EXPECT_EQ(celltext(input, 2, 3), wxT("a"));
    help->Destroy();
    closeall();
}

// As F10 opens a menu, the toolkit is in the middle of selecting its first item. Whatever the
// user does next (the window manager's close, a key that chooses an item and takes the menu away)
// may come at the toolkit's first idle time: it must find the menu opened to its end, not an
// event loop run from inside the opening (the clipboard's answer is not waited for there).
TEST(InputFrame, WhatComesAsAMenuOpensFindsItOpened) {
    using Callback = int (*)(void*);
    using AddIdle = unsigned (*)(Callback, void*);
    using Widget = void* (*)(void*);
    using Action = void (*)(void*);
    static const auto addidle = gtkfunction<AddIdle>("g_idle_add");
    static const auto closewindow = gtkfunction<Action>("gtk_window_close");
    static const auto attachwidget = gtkfunction<Widget>("gtk_menu_get_attach_widget");
    static const auto parent = gtkfunction<Widget>("gtk_widget_get_parent");
    static const auto deactivate = gtkfunction<Action>("gtk_menu_shell_deactivate");
    ASSERT_TRUE(addidle && closewindow && attachwidget && parent && deactivate);
    struct Case {
        const char* what;
        // Given the frame's window and the opened menu.
        void (*act)(void* window, void* menu);
    };
    const Case cases[] = {
        {"closed by the window manager",
         [](void* window, void*) {
             closewindow(window);
             // And the program's idle time, when a closed frame is deleted.
             addidle(
                 [](void*) {
                     wxTheApp->ProcessIdle();
                     return 0;
                 },
                 nullptr);
         }},
        {"an item chosen by its key",
         [](void*, void* menu) { deactivate(parent(attachwidget(menu))); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PoolsDocument* document = openexample();
        InputFrame* input = openinput(document);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(activate(input));
        // Nobody holds the clipboard: its answer comes from the X server, after a while.
        emptyclipboard(input);
        struct Pending {
            const Case* test;
            void* window;
            void* menu;
        };
        static Pending pending;
        bool scheduled = false;
        // Runs before the frame's own handler of the menu's opening.
        input->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
            event.Skip();
            if (scheduled || !event.GetMenu())
                return;
            scheduled = true;
            pending = {&test, input->GetHandle(), event.GetMenu()->m_menu};
            addidle(
                [](void*) {
                    pending.test->act(pending.window, pending.menu);
                    return 0;
                },
                nullptr);
        });
        const wxWeakRef<InputFrame> frame(input);
        presskey(WXK_F10);
        EXPECT_TRUE(scheduled) << "F10 opened the first menu";
        settle();
        // The program goes on: with its menu away, the frame closes as the user asks.
        if (frame) {
            deactivate(parent(attachwidget(pending.menu)));
            closewindow(input->GetHandle());
        }
        EXPECT_TRUE(pumpuntil([&frame] { return !frame; }));
        EXPECT_EQ(document->m_pInputFrame, nullptr);
        closeall();
    }
}
