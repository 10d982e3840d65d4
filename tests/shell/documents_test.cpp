/*
 * Checks how documents open, save, close and fail through the running application's document
 * manager. It covers the built-in example, Save and Save As with their dialogs, files the reader
 * refuses, failed and write-protected saves, names with capitals, bare points or question marks,
 * the filters of the Open dialogs, and multi-window mode. File dialogs and message boxes go
 * through dialogs(), which records each box shown and takes queued answers and chosen file names.
 * What was logged is read back from the text of the session log window. Every test begins with
 * closeall, and every test that writes files writes them only into a ScratchFolder.
 */
#include "commandids.h"
#include "docmanager.h"
#include "framemanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "sessionlog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

// The whole text of the log window's control. The helpers below re-read it on each call, so they
// always see the latest lines.
wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

// The log text ends with a newline, so BeforeLast drops that newline and AfterLast then takes the
// last line. AfterFirst removes everything up to the first space, for example "stamp: File x
// opened\n" gives "File x opened".
wxString lastlogline() {
    return logtext().BeforeLast(wxT('\n')).AfterLast(wxT('\n')).AfterFirst(wxT(' '));
}

// Counts every occurrence of text anywhere in the log, not whole lines. The search restarts one
// character past each match, so overlapping matches count too.
int countlines(const wxString& text) {
    int count = 0;
    for (size_t at = logtext().find(text); at != wxString::npos; at = logtext().find(text, at + 1))
        ++count;
    return count;
}

void closeall() {
    dialogs().clear();
    // The argument true closes every document without asking.
    documents().CloseDocuments(true);
    // The frames and views of the closed documents go at the next idle time.
    pumpuntil([] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
}

} // namespace

