// The tables of the PDF report fitted to the page, by tables of counts and measured widths.
#include "pdftablelayout.h"

#include <gtest/gtest.h>

namespace {

// Round sizes, so that every figure below can be followed by hand.
constexpr PdfLayout kLayout{
    10, 8, 7,         // font sizes: text, legend, small tips
    10, 2, 1,   3, 4, // row height, header spacing, small gap, footer spacing, condition spacing
    5,                // section gap
    10, 2, 100, 8, 1, // number column, item gap, name column limit, result column, label gap
    6,  2, 4,         // line column, pair gap, ticket gap
};

struct LinesCase {
    const char* what;
    LinesTableInput in;
    bool toosmall;
    int perticket, tickets;
    double y, z, w, blockheight;
    int firstblocks, perrow, blockrows, tablepages;
};

} // namespace

TEST(PdfTableLayout, LinesTableFitsThePage) {
    // in: lines shown, lines per ticket, matches, conditions, name, title and correct-tips widths,
    // usable width, page height.
    const LinesCase cases[] = {
        {"one ticket, names at their width",
         {10, 12, 12, 0, 50, 0, 20, 500, 700},
         false,
         10,
         1,
         50,
         70,
         68,
         174,
         3,
         1,
         1,
         1},
        {"long names limited, then grown into the spare width",
         {10, 12, 12, 0, 150, 0, 20, 500, 700},
         false,
         10,
         1,
         150,
         170,
         68,
         174,
         3,
         1,
         1,
         1},
        {"the title widens the names",
         {10, 12, 12, 0, 30, 100, 40, 500, 700},
         false,
         10,
         1,
         81,
         101,
         68,
         174,
         3,
         1,
         1,
         1},
        {"too wide: the names give way, then take back the last point",
         {10, 12, 12, 0, 80, 0, 20, 140, 700},
         false,
         10,
         1,
         52,
         72,
         68,
         174,
         3,
         1,
         1,
         1},
        {"nine tickets with conditions over two pages",
         {100, 12, 12, 2, 50, 0, 20, 500, 400},
         false,
         12,
         9,
         50,
         70,
         82,
         198,
         1,
         5,
         2,
         2},
        {"no distribution: one empty ticket",
         {1, 0, 3, 0, 10, 0, 10, 500, 700},
         false,
         0,
         1,
         10,
         30,
         0,
         81,
         8,
         1,
         1,
         1},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LinesTableGeometry g = layoutlinestable(kLayout, c.in);
        EXPECT_EQ(g.toosmall, c.toosmall);
        EXPECT_EQ(g.perticket, c.perticket);
        EXPECT_EQ(g.tickets, c.tickets);
        EXPECT_DOUBLE_EQ(g.y, c.y);
        EXPECT_DOUBLE_EQ(g.z, c.z);
        EXPECT_DOUBLE_EQ(g.w, c.w);
        EXPECT_DOUBLE_EQ(g.blockheight, c.blockheight);
        EXPECT_EQ(g.firstblocks, c.firstblocks);
        EXPECT_EQ(g.perrow, c.perrow);
        EXPECT_EQ(g.blockrows, c.blockrows);
        EXPECT_EQ(g.tablepages, c.tablepages);
    }
}

TEST(PdfTableLayout, LinesTableTooSmall) {
    const struct {
        const char* what;
        LinesTableInput in;
    } cases[] = {
        {"the tickets need more than the whole name column", {10, 12, 12, 0, 20, 0, 0, 50, 700}},
        {"the page holds no block", {10, 12, 12, 0, 50, 0, 20, 500, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(layoutlinestable(kLayout, c.in).toosmall);
    }
    EXPECT_EQ(linesblocksonpage(kLayout, 174, 700), 3);
    EXPECT_EQ(linesblocksonpage(kLayout, 174, -500), 0);
}

TEST(PdfTableLayout, MatchGroupsInBlocks) {
    // Numbers 10, names 50, results 20, chances 3 x 15, two bookmakers' odds 3 x 20, notes 30:
    // 275 points in one row. Groups: 0 names, 1 results, 2 chances, 3 and 4 odds, 5 notes.
    const MatchColumns columns{10, 50, 20, 15, 20, 30};
    using Blocks = std::vector<std::vector<int>>;
    const struct {
        const char* what;
        double usable;
        bool anynote;
        Blocks blocks;
    } cases[] = {
        {"one row", 300, true, {{0, 1, 2, 3, 4, 5}}},
        {"no notes: the empty notes column is left out", 250, false, {{0, 1, 2, 3, 4}}},
        {"notes go below when they do not fit", 250, true, {{0, 1, 2, 3, 4}, {5}}},
        {"no notes, but a narrow page: they close the last block",
         100,
         false,
         {{0, 1}, {2}, {3}, {4, 5}}},
        {"every group a block", 70, true, {{0}, {1}, {2}, {3}, {4}, {5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(arrangematchgroups(columns, 2, c.anynote, c.usable), c.blocks);
    }

    // No column wider than the page beside the numbers; chances and odds a third of that.
    MatchColumns narrow = columns;
    limitmatchcolumns(&narrow, 40);
    EXPECT_DOUBLE_EQ(narrow.name, 30);
    EXPECT_DOUBLE_EQ(narrow.result, 20);
    EXPECT_DOUBLE_EQ(narrow.notes, 30);
    EXPECT_DOUBLE_EQ(narrow.chance, 10);
    EXPECT_DOUBLE_EQ(narrow.odds, 10);
    EXPECT_DOUBLE_EQ(matchgroupwidth(narrow, kGroupChances, 2), 30);
    EXPECT_DOUBLE_EQ(matchgroupwidth(narrow, kGroupFirstOdds + 2, 2), 30);
}
