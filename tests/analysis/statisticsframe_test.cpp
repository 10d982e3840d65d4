// The statistics window as the user meets it: opened from the Edit menu on the built-in example,
// its table, sums and correct tips, the results still unknown, a decimation that leaves only the
// sums, Help and closing; a page that ends with what it draws, and scroll bars beside the page.
#include "analysistest.h"
#include "commandids.h"
#include "docmanager.h"
#include "documentoptionspanel.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "keys.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "optionstest.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "poolsview.h"
#include "statisticsframe.h"
#include "windowlayout.h"

#include "scrollreach.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/menu.h>

namespace {

StatisticsFrame* statistics(PoolsDocument* document) {
    return dynamic_cast<StatisticsFrame*>(document->m_pStatisticsFrame);
}

StatisticsFrame* openstatistics(PoolsDocument* document) {
    g_frame->ProcessCommand(ID_STATISTICS);
    StatisticsFrame* frame = statistics(document);
    if (frame) {
        pumpuntil([frame] { return frame->IsShown(); });
        // Its first paint measures the content and fits the window to it.
        EXPECT_TRUE(awaitpaint(frame->getpanel())) << "the statistics never painted";
        if (const ::testing::AssertionResult up = windowlayout::awaitsettled(frame); !up) {
            ADD_FAILURE() << up.message();
            return nullptr;
        }
    }
    return frame;
}

// The main frame made large, as far as the work area holds it, as the window manager shows it.
::testing::AssertionResult enlargemainframe() {
    const wxRect area = workarea(g_frame);
    wxSize size(1100, 900);
    size.DecTo(area.GetSize());
    g_frame->SetSize(wxRect(area.GetPosition(), size));
    return windowlayout::awaitsettled(g_frame);
}

void closestatistics(PoolsDocument* document) {
    if (StatisticsFrame* frame = statistics(document))
        frame->Close();
    pumpuntil([document] { return document->m_pStatisticsFrame == nullptr; });
}

} // namespace

TEST(StatisticsWindow, OpensOnceFromTheMenuAndClosesCleanly) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(g_frame->GetMenuBar()->IsEnabled(ID_STATISTICS));
    StatisticsFrame* frame = openstatistics(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().EndsWith(wxT(": Statistics"))) << frame->GetTitle();
    EXPECT_EQ(frame->GetId(), ID_STATISTICSFRAME);
    // A second command brings the same window to the front.
    g_frame->ProcessCommand(ID_STATISTICS);
    EXPECT_EQ(statistics(document), frame);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(bar->GetMenuCount() - 1), wxT("Help"));
    frame->ProcessCommand(ID_STATISTICS_HELP);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Statistics"));
    closestatistics(document);
    EXPECT_EQ(document->m_pStatisticsFrame, nullptr);
}

TEST(StatisticsWindow, TableSumsAndCorrectTipsOfTheExample) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    StatisticsFrame* frame = openstatistics(document);
    ASSERT_NE(frame, nullptr);
    StatisticsPanel* panel = frame->getpanel();
    const int matches = document->m_iMatches;
    EXPECT_EQ(panel->gettabletext(0, 0), wxT("1:"));
    EXPECT_EQ(panel->gettabletext(matches - 1, 0), wxString::Format(wxT("%d:"), matches));
    EXPECT_EQ(panel->getcolumntitle(0), document->gettiplabel(0, true));
    // Every match's three counts add up to the sum row.
    int64_t sums[3] = {};
    for (int i = 0; i < matches; ++i)
        for (int k = 0; k < 3; ++k)
            if (document->m_apMatches[i]->m_bHasTips)
                sums[k] += document->m_apMatches[i]->m_aiTipCounts[k];
    for (int k = 0; k < 3; ++k) {
        long shown = -1;
        wxString text = panel->getsummarytext(0, 1 + k);
        text.Replace(wxT(","), wxString());
        text.Replace(wxT("."), wxString());
        ASSERT_TRUE(text.ToLong(&shown)) << text;
        EXPECT_EQ(shown, sums[k]);
    }
    EXPECT_EQ(panel->getsummarytext(0, 0), wxT("Sum"));

    // Results of only three matches known: the results rows cannot be counted.
    for (int i = 0; i < matches; ++i) {
        document->m_apMatches[i]->setresult(i < 3 ? i % 3 : -1);
        document->m_apMatches[i]->setinterim(false);
    }
    document->refreshderiveddata();
    frame->reload();
    EXPECT_TRUE(awaitpaint(panel));
    if (document->m_bDistributionValid) {
        EXPECT_EQ(panel->getsummarytext(1, 1), wxT("n.a."));
        EXPECT_EQ(panel->getsummarytext(2, 4), wxT("n.a.%"));
    }
    EXPECT_EQ(panel->getcorrecttitle(),
              wxString::Format(wxT("Correct Tips (known Results: 3 of %d)"), matches));
    closestatistics(document);
}

