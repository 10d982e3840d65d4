#pragma once
// What a PDF export shows the user while it runs: its closing message box, its progress dialog
// with Cancel, the busy cursor and its error lines. The program shows real windows; tests
// install a recorder and run the export without a display.

#include <wx/string.h>

class wxWindow;

class PdfExportUi {
public:
    virtual ~PdfExportUi() = default;
    // A message box with OK; style carries the icon (wxICON_EXCLAMATION, wxICON_WARNING,
    // wxICON_INFORMATION).
    virtual void message(const wxString& text, const wxString& caption, long style,
                         wxWindow* parent) = 0;
    // The progress dialog of a long export, application-modal, with Cancel.
    virtual void openprogress(const wxString& caption, const wxString& text, int maximum) = 0;
    // Moves it to value with the text; false once the user has cancelled.
    virtual bool updateprogress(int value, const wxString& text) = 0;
    virtual void hideprogress() = 0;
    virtual void closeprogress() = 0;
    // Ends the busy cursor that the command started.
    virtual void endbusycursor() = 0;
    // An error line of the session (fonts or replacement table missing).
    virtual void logerror(const wxString& text) = 0;
};

// The installed interface: the windows of the program unless a test installed its own.
PdfExportUi& pdfexportui();
// Installs an interface (not owned); nullptr restores the program's windows.
void installpdfexportui(PdfExportUi* ui);