TEST(Documents, TheExampleOpensFromMemoryAndMustBeSavedUnderANewName) {
    closeall();
    ScratchFolder folder;
    // Taken before opening, to show below that opening the example adds nothing to the file
    // history.
    const size_t history = documents().GetHistoryFilesCount();
    g_frame->ProcessCommand(ID_EXAMPLE);
    PoolsDocument* example = current();
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(lastlogline(), wxT("File example.qpl opened"));
    EXPECT_EQ(example->GetTitle(), wxT("example.qpl"));
    EXPECT_EQ(example->GetFilename(), wxT("example.qpl"));
    EXPECT_TRUE(example->m_bNeedsNewName);
    EXPECT_EQ(example->m_iFileVersion, 2171);
    EXPECT_EQ(example->m_iMatches, 12);
    EXPECT_EQ(example->m_iLinesPresent, 10);
    EXPECT_EQ(example->m_iLinesPerTicket, 12);
    EXPECT_TRUE(example->m_bAnalysisAvailable);
    EXPECT_EQ(documents().GetHistoryFilesCount(), history) << "the example is no file";
    // The document's title leads the main frame's title, so Find returns 0.
    EXPECT_EQ(g_frame->GetTitle().Find(wxT("example.qpl")), 0);

    // Save asks for a name; the file is written, logged and named in the window lists.
    const wxString path = folder.file(wxT("round.qpl"));
    dialogs().clear();
    // The next file dialog is answered with this path, so Save, which must ask because the example
    // needs a new name, writes there.
    dialogs().choosefile(path);
    EXPECT_TRUE(example->Save());
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_EQ(lastlogline(), wxT("File ") + path + wxT(" saved"));
    EXPECT_FALSE(example->m_bNeedsNewName);
    EXPECT_EQ(example->GetFilename(), path);
    wxMenu* menu = wxGetApp().getframemanager()->getwindowmenu(g_frame);
    // After the save, the main frame's window menu names the new file at its position 7.
    EXPECT_TRUE(menu->FindItemByPosition(7)->GetItemLabelText().Contains(wxT("round.qpl")));

    // Closing logs once; a second close answers true without asking again.
    dialogs().clear();
    EXPECT_TRUE(example->Close());
    // The second Close must return true without asking again and must not log a second close.
    EXPECT_TRUE(example->Close());
    EXPECT_EQ(countlines(wxT("File ") + path + wxT(" closed")), 1);
    // Removing the views takes away the last reference to the document, so no document is current
    // and the main frame falls back to the bare application name.
    example->DeleteAllViews();
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(g_frame->GetTitle(), wxT("Quintiplex"));

    // Opened again, it is the same round.
    PoolsDocument* reopened =
        dynamic_cast<PoolsDocument*>(documents().CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(lastlogline(), wxT("File ") + path + wxT(" opened"));
    EXPECT_FALSE(reopened->m_bNeedsNewName);
    EXPECT_EQ(reopened->m_iMatches, 12);
    EXPECT_EQ(reopened->m_apMatches[0]->m_strName, wxT("Hamburger SV - Werder Bremen"));
    EXPECT_EQ(documents().GetHistoryFile(0), path);
    closeall();
}

// The example is no file of the user's: Save is offered from the start, from the menu, the
// tool bar and Ctrl+S, and asks for a name.
TEST(Documents, SaveOfTheExampleIsEnabledAndCtrlSAsksForAName) {
    closeall();
    ScratchFolder folder;
    g_frame->ProcessCommand(ID_EXAMPLE);
    PoolsDocument* example = current();
    ASSERT_NE(example, nullptr);
    ASSERT_FALSE(example->IsModified());
    wxMenuBar* bar = g_frame->GetMenuBar();
    // UpdateMenus runs the update handlers now, so IsEnabled reflects the current state; the tool
    // bar is updated at idle time, so it is awaited instead.
    bar->UpdateMenus();
    EXPECT_TRUE(bar->FindItem(ID_FILE_SAVE)->IsEnabled());
    EXPECT_TRUE(pumpuntil([] { return g_frame->GetToolBar()->GetToolEnabled(ID_FILE_SAVE); }));

    // Ctrl+S goes to the active window, so the main frame has to be active before the key is sent.
    g_frame->Raise();
    ASSERT_TRUE(pumpuntil([] { return g_frame->IsActive(); }));
    wxUIActionSimulator keys;
    dialogs().clear();
    keys.Char('s', wxMOD_CONTROL);
    // No file name is queued, so the Save As dialog appears and is cancelled, and the example
    // still needs a new name.
    ASSERT_TRUE(pumpuntil([] { return !dialogs().shown.empty(); }));
    EXPECT_EQ(dialogs().shown[0].message, wxT("Save As"));
    EXPECT_TRUE(example->m_bNeedsNewName) << "cancelled: still the example";

    const wxString path = folder.file(wxT("mine.qpl"));
    dialogs().clear();
    dialogs().choosefile(path);
    keys.Char('s', wxMOD_CONTROL);
    // The file appears first and the document takes its new name after that, so the two are
    // awaited separately.
    ASSERT_TRUE(pumpuntil([&] { return wxFileExists(path); }));
    pumpuntil([&] { return example->GetFilename() == path; });
    EXPECT_FALSE(example->m_bNeedsNewName);
    EXPECT_EQ(example->GetFilename(), path);
    // Saved under its name and unchanged, it has nothing to save.
    bar->UpdateMenus();
    EXPECT_FALSE(bar->FindItem(ID_FILE_SAVE)->IsEnabled());
    closeall();
}

// A file the reader refuses is never shown nor logged as opened, and the open document stays:
// the reader's one message is all that happens. A sound file then replaces the document.
TEST(Documents, ARefusedFileChangesNothingButItsOneMessage) {
    closeall();
    ScratchFolder folder;
    const wxString sound = folder.file(wxT("sound.qpl"));
    documents().openexample();
    ASSERT_NE(current(), nullptr);
    // Writes a valid round to disk; its bytes are read back below so that the second case can cut
    // the file in half.
    ASSERT_TRUE(current()->OnSaveDocument(sound));
    closeall();
    wxFileInputStream soundfile(sound);
    ASSERT_TRUE(soundfile.IsOk());
    const size_t soundsize = soundfile.GetLength();
    std::vector<char> bytes(soundsize);
    soundfile.ReadAll(bytes.data(), soundsize);

    struct Case {
        const wchar_t* name;
        std::string contents;
        const wchar_t* message; // %s: the path
        bool fromthemenu;
    };
    const std::string truncated(bytes.data(), soundsize / 2);
    // Each case writes its contents to its own file, tries to open it, and expects exactly one
    // message. Plain text is taken as no file of this type. A file cut in half, or an empty one,
    // is reported as a read error. Cases from the menu also record the Open dialog, so two boxes
    // appear there.
    const Case cases[] = {
        {L"text.qpl", "just some words", L"File %s is not a Quintiplex-File!", false},
        {L"text2.qpl", "just some words", L"File %s is not a Quintiplex-File!", true},
        {L"half.qpl", truncated, L"Error reading the file %s", false},
        {L"half2.qpl", truncated, L"Error reading the file %s", true},
        {L"empty.qpl", std::string(), L"Error reading the file %s", false},
    };

    documents().openexample();
    PoolsDocument* example = current();
    ASSERT_NE(example, nullptr);
    const size_t history = documents().GetHistoryFilesCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder.file(c.name);
        {
            wxFileOutputStream out(path);
            out.WriteAll(c.contents.data(), c.contents.size());
        }
        const wxString before = logtext();
        const wxString title = g_frame->GetTitle();
        dialogs().clear();
        if (c.fromthemenu) {
            dialogs().choosefile(path);
            g_frame->ProcessCommand(wxID_OPEN);
        } else {
            // Opened silently, a refused file yields no document at all.
            EXPECT_EQ(documents().CreateDocument(path, wxDOC_SILENT), nullptr);
        }
        const wxString message = wxString::Format(c.message, path);
        pumpuntil(
            [&] { return !dialogs().shown.empty() && dialogs().shown.back().message == message; });
        ASSERT_FALSE(dialogs().shown.empty());
        EXPECT_EQ(dialogs().shown.back().message, message);
        EXPECT_EQ(dialogs().shown.size(), c.fromthemenu ? 2u : 1u) << "the one message box";
        // Everything logged before must stay unchanged, and the one new line must end with the
        // message.
        ASSERT_TRUE(logtext().StartsWith(before));
        const wxString added = logtext().Mid(before.length());
        EXPECT_EQ(added.Freq(wxT('\n')), 1) << added;
        EXPECT_TRUE(added.EndsWith(wxT(": ") + message + wxT("\n"))) << added;
        // The refused file must not replace the example, its view, the main frame's title or the
        // file history.
        ASSERT_EQ(current(), example) << "the example stays open";
        EXPECT_EQ(documents().GetDocumentsVector().size(), 1u);
        EXPECT_EQ(g_frame->getcanvas()->getview(), example->GetFirstView());
        EXPECT_EQ(g_frame->GetTitle(), title);
        EXPECT_EQ(documents().GetHistoryFilesCount(), history);
    }

    const wxString before = logtext();
    // A sound file does replace the example: the example's close is logged before the new file's
    // open, and the open is the last line.
    PoolsDocument* opened =
        dynamic_cast<PoolsDocument*>(documents().CreateDocument(sound, wxDOC_SILENT));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(current(), opened);
    EXPECT_EQ(documents().GetDocumentsVector().size(), 1u);
    EXPECT_EQ(g_frame->getcanvas()->getview(), opened->GetFirstView());
    EXPECT_EQ(g_frame->GetTitle().Find(wxT("sound.qpl")), 0);
    const wxString added = logtext().Mid(before.length());
    EXPECT_TRUE(added.Contains(wxT(": File example.qpl closed\n")));
    EXPECT_TRUE(added.EndsWith(wxT(": File ") + sound + wxT(" opened\n"))) << added;
    closeall();
}