TEST(StatisticsWindow, EdgeCasesOfMatchesAndDecimation) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    // A match without chances and without a name.
    MatchRecord* match = document->m_apMatches[1];
    match->m_aiChances[0] = match->m_aiChances[1] = -1;
    match->m_strName.clear();
    StatisticsFrame* frame = openstatistics(document);
    ASSERT_NE(frame, nullptr);
    StatisticsPanel* panel = frame->getpanel();
    EXPECT_EQ(panel->gettabletext(1, 1), wxT("Match 2"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(panel->gettabletext(1, 2 + k), wxT("n.a.%"));
    // Lines removed by a decimation: only the sums are shown.
    const bool all = panel->drawsall();
    if (document->m_iLinesPresent > 1) {
        const int remaining = document->m_iRemainingLines;
        document->m_iRemainingLines = document->m_iLinesPresent - 1;
        frame->reload();
        EXPECT_TRUE(awaitpaint(panel));
        EXPECT_FALSE(panel->drawsall());
        document->m_iRemainingLines = remaining;
        frame->reload();
        EXPECT_EQ(panel->drawsall(), all);
    }
    closestatistics(document);
}

TEST(StatisticsWindow, OpensOnANewDocumentWithoutLinesAndOnAThousandLines) {
    dialogs().clear();
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocuments().empty() && destroyedwindowsgone();
    });
    g_frame->ProcessCommand(ID_FILE_NEW);
    pumpuntil([] { return current() != nullptr; });
    PoolsDocument* document = current();
    ASSERT_NE(document, nullptr);
    StatisticsFrame* frame = openstatistics(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->getpanel()->drawsall());
    EXPECT_TRUE(awaitpaint(frame->getpanel()));
    closestatistics(document);

    document = openexample();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->setlinecount(1000));
    document->refreshderiveddata();
    frame = openstatistics(document);
    ASSERT_NE(frame, nullptr);
    // After a calculation the window takes the size of its content again.
    frame->SetClientSize(200, 150);
    frame->aftercalculation();
    // Its next paint fits the window again.
    ASSERT_TRUE(awaitpaint(frame->getpanel()));
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    EXPECT_GT(frame->GetClientSize().x, 200);
    // The whole content shows and the window lies on the display.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(frame)).GetClientArea();
    // As wx has it and as the window system shows it.
    EXPECT_TRUE(area.Contains(frame->GetScreenRect()) &&
                area.Contains(gtkreadback::framerect(frame)))
        << frame->GetScreenRect().GetBottom() << " " << gtkreadback::framerect(frame).GetBottom()
        << " " << area.GetBottom();
    EXPECT_GE(frame->GetClientSize().x, frame->getpanel()->GetVirtualSize().x);
    EXPECT_GE(frame->GetClientSize().y, frame->getpanel()->GetVirtualSize().y);
    closestatistics(document);
    document->Modify(false);
}

