#include "formatlayout.h"

#include "numbers.h"
#include "ticketdrawing.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTick = 4;
// Room between a text and a line, or between two texts: more than the pen is wide.
constexpr int kGap = 3;

int px(int units) {
    return units / kFormatScale;
}

wxString withoutampersand(const wxString& text, bool all) {
    wxString result = text;
    result.Replace(wxT("&"), wxString(), all);
    return result;
}

class Layout {
public:
    Layout(const FormatLayoutInput& input, FormatTicketTop& top)
        : m_in(input), m_f(*input.format), m_top(top), m_h(input.charheight) {}

    FormatLayout run();

private:
    FormatSize measure(const wxString& text, FormatFont font = {}) const {
        return m_in.measure ? m_in.measure(text, font) : FormatSize{};
    }
    FormatRect text(const wxString& text, int x, int y, FormatInk ink, FormatFont font = {}) {
        const FormatSize size = measure(text, font);
        const FormatRect rect{x, y, size.width, size.height};
        m_out.texts.push_back({text, rect, ink, font});
        return rect;
    }
    void line(int x1, int y1, int x2, int y2, FormatInk ink) {
        m_out.lines.push_back({x1, y1, x2, y2, ink});
    }
    void mark(int cx, int cy, int size, FormatInk ink) {
        const int h = size / 2;
        line(px(cx - h), px(cy - h), px(cx + h), px(cy + h), ink);
        line(px(cx - h), px(cy + h), px(cx + h), px(cy - h), ink);
    }
    void verticalarrow(int x, int y1, int y2, int tick, FormatInk ink) {
        line(x, y1, x, y2, ink);
        line(x - tick, y1, x + tick, y1, ink);
        line(x - tick, y2, x + tick, y2, ink);
    }
    void horizontalarrow(int x1, int x2, int y, FormatInk ink) {
        line(x1, y, x2, y, ink);
        line(x1, y - kTick, x1, y + kTick, ink);
        line(x2, y - kTick, x2, y + kTick, ink);
    }
    wxString millimetres(int value, bool withunit) const {
        wxString text;
        int2stringwithunit(text, static_cast<unsigned>(std::abs(value)),
                           withunit ? wxString(wxT(" mm")) : wxString(), 2, 100, m_in.decimalpoint);
        return text;
    }
    wxString verticaltext(const wxString& label, int value) const {
        return withoutampersand(wxString::Format(_("%s: %s"), label, millimetres(value, true)),
                                true);
    }
    wxString horizontaltext(const wxString& label, int value) const {
        return withoutampersand(wxString::Format(_("%s: %s"), label, millimetres(value, true)),
                                true);
    }

    void header();
    void direction(int x, int y, int value);
    void justification(int x, int y, int value);
    void ticket();
    void extramarks();
    void dimensions();
    void xsizearrow();
    void linespaces();
    // The chain's rightmost text and the lowest point it drew.
    struct Chain {
        int right;
        int below;
    };
    Chain verticalchain();
    int horizontalmeasures(int below);
    void totals(int chainright, int below);
    void number();

    const FormatLayoutInput& m_in;
    const TicketFormat& m_f;
    FormatTicketTop& m_top;
    const int m_h;
    FormatLayout m_out;

    // Of the header's sample marks: where they start, and their row's middle.
    int m_samplesx = 0, m_samplesy = 0;
    // The ticket in 1/100 mm: its corner, size, the cells' extent and the cell area's margin.
    int m_x0 = 0, m_y0 = 0, m_w = 0, m_height = 0;
    int m_cellswidth = 0, m_cellsheight = 0, m_margin = 0;
    // The pixels of the ticket's edges.
    struct Edges {
        int left, top, right, bottom;
    };
    Edges m_edges{};
};

