#include "grideditorframe.h"
#include "commandids.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "leastsize.h"
#include "mainframe.h"
#include "numberentry.h"
#include "numberentrydialog.h"
#include "poolsdocument.h"
#include "resources.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"

#include <wx/clipbrd.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <utility>

const wxString strPaste = wxTRANSLATE("&Paste");
const wxString strCut = wxTRANSLATE("Cu&t");
const wxString strDelete = wxTRANSLATE("&Delete");

namespace {

FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

wxBitmap bitmap(const wchar_t* name) {
    return getresourcebitmap(name);
}

// The menu label without its mnemonic marks, as the history names the command.
wxString withoutmnemonic(const wxString& label) {
    wxString name = label;
    name.Replace(wxT("&"), wxString());
    return name;
}

} // namespace

wxString celleditname(const wxString& format, const wxString& text) {
    wxString shown = text.Left(10);
    if (text.length() > 10)
        shown << wxT("...");
    shown.Replace(wxT("&"), wxT("&&"));
    wxString name = format;
    name.Replace(wxT("%s"), shown);
    return name;
}

// ---------------------------------------------------------------------------------------------
// EditGrid

EditGrid::EditGrid(GridEditorFrame* frame, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                   const wxSize& size, long style, const wxString& name)
    : wxGrid(parent, id, pos, size, style, name), m_pFrame(frame) {
    Bind(wxEVT_GRID_CELL_CHANGED, &EditGrid::oncellchanged, this);
}

void EditGrid::oncellchanged(wxGridEvent& event) {
    event.Skip();
    const int row = event.GetRow();
    const int column = event.GetCol();
    if (GetCellValue(row, column) != event.GetString())
        recordedit(row, column, event.GetString());
}

void EditGrid::ScrollWindow(int dx, int dy, const wxRect* rect) {
    // A copy: a window that changes its parent leaves the list it was found in.
    const wxWindowList& children = GetGridWindow()->GetChildren();
    const std::vector<wxWindow*> copy(children.begin(), children.end());
    for (wxWindow* child : copy) {
        if (!child->IsShown()) {
            child->Reparent(this);
            continue;
        }
#ifdef __WXGTK__
        // An editor the grid has just moved back is shown only at the next idle time; a scroll
        // before then would find it hidden still. Shown now, it moves with its cell.
        child->GTKShowFromOnIdle();
#endif
    }
    wxGrid::ScrollWindow(dx, dy, rect);
}

void EditGrid::recordedit(int row, int column, const wxString& before) {
    const wxString after = GetCellValue(row, column);
    m_pFrame->getcommandprocessor()->Submit(
        new GridEditCommand(m_pFrame, celleditname(_("Input \"%s\""), after), GRIDCMD_EDITED, row,
                            column, 1, 1, {after}, {before}, true));
}

// ---------------------------------------------------------------------------------------------
// GridEditCommand

GridEditCommand::GridEditCommand(GridEditorFrame* frame, const wxString& name, int kind, int top,
                                 int left, int rows, int columns, std::vector<wxString> newtexts,
                                 std::vector<wxString> oldtexts, bool canundo)
    : wxCommand(canundo, name), m_iKind(kind), m_pFrame(frame), m_iTop(top), m_iLeft(left),
      m_iRows(rows), m_iColumns(columns), m_bSkipFirstDo(kind == GRIDCMD_EDITED),
      m_astrNew(std::move(newtexts)), m_astrOld(std::move(oldtexts)) {
    const size_t cells = static_cast<size_t>(std::max(0, rows) * std::max(0, columns));
    if (kind == GRIDCMD_SETTEXTS || kind == GRIDCMD_EDITED) {
        m_astrNew.resize(cells);
        m_astrOld.resize(cells);
    }
}

bool GridEditCommand::Do() {
    switch (m_iKind) {
    case GRIDCMD_EDITED:
        if (m_bSkipFirstDo) {
            // The edit is in the cell already.
            m_bSkipFirstDo = false;
            break;
        }
        settexts(m_astrNew);
        break;
    case GRIDCMD_SETTEXTS: {
        EditGrid* grid = m_pFrame->getgrid();
        for (int c = 0; c < m_iColumns; ++c)
            for (int r = 0; r < m_iRows; ++r)
                m_astrOld[r + c * m_iRows] = grid->GetCellValue(m_iTop + r, m_iLeft + c);
        settexts(m_astrNew);
        break;
    }
    case GRIDCMD_INSERTGROUP:
    case GRIDCMD_INSERTGROUPS:
        insertcolumns();
        break;
    case GRIDCMD_DELETECOLUMNS:
        deletecolumns();
        break;
    default:
        break;
    }
    return true;
}

