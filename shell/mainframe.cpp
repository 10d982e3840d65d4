#include "mainframe.h"
#include "commandids.h"

#include "documentoptionspanel.h"
#include "optionsframe.h"

#include "notebookframe.h"
#include "preferences.h"

#include "bell.h"
#include "cmnapp.h"
#include "cmnview.h"
#include "docmanager.h"
#include "framemanager.h"
#include "poolsapp.h"
#include "progressdialog.h"
#include "resources.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "tipmask.h"
#include "windowregistry.h"

#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <iterator>

MainFrameBase* g_frame_cmn = nullptr;
MainFrame* g_frame = nullptr;
wxDialog* MainFrameBase::modalDialog = nullptr;
bool MainFrameBase::m_frameWasClosed = false;

MainFrameBase* getmainframe_cmn() {
    return g_frame_cmn;
}

MainFrame* GetMainFrame() {
    return g_frame;
}

namespace {

// Commands whose windows, dialogs or printouts are not part of the program yet.
constexpr int g_aiNotYetAvailable[] = {ID_FILE_PRINT,
                                       ID_FILE_PREVIEW,
                                       ID_HELP_ABOUT,
                                       ID_HELP_CONTENTS,
                                       ID_SAVEASTEXTFILE,
                                       ID_LANGUAGE,
                                       ID_HELPLANGUAGE,
                                       ID_DEFAULTPDFOPTIONS,
                                       ID_CREATEPDF,
                                       ID_IMPORTTEXTFILE,
                                       ID_CALCULATE,
                                       ID_CHARTS,
                                       ID_POTENTIAL,
                                       ID_STOPHIGHLIGHTING,
                                       ID_INPUT,
                                       ID_OVERBETTING,
                                       ID_POOLING,
                                       ID_STATISTICS,
                                       ID_STANDARDFILTER,
                                       ID_PROFESSIONALFILTER,
                                       ID_DECIMATE,
                                       ID_TIPSNORMAL,
                                       ID_TIPSCOLOURED,
                                       ID_FAVOURITESNORMAL,
                                       ID_FAVOURITESCOLOURED,
                                       ID_CURRENTDISTRIBUTION,
                                       ID_COMPLETEDISTRIBUTION,
                                       ID_NEXTTICKET,
                                       ID_PREVIOUSTICKET,
                                       ID_LASTTICKET,
                                       ID_FIRSTTICKET,
                                       ID_NEXTLINE,
                                       ID_PREVIOUSLINE,
                                       ID_DEFAULTPOOLING,
                                       ID_PRINTTICKETS,
                                       ID_FORMATEDITOR};

bool isnotyetavailable(int id) {
    return std::find(std::begin(g_aiNotYetAvailable), std::end(g_aiNotYetAvailable), id) !=
           std::end(g_aiNotYetAvailable);
}

bool multiwindowmode() {
    CmnApp* app = getcmnapp();
    return app && app->options().bMultiWindowActive;
}

FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

wxBitmap bitmap(const wchar_t* name) {
    return getresourcebitmap(name);
}

// The tip tokens of a View label in the notation of new documents.
wxString tiptext(const wxString& text) {
    wxString result = text;
    CmnApp* app = getcmnapp();
    replace102(result, app ? app->options().iNotation : 0, true);
    return result;
}

// The label of "&Print Tickets": the chosen format's file name, the dots and the accelerator.
wxString printticketslabel() {
    wxString label = _("&Print Tickets");
    const wxString file = wxFileName(wxGetApp().getticketformatfile()).GetFullName();
    if (!file.empty())
        label << wxT(" (") << file << wxT(")");
    wxString accel = wxT("\tCtrl+G");
    translatemodifiers(accel);
    return label + wxT("...") + accel;
}

void setprintticketslabel(wxFrame* frame, const wxString& label) {
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (wxMenuItem* item = bar ? bar->FindItem(ID_PRINTTICKETS) : nullptr)
        item->SetItemLabel(label);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

BEGIN_EVENT_TABLE(FrameCanvas, wxWindow)
EVT_PAINT(FrameCanvas::onpaint)
EVT_KEY_DOWN(FrameCanvas::onkeydown)
EVT_LEFT_DCLICK(FrameCanvas::onleftdclick)
END_EVENT_TABLE()

FrameCanvas::FrameCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxWindow(parent, wxID_ANY, pos, size, style, wxT("panel")), m_pView(view) {}

void FrameCanvas::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_pView)
        m_pView->OnDraw(&dc);
}