// A small arrow of 16 x 16 pixels pointing up (0), right, down or left (3): the side with which
// the ticket goes into the printer.
void Layout::direction(int x, int y, int value) {
    static const int tips[4][2] = {{0, -7}, {7, 0}, {0, 7}, {-7, 0}};
    const int dx = tips[value & 3][0], dy = tips[value & 3][1];
    const int cx = x + 8, cy = y + 8;
    const int tipx = cx + dx, tipy = cy + dy;
    line(cx - dx, cy - dy, tipx, tipy, FormatInk::Green);
    const int sidex = dy / 2, sidey = -dx / 2;
    const int backx = (tipx + cx) / 2, backy = (tipy + cy) / 2;
    line(tipx, tipy, backx + sidex, backy + sidey, FormatInk::Green);
    line(tipx, tipy, backx - sidex, backy - sidey, FormatInk::Green);
}

// Three short bars left, centred or right in a box of 16 x 16: where the ticket lies in the
// printer's paper path.
void Layout::justification(int x, int y, int value) {
    line(x + 1, y + 15, x + 15, y + 15, FormatInk::Green);
    const int start = x + 1 + std::clamp(value, 0, 2) * 4;
    for (int row = 0; row < 3; ++row)
        line(start, y + 3 + 4 * row, start + 6, y + 3 + 4 * row, FormatInk::Green);
}

void Layout::header() {
    FormatHitRects& hits = m_out.hits;
    wxString label = withoutampersand(wxString::Format(_("%s: "), _("Insert Directi&on")), false);
    int width = text(label, 20, 20, FormatInk::Black).width;
    hits.header[0] = {20, 20, width + 16, 16};
    direction(20 + width, 20, m_f.m_iDirection);
    label = withoutampersand(wxString::Format(_("%s: "), _("&Justification")), false);
    const int jx = hits.header[0].right() + 11;
    width = text(label, jx, 20, FormatInk::Black).width;
    hits.header[1] = {jx, 20, width + 16, 16};
    justification(jx + width, 20, m_f.m_iJustification);
    // Each further value 11 pixels right of the one before.
    auto item = [&](const wxString& shown, const FormatRect& previous) {
        return text(withoutampersand(shown, false), previous.right() + 11, previous.y,
                    FormatInk::Black);
    };
    wxString percent;
    makeperzentstring(percent, m_f.m_iRatio, 10, false, m_in.decimalpoint, 1);
    hits.header[2] =
        item(wxString::Format(_("%s: %s"), _("Output R&atio"), percent), hits.header[1]);
    hits.header[3] = item(
        wxString::Format(_("%s: %s"), _("&Matches"), wxString::Format(wxT("%d"), m_f.m_iMatches)),
        hits.header[2]);
    hits.header[4] =
        item(wxString::Format(_("%s: %s"), _("&Lines"), wxString::Format(wxT("%d"), m_f.m_iLines)),
             hits.header[3]);
    const int order = std::clamp(m_f.m_iTipsOrder, 0, 5);
    const wxString ordertext = withoutampersand(
        wxString::Format(_("%s: %s"), _("Tips Ord&er"), tipsorderlabel(order, m_in.notation)) +
            wxT(" -> "),
        false);
    FormatRect orderrect = text(ordertext, hits.header[1].right() + 11, 42, FormatInk::Black);
    m_samplesx = orderrect.right();
    m_samplesy = 42 + orderrect.height / 2;
    // The three sample marks after the text belong to it.
    orderrect.width += 3 * m_f.m_iXSpace / kFormatScale;
    hits.header[5] = orderrect;
    m_top.top = (82 + m_h) * kFormatScale;
    m_top.minimum = 105 * m_h + 3 * m_f.m_iXSize + 1470;
}

