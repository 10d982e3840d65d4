// The decimation and charts windows left minimized while their round grows under them: a
// calculation of more matches reloads them, and each grows to the new rows of its pages. A
// minimized window reports no client area; fitted and laid out from that, a window came back as
// large as the work area, its notebook first allocated a pixel (GTK warned of negative sizes).
// Brought back by the command that opened it or from the Window menu, each must come back whole:
// as the same window opened anew on that round, with no word from GTK.
#include "analysistest.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace {

wxTopLevelWindow* toolwindow(PoolsDocument* document, DocumentToolWindow* PoolsDocument::*pointer) {
    return dynamic_cast<wxTopLevelWindow*>(document->*pointer);
}

std::string sizetext(const wxSize& size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

} // namespace

TEST(AnalysisWindows, ComeBackWholeAfterTheirRoundGrewWhileMinimized) {
    struct Window {
        const char* name;
        int command;
        DocumentToolWindow* PoolsDocument::*pointer;
        void (*bringback)(wxTopLevelWindow*, int command);
    };
    const Window windows[] = {
        {"decimation by its command", ID_DECIMATE, &PoolsDocument::m_pDecimationFrame,
         [](wxTopLevelWindow*, int command) { processcommand(g_frame, command); }},
        {"charts from the Window menu", ID_CHARTS, &PoolsDocument::m_pChartsFrame,
         [](wxTopLevelWindow* frame, int) {
             FrameManager* manager = wxGetApp().getframemanager();
             const int index = manager->indexofframe(dynamic_cast<wxFrame*>(frame));
             ASSERT_GE(index, 0);
             processcommand(g_frame, ID_WINDOW_FIRSTFRAME + index);
         }},
    };
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ASSERT_LT(document->m_iMatches, 20);
    std::vector<wxWeakRef<wxTopLevelWindow>> frames;
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        ASSERT_TRUE(processcommand(g_frame, window.command));
        const wxWeakRef<wxTopLevelWindow> frame = toolwindow(document, window.pointer);
        ASSERT_TRUE(windowlayout::shownandidle(frame));
        // Ctrl+M in the window.
        ASSERT_TRUE(processcommand(dynamic_cast<wxFrame*>(frame.get()), ID_WINDOW_MINIMIZE));
        ASSERT_TRUE(pumpuntil(
            [&frame] { return !frame || (frame->IsIconized() && gtkreadback::iconic(frame)); }));
        frames.push_back(frame);
    }
    ASSERT_NO_FATAL_FAILURE(calculateround(document, 20));

    for (size_t i = 0; i < frames.size(); ++i) {
        const Window& window = windows[i];
        SCOPED_TRACE(window.name);
        const wxWeakRef<wxTopLevelWindow>& frame = frames[i];
        ASSERT_TRUE(frame) << "the window went";
        EXPECT_TRUE(frame->IsIconized()) << "the calculation brought it back";
        window.bringback(frame, window.command);
        ASSERT_TRUE(windowlayout::awaitsettled(frame));
        EXPECT_EQ(windowlayout::joined(windowlayout::faults(frame)), "");
        const wxSize back = frame->GetClientSize();
        frame->Close();
        ASSERT_TRUE(pumpuntil([&] { return document->*window.pointer == nullptr; }));

        ASSERT_TRUE(processcommand(g_frame, window.command));
        const wxWeakRef<wxTopLevelWindow> anew = toolwindow(document, window.pointer);
        ASSERT_TRUE(windowlayout::awaitsettled(anew));
        EXPECT_EQ(sizetext(back), sizetext(anew->GetClientSize()))
            << "the client size it came back at, and the one it opens at";
        anew->Close();
        ASSERT_TRUE(pumpuntil([&] { return document->*window.pointer == nullptr; }));
    }
    closeall();
}
