#include "commandids.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

namespace {

SessionLogFrame* logframe() {
    return wxGetApp().getlogwindow()->GetFrame();
}

wxString logtext() {
    return logframe()->gettextctrl()->GetValue();
}

void hidelog() {
    if (logframe()->IsShown())
        logframe()->Close();
}

} // namespace

TEST(SessionLog, StartsWithTheThreeStartLines) {
    const wxArrayString lines = wxStringTokenize(logtext(), wxT("\n"));
    ASSERT_GE(lines.size(), 3u);
    const wxRegEx stamped(wxT("^[0-9]{2}:[0-9]{2}:[0-9]{2}: (.*)$"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stamped.Matches(lines[i])) << lines[i];
    stamped.Matches(lines[0]);
    EXPECT_EQ(stamped.GetMatch(lines[0], 1), wxT("Start of the application"));
    stamped.Matches(lines[1]);
    EXPECT_EQ(stamped.GetMatch(lines[1], 1), wxGetApp().getprogramnameandversion());
    stamped.Matches(lines[2]);
    EXPECT_FALSE(stamped.GetMatch(lines[2], 1).empty());
}

TEST(SessionLog, CollectsWhileHiddenAndNeverShowsABox) {
    hidelog();
    dialogs().clear();
    logmessage(wxT("%s: %d lines"), wxString(wxT("hidden")), 42);
    // A box must not come: once the queues are empty, none did.
    settle();
    EXPECT_TRUE(dialogs().shown.empty());
    wxGetApp().showlogwindow();
    EXPECT_TRUE(logframe()->IsShown());
    EXPECT_TRUE(wxRegEx(wxT("[0-9]{2}:[0-9]{2}:[0-9]{2}: hidden: 42 lines\n$")).Matches(logtext()));
    hidelog();
}

TEST(SessionLog, OpensAtItsNormalSizeWithTheTextFillingIt) {
    hidelog();
    // Shown and hidden again before any event ran: the text had no size event yet.
    wxGetApp().showlogwindow();
    hidelog();
    wxGetApp().showlogwindow();
    ASSERT_TRUE(windowlayout::awaitsettled(logframe()));
    const wxSize client = logframe()->GetClientSize();
    EXPECT_GE(client.GetWidth(), logframe()->FromDIP(400));
    EXPECT_GE(client.GetHeight(), logframe()->FromDIP(200));
    EXPECT_EQ(logframe()->gettextctrl()->GetSize(), client);
    hidelog();
}

TEST(SessionLog, OtherLogMessagesGoToTheLogAndOnToTheUser) {
    dialogs().clear();
    wxLogError(wxT("%s"), wxT("a library error"));
    wxLog::FlushActive();
    EXPECT_TRUE(logtext().Contains(wxT("a library error")));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_TRUE(dialogs().shown[0].message.Contains(wxT("a library error")));
}

TEST(SessionLog, RegistersWithTheWindowListOnlyWhileShown) {
    FrameManager& manager = *wxGetApp().getframemanager();
    hidelog();
    EXPECT_EQ(manager.indexofframe(logframe()), -1);
    wxGetApp().showlogwindow();
    wxGetApp().showlogwindow();
    EXPECT_EQ(manager.indexofframe(logframe()), 0) << "listed first";
    EXPECT_EQ(logframe()->GetMenuBar()->GetMenuCount(), 2u) << "one Window menu";
    EXPECT_EQ(logframe()->GetMenuBar()->GetMenu(1), manager.getwindowmenu(logframe()));

    logframe()->Close();
    EXPECT_FALSE(logframe()->IsShown());
    EXPECT_EQ(manager.indexofframe(logframe()), -1);
    wxMenu* mainmenu = manager.getwindowmenu(g_frame);
    EXPECT_EQ(mainmenu->GetMenuItemCount(), 7u + manager.getcount());

    wxGetApp().showlogwindow();
    EXPECT_EQ(manager.indexofframe(logframe()), 0);
    EXPECT_EQ(logframe()->GetMenuBar()->GetMenuCount(), 2u);
    hidelog();
}

TEST(SessionLog, TablesUseTheFixedPitchFont) {
    const wxFont fixed = logframe()->getmonospacestyle().GetFont();
    if (!fixed.IsOk())
        GTEST_SKIP() << "no fixed-pitch face on this system";
    wxTextCtrl* text = logframe()->gettextctrl();
    logframe()->usemonospace(true);
    const long tablestart = text->GetLastPosition();
    logmessage(wxT("%s"), wxT("1 | X | 2"));
    logframe()->usemonospace(false);
    const long afterstart = text->GetLastPosition();
    logmessage(wxT("%s"), wxT("after the table"));

    wxTextAttr table, after;
    ASSERT_TRUE(text->GetStyle(tablestart + 12, table));
    ASSERT_TRUE(text->GetStyle(afterstart + 12, after));
    ASSERT_TRUE(table.HasFont());
    EXPECT_EQ(table.GetFont().GetFaceName(), fixed.GetFaceName());
    EXPECT_FALSE(after.HasFont() && after.GetFont().GetFaceName() == fixed.GetFaceName());
}

// Log > Save..., the chooser answering with `path`.
static void savelog(const wxString& path) {
    wxGetApp().showlogwindow();
    const int save = logframe()->GetMenuBar()->FindMenuItem(wxT("Log"), wxT("Save..."));
    ASSERT_NE(save, wxNOT_FOUND);
    dialogs().clear();
    dialogs().choosefile(path);
    ASSERT_TRUE(processcommand(logframe(), save));
}

// Log > Save... writes the text of the log as UTF-8, byte for byte, umlauts and all.
TEST(SessionLog, SaveWritesTheLogsOwnText) {
    ScratchFolder folder;
    const wxString path = folder.file(wxT("session.txt"));
    logmessage(wxT("%s"), wxString::FromUTF8("Größe über 1×2 – ✓"));
    ASSERT_NO_FATAL_FAILURE(savelog(path));
    ASSERT_TRUE(wxFileExists(path));
    wxFile file(path);
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    ASSERT_EQ(file.Read(bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(bytes, logtext().utf8_string());
    EXPECT_NE(bytes.find("Größe über 1×2 – ✓"), std::string::npos);
    hidelog();
}

// Log > Save... onto a file that may not be written keeps the file and says which and why.
TEST(SessionLog, SaveOntoAWriteProtectedFileSaysWhy) {
    ScratchFolder folder;
    const wxString path = folder.file(wxT("session.txt"));
    wxFile(path, wxFile::write).Write("old", 3);
    ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
    ASSERT_NO_FATAL_FAILURE(savelog(path));
    wxLog::FlushActive();
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].message, wxT("Can't save log contents to file.\n\nThe file \"") +
                                              path +
                                              wxT("\" could not be saved: it is write-protected."));
    EXPECT_EQ(filebytes(path), "old");
    hidelog();
}

// The window manager maps a log that was hidden while it still handled the log's request to be
// mapped, and then unmaps it: GTK keeps it hidden, and so must the program, or the log would count
// as shown while nothing is on the screen and the next Log would show nothing.
TEST(SessionLog, AMapReportAfterItWasHiddenLeavesItHidden) {
    wxGetApp().showlogwindow();
    ASSERT_TRUE(pumpuntil([] { return gtkreadback::mapped(logframe()); }));
    hidelog();
    ASSERT_FALSE(logframe()->IsShown());
    gtkreadback::reportmapped(logframe());
    EXPECT_FALSE(logframe()->IsShown());
    wxGetApp().showlogwindow();
    EXPECT_TRUE(pumpuntil([] { return gtkreadback::mapped(logframe()); })) << "Log shows it";
    hidelog();
}

// A minimized log reports no client area; the Log command brings it back as it was, whether it
// was still shown or closed while minimized (as a task bar closes a minimized window), and never
// grows it by its decorations. One closed while minimized opens up at once: mapped minimized and
// restored, it was seen left off the display by a busy window manager.
TEST(SessionLog, ComesBackFromMinimizedAtItsSize) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed while minimized" : "still shown");
        hidelog();
        g_frame->ProcessCommand(ID_LOG);
        SessionLogFrame* frame = logframe();
        EXPECT_TRUE(windowlayout::comesbackasitwas(
            frame,
            [frame, closed] {
                if (closed)
                    frame->Close();
            },
            [frame, closed] {
                g_frame->ProcessCommand(ID_LOG);
                if (closed) {
                    EXPECT_FALSE(gtkreadback::mappedminimized(frame));
                }
            }));
    }
    hidelog();
}