void Layout::ticket() {
    const int sx = m_f.m_iXSpace;
    const int lines = std::clamp(m_f.m_iLines, 1, TicketFormat::maxlines);
    const int matches = std::clamp(m_f.m_iMatches, 1, TicketFormat::maxmatches);
    const int left = m_f.m_aiSide[3], top = m_f.m_aiSide[0];
    if (top + m_top.top < m_top.minimum)
        m_top.top = m_top.minimum;
    m_cellswidth = 2 * sx;
    for (int i = 0; i < lines - 1; ++i)
        m_cellswidth += 2 * sx + m_f.m_aiLineSpace[i];
    m_cellsheight = 0;
    for (int i = 0; i < matches - 1; ++i)
        m_cellsheight += m_f.m_aiMatchSpace[i];
    m_w = left + m_cellswidth + m_f.m_aiSide[1];
    m_height = top + m_cellsheight + m_f.m_aiSide[2];
    m_x0 = kFormatTicketLeft;
    m_y0 = m_top.top;
    m_out.anchorx = px(m_x0 + m_w);
    m_out.anchory = px(m_y0);
    m_out.frames.push_back({px(m_x0), px(m_y0), px(m_w), px(m_height)});
    m_margin = m_f.m_iXSize / 2 + 55;
    m_out.frames.push_back({px(m_x0 + left - m_margin), px(m_y0 + top - m_margin),
                            px(m_cellswidth + 2 * m_margin), px(m_cellsheight + 2 * m_margin)});
    int x = m_x0 + left;
    for (int e = 0; e < lines - 1; ++e) {
        const int middle = x + 2 * sx + m_f.m_aiLineSpace[e] / 2;
        line(px(middle), px(m_y0 + top - m_margin), px(middle),
             px(m_y0 + top + m_cellsheight + m_margin), FormatInk::Black);
        x += 2 * sx + m_f.m_aiLineSpace[e];
    }

    // Every mark of every cell, tip by tip in the tip's colour.
    static const FormatInk tipinks[3] = {FormatInk::Black, FormatInk::Blue, FormatInk::Green};
    const int order = std::clamp(m_f.m_iTipsOrder, 0, 5);
    for (int tip = 0; tip < 3; ++tip) {
        const FormatInk ink = m_in.mode == 0 ? tipinks[tip] : FormatInk::LightGrey;
        const int column = aiTipsOrder[order][tip];
        int y = m_y0 + top;
        for (int m = 0; m < matches; ++m) {
            x = m_x0 + left;
            for (int e = 0; e < lines; ++e) {
                mark(x + sx * column, y, m_f.m_iXSize, ink);
                if (e < lines - 1)
                    x += 2 * sx + m_f.m_aiLineSpace[e];
            }
            if (m < matches - 1)
                y += m_f.m_aiMatchSpace[m];
        }
        if (m_in.mode == 0)
            mark(m_samplesx * kFormatScale + sx * column + sx / 2, m_samplesy * kFormatScale,
                 m_f.m_iXSize, ink);
    }
}

// The group and the mark the open dialog works on come last, in their own colours, so that the
// user sees which of the marks the fields hold.
void Layout::extramarks() {
    if (!m_f.m_pDisplayGroups)
        return;
    const int mode = m_in.mode;
    const int selectedgroup = mode == 1 || mode == 2 ? m_in.selectedgroup : -1;
    const int selectedmark = mode == 1 ? m_in.selectedmark : -1;
    const ArrayOfEMGs& groups = *m_f.m_pDisplayGroups;
    auto drawgroup = [&](int g, int skipmark) {
        const ArrayOfExtraMarks& marks = groups[static_cast<size_t>(g)]->m_aMarks;
        for (size_t m = 0; m < marks.size(); ++m) {
            if (static_cast<int>(m) == skipmark)
                continue;
            const ExtraMark& extra = *marks[m];
            FormatInk ink = FormatInk::LightGrey;
            if (mode == 2 && g == selectedgroup)
                ink = extra.m_ucCurrentState ? FormatInk::Red : FormatInk::Violet;
            else if (mode == 2 && extra.m_ucCurrentState)
                ink = FormatInk::Black;
            else if (mode == 1)
                ink = g == selectedgroup ? FormatInk::Violet : FormatInk::Green;
            mark(m_x0 + extra.m_iHorizontal, m_y0 + extra.m_iVertical, extra.m_iSize, ink);
        }
    };
    const int count = static_cast<int>(groups.size());
    for (int g = 0; g < count; ++g)
        if (g != selectedgroup)
            drawgroup(g, -1);
    if (selectedgroup < 0 || selectedgroup >= count)
        return;
    const ArrayOfExtraMarks& marks = groups[static_cast<size_t>(selectedgroup)]->m_aMarks;
    drawgroup(selectedgroup, selectedmark);
    if (selectedmark >= 0 && selectedmark < static_cast<int>(marks.size())) {
        const ExtraMark& extra = *marks[static_cast<size_t>(selectedmark)];
        mark(m_x0 + extra.m_iHorizontal, m_y0 + extra.m_iVertical, extra.m_iSize, FormatInk::Red);
    }
}

