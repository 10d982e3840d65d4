#pragma once
// The base of the program's documents: the library's document plus the fields the engine shares
// (through CmnDocumentData) and the PDF settings of the document. It logs opening, saving and
// closing, guards Save and Save As against re-entry, reads the built-in example from memory and
// saves through a temporary file renamed over the old one, so that a failed save never destroys
// the old file.

#include "docmanager.h"
#include "documentdata.h"
#include "pdfformat.h"
#include "previewframe.h"

#include <wx/docview.h>
#include <wx/stream.h>

class SafeFileWriter;
class wxDialog;
class wxFrame;
class wxOutputStream;
class wxWindow;

// The library's Save As, except that the name written carries the template's extension (see
// withextension), the question before a file is replaced is asked about that name, and the
// chosen name is dropped when the main frame was closed while the file selector was shown.
bool saveasnewname(wxDocument& document);

class CmnDocument : public wxDocument, public virtual CmnDocumentData, public PreviewKeeper {
    wxDECLARE_ABSTRACT_CLASS(CmnDocument);

public:
    CmnDocument();
    ~CmnDocument() override;

    // Takes the application's PDF settings unless this document has its own.
    void resetpdfformat();

    // What every concrete document implements.
    virtual bool createlines() = 0;
    virtual void refreshderiveddata() = 0;
    virtual int writefile(wxOutputStream& stream) = 0;
    virtual int readfile(wxInputStream& stream) = 0;
    virtual void doaftercreationofexamplefile() {}
    virtual bool exportpdf(const wxString& path, wxOutputStream& stream, wxWindow* parent) = 0;
    virtual void refreshframes() = 0;

    bool Save() override;
    bool SaveAs() override;
    // Opening a file makes the view only once the file was read: a refused file is never shown.
    bool OnCreate(const wxString& path, long flags) override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnNewDocument() override;
    bool Close() override;

    // Writes the document as a PDF file: with the default settings, or on settings chosen in
    // the PDF settings dialog, through the safe file writer, which replaces the file at path only
    // when the export succeeded; a file it cannot write is refused before the dialog. True when
    // done or given up; false asks the caller to show the settings again.
    virtual bool createpdf(const wxString& path, bool usedefaults);
    // Reads the built-in example from memory.
    bool readexample();
    // Reads the document from a stream: false when the reader failed (it has told the user).
    bool loadobject(wxInputStream& stream);
    // Marks the document modified and brings its derived data and windows up to date.
    void documentchanged();
    // The name the user reads in the document's window titles and log lines: its title, or for
    // a document opened from a file (which has no title of its own) the file's name.
    wxString getprintablename() const;
    // Writes a line about this document to the session log: the format's one "%s" becomes the
    // printable name.
    void lognamed(const wxString& format) const;
    // Writes the printable name, a colon and what changed to the session log.
    void logchange(const wxString& what) const;
    // The printable name followed by the suffix (": Conditions").
    wxString makewindowtitle(const wxString& suffix) const;
    // The export puts its file in place once it was written completely; false when that failed.
    // Without a file of the command (a test writing into a stream) there is nothing to do.
    bool commitpdffile();
    // Why the file of the running PDF command could not be saved; empty when not known.
    wxString pdffilefailure() const;
    // Forgets the password typed for an export.
    void clearpdfpassword();

    // The path names the built-in example: its bare name, and only while the document manager
    // opens the example; on this system a real file may carry the same name.
    bool isexamplepath(const wxString& path) const;

    PDFFORMAT m_PdfFormat;          // this document's PDF export settings
    wxString m_strPdfPassword;      // typed for one protected export, cleared before the next
    bool m_bPdfFormatTaken = false; // holds a copy of the application's settings
    wxDialog* m_pPdfFormatDialog = nullptr;
    bool m_bOwnPdfFormat = false; // confirmed for this document, not replaced by the defaults
    SafeFileWriter* m_pPdfFile = nullptr; // the file of the running PDF command
    bool m_bSaveGuard = false;
    bool m_bSaveAsGuard = false;

protected:
    bool DoOpenDocument(const wxString& path) override;
    bool DoSaveDocument(const wxString& path) override;

private:
    PendingView m_pendingview;
};
