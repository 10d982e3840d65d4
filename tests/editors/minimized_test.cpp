// Windows of a document reloaded while they are minimized, as a change of the document made in
// another window reloads them: a minimized window reports no client area, and a window fitted to
// that would come back grown by its whole size, partly off the screen; and it stays minimized.
#include "documentoptionspanel.h"
#include "editortest.h"
#include "gtkreadback.h"
#include "optionsframe.h"
#include "poolingframe.h"
#include "windowlayout.h"

#include <wx/weakref.h>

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

// A change applied in one window reloads the other windows of the document; a window the user
// minimized stays minimized through that, whichever window applied the change and how.
TEST(EditorWindows, AMinimizedWindowStaysMinimizedWhileAnotherAppliesAChange) {
    struct Window {
        int command;
        DocumentToolWindow* PoolsDocument::*pointer;
    };
    const Window windows[] = {
        {ID_POTENTIAL, &PoolsDocument::m_pPotentialFrame},
        {ID_STATISTICS, &PoolsDocument::m_pStatisticsFrame},
        {ID_CHARTS, &PoolsDocument::m_pChartsFrame},
        {ID_DECIMATE, &PoolsDocument::m_pDecimationFrame},
        {ID_INPUT, &PoolsDocument::m_pInputFrame},
        {ID_CONDITIONS, &PoolsDocument::m_pConditionsFrame},
        {ID_OVERBETTING, &PoolsDocument::m_pOverbettingFrame},
        {ID_STANDARDFILTER, &PoolsDocument::m_pStdFilterFrame},
    };
    struct Change {
        const char* what;
        void (*apply)(PoolsDocument&);
    };
    const Change changes[] = {
        {"options ok",
         [](PoolsDocument& document) {
             command(ID_OPTIONS);
             auto* frame = dynamic_cast<OptionsFrame*>(document.m_pOptionsFrame);
             ASSERT_NE(frame, nullptr);
             DocumentOptionsPanel* page = frame->getpage();
             wxTextCtrl* rounds = page->getentrytext(DocumentOptionsPanel::ROUNDS);
             rounds->SetValue(rounds->GetValue() == wxT("125") ? wxT("126") : wxT("125"));
             click(page->getokbutton());
         }},
        {"pooling apply",
         [](PoolsDocument& document) {
             command(ID_POOLING);
             auto* frame = dynamic_cast<PoolingFrame*>(document.m_pPoolingFrame);
             ASSERT_NE(frame, nullptr);
             click(frame->getpanel()->m_pEnable);
             click(frame->getpanel()->m_apButtons[2]);
         }},
    };
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    for (const Window& window : windows) {
        SCOPED_TRACE(window.command);
        command(window.command);
        const wxWeakRef<wxTopLevelWindow> frame(
            dynamic_cast<wxTopLevelWindow*>(document->*window.pointer));
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            ASSERT_TRUE(windowlayout::awaitsettled(frame));
            frame->Iconize(true);
            ASSERT_TRUE(pumpuntil([&frame] {
                return !frame || (frame->IsIconized() && gtkreadback::iconic(frame));
            }));
            change.apply(*document);
            // The window manager has done what was asked before once it shows a window asked
            // for later.
            ASSERT_TRUE(windowlayout::showandclosewindow(g_frame));
            ASSERT_TRUE(frame) << "the window is gone";
            EXPECT_TRUE(frame->IsIconized());
            EXPECT_TRUE(gtkreadback::iconic(frame));
            frame->Iconize(false);
        }
        if (auto* open = dynamic_cast<wxTopLevelWindow*>(document->*window.pointer))
            open->Close();
        ASSERT_TRUE(pumpuntil([&] { return document->*window.pointer == nullptr; }));
    }
    closeall();
}
