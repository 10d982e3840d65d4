/*
 * Tests of the app's one frame manager, driven through real frames. A frame registered with
 * addframe gets a Window menu in its bar: fixed commands first, then one item per registered
 * frame, newest first. The fixed commands are Minimize, Minimize All, Zoom, a separator, Close,
 * Next and a separator. updatewindowmenus rebuilds the lists after a frame or label changes.
 * markactiveframe checks the active frame's item, and Neutralize and Readmit bracket a state in
 * which window commands are held back. Every test shares the manager and the main frame, so each
 * one closes the frames it opens and leaves only the main frame registered.
 */
#include "commandids.h"
#include "framemanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "toolframe.h"
#include "windowlayout.h"

#include "bell.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <vector>

namespace {

// All tests reach the same manager, so a frame one test leaves registered shows up in the next
// test's counts and lists.
FrameManager& manager() {
    return *wxGetApp().getframemanager();
}

// A tool window as the editors make them: a menu bar, registered first in the lists.
ToolFrame* opentool(const wxString& title) {
    // The bar is handed to addframe before SetMenuBar. updatewindowmenus then refreshes the lists
    // so the frames already open gain the new one too.
    auto* frame = new ToolFrame(g_frame, wxID_ANY, title, wxDefaultPosition, wxSize(300, 200));
    auto* bar = new wxMenuBar;
    bar->Append(new wxMenu, wxT("&Tool"));
    manager().addframe(frame, bar, true, 0);
    manager().updatewindowmenus(0);
    frame->SetMenuBar(bar);
    frame->Show();
    return frame;
}

void closetool(wxFrame* frame) {
    // Unregistering before Destroy keeps the manager from listing a frame that is on its way out.
    // The pump waits until wx has really deleted it.
    manager().removeframe(frame);
    frame->Destroy();
    pumpuntil(destroyedwindowsgone);
}

// The labels of the window list of a frame's Window menu.
std::vector<wxString> windowlist(wxFrame* frame) {
    std::vector<wxString> labels;
    wxMenu* menu = manager().getwindowmenu(frame);
    // Position 7 skips the fixed part at positions 0 to 6. With Tool B, Tool A and the main frame
    // registered, positions 7, 8 and 9 give their three labels. A frame without a Window menu
    // yields an empty list.
    for (size_t i = 7; menu && i < menu->GetMenuItemCount(); ++i)
        labels.push_back(menu->FindItemByPosition(i)->GetItemLabelText());
    return labels;
}

wxMenu* mainwindowmenu() {
    return manager().getwindowmenu(g_frame);
}

} // namespace

TEST(WindowManager, GivesEveryFrameAWindowMenuWithTheFixedCommands) {
    wxMenu* menu = mainwindowmenu();
    ASSERT_NE(menu, nullptr);
    const int ids[] = {ID_WINDOW_MINIMIZE, ID_WINDOW_MINIMIZEALL, ID_WINDOW_ZOOM, wxID_SEPARATOR,
                       ID_WINDOW_CLOSE,    ID_WINDOW_NEXT,        wxID_SEPARATOR};
    for (size_t i = 0; i < WXSIZEOF(ids); ++i)
        EXPECT_EQ(menu->FindItemByPosition(i)->GetId(), ids[i]) << i;
    EXPECT_EQ(menu->FindItem(ID_WINDOW_CLOSE)->GetItemLabelText(), wxT("Close  "));
    EXPECT_EQ(windowlist(g_frame), std::vector<wxString>{g_frame->GetTitle()});
    EXPECT_FALSE(menu->IsEnabled(ID_WINDOW_CLOSE)) << "the main frame is not closeable";
}

TEST(WindowManager, WithOnlyTheMainFrameNextWindowIsOff) {
    // This holds only if every earlier test closed the frames it opened.
    ASSERT_EQ(manager().getcount(), 1u);
    manager().updatewindowmenus(0);
    manager().markactiveframe(g_frame);
    EXPECT_FALSE(mainwindowmenu()->IsEnabled(ID_WINDOW_NEXT));
    // With one frame registered, the first list item is the main frame's.
    EXPECT_TRUE(mainwindowmenu()->IsChecked(ID_WINDOW_FIRSTFRAME));
}