bool GridEditCommand::Undo() {
    switch (m_iKind) {
    case GRIDCMD_SETTEXTS:
    case GRIDCMD_EDITED:
        settexts(m_astrOld);
        break;
    case GRIDCMD_INSERTGROUP:
    case GRIDCMD_INSERTGROUPS:
        deletecolumns();
        break;
    case GRIDCMD_DELETECOLUMNS:
        insertcolumns();
        break;
    default:
        break;
    }
    return true;
}

void GridEditCommand::settexts(const std::vector<wxString>& texts) {
    EditGrid* grid = m_pFrame->getgrid();
    // A row-count change ends the history, but a block must never reach past the grid.
    if (m_iTop < 0 || m_iLeft < 0 || m_iTop + m_iRows > grid->GetNumberRows() ||
        m_iLeft + m_iColumns > grid->GetNumberCols())
        return;
    grid->BeginBatch();
    for (int c = 0; c < m_iColumns; ++c)
        for (int r = 0; r < m_iRows; ++r)
            grid->SetCellValue(m_iTop + r, m_iLeft + c, texts[r + c * m_iRows]);
    grid->EndBatch();
    grid->SetGridCursor(m_iTop, m_iLeft);
    if (m_iRows * m_iColumns > 1)
        grid->SelectBlock(m_iTop, m_iLeft, m_iTop + m_iRows - 1, m_iLeft + m_iColumns - 1);
    else
        grid->ClearSelection();
    grid->MakeCellVisible(m_iTop, m_iLeft);
}

void GridEditCommand::insertcolumns() {
    EditGrid* grid = m_pFrame->getgrid();
    grid->BeginBatch();
    grid->InsertCols(m_iLeft, m_iColumns);
    grid->ClearSelection();
    if (grid->GetNumberRows() > 0)
        grid->SetGridCursor(0, m_iLeft);
    m_pFrame->ongroupadded(m_iLeft, m_iColumns);
    m_pFrame->setupcolumns();
    grid->EndBatch();
    grid->ForceRefresh();
}

void GridEditCommand::deletecolumns() {
    EditGrid* grid = m_pFrame->getgrid();
    grid->BeginBatch();
    grid->DeleteCols(m_iLeft, m_iColumns);
    if (grid->GetNumberRows() > 0 && grid->GetNumberCols() > 0)
        grid->SetGridCursor(0, std::min(std::max(m_iLeft - 1, 0), grid->GetNumberCols() - 1));
    m_pFrame->ongroupremoved(m_iLeft, m_iColumns);
    m_pFrame->setupcolumns();
    grid->EndBatch();
    grid->ForceRefresh();
}

// ---------------------------------------------------------------------------------------------
// GridEditorFrame

wxWeakRef<GridEditorFrame> GridEditorFrame::s_pAskAgain;

BEGIN_EVENT_TABLE(GridEditorFrame, ToolFrame)
EVT_MENU(ID_GRID_APPLY, GridEditorFrame::onapply)
EVT_MENU(ID_GRID_APPLYANDCLOSE, GridEditorFrame::onapplyandclose)
EVT_MENU(ID_GRID_CLOSE, GridEditorFrame::onclose)
EVT_MENU(ID_EDIT_UNDO, GridEditorFrame::OnUndo)
EVT_MENU(ID_EDIT_REDO, GridEditorFrame::OnRedo)
EVT_MENU(ID_GRID_CUT, GridEditorFrame::oncut)
EVT_MENU(ID_GRID_COPY, GridEditorFrame::oncopy)
EVT_MENU(ID_GRID_PASTE, GridEditorFrame::onpaste)
EVT_MENU(ID_GRID_DELETE, GridEditorFrame::ondelete)
EVT_MENU(ID_GRID_ADDGROUP, GridEditorFrame::onaddgroup)
EVT_MENU(ID_GRID_ADDGROUPS, GridEditorFrame::onaddgroups)
EVT_MENU(ID_GRID_HELP, GridEditorFrame::onhelp)
EVT_UPDATE_UI(ID_EDIT_UNDO, GridEditorFrame::OnUpdateUIUndo)
EVT_UPDATE_UI(ID_EDIT_REDO, GridEditorFrame::OnUpdateUIRedo)
EVT_UPDATE_UI_RANGE(ID_GRID_CUT, ID_GRID_ADDGROUPS, GridEditorFrame::onupdateeditcommands)
EVT_UPDATE_UI(ID_GRID_PASTE, GridEditorFrame::onupdatepaste)
EVT_CLOSE(GridEditorFrame::OnCloseWindow)
EVT_CHAR_HOOK(GridEditorFrame::oncharhook)
EVT_CLIPBOARD_CHANGED(GridEditorFrame::onclipboardchanged)
EVT_MENU_OPEN(GridEditorFrame::onmenuopen)
END_EVENT_TABLE()

