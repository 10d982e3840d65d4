#include "cmnapp.h"

#include "osdescription.h"
#include "random.h"
#include "shellhost.h"
#include "statictexts.h"

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/intl.h>

CmnApp::CmnApp() = default;
CmnApp::~CmnApp() = default;

// Does not chain to wxApp::OnInit: its own command-line parser would refuse our options.
bool CmnApp::OnInit() {
    compute_bits_in_char();
    g_bc_popcountissupported = checkpopcountsupport();

    m_pHost = std::make_unique<ShellHost>(m_options);
    installenginehost(m_pHost.get());

    wxConfigBase* config = createconfiguration();
    wxConfigBase::Set(config);
    readgeneralkeys(*config, m_general);
    readsettings(config);
    takeapplicationsettings(m_general.uiSettings, m_options);

    readpdfsettings(config);
    readdefaultoptions();

    m_pMainFrame = createmainframe();
    setmainframeicon();
    m_pMainFrame->Centre(wxBOTH);
    m_pMainFrame->Show(true);
    SetTopWindow(m_pMainFrame);

    // The log's format is printf-style: texts go in as wide strings.
    logmessage(wxT("%s"), _("Start of the application"));
    logmessage(wxT("%s"), getprogramnameandversion());
    logmessage(wxT("%s"), getosdescription());
    return true;
}

int CmnApp::OnExit() {
    installenginehost(nullptr);
    m_pHost.reset();

    wxConfigBase* config = getconfiguration();
    if (!m_bDeleteConfiguration) {
        writegeneralkeys(*config, m_general, packsettings());
        writepdfsettings(config);
    }
    // The file is written when the configuration is deleted; its folder may have gone meanwhile.
    makeconfigurationfolder();
    delete wxConfigBase::Set(nullptr);
    wxConfigBase::DontCreateOnDemand();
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

// Null when no application object of ours runs (wx's console stand-in in tools and tests).
CmnApp* getcmnapp() { return dynamic_cast<CmnApp*>(wxAppConsole::GetInstance()); }
