// A tool window whose content is larger than the work area: it opens within the area, reaches its
// last control by scrolling, and holds a least size reckoned from its content; content that
// fits is shown whole, without scroll bars, as before.
#include "gtkreadback.h"
#include "guitest.h"
#include "leastsize.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "scrolledcontent.h"
#include "shellhelpers.h"
#include "toolframe.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace {

// A tool window around a scrolled panel: a block of the given size above a button.
struct Tool {
    wxWeakRef<ToolFrame> frame;
    ScrolledContent* panel = nullptr;
    wxButton* last = nullptr;
    wxSizerItem* block = nullptr;
};

// Not yet sized nor shown.
Tool maketool(const wxSize& block) {
    Tool tool;
    tool.frame = new ToolFrame(g_frame, wxID_ANY, wxT("Scrolled"));
    tool.panel = new ScrolledContent(tool.frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    tool.block = sizer->Add(block.x, block.y);
    tool.last = new wxButton(tool.panel, wxID_ANY, wxT("Last"));
    sizer->Add(tool.last, 0, wxALIGN_RIGHT | wxALL, 10);
    tool.panel->SetSizer(sizer);
    return tool;
}

Tool opentool(const wxSize& block) {
    Tool tool = maketool(block);
    fitwindowtocontent(tool.frame, tool.panel->contentsize());
    tool.frame->Show();
    return tool;
}

void closetool(Tool& tool) {
    if (tool.frame)
        tool.frame->Destroy();
    pumpuntil(destroyedwindowsgone);
}

wxRect outerrect(wxTopLevelWindow* frame) {
    return wxRect(frame->GetPosition(), frame->GetSize());
}

// Once the window has settled: it has the client size it asked for, and the panel fills it.
::testing::AssertionResult fitsat(const Tool& tool, const wxSize& client) {
    if (::testing::AssertionResult settled = windowlayout::awaitsettled(tool.frame); !settled)
        return settled;
    const wxSize now = tool.frame->GetClientSize();
    if (now != client || tool.panel->GetSize() != client)
        return ::testing::AssertionFailure()
               << "client " << now.x << " x " << now.y << ", panel " << tool.panel->GetSize().x
               << " x " << tool.panel->GetSize().y << "; wanted " << client.x << " x " << client.y;
    return ::testing::AssertionSuccess();
}

int verticalbar(const wxWindow* window) {
    return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
}

} // namespace

TEST(ScrolledContent, ClientSizeFollowsTheContentAndTheRoomWithABarBesideWhatScrolls) {
    const wxSize room(1000, 700);
    const wxSize bars(15, 14);
    const struct {
        wxSize content;
        wxSize client;
    } cases[] = {{{600, 500}, {600, 500}},     // fits: unchanged
                 {{1000, 700}, {1000, 700}},   // fits exactly
                 {{600, 900}, {615, 700}},     // taller: a bar beside it
                 {{1200, 500}, {1000, 514}},   // wider: a bar below it
                 {{990, 900}, {1000, 700}},    // taller, and the bar makes it too wide
                 {{1200, 690}, {1000, 700}},   // wider, and the bar makes it too tall
                 {{1500, 1500}, {1000, 700}}}; // both
    for (const auto& c : cases)
        EXPECT_EQ(scrolledclientsize(c.content, room, bars), c.client)
            << c.content.x << " x " << c.content.y;
}

TEST(ScrolledContent, ContentLargerThanTheWorkAreaOpensWithinItAndScrollsToItsLastControl) {
    Tool tool = opentool(wxSize(300, 200));
    const wxSize small = tool.panel->contentsize();
    ASSERT_TRUE(fitsat(tool, small));
    // Content that fits: the size it needs, no scroll bar, and that size is the least.
    EXPECT_EQ(tool.panel->GetClientSize(), small);
    EXPECT_EQ(tool.frame->GetMinSize(), tool.frame->ClientToWindowSize(small));

    // It grows while open to more than the work area is high, reckoned with its own decorations.
    const wxRect area = workarea(tool.frame);
    tool.block->AssignSpacer(wxSize(300, area.height + 300));
    tool.panel->Layout();
    const wxSize content = tool.panel->contentsize();
    ASSERT_GT(content.y, area.height);
    fitwindowtocontent(tool.frame, content);
    const wxSize client = reachableclientsize(tool.frame, content);
    ASSERT_TRUE(fitsat(tool, client));
    EXPECT_TRUE(area.Contains(outerrect(tool.frame)))
        << outerrect(tool.frame).y << " + " << outerrect(tool.frame).height << " in " << area.y
        << " + " << area.height;
    // As wide as the content with the bar beside it; the least is the same, reckoned from the
    // content, and no more than the area.
    EXPECT_EQ(client.x, content.x + verticalbar(tool.panel));
    EXPECT_EQ(tool.frame->GetMinSize(), tool.frame->ClientToWindowSize(client));
    EXPECT_LE(tool.frame->GetMinSize().y, area.height);

    // The last control is reached by scrolling, and the range ends with the content.
    EXPECT_FALSE(tool.panel->GetClientRect().Contains(tool.last->GetRect()));
    tool.panel->Scroll(0, content.y);
    ASSERT_TRUE(pumpuntil([&] { return tool.panel->GetViewStart().y > 0; }));
    const wxSize view = tool.panel->GetClientSize();
    EXPECT_EQ(tool.panel->GetViewStart().y + view.y, content.y);
    const wxRect last = tool.last->GetRect();
    EXPECT_TRUE(tool.panel->GetClientRect().Contains(last))
        << last.x << "," << last.y << " " << last.width << " x " << last.height << " in " << view.x
        << " x " << view.y;
    EXPECT_EQ(last.GetBottom() + 1 + 10, view.y);
    // On the screen once GTK has moved the scrolled area.
    ASSERT_TRUE(windowlayout::awaitsettled(tool.frame));
    EXPECT_TRUE(area.Contains(tool.last->GetScreenRect()))
        << tool.last->GetScreenRect().y << " in " << area.y << " + " << area.height;
    closetool(tool);
}

