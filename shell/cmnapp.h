#pragma once
// The application base of this family of document programs.

#include "appoptions.h"
#include "configuration.h"
#include "dialoglabels.h"
#include "languages.h"
#include "pdfformat.h"
#include "toolframe.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

class DocumentManager;
class FrameManager;
class HelpController;
class SessionLogWindow;
class ShellHost;
class wxConfigBase;
class wxDocument;
class wxKeyEvent;
class wxLocale;
class wxLog;
class wxView;

class CmnApp : public wxApp {
public:
    CmnApp();
    ~CmnApp() override;

    // Sets up the process before the toolkit starts.
    bool Initialize(int& count, wxChar** arguments) override;
    bool OnInit() override;
    int OnExit() override;

    wxString getversionstring() const;
    wxString getprogramnameandversion() const;
    // 0 for the text-file format "Windows", 1 "Unix", 2 "Mac", 0 for anything else.
    int gettextfileformat() const;
    // The kind of the last imported text file ("TextFileImport").
    const wxString& gettextfileimport() const { return m_general.strTextFileImport; }
    // The key of the last exported file type ("TextFileFormat") and of the last imported one.
    const wxString& gettextfileformatkey() const { return m_general.strTextFileFormat; }
    void settextfileformat(const wxString& key) { m_general.strTextFileFormat = key; }
    void settextfileimport(const wxString& name) { m_general.strTextFileImport = name; }

    // The main frame while it exists.
    wxFrame* getmainframe() const;
    DocumentManager* getdocmanager() const { return m_pDocManager; }
    FrameManager* getframemanager() const { return m_pFrameManager.get(); }
    // The session log from start-up until exit, none before and after.
    SessionLogWindow* getlogwindow() const { return m_pLogWindow; }
    // Default options of new documents and the settings bits, as the engine reads them.
    AppOptions& options() { return m_options; }
    // The PDF settings new documents take.
    PDFFORMAT& pdfformat() { return m_pdfformat; }

    void readpdfsettings(wxConfigBase* config);
    void writepdfsettings(wxConfigBase* config);

    // Shows the session log and registers its frame with the window manager.
    void showlogwindow();
    // The frame of one document in multi-window mode.
    wxFrame* createchildframe(wxDocument* document, wxView* view, bool pools);
    // The keyboard shortcuts of a frame; true when the key was used. Here the F12 keys: Open
    // with Ctrl, Save with Shift, Save As alone.
    virtual bool handleshortcut(wxFrame* frame, wxKeyEvent& event);
    // Shows the help page of a topic, or the contents for an empty topic; a call while one runs
    // is ignored.
    void ShowHelp(const wxString& topic);
    // The topic of the last request, shown or not.
    const wxString& getrequestedhelptopic() const { return m_strRequestedHelpTopic; }
    // Makes the help ready once: asks for the help language when there is none, opens the book.
    void inithelp();
    bool ishelpready() const { return m_bHelpReady; }
    // The controller once help was asked for; none before.
    HelpController* gethelpcontroller() const { return m_pHelpController.get(); }

    // The folder of the program file, "." when it has none; the catalogs and books lie there.
    const wxString& getprogramdir();
    // Tests put the program beside catalogs of their own.
    void setprogramdir(const wxString& folder) { m_strProgramDir = folder; }

    // The languages beside the program.
    void buildlanguagelist();
    int findlanguage(const wxString& code) const;
    // Chooses the interface and help languages at start-up and loads the catalogs.
    void initlocale(const wxString& language, const wxString& helplanguage);
    // A newly chosen interface language, in force after a restart, which the user is told.
    void applylanguage(int oldindex, int newindex);
    // A newly chosen help language; at once while the help is not ready, else after a restart.
    void applyhelplanguage(int newindex);
    const LanguageList& getlanguages() const { return m_Languages; }
    int getselectedlanguage() const { return m_iSelectedLanguage; }
    int getactivelanguage() const { return m_iActiveLanguage; }
    int getselectedhelplanguage() const { return m_iSelectedHelpLanguage; }
    int getactivehelplanguage() const { return m_iActiveHelpLanguage; }
    // The code of a language of the list, "nx" for an index outside it.
    wxString languagecode(int index) const;

    // Opens the file of "-f=" (a pools document, a text file in multi-window mode, or a ticket
    // format); answers whether a document was asked for.
    bool openfile(const wxString& path);
    // The usage box of the command line.
    virtual void showusage();
    // The "-c" question; true when the configuration was deleted and the program must end.
    bool deleteconfigfile();

    // The PDF file type last chosen in the PDF file dialog: 0 own settings, 1 default settings.
    int m_iPdfFileTypeIndex = 0;

protected:
    virtual void readdefaultoptions() = 0;
    virtual DocumentManager* createdocmanager() = 0;
    // Asked for every argument that begins with "-" and is neither 1 nor 3 characters long,
    // before the built-in options; true consumes it.
    virtual bool parseextraoption(const wxString& argument) = 0;
    virtual wxClassInfo* getdocumentclassinfo() const = 0;
    virtual void readsettings(wxConfigBase* config) = 0;
    virtual uint32_t packsettings() const = 0;
    virtual bool openformatfile(const wxString& path) = 0;
    virtual wxFrame* createmainframe() = 0;
    virtual void setmainframeicon() {}

    // The global configuration; ours is made when there is none.
    static wxConfigBase* getconfiguration();

    DocumentManager* m_pDocManager = nullptr;
    std::unique_ptr<FrameManager> m_pFrameManager;
    SessionLogWindow* m_pLogWindow = nullptr;
    wxLog* m_pPreviousLog = nullptr;
    AppOptions m_options;
    GeneralKeys m_general;
    PDFFORMAT m_pdfformat;
    // Option "-c" was given; once the user confirmed it, nothing is written at exit.
    bool m_bDeleteConfiguration = false;
    bool m_bUsageWanted = false;
    wxString m_strFileToOpen;   // "-f="
    wxString m_strArgumentText; // every argument, for the usage box
    // "-l=": replaces the configured language for this run; the language choice at start-up
    // (initlocale, with the message catalogs) takes it from here.
    wxString m_strLanguageArgument;

private:
    wxArrayString arguments() const;
    void parsecommandline();
    // The name the book of the active help language gives the page of a topic.
    wxString helppagename(const wxString& topic) const;
    void showrestartmessage(const wxString& first, const wxString& second);

    std::unique_ptr<ShellHost> m_pHost;
    wxString m_strRequestedHelpTopic;
    wxString m_strProgramDir;
    LanguageList m_Languages;
    int m_iSelectedLanguage = -1, m_iActiveLanguage = -1;
    int m_iSelectedHelpLanguage = -1, m_iActiveHelpLanguage = -1;
    // Set when the system offers the interface language; else the catalogs come without it.
    std::unique_ptr<wxLocale> m_pLocale;
    std::unique_ptr<HelpController> m_pHelpController;
    bool m_bHelpReady = false;
    bool m_bHelpBusy = false;
    MenuLoopWatch m_MenuLoopWatch;
    DialogLabels m_DialogLabels;
    ShownWindowLabels m_ShownWindowLabels;
    // Closes the main frame shortly after start-up when QPL_QUIT_AFTER_START is set.
    wxTimer m_QuitTimer;
};

CmnApp* getcmnapp();