void FrameCanvas::onkeydown(wxKeyEvent& event) {
    CmnApp* app = getcmnapp();
    wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (!app || !app->handleshortcut(frame, event))
        event.Skip();
}

void FrameCanvas::onleftdclick(wxMouseEvent&) {
    ondoubleclick();
}

void MainCanvas::ondoubleclick() {
    processcommand(dynamic_cast<wxFrame*>(GetParent()), ID_INPUT);
}

// ---------------------------------------------------------------------------------------------
// Main frame base

BEGIN_EVENT_TABLE(MainFrameBase, wxDocParentFrame)
EVT_MENU(ID_EXAMPLE, MainFrameBase::onexample)
EVT_MENU(ID_LOG, MainFrameBase::onlog)
EVT_MENU(wxID_EXIT, MainFrameBase::onexit)
EVT_MENU(ID_HELP_ABOUT, MainFrameBase::onaboutcommand)
EVT_UPDATE_UI(ID_SAVEASTEXTFILE, MainFrameBase::onupdatedocumentcommandsbase)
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
    m_docManager = manager;
    wxFrame::Create(parent, id, title, pos, size, style);
    modalDialog = nullptr;
    m_frameWasClosed = false;
    g_frame_cmn = this;
    for (int command : g_aiNotYetAvailable)
        Bind(wxEVT_UPDATE_UI, &MainFrameBase::onupdatenotyetavailable, this, command);
}

MainFrameBase::~MainFrameBase() {
    modalDialog = nullptr;
    m_frameWasClosed = true;
    if (g_frame_cmn == this)
        g_frame_cmn = nullptr;
}

void MainFrameBase::init() {
    creategadgets(0, this);
    m_pCanvas = CreateCanvas(nullptr, this);
}

FrameCanvas* MainFrameBase::CreateCanvas(wxView* view, wxFrame* frame) {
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
    if (!title.empty())
        wxDocParentFrame::SetTitle(title);
}

wxString MainFrameBase::getimportfilter(int&) {
    return wxString();
}

void MainFrameBase::onupdatedocumentcommands(wxUpdateUIEvent& event) {
    event.Enable(multiwindowmode() || m_pDocumentManager->GetCurrentDocument());
}

void MainFrameBase::onupdatenotyetavailable(wxUpdateUIEvent& event) {
    if (isnotyetavailable(event.GetId()))
        event.Enable(false);
    else
        event.Skip();
}

void MainFrameBase::OnCloseWindow(wxCloseEvent& event) {
    // Long work runs inside its progress dialog; the program must not end under it.
    if (MyProgressDialog::iCtOpenProgressDlgs > 0) {
        bell();
        if (event.CanVeto())
            event.Veto();
        return;
    }
    CmnApp* app = getcmnapp();
    if (SessionLogWindow* log = app ? app->getlogwindow() : nullptr)
        if (SessionLogFrame* frame = log->GetFrame(); frame && frame->IsShown())
            frame->DoClose();
    if (m_pDocumentManager && !m_pDocumentManager->Clear(!event.CanVeto())) {
        event.Veto();
        return;
    }
    if (modalDialog) {
        modalDialog->EndModal(-1);
        modalDialog = nullptr;
    }
    m_frameWasClosed = true;
    if (!m_pDocumentManager || !m_pDocumentManager->GetCurrentDocument())
        if (FrameManager* manager = framemanager())
            manager->removeframe(this);
    Destroy();
}

void MainFrameBase::onexit(wxCommandEvent&) {
    Close();
}

void MainFrameBase::onexample(wxCommandEvent&) {
    if (isbusy())
        return;
    m_pDocumentManager->openexample();
}

void MainFrameBase::onlog(wxCommandEvent&) {
    if (isbusy())
        return;
    m_bBusy = true;
    CmnApp* app = getcmnapp();
    app->showlogwindow();
    if (SessionLogWindow* log = app->getlogwindow())
        putframetofront(log->GetFrame());
    m_bBusy = false;
}

void MainFrameBase::onwindowcommand(wxCommandEvent& event) {
    FrameManager* manager = framemanager();
    if (!manager)
        return;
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
    event.Enable(manager && manager->hasactiveindex());
}