GridEditorFrame::GridEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, bool hasaddgroups)
    : ToolFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, wxT("frame")),
      m_pCommandProcessor(new wxCommandProcessor), m_bHasAddGroups(hasaddgroups) {
    Bind(wxEVT_ACTIVATE, &GridEditorFrame::onactivateframe, this);
}

GridEditorFrame::~GridEditorFrame() {
    delete m_pCommandProcessor;
}

void GridEditorFrame::ongroupadded(int, int) {}
void GridEditorFrame::ongroupremoved(int, int) {}

void GridEditorFrame::creategrid() {
    m_pGrid = new EditGrid(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                           wxT("MyGrid"));
}

void GridEditorFrame::createmenus(int columns, int rows, const wxString& addgrouplabel,
                                  const wxString& addgrouphelp, const wxString& helplabel,
                                  const wxString& helptext) {
    m_strAddGroupLabel = addgrouplabel;
    createbars(this, 0);
    auto* bar = new wxMenuBar;
    auto* data = new wxMenu;
    auto* edit = new wxMenu;
    auto* help = new wxMenu;
    bar->Append(data, _("&Data"));
    bar->Append(edit, _("&Edit Cells"));
    if (FrameManager* manager = framemanager()) {
        manager->addframe(this, bar, true, 0);
        manager->updatewindowmenus(0);
    }
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);

    setmenu(data);
    setmenuitem(ID_GRID_APPLY, _("&Apply"), wxT("Ctrl+"), wxT("S"),
                wxGetTranslation(strReceiveHelpS), wxT(" (Ctrl+S, Shift+F12)"),
                bitmap(L"copysize"));
    setmenuitem(ID_GRID_APPLYANDCLOSE, _("A&pply and Close"), wxT("Ctrl+"), wxT("A"),
                wxGetTranslation(strReceiveAndQuitHelpS), wxT(" (Ctrl+A, F12)"),
                bitmap(L"copyandquit"));
    setmenuitem(ID_GRID_CLOSE, _("&Close "), wxT("Alt+"), wxT("F4"),
                _("suggests to apply the changes and closes the window"), wxT(" (Alt+F4)"),
                bitmap(L"redcenter"));
    inserttoolseparator(false);
    setmenu(edit);
    setmenuitem(ID_EDIT_UNDO, _("&Undo"), wxT("Ctrl+"), wxT("Z"), _("Undo the last action"),
                wxT(" (Ctrl+Z)"), bitmap(L"undo"));
    setmenuitem(ID_EDIT_REDO, _("&Redo"), wxT("Ctrl+"), wxT("Y"),
                _("Redo the previously undone action"), wxT(" (Ctrl+Y)"), bitmap(L"redo"));
    inserttoolseparator(true);
    setmenuitem(ID_GRID_CUT, wxGetTranslation(strCut), wxT("Ctrl+"), wxT("X"),
                _("deletes the currently selected cells and moves it to the clipboard"),
                wxT(" (Ctrl+X, Shift+Del)"), bitmap(L"cut"), bitmap(L"cut_mono"));
    setmenuitem(ID_GRID_COPY, _("&Copy"), wxT("Ctrl+"), wxT("C"),
                _("copies the currently selected cells to the clipboard"),
                wxT(" (Ctrl+C, Ctrl+Select)"), bitmap(L"copy"), bitmap(L"copy_mono"));
    setmenuitem(ID_GRID_PASTE, wxGetTranslation(strPaste), wxT("Ctrl+"), wxT("V"),
                _("pastes cells from the clipboard into the selected cells and replaces the "
                  "current text"),
                wxT(" (Ctrl+V, Shift+Select)"), bitmap(L"paste"), bitmap(L"paste_mono"));
    // A real accelerator, so the menu shows its key; where the user types, the command does
    // what the key does in a text.
    setmenuitemex(ID_GRID_DELETE, wxGetTranslation(strDelete), wxString(), wxT("Del"),
                  _("deletes the currently selected cells"), wxT(" (Del)"), true, bitmap(L"wbkdel"),
                  bitmap(L"wbkdel_mono"));
    inserttoolseparator(true);
    setmenuitem(ID_GRID_ADDGROUP, addgrouplabel, wxT("Ctrl+"), wxT("B"), addgrouphelp,
                wxT(" (Ctrl+B)"), bitmap(L"disthor"), bitmap(L"disthor_mono"));
    if (m_bHasAddGroups)
        setmenuitem(ID_GRID_ADDGROUPS, m_strAddGroupsLabel, wxT("Ctrl+"), wxT("N"),
                    m_strAddGroupsHelp, wxT(" (Ctrl+N)"), bitmap(L"disthorgreen"),
                    bitmap(L"disthorgreen_mono"));
    setmenu(help);
    setmenuitem(ID_GRID_HELP, helplabel, wxString(), wxT("F1"), helptext, wxT(" (F1)"));
    realizetoolbar();

    m_pCommandProcessor->SetEditMenu(edit);
    m_pCommandProcessor->Initialize();
    creategrid();
    m_pGrid->CreateGrid(rows, columns, wxGrid::wxGridSelectCells);
    m_pGrid->DisableDragGridSize();
    // A text wider than its cell is cut at the cell's edge: a long match name would otherwise run
    // on over the empty cells beside it, as if it filled them.
    m_pGrid->SetDefaultCellOverflow(false);
    queryclipboard();
}

