#include "ticketdrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The centre of the X drawn by two segments, in ticket units at ratio 26500 (1 : 1).
struct Centre {
    int x, y;
    bool operator==(const Centre&) const = default;
};

std::vector<Centre> centres(const TicketDrawing& drawing) {
    std::vector<Centre> result;
    for (size_t i = 0; i + 1 < drawing.segments.size(); i += 2) {
        const TicketSegment& s = drawing.segments[i];
        result.push_back({(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2});
    }
    return result;
}

// A ticket format at a ratio where one device unit is one ticket unit.
struct UnitFormat : TicketFormat {
    UnitFormat() { m_iRatio = 2000; }
};

TicketInput realprint(const TicketFormat& format, int lines, int perticket, int ticket,
                      std::function<int(int, int)> tip) {
    TicketInput in;
    in.format = &format;
    in.linesperticket = perticket;
    in.displayedlines = lines;
    in.matchrows = format.m_iMatches;
    in.tip = std::move(tip);
    in.ticket = ticket;
    return in;
}

} // namespace

TEST(TicketDrawing, FactorySizeAndJustification) {
    TicketFormat format;
    EXPECT_EQ(ticketwidth(format), 14400);
    EXPECT_EQ(ticketheight(format), 10800);
    EXPECT_EQ(justificationoffset(format), 2970);
    format.m_iJustification = 0;
    EXPECT_EQ(justificationoffset(format), -330);
    format.m_iJustification = 2;
    EXPECT_EQ(justificationoffset(format), 20670 - 14400);
    format.m_iDirection = 1;
    EXPECT_EQ(justificationoffset(format), 20670 - 10800);

    // The first mark: tip 1 of line 1 in match 1, at ratio 1000.
    TicketFormat factory;
    TicketDrawing drawing;
    paintqpx(realprint(factory, 1, 12, 0, [](int, int m) { return m == 0 ? 0 : -1; }), drawing);
    ASSERT_EQ(drawing.segments.size(), 2u);
    const TicketSegment& s = drawing.segments[0];
    EXPECT_EQ(s.x1, (520 + 2970 - 100) * 1000 / 26500);
    EXPECT_EQ(s.y1, (2079 - 60 - 100) * 1000 / 26500);
    EXPECT_EQ(s.x2, (520 + 2970 + 100) * 1000 / 26500);
    EXPECT_EQ(s.y2, (2079 - 60 + 100) * 1000 / 26500);
}

TEST(TicketDrawing, TheSixTipsOrders) {
    // Column of the tips 1, X, 2 for each order.
    const int expected[6][3] = {{0, 2, 1}, {0, 1, 2}, {1, 2, 0}, {2, 1, 0}, {1, 0, 2}, {2, 0, 1}};
    for (int order = 0; order < 6; ++order)
        for (int tip = 0; tip < 3; ++tip) {
            UnitFormat format;
            format.m_iTipsOrder = order;
            TicketDrawing drawing;
            paintqpx(realprint(format, 1, 12, 0, [&](int, int m) { return m == 0 ? tip : -1; }),
                     drawing);
            ASSERT_EQ(drawing.segments.size(), 2u);
            const int offset = justificationoffset(format);
            // One device unit is 13.25 ticket units, each end truncated; columns stand 380 apart.
            EXPECT_NEAR(centres(drawing)[0].x * 26500 / 2000 - offset,
                        520 + 380 * expected[order][tip], 30)
                << "order " << order << " tip " << tip;
        }
}

