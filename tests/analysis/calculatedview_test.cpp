// The distribution view of a round calculated in the program: the calculation adds the rows of
// the calculated tips below the matches, and the whole drawing, its legend last, stays within
// the user's reach whatever the size of the main window.
#include "analysistest.h"
#include "gtkreadback.h"
#include "poolsview.h"
#include "script.h"
#include "shellhelpers.h"
#include "tabledc.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <optional>

namespace {

// A new round of 13 matches with chances, few lines and one round: a short calculation, the
// same in every run.
PoolsDocument* newround() {
    closeall();
    wxGetApp().options().iMatches = 13;
    wxGetApp().options().bFixedRandomSeedActive = true;
    processcommand(g_frame, wxID_NEW);
    PoolsDocument* document = current();
    if (!document || document->m_iMatches != 13)
        return nullptr;
    const int chances[3][3] = {{500, 300, 200}, {350, 300, 350}, {200, 250, 550}};
    for (int m = 0; m < 13; ++m)
        document->m_apMatches[m]->setenteredchances(chances[m % 3]);
    document->calcchancesfromodds();
    document->setlinecount(12);
    document->m_iRounds = 1;
    document->refreshderiveddata();
    document->Modify(false);
    return document;
}

// Dark dots in the band of the picture, within its bounds.
int darkdots(const wxImage& image, const wxRect& band) {
    wxRect inside = band;
    inside.Intersect(wxRect(wxPoint(0, 0), image.GetSize()));
    int dark = 0;
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                ++dark;
    return dark;
}

} // namespace

TEST(CalculatedView, TheWholeDrawingIsReachedAfterTheFirstCalculation) {
    struct Case {
        const char* what;
        // The main window's client size the user chose after the calculation; none keeps it
        // as the first drawing of the new round fitted it.
        std::optional<wxSize> client;
    };
    const Case cases[] = {
        {"fitted to the round before its calculation", std::nullopt},
        {"made small by the user", wxSize(360, 220)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Smaller than the new round's table: its first drawing fits the window to the table
        // without the tips.
        g_frame->SetClientSize(600, 300);
        ASSERT_TRUE(pumpuntil([] { return g_frame->GetClientSize().GetHeight() == 300; }));
        PoolsDocument* document = newround();
        ASSERT_NE(document, nullptr);
        auto* view = dynamic_cast<PoolsView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
        FrameCanvas* canvas = view->getcanvas();
        ASSERT_TRUE(awaitpaint(canvas));
        ASSERT_TRUE(settle());

        // It outlives the test: a view left with it after a failure draws into it harmlessly.
        static DrawingRecorder recorder;
        recorder.clear();
        view->setrecorder(&recorder);
        Script script;
        ASSERT_TRUE(script.run({
            post([] { processcommand(g_frame, ID_CALCULATE); }),
            [&] { return document->m_bAnalysisAvailable && !document->m_bCalculationRunning; },
        })) << "step "
            << script.failed;
        if (test.client) {
            // GTK keeps the window as wide as its menu bar needs: the size is judged once GTK
            // has given the client area the size wx tells.
            g_frame->SetClientSize(*test.client);
            ASSERT_TRUE(pumpuntil([&] {
                const wxSize client = g_frame->GetClientSize();
                return client.y == test.client->y && client.x < 600 &&
                       gtkreadback::parentallocation(canvas) == client;
            }));
        }
        // The drawing of the calculated round: its title counts the tickets.
        ASSERT_TRUE(pumpuntil([&] {
            recorder.clear();
            return awaitpaint(canvas) && !recorder.findstart(wxT("Ticket No. ")).text.empty();
        }));
        ASSERT_TRUE(settle());
        const std::vector<DrawnItem> drawn = recorder.last();
        DrawnItem legend;
        for (const DrawnItem& item : drawn)
            if (item.text.StartsWith(wxT("1 = Home win")))
                legend = item;
        ASSERT_GT(legend.height, 0) << "the legend is drawn";
        wxRect whole;
        for (const DrawnItem& item : drawn)
            whole.Union(wxRect(item.x, item.y, item.width, item.height));
        EXPECT_EQ(whole.GetBottom(), legend.y + legend.height - 1) << "the legend is the last row";

        // The scroll bars reach the whole drawing.
        const wxSize reach = canvas->GetVirtualSize();
        EXPECT_GE(reach.x, whole.GetRight() + 1);
        EXPECT_GE(reach.y, whole.GetBottom() + 1);

        // Scrolled down to its end, the canvas shows the legend's row whole. (The scroll bars
        // may still be on their way when the canvas's size changed a moment ago.)
        wxRect shown;
        const bool inview = pumpuntil([&] {
            canvas->Scroll(0, reach.y);
            shown = wxRect(canvas->CalcScrolledPosition(wxPoint(legend.x, legend.y)),
                           wxSize(legend.width, legend.height));
            return shown.y >= 0 && shown.GetBottom() < canvas->GetClientSize().y;
        });
        EXPECT_TRUE(inview) << "the legend at " << shown.y << " to " << shown.GetBottom()
                            << " of a canvas of " << canvas->GetClientSize().y
                            << " after scrolling";
        ASSERT_TRUE(awaitpaint(canvas));
        ASSERT_TRUE(settle());
        const wxImage seen = gtkreadback::shownpixels(canvas);
        ASSERT_TRUE(seen.IsOk()) << "the canvas cannot be read";
        wxRect lowerhalf = shown;
        lowerhalf.SetTop(shown.y + shown.height / 2);
        lowerhalf.SetHeight(shown.GetBottom() - lowerhalf.y + 1);
        EXPECT_GT(darkdots(seen, lowerhalf), 0) << "the legend's text down to its last row";
        view->setrecorder(nullptr);
        closeall();
    }
}