TEST(WindowManager, ListsFollowFramesAsTheyComeAndGo) {
    ToolFrame* a = opentool(wxT("Tool A"));
    ToolFrame* b = opentool(wxT("Tool B"));
    const std::vector<wxString> three = {wxT("Tool B"), wxT("Tool A"), g_frame->GetTitle()};
    EXPECT_EQ(windowlist(g_frame), three);
    EXPECT_EQ(windowlist(a), three);
    EXPECT_EQ(windowlist(b), three);

    // The new label shows only after updatewindowmenus, and it shows in every frame's list, here
    // that of Tool A.
    manager().setwindowmenulabel(b, wxT("Label of B"));
    manager().updatewindowmenus(0);
    EXPECT_EQ(windowlist(a)[0], wxT("Label of B"));

    // Closing the middle entry checks that the lists close the gap rather than keep a stale item.
    closetool(a); // the middle one
    const std::vector<wxString> two = {wxT("Label of B"), g_frame->GetTitle()};
    EXPECT_EQ(windowlist(g_frame), two);
    EXPECT_EQ(windowlist(b), two);
    closetool(b);
    EXPECT_EQ(windowlist(g_frame), std::vector<wxString>{g_frame->GetTitle()});
}

TEST(WindowManager, ChecksTheActiveFrameAndEnablesCloseForCloseableFrames) {
    ToolFrame* tool = opentool(wxT("Tool"));
    // The newest frame is listed first, so marking the tool checks the first item. Close is
    // enabled because a tool frame can be closed.
    manager().markactiveframe(tool);
    EXPECT_TRUE(mainwindowmenu()->IsChecked(ID_WINDOW_FIRSTFRAME));
    EXPECT_FALSE(mainwindowmenu()->IsChecked(7374));
    EXPECT_TRUE(mainwindowmenu()->IsEnabled(ID_WINDOW_CLOSE));
    // The first item, the tool, loses its check, and Close goes off because the main frame cannot
    // be closed.
    manager().markactiveframe(nullptr); // none stands for the main frame
    EXPECT_FALSE(mainwindowmenu()->IsChecked(ID_WINDOW_FIRSTFRAME));
    EXPECT_TRUE(mainwindowmenu()->IsChecked(7374));
    EXPECT_FALSE(mainwindowmenu()->IsEnabled(ID_WINDOW_CLOSE));

    // A command of the tool's own Window menu reaches the main frame's handler.
    tool->ProcessCommand(ID_WINDOW_FIRSTFRAME);
    EXPECT_EQ(manager().getactiveframe(), tool);
    closetool(tool);
}

TEST(WindowManager, RefusesTheFiftyFirstFrame) {
    std::vector<wxFrame*> frames;
    while (manager().getcount() < MAX_REGISTERED_FRAMES) {
        frames.push_back(new wxFrame(g_frame, wxID_ANY, wxT("plain")));
        manager().addframe(frames.back(), nullptr, true, 1000);
    }
    auto* extra = new wxFrame(g_frame, wxID_ANY, wxT("extra"));
    auto* bar = new wxMenuBar;
    // At the limit addframe answers nullptr, appends no Window menu to the bar and leaves the
    // frame unlisted. The caller then still owns the bar.
    EXPECT_EQ(manager().addframe(extra, bar, true, 0), nullptr);
    EXPECT_EQ(bar->GetMenuCount(), 0u);
    EXPECT_EQ(manager().indexofframe(extra), -1);
    // 7 fixed items plus one per registered frame.
    EXPECT_EQ(mainwindowmenu()->GetMenuItemCount(), 7u + MAX_REGISTERED_FRAMES);
    delete bar;
    extra->Destroy();
    for (wxFrame* frame : frames)
        closetool(frame);
    // 7 fixed items plus the main frame once the plain frames are gone.
    EXPECT_EQ(mainwindowmenu()->GetMenuItemCount(), 8u);
}

TEST(WindowManager, ZoomSwitchesBetweenTwoSizes) {
    ToolFrame* tool = opentool(wxT("Zoomed"));
    // Sizes are read only once the window manager has settled the frame, so its own placement
    // cannot change them between reads.
    ASSERT_TRUE(windowlayout::awaitsettled(tool));
    manager().markactiveframe(tool);
    const wxSize before = tool->GetSize();
    // Without a registered zoom size, zooming leaves the frame as it is. Once one is set, each
    // zoom switches between it and the size before.
    manager().zoomactive();
    EXPECT_EQ(tool->GetSize(), before) << "no zoom size registered";

    manager().setzoomsize(tool, wxSize(420, 330));
    manager().zoomactive();
    ASSERT_TRUE(windowlayout::awaitsettled(tool));
    EXPECT_EQ(tool->GetSize(), wxSize(420, 330));
    manager().zoomactive();
    ASSERT_TRUE(windowlayout::awaitsettled(tool));
    EXPECT_EQ(tool->GetSize(), before);
    closetool(tool);
}