// Fewer lines per ticket, chosen in the options of a large main window, then the statistics
// opened by their key while the closed options window is still on its way out: every window on
// the way is laid out without a GTK complaint.
TEST(StatisticsWindow, OpensAfterTheLinesPerTicketChangeInALargeMainWindow) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    const wxSize mainsize = g_frame->GetSize();
    ASSERT_TRUE(enlargemainframe());
    ASSERT_TRUE(activate(g_frame));
    presskey('T', wxMOD_CONTROL);
    auto* options = dynamic_cast<OptionsFrame*>(document->m_pOptionsFrame);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(pumpuntil([options] { return options->IsShown(); }));
    DocumentOptionsPanel* page = options->getpage();
    wxChoice* list = page->getlinesperticketlist();
    const int four = list->FindString(wxT("4"));
    ASSERT_NE(four, wxNOT_FOUND);
    choose(list, four);
    click(page->getokbutton());
    ASSERT_TRUE(pumpuntil([document] { return document->m_pOptionsFrame == nullptr; }));
    EXPECT_EQ(document->m_iLinesPerTicket, 4);
    ASSERT_TRUE(activate(g_frame));
    presskey('A', wxMOD_CONTROL);
    ASSERT_TRUE(pumpuntil([document] { return statistics(document) != nullptr; }));
    StatisticsFrame* frame = statistics(document);
    ASSERT_TRUE(pumpuntil([frame] { return frame->IsActive(); }));
    // Laid out before it paints: a GTK complaint from the layout would have come by then.
    EXPECT_TRUE(awaitpaint(frame->getpanel()));
    closestatistics(document);
    g_frame->SetSize(mainsize);
    document->Modify(false);
}

// Opened four times, each right after a dialog was shown and closed, once in a large main
// window: the window manager has just let go of a window, and the statistics window is shown
// all the same in its frame at its own size, without a GTK complaint.
TEST(StatisticsWindow, OpensWholeRightAfterADialogClosed) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    const wxSize mainsize = g_frame->GetSize();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round == 3) {
            ASSERT_TRUE(enlargemainframe());
        }
        ASSERT_TRUE(windowlayout::showandclosewindow(g_frame));
        g_frame->ProcessCommand(ID_STATISTICS);
        StatisticsFrame* frame = statistics(document);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(windowlayout::shownandidle(frame));
        EXPECT_GT(frame->GetClientSize().y, 100);
        closestatistics(document);
        ASSERT_TRUE(pumpuntil(destroyedwindowsgone));
    }
    g_frame->SetSize(mainsize);
    document->Modify(false);
}