TEST(Documents, SaveAsIgnoresASecondSaveAsWhileItsDialogIsOpen) {
    closeall();
    ScratchFolder folder;
    documents().openexample();
    PoolsDocument* document = current();
    ASSERT_NE(document, nullptr);
    dialogs().clear();
    bool reentered = true;
    // This answer runs while the first Save As dialog is still open and calls SaveAs again. That
    // nested call must return false without showing a second dialog, and the answer then cancels
    // the outer dialog.
    dialogs().answers.push_back([&](wxDialog*) {
        reentered = document->SaveAs();
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(document->SaveAs());
    EXPECT_FALSE(reentered);
    EXPECT_EQ(dialogs().shown.size(), 1u) << "no second file dialog";
    // The guard is released afterwards. A name without extension gets the document's, and
    // replacing a file of that name is asked for.
    dialogs().choosefile(folder.file(wxT("later")));
    // With the guard released, a name without an extension is saved with the document's extension.
    EXPECT_TRUE(document->SaveAs());
    EXPECT_TRUE(wxFileExists(folder.file(wxT("later.qpl"))));
    dialogs().clear();
    dialogs().choosefile(folder.file(wxT("later")));
    // The file now exists, so SaveAs asks before replacing it; answering No makes it return false.
    // The question is the second box shown, and it starts with the full name.
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
    EXPECT_FALSE(document->SaveAs());
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_TRUE(dialogs().shown[1].message.StartsWith(folder.file(wxT("later.qpl"))));
    closeall();
}

TEST(Documents, AFailedSaveKeepsTheOldFile) {
    closeall();
    ScratchFolder folder;
    const wxString path = folder.file(wxT("kept.qpl"));
    {
        wxFileOutputStream old(path);
        old.Write("old contents", 12);
    }
    class FailingDocument : public PoolsDocument {
    public:
        // Writes 7 bytes and returns nonzero, which the save must treat as a failure.
        int writefile(wxOutputStream& stream) override {
            stream.Write("partial", 7);
            return 1;
        }
    };
    FailingDocument document;
    dialogs().clear();
    EXPECT_FALSE(document.OnSaveDocument(path));
    EXPECT_EQ(countlines(wxT(": Error saving the file ") + path + wxT("\n")), 1);
    // The message box for the logged error appears only once the log is flushed.
    wxLog::FlushActive();
    // The old file keeps its 12 bytes, so the failed write never touched it.
    EXPECT_EQ(wxFileName::GetSize(path), 12u);
    EXPECT_FALSE(dialogs().shown.empty()) << "the user is told";
}

// A copy of old contents that a save which did not finish left beside a round is told of as the
// round opens, once, naming the copy; the copy stays.
TEST(Documents, OpeningARoundTellsOfACopyLeftByAnUnfinishedSave) {
    closeall();
    ScratchFolder folder;
    const wxString path = folder.file(wxT("mixed.qpl"));
    documents().openexample();
    ASSERT_NE(current(), nullptr);
    ASSERT_TRUE(current()->OnSaveDocument(path));
    closeall();
    // A hidden copy of the same contents is placed beside the round, as a save that did not finish
    // would leave it.
    const wxString copy = folder.file(wxT(".mixed.qpl.k3p9x2~"));
    ASSERT_TRUE(wxCopyFile(path, copy));
    const wxString notice =
        wxT("An earlier save of the file \"") + path +
        wxT("\" did not finish: the contents the file had before it are kept in \"") + copy +
        wxT("\".");
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        dialogs().clear();
        // Opened twice: the first opening shows the notice once, the second shows nothing, and the
        // copy itself is never removed.
        ASSERT_NE(documents().CreateDocument(path, wxDOC_SILENT), nullptr);
        // The warning's box comes as the log is flushed.
        wxLog::FlushActive();
        if (time == 0) {
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].message, notice);
        } else {
            EXPECT_TRUE(dialogs().shown.empty()) << "told once";
        }
        closeall();
    }
    EXPECT_TRUE(wxFileExists(copy));
}

