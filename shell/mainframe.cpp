/*
 * Builds the program's main frames, their canvas, and the menus and tool bars of every frame.
 * MainFrameBase handles commands that belong to the whole program: example, import, log,
 * languages, help, the Window menu and closing. MainFrame adds the preference tool windows, the
 * format editor and the choice of ticket format. FrameCanvas draws the current view and turns
 * scroll keys that are also menu shortcuts into commands. creategadgets filters one table of rows
 * by frame kind and window mode, and fills each frame's menus and tools from it. The frames share
 * the globals g_frame_cmn and g_frame, the statics modalDialog and m_frameWasClosed, and the
 * m_bBusy flag that blocks re-entry into handlers.
 */
#include "mainframe.h"
#include "commandids.h"
#include "modalsafety.h"

#include "documentoptionspanel.h"
#include "leastsize.h"
#include "optionsframe.h"

#include "aboutdialog.h"
#include "notebookframe.h"
#include "preferences.h"

#include "bell.h"
#include "cmnapp.h"
#include "cmnview.h"
#include "commandline.h"
#include "docmanager.h"
#include "documenttoolwindow.h"
#include "droppedclose.h"
#include "frameextents.h"
#include "framemanager.h"
#include "languagedialogs.h"
#include "pixelscroll.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "progressdialog.h"
#include "resources.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "tipmask.h"
#include "windowregistry.h"

#include <wx/accel.h>
#include <wx/choicdlg.h>
#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

// Set by the MainFrameBase constructor. The destructor clears it only while it still points at
// that frame, so a newer frame's pointer is left alone.
MainFrameBase* g_frame_cmn = nullptr;
// Set by the MainFrame constructor and cleared by its destructor. The dropped-close watcher and
// creategadgets read it, so a null value means there is no main frame.
MainFrame* g_frame = nullptr;
// Shared by all frames. OnCloseWindow ends a dialog still held here with -1 before the frame is
// destroyed, so its ShowModal returns.
wxDialog* MainFrameBase::modalDialog = nullptr;
// Static, so it outlives the frame. Handlers that run a modal file chooser check it after
// ShowModal returns, and touch nothing more once the frame is closed or destroyed. The constructor
// sets it back to false.
bool MainFrameBase::m_frameWasClosed = false;

MainFrameBase* getmainframe_cmn() {
    return g_frame_cmn;
}

MainFrame* GetMainFrame() {
    return g_frame;
}

namespace {

// Commands whose windows, dialogs or printouts are not part of the program yet.
constexpr std::array<int, 0> g_aiNotYetAvailable{};

// A linear search of the table. While the table is empty, it returns false for every id.
bool isnotyetavailable(int id) {
    return std::find(std::begin(g_aiNotYetAvailable), std::end(g_aiNotYetAvailable), id) !=
           std::end(g_aiNotYetAvailable);
}

// Without an application, or with an active index outside the language list, the result is true.
// An unknown language therefore counts as having help, and creategadgets leaves out the
// help-language item. For example, an active index of -1 gives true.
bool activelanguagehashelp() {
    CmnApp* app = getcmnapp();
    if (!app)
        return true;
    const int active = app->getactivelanguage();
    const LanguageList& list = app->getlanguages();
    return active < 0 || active >= static_cast<int>(list.aLanguages.size()) ||
           list.aLanguages[active].bHasHelp;
}

// False when there is no application, so single-window rules apply.
bool multiwindowmode() {
    CmnApp* app = getcmnapp();
    return app && app->options().bMultiWindowActive;
}

// Null without an application; every caller checks the result before using it.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

wxBitmap bitmap(const wchar_t* name) {
    return getresourcebitmap(name);
}

// The tip tokens of a View label in the notation of new documents.
wxString tiptext(const wxString& text) {
    // Works on a copy of the text. Without an application, notation 0 is used.
    wxString result = text;
    CmnApp* app = getcmnapp();
    replace102(result, app ? app->options().iNotation : 0, true);
    return result;
}

// The label of "&Print Tickets": the chosen format's file name, the dots and the accelerator.
wxString printticketslabel() {
    // For example, a format path ending in cup.qpx gives "&Print Tickets (cup.qpx)..." followed by
    // a tab and Ctrl+G. The accelerator comes after the dots because wx menus read the text after
    // the tab as the accelerator.
    wxString label = _("&Print Tickets");
    const wxString file = wxFileName(wxGetApp().getticketformatfile()).GetFullName();
    if (!file.empty())
        label << wxT(" (") << menulabeltext(file) << wxT(")");
    // translatemodifiers rewrites the modifier words in place before the accelerator is joined to
    // the label.
    wxString accel = wxT("\tCtrl+G");
    translatemodifiers(accel);
    return label + wxT("...") + accel;
}

void setprintticketslabel(wxFrame* frame, const wxString& label) {
    // Does nothing when the frame is null, has no menu bar, or lacks the Print Tickets item.
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (wxMenuItem* item = bar ? bar->FindItem(ID_PRINTTICKETS) : nullptr)
        item->SetItemLabel(label);
}

// The command of the menu item whose shortcut the key is; 0 when none has it.
int menucommandofkey(const wxMenu* menu, const wxKeyEvent& event) {
    // Depth-first over the items, so the first match in menu order wins, submenus included. An
    // item that opens a submenu is never matched itself.
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (const wxMenu* submenu = item->GetSubMenu()) {
            if (const int id = menucommandofkey(submenu, event))
                return id;
            continue;
        }
        // wxMenuItem::GetAccel returns a new entry that the caller must delete, hence the
        // unique_ptr. Items without an accelerator give null and are skipped.
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        // The modifiers must match exactly. Ctrl+PgDn does not match an item whose accelerator is
        // plain PgDn, and the reverse holds too.
        if (accel && accel->GetKeyCode() == event.GetKeyCode() &&
            accel->GetFlags() == event.GetModifiers())
            return item->GetId();
    }
    return 0;
}

// The command of the frame's menus whose shortcut is the key, a key that also scrolls; 0 for
// any other key.
int scrollkeycommand(const wxFrame* frame, const wxKeyEvent& event) {
    // Only these keys are looked up. Any other key returns 0 at once, without searching the menus.
    static const int scrollkeys[] = {WXK_PAGEUP, WXK_PAGEDOWN, WXK_HOME, WXK_END,
                                     WXK_LEFT,   WXK_RIGHT,    WXK_UP,   WXK_DOWN};
    const wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar || std::find(std::begin(scrollkeys), std::end(scrollkeys), event.GetKeyCode()) ==
                    std::end(scrollkeys))
        return 0;
    // The menus are searched left to right, and the first menu holding the shortcut decides the
    // command.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (const int id = menucommandofkey(bar->GetMenu(i), event))
            return id;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

BEGIN_EVENT_TABLE(FrameCanvas, wxScrolledCanvas)
EVT_PAINT(FrameCanvas::onpaint)
EVT_KEY_DOWN(FrameCanvas::onkeydown)
EVT_LEFT_DCLICK(FrameCanvas::onleftdclick)
END_EVENT_TABLE()

FrameCanvas::FrameCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size,
                         long style)
    : ContentScrolled(parent, wxID_ANY, pos, size, style | wxHSCROLL | wxVSCROLL, wxT("panel")),
      m_pView(view) {
    scrollbypixels(*this, *this, 10);
    // The minimum is room for the scroll bars and a piece of the drawing. Anything larger scrolls,
    // so the frame can shrink below the drawing size.
    SetMinSize(leastcanvassize(this));
}

// Setting the same view again keeps the scroll position. A new view starts at the origin with an
// empty drawing until it sets its own size.
void FrameCanvas::setview(wxView* view) {
    if (view == m_pView)
        return;
    m_pView = view;
    Scroll(0, 0);
    setdrawingsize(wxSize(0, 0));
}

void FrameCanvas::setdrawingsize(const wxSize& size) {
    // SetVirtualSize is called only when the size really changes, so repeated calls with the same
    // size cost nothing.
    if (size == m_drawingsize)
        return;
    m_drawingsize = size;
    SetVirtualSize(size);
}

