/*
 * Turns a ticket format and the tips of one ticket into X-shaped marks and a number label, given
 * as line segments and text in device units. paintqpx walks the match rows and the ticket's lines
 * and places each tip in its cell column. It then turns every point by the format's direction with
 * Turn, shifts it across the paper path by justificationoffset and scales it with device. Extra
 * marks and the number take the same path. Format distances are in hundredths of a millimetre, as
 * the paper path constants show, and each call clears the drawing first, so it holds exactly one
 * ticket.
 */
#include "ticketdrawing.h"

#include "tipmask.h"

#include <algorithm>

// Indexed by tips order, then by tip (0 for 1, 1 for X, 2 for 2); the value is the cell column, so
// order 0 puts X in column 2 and the tip 2 in column 1.
const int aiTipsOrder[6][3] = {{0, 2, 1}, {0, 1, 2}, {1, 2, 0}, {2, 1, 0}, {1, 0, 2}, {2, 0, 1}};
const wxChar* const astrTipsOrder[6] = {wxT("?1??2??X?"), wxT("?1??X??2?"), wxT("?2??1??X?"),
                                        wxT("?2??X??1?"), wxT("?X??1??2?"), wxT("?X??2??1?")};

wxString tipsorderlabel(int order, int notation) {
    // Out-of-range orders and notations are clamped, not rejected: order 9 gives the label of
    // order 5.
    wxString label = astrTipsOrder[std::clamp(order, 0, 5)];
    replace102(label, std::clamp(notation, 0, 4), true);
    return label;
}

namespace {

// A printer's paper path taken as 21 cm wide with a margin of 3.30 mm.
constexpr int g_iPaperPath = 21000;
constexpr int g_iPathMargin = 330;
// The marks stand 0.60 mm above the centre the format names.
constexpr int g_iRaise = 60;

// Quarter turns of a point within the ticket: direction 1 maps (x, y) to (y, width - x), 2 to
// (width - x, height - y) and 3 to (height - y, x); any other value leaves the point as it is.
// With width 3000, direction 1 turns (1000, 200) into (200, 2000).
struct Turn {
    int direction, width, height;
    void apply(int& x, int& y) const {
        // The originals are kept because x is overwritten before y is computed from it.
        const int ox = x;
        const int oy = y;
        switch (direction) {
        case 1:
            x = oy;
            y = width - ox;
            break;
        case 2:
            x = width - ox;
            y = height - oy;
            break;
        case 3:
            x = height - oy;
            y = ox;
            break;
        default:
            break;
        }
    }
};

// Hundredths of a millimetre to device units at the format's ratio; the product is taken in 64
// bits before the division, which truncates, so 21000 at ratio 1000 gives 792.
int device(int value, int ratio) {
    return static_cast<int>(static_cast<long long>(value) * ratio / 26500);
}

// Draws an X as its two diagonals across a square of side 2 * half, centred on the point after the
// justification shift and the raise; callers pass a point already turned.
void addx(TicketDrawing& drawing, int x, int y, int half, int offset, int ratio) {
    const int cx = x + offset;
    const int cy = y - g_iRaise;
    drawing.segments.push_back({device(cx - half, ratio), device(cy - half, ratio),
                                device(cx + half, ratio), device(cy + half, ratio)});
    drawing.segments.push_back({device(cx - half, ratio), device(cy + half, ratio),
                                device(cx + half, ratio), device(cy - half, ratio)});
}

} // namespace

// The cell centres of one line span 2 * xspace, and each gap between lines adds that span plus a
// line space. Sides of 500, two lines, xspace 400 and line space 380 give 500 + 1180 + 800 + 500 =
// 2980.
int ticketwidth(const TicketFormat& f) {
    int width = f.m_aiSide[3];
    for (int i = 0; i < f.m_iLines - 1; ++i)
        width += 2 * f.m_iXSpace + f.m_aiLineSpace[i];
    return width + 2 * f.m_iXSpace + f.m_aiSide[1];
}

int ticketheight(const TicketFormat& f) {
    int height = f.m_aiSide[0];
    for (int i = 0; i < f.m_iMatches - 1; ++i)
        height += f.m_aiMatchSpace[i];
    return height + f.m_aiSide[2];
}