// A round whose file may not be written: Save and Save As (after its question) say so naming the
// file, the round stays changed, and the file keeps every byte and its mode. A name typed in full
// over the proposed one is written with its extension once.
TEST(Documents, AWriteProtectedFileIsNeverReplaced) {
    closeall();
    ScratchFolder folder;
    documents().openexample();
    PoolsDocument* document = current();
    ASSERT_NE(document, nullptr);
    const wxString path = folder.file(wxT("ex_de.qpl"));
    dialogs().clear();
    // The typed name ends with the extension twice, yet the file is written as ex_de.qpl with a
    // single extension.
    dialogs().choosefile(folder.file(wxT("ex_de.qpl.qpl")));
    ASSERT_TRUE(document->SaveAs());
    ASSERT_EQ(document->GetFilename(), path);
    ASSERT_FALSE(wxFileExists(path + wxT(".qpl")));
    const std::string old = filebytes(path);
    // Read-only for everyone; both saves below must then fail and leave the file unchanged.
    ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
    document->m_apMatches[0]->setname(wxT("Changed"));
    document->Modify(true);
    const wxString refused =
        wxT("The file \"") + path + wxT("\" could not be saved: it is write-protected.");

    dialogs().clear();
    EXPECT_FALSE(document->Save());
    wxLog::FlushActive();
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message, refused);

    dialogs().clear();
    dialogs().choosefile(path);
    // Yes answers the question about replacing the existing file. The three boxes are the file
    // dialog, that question and the refusal.
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    EXPECT_FALSE(document->SaveAs());
    wxLog::FlushActive();
    ASSERT_EQ(dialogs().shown.size(), 3u);
    EXPECT_EQ(dialogs().shown[1].message,
              path + wxT(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(dialogs().shown[2].message, refused);

    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(filebytes(path), old);
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    wxArrayString files;
    // Counting hidden files too, the folder holds only the one round, so neither save left a
    // temporary file or a copy behind.
    EXPECT_EQ(wxDir::GetAllFiles(folder.path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN),
              1u);
    document->Modify(false);
    closeall();
}

// A name typed with its extension in capitals is saved as typed and opens as a round, from File >
// Open and from the command line; a name typed with a closing point gets the extension after it.
TEST(Documents, ANameInCapitalsIsSavedAsTypedAndOpensAsARound) {
    closeall();
    ScratchFolder folder;
    documents().openexample();
    PoolsDocument* document = current();
    ASSERT_NE(document, nullptr);
    const struct {
        const wchar_t* typed;
        const wchar_t* saved;
    } cases[] = {{L"N3.QPL", L"N3.QPL"}, {L"n5.", L"n5.qpl"}};
    for (const auto& c : cases) {
        dialogs().clear();
        dialogs().choosefile(folder.file(c.typed));
        ASSERT_TRUE(document->SaveAs()) << c.typed;
        EXPECT_EQ(document->GetFilename(), folder.file(c.saved));
    }
    wxArrayString files;
    wxDir::GetAllFiles(folder.path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // Sorted so the comparison does not depend on the directory's order; "N3.QPL" comes before
    // "n5.qpl" because capitals sort first.
    files.Sort();
    EXPECT_EQ(std::vector<wxString>(files.begin(), files.end()),
              (std::vector<wxString>{folder.file(wxT("N3.QPL")), folder.file(wxT("n5.qpl"))}));
    closeall();

    const wxString path = folder.file(wxT("N3.QPL"));
    dialogs().choosefile(path);
    g_frame->ProcessCommand(wxID_OPEN);
    ASSERT_NE(current(), nullptr) << "from the menu";
    EXPECT_EQ(current()->GetFilename(), path);
    closeall();
    // Opening by the command line path must also work without showing any box.
    EXPECT_TRUE(wxGetApp().openfile(path));
    ASSERT_NE(current(), nullptr) << "from the command line";
    EXPECT_EQ(current()->GetFilename(), path);
    EXPECT_TRUE(dialogs().shown.empty()) << dialogs().shown.front().message;
    closeall();
}

// The Open dialogs of the main frame list the files of their type whatever the case of the
// extension, and only those.
TEST(Documents, OpenDialogsListTheirFilesInAnyCase) {
    closeall();
    const struct {
        int command;
        const char* extension; // in capitals
    } cases[] = {{wxID_OPEN, "QPL"}, {ID_IMPORTTEXTFILE, "TXT"}, {ID_SELECTFORMAT, "QPX"}};
    for (const auto& c : cases) {
        const std::string upper = c.extension;
        const std::string lower = wxString(upper).Lower().utf8_string();
        const std::string mixed = upper.substr(0, 1) + lower.substr(1);
        std::vector<std::string> listed;
        dialogs().clear();
        // The answer inspects the open file dialog for each candidate name and then cancels it.
        dialogs().answers.push_back([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                for (const std::string& name : {"N3." + upper, "n3." + lower, "n3." + mixed,
                                                std::string("n3.dat"), "n3" + lower})
                    if (chooserstate::lists(files->m_widget, name))
                        listed.push_back(name);
            return static_cast<int>(wxID_CANCEL);
        });
        g_frame->ProcessCommand(c.command);
        EXPECT_EQ(dialogs().shown.size(), 1u) << upper;
        EXPECT_EQ(listed, (std::vector<std::string>{"N3." + upper, "n3." + lower, "n3." + mixed}));
    }
    dialogs().clear();
}

// On this system a real file may carry the example's name: it opens as that file, and only
// the example command opens the example.
TEST(Documents, ARealFileNamedLikeTheExampleOpensAsTheFile) {
    closeall();
    ScratchFolder folder;
    documents().openexample();
    PoolsDocument* document = current();
    ASSERT_NE(document, nullptr);
    document->m_apMatches[0]->setname(wxT("A real file"));
    dialogs().clear();
    // A question mark is a valid character of a file name here, so this name is saved as a real
    // file.
    dialogs().choosefile(folder.file(wxT("123?.qpl")));
    ASSERT_TRUE(document->SaveAs());
    closeall();

    const wxString cwd = wxGetCwd();
    // The relative name is resolved against the working directory, which is restored right after
    // the call and before any assertion, so a failing check cannot leave the directory changed.
    ASSERT_TRUE(wxSetWorkingDirectory(folder.path()));
    PoolsDocument* opened =
        dynamic_cast<PoolsDocument*>(documents().CreateDocument(wxT("123?.qpl"), wxDOC_SILENT));
    wxSetWorkingDirectory(cwd);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->m_apMatches[0]->m_strName, wxT("A real file"));
    EXPECT_FALSE(opened->m_bNeedsNewName);
    EXPECT_EQ(lastlogline(), wxT("File 123?.qpl opened"));
    closeall();

    ASSERT_TRUE(wxSetWorkingDirectory(folder.path()));
    // Even from the folder that holds the real file, the example command opens the built-in
    // example.
    documents().openexample();
    wxSetWorkingDirectory(cwd);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_apMatches[0]->m_strName, wxT("Hamburger SV - Werder Bremen"));
    closeall();
}

