/*
 * Exercises the ticket-format document through its undo history and its file handling. Field edits
 * go through submitfieldcommand, which may ask a replaceable question hook before widening
 * spacings, and records one undo command per changed value. Opening bad input must log exactly one
 * error, and saves go through SafeFileWriter, whose test hooks force a refused rename or a full
 * device. CapturedLog redirects wxLog for the scope of one check. Document deletes its document
 * without a save prompt and creates the command processor only when a test first asks for it.
 */
#include "ticketformatdocument.h"

#include "bell.h"
#include "guitest.h"
#include "safefilewriter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Collects what the program reports through the library's log for one test.
class CapturedLog : public wxLog {
public:
    // Becomes the active log target on construction and hands the previous target back on
    // destruction, so instances must be destroyed in reverse order of creation.
    CapturedLog() : m_pOld(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(m_pOld); }
    // Copying is deleted because two copies would each restore the same old target.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    std::vector<wxString> errors;
    std::vector<wxString> warnings;

protected:
    // Only error and warning records are kept and every other level is dropped, so tests can
    // assert exact counts of messages.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
        if (level == wxLOG_Error)
            errors.push_back(text);
        else if (level == wxLOG_Warning)
            warnings.push_back(text);
    }

private:
    wxLog* m_pOld;
};

// Binary mode writes embedded zero and control bytes unchanged, and the file closes when the
// wxFFile leaves scope.
void writebytes(const wxString& path, const std::string& bytes) {
    wxFFile file(path, wxT("wb"));
    file.Write(bytes.data(), bytes.size());
}

// A document that is closed without asking to save.
struct Document {
    TicketFormatDocument* d = new TicketFormatDocument;
    ~Document() {
        // Clearing the modified mark before deleting is what lets the document close without a
        // save prompt.
        d->Modify(false);
        delete d;
    }
    wxCommandProcessor& undo() {
        // Created on the first call only, so later calls return the same processor and every step
        // of a test lands in one history.
        if (!d->GetCommandProcessor())
            d->SetCommandProcessor(d->OnCreateCommandProcessor());
        return *d->GetCommandProcessor();
    }
};

} // namespace

TEST(TicketFormatDocument, RaisingTheXSizeAsksOnceAndUndoesStepByStep) {
    Document doc;
    wxCommandProcessor& undo = doc.undo();
    std::vector<wxString> asked;
    // The hook records each message and answers yes, so the raise goes ahead.
    TicketFormatDocument::setraisequestion([&](const wxString& message) {
        asked.push_back(message);
        return true;
    });
    // Field 7 goes from 200 to 500. The recorded command names show the mnemonic ampersand
    // stripped from the label.
    doc.d->submitfieldcommand(wxT("Size of '&X'"), 7, 500, nullptr, 0);
    // The hook is cleared at once so no later test inherits it.
    TicketFormatDocument::setraisequestion(nullptr);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], wxT("The following value(s) will be increased\nto apply the new size of an "
                            "'X':\n\nSpace between 'X's\nSpaces between Matches\nSpaces between "
                            "Lines\n"));
    EXPECT_EQ(doc.d->m_iXSize, 500);
    EXPECT_EQ(doc.d->m_iXSpace, 500);
    EXPECT_EQ(doc.d->m_aiMatchSpace[10], 500);
    EXPECT_EQ(doc.d->m_aiLineSpace[0], 500);
    EXPECT_EQ(doc.d->m_aiSide[3], 520);
    EXPECT_TRUE(doc.d->IsModified());

    const wxList& history = undo.GetCommands();
    // Four entries: the three raised spacings are pushed before the size itself, so the first Undo
    // reverts only the size.
    ASSERT_EQ(history.GetCount(), 4u);
    std::vector<wxString> names;
    for (const wxObject* command : history)
        names.push_back(static_cast<const wxCommand*>(command)->GetName());
    EXPECT_EQ(names,
              (std::vector<wxString>{wxT("Space between 'X's"), wxT("Spaces between Matches"),
                                     wxT("Spaces between Lines"), wxT("Size of 'X'")}));

    // The first Undo restores the size only.
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(doc.d->m_iXSize, 200);
    EXPECT_EQ(doc.d->m_iXSpace, 500);
    // Undoing every raise brings back the starting spacings 380, 391 and 380. With the history
    // back at its start, the document is no longer modified.
    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(doc.d->m_iXSpace, 380);
    EXPECT_EQ(doc.d->m_aiMatchSpace[10], 391);
    EXPECT_EQ(doc.d->m_aiLineSpace[0], 380);
    EXPECT_FALSE(doc.d->IsModified());
}

