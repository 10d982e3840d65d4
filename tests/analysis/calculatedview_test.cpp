// The distribution view of a round calculated in the program: the calculation adds the rows of
// the calculated tips below the matches, and the whole drawing, its legend last, stays within
// the user's reach whatever the size of the main window, with nothing to scroll where nothing is
// hidden.
#include "analysistest.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "poolsview.h"
#include "script.h"
#include "scrollreach.h"
#include "shellhelpers.h"
#include "tabledc.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <optional>

namespace {

// A new round of 13 matches with chances on the first few of them, its lines and one round: a
// short calculation, the same in every run.
PoolsDocument* newround(int lines = 12, int withchances = 13) {
    closeall();
    wxGetApp().options().iMatches = 13;
    wxGetApp().options().bFixedRandomSeedActive = true;
    processcommand(g_frame, wxID_NEW);
    PoolsDocument* document = current();
    if (!document || document->m_iMatches != 13)
        return nullptr;
    const int chances[3][3] = {{500, 300, 200}, {350, 300, 350}, {200, 250, 550}};
    for (int m = 0; m < withchances; ++m)
        document->m_apMatches[m]->setenteredchances(chances[m % 3]);
    document->calcchancesfromodds();
    document->setlinecount(lines);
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

// A new round shown in a main window smaller than its table, whose first drawing fits the
// window to the table without the tips; the view's drawings are written down from then on.
PoolsView* shownround(DrawingRecorder& recorder, int lines = 12, int withchances = 13) {
    FrameManager* manager = wxGetApp().getframemanager();
    if (!manager)
        return nullptr;
    g_frame->SetClientSize(600, 300);
    // GTK keeps the window as wide as its menu bar needs.
    if (const ::testing::AssertionResult settled = windowlayout::awaitsettled(g_frame); !settled) {
        ADD_FAILURE() << settled.message();
        return nullptr;
    }
    if (g_frame->GetClientSize().GetHeight() != 300)
        return nullptr;
    PoolsDocument* document = newround(lines, withchances);
    auto* view = document ? dynamic_cast<PoolsView*>(document->GetFirstView()) : nullptr;
    if (!view || !awaitpaint(view->getcanvas()))
        return nullptr;
    // The first drawing fits the window and keeps the size it gave it as the window's zoom size.
    // The fit has landed once the window has settled at that size: until the window manager has
    // answered, GTK may still report a size asked for before (the 600 x 300 above).
    if (const ::testing::AssertionResult settled = windowlayout::awaitsettled(g_frame); !settled) {
        ADD_FAILURE() << "fitted to the table: " << settled.message();
        return nullptr;
    }
    if (g_frame->GetSize() != manager->getzoomsize(g_frame))
        return nullptr;
    recorder.clear();
    view->setrecorder(&recorder);
    return view;
}

// Calculates the document from the event loop, as the command does; a question about matches
// without chances is answered yes.
::testing::AssertionResult calculate(PoolsDocument* document) {
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    Script script;
    const bool done = script.run({
        post([] { processcommand(g_frame, ID_CALCULATE); }),
        [&] { return document->m_bAnalysisAvailable && !document->m_bCalculationRunning; },
    });
    dialogs().answers.clear();
    if (!done)
        return ::testing::AssertionFailure() << "the calculation stopped at step " << script.failed;
    return ::testing::AssertionSuccess();
}

// The items of the canvas's next drawing of the calculated round: its title counts the tickets.
std::vector<DrawnItem> calculateddrawing(FrameCanvas* canvas, DrawingRecorder& recorder) {
    if (!pumpuntil([&] {
            recorder.clear();
            return awaitpaint(canvas) && !recorder.findstart(wxT("Ticket No. ")).text.empty();
        }) ||
        !settle())
        return {};
    return recorder.last();
}

wxRect extent(const std::vector<DrawnItem>& drawn) {
    wxRect whole;
    for (const DrawnItem& item : drawn)
        whole.Union(wxRect(item.x, item.y, item.width, item.height));
    return whole;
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
        // It outlives the test: a view left with it after a failure draws into it harmlessly.
        static DrawingRecorder recorder;
        PoolsView* view = shownround(recorder);
        ASSERT_NE(view, nullptr);
        auto* document = dynamic_cast<PoolsDocument*>(view->GetDocument());
        FrameCanvas* canvas = view->getcanvas();
        ASSERT_TRUE(calculate(document));
        if (test.client) {
            g_frame->SetClientSize(*test.client);
            // GTK keeps the window as wide as its menu bar needs.
            ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
            const wxSize client = g_frame->GetClientSize();
            ASSERT_TRUE(client.y == test.client->y && client.x < 600)
                << client.x << " x " << client.y;
        }
        const std::vector<DrawnItem> drawn = calculateddrawing(canvas, recorder);
        ASSERT_FALSE(drawn.empty()) << "the calculated round is drawn";
        DrawnItem legend;
        for (const DrawnItem& item : drawn)
            if (item.text.StartsWith(wxT("1 = Home win")))
                legend = item;
        ASSERT_GT(legend.height, 0) << "the legend is drawn";
        const wxRect whole = extent(drawn);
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

// The first drawing of a new round fits the main window to the room of a ticket of fourteen
// lines, wider than a ticket of fewer. Once calculated, the round's rows of tips bring a vertical
// scroll bar, which takes some of that width; every line of the ticket still shows, and the canvas
// has nothing to scroll sideways. Here the window is made narrower by hand to just wider than the
// drawing, as a wide scroll bar would make it.
TEST(CalculatedView, NothingScrollsSidewaysWhereTheWholeTicketShows) {
    static DrawingRecorder recorder;
    PoolsView* view = shownround(recorder, 120, 6);
    ASSERT_NE(view, nullptr);
    FrameCanvas* canvas = view->getcanvas();
    ASSERT_TRUE(calculate(dynamic_cast<PoolsDocument*>(view->GetDocument())));
    const wxRect calculated = extent(calculateddrawing(canvas, recorder));
    ASSERT_FALSE(calculated.IsEmpty()) << "the calculated round is drawn";

    const int height = g_frame->GetClientSize().y;
    const int width = calculated.GetRight() + 1 + 6;
    g_frame->SetClientSize(width, height);
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    ASSERT_EQ(g_frame->GetClientSize(), wxSize(width, height))
        << "the main window cannot be made " << width << " wide";
    const wxRect whole = extent(calculateddrawing(canvas, recorder));
    const wxSize client = canvas->GetClientSize();
    ASSERT_LT(whole.GetRight(), client.x) << "the whole ticket shows";
    EXPECT_FALSE(canvas->HasScrollbar(wxHORIZONTAL))
        << "a canvas " << client.x << " wide scrolls sideways to " << canvas->GetVirtualSize().x
        << " with everything drawn within " << whole.GetRight() + 1;
    view->setrecorder(nullptr);
    closeall();
}

// The same round as the user first sees it calculated, in the window its first drawing fitted:
// the calculation's rows of tips bring a vertical scroll bar, and still the whole ticket shows, so
// nothing scrolls sideways; the scroll bar down ends with the drawing.
TEST(CalculatedView, TheFirstCalculatedViewScrollsOnlyOverItsDrawing) {
    static DrawingRecorder recorder;
    PoolsView* view = shownround(recorder, 120, 6);
    ASSERT_NE(view, nullptr);
    FrameCanvas* canvas = view->getcanvas();
    // The canvas as high as the first drawing, as the fit makes it where nothing else stands in
    // the way: the rows of the calculation are then more than it shows.
    const int fitted = canvas->getdrawingsize().y;
    const wxSize client = g_frame->GetClientSize();
    const wxSize wanted(client.x, client.y + fitted - canvas->GetClientSize().y);
    g_frame->SetClientSize(wanted);
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    ASSERT_TRUE(g_frame->GetClientSize() == wanted && canvas->GetClientSize().y == fitted &&
                scrollreach(*canvas, wxVERTICAL) == 0)
        << "the canvas is " << canvas->GetClientSize().x << " x " << canvas->GetClientSize().y
        << ", not " << wanted.x << " wide and " << fitted << " high";

    ASSERT_TRUE(calculate(dynamic_cast<PoolsDocument*>(view->GetDocument())));
    const wxRect whole = extent(calculateddrawing(canvas, recorder));
    ASSERT_FALSE(whole.IsEmpty()) << "the calculated round is drawn";
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    const wxSize shown = canvas->GetClientSize();
    const wxSize drawing = canvas->getdrawingsize();
    ASSERT_GT(drawing.y, shown.y) << "the calculation brings a vertical scroll bar";
    EXPECT_LT(whole.GetRight(), shown.x) << "the whole ticket shows";
    EXPECT_EQ(scrollreach(*canvas, wxHORIZONTAL),
              hiddenpart(gtkreadback::clientallocation(canvas), drawing.x, wxHORIZONTAL))
        << "a canvas " << shown.x << " wide with a drawing " << drawing.x << " wide";
    EXPECT_EQ(scrollreach(*canvas, wxVERTICAL),
              hiddenpart(gtkreadback::clientallocation(canvas), drawing.y, wxVERTICAL))
        << "a canvas " << shown.y << " high with a drawing " << drawing.y << " high";

    // Scrolled by the pixel, the wheel and the arrow keys still move it by lines of 10 pixels:
    // a notch down three lines, the arrow up one.
    canvas->Scroll(0, 0);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(0, 30)) << "after a notch of the wheel";
    wxKeyEvent up(wxEVT_CHAR);
    up.m_keyCode = WXK_UP;
    up.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(0, 20)) << "after the arrow up";
    view->setrecorder(nullptr);
    closeall();
}
