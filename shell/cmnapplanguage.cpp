// The application's languages and its online help: which languages lie beside the program, the
// one chosen at start-up with its catalogs, the choices made later, and the help book.
#include "cmnapp.h"

#include "helpcontroller.h"
#include "languagedialogs.h"
#include "shellhelpers.h"
#include "statictexts.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>
#include <wx/translation.h>

namespace {

// The position on the main frame where both language dialogs open.
const wxPoint g_LanguageDialogPosition(200, 210);

// The books are zip archives; the handler is added once, whoever asks first.
void addarchivehandler() {
    if (!wxFileSystem::HasHandlerForPath(wxT("file:/book.htb#zip:book.hhp")))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    // The desktop's type database may call ".htm" XHTML, which the help window would show as
    // plain text; the library's own table knows the pages as HTML.
    wxSystemOptions::SetOption(wxT("filesys.no-mimetypesmanager"), 1);
}

} // namespace

const wxString& CmnApp::getprogramdir() {
    if (m_strProgramDir.empty()) {
        m_strProgramDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
        if (m_strProgramDir.empty())
            m_strProgramDir = wxT(".");
    }
    return m_strProgramDir;
}

void CmnApp::buildlanguagelist() {
    m_Languages = scanlanguages(getprogramdir());
}

int CmnApp::findlanguage(const wxString& code) const {
    return ::findlanguage(m_Languages, code);
}

wxString CmnApp::languagecode(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Languages.aLanguages.size()))
        return wxT("nx");
    return m_Languages.aLanguages[index].strCode;
}

void CmnApp::initlocale(const wxString& language, const wxString& helplanguage) {
    // Whatever an earlier choice loaded goes first.
    m_pLocale.reset();
    wxTranslations::Set(nullptr);

    buildlanguagelist();
    m_iSelectedLanguage = findlanguage(language);
    m_iSelectedHelpLanguage = m_iActiveHelpLanguage = findlanguage(helplanguage);

    if (m_iSelectedLanguage < 0) {
        const int system = wxLocale::GetSystemLanguage();
        if (system != wxLANGUAGE_UNKNOWN && system != wxLANGUAGE_DEFAULT)
            m_iSelectedLanguage = findlanguage(wxLocale::GetLanguageCanonicalName(system).Left(2));
    }
    if (m_iSelectedLanguage < 0)
        m_iSelectedLanguage = 0;
    m_iActiveLanguage = m_iSelectedLanguage;

    if (m_iActiveLanguage > 0) {
        // The library names every catalog it loads in a verbose line; the user needs none.
        const bool verbose = wxLog::GetVerbose();
        wxLog::SetVerbose(false);
        const wxString code = m_Languages.aLanguages[m_iActiveLanguage].strCode;
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(getprogramdir());
        // The system's locale where it has one; otherwise the catalogs alone, since Linux
        // machines often lack the locales of other languages.
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(code);
        if (info && wxLocale::IsAvailable(info->Language)) {
            m_pLocale = std::make_unique<wxLocale>();
            m_pLocale->Init(info->Language, wxLOCALE_LOAD_DEFAULT);
        }
        wxTranslations* translations = wxTranslations::Get();
        if (!translations) {
            translations = new wxTranslations;
            wxTranslations::Set(translations);
        }
        translations->SetLanguage(code);
        if (!m_pLocale)
            translations->AddStdCatalog();
        translations->AddCatalog(strDocFileExt);
        // One folder above the language folder: the program folder.
        translations->AddCatalog(wxT("../help_id"));
        wxLog::SetVerbose(verbose);
    }

    if (m_Languages.aLanguages[m_iActiveLanguage].bHasHelp)
        m_iSelectedHelpLanguage = m_iActiveHelpLanguage = m_iActiveLanguage;
}

void CmnApp::showrestartmessage(const wxString& first, const wxString& second) {
    wxString message = first;
    if (second != first)
        message << wxT("\n\n") << second;
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE, getmainframe());
}

void CmnApp::applylanguage(int oldindex, int newindex) {
    const int count = static_cast<int>(m_Languages.aLanguages.size());
    if (newindex != m_iActiveLanguage && !(oldindex == -1 && newindex == 0))
        showrestartmessage(restarttext(languagecode(m_iActiveLanguage).Lower()),
                           restarttext(languagecode(newindex).Lower()));
    m_iSelectedLanguage = newindex >= 0 && newindex < count ? newindex : 0;
    m_iSelectedHelpLanguage = newindex;
}

void CmnApp::applyhelplanguage(int newindex) {
    if (!m_bHelpReady) {
        m_iActiveHelpLanguage = newindex;
    } else if (newindex != m_iActiveHelpLanguage) {
        const wxString text = restarttext(languagecode(m_iActiveLanguage));
        showrestartmessage(text, text);
    }
    m_iSelectedHelpLanguage = newindex;
}

void CmnApp::inithelp() {
    if (m_bHelpReady)
        return;
    const int count = static_cast<int>(m_Languages.aLanguages.size());
    if (m_iActiveHelpLanguage < 0 || m_iActiveHelpLanguage >= count ||
        !m_Languages.aLanguages[m_iActiveHelpLanguage].bHasHelp) {
        m_iActiveHelpLanguage = -1;
        HelpLanguageDialog dialog(-1, getmainframe(), strDocProgramName, g_LanguageDialogPosition);
        dialog.ShowModal();
        // Cancelled: the help stays not ready and asks again next time.
        if (m_iActiveHelpLanguage == -1)
            return;
    }

    wxString book = getprogramdir() + wxFILE_SEP_PATH;
    if (m_iActiveHelpLanguage > 0 && m_iActiveHelpLanguage < count &&
        m_Languages.aLanguages[m_iActiveHelpLanguage].bHasHelp)
        book << m_Languages.aLanguages[m_iActiveHelpLanguage].strCode << wxFILE_SEP_PATH;
    book << wxT("qplhelp.htb");

    if (!m_pHelpController)
        m_pHelpController = std::make_unique<HelpController>();
    // The window's place and the reader's settings live in the configuration, at its root.
    m_pHelpController->UseConfig(wxConfigBase::Get(false), wxString());
    addarchivehandler();
    bool ready;
    {
        // A damaged book is told in one sentence below, not in the library's details.
        wxLogNull quiet;
        ready = m_pHelpController->Initialize(book);
    }
    if (ready)
        m_bHelpReady = true;
    else
        wxLogError(wxT("%s"), _("Cannot initialize the help system."));
}

wxString CmnApp::helppagename(const wxString& topic) const {
    // Decided by the book in use, not by a language chosen during this run: English books name
    // their pages by the topics, the others through the catalog of help keys.
    if (m_iActiveHelpLanguage <= 0)
        return topic;
    return wxGetTranslation(languagecode(m_iActiveHelpLanguage) + wxT(": ") + topic);
}

void CmnApp::ShowHelp(const wxString& topic) {
    m_strRequestedHelpTopic = topic;
    if (m_bHelpBusy)
        return;
    ScopedGuard busy(m_bHelpBusy);
    inithelp();
    if (!m_bHelpReady)
        return;
    if (m_iActiveHelpLanguage < 0 ||
        m_iActiveHelpLanguage >= static_cast<int>(m_Languages.aLanguages.size()))
        m_iActiveHelpLanguage = 0;
    if (topic.empty())
        m_pHelpController->DisplayContents();
    else
        m_pHelpController->Display(helppagename(topic));
}
