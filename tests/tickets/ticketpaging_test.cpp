#include "ticketpaging.h"

#include <gtest/gtest.h>

namespace {

// 25 lines, 12 per ticket: tickets of lines 1-12, 13-24 and 25.
TicketPaging laidout(int lines = 25, int perticket = 12) {
    TicketPaging paging;
    paging.layout(true, perticket, lines);
    paging.m_bLayout = false;
    return paging;
}

} // namespace

TEST(TicketPaging, TicketCommandsWrapAroundTheEnds) {
    struct Case {
        const char* name;
        int first;
        bool (TicketPaging::*command)();
        int expectedfirst;
    };
    const Case cases[] = {
        {"next from the first", 0, &TicketPaging::nextticket, 12},
        {"next from the last wraps", 24, &TicketPaging::nextticket, 0},
        {"previous from the first wraps", 0, &TicketPaging::previousticket, 24},
        {"previous from the second", 12, &TicketPaging::previousticket, 0},
        {"last", 0, &TicketPaging::lastticket, 24},
        {"first", 24, &TicketPaging::firstticket, 0},
    };
    for (const Case& c : cases) {
        TicketPaging paging = laidout();
        paging.m_iFirstLine = c.first;
        EXPECT_TRUE((paging.*c.command)()) << c.name;
        EXPECT_EQ(paging.m_iFirstLine, c.expectedfirst) << c.name;
        EXPECT_TRUE(paging.m_bLayout) << c.name;
        EXPECT_FALSE(paging.ishighlighting()) << c.name << ": highlighting stays off";
    }
    TicketPaging paging = laidout();
    paging.lastticket();
    EXPECT_EQ(paging.getcurrentticket(), 2);
    EXPECT_EQ(paging.getlastline(), 24) << "lines 25 to 25 of 25";
}

TEST(TicketPaging, AHighlightMovesToTheFirstLineOfTheNewTicket) {
    TicketPaging paging = laidout();
    paging.m_iHighlightedLine = 5;
    paging.nextticket();
    EXPECT_EQ(paging.m_iHighlightedLine, 12);
    paging.lastticket();
    EXPECT_EQ(paging.m_iHighlightedLine, 24);
    paging.previousticket();
    EXPECT_EQ(paging.m_iHighlightedLine, 12);
}

TEST(TicketPaging, LineCommandsCrossTicketsAndWrap) {
    struct Case {
        const char* name;
        int first;
        int highlighted;
        bool next;
        int expectedfirst;
        int expectedhighlight;
    };
    const Case cases[] = {
        {"next starts at the ticket's first line", 12, -2, true, 12, 12},
        {"previous starts there too", 12, -2, false, 12, 12},
        {"next within the ticket", 0, 3, true, 0, 4},
        {"next after the ticket's last line", 0, 11, true, 12, 12},
        {"next after the very last line", 24, 24, true, 0, 0},
        {"previous before the ticket", 12, 12, false, 0, 11},
        {"previous before line 1 goes to the last line", 0, 0, false, 24, 24},
    };
    for (const Case& c : cases) {
        TicketPaging paging = laidout();
        paging.m_iFirstLine = c.first;
        paging.m_iHighlightedLine = c.highlighted;
        EXPECT_TRUE(c.next ? paging.nextline() : paging.previousline()) << c.name;
        EXPECT_EQ(paging.m_iFirstLine, c.expectedfirst) << c.name;
        EXPECT_EQ(paging.m_iHighlightedLine, c.expectedhighlight) << c.name;
    }
}

TEST(TicketPaging, NextLineNeedsNoDrawingToKnowTheTicketsEnd) {
    // Without any drawing since the last ticket was chosen, the end of the ticket still comes
    // from the state: line 25 is the last line of ticket 3.
    TicketPaging paging = laidout();
    paging.lastticket();
    paging.nextline();
    EXPECT_EQ(paging.m_iHighlightedLine, 24);
    paging.nextline();
    EXPECT_EQ(paging.m_iFirstLine, 0);
    EXPECT_EQ(paging.m_iHighlightedLine, 0);
}

TEST(TicketPaging, StopHighlightingOnlyActsOnAHighlight) {
    TicketPaging paging = laidout();
    paging.m_iHighlightedLine = 7;
    EXPECT_TRUE(paging.stophighlighting());
    EXPECT_FALSE(paging.ishighlighting());
    paging.m_bLayout = false;
    EXPECT_FALSE(paging.stophighlighting()) << "nothing to draw again";
    EXPECT_FALSE(paging.m_bLayout);
}

