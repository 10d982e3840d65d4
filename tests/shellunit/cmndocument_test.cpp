#include "cmndocument.h"

#include <gtest/gtest.h>

namespace {
class PlainDocument : public CmnDocument {
public:
    bool createlines() override { return true; }
    void refreshderiveddata() override {}
    int writefile(wxOutputStream&) override { return 0; }
    int readfile(wxInputStream&) override { return 0; }
    bool exportpdf(const wxString&, wxOutputStream&, wxWindow*) override { return true; }
    void refreshframes() override {}
};
} // namespace

TEST(DocumentBase, StartsWithTheDefaultsAndKeepsItsOwnPdfSettings) {
    PlainDocument document;
    EXPECT_EQ(document.m_iFileVersion, 0);
    EXPECT_EQ(document.m_iImportType, 0);
    EXPECT_FALSE(document.m_bCurrentStatus_IsAnImportedTextfile);
    EXPECT_FALSE(document.m_bNeedsNewName);
    EXPECT_EQ(document.m_iSourceWindowId, 0);
    EXPECT_TRUE(document.m_bPdfFormatTaken);
    const PDFFORMAT factory;
    EXPECT_TRUE(arePDFFORMATsequal(&document.m_PdfFormat, &factory));

    document.m_PdfFormat.iFontSize = 5;
    document.m_bOwnPdfFormat = true;
    document.resetpdfformat();
    EXPECT_EQ(document.m_PdfFormat.iFontSize, 5) << "confirmed settings are not replaced";
    document.m_bOwnPdfFormat = false;
    document.resetpdfformat();
    EXPECT_EQ(document.m_PdfFormat.iFontSize, factory.iFontSize);
}
