// Editor windows reloaded while they are minimized, as a change of the document made in another
// window reloads them: a minimized window reports no client area, and a window fitted to that
// would come back grown by its whole size, partly off the screen.
#include "editortest.h"
#include "windowlayout.h"

TEST(EditorWindows, AReloadWhileMinimizedLeavesTheirSize) {
    struct Window {
        int command;
        DocumentToolWindow* PoolsDocument::*pointer;
        void (*change)(PoolsDocument&); // what makes the window fit itself again on its reload
    };
    const Window windows[] = {
        {ID_POOLING, &PoolsDocument::m_pPoolingFrame, [](PoolsDocument&) {}},
        {ID_OVERBETTING, &PoolsDocument::m_pOverbettingFrame, [](PoolsDocument&) {}},
        // Fewer tipped matches per line, as the options window sets them.
        {ID_CONDITIONS, &PoolsDocument::m_pConditionsFrame, [](PoolsDocument& changed) {
             changed.m_iTippedMatchesPerLine = changed.geteffectivematchcount() - 1;
         }}};
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    for (const Window& window : windows) {
        SCOPED_TRACE(window.command);
        command(window.command);
        auto* frame = dynamic_cast<wxTopLevelWindow*>(document->*window.pointer);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(windowlayout::comesbackasitwas(
            frame,
            [&] {
                window.change(*document);
                document->refreshframes();
            },
            [frame] { frame->Iconize(false); }));
        // Closed through the document's own pointer: the frame is not touched after the event
        // loop ran.
        if (auto* open = dynamic_cast<wxTopLevelWindow*>(document->*window.pointer))
            open->Close();
        ASSERT_TRUE(pumpuntil([&] { return document->*window.pointer == nullptr; }));
    }
    closeall();
}