void MainFrameBase::onupdatewindowlist(wxUpdateUIEvent& event) {
    if (FrameManager* manager = framemanager())
        manager->checkactiveiconized();
    event.Skip();
}

void MainFrameBase::onkeydown(wxKeyEvent& event) {
    CmnApp* app = getcmnapp();
    if (!app || !app->handleshortcut(this, event))
        event.Skip();
}

void MainFrameBase::onactivate(wxActivateEvent& event) {
    event.Skip();
    if (FrameManager* manager = framemanager())
        manager->markactiveframe(event.GetActive() ? this : nullptr);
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
EVT_UPDATE_UI(ID_SAVEASTEXTFILE, MainFrame::onupdatedocumentcommandsbase)
EVT_UPDATE_UI_RANGE(ID_CALCULATE, ID_PREVIOUSLINE, MainFrame::onupdatedocumentcommandsbase)
EVT_SIZE(MainFrame::onsize)
END_EVENT_TABLE()

MainFrame::MainFrame(DocumentManager* manager, wxFrame* parent, int id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style)
    : MainFrameBase(manager, parent, id, title, pos, size, style) {
    g_frame = this;
}

MainFrame::~MainFrame() {
    if (g_frame == this)
        g_frame = nullptr;
}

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
    if (m_pCalculatingDocument) {
        wxMessageBox(_("Please stop the calculation\nbefore you quit the application!"),
                     _("Message"), wxOK | wxCENTRE, this);
        if (event.CanVeto())
            event.Veto();
        return;
    }
    MainFrameBase::OnCloseWindow(event);
}

FrameCanvas* MainFrame::newcanvas(wxView* view, wxFrame* frame, const wxPoint& pos,
                                  const wxSize& size, long style) {
    return new MainCanvas(view, frame, pos, size, style);
}

void MainFrame::onupdatedocumentcommands(wxUpdateUIEvent& event) {
    if (!multiwindowmode() && !m_pDocumentManager->GetCurrentDocument()) {
        event.Enable(false);
        return;
    }
    const int id = event.GetId();
    if (id >= ID_INPUT && id <= ID_FAVOURITESCOLOURED)
        event.Enable(true);
}

void MainFrame::onabout(wxCommandEvent&) {}

wxString MainFrame::getimportfilter(int& index) {
    const wxString suffix = wxT(" [1X2, 102, 1N2] (*.txt)|*.txt|");
    const wxString text = _("Text File");
    const wxString reversed = _("Reversed Text File");
    const wxString filter = text + suffix + reversed + suffix + text +
                            wxT(" [310] (*.txt)|*.txt|") + reversed + wxT(" [310] (*.txt)|*.txt|") +
                            text + wxT(" [123] (*.txt)|*.txt|") + reversed +
                            wxT(" [123] (*.txt)|*.txt|Totocalcio (*.col)|*.col");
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
    const wxString label = printticketslabel();
    if (!multiwindowmode()) {
        setprintticketslabel(this, label);
    } else if (frame) {
        setprintticketslabel(frame, label);
    } else {
        for (wxDocument* document : m_pDocumentManager->GetDocumentsVector()) {
            if (document->GetDocumentName() != strDocTypeName)
                continue;
            wxView* view = document->GetFirstView();
            setprintticketslabel(view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr, label);
        }
    }
}

