#include "formatlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Texts of 7 pixels a character and 17 high; a font reduced to n pixels makes them n + n / 6
// high, as real fonts are taller than their pixel size.
FormatSize fakemeasure(const wxString& text, const FormatFont& font) {
    const int length = static_cast<int>(text.length());
    if (font.numberpoints > 0)
        return {length * font.numberpoints * 2 / 3, font.numberpoints * 4 / 3 + 3};
    if (font.pixelheight > 0)
        return {length * std::max(font.pixelheight / 2, 1),
                font.pixelheight + font.pixelheight / 6};
    return {length * 7, 17};
}

FormatLayout layout(const TicketFormat& format) {
    FormatLayoutInput input;
    input.format = &format;
    input.measure = fakemeasure;
    FormatTicketTop top;
    return layoutformat(input, top);
}

// Whether the line runs through the rectangle (grown by one pixel for the pen's width).
bool crosses(const FormatLine& line, const FormatRect& rect) {
    const double left = rect.x - 1, right = rect.right() + 1;
    const double top = rect.y - 1, bottom = rect.bottom() + 1;
    double t0 = 0, t1 = 1;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1 - left, right - line.x1, line.y1 - top, bottom - line.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

// Every line of the drawing, the edges of its outlines included.
std::vector<FormatLine> everyline(const FormatLayout& drawn) {
    std::vector<FormatLine> lines = drawn.lines;
    for (const FormatRect& r : drawn.frames) {
        const int x2 = r.right() - 1, y2 = r.bottom() - 1;
        lines.push_back({r.x, r.y, x2, r.y, FormatInk::Black});
        lines.push_back({r.x, y2, x2, y2, FormatInk::Black});
        lines.push_back({r.x, r.y, r.x, y2, FormatInk::Black});
        lines.push_back({x2, r.y, x2, y2, FormatInk::Black});
    }
    return lines;
}

} // namespace

// The header, the values of the dimensions and the ticket's number stay readable: no line, no
// edge of the ticket and no other text runs through any of them, however many lines and matches
// the ticket holds and however small its sides are.
TEST(FormatLayout, NoTextLiesUnderALineOrAnotherText) {
    struct Sides {
        const char* what;
        int top, right, bottom, left;
    };
    const Sides sides[] = {
        {"factory sides", 2079, 580, 4420, 520},
        {"the smallest sides", 100, 100, 100, 100},
        {"a low top and a wide left", 100, 580, 4420, 4000},
    };
    for (const Sides& s : sides) {
        for (int lines : {1, 2, 4, 6, 12, 14}) {
            for (int matches : {2, 3, 12, 20}) {
                TicketFormat format;
                format.m_iLines = lines;
                format.m_iMatches = matches;
                const int values[4] = {s.top, s.right, s.bottom, s.left};
                std::copy(values, values + 4, format.m_aiSide);
                // The ticket's number where the factory puts it, clear of the cells.
                format.m_pDisplayNumbering->print = s.top == 2079 ? 1 : 0;
                const FormatLayout drawn = layout(format);
                const std::string where = std::string(s.what) + ", " + std::to_string(lines) +
                                          " lines, " + std::to_string(matches) + " matches: ";
                const std::vector<FormatLine> all = everyline(drawn);
                for (size_t i = 0; i < drawn.texts.size(); ++i) {
                    const FormatText& text = drawn.texts[i];
                    ASSERT_FALSE(text.rect.empty()) << where << text.text;
                    for (const FormatLine& line : all)
                        EXPECT_FALSE(crosses(line, text.rect))
                            << where << "\"" << text.text << "\" crossed by (" << line.x1 << ","
                            << line.y1 << ")-(" << line.x2 << "," << line.y2 << ")";
                    for (size_t j = i + 1; j < drawn.texts.size(); ++j)
                        EXPECT_FALSE(text.rect.intersects(drawn.texts[j].rect))
                            << where << "\"" << text.text << "\" and \"" << drawn.texts[j].text
                            << "\"";
                }
            }
        }
    }
}

// The values the user clicks have their places; the totals stand below and right of the ticket.
TEST(FormatLayout, EveryValueHasItsPlaceAndTheTotalsLieOutsideTheTicket) {
    for (int lines : {2, 12}) {
        TicketFormat format;
        format.m_iLines = lines;
        const FormatLayout drawn = layout(format);
        const FormatHitRects& hits = drawn.hits;
        for (const FormatRect& rect : hits.header)
            EXPECT_FALSE(rect.empty()) << lines;
        for (const FormatRect& rect : hits.side)
            EXPECT_FALSE(rect.empty()) << lines;
        for (int m = 0; m < 19; ++m)
            EXPECT_EQ(hits.matchspace[m].empty(), m >= format.m_iMatches - 1) << lines << " " << m;
        for (int j = 0; j < 13; ++j)
            EXPECT_EQ(hits.linespace[j].empty(), j >= lines - 1) << lines << " " << j;
        const FormatRect& ticket = drawn.frames.at(0);
        EXPECT_GE(hits.totallength.y, ticket.bottom()) << lines;
        EXPECT_GE(hits.totalheight.x, ticket.right()) << lines;
        EXPECT_EQ(drawn.anchorx, ticket.right()) << lines;
        EXPECT_EQ(drawn.anchory, ticket.y) << lines;
        // A click finds what it hits.
        const FormatRect& bottom = hits.side[2];
        const FormatHit hit = findhit(hits, bottom.x + 1, bottom.y + 1, format.m_iMatches, lines);
        EXPECT_EQ(hit.kind, 10);
        EXPECT_EQ(hit.index, 2);
        EXPECT_EQ(findhit(hits, hits.totallength.x, hits.totallength.y, 12, lines).kind, -1);
    }
}

// Match spaces lower than the font get a font whose text fits between their arrows' ends, so
// that the texts of neighbouring spaces never meet.
TEST(FormatLayout, LowMatchSpacesGetATextThatFitsThem) {
    TicketFormat format;
    for (int m = 0; m < 11; ++m)
        format.m_aiMatchSpace[m] = m % 2 ? 300 : 391; // 8 or 9 and 11 or 12 pixels
    const FormatLayout drawn = layout(format);
    for (int m = 0; m < 11; ++m) {
        const int pixels = (format.m_aiMatchSpace[m] + kFormatScale - 1) / kFormatScale;
        EXPECT_LE(drawn.hits.matchspace[m].height, pixels) << m;
        if (m > 0) {
            EXPECT_LE(drawn.hits.matchspace[m - 1].bottom(), drawn.hits.matchspace[m].y) << m;
        }
    }
}

// With a dialog open the header and the dimensions give way; the ticket stays where it was.
TEST(FormatLayout, OtherModesDrawTheTicketWhereItWas) {
    TicketFormat format;
    FormatLayoutInput input;
    input.format = &format;
    input.measure = fakemeasure;
    FormatTicketTop top;
    const FormatLayout normal = layoutformat(input, top);
    input.mode = 1;
    const FormatLayout editing = layoutformat(input, top);
    EXPECT_TRUE(editing.texts.empty());
    EXPECT_EQ(editing.frames.at(0), normal.frames.at(0));
    EXPECT_TRUE(std::all_of(editing.lines.begin(), editing.lines.end(), [](const FormatLine& l) {
        return l.ink == FormatInk::LightGrey || l.ink == FormatInk::Black;
    }));
}
