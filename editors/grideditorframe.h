#pragma once
// The base of the tool windows that edit a part of a pools document as a table of text cells
// (the input window and the two filter editors). It owns the grid, the Data and Edit Cells menus
// with their tool bar, a block clipboard in tab-separated text, the undo history of cell changes
// and a snapshot of the texts as last loaded or applied, against which closing decides whether
// to ask. What the cells mean, how they are checked and stored is the derived window's part.

#include "documenttoolwindow.h"
#include "toolframe.h"

#include <wx/cmdproc.h>
#include <wx/grid.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

class GridEditorFrame;
class PoolsDocument;
class wxClipboardEvent;
class wxTextEntry;

// The labels of the Edit Cells menu that also name the commands they put into the history.
extern const wxString strPaste;
extern const wxString strCut;
extern const wxString strDelete;
// The item that adds one column to a filter editor, and its help.

// The name of a cell edit in the history: the first 10 characters of the new text, three
// periods when it is longer, every ampersand doubled so that a menu shows it as it is.
wxString celleditname(const wxString& format, const wxString& text);

// The table of a grid editor. wxGrid 3.2 has no virtual hook around saving the cell editor's
// value, so every finished edit is taken from the cell-changed event the grid sends.
class EditGrid : public wxGrid {
public:
    EditGrid(GridEditorFrame* frame, wxWindow* parent, wxWindowID id, const wxPoint& pos,
             const wxSize& size, long style, const wxString& name);

    // A cell edit that changed the text becomes an undoable command.
    virtual void recordedit(int row, int column, const wxString& before);
    GridEditorFrame* getframe() const { return m_pFrame; }

    // Scrolling the cells on GTK moves every child widget of the cell window, hidden ones too,
    // and GTK refuses to place a hidden widget (a Gtk-CRITICAL). The grid keeps each cell editor
    // it has used as a hidden child of the cell window; so the hidden ones first move to the grid
    // itself, which never scrolls. The grid moves an editor back into the cells when it shows it,
    // and shows it from the next idle time on: one shown since then is shown before the scroll.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

private:
    void oncellchanged(wxGridEvent& event);

    GridEditorFrame* m_pFrame;
};

// The kinds of grid commands.
enum GridCommandKind {
    GRIDCMD_SETTEXTS = 0,
    GRIDCMD_EDITED = 1,
    GRIDCMD_INSERTGROUP = 2,
    GRIDCMD_DELETECOLUMNS = 3,
    GRIDCMD_BARRIER = 6,
    GRIDCMD_INSERTGROUPS = 7
};

class GridEditCommand : public wxCommand {
public:
    // Texts are given column by column (index row + column x rows). A cell already edited in
    // place (kind 1) brings its old texts along; kind 0 takes them from the grid when first done.
    GridEditCommand(GridEditorFrame* frame, const wxString& name, int kind, int top, int left,
                    int rows, int columns, std::vector<wxString> newtexts,
                    std::vector<wxString> oldtexts, bool canundo);

    bool Do() override;
    bool Undo() override;

    int getkind() const { return m_iKind; }

private:
    void settexts(const std::vector<wxString>& texts);
    void insertcolumns();
    void deletecolumns();

    int m_iKind;
    GridEditorFrame* m_pFrame;
    int m_iTop, m_iLeft;
    int m_iRows, m_iColumns;
    bool m_bSkipFirstDo;
    std::vector<wxString> m_astrNew;
    std::vector<wxString> m_astrOld;
};

// Answers of the question before closing.
constexpr int GRIDANSWER_YES = 2;
constexpr int GRIDANSWER_NO = 8;
constexpr int GRIDANSWER_CANCEL = 16;