TEST(TicketPaging, EnableRulesFollowTicketsAndLines) {
    struct Case {
        bool hastips;
        int lines;
        int perticket;
        bool tickets;
        bool linesenabled;
    };
    const Case cases[] = {
        {true, 25, 12, true, true},   {true, 12, 12, false, true}, {true, 13, 12, true, true},
        {true, 1, 12, false, false},  {true, 2, 2, false, true},   {true, 0, 12, false, false},
        {false, 0, 12, false, false},
    };
    for (const Case& c : cases) {
        TicketPaging paging;
        paging.layout(c.hastips, c.perticket, c.lines);
        EXPECT_EQ(paging.hasseveraltickets(), c.tickets) << c.lines << "/" << c.perticket;
        EXPECT_EQ(paging.hasseverallines(), c.linesenabled) << c.lines << "/" << c.perticket;
    }
}

TEST(TicketPaging, WithoutTipsOrLinesNothingMovesOrDivides) {
    for (int lines : {-1, 0}) {
        TicketPaging paging;
        paging.layout(lines >= 0, lines >= 0 ? 12 : -1, lines);
        paging.m_bLayout = false;
        const int first = paging.m_iFirstLine;
        for (bool (TicketPaging::*command)() :
             {&TicketPaging::nextticket, &TicketPaging::previousticket, &TicketPaging::lastticket,
              &TicketPaging::firstticket, &TicketPaging::nextline, &TicketPaging::previousline,
              &TicketPaging::stophighlighting})
            EXPECT_FALSE((paging.*command)());
        EXPECT_EQ(paging.m_iFirstLine, first);
        EXPECT_FALSE(paging.m_bLayout);
        EXPECT_EQ(paging.getticketcount(), 1);
        EXPECT_EQ(paging.getlastline(), -1);
    }
    // A damaged count of lines per ticket is taken as 1, never divided by.
    TicketPaging paging;
    paging.layout(true, 0, 5);
    EXPECT_TRUE(paging.lastticket());
    EXPECT_EQ(paging.m_iFirstLine, 4);
}

TEST(TicketPaging, LayoutKeepsFirstLineAndHighlightOnTheTicketGrid) {
    TicketPaging paging = laidout();
    paging.m_iFirstLine = 12;
    paging.m_iHighlightedLine = 14;
    paging.layout(true, 10, 25); // the document now puts 10 lines on a ticket
    EXPECT_EQ(paging.m_iFirstLine, 0);
    EXPECT_FALSE(paging.ishighlighting()) << "line 15 is not on ticket 1 any more";

    paging = laidout();
    paging.m_iFirstLine = 24;
    paging.layout(true, 12, 20); // lines removed
    paging.wrapforward();
    EXPECT_EQ(paging.m_iFirstLine, 0);

    paging.layout(false, 12, 20);
    EXPECT_EQ(paging.m_iFirstLine, -1);
    EXPECT_EQ(paging.m_iDisplayedLines, -1);
    paging.layout(true, 12, 20);
    EXPECT_EQ(paging.m_iFirstLine, 0) << "tips again: back on the first ticket";
}

// A page holds as many tickets as the table's own pitches allow, whatever the font: a print of
// 999 lines of 13 matches with two condition rows takes 125 pages, not 250.
TEST(TicketPaging, TicketsPerPageFollowTheTablesPitches) {
    struct Case {
        int matches, valuerows, conditionrows;
        int height, tickets;
    };
    const Case cases[] = {
        {12, 0, 0, 267, 3}, // 811.89 / 267
        {12, 1, 0, 289, 2}, {12, 0, 1, 287, 2}, {13, 0, 2, 322, 2},
        {13, 1, 2, 344, 2}, {9, 0, 0, 220, 3},  {6, 0, 0, 173, 4},
        {3, 0, 0, 126, 6},  {20, 4, 5, 535, 1}, {0, 0, 0, 100, 8}, // no matches are measured as one
    };
    for (const Case& c : cases) {
        const int height = paperticketheight(c.matches, c.valuerows, c.conditionrows);
        EXPECT_EQ(height, c.height) << c.matches << " " << c.valuerows << " " << c.conditionrows;
        EXPECT_EQ(paperticketsperpage(height), c.tickets) << height;
    }
    // A ticket taller than the page still gets a page of its own.
    EXPECT_EQ(paperticketsperpage(2000), 1);
    EXPECT_EQ(paperticketsperpage(0), 1);
}

// The paper's font is the largest up to the table's size whose text fits the 13 pixels of a row.
TEST(TicketPaging, PaperTextTakesTheLargestSizeThatFitsItsRow) {
    struct Case {
        int wanted;
        double pixelsperpoint; // text height per point on that paper
        int points;
    };
    const Case cases[] = {
        {12, 1.55, 8},                // a common screen font: 12 points are 19 pixels tall
        {8, 1.55, 8},  {12, 1.0, 12}, // a font that fits at the table's size keeps it
        {12, 0.5, 12},                // and never grows beyond it
        {12, 20.0, 4},                // nothing fits: the smallest size
    };
    for (const Case& c : cases) {
        const int points = paperpoints(
            c.wanted, [&](int p) { return static_cast<int>(p * c.pixelsperpoint + 0.5); });
        EXPECT_EQ(points, c.points) << c.wanted << " " << c.pixelsperpoint;
    }
}