void GridEditorFrame::loadgrid() {
    m_pGrid->BeginBatch();
    allocatesnapshot();
    loadfromdocument(false);
    setupcolumns();
    m_pGrid->EndBatch();
    // Not the whole grid, which scrolls: its labels, a few cells and its scroll bars are the
    // least it needs, and with it the window.
    const int rows = 3;
    m_pGrid->SetMinSize(wxSize(m_pGrid->GetRowLabelSize() + m_pGrid->GetDefaultColSize(),
                               m_pGrid->GetColLabelSize() + rows * m_pGrid->GetDefaultRowSize()) +
                        scrollbarbreadths(m_pGrid));
    Layout();
}

int GridEditorFrame::snapshotrow(int row) const {
    const int rows = m_pGrid->GetNumberRows();
    if (row < rows - m_iFooterRows)
        return row;
    return row + m_iSnapshotAllocatedRows - rows;
}

void GridEditorFrame::allocatesnapshot() {
    m_iSnapshotColumns = m_pGrid->GetNumberCols();
    // The snapshot keeps its fixed size; a longer grid (a filter loaded from a file) widens it.
    m_iSnapshotAllocatedRows = std::max(m_iSnapshotRows, m_pGrid->GetNumberRows());
    m_astrSnapshot.assign(static_cast<size_t>(m_iSnapshotAllocatedRows * m_iSnapshotColumns),
                          wxString());
}

void GridEditorFrame::takesnapshot() {
    // Rows the grid does not show now hold nothing that was loaded or applied.
    allocatesnapshot();
    const int rows = m_pGrid->GetNumberRows();
    for (int c = 0; c < m_iSnapshotColumns; ++c)
        for (int r = 0; r < rows; ++r)
            setsnapshottext(m_pGrid->GetCellValue(r, c), snapshotrow(r), c);
    m_bClosing = false;
}

wxString GridEditorFrame::getsnapshottext(int row, int column) const {
    if (row < 0 || row >= m_iSnapshotAllocatedRows || column < 0 || column >= m_iSnapshotColumns)
        return wxString();
    return m_astrSnapshot[static_cast<size_t>(row + column * m_iSnapshotAllocatedRows)];
}

void GridEditorFrame::setsnapshottext(const wxString& text, int row, int column) {
    if (row < 0 || row >= m_iSnapshotAllocatedRows || column < 0 || column >= m_iSnapshotColumns)
        return;
    m_astrSnapshot[static_cast<size_t>(row + column * m_iSnapshotAllocatedRows)] = text;
}