TEST(TicketDrawing, TipsOrderLabelsReadTheColumnsInTheNotation) {
    // Each label names the tips in the columns where the marks stand.
    const wxString notations[5] = {wxT("1X2"), wxT("102"), wxT("1N2"), wxT("310"), wxT("123")};
    for (int notation = 0; notation < 5; ++notation)
        for (int order = 0; order < 6; ++order) {
            const wxString label = tipsorderlabel(order, notation);
            ASSERT_EQ(label.length(), 3u) << label;
            for (int tip = 0; tip < 3; ++tip)
                EXPECT_EQ(label[aiTipsOrder[order][tip]], notations[notation][tip])
                    << "notation " << notation << " order " << order;
        }
    EXPECT_EQ(tipsorderlabel(0, 0), wxT("12X"));
    EXPECT_EQ(tipsorderlabel(1, 3), wxT("310"));
    // A stray value falls back to the nearest order and notation instead of reading past them.
    EXPECT_EQ(tipsorderlabel(9, 7), tipsorderlabel(5, 4));
    EXPECT_EQ(tipsorderlabel(-1, -1), tipsorderlabel(0, 0));
}

TEST(TicketDrawing, MirroredAtTheLeftEdge) {
    UnitFormat format;
    format.m_iDirection = 2;
    format.m_iJustification = 0;
    TicketDrawing drawing;
    paintqpx(realprint(format, 1, 12, 0, [](int, int m) { return m == 0 ? 0 : -1; }), drawing);
    ASSERT_EQ(drawing.segments.size(), 2u);
    // (x, y) becomes (W - x, H - y), shifted by -330 and raised by 60.
    EXPECT_NEAR(centres(drawing)[0].x, (14400 - 520 - 330) * 2000 / 26500, 1);
    EXPECT_NEAR(centres(drawing)[0].y, (10800 - 2079 - 60) * 2000 / 26500, 1);
}

TEST(TicketDrawing, MissingTipSkipsOnlyItsMatchAndShortLastTicket) {
    TicketFormat format;
    TicketDrawing drawing;
    // Line 3 has no tip in match 5: match 5 of the first ticket stays empty.
    paintqpx(
        realprint(format, 25, 12, 0, [](int line, int m) { return line == 2 && m == 4 ? -1 : 1; }),
        drawing);
    EXPECT_EQ(drawing.segments.size(), 2u * 12 * 11);
    // The third ticket holds line 25 alone.
    paintqpx(realprint(format, 25, 12, 2, [](int, int) { return 2; }), drawing);
    EXPECT_EQ(drawing.segments.size(), 2u * 12);
}

TEST(TicketDrawing, NumberAndExtraMarks) {
    TicketFormat format;
    format.m_iRatio = 500;
    TicketNumberingData numbering;
    numbering.print = 1;
    numbering.fontsize = 10;
    auto group = std::make_unique<ExtraMarkGroup>(&format);
    for (int i = 0; i < 3; ++i)
        group->m_aMarks.push_back(std::make_unique<ExtraMark>(&format));
    group->m_aMarks[0]->createticketstates(3);
    group->m_aMarks[0]->m_pTicketStates[1] = 1;
    group->m_aMarks[1]->m_ucCurrentState = 0;
    ArrayOfEMGs groups;
    groups.push_back(std::move(group));

    TicketInput in = realprint(format, 25, 12, 1, [](int, int) { return 0; });
    in.numbering = &numbering;
    in.extramarks = &groups;
    TicketDrawing drawing;
    paintqpx(in, drawing);
    // 12 x 12 tips, the mark chosen for ticket 2 and the mark without per-ticket states.
    EXPECT_EQ(drawing.segments.size(), 2u * (144 + 2));
    EXPECT_TRUE(drawing.number.shown);
    EXPECT_EQ(drawing.number.text, wxT("2/3"));
    EXPECT_EQ(drawing.number.points, 7);

    // The test print: every cell three times, every mark, the sample number.
    TicketInput test;
    test.format = &format;
    test.linesperticket = format.m_iLines;
    test.displayedlines = format.m_iLines;
    test.matchrows = format.m_iMatches;
    test.extramarks = &groups;
    numbering.format = 0;
    test.numbering = &numbering;
    paintqpx(test, drawing);
    EXPECT_EQ(drawing.segments.size(), 2u * (144 * 3 + 3));
    EXPECT_EQ(drawing.number.text, wxT("123"));
}