TEST(WindowManager, NeutralStateBlocksWindowCommands) {
    ToolFrame* tool = opentool(wxT("Calculation"));
    ToolFrame* other = opentool(wxT("Other"));
    // While neutral, the main frame is marked active and the given frame is remembered for
    // Readmit.
    EXPECT_EQ(manager().Neutralize(tool), 1);
    EXPECT_EQ(manager().getactiveframe(), g_frame) << "the main frame is marked meanwhile";
    const int bells = bellcount();
    // A list item's id is ID_WINDOW_FIRSTFRAME plus the frame's index. The blocked choice rings
    // the bell once and changes nothing.
    wxCommandEvent choose(wxEVT_MENU, ID_WINDOW_FIRSTFRAME + manager().indexofframe(other));
    manager().onwindowlistitem(choose);
    EXPECT_EQ(bellcount(), bells + 1);
    EXPECT_EQ(manager().getactiveframe(), g_frame);
    manager().markactiveframe(other);
    EXPECT_EQ(manager().getactiveframe(), g_frame) << "marking waits for the end";
    // Minimize All is held back as well, so the other frame stays as it was.
    manager().minimizeall();
    EXPECT_FALSE(other->IsIconized());

    // The calculation window's own Window menu is switched off meanwhile.
    manager().FrameManager_Enable(false, tool);
    wxMenu* menu = manager().getwindowmenu(tool);
    for (int id : {ID_WINDOW_MINIMIZE, ID_WINDOW_MINIMIZEALL, ID_WINDOW_ZOOM, ID_WINDOW_CLOSE,
                   ID_WINDOW_NEXT, ID_WINDOW_FIRSTFRAME})
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    manager().FrameManager_Enable(true, tool);
    EXPECT_TRUE(menu->IsEnabled(ID_WINDOW_MINIMIZE));

    // Readmit raises the frame remembered by Neutralize.
    manager().Readmit();
    EXPECT_EQ(manager().getactiveframe(), tool) << "the remembered frame comes back";
    closetool(other);
    closetool(tool);
}

TEST(WindowManager, AFrameClosedDuringTheNeutralStateIsNotRaisedAfterIt) {
    ToolFrame* tool = opentool(wxT("Gone"));
    manager().Neutralize(tool);
    // The remembered frame is unregistered here, so Readmit must fall back to the main frame
    // rather than raise it.
    closetool(tool);
    manager().Readmit();
    EXPECT_EQ(manager().getactiveframe(), g_frame);
}

// Frames that go with their parent, never closed themselves (as the main frame's tool windows at
// exit), leave the lists, and the lists stay in step for the frames that come and go after them.
TEST(WindowManager, FramesDestroyedWithTheirParentLeaveTheLists) {
    // Counts are taken relative to the start, whatever the earlier tests left.
    const size_t before = manager().getcount();
    ToolFrame* parent = opentool(wxT("Parent"));
    auto* child =
        new ToolFrame(parent, wxID_ANY, wxT("Child"), wxDefaultPosition, wxSize(200, 100));
    auto* bar = new wxMenuBar;
    manager().addframe(child, bar, true, 0);
    child->SetMenuBar(bar);
    auto* barless = new wxFrame(parent, wxID_ANY, wxT("Without bar"));
    manager().addframe(barless, nullptr, true, 0);
    manager().updatewindowmenus(0);
    child->Show();
    barless->Show();
    manager().markactiveframe(child);
    ASSERT_EQ(manager().getcount(), before + 3);

    // Destroying the parent takes the child and the bar-less frame with it. The manager has to
    // drop all three without any removeframe call.
    parent->Destroy();
    EXPECT_TRUE(pumpuntil([&] { return manager().getcount() == before; }));
    EXPECT_EQ(windowlist(g_frame), std::vector<wxString>{g_frame->GetTitle()});
    EXPECT_TRUE(manager().getactiveframe() == nullptr || manager().getactiveframe() == g_frame);

    // A frame added afterwards checks that the indices and lists still agree after those removals.
    ToolFrame* later = opentool(wxT("Later"));
    manager().markactiveframe(later);
    EXPECT_EQ(windowlist(g_frame), (std::vector<wxString>{wxT("Later"), g_frame->GetTitle()}));
    closetool(later);
    manager().markactiveframe(nullptr);
    EXPECT_EQ(windowlist(g_frame), std::vector<wxString>{g_frame->GetTitle()});
}