int GridEditorFrame::askapplychanges() {
    bool changed = m_pGrid->GetNumberCols() != m_iSnapshotColumns;
    const int rows = m_pGrid->GetNumberRows();
    for (int c = 0; c < m_pGrid->GetNumberCols() && !changed; ++c)
        for (int r = 0; r < rows && !changed; ++r)
            changed = m_pGrid->GetCellValue(r, c) != getsnapshottext(snapshotrow(r), c);
    if (!changed) {
        m_bClosing = true;
        return GRIDANSWER_NO;
    }
    putframetofront(this);
    const int answer = wxMessageBox(_("Data were changed!\nApply the changes?"), GetTitle(),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
        return GRIDANSWER_YES;
    if (answer == wxNO) {
        m_bClosing = true;
        return GRIDANSWER_NO;
    }
    return GRIDANSWER_CANCEL;
}

int GridEditorFrame::queryclosewindow() {
    hidecelleditor();
    const int answer = askapplychanges();
    if (answer == GRIDANSWER_YES)
        return applyandclose();
    if (answer == GRIDANSWER_NO) {
        Close(true);
        return GRIDANSWER_NO;
    }
    return GRIDANSWER_CANCEL;
}

int GridEditorFrame::applyandclose() {
    PoolsDocument* document = getdocument();
    if (document && document->m_iSourceWindowId != -1)
        document->m_iSourceWindowId = GetId();
    const bool error = validateandstore(false);
    if (document && document->m_iSourceWindowId == GetId())
        document->m_iSourceWindowId = 0;
    if (error)
        return GRIDANSWER_CANCEL;
    m_bClosing = true;
    Close(true);
    return GRIDANSWER_YES;
}

bool GridEditorFrame::queryclose() {
    return queryclosewindow() != GRIDANSWER_CANCEL;
}

void GridEditorFrame::closewindow() {
    m_bClosing = true;
    Close(true);
}

void GridEditorFrame::submitcommand(const wxString& name, int kind, int top, int left, int rows,
                                    int columns, std::vector<wxString> texts, bool canundo) {
    m_pCommandProcessor->Submit(new GridEditCommand(this, withoutmnemonic(name), kind, top, left,
                                                    rows, columns, std::move(texts), {}, canundo));
}

void GridEditorFrame::insertgroupcolumns(const wxString& name, int kind, int count) {
    submitcommand(name, kind, -1, m_pGrid->GetNumberCols() - m_iTrailingColumns, 0, count, {},
                  true);
}

void GridEditorFrame::showcellerror(const wxString& message, int top, int left, int bottom,
                                    int right) {
    m_bErrorShown = true;
    putframetofront(this);
    m_pGrid->SetGridCursor(top, left);
    m_pGrid->SelectBlock(top, left, bottom, right);
    m_pGrid->MakeCellVisible(top, left);
    wxMessageBox(message, GetTitle(), wxOK | wxICON_ERROR, this);
}

bool GridEditorFrame::getselection(int& top, int& bottom, int& left, int& right) {
    const int rows = m_pGrid->GetNumberRows();
    const int columns = m_pGrid->GetNumberCols();
    std::vector<char> selected(static_cast<size_t>(std::max(0, rows * columns)), 0);
    bool any = false;
    for (const wxGridBlockCoords& block : m_pGrid->GetSelectedBlocks()) {
        for (int r = std::max(0, block.GetTopRow()); r <= std::min(rows - 1, block.GetBottomRow());
             ++r)
            for (int c = std::max(0, block.GetLeftCol());
                 c <= std::min(columns - 1, block.GetRightCol()); ++c) {
                selected[static_cast<size_t>(r * columns + c)] = 1;
                any = true;
            }
    }
    if (!any) {
        top = bottom = std::max(0, m_pGrid->GetGridCursorRow());
        left = right = std::max(0, m_pGrid->GetGridCursorCol());
        return false;
    }
    // One rectangle: in every selected row one run of columns, the same in every row, and the
    // selected rows one after another.
    top = -1;
    bool rectangle = true;
    bool ended = false;
    for (int r = 0; r < rows && rectangle; ++r) {
        int first = -1, last = -1;
        for (int c = 0; c < columns; ++c)
            if (selected[static_cast<size_t>(r * columns + c)]) {
                if (first < 0)
                    first = c;
                else if (last != c - 1)
                    rectangle = false;
                last = c;
            }
        if (first < 0) {
            if (top >= 0)
                ended = true;
            continue;
        }
        if (ended) {
            rectangle = false;
        } else if (top < 0) {
            top = r;
            left = first;
            right = last;
        } else if (first != left || last != right) {
            rectangle = false;
        }
        bottom = r;
    }
    if (rectangle)
        return false;
    wxMessageBox(_("Error: Command cannot be executed\non separated cells."), GetTitle(),
                 wxOK | wxICON_ERROR, this);
    return true;
}

void GridEditorFrame::fillnewrows(int first, int last) {
    const int columns = std::min(m_pGrid->GetNumberCols(), m_iSnapshotColumns);
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columns; ++c)
            m_pGrid->SetCellValue(r, c, getsnapshottext(snapshotrow(r), c));
}

void GridEditorFrame::setrowcount(int rows) {
    // The snapshot stays what was last loaded or applied: a new row count changes no baseline.
    if (m_iSnapshotColumns == 0 && m_astrSnapshot.empty())
        takesnapshot();
    const int old = m_pGrid->GetNumberRows();
    if (rows == old || rows < 0)
        return;
    if (rows > m_iSnapshotAllocatedRows) {
        // A longer grid than ever: the snapshot grows, the footer rows staying at its end.
        std::vector<wxString> grown(static_cast<size_t>(rows * m_iSnapshotColumns));
        for (int c = 0; c < m_iSnapshotColumns; ++c)
            for (int r = 0; r < m_iSnapshotAllocatedRows; ++r) {
                const int to = r < m_iSnapshotAllocatedRows - m_iFooterRows
                                   ? r
                                   : r + rows - m_iSnapshotAllocatedRows;
                grown[static_cast<size_t>(to + c * rows)] =
                    m_astrSnapshot[static_cast<size_t>(r + c * m_iSnapshotAllocatedRows)];
            }
        m_astrSnapshot = std::move(grown);
        m_iSnapshotAllocatedRows = rows;
    }
    m_pGrid->BeginBatch();
    if (rows < old) {
        m_pGrid->DeleteRows(rows, old - rows);
    } else {
        m_pGrid->AppendRows(rows - old);
        // The new rows and the footer rows that moved down.
        fillnewrows(std::max(0, old - m_iFooterRows), rows - 1);
    }
    setupcolumns();
    submitcommand(wxT(" "), GRIDCMD_BARRIER, -1, -1, 0, 0, {}, false);
    m_pGrid->ForceRefresh();
    m_pGrid->EndBatch();
}

