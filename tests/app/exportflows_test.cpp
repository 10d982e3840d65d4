// The view's export commands as far as the shell leads them: the file dialogs, the file name
// of a PDF and the question before a file is replaced.
#include "apprun.h"
#include "commandids.h"
#include "docmanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "modalsafety.h"
#include "poolsapp.h"
#include "recordingview.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>

#include <cstdlib>
#include <string>

TEST(ExportFlows, TextAndPdfFileDialogs) {
    AppRun app;
    EXPECT_EQ(app.run({}, "ChildExports"), 0);
}

namespace {

RecordingView* newview() {
    wxGetApp().getdocmanager()->CloseDocuments(true);
    // The frames and views of the closed documents go at the next idle time.
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocumentsVector().empty() &&
               wxPendingDelete.IsEmpty();
    });
    RecordingView::reset();
    RecordingDocument::reset();
    dialogs().clear();
    RecordingDocument* document = newrecordingdocument();
    return document ? dynamic_cast<RecordingView*>(document->GetFirstView()) : nullptr;
}

wxString readfile(const wxString& path) {
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

void writefile(const wxString& path, const wxString& text) {
    wxFFile(path, wxT("w")).Write(text);
}

// Records the file types and the preselected one of the next file dialog, and cancels it.
void recordfiletypes(wxString& wildcard, int& index) {
    dialogs().answers.push_back([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            wildcard = files->GetWildcard();
            index = files->GetFilterIndex();
        }
        return static_cast<int>(wxID_CANCEL);
    });
}

void createpdf(RecordingView* view) {
    wxCommandEvent command(wxEVT_MENU, ID_CREATEPDF);
    view->oncreatepdf(command);
}

void saveastext(RecordingView* view) {
    wxCommandEvent command(wxEVT_MENU, ID_SAVEASTEXTFILE);
    view->onsaveastextfile(command);
}

} // namespace

// Whoever adds ".pdf", the question is asked about the name that is written, before anything is
// written to it.
TEST(ChildExports, APdfNameGetsItsExtensionBeforeItsOverwriteQuestion) {
    ScratchFolder folder;
    const wxString report = folder.file(wxT("report"));
    writefile(report + wxT(".pdf"), wxT("last week's report"));

    RecordingView* view = newview();
    ASSERT_NE(view, nullptr);
    dialogs().choosefile(report);
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
    createpdf(view);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].message, wxT("Create a PDF document"));
    EXPECT_EQ(dialogs().shown[1].title, wxT("Create a PDF document"));
    EXPECT_EQ(dialogs().shown[1].message,
              report + wxT(".pdf already exists.\nDo you want to replace it?"));
    EXPECT_TRUE(RecordingDocument::s_calls.empty());
    EXPECT_EQ(readfile(report + wxT(".pdf")), wxT("last week's report"));

    dialogs().clear();
    dialogs().choosefile(report);
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    createpdf(view);
    ASSERT_EQ(RecordingDocument::s_calls.size(), 1u);
    EXPECT_EQ(RecordingDocument::s_calls[0].first, report + wxT(".pdf"));
    EXPECT_FALSE(RecordingDocument::s_calls[0].second);

    // A new name gets its extension without a question, after its closing point once; "pdf" in
    // any case stays as it is.
    struct Case {
        wxString typed, written;
    };
    for (const Case& c :
         {Case{wxT("fresh"), wxT("fresh.pdf")}, Case{wxT("n5."), wxT("n5.pdf")},
          Case{wxT("x.PDF"), wxT("x.PDF")}, Case{wxT("notes.txt"), wxT("notes.txt.pdf")}}) {
        RecordingDocument::reset();
        dialogs().clear();
        dialogs().choosefile(folder.file(c.typed));
        createpdf(view);
        EXPECT_EQ(dialogs().shown.size(), 1u) << c.typed;
        ASSERT_EQ(RecordingDocument::s_calls.size(), 1u) << c.typed;
        EXPECT_EQ(RecordingDocument::s_calls[0].first, folder.file(c.written));
    }
    wxGetApp().getdocmanager()->CloseDocuments(true);
}

// With the default settings chosen, the settings dialog is shown again for as long as the
// document is not done.
TEST(ChildExports, APdfIsAskedForUntilTheDocumentIsDone) {
    ScratchFolder folder;
    RecordingView* view = newview();
    ASSERT_NE(view, nullptr);
    CmnApp& app = wxGetApp();
    app.m_iPdfFileTypeIndex = 1;
    RecordingDocument::s_iRefusals = 2;
    dialogs().choosefile(folder.file(wxT("out.pdf")), 1);
    createpdf(view);
    const std::vector<std::pair<wxString, bool>> expected = {{folder.file(wxT("out.pdf")), true},
                                                             {folder.file(wxT("out.pdf")), false},
                                                             {folder.file(wxT("out.pdf")), false}};
    EXPECT_EQ(RecordingDocument::s_calls, expected);
    EXPECT_EQ(app.m_iPdfFileTypeIndex, 1);

    // A protected default needs a password, which the default file type cannot ask for.
    wxString wildcard;
    int index = -1;
    app.pdfformat().iEncryption = 1;
    recordfiletypes(wildcard, index);
    createpdf(view);
    EXPECT_EQ(wildcard, wxT("PDF File (*.pdf)|*.pdf"));
    EXPECT_EQ(index, 0);
    app.pdfformat().iEncryption = 0;
    recordfiletypes(wildcard, index);
    createpdf(view);
    EXPECT_EQ(wildcard, wxT("PDF File (*.pdf)|*.pdf|PDF File - Default Settings (*.pdf)|*.pdf"));
    EXPECT_EQ(index, 1);
    app.m_iPdfFileTypeIndex = 0;

    // A view that declines a reduced export stops before the dialog.
    dialogs().clear();
    RecordingView::s_bDeclineReducedPdf = true;
    createpdf(view);
    EXPECT_TRUE(dialogs().shown.empty());
    wxGetApp().getdocmanager()->CloseDocuments(true);
}