class GridEditorFrame : public ToolFrame, public DocumentToolWindow {
public:
    GridEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, bool hasaddgroups);
    ~GridEditorFrame() override;

    // What the derived window decides.
    virtual void ongroupadded(int column, int count);
    virtual void ongroupremoved(int column, int count);
    virtual void setupcolumns() = 0;
    // Fills every cell from the document; with recordfills a value put into an empty cell may
    // become an undoable command. Takes the snapshot at the end.
    virtual void loadfromdocument(bool recordfills) = 0;
    virtual PoolsDocument* getdocument() const { return nullptr; }
    // Checks every cell; the first bad one is shown and answers true. Otherwise stores into the
    // document and answers false; with refill the grid is filled from the document again.
    virtual bool validateandstore(bool refill) = 0;
    virtual void creategrid();

    // Tool bar, menus, window list and the grid with its table.
    void createmenus(int columns, int rows, const wxString& addgrouplabel,
                     const wxString& addgrouphelp, const wxString& helplabel,
                     const wxString& helptext);
    // The first filling, before the window is shown.
    void loadgrid();
    // GRIDANSWER_YES, _NO (also: nothing changed) or _CANCEL.
    int askapplychanges();
    // The question, then apply and close, close, or stay; answers as askapplychanges.
    int queryclosewindow();
    // Stores and closes; GRIDANSWER_CANCEL when a cell was bad and the window stays.
    int applyandclose();
    // Builds a command of the kind and lets the history do it; every "&" leaves the name.
    void submitcommand(const wxString& name, int kind, int top, int left, int rows, int columns,
                       std::vector<wxString> texts, bool canundo);
    void insertgroupcolumns(const wxString& name, int kind, int count);
    void showcellerror(const wxString& message, int top, int left, int bottom, int right);
    // The selected rectangle, or the current cell without a selection; true (after telling
    // the user) when the selection is no rectangle.
    bool getselection(int& top, int& bottom, int& left, int& right);
    // The grid follows the document's number of rows; the undo history ends there.
    void setrowcount(int rows);
    void allocatesnapshot();
    void takesnapshot();
    wxString getsnapshottext(int row, int column) const;
    void setsnapshottext(const wxString& text, int row, int column);
    int getsnapshotcolumns() const { return m_iSnapshotColumns; }
    int getsnapshotrows() const { return m_iSnapshotAllocatedRows; }
    // Ends an open cell edit and keeps its value, so that the edit is recorded.
    void hidecelleditor();
    // Cells of a row joined by TAB, every row ended by CR LF.
    wxString getblocktext(int top, int bottom, int left, int right) const;
    // True when nothing was copied.
    bool copytoclipboard();
    void deleteblock(bool cut);
    void paste();
    // Asks the clipboard now, waiting for its answer, whether it holds text; false when the frame
    // was closed while it waited.
    bool readclipboardstate();
    // Closed while it waits for the clipboard, the frame goes once the wait is over.
    bool Destroy() override;

    EditGrid* getgrid() const { return m_pGrid; }
    wxCommandProcessor* getcommandprocessor() const { return m_pCommandProcessor; }
    // Whether the clipboard offered text when it was last asked.
    bool clipboardhastext() const { return m_bClipboardHasText; }

    // The document's face of the window.
    bool queryclose() override;
    void closewindow() override;

    // Fields the derived window sets.
    bool m_bFirstLayout = true;
    int m_iTrailingColumns = 0;
    int m_iGroupWidth = 1;
    wxString m_strAddGroupsLabel, m_strAddGroupsHelp, m_strAddGroupsPrompt;
    wxString m_strAddGroupsNameFormat, m_strAddGroupName;
    wxString m_strHelpTopic;
    bool m_bErrorShown = false;
    bool m_bChangeLogged = false;
    int m_iSnapshotRows = 0;
    int m_iFooterRows = 0;
    wxString m_strAddGroupLabel;
    bool m_bClosing = false;

protected:
    // Runs a call to the clipboard, which may wait for the answer in an event loop of its own;
    // false when the frame was closed meanwhile: it is destroyed after the call, not during it,
    // since the toolkit may be in the middle of handling the frame's key or menu command.
    bool askclipboard(const std::function<void()>& ask);

    // Rows appended by setrowcount get the texts the snapshot holds for them.
    virtual void fillnewrows(int first, int last);
    // The snapshot row of a grid row.
    int snapshotrow(int row) const;

    wxCommandProcessor* m_pCommandProcessor;
    EditGrid* m_pGrid = nullptr;
    bool m_bHasAddGroups;

private:
    void onapply(wxCommandEvent& event);
    void onapplyandclose(wxCommandEvent& event);
    void onclose(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void oncut(wxCommandEvent& event);
    void oncopy(wxCommandEvent& event);
    void onpaste(wxCommandEvent& event);
    void ondelete(wxCommandEvent& event);
    // The text control of this window that has the focus (the cell editor among them), if any.
    wxTextEntry* focusedtext() const;
    void onaddgroup(wxCommandEvent& event);
    void onaddgroups(wxCommandEvent& event);
    void onhelp(wxCommandEvent& event);
    void OnUpdateUIUndo(wxUpdateUIEvent& event);
    void OnUpdateUIRedo(wxUpdateUIEvent& event);
    void onupdateeditcommands(wxUpdateUIEvent& event);
    void onupdatepaste(wxUpdateUIEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);
    void onclipboardchanged(wxClipboardEvent& event);
    void onactivateframe(wxActivateEvent& event);
    void onmenuopen(wxMenuEvent& event);
    // Asks the clipboard, without waiting, whether it offers text.
    void queryclipboard();
    // The clipboard, not the primary selection, for what follows.
    static void useclipboard();

    std::vector<wxString> m_astrSnapshot;
    int m_iSnapshotColumns = 0;
    int m_iSnapshotAllocatedRows = 0;
    bool m_bClipboardHasText = false;
    int m_iClipboardWaits = 0;
    bool m_bDestroyAfterWait = false;
    // The frame whose question the clipboard refused while it answered another.
    static wxWeakRef<GridEditorFrame> s_pAskAgain;

    wxDECLARE_EVENT_TABLE();
};