void GridEditorFrame::hidecelleditor() {
    if (m_pGrid && m_pGrid->IsCellEditControlEnabled())
        m_pGrid->DisableCellEditControl();
}

wxString GridEditorFrame::getblocktext(int top, int bottom, int left, int right) const {
    wxString text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (c > left)
                text << wxT('\t');
            text << m_pGrid->GetCellValue(r, c);
        }
        text << wxT("\r\n");
    }
    return text;
}

void GridEditorFrame::useclipboard() {
    // wx keeps one selection in use for the whole program, and a help page's text selected with
    // the mouse leaves it at the primary selection: Copy and Paste mean the clipboard.
    wxTheClipboard->UsePrimarySelection(false);
}

bool GridEditorFrame::copytoclipboard() {
    int top, bottom, left, right;
    if (getselection(top, bottom, left, right))
        return true;
    const wxString text = getblocktext(top, bottom, left, right);
    useclipboard();
    bool opened = true;
    // Taking the clipboard over may wait for it.
    const bool stays = askclipboard([&text, &opened] {
        if (wxTheClipboard->IsOpened()) {
            wxTheClipboard->SetData(new wxTextDataObject(text));
        } else if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(text));
            wxTheClipboard->Close();
        } else {
            opened = false;
        }
    });
    if (!stays)
        return true;
    if (!opened) {
        wxLogError(_("Failed to open the clipboard!"));
        return true;
    }
    m_bClipboardHasText = true;
    return false;
}

void GridEditorFrame::deleteblock(bool cut) {
    int top, bottom, left, right;
    if (getselection(top, bottom, left, right))
        return;
    bool empty = true;
    for (int r = top; r <= bottom && empty; ++r)
        for (int c = left; c <= right && empty; ++c)
            empty = m_pGrid->GetCellValue(r, c).empty();
    if (empty)
        return;
    const int rows = bottom - top + 1;
    const int columns = right - left + 1;
    submitcommand(wxGetTranslation(cut ? strCut : strDelete), GRIDCMD_SETTEXTS, top, left, rows,
                  columns, std::vector<wxString>(static_cast<size_t>(rows * columns)), true);
    m_pGrid->ForceRefresh();
}

void GridEditorFrame::paste() {
    if (m_pGrid->IsCellEditControlEnabled())
        return;
    wxString text;
    bool read = false;
    useclipboard();
    // Reading waits for the clipboard's answer.
    const bool stays = askclipboard([&text, &read] {
        const bool wasopen = wxTheClipboard->IsOpened();
        if (wasopen || wxTheClipboard->Open()) {
            if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) ||
                wxTheClipboard->IsSupported(wxDF_TEXT)) {
                wxTextDataObject data;
                read = wxTheClipboard->GetData(data);
                text = data.GetText();
            }
            if (!wasopen)
                wxTheClipboard->Close();
        }
    });
    if (!stays)
        return;
    m_bClipboardHasText = read;
    if (!read) {
        enginehost().bell();
        return;
    }
    if (text.empty() || (text.Last() != wxT('\r') && text.Last() != wxT('\n')))
        text << wxT("\r\n");

    // The rows of the text (a row ends at CR, LF or CR LF) and their TAB-separated fields.
    std::vector<std::vector<wxString>> fields;
    std::vector<wxString> row(1);
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar ch = text[i];
        if (ch == wxT('\r') || ch == wxT('\n')) {
            if (ch == wxT('\r') && i + 1 < text.length() && text[i + 1] == wxT('\n'))
                ++i;
            fields.push_back(std::move(row));
            row.assign(1, wxString());
        } else if (ch == wxT('\t')) {
            row.emplace_back();
        } else {
            row.back() << ch;
        }
    }
    const int rows = static_cast<int>(fields.size());
    int columns = 0;
    for (const auto& each : fields)
        columns = std::max(columns, static_cast<int>(each.size()));

    int top, bottom, left, right;
    if (getselection(top, bottom, left, right))
        return;
    if (top == bottom && left == right) {
        if (m_pGrid->GetNumberRows() < top + rows || m_pGrid->GetNumberCols() < left + columns) {
            wxMessageBox(_("Failed to paste: not enough space"), GetTitle(), wxOK | wxICON_ERROR,
                         this);
            return;
        }
    } else if (bottom - top + 1 != rows || right - left + 1 != columns) {
        wxMessageBox(_("Failed to paste: The cells in the clipboard and the\nselected cells have "
                       "different dimensions."),
                     GetTitle(), wxOK | wxICON_ERROR, this);
        return;
    }
    std::vector<wxString> texts(static_cast<size_t>(rows * columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(fields[r].size()); ++c)
            texts[static_cast<size_t>(r + c * rows)] = fields[r][c];
    submitcommand(wxGetTranslation(strPaste), GRIDCMD_SETTEXTS, top, left, rows, columns,
                  std::move(texts), true);
}