namespace {

// Whether a dot of the picture is dark: text, lines and frames, not the white page or the light
// bars of the chart.
bool dark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

// The columns of the picture, counted from its right edge, with no dark dot; the whole width
// when it has none.
int blankcolumnsatright(const wxImage& image) {
    for (int x = image.GetWidth() - 1; x >= 0; --x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (dark(image, x, y))
                return image.GetWidth() - 1 - x;
    return image.GetWidth();
}

} // namespace

// A page larger than the work area opens within the work area and scrolls at once, its scroll bars
// beside it: a page grown by a large text scale, and a round of twenty matches, which is larger
// than the work area of a laptop screen with a panel.
TEST(StatisticsWindow, APageLargerThanTheWorkAreaOpensWithinItAndScrolls) {
    struct Case {
        const char* what;
        int matches; // a new round of as many matches; none for the example
        int textscale;
    };
    const Case cases[] = {{"the example at a text scale of 300%", 0, 300},
                          {"a new round of 20 matches", 20, 100}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PoolsDocument* document = nullptr;
        if (test.matches) {
            closeall();
            const int matches = wxGetApp().options().iMatches;
            wxGetApp().options().iMatches = test.matches;
            g_frame->ProcessCommand(ID_FILE_NEW);
            wxGetApp().options().iMatches = matches;
            pumpuntil([] { return current() != nullptr; });
            document = current();
        } else {
            document = openexample();
        }
        ASSERT_NE(document, nullptr);
        const int scale = wxGetApp().gettextscale();
        wxGetApp().settextscale(test.textscale);
        StatisticsFrame* frame = openstatistics(document);
        wxGetApp().settextscale(scale);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(windowlayout::shownandidle(frame));
        StatisticsPanel* panel = frame->getpanel();
        const wxRect area = workarea(frame);
        const wxSize page = panel->getcontentsize();
        // Every part of the page is reached by scrolling, and each range ends with the page: the
        // scroll bars stand beside it and take their room off the area shown.
        const wxRect shown = gtkreadback::framerect(frame);
        const wxSize client = gtkreadback::clientallocation(panel);
        EXPECT_TRUE(area.Contains(shown) &&
                    scrollreach(*panel, wxHORIZONTAL) == hiddenpart(client, page.x, wxHORIZONTAL) &&
                    scrollreach(*panel, wxVERTICAL) == hiddenpart(client, page.y, wxVERTICAL))
            << "a window at " << shown.x << "," << shown.y << " " << shown.width << "x"
            << shown.height << " on a work area at " << area.x << "," << area.y << " " << area.width
            << "x" << area.height << " shows " << client.x << "x" << client.y << " of a page of "
            << page.x << "x" << page.y << " and scrolls " << scrollreach(*panel, wxHORIZONTAL)
            << " sideways and " << scrollreach(*panel, wxVERTICAL) << " down";
        if (test.textscale > 100) {
            EXPECT_GT(page.x, area.width) << "the page is wider than the work area";
        }
        // GTK shows the bars beside the page, as in the other scrolled windows, not as its thin
        // bars laid over the page's edge: the page's area is narrower, or lower, than the scrolled
        // window by each bar that shows.
        EXPECT_EQ(gtkreadback::overlayscrolling(panel), 0)
            << "GTK lays the scroll bars over the page";
        const wxSize whole = gtkreadback::allocation(panel);
        if (hiddenpart(client, page.y, wxVERTICAL) > 0) {
            EXPECT_LT(client.x, whole.x) << "the vertical scroll bar lies over the page";
        }
        if (hiddenpart(client, page.x, wxHORIZONTAL) > 0) {
            EXPECT_LT(client.y, whole.y) << "the horizontal scroll bar lies over the page";
        }
        closestatistics(document);
        document->Modify(false);
    }
}

// Pooling switched on while the window is open adds the column of empty tips and moves the
// charts to the right. The window keeps its size, and the page scrolls far enough to show all
// of it: scrolled to the right, the charts end with the page's white margin. Switched off again,
// the page fits once more and has nothing to scroll.
TEST(StatisticsWindow, TheColumnThatPoolingAddsIsReachedByScrolling) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    document->m_bPooling = false;
    document->refreshderiveddata();
    // The main view's first drawing may set the text scale, which sizes the page.
    auto* view = dynamic_cast<PoolsView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(awaitpaint(view->getcanvas()));
    StatisticsFrame* frame = openstatistics(document);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(windowlayout::shownandidle(frame));
    StatisticsPanel* panel = frame->getpanel();
    ASSERT_TRUE(panel->drawsall());
    // The window fits its page once the page is drawn, which on a busy display may come after
    // the window was first shown and idle.
    EXPECT_TRUE(pumpuntil([&] {
        return !panel->HasScrollbar(wxHORIZONTAL) && !panel->HasScrollbar(wxVERTICAL);
    })) << "the fitted page scrolls";
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    const wxSize fitted = frame->GetClientSize();

    const auto reloaded = [&](bool pooling) {
        document->m_bPooling = pooling;
        document->refreshderiveddata();
        frame->reload();
        return awaitpaint(panel) && windowlayout::awaitsettled(frame);
    };
    ASSERT_TRUE(reloaded(true));
    EXPECT_EQ(panel->getcolumntitle(6), wxT("-"));
    EXPECT_EQ(frame->GetClientSize(), fitted) << "only a calculation fits the window again";
    // Each range ends with the page: sideways with the new column, and down with the last row,
    // over no blank space.
    const wxSize page = panel->getcontentsize();
    const wxSize client = gtkreadback::clientallocation(panel);
    EXPECT_TRUE(scrollreach(*panel, wxHORIZONTAL) == hiddenpart(client, page.x, wxHORIZONTAL) &&
                scrollreach(*panel, wxVERTICAL) == hiddenpart(client, page.y, wxVERTICAL))
        << "a page of " << page.x << "x" << page.y << " in a panel of " << panel->GetClientSize().x
        << "x" << panel->GetClientSize().y << " scrolls " << scrollreach(*panel, wxHORIZONTAL)
        << " sideways and " << scrollreach(*panel, wxVERTICAL) << " down";
    // Scrolled as far right as it goes; the scroll bar may still be on its way.
    wxImage seen;
    const bool whole = pumpuntil([&] {
        panel->Scroll(panel->GetVirtualSize().x, 0);
        if (!awaitpaint(panel) || !settle())
            return false;
        seen = gtkreadback::shownpixels(panel);
        return seen.IsOk() && blankcolumnsatright(seen) >= 5;
    });
    ASSERT_TRUE(seen.IsOk()) << "the page cannot be read";
    EXPECT_TRUE(whole) << "the page ends " << blankcolumnsatright(seen)
                       << " dots before the right edge of a panel " << seen.GetWidth()
                       << " wide: its right part is cut off";
    EXPECT_LT(blankcolumnsatright(seen), seen.GetWidth()) << "the page is drawn";