// The vertical measures stand in one chain right of the ticket (the top side, the match spaces,
// the bottom side, then the total height), the horizontal ones below the cells when their texts
// fit between the ticket's edges, else in rows below the ticket (then the total length): so no
// text lies under a line, however narrow the ticket or small its sides.
void Layout::dimensions() {
    const FormatRect& outline = m_out.frames[0];
    m_edges = {outline.x, outline.y, outline.right() - 1, outline.bottom() - 1};
    xsizearrow();
    linespaces();
    const Chain chain = verticalchain();
    const int below = horizontalmeasures(chain.below);
    totals(chain.right, below);
}

// The size of an X, beside the sample marks of the header.
void Layout::xsizearrow() {
    const int x = m_out.hits.header[5].right() + 7;
    const int y1 = m_samplesy - px(m_f.m_iXSize) / 2;
    const int y2 = y1 + px(m_f.m_iXSize);
    verticalarrow(x, y1, y2, kTick, FormatInk::Red);
    const wxString label = verticaltext(_("Size of '&X'"), m_f.m_iXSize);
    const FormatSize size = measure(label);
    m_out.hits.xsize =
        text(label, x + kTick + kGap, y1 + (y2 - y1 - size.height) / 2, FormatInk::Red);
}

// The line spaces above the cells, between the lines, without texts.
void Layout::linespaces() {
    const int sx = m_f.m_iXSpace;
    const int lines = std::clamp(m_f.m_iLines, 1, TicketFormat::maxlines);
    const int y = m_out.frames[1].y - 8;
    int x = m_x0 + m_f.m_aiSide[3];
    for (int e = 0; e < lines - 1; ++e) {
        const int from = x + 2 * sx;
        const int length = m_f.m_aiLineSpace[e];
        horizontalarrow(px(from), px(from + length), y, FormatInk::Red);
        m_out.hits.linespace[e] = {px(from), y - 6, std::max(4, px(length)), 12};
        x += 2 * sx + length;
    }
}

Layout::Chain Layout::verticalchain() {
    FormatHitRects& hits = m_out.hits;
    const FormatInk red = FormatInk::Red;
    const int matches = std::clamp(m_f.m_iMatches, 1, TicketFormat::maxmatches);
    std::vector<int> rows;
    int y = m_y0 + m_f.m_aiSide[0];
    for (int m = 0; m < matches; ++m) {
        rows.push_back(px(y));
        if (m < matches - 1)
            y += m_f.m_aiMatchSpace[m];
    }
    const int chainx = std::max(m_edges.right, m_out.frames[1].right()) + 10;
    const int textx = chainx + kTick + kGap;
    Chain chain{m_edges.right, m_edges.bottom + kTick};

    verticalarrow(chainx, m_edges.top, rows.front(), kTick, red);
    wxString label = verticaltext(_("Space to &Top"), m_f.m_aiSide[0]);
    FormatSize size = measure(label);
    int span = rows.front() - m_edges.top;
    // Beside its arrow when it fits there, else above the ticket.
    hits.side[0] = text(label, textx,
                        size.height <= span ? m_edges.top + (span - size.height) / 2
                                            : m_edges.top - kGap - size.height,
                        red);
    chain.right = std::max(chain.right, hits.side[0].right());

    for (size_t m = 0; m + 1 < rows.size(); ++m) {
        span = rows[m + 1] - rows[m];
        verticalarrow(chainx, rows[m], rows[m + 1], 2, red);
        label = wxString::Format(wxT("%d - %d"), static_cast<int>(m) + 1, static_cast<int>(m) + 2);
        // A space lower than the font gets a font that fits it.
        FormatFont font;
        size = measure(label);
        for (int pixels = std::max(span, 1); size.height > span && pixels > 1; --pixels) {
            font.pixelheight = pixels;
            size = measure(label, font);
        }
        hits.matchspace[m] = text(label, textx, rows[m] + (span - size.height) / 2, red, font);
        chain.right = std::max(chain.right, hits.matchspace[m].right());
    }

    verticalarrow(chainx, rows.back(), m_edges.bottom, kTick, red);
    label = verticaltext(_("Space to &Bottom"), m_f.m_aiSide[2]);
    size = measure(label);
    span = m_edges.bottom - rows.back();
    // Beside its arrow when it fits there, else below the ticket.
    hits.side[2] = text(label, textx,
                        size.height <= span ? rows.back() + (span - size.height) / 2
                                            : m_edges.bottom + kTick + kGap,
                        red);
    chain.right = std::max(chain.right, hits.side[2].right());
    chain.below = std::max(chain.below, hits.side[2].bottom());
    return chain;
}