TEST(TicketFormatDocument, CancelAndRefusedValuesLeaveNoUndoEntry) {
    Document doc;
    wxCommandProcessor& undo = doc.undo();
    // Answering no cancels the whole edit: the size stays at 200 and nothing is recorded.
    TicketFormatDocument::setraisequestion([](const wxString&) { return false; });
    doc.d->submitfieldcommand(wxT("Size"), 7, 500, nullptr, 0);
    TicketFormatDocument::setraisequestion(nullptr);
    EXPECT_EQ(doc.d->m_iXSize, 200);
    EXPECT_EQ(undo.GetCommands().GetCount(), 0u);

    const int bells = bellcount();
    doc.d->submitfieldcommand(wxT("Insert Directi&on"), 1, 0, nullptr, 0); // unchanged: dropped
    doc.d->submitfieldcommand(wxT("Output R&atio"), 3, 99, nullptr, 0);    // refused: dropped
    EXPECT_EQ(undo.GetCommands().GetCount(), 0u);
    // Only the refused ratio rings the bell. The unchanged value is dropped silently, so the count
    // rises by one, not two.
    EXPECT_EQ(bellcount(), bells + 1);

    // Changing a value and back clears the modified mark.
    doc.d->submitfieldcommand(wxT("Output R&atio"), 3, 900, nullptr, 0);
    EXPECT_TRUE(doc.d->IsModified());
    EXPECT_EQ(undo.GetCommands().GetCount(), 1u);
    EXPECT_EQ(static_cast<wxCommand*>(undo.GetCommands().GetLast()->GetData())->GetName(),
              wxT("Output Ratio"));
    // Setting the ratio back to its starting value of 1000 clears the modified mark without any
    // Undo.
    doc.d->submitfieldcommand(wxT("Output R&atio"), 3, 1000, nullptr, 0);
    EXPECT_FALSE(doc.d->IsModified());

    // Lines 12 -> 14 -> 12 change no stored value.
    doc.d->submitfieldcommand(wxT("Lines"), 5, 14, nullptr, 0);
    EXPECT_TRUE(doc.d->IsModified());
    doc.d->submitfieldcommand(wxT("Lines"), 5, 12, nullptr, 0);
    EXPECT_FALSE(doc.d->IsModified());
}

TEST(TicketFormatDocument, GroupAndNumberingCommandsUndo) {
    Document doc;
    wxCommandProcessor& undo = doc.undo();
    // Groups are edited in m_aWorkingGroups, and submitextramarks turns any difference from
    // m_aGroups into a single command.
    auto group = std::make_unique<ExtraMarkGroup>(doc.d);
    group->m_aMarks.push_back(std::make_unique<ExtraMark>(doc.d));
    doc.d->m_aWorkingGroups.push_back(std::move(group));
    doc.d->submitextramarks();
    ASSERT_EQ(doc.d->m_aGroups.size(), 1u);
    doc.d->submitextramarks(); // no change: no command
    EXPECT_EQ(undo.GetCommands().GetCount(), 1u);

    // Numbering follows the same pattern: edit the working copy, then submit.
    doc.d->m_workingNumbering.print = 1;
    doc.d->submitticknumbcommand();
    EXPECT_EQ(doc.d->m_numbering.print, 1);
    EXPECT_TRUE(doc.d->IsModified());
    // The two Undos revert the numbering first, then the group.
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(doc.d->m_numbering.print, 0);
    EXPECT_TRUE(doc.d->m_aGroups.empty());
    EXPECT_FALSE(doc.d->IsModified());
}

TEST(TicketFormatDocument, BadFilesGiveOneMessageAndSavesKeepTheOldFile) {
    ScratchFolder folder;
    const wxString good = folder.file(wxT("good.qpx"));
    struct Case {
        wxString path;
        std::string bytes;
        wxString message;
    };
    // Each case expects one exact error. Garbage bytes, a truncated file, a file in a newer
    // format, a folder and a missing path each have their own message.
    const std::vector<Case> cases = {
        {folder.file(wxT("noise.qpx")), "\x01\x02\x03\x04\x05\x06",
         wxT("File ") + folder.file(wxT("noise.qpx")) + wxT(" is not a Ticketformat-File!")},
        {folder.file(wxT("cut.qpx")), std::string("Qpx\x4B\x08\x00\x00", 7),
         wxT("Error reading the file ") + folder.file(wxT("cut.qpx"))},
        {folder.file(wxT("new.qpx")), std::string("Qpx\x4C\x08", 5),
         wxT("The file ") + folder.file(wxT("new.qpx")) +
             wxT(" appears to use a new format that this version of Quintiplex does not "
                 "support.")},
        {folder.path(), "", wxT("Error reading the file ") + folder.path()},
        {folder.file(wxT("missing.qpx")), "",
         wxT("Error reading the file ") + folder.file(wxT("missing.qpx"))},
    };
    for (const Case& c : cases) {
        // Empty bytes means nothing is written, which covers both the folder itself and the
        // missing file.
        if (!c.bytes.empty())
            writebytes(c.path, c.bytes);
        Document doc;
        CapturedLog log;
        // The log is created after the document, so it is destroyed first and only messages from
        // opening are counted.
        EXPECT_FALSE(doc.d->OnOpenDocument(c.path)) << c.path;
        ASSERT_EQ(log.errors.size(), 1u) << c.path;
        EXPECT_EQ(log.errors[0], c.message);
    }

    // Saved and opened again: the same values, and a document that is not modified.
    {
        Document doc;
        doc.d->setratio(1200);
        doc.d->setside(2, 40000);
        ASSERT_TRUE(doc.d->OnSaveDocument(good));
        EXPECT_TRUE(doc.d->wassaved());
        EXPECT_FALSE(doc.d->IsModified());
    }
    const wxULongLong size = wxFileName::GetSize(good);
    // The exact size pins down the saved layout. A change to the format shows up here first.
    EXPECT_EQ(size, 85u);
    {
        Document doc;
        ASSERT_TRUE(doc.d->OnOpenDocument(good));
        EXPECT_EQ(doc.d->m_iRatio, 1200);
        EXPECT_EQ(doc.d->m_aiSide[2], 40000);
        EXPECT_FALSE(doc.d->IsModified());
    }
    // A save that fails leaves the old file whole.
    {
        Document doc;
        doc.d->setratio(1500);
        // Refusing the rename makes the save fail after the new contents are written. The check at
        // the end proves the file still holds ratio 1200.
        SafeFileWriter::setbeforerename([](const wxString&) { return false; });
        CapturedLog log;
        EXPECT_FALSE(doc.d->OnSaveDocument(good));
        // The hook is reset before the checks so a failing assertion cannot leave it set for later
        // tests.
        SafeFileWriter::setbeforerename(nullptr);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(doc.d->IsModified());
    }
    Document reread;
    ASSERT_TRUE(reread.d->OnOpenDocument(good));
    EXPECT_EQ(reread.d->m_iRatio, 1200);
}

