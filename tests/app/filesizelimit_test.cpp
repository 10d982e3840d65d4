// The program started under a file-size limit, as a user's shell or a service sets one
// (ulimit -f): a save beyond it is refused as on a full disk, and the program lives on.
#include "apprun.h"
#include "docmanager.h"
#include "germancatalog.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "printtofile.h"
#include "safefilewriter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/log.h>

#include <cerrno>
#include <unistd.h>
#include <vector>

// Below the example document saved, above the old file and the configuration the program writes
// at exit.
constexpr unsigned long long kLimit = 1024;

TEST(FileSizeLimit, ASaveBeyondTheLimitIsRefusedAndTheProgramLivesOn) {
    AppRun app;
    app.limitfilesize(kLimit);
    // A signal ending the program would give 128 and its number.
    EXPECT_EQ(app.run({}, "ChildFileSizeLimit"), 0);
}

// Save As of the changed example over an older file, through a temporary file beside it and in
// place, where the file has a second hard link.
TEST(ChildFileSizeLimit, ASaveBeyondTheLimitKeepsTheOldFileAndTheChangedDocument) {
    DocumentManager& documents = *wxGetApp().getdocmanager();
    const std::string old(200, 'o');
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "through a temporary");
        ScratchFolder folder;
        const wxString path = folder.file(wxT("round.qpl"));
        {
            wxFFile file(path, wxT("wb"));
            ASSERT_TRUE(file.Write(old.data(), old.size()) == old.size() && file.Close());
        }
        if (linked) {
            ASSERT_EQ(link(path.fn_str(), folder.file(wxT("copy.qpl")).fn_str()), 0);
        }
        documents.CloseDocuments(true);
        documents.openexample();
        wxDocument* example = documents.GetCurrentDocument();
        ASSERT_NE(example, nullptr);
        example->Modify(true);

        dialogs().clear();
        dialogs().choosefile(path);
        dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
        g_frame->ProcessCommand(wxID_SAVEAS);

        // The failure goes through the log, as that of a full disk does.
        wxLog::FlushActive();
        ASSERT_FALSE(dialogs().shown.empty());
        const wxString message = dialogs().shown.back().message;
        EXPECT_TRUE(message.StartsWith(wxT("The file \"") + path + wxT("\" could not be saved: ")))
            << message;
        EXPECT_TRUE(filebytes(path) == old);
        // Neither a temporary nor a copy of the old contents stays beside the file.
        wxArrayString files;
        wxDir::GetAllFiles(folder.path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        files.Sort();
        const std::vector<wxString> kept =
            linked ? std::vector<wxString>{folder.file(wxT("copy.qpl")), path}
                   : std::vector<wxString>{path};
        EXPECT_EQ(std::vector<wxString>(files.begin(), files.end()), kept);
        ASSERT_EQ(documents.GetCurrentDocument(), example);
        EXPECT_TRUE(example->IsModified());
    }
    documents.CloseDocuments(true);
    dialogs().clear();
}

// A print to a file beyond the limit: GTK cannot write its pages, and the message names the file
// and says why in the user's language, not in the system's English ("File too large").
TEST(ChildFileSizeLimit, APrintToAFileBeyondTheLimitSaysWhyInTheUsersLanguage) {
    DocumentManager& documents = *wxGetApp().getdocmanager();
    documents.CloseDocuments(true);
    documents.openexample();
    ASSERT_NE(documents.GetCurrentDocument(), nullptr);
    GermanCatalog german(wxT(QPL_BUILD_DIR));
    ASSERT_TRUE(german.isok());
    const wxString expected =
        _("Sorry, could not save this file.") + wxT("\n\n") +
        wxString::Format(_("The file \"%s\" could not be saved: %s"), fileprinteroutput(),
                         SafeFileWriter::systemcause(EFBIG));
    EXPECT_TRUE(expected.StartsWith(wxT("Leider"))) << expected.utf8_string();
    EXPECT_EQ(printtofilemessages(g_frame, documents.getprintdialogdata()),
              std::vector<std::string>{expected.utf8_string()});
    EXPECT_FALSE(wxFileExists(fileprinteroutput()));
    documents.CloseDocuments(true);
}
