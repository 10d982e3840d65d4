#pragma once
// The application base of this family of document programs.

#include "appoptions.h"
#include "configuration.h"
#include "pdfformat.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <memory>

class ShellHost;
class wxConfigBase;

class CmnApp : public wxApp {
public:
    CmnApp();
    ~CmnApp() override;

    bool OnInit() override;
    int OnExit() override;

    wxString getversionstring() const;
    wxString getprogramnameandversion() const;
    // 0 for the text-file format "Windows", 1 "Unix", 2 "Mac", 0 for anything else.
    int gettextfileformat() const;

    wxFrame* getmainframe() const { return m_pMainFrame; }
    // Default options of new documents and the settings bits, as the engine reads them.
    AppOptions& options() { return m_options; }
    // The PDF settings new documents take.
    PDFFORMAT& pdfformat() { return m_pdfformat; }

    void readpdfsettings(wxConfigBase* config);
    void writepdfsettings(wxConfigBase* config);

protected:
    virtual void readdefaultoptions() = 0;
    virtual void readsettings(wxConfigBase* config) = 0;
    virtual uint32_t packsettings() const = 0;
    virtual wxFrame* createmainframe() = 0;
    virtual void setmainframeicon() {}

    // The global configuration; ours is made when there is none.
    static wxConfigBase* getconfiguration();

    wxFrame* m_pMainFrame = nullptr;
    AppOptions m_options;
    GeneralKeys m_general;
    PDFFORMAT m_pdfformat;
    // The user confirmed option "-c": nothing is written at exit.
    bool m_bDeleteConfiguration = false;

private:
    std::unique_ptr<ShellHost> m_pHost;
};

CmnApp* getcmnapp();