// GTK lays a scrolled window's bars over its content unless told otherwise, and shows them only
// while the pointer moves there: nothing would tell a user that the window holds more.
TEST(ScrolledContent, TheBarOfContentTallerThanTheWorkAreaStandsBesideIt) {
    Tool tool = opentool(wxSize(300, workarea(g_frame).height + 300));
    const wxSize content = tool.panel->contentsize();
    // Reckoned once the window has settled with its own decorations: until they arrive it may
    // be fitted anew.
    ASSERT_TRUE(windowlayout::awaitsettled(tool.frame));
    const wxSize client = reachableclientsize(tool.frame, content);
    ASSERT_TRUE(fitsat(tool, client));
    // As GTK has laid the window out at that size, with the bar's breadth.
    const gtkreadback::ScrolledParts parts = gtkreadback::scrolledparts(tool.panel);
    EXPECT_EQ(gtkreadback::allocation(tool.panel), client);
    ASSERT_GT(parts.bar.width, 1) << "GTK shows no bar";
    EXPECT_EQ(parts.bar.x, parts.area.GetRight() + 1)
        << "the bar at " << parts.bar.x << ", the area " << parts.area.x << " + "
        << parts.area.width;
    EXPECT_EQ(parts.area.width, content.x) << "the content's width in view";
    closetool(tool);
}

// A window sized before its first show (as the option windows are) asks GTK for no more than the
// work area holds: a taller one would be left to the window manager to cut down, or stand off
// the screen where it does not.
TEST(ScrolledContent, AWindowSizedBeforeItIsShownAsksForNoMoreThanTheWorkAreaHolds) {
    Tool tool = maketool(wxSize(300, workarea(g_frame).height + 300));
    const wxSize content = tool.panel->contentsize();
    sizetocontent(tool.frame, content);
    const wxSize client = reachableclientsize(tool.frame, content);
    EXPECT_EQ(gtkreadback::windowsize(tool.frame), client)
        << "GTK is to show it at " << gtkreadback::windowsize(tool.frame).x << " x "
        << gtkreadback::windowsize(tool.frame).y << ", the room holds " << client.x << " x "
        << client.y;
    closetool(tool);
}

// The decorations wx reckons with before the window manager tells them are those of the window
// shown before: after a dialog without a resize border (a frame thinner at its foot), a window
// sized to the work area would come out taller than the area by the difference once its own
// decorations arrive. It is fitted again then.
TEST(ScrolledContent, ContentTallerThanTheWorkAreaShownAfterAFixedDialogStaysWithinTheArea) {
    {
        wxWeakRef<wxDialog> fixed =
            new wxDialog(g_frame, wxID_ANY, wxT("Fixed"), wxDefaultPosition, wxSize(200, 100),
                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        fixed->Show();
        ASSERT_TRUE(windowlayout::awaitsettled(fixed));
        fixed->Destroy();
        pumpuntil(destroyedwindowsgone);
    }
    const wxRect area = workarea(g_frame);
    Tool tool = opentool(wxSize(300, area.height + 300));
    // Once its own decorations arrived: before, it is as high as the area with the dialog's. A
    // window left taller than the area never settles.
    const ::testing::AssertionResult within = windowlayout::awaitsettled(tool.frame, 5000);
    ASSERT_TRUE(tool.frame);
    EXPECT_TRUE(within && area.Contains(outerrect(tool.frame)))
        << "the window " << outerrect(tool.frame).y << " + " << outerrect(tool.frame).height
        << " on a work area of " << area.y << " + " << area.height << "; " << within.message();
    closetool(tool);
}