// A copy of old contents that a save which did not finish left beside a format is told of as the
// format opens, once, naming the copy; the format opens and the copy stays.
TEST(TicketFormatDocument, OpeningTellsOfACopyLeftByAnUnfinishedSave) {
    ScratchFolder folder;
    const wxString path = folder.file(wxT("mixed.qpx"));
    {
        Document doc;
        ASSERT_TRUE(doc.d->OnSaveDocument(path));
    }
    // A hidden file named like the copy an unfinished save leaves beside the format.
    const wxString copy = folder.file(wxT(".mixed.qpx.k3p9x2~"));
    ASSERT_TRUE(wxCopyFile(path, copy));
    // Opens twice: the warning must appear on the first open only, and the open itself must
    // succeed both times.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        Document doc;
        CapturedLog log;
        ASSERT_TRUE(doc.d->OnOpenDocument(path));
        EXPECT_TRUE(log.errors.empty());
        if (time == 0)
            EXPECT_EQ(log.warnings,
                      std::vector<wxString>{wxT("An earlier save of the file \"") + path +
                                            wxT("\" did not finish: the contents the file had "
                                                "before it are kept in \"") +
                                            copy + wxT("\".")});
        else
            EXPECT_TRUE(log.warnings.empty()) << "told once";
    }
    // Opening reports the copy but never deletes it.
    EXPECT_TRUE(wxFileName::FileExists(copy));
}

// A format file that may not be written is never replaced, and a full disk keeps the old file:
// one message each, naming the file and the cause; the format stays changed.
TEST(TicketFormatDocument, AFailedSaveNamesTheFileAndItsCause) {
    ScratchFolder folder;
    const wxString path = folder.file(wxT("g12r.qpx"));
    {
        Document doc;
        ASSERT_TRUE(doc.d->OnSaveDocument(path));
    }
    const std::string old = filebytes(path);
    struct Case {
        const char* name;
        mode_t mode;
        const char* device;
        wxString message;
    };
    // The first case makes the file read-only. The second restores write permission and points the
    // contents at /dev/full, so only the disk space fails.
    const Case cases[] = {
        {"write-protected", 0444, "",
         wxT("The file \"") + path + wxT("\" could not be saved: it is write-protected.")},
        {"full disk", 0644, "/dev/full",
         wxT("The file \"") + path +
             wxT("\" could not be saved: there is no space left on the disk.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chmod(path.fn_str(), c.mode), 0);
        Document doc;
        doc.d->setratio(1500);
        // The contents device hook is reset at once after the save so no later test inherits it.
        SafeFileWriter::setcontentsdevice(c.device);
        CapturedLog log;
        EXPECT_FALSE(doc.d->OnSaveDocument(path));
        SafeFileWriter::setcontentsdevice(wxString());
        EXPECT_EQ(log.errors, std::vector<wxString>{c.message});
        EXPECT_TRUE(doc.d->IsModified());
        EXPECT_FALSE(doc.d->wassaved());
        // The old bytes must be unchanged. Exactly one file, hidden ones included, means no
        // temporary file was left behind.
        EXPECT_EQ(filebytes(path), old);
        wxArrayString files;
        EXPECT_EQ(
            wxDir::GetAllFiles(folder.path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN),
            1u);
    }
}
