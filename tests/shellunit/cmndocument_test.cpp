/*
 * Tests the document base class through two stubs: PlainDocument gives every pure hook a
 * do-nothing body that reports success, and WritingDocument writes twelve bytes when saved. The
 * tests therefore exercise only the base class's own fields, its PDF-format reset and its save
 * path. The save test makes SafeFileWriter's before-rename hook fail, then clears it before the
 * second save. The hook is set on the class, not on the document, so it would otherwise cut that
 * save short too.
 */
#include "cmndocument.h"
#include "safefilewriter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>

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

class WritingDocument : public PlainDocument {
public:
    int writefile(wxOutputStream& stream) override {
        stream.WriteAll("new contents", 12);
        return 0;
    }
};

// Reads the file in 256-byte pieces until Read returns 0. A file that cannot be opened yields an
// empty string, which then simply fails the comparison.
std::string contentsof(const wxString& path) {
    wxFFile file(path, wxT("rb"));
    std::string bytes;
    char buffer[256];
    for (size_t got; file.IsOpened() && (got = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    return bytes;
}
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
    // While m_bOwnPdfFormat is set, resetpdfformat leaves the edited font size of 5 in place; once
    // it is cleared, the same call restores the factory size.
    document.resetpdfformat();
    EXPECT_EQ(document.m_PdfFormat.iFontSize, 5) << "confirmed settings are not replaced";
    document.m_bOwnPdfFormat = false;
    document.resetpdfformat();
    EXPECT_EQ(document.m_PdfFormat.iFontSize, factory.iFontSize);
}

// A save that ends after the new contents were written, before they replaced the file (as a
// crash there would), leaves the old file as it was and no temporary file; the next save works.
TEST(DocumentBase, AnInterruptedSaveLeavesTheOldFile) {
    // mkdtemp rewrites the six X in place, so the template must be a writable array.
    char folder[] = "/tmp/qpl-doc-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const wxString path = wxString(folder) + wxT("/round.qpl");
    {
        wxFFile old(path, wxT("wb"));
        old.Write("old", 3);
    }
    WritingDocument document;
    {
        wxLogNull quiet;
        SafeFileWriter::setbeforerename([](const wxString&) { return false; });
        EXPECT_FALSE(document.OnSaveDocument(path));
        SafeFileWriter::setbeforerename({});
    }
    EXPECT_EQ(contentsof(path), "old");
    wxArrayString files;
    // One entry, hidden files included, means no temporary file was left beside round.qpl.
    EXPECT_EQ(wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);
    EXPECT_TRUE(document.OnSaveDocument(path));
    EXPECT_EQ(contentsof(path), "new contents");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