void GridEditorFrame::queryclipboard() {
    // Asking without waiting: the answer comes as a clipboard event, so that the state of Paste
    // never opens the clipboard at idle time, and a menu that opens never runs an event loop
    // inside the toolkit's own handling of the menu.
    useclipboard();
    // The clipboard takes one such question at a time: a frame refused asks again once the
    // question before it is answered.
    if (!wxTheClipboard->IsSupportedAsync(this))
        s_pAskAgain = this;
}

bool GridEditorFrame::readclipboardstate() {
    // Another program's copy sends us no event: where the answer is needed at once (the paste
    // key) the clipboard is asked and answers before the command is judged.
    useclipboard();
    if (wxTheClipboard->IsOpened())
        return true;
    if (!wxTheClipboard->Open()) {
        m_bClipboardHasText = false;
        return true;
    }
    bool hastext = false;
    const bool stays = askclipboard([&hastext] {
        hastext =
            wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
    });
    wxTheClipboard->Close();
    if (!stays)
        return false;
    m_bClipboardHasText = hastext;
    return true;
}

bool GridEditorFrame::askclipboard(const std::function<void()>& ask) {
    // The wait runs the event loop: a close request may come, and the idle time that deletes a
    // closed frame.
    const wxWeakRef<GridEditorFrame> self(this);
    ++m_iClipboardWaits;
    ask();
    if (!self)
        return false;
    if (--m_iClipboardWaits > 0 || !m_bDestroyAfterWait)
        return !m_bDestroyAfterWait;
    ToolFrame::Destroy();
    return false;
}

bool GridEditorFrame::Destroy() {
    if (m_iClipboardWaits == 0)
        return ToolFrame::Destroy();
    m_bDestroyAfterWait = true;
    Hide();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Commands and events

void GridEditorFrame::onapply(wxCommandEvent&) {
    hidecelleditor();
    validateandstore(true);
}

void GridEditorFrame::onapplyandclose(wxCommandEvent&) {
    hidecelleditor();
    applyandclose();
}

void GridEditorFrame::onclose(wxCommandEvent&) {
    queryclosewindow();
}

void GridEditorFrame::OnUndo(wxCommandEvent&) {
    if (!m_pGrid->IsCellEditControlEnabled())
        m_pCommandProcessor->Undo();
}

void GridEditorFrame::OnRedo(wxCommandEvent&) {
    if (!m_pGrid->IsCellEditControlEnabled())
        m_pCommandProcessor->Redo();
}

void GridEditorFrame::oncut(wxCommandEvent&) {
    if (!copytoclipboard())
        deleteblock(true);
}

void GridEditorFrame::oncopy(wxCommandEvent&) {
    copytoclipboard();
}

void GridEditorFrame::onpaste(wxCommandEvent&) {
    paste();
}

wxTextEntry* GridEditorFrame::focusedtext() const {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || wxGetTopLevelParent(focus) != this)
        return nullptr;
    return dynamic_cast<wxTextEntry*>(focus);
}

void GridEditorFrame::ondelete(wxCommandEvent&) {
    if (wxTextEntry* text = focusedtext()) {
        if (!text->IsEditable())
            return;
        long from = 0;
        long to = 0;
        text->GetSelection(&from, &to);
        if (from == to) {
            from = text->GetInsertionPoint();
            to = std::min(from + 1, text->GetLastPosition());
        }
        if (from < to)
            text->Remove(from, to);
        return;
    }
    if (!m_pGrid->IsCellEditControlEnabled())
        deleteblock(false);
}

void GridEditorFrame::onaddgroup(wxCommandEvent&) {
    insertgroupcolumns(m_strAddGroupLabel, GRIDCMD_INSERTGROUP, m_iGroupWidth);
}

void GridEditorFrame::onaddgroups(wxCommandEvent&) {
    NumberEntry entry(10, wxString(), 1, 1000, 1, 10, 0, 1, false, wxString(),
                      wxSP_VERTICAL | wxSP_ARROW_KEYS);
    NumberEntry* entries[1] = {&entry};
    NumberEntryDialog dialog(wxString::Format(m_strAddGroupsPrompt, 1000), strDocProgramName, 1,
                             entries, this, wxDefaultPosition);
    if (dialog.ShowModal() < 0)
        return;
    const int count = entry.m_iCheckedValue;
    if (count < 1)
        return;
    const wxString name =
        count < 2 ? m_strAddGroupName : wxString::Format(m_strAddGroupsNameFormat, count);
    insertgroupcolumns(name, GRIDCMD_INSERTGROUPS, count);
}