void MainFrame::onselectformat(wxCommandEvent&) {
    if (m_bBusy)
        return;
    m_bBusy = true;
    const wxString filter = wxString::Format(wxT("%s (%s)|%s"), wxGetTranslation(strQpxDescr),
                                             strQpxFileFilter, strQpxFileFilter);
    wxFileDialog* dialog = new wxFileDialog(this, _("Choose a Ticketformat file"), wxString(),
                                            wxString(), filter, wxFD_OPEN | wxFD_CHANGE_DIR,
                                            wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    const int answer = dialog->ShowModal();
    if (m_frameWasClosed) {
        dialog->Destroy();
        return;
    }
    if (answer == wxID_OK) {
        const wxString path = dialog->GetPath();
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
    m_pDefaultOptionsFrame->getpage()->reloadsorting();
    m_pDefaultOptionsFrame->Show(true);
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
    if (m_pDefaultConditionsFrame)
        m_pDefaultConditionsFrame->Show(true);
}

void MainFrame::onupdatedefaultconditions(wxUpdateUIEvent& event) {
    event.Enable(haswindowfactory(WindowKind::DefaultConditions));
}

void MainFrame::refreshtoolwindows(int exceptid) {
    if (m_pDefaultOptionsFrame && exceptid != ID_OPTIONSFRAME)
        m_pDefaultOptionsFrame->getpage()->reloadsorting();
    if (m_pDefaultConditionsFrame && exceptid != ID_DEFAULTCONDITIONSFRAME)
        m_pDefaultConditionsFrame->reloadpages();
    if (m_pMoreOptionsFrame && exceptid != ID_MOREOPTIONSFRAME)
        m_pMoreOptionsFrame->reloadpages();
}

void MainFrame::onsize(wxSizeEvent& event) {
    if (wxView* view = m_pDocumentManager ? m_pDocumentManager->GetCurrentView() : nullptr)
        if (auto* cmn = dynamic_cast<CmnView*>(view))
            cmn->drawcontents(nullptr, false, 0);
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Menus and tool bars

void seticon_frame(wxFrame* frame, int frameid) {
    frame->SetIcon(
        getresourceicon(frameid == ID_DOCUMENTCHILDFRAME ? wxT("fussball2") : wxT("notepad")));
}

void creategadgets(int kind, wxFrame* frame) {
    const bool multi = multiwindowmode();
    const bool documentmenus = (kind == 0 && !multi) || kind == 1;
    const bool documentfile = !multi || kind == 1;

    createbars(frame, 1);
    wxMenuBar* bar = new wxMenuBar;
    wxMenu* file = new wxMenu;
    wxMenu* help = new wxMenu;
    setmenu(file);
    setmenuitem(wxID_NEW, _("&New"), wxT("Ctrl+"), wxT("N"), _("creates a new, empty document"),
                wxT(" (Ctrl+N)"), bitmap(L"new"));
    setmenuitem(wxID_OPEN, _("&Open..."), wxT("Ctrl+"), wxT("O"), wxGetTranslation(strOpenDoc),
                wxT(" (Ctrl+O, Ctrl+F12)"), bitmap(L"open"));
    if (!(kind == 0 && multi)) {
        setmenuitem(wxID_CLOSE, _("&Close File"), wxT("Ctrl+"), wxT("F4"),
                    wxGetTranslation(strCloseDoc),
                    kind == 0 ? wxT(" (Ctrl+F4)") : wxT(" (Ctrl+F4, Alt+F4)"));
        setmenuitem(wxID_SAVE, _("&Save"), wxT("Ctrl+"), wxT("S"), wxGetTranslation(strSaveDoc),
                    wxT(" (Ctrl+S, Shift+F12)"), bitmap(L"save"), bitmap(L"save_mono"));
        setmenuitem(wxID_SAVEAS, _("Save &As..."), wxT("Ctrl+"), wxT("U"),
                    wxGetTranslation(strSaveDocAs), wxT(" (Ctrl+U, F12)"));
        file->AppendSeparator();
    }
    setmenuitem(ID_IMPORTTEXTFILE, _("&Import Text File..."), wxString(), wxString(),
                _("creates a new document and imports data of a text file"), wxString());
    if (documentfile) {
        setmenuitem(ID_SAVEASTEXTFILE, _("Save as &Text File..."), wxString(), wxString(),
                    _("saves the current distribution as a text file"), wxString());
        setmenuitem(ID_CREATEPDF, _("Create a PD&F document..."), wxString(), wxString(),
                    _("creates a pdf-file from the current document"), wxString());
        inserttoolseparator(true);
        setmenuitem(wxID_PRINT, _("&Print (DIN A4)..."), wxT("Ctrl+"), wxT("P"),
                    _("prints the document"), wxT(" (Ctrl+P)"), bitmap(L"print"),
                    bitmap(L"print_mono"));
        setmenuitem(wxID_PREVIEW, _("Print Pre&view"), wxT("Ctrl+"), wxT("H"),
                    _("displays the document on the screen as it would appear printed"),
                    wxT(" (Ctrl+H)"), bitmap(L"preview"), bitmap(L"preview_mono"));
    }
    if (kind == 0) {
        inserttoolseparator(true);
        setmenuitem(wxID_EXIT, _("E&xit"), wxT("Alt+"), wxT("F4"),
                    _("prompts you to save changes and quits the application"), wxT(" (Alt+F4)"),
                    bitmap(L"exit"));
    }

    wxMenu* edit = nullptr;
    wxMenu* extras = nullptr;
    wxMenu* view = nullptr;
    if (documentmenus) {
        inserttoolseparator(false);
        setmenu(edit = new wxMenu);
        setmenuitem(ID_OPTIONS, _("&Options..."), wxT("Ctrl+"), wxT("T"),
                    _("specifies the settings for the active document"), wxT(" (Ctrl+T)"),
                    bitmap(L"choice"), bitmap(L"choice_mono"));
        setmenuitem(ID_INPUT, _("&Input..."), wxT("Ctrl+"), wxT("I"),
                    _("opens a window for the input of the matches, results, chances and odds"),
                    wxT(" (Ctrl+I)"), bitmap(L"greencopywdth"), bitmap(L"greencopywdth_mono"));
        inserttoolseparator(true);
        setmenuitem(ID_CALCULATE, _("&Calculate"), wxT("Ctrl+"), wxT("B"),
                    _("calculates the optimal distribution of the tips"), wxT(" (Ctrl+B)"),
                    bitmap(L"playgreen"), bitmap(L"playgreen_mono"));
        setmenuitem(ID_STATISTICS, _("&Statistics"), wxT("Ctrl+"), wxT("A"),
                    _("displays compact statistic information"), wxT(" (Ctrl+A)"),
                    bitmap(L"woptions"), bitmap(L"woptions_mono"));

        setmenu(extras = new wxMenu);
        setmenuitem(ID_CONDITIONS, _("Con&ditions..."), wxT("Ctrl+"), wxT("D"),
                    _("specifies conditions for each line"), wxT(" (Ctrl+D)"));
        setmenuitem(ID_OVERBETTING, _("&Over- and Underbetting..."), wxT("Ctrl+"), wxT("R"),
                    _("augments the chances for the favourites or for the outsiders"),
                    wxT(" (Ctrl+R)"));
        setmenuitem(ID_POOLING, _("Pool&ing..."), wxT("Ctrl+"), wxT("J"),
                    _("specifies fixed and pooled matches"), wxT(" (Ctrl+J)"));
        setmenuitem(ID_STANDARDFILTER, _("Standard &Filter..."), wxT("Ctrl+"), wxT("K"),
                    _("specifies combinations of tips to be excluded from lines"),
                    wxT(" (Ctrl+K)"));
        setmenuitem(ID_PROFESSIONALFILTER, _("&Professional Filter..."), wxT("Alt+Ctrl+"), wxT("K"),
                    _("specifies special combinations of tips to be excluded from lines"),
                    wxT(" (Alt+Ctrl+K)"));
        extras->AppendSeparator();
        setmenuitem(ID_DECIMATE, _("D&ecimate..."), wxT("Ctrl+Shift+"), wxT("E"),
                    _("removes unwanted lines"), wxT(" (Ctrl+Shift+E)"));
        setmenuitem(ID_CHARTS, _("&Charts"), wxT("Ctrl+Shift+"), wxT("D"),
                    _("displays statistic information of the calculated tips"),
                    wxT(" (Ctrl+Shift+D)"));
        setmenuitem(ID_POTENTIAL, _("Po&tential"), wxT("Ctrl+Shift+"), wxT("G"),
                    _("searches for the amount of correct tips for each possible result"),
                    wxT(" (Ctrl+Shift+G)"));

        setmenu(view = new wxMenu);
        setmenuitem(ID_TIPSNORMAL, tiptext(_("Display ?1??X??2? - normal")), wxT("Alt+Ctrl+"),
                    wxT("1"), tiptext(_("show tips as ?1?, ?X? and ?2?")), wxT(" (Alt+Ctrl+1)"),
                    wxNullBitmap, wxNullBitmap, wxITEM_RADIO);
        setmenuitem(ID_TIPSCOLOURED, tiptext(_("Display ?1??X??2? - coloured")), wxT("Alt+Ctrl+"),
                    wxT("2"), tiptext(_("show tips as ?1?, ?X? and ?2? with colours")),
                    wxT(" (Alt+Ctrl+2)"), wxNullBitmap, wxNullBitmap, wxITEM_RADIO);
        setmenuitem(ID_FAVOURITESNORMAL, _("Display Favourites - normal"), wxT("Alt+Ctrl+"),
                    wxT("3"), _("shows tips as favourites, neutrals and outsider"),
                    wxT(" (Alt+Ctrl+3)"), wxNullBitmap, wxNullBitmap, wxITEM_RADIO);
        setmenuitem(ID_FAVOURITESCOLOURED, _("Display Favourites - coloured"), wxT("Alt+Ctrl+"),
                    wxT("4"), _("shows tips as favourites, neutrals and outsider with colours"),
                    wxT(" (Alt+Ctrl+4)"), wxNullBitmap, wxNullBitmap, wxITEM_RADIO);
        view->AppendSeparator();
        setmenuitem(ID_CURRENTDISTRIBUTION, _("Current Distribution"), wxT("Alt+Ctrl+"), wxT("5"),
                    _("shows the current distribution, without any removed lines"),
                    wxT(" (Alt+Ctrl+5)"), wxNullBitmap, wxNullBitmap, wxITEM_RADIO);
        setmenuitem(ID_COMPLETEDISTRIBUTION, _("Complete Distribution"), wxT("Alt+Ctrl+"), wxT("6"),
                    _("shows the complete distribution, with the removed lines"),
                    wxT(" (Alt+Ctrl+6)"), wxNullBitmap, wxNullBitmap, wxITEM_RADIO);
        view->AppendSeparator();
        inserttoolseparator(false);
        setmenuitemex(ID_NEXTTICKET, _("Next Ticket"), wxString(), wxT("PgDn"),
                      _("displays the next ticket"), wxT(" (PgDn, Ctrl+\"+\", \"+\")"), true,
                      bitmap(L"southlightblue"), bitmap(L"southlightblue_mono"));
        setmenuitemex(ID_PREVIOUSTICKET, _("Previous Ticket"), wxString(), wxT("PgUp"),
                      _("displays the previous ticket"), wxT(" (PgUp, Ctrl+\"-\", \"-\")"), true,
                      bitmap(L"northlightblue"), bitmap(L"northlightblue_mono"));
        setmenuitemex(ID_LASTTICKET, _("Last Ticket"), wxT("Ctrl+"), wxT("PgDn"),
                      _("displays the last ticket"), wxT(" (Ctrl+PgDn, End, Alt+Ctrl+\"+\")"), true,
                      bitmap(L"southendlightblue"), bitmap(L"southendlightblue_mono"));
        setmenuitemex(ID_FIRSTTICKET, _("First Ticket"), wxT("Ctrl+"), wxT("PgUp"),
                      _("displays the first ticket"), wxT(" (Ctrl+PgUp, Home, Alt+Ctrl+\"-\")"),
                      true, bitmap(L"northendlightblue"), bitmap(L"northendlightblue_mono"));
        inserttoolseparator(true);
        setmenuitemex(ID_NEXTLINE, _("Next Line"), wxString(), wxT("Space"),
                      _("highlights the next line"),
                      wxT(" (Space, right arrow key, down arrow key, Ctrl+\".\", \".\")"), true,
                      bitmap(L"wforwardblue"), bitmap(L"wforwardblue_mono"));
        setmenuitemex(ID_PREVIOUSLINE, _("Previous Line"), wxT("Ctrl+"), wxT("Space"),
                      _("highlights the previous line"),
                      wxT(" (Ctrl+Space, left arrow key, up arrow key, Ctrl+\",\", \",\")"), true,
                      bitmap(L"wbackblue"), bitmap(L"wbackblue_mono"));
        setmenuitemex(ID_STOPHIGHLIGHTING, _("Stop Highlighting"), wxString(), wxT("Esc"),
                      _("stops highlighting the lines"), wxT(" (Ctrl+Del, Del, Esc)"), true);
    }

    inserttoolseparator(false);
    wxMenu* ticket = nullptr;
    if (kind == 0 || kind == 1) {
        setmenu(ticket = new wxMenu);
        if (!multi || kind == 1) {
            const wxString label = _("&Print Tickets");
            const wxString tickethelp =
                _("prints the tickets using the current format - Take care and read help first!");
            setmenuitem(ID_PRINTTICKETS, label + wxT("..."), wxT("Ctrl+"), wxT("G"), tickethelp,
                        wxT(" (Ctrl+G)"));
            settoolitem(ID_PRINTTICKETS, label, tickethelp, wxT(" (Ctrl+G)"), bitmap(L"ticket"));
            if (!multi)
                ticket->AppendSeparator();
        }
        if (kind == 0) {
            setmenuitem(ID_SELECTFORMAT, _("Select &Format..."), wxT("Ctrl+"), wxT("F"),
                        _("lets you select the format used to print tickets"), wxT(" (Ctrl+F)"));
            setmenuitem(ID_FORMATEDITOR, _("Format &Editor"), wxT("Ctrl+"), wxT("E"),
                        _("starts the format editor"), wxT(" (Ctrl+E)"));
        }
    }

    wxMenu* preferences = nullptr;
    if (kind == 0) {
        setmenu(preferences = new wxMenu);
        setmenuitem(ID_LANGUAGE, _("&Language"), wxString(), wxString(),
                    _("lets you select the language that the application shall use"), wxString());
        setmenuitem(ID_HELPLANGUAGE, _("Language of Online &Help"), wxString(), wxString(),
                    _("lets you select the language that the online help shall use"), wxString());
        preferences->AppendSeparator();
        setmenuitem(ID_DEFAULTOPTIONS, _("Default &Options"), wxString(), wxString(),
                    _("specifies the settings used for new documents and as default values"),
                    wxString());
        setmenuitem(ID_DEFAULTCONDITIONS, _("Default &Conditions"), wxString(), wxString(),
                    _("specifies the conditions used for new documents and as default values"),
                    wxString());
        setmenuitem(ID_DEFAULTPOOLING, _("Default Pool&ing Options"), wxString(), wxString(),
                    _("specifies the settings for fixed and pooled matches used for new "
                      "documents and as default values"),
                    wxString());
        setmenuitem(ID_DEFAULTPDFOPTIONS, _("Default &PDF Options"), wxString(), wxString(),
                    _("specifies the default options for PDF files"), wxString());
        setmenuitem(ID_MOREOPTIONS, _("&More Options"), wxString(), wxString(),
                    _("sets permanent settings for the application"), wxString());
    }

    setmenu(help);
    setmenuitem(wxID_HELP_CONTENTS, _("&Help"), wxString(), wxT("F1"),
                _("displays the opening screen of Help"), wxT(" (F1)"));
    setmenuitem(ID_EXAMPLE, _("&Example"), wxString(), wxString(), _("opens an exemplary file"),
                wxString());
    setmenuitem(ID_LOG, _("&Log"), wxT("Ctrl+"), wxT("L"),
                _("display the steps of the session so far"), wxT(" (Ctrl+L)"));
    setmenuitem(wxID_ABOUT, _("&About"), wxString(), wxString(), _("displays program information"),
                wxString());
    realizetoolbar();

    bar->Append(file, _("&File"));
    const std::pair<wxMenu*, wxString> optional[] = {{edit, _("&Edit")},
                                                     {extras, _("E&xtras")},
                                                     {view, _("&View")},
                                                     {ticket, _("&Ticket")},
                                                     {preferences, _("&Preferences")}};
    for (const auto& [menu, title] : optional) {
        if (menu && menu->GetMenuItemCount() > 0)
            bar->Append(menu, title);
        else
            delete menu;
    }
    if (FrameManager* manager = framemanager()) {
        manager->addframe(frame, bar, false, 0);
        if (kind == 0)
            manager->updatewindowmenus(0);
    }
    bar->Append(help, _("&Help"));
    frame->SetMenuBar(bar);

    if (MainFrame* main = GetMainFrame()) {
        if (!multi)
            main->updateprintticketslabel(nullptr);
        else if (kind == 1)
            main->updateprintticketslabel(frame);
    }

    if (kind == 0) {
        if (auto* parent = dynamic_cast<wxDocParentFrame*>(frame)) {
            wxDocManager* manager = parent->GetDocumentManager();
            manager->FileHistoryUseMenu(file);
            if (wxConfigBase* config = wxConfigBase::Get())
                manager->FileHistoryLoad(*config);
        }
    }
}