void FrameCanvas::onpaint(wxPaintEvent&) {
    // The paint DC is made even without a view, because a paint handler must create one.
    // DoPrepareDC shifts the origin by the scroll position, so the view draws in drawing
    // coordinates.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (m_pView)
        m_pView->OnDraw(&dc);
}

void FrameCanvas::onkeydown(wxKeyEvent& event) {
    // Order matters. The application's shortcuts come first, then scroll keys that are menu
    // shortcuts; anything else is skipped so the scrolled window can handle it. Without the middle
    // step, for example, PgDn would scroll instead of showing the next ticket.
    CmnApp* app = getcmnapp();
    wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (app && app->handleshortcut(frame, event))
        return;
    // The scroll bars take the keys that move through a page before the menus see them: such a
    // key that is a shortcut of the frame's menus runs its command here.
    if (const int id = scrollkeycommand(frame, event)) {
        processcommand(frame, id);
        return;
    }
    event.Skip();
}

void FrameCanvas::onleftdclick(wxMouseEvent&) {
    ondoubleclick();
}

void MainCanvas::ondoubleclick() {
    // A double click on the main canvas runs the Input command of its frame. The cast gives null
    // when the parent is not a frame.
    processcommand(dynamic_cast<wxFrame*>(GetParent()), ID_INPUT);
}

// ---------------------------------------------------------------------------------------------
// Main frame base

BEGIN_EVENT_TABLE(MainFrameBase, wxDocParentFrame)
EVT_MENU(ID_EXAMPLE, MainFrameBase::onexample)
EVT_MENU(ID_IMPORTTEXTFILE, MainFrameBase::onimporttextfile)
EVT_MENU(ID_LOG, MainFrameBase::onlog)
EVT_MENU(ID_LANGUAGE, MainFrameBase::onlanguage)
EVT_MENU(ID_HELPLANGUAGE, MainFrameBase::onhelplanguage)
EVT_MENU(ID_HELP_CONTENTS, MainFrameBase::onhelp)
EVT_MENU(wxID_EXIT, MainFrameBase::onexit)
EVT_MENU(ID_HELP_ABOUT, MainFrameBase::onaboutcommand)
EVT_UPDATE_UI(ID_SAVEASTEXTFILE, MainFrameBase::onupdatedocumentcommandsbase)
EVT_UPDATE_UI(ID_CREATEPDF, MainFrameBase::onupdatedocumentcommandsbase)
EVT_MENU(ID_DEFAULTPDFOPTIONS, MainFrameBase::ondefaultpdfoptions)
EVT_KEY_DOWN(MainFrameBase::onkeydown)
EVT_CLOSE(MainFrameBase::onclosewindow)
EVT_ACTIVATE(MainFrameBase::onactivate)
EVT_MENU(ID_WINDOW_MINIMIZE, MainFrameBase::onwindowcommand)
EVT_MENU(ID_WINDOW_MINIMIZEALL, MainFrameBase::onwindowcommand)
EVT_MENU(ID_WINDOW_ZOOM, MainFrameBase::onwindowcommand)
EVT_MENU(ID_WINDOW_CLOSE, MainFrameBase::onwindowcommand)
EVT_MENU(ID_WINDOW_NEXT, MainFrameBase::onwindowcommand)
EVT_MENU_RANGE(ID_WINDOW_FIRSTFRAME, ID_WINDOW_FIRSTFRAME + MAX_REGISTERED_FRAMES - 1,
               MainFrameBase::onwindowcommand)
EVT_UPDATE_UI_RANGE(ID_WINDOW_MINIMIZE, ID_WINDOW_ZOOM, MainFrameBase::onupdatewindowcommands)
EVT_UPDATE_UI(ID_WINDOW_FIRSTFRAME, MainFrameBase::onupdatewindowlist)
END_EVENT_TABLE()

// The frame is created here rather than by the library's parent frame, whose own close handler
// would close every document before this frame could refuse to close.
MainFrameBase::MainFrameBase(DocumentManager* manager, wxFrame* parent, int id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style)
    : m_pDocumentManager(manager) {
    // The library's own manager pointer is set by hand, because only wxFrame::Create runs and not
    // the document parent frame's Create.
    m_docManager = manager;
    wxFrame::Create(parent, id, title, pos, size, style);
    // From now on, every size change keeps the frame at least as large as its content needs.
    holdleastsizeonresize(this);
    // Each new main frame starts with no modal dialog and as not closed, whatever an earlier frame
    // left behind.
    modalDialog = nullptr;
    m_frameWasClosed = false;
    g_frame_cmn = this;
    // Binds one update handler per command in the table; while the table is empty, none is bound.
    for (int command : g_aiNotYetAvailable)
        Bind(wxEVT_UPDATE_UI, &MainFrameBase::onupdatenotyetavailable, this, command);
}

MainFrameBase::~MainFrameBase() {
    // Setting the flag here also covers destruction without OnCloseWindow, for a chooser whose
    // ShowModal returns afterwards.
    modalDialog = nullptr;
    m_frameWasClosed = true;
    if (g_frame_cmn == this)
        g_frame_cmn = nullptr;
}

// Must be called after construction. newcanvas is virtual, and calling CreateCanvas from the base
// constructor would get the base version instead of MainFrame's MainCanvas. creategadgets with
// kind 0 builds the main frame's menus and tools first.
void MainFrameBase::init() {
    creategadgets(0, this);
    m_pCanvas = CreateCanvas(nullptr, this);
}

FrameCanvas* MainFrameBase::CreateCanvas(wxView* view, wxFrame* frame) {
    // The canvas starts at the origin with the frame's client size, and white is cleared in at
    // once.
    FrameCanvas* canvas = newcanvas(view, frame, wxPoint(0, 0), frame->GetClientSize(), 0);
    canvas->SetBackgroundColour(*wxWHITE);
    canvas->ClearBackground();
    return canvas;
}

FrameCanvas* MainFrameBase::newcanvas(wxView* view, wxFrame* frame, const wxPoint& pos,
                                      const wxSize& size, long style) {
    return new FrameCanvas(view, frame, pos, size, style);
}

void MainFrameBase::SetTitle(const wxString& title) {
    // An empty title is ignored, and the frame keeps its last title.
    if (!title.empty())
        wxDocParentFrame::SetTitle(title);
}

wxString MainFrameBase::getimportfilter(int&) {
    // Returning empty makes onimporttextfile fall back to a plain text filter, and the index is
    // left as the caller set it.
    return wxString();
}

void MainFrameBase::onupdatedocumentcommands(wxUpdateUIEvent& event) {
    // In multi-window mode the commands are always enabled; otherwise they need a current
    // document.
    event.Enable(multiwindowmode() || m_pDocumentManager->GetCurrentDocument());
}

void MainFrameBase::onupdatenotyetavailable(wxUpdateUIEvent& event) {
    // Ids in the not-yet-available table are disabled. Others are skipped so other handlers still
    // decide their state.
    if (isnotyetavailable(event.GetId()))
        event.Enable(false);
    else
        event.Skip();
}

// The steps run in order. Closing is refused under progress or printing; the log frame closes; the
// documents are cleared, and the close is vetoed if that fails. Then a modal dialog is ended and
// the frame is marked closed. The frame is taken out of the frame manager only when no document
// remains current, and is then destroyed.
void MainFrameBase::OnCloseWindow(wxCloseEvent& event) {
    // Long work runs inside its progress dialog, a print job inside the desktop's print
    // operation; the program must not end under either.
    if (MyProgressDialog::iCtOpenProgressDlgs > 0 ||
        (m_pDocumentManager && m_pDocumentManager->isprinting())) {
        bell();
        if (event.CanVeto())
            event.Veto();
        return;
    }
    CmnApp* app = getcmnapp();
    // Only a log frame that is shown is closed here.
    if (SessionLogWindow* log = app ? app->getlogwindow() : nullptr)
        if (SessionLogFrame* frame = log->GetFrame(); frame && frame->IsShown())
            frame->DoClose();
    // When the close cannot be vetoed, Clear is told to force, so no question can stop the
    // documents from closing.
    if (m_pDocumentManager && !m_pDocumentManager->Clear(!event.CanVeto())) {
        event.Veto();
        return;
    }
    if (modalDialog) {
        // The dialog's ShowModal returns -1, and its caller then finds m_frameWasClosed set.
        endmodal(modalDialog, -1);
        modalDialog = nullptr;
    }
    m_frameWasClosed = true;
    if (!m_pDocumentManager || !m_pDocumentManager->GetCurrentDocument())
        if (FrameManager* manager = framemanager())
            manager->removeframe(this);
    Destroy();
}