TEST(Documents, NewDocumentIsLogged) {
    closeall();
    g_frame->ProcessCommand(wxID_NEW);
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(current()->m_bLoaded);
    EXPECT_TRUE(logtext().Contains(wxT(": New document created\n")));
    closeall();
}

// The window mode is fixed at start-up; the test switches the active copy for one document.
TEST(Documents, InMultiWindowModeADocumentHasAChildFrameOfItsOwn) {
    closeall();
    AppOptions& options = wxGetApp().options();
    // Switched on only for this test and switched back at its end, so the example opens in a child
    // frame of its own.
    options.bMultiWindowActive = true;
    documents().openexample();
    PoolsDocument* example = current();
    ASSERT_NE(example, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(example->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame, g_frame);
    EXPECT_EQ(frame->GetId(), ID_DOCUMENTCHILDFRAME);
    EXPECT_TRUE(pumpuntil([&] { return frame->IsShownOnScreen(); }));
    FrameManager& manager = *wxGetApp().getframemanager();
    // The child frame is the first in the frame manager's list; after it closes the manager no
    // longer knows it and returns -1.
    EXPECT_EQ(manager.indexofframe(frame), 0);
    EXPECT_NE(frame->GetMenuBar()->FindItem(ID_PRINTTICKETS), nullptr)
        << "the document's Print Tickets";
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(frame->GetMenuBar()->GetMenuCount() - 2),
              wxT("&Window"));

    // Closing the child frame closes its document: nothing stays current and the close is logged
    // last.
    frame->Close();
    EXPECT_TRUE(pumpuntil([&] { return current() == nullptr; }));
    EXPECT_EQ(manager.indexofframe(frame), -1);
    EXPECT_TRUE(logtext().EndsWith(wxT(": File example.qpl closed\n")));
    options.bMultiWindowActive = false;
}
