#include "commandids.h"
#include "gtkmessages.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "windowlayout.h"

#include "bell.h"
#include "random.h"
#include "tipmask.h"

#include <gtest/gtest.h>

TEST(Application, StartsWithTheMainFrame) {
    ASSERT_NE(g_frame, nullptr);
    EXPECT_EQ(wxGetApp().GetTopWindow(), g_frame);
    EXPECT_EQ(g_frame->GetTitle(), wxT("Quintiplex"));
    EXPECT_EQ(g_frame->GetId(), ID_MAINFRAME);
    // As wx has it and as the window system shows it, once it has settled: on a busy desktop the
    // window manager told the frame's decorations only after it was up, and wx grew it by them.
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    // Laid out and drawn without a word from GTK (a message now would fail this test), and
    // placed where it was centred; both went wrong when the tool bar was first laid out at the
    // frame's realize size.
    EXPECT_TRUE(awaitpaint(g_frame));
    EXPECT_TRUE(gtkmessages::outsidetests().empty()) << gtkmessages::outsidetests().front();
    const wxRect screen = wxGetClientDisplayRect();
    for (const wxRect& frame : {g_frame->GetScreenRect(), gtkreadback::framerect(g_frame)}) {
        EXPECT_NEAR(frame.x + frame.width / 2, screen.x + screen.width / 2, 4);
        EXPECT_NEAR(frame.y + frame.height / 2, screen.y + screen.height / 2, 4);
        EXPECT_EQ(frame.GetSize(), wxSize(550, 525));
    }
    // Start-up filled the engine's tables.
    EXPECT_EQ(g_bittip[19], uint64_t{7} << 57);
    EXPECT_EQ(bits_in_char[255], 8);
}

TEST(Application, EveryBellIsCounted) {
    const int before = bellcount();
    bell();
    bell();
    EXPECT_EQ(bellcount(), before + 2);
}