void MainFrameBase::onexit(wxCommandEvent&) {
    // Close sends a close event, so the same checks and vetoes apply as for the close button.
    Close();
}

void MainFrameBase::onexample(wxCommandEvent&) {
    // isbusy is virtual. MainFrame's version also refuses while a calculation runs, and rings the
    // bell then.
    if (isbusy())
        return;
    m_pDocumentManager->openexample();
}

void MainFrameBase::onimporttextfile(wxCommandEvent&) {
    // m_bBusy is held through the modal chooser, so a second import cannot start while the first
    // is open.
    if (m_bBusy)
        return;
    m_bBusy = true;
    int index = 0;
    // Starts at index 0. MainFrame's override sets it to the kind last imported, so the chooser
    // opens on that filter.
    wxString filter = getimportfilter(index);
    if (filter.empty())
        filter = filetype(_("Text File"), wxT("*.txt"));
    auto* dialog = new wxFileDialog(this, _("Import Text File"), wxString(), wxString(), filter,
                                    wxFD_OPEN, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    dialog->SetFilterIndex(index);
    // The chooser is a child of this frame: a close of the program while it is shown may take
    // it along.
    const wxWeakRef<wxFileDialog> chooser(dialog);
    // While the dialog is modal, the frame may be closed; OnCloseWindow and the destructor both
    // set m_frameWasClosed.
    const int answer = dialog->ShowModal();
    // The program may have been closed while the dialog was shown: nothing more is done.
    if (m_frameWasClosed) {
        // The weak reference is null if the dialog went down with its parent. In that case nothing
        // is destroyed twice, and the raw pointer is not used.
        if (chooser)
            chooser->Destroy();
        return;
    }
    if (answer == wxID_OK)
        m_pDocumentManager->importtextfile(dialog->GetPath(), dialog->GetFilterIndex());
    dialog->Destroy();
    m_bBusy = false;
}

void MainFrameBase::ondefaultpdfoptions(wxCommandEvent&) {
    if (isbusy())
        return;
    // Only one such window exists at a time; a second command brings the open one to the front.
    if (m_pDefaultPdfFormatFrame) {
        putframetofront(m_pDefaultPdfFormatFrame);
        return;
    }
    WindowRequest request;
    request.parent = this;
    request.id = ID_DEFAULTPDFFORMATFRAME;
    request.title = _("+++ Default PDF-File Format +++");
    m_pDefaultPdfFormatFrame = createwindowas<wxFrame>(WindowKind::DefaultPdfFormat, request);
    // createwindowas gives null when no window could be made for the kind, and the user is told
    // so.
    if (!m_pDefaultPdfFormatFrame)
        wxMessageBox(_("internal error while creating PDF-Default-Setting-Dialog"), _("Message"),
                     wxOK, this);
}

void MainFrameBase::onlog(wxCommandEvent&) {
    if (isbusy())
        return;
    // Busy only while the log window is shown and raised.
    m_bBusy = true;
    CmnApp* app = getcmnapp();
    app->showlogwindow();
    if (SessionLogWindow* log = app->getlogwindow())
        putframetofront(log->GetFrame());
    m_bBusy = false;
}

void MainFrameBase::onlanguage(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    CmnApp* app = getcmnapp();
    const LanguageList& list = app->getlanguages();
    const int count = static_cast<int>(list.aLanguages.size());
    // An out-of-range selection falls back to the first language. For example, 12 languages with a
    // selected index of 15 preselects 0.
    int current = app->getselectedlanguage();
    if (current < 0 || current >= count)
        current = 0;
    // With more than nine languages, a single-choice list is shown; otherwise LanguageDialog is
    // shown. applylanguage receives both the old and the new index.
    if (count > 9) {
        std::vector<wxString> labels;
        for (const AvailableLanguage& language : list.aLanguages)
            labels.push_back(languagelabel(language));
        const int chosen = getsinglechoiceindex(
            _("Please select the language\nfor the application."), _("Language"), wxString(), count,
            labels.data(), this, current, wxCHOICEDLG_STYLE);
        if (chosen >= 0)
            app->applylanguage(current, chosen);
        return;
    }
    LanguageDialog dialog(current, this, strDocProgramName, wxPoint(200, 210));
    dialog.ShowModal();
}

void MainFrameBase::onhelplanguage(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    CmnApp* app = getcmnapp();
    const LanguageList& list = app->getlanguages();
    const int count = static_cast<int>(list.aLanguages.size());
    // Unlike onlanguage, the current help language is not clamped. An index out of range only
    // leaves the list's preselection at 0.
    const int current = app->getselectedhelplanguage();
    if (count > 9) {
        std::vector<wxString> labels;
        std::vector<int> indexes;
        // Only languages with help are listed. indexes maps each list position back to its
        // language, so with help only in languages 2, 5 and 7, choosing the second entry applies
        // language 5.
        for (int i = 0; i < count; ++i) {
            if (!list.aLanguages[i].bHasHelp)
                continue;
            labels.push_back(languagelabel(list.aLanguages[i]));
            indexes.push_back(i);
        }
        int selection = 0;
        // iHelpIndex of the current language is used as its position in the shortened list.
        if (current >= 0 && current < count && list.aLanguages[current].bHasHelp)
            selection = list.aLanguages[current].iHelpIndex;
        const int chosen = getsinglechoiceindex(
            _("The online help is not yet available\nin the current language. Please "
              "choose\nthe language for the online help."),
            _("Online Help"), wxString(), static_cast<int>(labels.size()), labels.data(), this,
            selection, wxCHOICEDLG_STYLE);
        // A cancelled list gives a negative result, and nothing is applied.
        if (chosen >= 0 && chosen < static_cast<int>(indexes.size()))
            app->applyhelplanguage(indexes[chosen]);
        return;
    }
    HelpLanguageDialog dialog(current, this, strDocProgramName, wxPoint(200, 210));
    dialog.ShowModal();
}

void MainFrameBase::onhelp(wxCommandEvent&) {
    if (isbusy())
        return;
    // ShowHelp is given an empty topic.
    getcmnapp()->ShowHelp(wxString());
}

void MainFrameBase::onwindowcommand(wxCommandEvent& event) {
    FrameManager* manager = framemanager();
    if (!manager)
        return;
    // The fixed ids go to the matching manager action. Every other id comes from the range of
    // registered frames, and the manager works out which frame it means from the event.
    switch (event.GetId()) {
    case ID_WINDOW_MINIMIZE:
        manager->minimizeactive();
        break;
    case ID_WINDOW_MINIMIZEALL:
        manager->minimizeall();
        break;
    case ID_WINDOW_ZOOM:
        manager->zoomactive();
        break;
    case ID_WINDOW_CLOSE:
        manager->closeactive();
        break;
    case ID_WINDOW_NEXT:
        manager->activatenextframe();
        break;
    default:
        manager->onwindowlistitem(event);
    }
}

void MainFrameBase::onupdatewindowcommands(wxUpdateUIEvent& event) {
    FrameManager* manager = framemanager();
    // Minimize, minimize-all and zoom are enabled only while the manager has an active frame.
    event.Enable(manager && manager->hasactiveindex());
}

void MainFrameBase::onupdatewindowlist(wxUpdateUIEvent& event) {
    // Checked on each update of the first window-list item, then skipped so the item's state is
    // still set elsewhere.
    if (FrameManager* manager = framemanager())
        manager->checkactiveiconized();
    event.Skip();
}

void MainFrameBase::onkeydown(wxKeyEvent& event) {
    CmnApp* app = getcmnapp();
    // Keys the application does not take as shortcuts are skipped for normal handling.
    if (!app || !app->handleshortcut(this, event))
        event.Skip();
}

void MainFrameBase::onactivate(wxActivateEvent& event) {
    // Skipped first so the default activation handling still runs.
    event.Skip();
    if (FrameManager* manager = framemanager())
        manager->markactiveframe(event.GetActive() ? this : nullptr);
    // Focus goes to the canvas, so keys reach FrameCanvas::onkeydown and its scroll-key commands.
    if (event.GetActive() && m_pCanvas)
        m_pCanvas->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// Main frame

BEGIN_EVENT_TABLE(MainFrame, MainFrameBase)
EVT_MENU(ID_MOREOPTIONS, MainFrame::onmoreoptions)
EVT_MENU(ID_DEFAULTOPTIONS, MainFrame::ondefaultoptions)
EVT_MENU(ID_DEFAULTCONDITIONS, MainFrame::ondefaultconditions)
EVT_UPDATE_UI(ID_DEFAULTCONDITIONS, MainFrame::onupdatedefaultconditions)
EVT_MENU(ID_SELECTFORMAT, MainFrame::onselectformat)
EVT_MENU(ID_DEFAULTPOOLING, MainFrame::ondefaultpooling)
EVT_MENU(ID_FORMATEDITOR, MainFrame::onformateditor)
EVT_UPDATE_UI(ID_SAVEASTEXTFILE, MainFrame::onupdatedocumentcommandsbase)
EVT_UPDATE_UI_RANGE(ID_CALCULATE, ID_PREVIOUSLINE, MainFrame::onupdatedocumentcommandsbase)
EVT_UPDATE_UI(ID_PRINTTICKETS, MainFrame::onupdateprinttickets)
EVT_SIZE(MainFrame::onsize)
END_EVENT_TABLE()

MainFrame::MainFrame(DocumentManager* manager, wxFrame* parent, int id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style)
    : MainFrameBase(manager, parent, id, title, pos, size, style) {
    // The base constructor has already set g_frame_cmn; this sets the MainFrame-typed pointer.
    g_frame = this;
    // The frame is disabled while a calculation runs; its close button must still say why the
    // program does not quit.
    watchdroppedcloses([](wxTopLevelWindow* window) {
        // The watcher reads g_frame rather than capturing this, so it does nothing once the frame
        // is gone. It acts only on this frame during a calculation, where Close leads to the
        // message in OnCloseWindow.
        if (g_frame && window == g_frame && g_frame->m_pCalculatingDocument)
            g_frame->Close();
    });
    // Every frame stands where wx says, also after another frame was closed.
    ignoreleavingframeextents();
}

MainFrame::~MainFrame() {
    if (g_frame == this)
        g_frame = nullptr;
}

// A busy frame refuses silently, while a calculation also rings the bell. Handlers that test
// isbusy therefore ring only during a calculation.
bool MainFrame::isbusy() const {
    if (m_bBusy)
        return true;
    if (m_pCalculatingDocument) {
        bell();
        return true;
    }
    return false;
}

void MainFrame::OnCloseWindow(wxCloseEvent& event) {
    // Checked before anything else, because the base close would otherwise clear the documents
    // under the running calculation.
    if (m_pCalculatingDocument) {
        wxMessageBox(_("Please stop the calculation\nbefore you quit the application!"),
                     _("Message"), wxOK | wxCENTRE, this);
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // The format editor's test print runs inside the desktop's print operation as well, with
    // its dialog over the editor.
    if (m_pFormatDocumentManager && m_pFormatDocumentManager->isprinting()) {
        bell();
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // A format editor without a modified format is closed quietly. A modified format blocks
    // quitting until the user closes the editor.
    if (m_pFormatEditor) {
        wxDocument* format =
            m_pFormatDocumentManager ? m_pFormatDocumentManager->GetCurrentDocument() : nullptr;
        if (format && format->IsModified()) {
            wxMessageBox(_("Please close the Format Editor\nbefore you quit the application!"),
                         _("Message"), wxOK | wxCENTRE, this);
            if (event.CanVeto())
                event.Veto();
            return;
        }
        // Close(true) forces the editor's close and cannot be vetoed. The field is then cleared,
        // so later code no longer refers to the editor.
        wxDocParentFrame* editor = m_pFormatEditor;
        editor->Close(true);
        m_pFormatEditor = nullptr;
    }
    // Only after the editor is handled do the base checks run for the progress dialog, printing
    // and the documents.
    MainFrameBase::OnCloseWindow(event);
}

FrameCanvas* MainFrame::newcanvas(wxView* view, wxFrame* frame, const wxPoint& pos,
                                  const wxSize& size, long style) {
    // MainCanvas makes a double click open the Input window.
    return new MainCanvas(view, frame, pos, size, style);
}

void MainFrame::onupdatedocumentcommands(wxUpdateUIEvent& event) {
    // In single-window mode without a current document, every command routed here is disabled.
    if (!multiwindowmode() && !m_pDocumentManager->GetCurrentDocument()) {
        event.Enable(false);
        return;
    }
    const int id = event.GetId();
    // Only ids from ID_INPUT to ID_FAVOURITESCOLOURED, plus ID_CREATEPDF, are enabled. This relies
    // on those ids being numbered in a row. Other ids are left without an Enable call.
    if ((id >= ID_INPUT && id <= ID_FAVOURITESCOLOURED) || id == ID_CREATEPDF)
        event.Enable(true);
}

// The view of the current document decides first; this rule holds when no view does, so the
// item never keeps the state a closed document's view left it in.
void MainFrame::onupdateprinttickets(wxUpdateUIEvent& event) {
    const auto* document = dynamic_cast<PoolsDocument*>(m_pDocumentManager->GetCurrentDocument());
    // For example, a document that displays no lines, or a program with no chosen format file,
    // leaves Print Tickets disabled.
    event.Enable(document && document->getdisplayedlinecount() >= 1 &&
                 !wxGetApp().getticketformatfile().empty());
}

void MainFrame::onabout(wxCommandEvent&) {
    if (m_bBusy)
        return;
    // During a calculation the bell rings, and no box is shown.
    if (m_pCalculatingDocument) {
        bell();
        return;
    }
    if (m_pAboutDialog)
        return;
    wxWindow* parent = this;
    // In multi-window mode the box belongs to the document frame the user works in.
    if (multiwindowmode() && wxWindow::FindFocus() &&
        wxGetTopLevelParent(wxWindow::FindFocus()) != this)
        if (wxView* view = m_pDocumentManager->GetCurrentView(); view && view->GetFrame())
            parent = view->GetFrame();
    wxString title = _("&About");
    // The menu label's ampersand is removed, so the translated "About" serves as the dialog title.
    title.Replace(wxT("&"), wxString());
    // The box is modal and deleted as soon as ShowModal returns.
    m_pAboutDialog = new AboutDialog(parent, title);
    m_pAboutDialog->Centre();
    m_pAboutDialog->ShowModal();
    delete m_pAboutDialog;
}

wxString MainFrame::getimportfilter(int& index) {
    const wxString text = _("Text File");
    const wxString reversed = _("Reversed Text File");
    wxString filter;
    // Builds seven filter entries joined by "|": text and reversed text for each of three tip
    // notations, then Totocalcio. Their positions run 0 to 6 in that order.
    for (const wxChar* tips : {wxT(" [1X2, 102, 1N2]"), wxT(" [310]"), wxT(" [123]")})
        filter << filetype(text + tips, wxT("*.txt")) << wxT('|')
               << filetype(reversed + tips, wxT("*.txt")) << wxT('|');
    filter << filetype(wxT("Totocalcio"), wxT("*.col"));
    // These names follow the filter order from position 1 on, so a match at i means filter index
    // i+1. For example, "Text File [123]" is kinds[3] and gives index 4. "Text File" and unknown
    // names give 0.
    static const wchar_t* const kinds[] = {L"Reversed Text File",       L"Text File [310]",
                                           L"Reversed Text File [310]", L"Text File [123]",
                                           L"Reversed Text File [123]", L"Totocalcio"};
    index = 0;
    const wxString last = wxGetApp().gettextfileimport();
    for (size_t i = 0; i < WXSIZEOF(kinds); ++i)
        if (last == kinds[i])
            index = static_cast<int>(i) + 1;
    return filter;
}

void MainFrame::updateprintticketslabel(wxFrame* frame) {
    // The app's print format is dropped before relabelling, whenever the label is rebuilt.
    if (PoolsApp* app = getpoolsapp())
        app->dropprintformat();
    const wxString label = printticketslabel();
    // In single-window mode only the main frame carries the item. In multi-window mode, a given
    // frame is updated alone; with no frame, every document of the program's type is updated
    // through the frame of its first view.
    if (!multiwindowmode()) {
        setprintticketslabel(this, label);
    } else if (frame) {
        setprintticketslabel(frame, label);
    } else {
        for (wxDocument* document : m_pDocumentManager->GetDocumentsVector()) {
            if (document->GetDocumentName() != strDocTypeName)
                continue;
            wxView* view = document->GetFirstView();
            // A document without a view, or whose view frame is not a wxFrame, passes null, and
            // setprintticketslabel then does nothing.
            setprintticketslabel(view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr, label);
        }
    }
}

void MainFrame::onselectformat(wxCommandEvent&) {
    if (m_bBusy)
        return;
    m_bBusy = true;
    const wxString filter = filetype(wxGetTranslation(strQpxDescr), strQpxFileFilter);
    // wxFD_CHANGE_DIR makes the chosen file's folder the working directory after the dialog.
    wxFileDialog* dialog = new wxFileDialog(this, _("Choose a Ticketformat file"), wxString(),
                                            wxString(), filter, wxFD_OPEN | wxFD_CHANGE_DIR,
                                            wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    // The chooser is a child of this frame: a close of the program while it is shown may take
    // it along.
    const wxWeakRef<wxFileDialog> chooser(dialog);
    const int answer = dialog->ShowModal();
    // The same closing rule as in onimporttextfile applies: after a close during the dialog, only
    // the dialog is destroyed if it still exists.
    if (m_frameWasClosed) {
        if (chooser)
            chooser->Destroy();
        return;
    }
    if (answer == wxID_OK) {
        const wxString path = dialog->GetPath();
        // The new path is stored first, so printticketslabel reads it when the frames are
        // relabelled.
        wxGetApp().setticketformatfile(path);
        updateprintticketslabel(nullptr);
        logmessage(_("Format file %s selected"), path);
    }
    dialog->Destroy();
    m_bBusy = false;
}

void MainFrame::onmoreoptions(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    // Only one settings window exists at a time; a repeated command raises it.
    if (m_pMoreOptionsFrame) {
        putframetofront(m_pMoreOptionsFrame);
        return;
    }
    m_pMoreOptionsFrame = new MoreOptionsFrame(this, ID_MOREOPTIONSFRAME, _("+++ Settings +++"),
                                               wxPoint(120, 70), wxSize(500, 330));
    m_pMoreOptionsFrame->Show(true);
}

void MainFrame::ondefaultoptions(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    if (m_pDefaultOptionsFrame) {
        putframetofront(m_pDefaultOptionsFrame);
        return;
    }
    m_pDefaultOptionsFrame =
        new OptionsFrame(nullptr, true, this, ID_OPTIONSFRAME, _("+++ Default Options +++"),
                         wxPoint(140, 90), wxSize(665, 303));
    // Loaded right after creation, so the page shows the current sorting before it appears.
    m_pDefaultOptionsFrame->getpage()->reloadsorting();
    m_pDefaultOptionsFrame->Show(true);
}

void MainFrame::ondefaultpooling(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    if (m_pDefaultPoolingFrame) {
        m_pDefaultPoolingFrame->raisewindow();
        return;
    }
    // The editors library makes the window; it clears the field as it closes.
    m_pDefaultPoolingFrame = createwindowas<DocumentToolWindow>(
        WindowKind::DefaultPooling,
        {nullptr, this, ID_DEFAULTPOOLINGFRAME, _("+++ Pooling: Default values +++")});
    // The window is shown only when the library made one; otherwise the command does nothing more.
    if (m_pDefaultPoolingFrame)
        m_pDefaultPoolingFrame->showwindow();
}

void MainFrame::ondefaultconditions(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    if (m_pDefaultConditionsFrame) {
        putframetofront(m_pDefaultConditionsFrame);
        return;
    }
    m_pDefaultConditionsFrame = createwindowas<MyNotebookFrame>(
        WindowKind::DefaultConditions,
        {nullptr, this, ID_DEFAULTCONDITIONSFRAME, _("+++ Default Conditions +++"),
         wxPoint(100, 50), wxSize(782, 332)});
    // Shown only when creation succeeded. The menu item is also disabled while no factory exists
    // for this kind.
    if (m_pDefaultConditionsFrame)
        m_pDefaultConditionsFrame->Show(true);
}

void MainFrame::onupdatedefaultconditions(wxUpdateUIEvent& event) {
    // Enabled exactly when a window factory is registered for the default conditions.
    event.Enable(haswindowfactory(WindowKind::DefaultConditions));
}

void MainFrame::onformateditor(wxCommandEvent&) {
    if (m_bBusy)
        return;
    ScopedGuard busy(m_bBusy);
    if (m_pFormatEditor) {
        putframetofront(m_pFormatEditor);
        return;
    }
    // A new FormatDocumentManager is made for each editor, with the program's document manager
    // handed to it.
    auto* manager = new FormatDocumentManager(m_pDocumentManager);
    WindowRequest request;
    request.manager = manager;
    request.parent = this;
    request.id = ID_FORMATEDITORFRAME;
    request.title = wxGetTranslation(strFeFrameTitle);
    request.position = wxPoint(0, 0);
    request.size = wxSize(780, 550);
    auto* editor = createwindowas<wxDocParentFrame>(WindowKind::FormatEditor, request);
    // When no editor is made, the new manager is deleted and makeapplicationmanager is called with
    // the program's manager. Nothing is stored in the fields then.
    if (!editor) {
        delete manager;
        FormatDocumentManager::makeapplicationmanager(m_pDocumentManager);
        return;
    }
    // Both fields are set together. OnCloseWindow reads the manager for printing and modified
    // formats, and the editor to close it.
    m_pFormatEditor = editor;
    m_pFormatDocumentManager = manager;
    editor->CentreOnParent();
    editor->Show(true);
}

void MainFrame::refreshtoolwindows(int exceptid) {
    // Every open tool window reloads except the one named by exceptid. For example,
    // ID_OPTIONSFRAME reloads conditions, more options and pooling, but not default options.
    if (m_pDefaultOptionsFrame && exceptid != ID_OPTIONSFRAME)
        m_pDefaultOptionsFrame->getpage()->reloadsorting();
    if (m_pDefaultConditionsFrame && exceptid != ID_DEFAULTCONDITIONSFRAME)
        m_pDefaultConditionsFrame->reloadpages();
    if (m_pMoreOptionsFrame && exceptid != ID_MOREOPTIONSFRAME)
        m_pMoreOptionsFrame->reloadpages();
    if (m_pDefaultPoolingFrame && exceptid != ID_DEFAULTPOOLINGFRAME)
        m_pDefaultPoolingFrame->reload();
}

void MainFrame::onsize(wxSizeEvent& event) {
    // The current view's contents are redrawn for the new size, then the event is skipped so the
    // frame's layout still runs.
    if (wxView* view = m_pDocumentManager ? m_pDocumentManager->GetCurrentView() : nullptr)
        if (auto* cmn = dynamic_cast<CmnView*>(view))
            cmn->drawcontents(nullptr, false, 0);
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Menus and tool bars

void seticon_frame(wxFrame* frame, int frameid) {
    // Document child frames get one icon; every other frame gets the other.
    frame->SetIcon(
        getresourceicon(frameid == ID_DOCUMENTCHILDFRAME ? wxT("fussball2") : wxT("notepad")));
}

namespace {

// The menus of the menu bar in their order; the Window menu of the window manager comes between
// Preferences and Help.
enum GadgetMenu {
    MENU_FILE,
    MENU_EDIT,
    MENU_EXTRAS,
    MENU_VIEW,
    MENU_TICKET,
    MENU_PREFERENCES,
    // Help is the last menu; creategadgets appends it after the frame manager has seen the bar.
    MENU_HELP,
    // Not a menu: it sizes the menus array in creategadgets and the title table.
    MENU_COUNT
};

// The frames a row of the table belongs to, by the frame's kind (0 main frame, 1 document child
// frame, 2 text child frame) and the window mode.
enum class GadgetFrames {
    All,
    Main,           // the main frame
    MainSingle,     // the main frame in single-window mode
    Children,       // the child frames of multi-window mode
    DocumentFile,   // File commands of a document: single-window mode, or a document frame
    DocumentMenus,  // Edit, Extras, View and Print Tickets: the main frame in single-window
                    // mode, or a document frame
    SingleDocument, // a frame with the document menus in single-window mode
    NotMainInMulti, // every frame but the main frame of multi-window mode
};

// kind 0 is the main frame, 1 a document child frame and 2 a text child frame. For example, in
// multi-window mode a document frame (kind 1) gets DocumentMenus and NotMainInMulti rows but no
// Main rows, while the main frame there gets neither document rows.
bool gadgetapplies(GadgetFrames frames, int kind, bool multi) {
    switch (frames) {
    case GadgetFrames::All:
        return true;
    case GadgetFrames::Main:
        return kind == 0;
    case GadgetFrames::MainSingle:
        return kind == 0 && !multi;
    case GadgetFrames::Children:
        return kind != 0;
    case GadgetFrames::DocumentFile:
        return !multi || kind == 1;
    case GadgetFrames::DocumentMenus:
        return (kind == 0 && !multi) || kind == 1;
    case GadgetFrames::SingleDocument:
        return !multi && (kind == 0 || kind == 1);
    case GadgetFrames::NotMainInMulti:
        return !(kind == 0 && multi);
    }
    return false;
}

// What a row adds besides its item.
enum GadgetFlags : unsigned {
    G_MENUSEPARATOR = 1, // a separator row: in the menu
    G_TOOLSEPARATOR = 2, // a separator row: in the tool bar
    G_RADIO = 4,         // a radio item
    G_KEYWORDS = 8,      // the key words of the shown accelerator are translated too
    G_TIPTOKENS = 16,    // "?1?", "?X?" and "?2?" in the notation of new documents
    G_MONO = 32,         // the tool bitmap has a "_mono" twin for the unchecked state
    G_TOOLAPART = 64,    // the tool is added on its own, the menu label gets "..."
};

// A row of the menu and tool table; aggregate initialisation lets a separator row give only menu,
// frames, id 0 and flags.
struct GadgetItem {
    GadgetMenu menu = MENU_FILE;
    GadgetFrames frames = GadgetFrames::All;
    int id = 0; // 0 for a separator row
    unsigned flags = 0;
    wxString label{}; // untranslated
    // modifier and key are passed separately to the menu builders. For example, "Ctrl+" and "N"
    // make Ctrl+N.
    const wchar_t* modifier = L"";
    const wchar_t* key = L"";
    wxString help{}; // untranslated
    // Text listing every key for the command, such as " (Ctrl+O, Ctrl+F12)"; it goes to the menu
    // builders and the tool.
    const wchar_t* shownaccel = L"";
    const wchar_t* bitmap = nullptr; // the tool's bitmap, none for an item without tool
};

void addgadget(const GadgetItem& item) {
    // A row with id 0 is a separator. With G_TOOLSEPARATOR it goes to the tool bar, and
    // G_MENUSEPARATOR is passed along; otherwise it becomes a menu separator only while
    // global_pMenu is set.
    if (item.id == 0) {
        if (item.flags & G_TOOLSEPARATOR)
            inserttoolseparator((item.flags & G_MENUSEPARATOR) != 0);
        else if (global_pMenu)
            global_pMenu->AppendSeparator();
        return;
    }
    wxString label = wxGetTranslation(item.label);
    wxString help = wxGetTranslation(item.help);
    // Translation comes first, and the tip tokens are replaced in the translated text.
    if (item.flags & G_TIPTOKENS) {
        label = tiptext(label);
        help = tiptext(help);
    }
    const wxBitmap picture = item.bitmap ? bitmap(item.bitmap) : wxNullBitmap;
    // A G_TOOLAPART row gets a menu item with "..." and a tool without the dots. Only Print
    // Tickets has this flag, and its menu label is later replaced by printticketslabel.
    if (item.flags & G_TOOLAPART) {
        setmenuitem(item.id, label + wxT("..."), item.modifier, item.key, help, item.shownaccel);
        settoolitem(item.id, label, help, item.shownaccel, picture);
        return;
    }
    // The unchecked twin is named after the bitmap plus "_mono"; for example, "save" gives
    // "save_mono". Every G_MONO row in the table has a bitmap.
    const wxBitmap twin = (item.flags & G_MONO)
                              ? bitmap((wxString(item.bitmap) + wxT("_mono")).wc_str())
                              : wxNullBitmap;
    setmenuitemex(item.id, label, item.modifier, item.key, help, item.shownaccel,
                  (item.flags & G_KEYWORDS) != 0, picture, twin,
                  (item.flags & G_RADIO) ? wxITEM_RADIO : wxITEM_NORMAL);
}

// The rows of the menus and tool bars of every frame, in menu order; an item with a bitmap is
// also a tool, in the same order.
const std::vector<GadgetItem>& gadgetitems() {
    using F = GadgetFrames;
    // Short names that keep the separator rows of the table on one line.
    constexpr unsigned menusep = G_MENUSEPARATOR;
    constexpr unsigned toolsep = G_TOOLSEPARATOR;
    constexpr unsigned bothsep = G_MENUSEPARATOR | G_TOOLSEPARATOR;
    const wchar_t* const none = L"";
    // Built once, on the first call. Rows reuse ids for different frames: ID_FILE_CLOSE appears
    // once for the single-window main frame and once for child frames, where Alt+F4 is shown as
    // well. Labels and help are marked with wxTRANSLATE and translated only in addgadget, so menus
    // built after a language change use the new texts.
    static const std::vector<GadgetItem> items = {
        {MENU_FILE, F::All, ID_FILE_NEW, 0, wxTRANSLATE("&New"), L"Ctrl+", L"N",
         wxTRANSLATE("creates a new, empty document"), L" (Ctrl+N)", L"new"},
        {MENU_FILE, F::All, ID_FILE_OPEN, 0, wxTRANSLATE("&Open..."), L"Ctrl+", L"O", strOpenDoc,
         L" (Ctrl+O, Ctrl+F12)", L"open"},
        {MENU_FILE, F::MainSingle, ID_FILE_CLOSE, 0, wxTRANSLATE("&Close File"), L"Ctrl+", L"F4",
         strCloseDoc, L" (Ctrl+F4)", nullptr},
        {MENU_FILE, F::Children, ID_FILE_CLOSE, 0, wxTRANSLATE("&Close File"), L"Ctrl+", L"F4",
         strCloseDoc, L" (Ctrl+F4, Alt+F4)", nullptr},
        {MENU_FILE, F::NotMainInMulti, ID_FILE_SAVE, G_MONO, wxTRANSLATE("&Save"), L"Ctrl+", L"S",
         strSaveDoc, L" (Ctrl+S, Shift+F12)", L"save"},
        {MENU_FILE, F::NotMainInMulti, ID_FILE_SAVEAS, 0, wxTRANSLATE("Save &As..."), L"Ctrl+",
         L"U", strSaveDocAs, L" (Ctrl+U, F12)", nullptr},
        {MENU_FILE, F::NotMainInMulti, 0, menusep},
        {MENU_FILE, F::All, ID_IMPORTTEXTFILE, 0, wxTRANSLATE("&Import Text File..."), none, none,
         wxTRANSLATE("creates a new document and imports data of a text file"), none, nullptr},
        {MENU_FILE, F::DocumentFile, ID_SAVEASTEXTFILE, 0, wxTRANSLATE("Save as &Text File..."),
         none, none, wxTRANSLATE("saves the current distribution as a text file"), none, nullptr},
        {MENU_FILE, F::DocumentFile, ID_CREATEPDF, 0, wxTRANSLATE("Create a PD&F document..."),
         none, none, wxTRANSLATE("creates a pdf-file from the current document"), none, nullptr},
        {MENU_FILE, F::DocumentFile, 0, bothsep},
        {MENU_FILE, F::DocumentFile, ID_FILE_PRINT, G_MONO, wxTRANSLATE("&Print (DIN A4)..."),
         L"Ctrl+", L"P", wxTRANSLATE("prints the document"), L" (Ctrl+P)", L"print"},
        {MENU_FILE, F::DocumentFile, ID_FILE_PREVIEW, G_MONO, wxTRANSLATE("Print Pre&view"),
         L"Ctrl+", L"H",
         wxTRANSLATE("displays the document on the screen as it would appear printed"),
         L" (Ctrl+H)", L"preview"},
        {MENU_FILE, F::Main, 0, bothsep},
        {MENU_FILE, F::Main, ID_FILE_EXIT, 0, wxTRANSLATE("E&xit"), L"Alt+", L"F4",
         wxTRANSLATE("prompts you to save changes and quits the application"), L" (Alt+F4)",
         L"exit"},

        {MENU_EDIT, F::DocumentMenus, 0, toolsep},
        {MENU_EDIT, F::DocumentMenus, ID_OPTIONS, G_MONO, wxTRANSLATE("&Options..."), L"Ctrl+",
         L"T", wxTRANSLATE("specifies the settings for the active document"), L" (Ctrl+T)",
         L"choice"},
        {MENU_EDIT, F::DocumentMenus, ID_INPUT, G_MONO, wxTRANSLATE("&Input..."), L"Ctrl+", L"I",
         wxTRANSLATE("opens a window for the input of the matches, results, chances and odds"),
         L" (Ctrl+I)", L"greencopywdth"},
        {MENU_EDIT, F::DocumentMenus, 0, bothsep},
        {MENU_EDIT, F::DocumentMenus, ID_CALCULATE, G_MONO, wxTRANSLATE("&Calculate"), L"Ctrl+",
         L"B", wxTRANSLATE("calculates the optimal distribution of the tips"), L" (Ctrl+B)",
         L"playgreen"},
        {MENU_EDIT, F::DocumentMenus, ID_STATISTICS, G_MONO, wxTRANSLATE("&Statistics"), L"Ctrl+",
         L"A", wxTRANSLATE("displays compact statistic information"), L" (Ctrl+A)", L"woptions"},

        {MENU_EXTRAS, F::DocumentMenus, ID_CONDITIONS, 0, wxTRANSLATE("Con&ditions..."), L"Ctrl+",
         L"D", wxTRANSLATE("specifies conditions for each line"), L" (Ctrl+D)", nullptr},
        {MENU_EXTRAS, F::DocumentMenus, ID_OVERBETTING, 0,
         wxTRANSLATE("&Over- and Underbetting..."), L"Ctrl+", L"R",
         wxTRANSLATE("augments the chances for the favourites or for the outsiders"), L" (Ctrl+R)",
         nullptr},
        {MENU_EXTRAS, F::DocumentMenus, ID_POOLING, 0, wxTRANSLATE("Pool&ing..."), L"Ctrl+", L"J",
         wxTRANSLATE("specifies fixed and pooled matches"), L" (Ctrl+J)", nullptr},
        {MENU_EXTRAS, F::DocumentMenus, ID_STANDARDFILTER, 0, wxTRANSLATE("Standard &Filter..."),
         L"Ctrl+", L"K", wxTRANSLATE("specifies combinations of tips to be excluded from lines"),
         L" (Ctrl+K)", nullptr},
        {MENU_EXTRAS, F::DocumentMenus, ID_PROFESSIONALFILTER, 0,
         wxTRANSLATE("&Professional Filter..."), L"Alt+Ctrl+", L"K",
         wxTRANSLATE("specifies special combinations of tips to be excluded from lines"),
         L" (Alt+Ctrl+K)", nullptr},
        {MENU_EXTRAS, F::DocumentMenus, 0, menusep},
        {MENU_EXTRAS, F::DocumentMenus, ID_DECIMATE, 0, wxTRANSLATE("D&ecimate..."), L"Ctrl+Shift+",
         L"E", wxTRANSLATE("removes unwanted lines"), L" (Ctrl+Shift+E)", nullptr},
        {MENU_EXTRAS, F::DocumentMenus, ID_CHARTS, 0, wxTRANSLATE("&Charts"), L"Ctrl+Shift+", L"D",
         wxTRANSLATE("displays statistic information of the calculated tips"), L" (Ctrl+Shift+D)",
         nullptr},
        {MENU_EXTRAS, F::DocumentMenus, ID_POTENTIAL, 0, wxTRANSLATE("Po&tential"), L"Ctrl+Shift+",
         L"G", wxTRANSLATE("searches for the amount of correct tips for each possible result"),
         L" (Ctrl+Shift+G)", nullptr},

        {MENU_VIEW, F::DocumentMenus, ID_TIPSNORMAL, G_RADIO | G_TIPTOKENS,
         wxTRANSLATE("Display ?1??X??2? - normal"), L"Alt+Ctrl+", L"1",
         wxTRANSLATE("show tips as ?1?, ?X? and ?2?"), L" (Alt+Ctrl+1)", nullptr},
        {MENU_VIEW, F::DocumentMenus, ID_TIPSCOLOURED, G_RADIO | G_TIPTOKENS,
         wxTRANSLATE("Display ?1??X??2? - coloured"), L"Alt+Ctrl+", L"2",
         wxTRANSLATE("show tips as ?1?, ?X? and ?2? with colours"), L" (Alt+Ctrl+2)", nullptr},
        {MENU_VIEW, F::DocumentMenus, ID_FAVOURITESNORMAL, G_RADIO,
         wxTRANSLATE("Display Favourites - normal"), L"Alt+Ctrl+", L"3",
         wxTRANSLATE("shows tips as favourites, neutrals and outsider"), L" (Alt+Ctrl+3)", nullptr},
        {MENU_VIEW, F::DocumentMenus, ID_FAVOURITESCOLOURED, G_RADIO,
         wxTRANSLATE("Display Favourites - coloured"), L"Alt+Ctrl+", L"4",
         wxTRANSLATE("shows tips as favourites, neutrals and outsider with colours"),
         L" (Alt+Ctrl+4)", nullptr},
        {MENU_VIEW, F::DocumentMenus, 0, menusep},
        {MENU_VIEW, F::DocumentMenus, ID_CURRENTDISTRIBUTION, G_RADIO,
         wxTRANSLATE("Current Distribution"), L"Alt+Ctrl+", L"5",
         wxTRANSLATE("shows the current distribution, without any removed lines"), L" (Alt+Ctrl+5)",
         nullptr},
        {MENU_VIEW, F::DocumentMenus, ID_COMPLETEDISTRIBUTION, G_RADIO,
         wxTRANSLATE("Complete Distribution"), L"Alt+Ctrl+", L"6",
         wxTRANSLATE("shows the complete distribution, with the removed lines"), L" (Alt+Ctrl+6)",
         nullptr},
        {MENU_VIEW, F::DocumentMenus, 0, menusep},
        {MENU_VIEW, F::DocumentMenus, 0, toolsep},
        {MENU_VIEW, F::DocumentMenus, ID_NEXTTICKET, G_KEYWORDS | G_MONO,
         wxTRANSLATE("Next Ticket"), none, L"PgDn", wxTRANSLATE("displays the next ticket"),
         L" (PgDn, Ctrl+\"+\", \"+\")", L"southlightblue"},
        {MENU_VIEW, F::DocumentMenus, ID_PREVIOUSTICKET, G_KEYWORDS | G_MONO,
         wxTRANSLATE("Previous Ticket"), none, L"PgUp", wxTRANSLATE("displays the previous ticket"),
         L" (PgUp, Ctrl+\"-\", \"-\")", L"northlightblue"},
        {MENU_VIEW, F::DocumentMenus, ID_LASTTICKET, G_KEYWORDS | G_MONO,
         wxTRANSLATE("Last Ticket"), L"Ctrl+", L"PgDn", wxTRANSLATE("displays the last ticket"),
         L" (Ctrl+PgDn, End, Alt+Ctrl+\"+\")", L"southendlightblue"},
        {MENU_VIEW, F::DocumentMenus, ID_FIRSTTICKET, G_KEYWORDS | G_MONO,
         wxTRANSLATE("First Ticket"), L"Ctrl+", L"PgUp", wxTRANSLATE("displays the first ticket"),
         L" (Ctrl+PgUp, Home, Alt+Ctrl+\"-\")", L"northendlightblue"},
        {MENU_VIEW, F::DocumentMenus, 0, bothsep},
        {MENU_VIEW, F::DocumentMenus, ID_NEXTLINE, G_KEYWORDS | G_MONO, wxTRANSLATE("Next Line"),
         none, L"Space", wxTRANSLATE("highlights the next line"),
         L" (Space, right arrow key, down arrow key, Ctrl+\".\", \".\")", L"wforwardblue"},
        {MENU_VIEW, F::DocumentMenus, ID_PREVIOUSLINE, G_KEYWORDS | G_MONO,
         wxTRANSLATE("Previous Line"), L"Ctrl+", L"Space",
         wxTRANSLATE("highlights the previous line"),
         L" (Ctrl+Space, left arrow key, up arrow key, Ctrl+\",\", \",\")", L"wbackblue"},
        {MENU_VIEW, F::DocumentMenus, ID_STOPHIGHLIGHTING, G_KEYWORDS,
         wxTRANSLATE("Stop Highlighting"), none, L"Esc",
         wxTRANSLATE("stops highlighting the lines"), L" (Ctrl+Del, Del, Esc)", nullptr},

        // Closes the document tools in every frame, also where no Print Tickets tool follows.
        {MENU_TICKET, F::All, 0, toolsep},
        {MENU_TICKET, F::DocumentMenus, ID_PRINTTICKETS, G_TOOLAPART, wxTRANSLATE("&Print Tickets"),
         L"Ctrl+", L"G",
         wxTRANSLATE(
             "prints the tickets using the current format - Take care and read help first!"),
         L" (Ctrl+G)", L"ticket"},
        {MENU_TICKET, F::SingleDocument, 0, menusep},
        {MENU_TICKET, F::Main, ID_SELECTFORMAT, 0, wxTRANSLATE("Select &Format..."), L"Ctrl+", L"F",
         wxTRANSLATE("lets you select the format used to print tickets"), L" (Ctrl+F)", nullptr},
        {MENU_TICKET, F::Main, ID_FORMATEDITOR, 0, wxTRANSLATE("Format &Editor"), L"Ctrl+", L"E",
         wxTRANSLATE("starts the format editor"), L" (Ctrl+E)", nullptr},

        {MENU_PREFERENCES, F::Main, ID_LANGUAGE, 0, wxTRANSLATE("&Language"), none, none,
         wxTRANSLATE("lets you select the language that the application shall use"), none, nullptr},
        {MENU_PREFERENCES, F::Main, ID_HELPLANGUAGE, 0, wxTRANSLATE("Language of Online &Help"),
         none, none, wxTRANSLATE("lets you select the language that the online help shall use"),
         none, nullptr},
        {MENU_PREFERENCES, F::Main, 0, menusep},
        {MENU_PREFERENCES, F::Main, ID_DEFAULTOPTIONS, 0, wxTRANSLATE("Default &Options"), none,
         none, wxTRANSLATE("specifies the settings used for new documents and as default values"),
         none, nullptr},
        {MENU_PREFERENCES, F::Main, ID_DEFAULTCONDITIONS, 0, wxTRANSLATE("Default &Conditions"),
         none, none,
         wxTRANSLATE("specifies the conditions used for new documents and as default values"), none,
         nullptr},
        {MENU_PREFERENCES, F::Main, ID_DEFAULTPOOLING, 0, wxTRANSLATE("Default Pool&ing Options"),
         none, none,
         wxTRANSLATE("specifies the settings for fixed and pooled matches used for new "
                     "documents and as default values"),
         none, nullptr},
        {MENU_PREFERENCES, F::Main, ID_DEFAULTPDFOPTIONS, 0, wxTRANSLATE("Default &PDF Options"),
         none, none, wxTRANSLATE("specifies the default options for PDF files"), none, nullptr},
        {MENU_PREFERENCES, F::Main, ID_MOREOPTIONS, 0, wxTRANSLATE("&More Options"), none, none,
         wxTRANSLATE("sets permanent settings for the application"), none, nullptr},

        {MENU_HELP, F::All, ID_HELP_CONTENTS, 0, wxTRANSLATE("&Help"), none, L"F1",
         wxTRANSLATE("displays the opening screen of Help"), L" (F1)", nullptr},
        {MENU_HELP, F::All, ID_EXAMPLE, 0, wxTRANSLATE("&Example"), none, none,
         wxTRANSLATE("opens an exemplary file"), none, nullptr},
        {MENU_HELP, F::All, ID_LOG, 0, wxTRANSLATE("&Log"), L"Ctrl+", L"L",
         wxTRANSLATE("display the steps of the session so far"), L" (Ctrl+L)", nullptr},
        {MENU_HELP, F::All, ID_HELP_ABOUT, 0, wxTRANSLATE("&About"), none, none,
         wxTRANSLATE("displays program information"), none, nullptr},
    };
    return items;
}

// The titles are only marked with wxTRANSLATE; callers translate them when the bar is built. menu
// must lie from MENU_FILE to MENU_HELP, because the index is not checked.
const char* menutitle(int menu) {
    static const char* const titles[MENU_COUNT] = {
        wxTRANSLATE("&File"), wxTRANSLATE("&Edit"),   wxTRANSLATE("E&xtras"),
        wxTRANSLATE("&View"), wxTRANSLATE("&Ticket"), wxTRANSLATE("&Preferences"),
        wxTRANSLATE("&Help")};

    return titles[menu];
}

} // namespace

void creategadgets(int kind, wxFrame* frame) {
    // kind is 0 for the main frame, 1 for a document child frame and 2 for a text child frame.
    const bool multi = multiwindowmode();
    createbars(frame, 1);
    wxMenu* menus[MENU_COUNT];
    // Every menu is made new for the frame. Those that stay empty are deleted below, because a
    // menu not appended to a bar has no owner.
    for (wxMenu*& menu : menus)
        menu = new wxMenu;
    for (const GadgetItem& item : gadgetitems()) {
        if (!gadgetapplies(item.frames, kind, multi))
            continue;
        // Offered while the interface language has no help book of its own.
        if (item.id == ID_HELPLANGUAGE && activelanguagehashelp())
            continue;
        // Selects the row's menu before the row is added, so the rows of one frame can fill
        // several menus in table order.
        setmenu(menus[item.menu]);
        addgadget(item);
    }
    // The tool bar is realized once, after all tools are in.
    realizetoolbar();

    // Every menu with items, the Window menu before Help.
    wxMenuBar* bar = new wxMenuBar;
    // Help is left out of this loop. For example, a text child frame in multi-window mode matches
    // no Edit or Preferences rows, so those menus are deleted.
    for (int m = MENU_FILE; m < MENU_HELP; ++m) {
        if (menus[m]->GetMenuItemCount() > 0)
            bar->Append(menus[m], wxGetTranslation(menutitle(m)));
        else
            delete menus[m];
    }
    if (FrameManager* manager = framemanager()) {
        // The frame manager gets the bar before Help is appended. Only the main frame asks it to
        // update the Window menus.
        manager->addframe(frame, bar, false, 0);
        if (kind == 0)
            manager->updatewindowmenus(0);
    }
    // Help always has rows for every frame, so it is appended unchecked.
    bar->Append(menus[MENU_HELP], wxGetTranslation(menutitle(MENU_HELP)));
    frame->SetMenuBar(bar);

    // In single-window mode the main frame is relabelled. In multi-window mode only a document
    // frame is, and the main and text frames are left as they are. GetMainFrame is null before a
    // MainFrame exists, and then nothing is relabelled.
    if (MainFrame* main = GetMainFrame()) {
        if (!multi)
            main->updateprintticketslabel(nullptr);
        else if (kind == 1)
            main->updateprintticketslabel(frame);
    }

    // Only the main frame keeps the recent-file list in its File menu. The list is loaded when a
    // configuration object exists.
    if (kind == 0) {
        if (auto* parent = dynamic_cast<wxDocParentFrame*>(frame)) {
            wxDocManager* manager = parent->GetDocumentManager();
            manager->FileHistoryUseMenu(menus[MENU_FILE]);
            if (wxConfigBase* config = wxConfigBase::Get())
                manager->FileHistoryLoad(*config);
        }
    }
}
