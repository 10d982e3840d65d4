// The PDF report: a table of documents and settings, each file checked with qpdf and poppler.
#include "pdffixtures.h"

#include "pdfformat.h"
#include "poolspdfdocument.h"

#include <gtest/gtest.h>

TEST(PdfExport, Example) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = exampledocument();
    ASSERT_TRUE(document);
    const wxString path = folder.file(wxT("example.pdf"));
    EXPECT_TRUE(exporttofile(*document, path));
    // Exactly one box is expected, the success message; any error or extra question would add a
    // second.
    ASSERT_EQ(recorder.ui.boxes.size(), 1u);
    EXPECT_TRUE(
        recorder.ui.lastmessage().StartsWith(wxT("PDF '") + path + wxT("' successfully created.")))
        << recorder.ui.lastmessage();
    // qpdfcheck runs a second time only to print its report when the check fails.
    EXPECT_TRUE(checkpasses(qpdfcheck(path))) << qpdfcheck(path);
    const std::string info = pdfinfo(path);
    // pdfinfo pads each field name to a fixed column, so the spaces in these expected strings must
    // match exactly.
    EXPECT_TRUE(contains(info, "Title:           Quintiplex 2")) << info;
    EXPECT_TRUE(contains(info, "Keywords:        Quintiplex Toto")) << info;
    // The page is 841.89 points high, and pdfinfo names the size A4.
    EXPECT_TRUE(contains(info, "x 841.89 pts (A4)")) << info;
    const std::string text = pdftext(path);
    EXPECT_TRUE(contains(text, "Ticket No. 1 of 1 (Line 1-10)")) << text;
    EXPECT_TRUE(contains(text, "Hamburger SV - Werder Bremen")) << text;
    wxCopyFile(path, wxT("/tmp/pdfout/example.pdf"));
}
