#include "cmndocument.h"

#include "cmnapp.h"

CmnDocument::CmnDocument() {
    resetpdfformat();
}

CmnDocument::~CmnDocument() = default;

void CmnDocument::resetpdfformat() {
    if (m_bOwnPdfFormat)
        return;
    // Without an application object (tools, tests) the factory values stand in for its defaults.
    if (CmnApp* app = getcmnapp())
        m_PdfFormat.copy(app->pdfformat());
    else
        sethardcodedpdfvalues(&m_PdfFormat, -1);
    m_bPdfFormatTaken = true;
}