TEST(ChildExports, TheTextExportHandsTheChosenFileAndTypeToTheView) {
    ScratchFolder folder;
    RecordingView* view = newview();
    ASSERT_NE(view, nullptr);

    wxString wildcard;
    int index = -1;
    recordfiletypes(wildcard, index);
    saveastext(view);
    EXPECT_EQ(wildcard, wxT("Text File (*.txt) Windows|*.txt|Text File (*.txt) Unix|*.txt|Text "
                            "File (*.txt) Mac|*.txt"));
    EXPECT_EQ(index, wxGetApp().gettextfileformat());
    EXPECT_EQ(dialogs().shown.back().message, wxT("Create a Text File"));
    EXPECT_EQ(RecordingView::s_finished, std::vector<bool>{false});
    EXPECT_TRUE(RecordingView::s_exported.empty());

    RecordingView::s_strFilter = wxT("A (*.a)|*.a|B (*.b)|*.b");
    RecordingView::s_iSelected = 1;
    recordfiletypes(wildcard, index);
    saveastext(view);
    EXPECT_EQ(wildcard, RecordingView::s_strFilter);
    EXPECT_EQ(index, 1);

    RecordingView::reset();
    dialogs().choosefile(folder.file(wxT("lines.txt")));
    saveastext(view);
    ASSERT_EQ(RecordingView::s_exported.size(), 1u);
    EXPECT_EQ(RecordingView::s_exported[0].first, folder.file(wxT("lines.txt")));
    EXPECT_EQ(RecordingView::s_finished, std::vector<bool>{true});

    dialogs().clear();
    RecordingView::reset();
    RecordingView::s_bDeclineReducedText = true;
    saveastext(view);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_TRUE(RecordingView::s_finished.empty());
    wxGetApp().getdocmanager()->CloseDocuments(true);
}

// Save As asks about the name that is written too: the chooser's own question was about the
// name as typed, before the document's extension was added.
TEST(ChildExports, SaveAsAsksAboutTheNameWithItsExtension) {
    ScratchFolder folder;
    const wxString old = folder.file(wxT("old"));
    writefile(old + wxT(".qpl"), wxT("last week's round"));
    DocumentManager& documents = *wxGetApp().getdocmanager();
    documents.CloseDocuments(true);
    documents.openexample();
    wxDocument* example = documents.GetCurrentDocument();
    ASSERT_NE(example, nullptr);

    dialogs().clear();
    dialogs().choosefile(old);
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
    EXPECT_FALSE(example->SaveAs());
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].title, wxT("Save As"));
    EXPECT_EQ(dialogs().shown[1].message,
              old + wxT(".qpl already exists.\nDo you want to replace it?"));
    EXPECT_EQ(readfile(old + wxT(".qpl")), wxT("last week's round"));

    dialogs().clear();
    dialogs().choosefile(old);
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    EXPECT_TRUE(example->SaveAs());
    EXPECT_EQ(example->GetFilename(), old + wxT(".qpl"));
    EXPECT_NE(readfile(old + wxT(".qpl")), wxT("last week's round"));
    documents.CloseDocuments(true);
}

// The program is closed while an export's file chooser is up: the document and its view go with
// it, and the export, which waited for the chooser, ends without touching them.
TEST(ExportFlows, TheProgramClosedWhileAnExportAsksForItsFileEndsIt) {
    for (const char* command : {"pdf", "text"}) {
        AppRun app;
        setenv("QPL_EXPORTCLOSE", command, 1);
        EXPECT_EQ(app.run({}, "ChildExportClose"), 0) << command;
        unsetenv("QPL_EXPORTCLOSE");
    }
}

TEST(ChildExportClose, Case) {
    const std::string command = getenv("QPL_EXPORTCLOSE") ? getenv("QPL_EXPORTCLOSE") : "";
    const wxWeakRef<RecordingView> view(newview());
    ASSERT_TRUE(view);
    dialogs().answers.push_back([](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog] {
            waitforchooser(dynamic_cast<wxFileDialog*>(dialog));
            g_frame->Close();
            endmodal(dialog, wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
    if (command == "pdf")
        createpdf(view.get());
    else
        saveastext(view.get());
    EXPECT_EQ(dialogs().shown.size(), 1u);
    EXPECT_TRUE(pumpuntil([] { return g_frame == nullptr; }));
    EXPECT_FALSE(view);
}
