#pragma once
// The base of the program's documents: the library's document plus the fields the engine shares
// (through CmnDocumentData) and the PDF settings of the document.

#include "documentdata.h"
#include "pdfformat.h"

#include <wx/docview.h>
#include <wx/stream.h>

class wxDialog;
class wxFrame;
class wxOutputStream;
class wxWindow;

class CmnDocument : public wxDocument, public virtual CmnDocumentData {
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

    PDFFORMAT m_PdfFormat;          // this document's PDF export settings
    wxString m_strPdfPassword;      // typed for one protected export, cleared before the next
    bool m_bPdfFormatTaken = false; // holds a copy of the application's settings
    wxDialog* m_pPdfFormatDialog = nullptr;
    bool m_bOwnPdfFormat = false; // confirmed for this document, not replaced by the defaults
    bool m_bSaveGuard = false;
    bool m_bSaveAsGuard = false;
    wxFrame* m_pPreviewFrame = nullptr;
};
