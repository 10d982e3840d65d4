// Scrolled content with its buttons below it: the content taller than the work area scrolls by
// the wheel in steps of lines, not GTK's three pixels a notch; the buttons stay in view and act
// for the content, each click reaching its handler once; a control of the content that takes the
// focus is scrolled into view.
#include "clicks.h"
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
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace {

// A tool window whose content is a column of buttons taller than the work area, above a row of
// one button.
struct Tall {
    wxWeakRef<ToolFrame> frame;
    ContentWithButtons* whole = nullptr;
    ScrolledContent* rows = nullptr;
    wxButton* first = nullptr;
    wxButton* last = nullptr;
    wxButton* ok = nullptr;
    int okclicks = 0;
    int rowclicks = 0;
};

void opentall(Tall& tall) {
    tall.frame = new ToolFrame(g_frame, wxID_ANY, wxT("Tall"));
    tall.whole = new ContentWithButtons(tall.frame);
    tall.rows = new ScrolledContent(tall.whole);
    tall.whole->setcontent(tall.rows);
    auto* column = new wxBoxSizer(wxVERTICAL);
    const int height = workarea(tall.frame).height;
    for (int y = 0; y < height + 200; y += 40) {
        auto* row = new wxButton(tall.rows, wxID_ANY, wxString::Format(wxT("Row %d"), y / 40));
        column->Add(row, 0, wxALL, 5);
        (y == 0 ? tall.first : tall.last) = row;
    }
    tall.rows->SetSizer(column);
    tall.ok = new wxButton(tall.whole, wxID_OK, wxT("ok"));
    auto* foot = new wxBoxSizer(wxHORIZONTAL);
    foot->Add(tall.ok, 0, wxALL, 10);
    tall.whole->setbuttons(foot);
    tall.rows->Bind(wxEVT_BUTTON, [&tall](wxCommandEvent& event) {
        (event.GetId() == wxID_OK ? tall.okclicks : tall.rowclicks) += 1;
    });
    fitwindowtocontent(tall.frame, tall.whole->contentsize());
    tall.frame->Show();
}

} // namespace

TEST(ContentWithButtons, TheRowStaysInViewTheWheelStepsByLinesAndClicksReachTheContentOnce) {
    Tall tall;
    opentall(tall);
    ASSERT_TRUE(windowlayout::awaitsettled(tall.frame));
    const wxRect area = workarea(tall.frame);
    ASSERT_TRUE(area.Contains(tall.ok->GetScreenRect()))
        << "ok at " << tall.ok->GetScreenRect().y << " on a work area of " << area.y << " + "
        << area.height;
    ASSERT_GT(tall.rows->GetVirtualSize().y, tall.rows->GetClientSize().y);
    EXPECT_EQ(tall.rows->GetViewStart(), wxPoint(0, 0));

    // A notch of the wheel moves the rows by three lines of 10 pixels; the row stays.
    const wxRect okat = tall.ok->GetRect();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(tall.rows);
    tall.rows->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(tall.rows->GetViewStart(), wxPoint(0, tall.rows->FromDIP(30)));
    EXPECT_EQ(tall.ok->GetRect(), okat);

    // The row's button acts for the content, once; a button of the content is not sent round.
    click(tall.ok);
    click(tall.first);
    EXPECT_EQ(tall.okclicks, 1);
    EXPECT_EQ(tall.rowclicks, 1);

    // The last row, focused as Tab brings it, scrolls into view; the row of buttons stays.
    tall.last->SetFocus();
    const auto lastinview = [&] {
        return tall.rows->GetClientRect().Contains(tall.last->GetRect());
    };
    EXPECT_TRUE(pumpuntil(lastinview));
    // Judged once the window has settled again: the scroll must hold.
    ASSERT_TRUE(windowlayout::awaitsettled(tall.frame));
    EXPECT_TRUE(lastinview()) << "the last row at " << tall.last->GetRect().y << " in a view "
                              << tall.rows->GetClientSize().y << " high";
    EXPECT_EQ(tall.ok->GetRect(), okat);
    tall.frame->Destroy();
    pumpuntil(destroyedwindowsgone);
}
