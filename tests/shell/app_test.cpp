#include "commandids.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"

#include "bell.h"
#include "random.h"
#include "tipmask.h"

#include <gtest/gtest.h>

TEST(Application, StartsWithTheMainFrame) {
    ASSERT_NE(g_frame, nullptr);
    EXPECT_EQ(wxGetApp().GetTopWindow(), g_frame);
    EXPECT_EQ(g_frame->GetTitle(), wxT("Quintiplex"));
    EXPECT_EQ(g_frame->GetId(), ID_MAINFRAME);
    EXPECT_TRUE(pumpuntil([] { return g_frame->IsShownOnScreen(); }));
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
