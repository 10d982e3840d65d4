// The pooling and the over-/underbetting window, opened on a busy machine right after another
// window closed: the first layout holds the whole content, every button as high as its label
// needs, without a GTK complaint.
#include "appliedvalues.h"
#include "editortest.h"
#include "windowlayout.h"

TEST(AppliedValuesFrames, OpenWholeOnABusyMachineAfterAnotherWindowClosed) {
    struct Window {
        int command;
        DocumentToolWindow* PoolsDocument::*pointer;
    };
    const Window windows[] = {{ID_POOLING, &PoolsDocument::m_pPoolingFrame},
                              {ID_OVERBETTING, &PoolsDocument::m_pOverbettingFrame}};
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    BusyMachine busy;
    for (const Window& window : windows)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(window.command);
            SCOPED_TRACE(round);
            ASSERT_TRUE(windowlayout::showandclosewindow(g_frame));
            command(window.command);
            auto* frame = dynamic_cast<AppliedValuesFrame*>(document->*window.pointer);
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(windowlayout::shownandidle(frame));
            const std::vector<ContentWithButtons*> found = windowsbelow<ContentWithButtons>(frame);
            ASSERT_EQ(found.size(), 1u);
            const ContentWithButtons* content = found.front();
            EXPECT_EQ(frame->GetClientSize(), content->GetSize());
            EXPECT_EQ(windowlayout::faults(content), std::vector<std::string>());
            frame->Close();
            ASSERT_TRUE(pumpuntil([&] { return document->*window.pointer == nullptr; }));
            ASSERT_TRUE(pumpuntil(destroyedwindowsgone));
        }
    closeall();
}