void GridEditorFrame::onhelp(wxCommandEvent&) {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(m_strHelpTopic);
}

void GridEditorFrame::OnUpdateUIUndo(wxUpdateUIEvent& event) {
    if (m_pGrid && m_pGrid->IsCellEditControlEnabled()) {
        event.Enable(false);
        return;
    }
    event.Enable(m_pCommandProcessor->CanUndo());
    m_pCommandProcessor->SetMenuStrings();
}

void GridEditorFrame::OnUpdateUIRedo(wxUpdateUIEvent& event) {
    event.Enable(!(m_pGrid && m_pGrid->IsCellEditControlEnabled()) &&
                 m_pCommandProcessor->CanRedo());
}

void GridEditorFrame::onupdateeditcommands(wxUpdateUIEvent& event) {
    // Delete stays enabled in an open cell editor: its accelerator is then the editor's key.
    event.Enable(m_pGrid &&
                 (event.GetId() == ID_GRID_DELETE || !m_pGrid->IsCellEditControlEnabled()));
}

void GridEditorFrame::onupdatepaste(wxUpdateUIEvent& event) {
    event.Enable(m_pGrid && !m_pGrid->IsCellEditControlEnabled() && m_bClipboardHasText);
}

void GridEditorFrame::onclipboardchanged(wxClipboardEvent& event) {
    const bool before = m_bClipboardHasText;
    m_bClipboardHasText = event.SupportsFormat(wxDF_UNICODETEXT) || event.SupportsFormat(wxDF_TEXT);
    // An open menu shows Paste as the answer has it.
    if (m_bClipboardHasText != before)
        if (wxMenuBar* bar = GetMenuBar())
            bar->UpdateMenus();
    if (GridEditorFrame* next = s_pAskAgain.get()) {
        s_pAskAgain = nullptr;
        next->queryclipboard();
    }
}

void GridEditorFrame::onactivateframe(wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive())
        queryclipboard();
}

void GridEditorFrame::onmenuopen(wxMenuEvent& event) {
    // Another program's copy sends us no event: the menu asks as it opens. It must not wait for
    // the answer here: the toolkit is in the middle of opening the menu, and a close or a key
    // handled during a wait would take the menu away under it.
    event.Skip();
    queryclipboard();
}

void GridEditorFrame::oncharhook(wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    int command = 0;
    switch (event.GetKeyCode()) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        // A text control deletes by its own key binding.
        if (focusedtext())
            break;
        command = modifiers == wxMOD_NONE    ? ID_GRID_DELETE
                  : modifiers == wxMOD_SHIFT ? ID_GRID_CUT
                                             : 0;
        break;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        command = modifiers == wxMOD_CONTROL ? ID_GRID_COPY
                  : modifiers == wxMOD_SHIFT ? ID_GRID_PASTE
                                             : 0;
        break;
    case WXK_F12:
        command = modifiers == wxMOD_NONE    ? ID_GRID_APPLYANDCLOSE
                  : modifiers == wxMOD_SHIFT ? ID_GRID_APPLY
                                             : 0;
        break;
    // The grid takes these keys before the menu's accelerators could; while a cell editor is
    // open the commands are disabled and the keys reach the editor.
    case 'Z':
        command = modifiers == wxMOD_CONTROL ? ID_EDIT_UNDO : 0;
        break;
    case 'Y':
        command = modifiers == wxMOD_CONTROL ? ID_EDIT_REDO : 0;
        break;
    case 'X':
        command = modifiers == wxMOD_CONTROL ? ID_GRID_CUT : 0;
        break;
    case 'C':
        command = modifiers == wxMOD_CONTROL ? ID_GRID_COPY : 0;
        break;
    case 'V':
        command = modifiers == wxMOD_CONTROL ? ID_GRID_PASTE : 0;
        break;
    default:
        break;
    }
    if (command == ID_GRID_PASTE && !readclipboardstate())
        return;
    if (command == 0 || !processcommand(this, command))
        event.Skip();
}

void GridEditorFrame::OnCloseWindow(wxCloseEvent& event) {
    PoolsDocument* document = getdocument();
    if (!m_bClosing) {
        hidecelleditor();
        const int answer = askapplychanges();
        if (document && document->m_iSourceWindowId != -1)
            document->m_iSourceWindowId = GetId();
        bool proceed = answer != GRIDANSWER_CANCEL;
        if (answer == GRIDANSWER_YES)
            proceed = !validateandstore(true);
        if (document && document->m_iSourceWindowId == GetId())
            document->m_iSourceWindowId = 0;
        if (!proceed && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    m_bClosing = true;
    if (document && !MainFrameBase::m_frameWasClosed)
        document->forgettoolwindow(this);
    if (FrameManager* manager = framemanager())
        manager->removeframe(this);
    Destroy();
}
