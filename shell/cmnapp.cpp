#include "cmnapp.h"
#include "commandids.h"

#include "cmnview.h"
#include "commandline.h"
#include "docmanager.h"
#include "firstshow.h"
#include "framemanager.h"
#include "helpcontroller.h"
#include "hookreport.h"
#include "mainframe.h"
#include "osdescription.h"
#include "processsetup.h"
#include "random.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "shortcuts.h"
#include "statictexts.h"
#include "textdocument.h"
#include "windowregistry.h"

#include <wx/clipbrd.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/imaggif.h>
#include <wx/intl.h>
#include <wx/memconf.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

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

bool CmnApp::Initialize(int& count, wxChar** arguments) {
    setupprocess();
    return wxApp::Initialize(count, arguments);
}

// Does not chain to wxApp::OnInit: its own command-line parser would refuse our options.
bool CmnApp::OnInit() {
    compute_bits_in_char();

    m_pHost = std::make_unique<ShellHost>(m_options);
    installenginehost(m_pHost.get());
    wxEvtHandler::AddFilter(&m_MenuLoopWatch);
    m_DialogLabels.Register();
    wxEvtHandler::AddFilter(&m_ShownWindowLabels);

    m_pDocManager = createdocmanager();
    // Read before the configuration exists, acted on once the main frame and the log are up.
    parsecommandline();

    wxConfigBase* config = createconfiguration();
    wxConfigBase::Set(config);
    readgeneralkeys(*config, m_general);
    readsettings(config);
    takeapplicationsettings(m_general.uiSettings, m_options);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    // The help books are zip archives.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    // The interface and help languages of this run, and the catalogs of the interface language:
    // the language of "-l=" when one was given, else the configured one.
    initlocale(m_strLanguageArgument.empty() ? m_general.strLanguage : m_strLanguageArgument,
               m_general.strHelpLanguage);

    readpdfsettings(config);
    readdefaultoptions();

    new RegistryDocTemplate(m_pDocManager, wxGetTranslation(strDocDescr), strDocFileFilter,
                            wxString(), strDocFileExt, strDocTypeName, strDocViewName,
                            getdocumentclassinfo(), nullptr, wxTEMPLATE_VISIBLE);
    if (m_options.bMultiWindowActive)
        new wxDocTemplate(m_pDocManager, wxGetTranslation(strTxtDescr), strTxtFileFilter,
                          wxString(), strTxtFileExt, strTxtTypeName, strTxtViewName,
                          wxCLASSINFO(TextDocument), wxCLASSINFO(TextView), wxTEMPLATE_VISIBLE);
    else
        m_pDocManager->SetMaxDocsOpen(1);

    m_pFrameManager = std::make_unique<FrameManager>();
    wxFrame* frame = createmainframe();
    setmainframeicon();
    frame->Centre(wxBOTH);
    keepplaceoverfirstshow(frame);
    frame->Show(true);
    SetTopWindow(frame);
    m_pFrameManager->setzoomsize(frame);

    m_pLogWindow = new SessionLogWindow(frame, _("Log"), false, true);
    m_pPreviousLog = m_pLogWindow->GetOldLog();
    wxLog::SetVerbose(true);

    logmessage(wxT("%s"), _("Start of the application"));
    logmessage(wxT("%s"), getprogramnameandversion());
    logmessage(wxT("%s"), getosdescription());
    sethookreportwriter([](const wxString& line) { logmessage(wxT("%s"), line); });

    if (!m_strFileToOpen.empty() && !openfile(m_strFileToOpen)) {
        m_bUsageWanted = true;
        // The arguments tell the user what could not be opened.
        m_strArgumentText = argumenttext(arguments());
    }
    if (m_bUsageWanted)
        showusage();
    if (deleteconfigfile())
        frame->Close(true);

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

wxArrayString CmnApp::arguments() const {
    wxArrayString result;
    for (int i = 0; i < argc; ++i)
        result.push_back(argv[i]);
    return result;
}

void CmnApp::parsecommandline() {
    const CommandLineRequest request = ::parsecommandline(
        arguments(), [this](const wxString& argument) { return parseextraoption(argument); });
    m_bUsageWanted = request.bUsageWanted;
    m_bDeleteConfiguration = request.bDeleteConfiguration;
    m_strFileToOpen = request.strFileToOpen;
    m_strLanguageArgument = request.strLanguage;
    m_strArgumentText = request.strArgumentText;
}

bool CmnApp::openfile(const wxString& file) {
    wxFileName name(file);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    wxString path = name.GetFullPath();
    if (findextension(path).empty())
        path = addextension(path, strDocFileExt);
    if (!wxFileExists(path))
        return false;
    const wxString extension = findextension(path);
    if (extension.IsSameAs(strDocFileExt, false) ||
        (m_options.bMultiWindowActive && extension.IsSameAs(strTxtFileExt, false))) {
        wxDocument* document = m_pDocManager->CreateDocument(path, wxDOC_SILENT);
        // The document's own frame, over the main frame of the same size and place, once the
        // desktop has shown both.
        wxView* view = document ? document->GetFirstView() : nullptr;
        if (view && view->GetFrame() && view->GetFrame() != getmainframe()) {
            wxWeakRef<wxWindow> frame(view->GetFrame());
            CallAfter([frame] {
                if (frame)
                    putframetofront(dynamic_cast<wxTopLevelWindow*>(frame.get()));
            });
        }
        return true;
    }
    return openformatfile(path);
}

void CmnApp::showusage() {
    const wxString program = argc > 0 ? wxString(argv[0]) : wxString();
    wxString text = wxString::Format(
        _("%s [-h] [-f=xxx] ...\n\n-h\t%s\n-c\t%s\n-f=xxx or \"-f=xxx\"  %s\n-l=xx\t%s\n"),
        findfilename(program), _("Help = this message"),
        _("Delete config file and quit the application."),
        wxString::Format(_("File xxx.%s is opened."), strDocFileExt), _("Language (en, de, ...)"));
    // Appended, never formatted: an argument may hold a "%".
    text << wxT("\n\n") << m_strArgumentText;
    wxMessageBox(text, _("Usage"), wxOK | wxICON_INFORMATION | wxCENTRE, nullptr);
}

bool CmnApp::deleteconfigfile() {
    if (!m_bDeleteConfiguration)
        return false;
    if (wxMessageBox(_("Do you really want to delete\nthe config file?"), _("Confirmation"),
                     wxYES_NO | wxICON_QUESTION, getmainframe()) != wxYES) {
        m_bDeleteConfiguration = false;
        return false;
    }
    wxConfigBase* config = wxConfigBase::Get(false);
    const bool deleted = config && config->DeleteAll();
    // From here on whatever still keeps settings (the file history, windows that remember their
    // place) writes into memory only: the deleted file must not come back at exit.
    delete wxConfigBase::Set(new wxMemoryConfig);
    if (deleted)
        wxMessageBox(_("config file successfully deleted"), strDocProgramName,
                     wxOK | wxICON_INFORMATION | wxCENTRE, nullptr);
    else
        wxMessageBox(_("Error deleting the config file"), strDocProgramName,
                     wxOK | wxICON_ERROR | wxCENTRE, nullptr);
    return true;
}

int CmnApp::OnExit() {
    sethookreportwriter(nullptr);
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
        // The file is written when the configuration is deleted; its folder may have gone
        // meanwhile.
        makeconfigurationfolder();
    }
    delete wxConfigBase::Set(nullptr);
    wxConfigBase::DontCreateOnDemand();

    delete m_pDocManager;
    m_pDocManager = nullptr;
    m_pFrameManager.reset();
    // Whatever the program put on the clipboard, or on the primary selection, leaves with it: wx
    // clears only the one in use, and keeps the other's data to the end.
    for (bool primary : {true, false}) {
        wxTheClipboard->UsePrimarySelection(primary);
        wxTheClipboard->Clear();
    }
    wxEvtHandler::RemoveFilter(&m_MenuLoopWatch);
    m_DialogLabels.Unregister();
    wxEvtHandler::RemoveFilter(&m_ShownWindowLabels);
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
