#include "cmnapp.h"
#include "commandids.h"

#include "cmnview.h"
#include "docmanager.h"
#include "framemanager.h"
#include "helpcontroller.h"
#include "mainframe.h"
#include "osdescription.h"
#include "random.h"
#include "sessionlog.h"
#include "shellhost.h"
#include "shortcuts.h"
#include "statictexts.h"
#include "windowregistry.h"

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/imaggif.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// The view of a document comes from the library that registered it, not from a class name.
class RegistryDocTemplate : public wxDocTemplate {
public:
    using wxDocTemplate::wxDocTemplate;

protected:
    wxView* DoCreateView() override {
        return createwindowas<wxView>(WindowKind::DistributionView, WindowRequest{});
    }
};

} // namespace

CmnApp::CmnApp() = default;
CmnApp::~CmnApp() = default;

// Does not chain to wxApp::OnInit: its own command-line parser would refuse our options.
bool CmnApp::OnInit() {
    compute_bits_in_char();

    m_pHost = std::make_unique<ShellHost>(m_options);
    installenginehost(m_pHost.get());
    wxEvtHandler::AddFilter(&m_MenuLoopWatch);

    m_pDocManager = createdocmanager();

    wxConfigBase* config = createconfiguration();
    wxConfigBase::Set(config);
    readgeneralkeys(*config, m_general);
    readsettings(config);
    takeapplicationsettings(m_general.uiSettings, m_options);
    // The interface and help languages of this run, and the catalogs of the interface language.
    initlocale(m_general.strLanguage, m_general.strHelpLanguage);

    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);

    readpdfsettings(config);
    readdefaultoptions();

    new RegistryDocTemplate(m_pDocManager, wxGetTranslation(strDocDescr), strDocFileFilter,
                            wxString(), strDocFileExt, strDocTypeName, strDocViewName,
                            getdocumentclassinfo(), nullptr, wxTEMPLATE_VISIBLE);
    // Plain text documents of multi-window mode come with their view; until then one pools
    // document at a time is the rule in both modes.
    if (!m_options.bMultiWindowActive)
        m_pDocManager->SetMaxDocsOpen(1);

    m_pFrameManager = std::make_unique<FrameManager>();
    wxFrame* frame = createmainframe();
    setmainframeicon();
    frame->Centre(wxBOTH);
    frame->Show(true);
    SetTopWindow(frame);
    m_pFrameManager->setzoomsize(frame);

    m_pLogWindow = new SessionLogWindow(frame, _("Log"), false, true);
    m_pPreviousLog = m_pLogWindow->GetOldLog();
    wxLog::SetVerbose(true);

    logmessage(wxT("%s"), _("Start of the application"));
    logmessage(wxT("%s"), getprogramnameandversion());
    logmessage(wxT("%s"), getosdescription());

    // A check without a user (CI, tools/quintiplex run with QPL_SMOKE): once the event loop has
    // run for a moment, the main frame is closed the way a user closes it and the program ends.
    if (wxGetEnv(wxT("QPL_QUIT_AFTER_START"), nullptr)) {
        m_QuitTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (wxFrame* main = getmainframe())
                main->Close();
        });
        m_QuitTimer.StartOnce(1000);
    }
    return true;
}

int CmnApp::OnExit() {
    if (m_pLogWindow) {
        // The library's chain gives the active place back to the previous target.
        wxLog::SetActiveTarget(m_pPreviousLog);
        delete m_pLogWindow;
        m_pLogWindow = nullptr;
    }
    installenginehost(nullptr);
    m_pHost.reset();

    // The help window keeps its place in the configuration, which goes next; the controller
    // stays until the last window is gone, without it.
    if (m_pHelpController) {
        if (HelpFrame* help = m_pHelpController->gethelpframe())
            help->Close(true);
        m_pHelpController->UseConfig(nullptr);
    }
    m_general.strLanguage = languagecode(m_iSelectedLanguage);
    m_general.strHelpLanguage = languagecode(m_iSelectedHelpLanguage);

    wxConfigBase* config = getconfiguration();
    if (!m_bDeleteConfiguration) {
        writegeneralkeys(*config, m_general, packsettings());
        if (m_pDocManager)
            m_pDocManager->FileHistorySave(*config);
        writepdfsettings(config);
    }
    // The file is written when the configuration is deleted; its folder may have gone meanwhile.
    makeconfigurationfolder();
    delete wxConfigBase::Set(nullptr);
    wxConfigBase::DontCreateOnDemand();

    delete m_pDocManager;
    m_pDocManager = nullptr;
    m_pFrameManager.reset();
    wxEvtHandler::RemoveFilter(&m_MenuLoopWatch);
    return 0;
}

wxConfigBase* CmnApp::getconfiguration() {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) {
        config = createconfiguration();
        wxConfigBase::Set(config);
    }
    return config;
}

wxFrame* CmnApp::getmainframe() const {
    return getmainframe_cmn();
}

wxString CmnApp::getversionstring() const {
    return wxT("2.19.0 for Linux \"Standard\" (64-bit)");
}

wxString CmnApp::getprogramnameandversion() const {
    return strDocProgramName + wxT(" ") + getversionstring();
}

int CmnApp::gettextfileformat() const {
    return ::gettextfileformat(m_general.strTextFileFormat);
}

void CmnApp::readpdfsettings(wxConfigBase* config) {
    readpdfkeys(*config, m_pdfformat);
}

void CmnApp::writepdfsettings(wxConfigBase* config) {
    writepdfkeys(*config, m_pdfformat);
}

void CmnApp::showlogwindow() {
    if (!m_pLogWindow)
        return;
    SessionLogFrame* frame = m_pLogWindow->GetFrame();
    if (!frame)
        return;
    if (!frame->IsShown()) {
        frame->removewindowmenu();
        frame->m_pWindowMenu = m_pFrameManager->addframe(frame, frame->GetMenuBar(), true, 0);
        m_pFrameManager->updatewindowmenus(0);
        m_pFrameManager->setzoomsize(frame);
    }
    // The window manager activates a raised frame; no synthetic click is needed to bring the
    // log to the front.
    m_pLogWindow->Show();
}

wxFrame* CmnApp::createchildframe(wxDocument* document, wxView* view, bool pools) {
    return new DocumentChildFrame(
        document, view, getmainframe(), pools ? ID_DOCUMENTCHILDFRAME : ID_TEXTCHILDFRAME,
        strDocProgramName, wxPoint(10, 10), wxSize(550, 525), wxDEFAULT_FRAME_STYLE, wxT("frame"));
}

bool CmnApp::handleshortcut(wxFrame* frame, wxKeyEvent& event) {
    return runshortcut(frame, event, true);
}

// Null when no application object of ours runs (wx's console stand-in in tools and tests).
CmnApp* getcmnapp() {
    return dynamic_cast<CmnApp*>(wxAppConsole::GetInstance());
}