    ASSERT_TRUE(reloaded(false));
    EXPECT_TRUE(pumpuntil([&] {
        return !panel->HasScrollbar(wxHORIZONTAL) && !panel->HasScrollbar(wxVERTICAL);
    })) << "a page that fits scrolls";
    closestatistics(document);
    document->Modify(false);
}

// The page ends with what it draws. Without calculated tips it shows only its table, and its page
// ends with the table's last column and a white margin, not with the charts it does not show;
// calculated, with its charts. Fitted, the page is as wide as that; made narrower and scrolled as
// far right as it goes, the window shows the page's end, not blank room past it.
TEST(StatisticsWindow, ThePageAndItsRangeEndWithWhatItDraws) {
    struct Case {
        const char* what;
        bool calculated;
    };
    const Case cases[] = {{"a new round without calculated tips", false},
                          {"the example calculated", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PoolsDocument* document = nullptr;
        if (test.calculated) {
            document = openexample();
        } else {
            closeall();
            g_frame->ProcessCommand(ID_FILE_NEW);
            pumpuntil([] { return current() != nullptr; });
            document = current();
        }
        ASSERT_NE(document, nullptr);
        StatisticsFrame* frame = openstatistics(document);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(windowlayout::shownandidle(frame));
        StatisticsPanel* panel = frame->getpanel();
        ASSERT_EQ(panel->drawsall(), test.calculated);
        // The white margin the page keeps right of what it draws; a text's last dots may lie a
        // little inside its width.
        const int margin = (35 * panel->getunit() / 100) / 2;
        const auto blankend = [margin](int blank) {
            return blank >= margin && blank <= margin + 3;
        };

        // Fitted: nothing scrolls, and the page ends a margin past its last drawn column.
        ASSERT_TRUE(pumpuntil([&] {
            return !panel->HasScrollbar(wxHORIZONTAL) && !panel->HasScrollbar(wxVERTICAL);
        })) << "the fitted page scrolls";
        ASSERT_TRUE(windowlayout::awaitsettled(frame));
        const wxSize page = panel->getcontentsize();
        wxImage seen;
        int drawnright = 0;
        EXPECT_TRUE(pumpuntil([&] {
            if (!awaitpaint(panel) || !settle())
                return false;
            seen = gtkreadback::shownpixels(panel);
            drawnright = seen.IsOk() ? seen.GetWidth() - blankcolumnsatright(seen) : 0;
            return drawnright > 0 && blankend(page.x - drawnright);
        })) << "a page "
            << page.x << " wide with its drawing ending at " << drawnright;

        // Made narrower: the range sideways ends with the page, and scrolled to its end the window
        // shows the page's last column and margin.
        frame->SetClientSize(page.x / 2, frame->GetClientSize().y);
        ASSERT_TRUE(windowlayout::awaitsettled(frame));
        const int hidden = hiddenpart(gtkreadback::clientallocation(panel), page.x, wxHORIZONTAL);
        ASSERT_TRUE(hidden > 0 && scrollreach(*panel, wxHORIZONTAL) == hidden)
            << "a page of " << page.x << " in a panel of " << panel->GetClientSize().x
            << " scrolls " << scrollreach(*panel, wxHORIZONTAL) << " sideways";
        EXPECT_TRUE(pumpuntil([&] {
            panel->Scroll(panel->GetVirtualSize().x, 0);
            if (!awaitpaint(panel) || !settle())
                return false;
            seen = gtkreadback::shownpixels(panel);
            return seen.IsOk() && blankend(blankcolumnsatright(seen));
        })) << "scrolled to the right, the panel "
            << seen.GetWidth() << " wide shows " << blankcolumnsatright(seen)
            << " blank columns at its right, not a margin of " << margin;
        closestatistics(document);
        document->Modify(false);
    }
}