// Each text above its arrow. Inside the ticket they use the room below the cells; what does not
// fit there goes into a row below the ticket. Answers the lowest point drawn.
int Layout::horizontalmeasures(int below) {
    FormatHitRects& hits = m_out.hits;
    const int sx = m_f.m_iXSpace;
    const int left = m_f.m_aiSide[3], right = m_f.m_aiSide[1];
    struct Measure {
        wxString label;
        int from, to;  // the arrow
        bool rightend; // the text ends at the arrow's end instead of starting at its start
        FormatRect* hit;
    };
    const int firstmark = px(m_x0 + left);
    const int lastmark = px(m_x0 + left + m_cellswidth);
    const Measure xspace{horizontaltext(_("Space &between 'X's"), sx), firstmark,
                         firstmark + sx / kFormatScale, false, &hits.xspace};
    const Measure leftside{horizontaltext(_("Space to &Left"), left), m_edges.left,
                           m_edges.left + left / kFormatScale, false, &hits.side[3]};
    const Measure rightside{horizontaltext(_("Space to &Right"), right), lastmark,
                            lastmark + right / kFormatScale, true, &hits.side[1]};
    const int rowheight = m_h + kGap + 2 * kTick + kGap;
    int insidey = m_out.frames[1].bottom() + kGap; // the next free row below the cells
    int outsidey = below + kGap;                   // the next free row below the ticket
    auto textxof = [&](const Measure& item, int width, bool inside) {
        int x = item.rightend ? item.to - width : item.from;
        if (inside)
            x = item.rightend ? std::min(x, m_edges.right - kGap - width)
                              : std::max(x, m_edges.left + kGap);
        return std::max(x, 0);
    };
    // One row of one or two measures; answers false when they do not fit.
    auto placerow = [&](std::initializer_list<const Measure*> row, bool inside) {
        int& y = inside ? insidey : outsidey;
        std::vector<FormatRect> rects;
        for (const Measure* item : row) {
            const FormatSize size = measure(item->label);
            rects.push_back({textxof(*item, size.width, inside), y, size.width, size.height});
        }
        if (rects.size() == 2 && rects[0].right() + kGap > rects[1].x)
            return false;
        if (inside) {
            for (const FormatRect& rect : rects)
                if (rect.x < m_edges.left + kGap || rect.right() > m_edges.right - kGap)
                    return false;
            if (y + rowheight > m_edges.bottom - kGap)
                return false;
        }
        const int arrowy = y + m_h + kGap + kTick;
        size_t i = 0;
        for (const Measure* item : row) {
            horizontalarrow(item->from, item->to, arrowy, FormatInk::Red);
            *item->hit = text(item->label, rects[i].x, rects[i].y, FormatInk::Red);
            ++i;
        }
        y += rowheight;
        return true;
    };
    auto place = [&](std::initializer_list<const Measure*> row) {
        if (!placerow(row, true) && !placerow(row, false)) {
            // Two that meet even below the ticket take a row each.
            for (const Measure* item : row)
                placerow({item}, false);
        }
    };
    place({&xspace});
    // Left and right share a row while their texts leave room between them.
    if (!placerow({&leftside, &rightside}, true)) {
        if (!placerow({&leftside}, true))
            place({&leftside});
        place({&rightside});
    }
    return std::max(outsidey, below + kGap);
}