int justificationoffset(const TicketFormat& f) {
    // A quarter turn lays the ticket's height across the paper path.
    const int across =
        f.m_iDirection == 1 || f.m_iDirection == 3 ? ticketheight(f) : ticketwidth(f);
    switch (f.m_iJustification) {
    case 0:
        return -g_iPathMargin;
    case 2:
        return g_iPaperPath - g_iPathMargin - across;
    default:
        // Centred: with 2980 across, (21000 - 2980) / 2 - 330 = 8680.
        return (g_iPaperPath - across) / 2 - g_iPathMargin;
    }
}

void paintqpx(const TicketInput& in, TicketDrawing& drawing) {
    drawing.segments.clear();
    drawing.number = TicketNumberText();
    const TicketFormat& f = *in.format;
    // Without a tip function, every cell and every extra mark is drawn as the test print.
    const bool test = !in.tip;
    const int ratio = f.m_iRatio;
    const int half = f.m_iXSize / 2;
    const int offset = justificationoffset(f);
    const Turn turn{f.m_iDirection, ticketwidth(f), ticketheight(f)};
    const int* columns = aiTipsOrder[std::clamp(f.m_iTipsOrder, 0, 5)];
    // At least one line per ticket, so the line index and the ticket total below never step or
    // divide by zero.
    const int L = std::max(in.linesperticket, 1);

    std::vector<std::pair<int, int>> row;
    int y = f.m_aiSide[0];
    for (int m = 0; m < in.matchrows; ++m) {
        row.clear();
        // One tip outside 0 to 2 on any line drops the whole match row of this ticket, which is
        // why marks are gathered in row before any is drawn.
        bool skipped = false;
        int x = f.m_aiSide[3];
        // Ticket t covers lines t * L to t * L + L - 1 and stops at the displayed count, so the
        // last ticket may hold fewer lines.
        for (int e = 0; e < L && in.ticket * L + e < in.displayedlines; ++e) {
            if (test) {
                for (int c = 0; c < 3; ++c)
                    row.emplace_back(x + f.m_iXSpace * columns[c], y);
            } else {
                const int tip = in.tip(in.ticket * L + e, m);
                if (tip < 0 || tip > 2)
                    skipped = true;
                else
                    row.emplace_back(x + f.m_iXSpace * columns[tip], y);
            }
            // The step is taken only for gaps the format has, which keeps the index below m_iLines
            // - 1.
            if (e < f.m_iLines - 1)
                x += 2 * f.m_iXSpace + f.m_aiLineSpace[e];
        }
        if (!skipped)
            for (auto [mx, my] : row) {
                turn.apply(mx, my);
                addx(drawing, mx, my, half, offset, ratio);
            }
        // Both limits keep m inside the match spaces when more rows are asked for than the format
        // has.
        if (m < f.m_iMatches - 1 && m < TicketFormat::maxmatches - 1)
            y += f.m_aiMatchSpace[m];
    }

    if (in.extramarks)
        for (const auto& group : *in.extramarks)
            for (const auto& mark : group->m_aMarks) {
                bool shown = test;
                if (!test) {
                    // In the real print, a mark with per-ticket states shows by this ticket's
                    // entry, checked against the state count; a mark without them shows by its
                    // current state.
                    if (mark->m_pTicketStates)
                        shown = in.ticket >= 0 && in.ticket < mark->m_iTicketStates &&
                                mark->m_pTicketStates[in.ticket] != 0;
                    else
                        shown = mark->m_ucCurrentState != 0;
                }
                if (!shown)
                    continue;
                int mx = mark->m_iHorizontal;
                int my = mark->m_iVertical;
                turn.apply(mx, my);
                addx(drawing, mx, my, mark->m_iSize / 2, offset, ratio);
            }

    if (in.numbering && in.numbering->print) {
        TicketNumberText& number = drawing.number;
        number.shown = true;
        if (test)
            number.text = in.numbering->format ? wxT("123/456") : wxT("123");
        else if (in.numbering->format)
            number.text =
                wxString::Format(wxT("%d/%d"), in.ticket + 1, (in.displayedlines - 1) / L + 1);
        else
            number.text = wxString::Format(wxT("%d"), in.ticket + 1);
        // The font size is scaled by the ratio in thousandths, then held to 7 to 12 points:
        // fontsize 10 at ratio 2000 gives 20, drawn as 12.
        number.points = std::clamp(ratio * in.numbering->fontsize / 1000, 7, 12);
        number.angle = 90 * f.m_iDirection;
        int nx = in.numbering->horizontal;
        int ny = in.numbering->vertical;
        turn.apply(nx, ny);
        // The number takes the same shift and raise as the marks.
        number.x = device(nx + offset, ratio);
        number.y = device(ny - g_iRaise, ratio);
    }
}