// In black: the total length below everything, the total height right of the chain's texts.
void Layout::totals(int chainright, int below) {
    FormatHitRects& hits = m_out.hits;
    const FormatInk black = FormatInk::Black;
    wxString label = horizontaltext(_("Total Length"), m_w);
    FormatSize size = measure(label);
    horizontalarrow(m_edges.left, m_edges.left + m_w / kFormatScale, below + m_h + kGap + kTick,
                    black);
    hits.totallength = text(
        label, std::max(m_edges.left + (m_w / kFormatScale - size.width) / 2, 0), below, black);

    const int x = chainright + 12;
    verticalarrow(x, m_edges.top, m_edges.bottom, kTick, black);
    label = verticaltext(_("Total Height"), m_height);
    size = measure(label);
    hits.totalheight = text(label, x + kTick + kGap,
                            m_edges.top + (m_edges.bottom - m_edges.top - size.height) / 2, black);
}

void Layout::number() {
    const TicketNumberingData* numbering = m_f.m_pDisplayNumbering;
    if (!numbering || !numbering->print)
        return;
    const FormatInk ink = m_in.mode == 0   ? FormatInk::LightGrey
                          : m_in.mode == 3 ? FormatInk::Red
                                           : FormatInk::Black;
    text(numbering->format == 1 ? wxT("123/456") : wxT("123"), px(numbering->horizontal + m_x0),
         px(numbering->vertical + m_y0), ink, FormatFont{0, numbering->fontsize});
}

FormatLayout Layout::run() {
    if (m_in.mode == 0)
        header();
    ticket();
    extramarks();
    if (m_in.mode == 0)
        dimensions();
    number();
    return m_out;
}

} // namespace

FormatHit findhit(const FormatHitRects& rects, int x, int y, int matches, int lines) {
    for (int i = 0; i < 6; ++i)
        if (rects.header[i].contains(x, y))
            return {i + 1, 0};
    if (rects.xsize.contains(x, y))
        return {7, 0};
    if (rects.xspace.contains(x, y))
        return {8, 0};
    if (rects.totallength.contains(x, y) || rects.totalheight.contains(x, y))
        return {-1, 0};
    for (int i = 0; i < 4; ++i)
        if (rects.side[i].contains(x, y))
            return {10, i};
    for (int i = 0; i < matches - 1 && i < 19; ++i)
        if (rects.matchspace[i].contains(x, y))
            return {12, i};
    for (int j = 0; j < lines - 1 && j < 13; ++j)
        if (rects.linespace[j].contains(x, y))
            return {14, j};
    return {};
}

FormatLayout layoutformat(const FormatLayoutInput& input, FormatTicketTop& top) {
    if (!input.format)
        return {};
    return Layout(input, top).run();
}

FormatSize layoutextent(const FormatLayout& layout) {
    FormatSize extent;
    auto reach = [&extent](int right, int bottom) {
        extent.width = std::max(extent.width, right);
        extent.height = std::max(extent.height, bottom);
    };
    for (const FormatRect& frame : layout.frames)
        reach(frame.right() + 1, frame.bottom() + 1);
    // A pen two pixels wide reaches a pixel beyond either end.
    for (const FormatLine& line : layout.lines)
        reach(std::max(line.x1, line.x2) + 1, std::max(line.y1, line.y2) + 1);
    for (const FormatText& text : layout.texts)
        reach(text.rect.right(), text.rect.bottom());
    return extent;
}
