#pragma once
// What the format editor draws of a ticket format, and where: the header with the format's
// values, the ticket with its cells and extra marks, and the dimension arrows with their texts,
// as plain lines and texts in pixels. Free of windows, so that tests lay out any format and check
// that no text lies under a line; a thin adapter in the view puts the result on a device context.

#include "ticketformat.h"

#include <wx/string.h>

#include <functional>
#include <vector>

// A rectangle in pixels: from (x, y), width wide and height high.
struct FormatRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; } // the first pixel right of it
    int bottom() const { return y + height; }
    bool contains(int px, int py) const {
        return !empty() && px >= x && px < right() && py >= y && py < bottom();
    }
    bool intersects(const FormatRect& other) const {
        return !empty() && !other.empty() && x < other.right() && other.x < right() &&
               y < other.bottom() && other.y < bottom();
    }
    bool operator==(const FormatRect&) const = default;
};

// Where a label of the drawing stands; a click into it steps its value.
struct FormatHitRects {
    FormatRect header[6]; // direction, justification, ratio, matches, lines, tips order
    FormatRect side[4];   // top, right, bottom, left
    FormatRect matchspace[19];
    FormatRect linespace[13];
    FormatRect xsize, xspace, totallength, totalheight;
};

// What a click at the point does: the kind (0 none, -1 the totals' explanation), the index.
struct FormatHit {
    int kind = 0;
    int index = 0;
};
FormatHit findhit(const FormatHitRects& rects, int x, int y, int matches, int lines);

enum class FormatInk { Black, Blue, Green, Red, LightGrey, Violet };

// A line of pen width 2.
struct FormatLine {
    int x1, y1, x2, y2;
    FormatInk ink;
};

// The font of a text: the drawing's own, or one reduced to a pixel height, or the ticket
// number's font of a size in points.
struct FormatFont {
    int pixelheight = 0;
    int numberpoints = 0;
    bool operator==(const FormatFont&) const = default;
};

struct FormatText {
    wxString text;
    FormatRect rect; // where it stands, as measured
    FormatInk ink = FormatInk::Black;
    FormatFont font;
};

struct FormatSize {
    int width = 0;
    int height = 0;
};

// The ticket's top edge in 1/100 mm below the drawing's origin, and its lowest value: both kept
// from one drawing to the next, so that the ticket stays put while a dialog hides the header.
struct FormatTicketTop {
    int top = 3500;
    int minimum = 3500;
};

struct FormatLayoutInput {
    const TicketFormat* format = nullptr;
    int mode = 0;     // 0 normal, 1 extra marks edited, 2 their defaults, 3 ticket numbers
    int notation = 0; // of the tips order's label
    bool decimalpoint = true;
    int selectedgroup = -1; // of extra marks, in the dialog that is open
    int selectedmark = -1;
    int charheight = 17; // of the drawing's font
    std::function<FormatSize(const wxString& text, const FormatFont& font)> measure;
};

struct FormatLayout {
    std::vector<FormatRect> frames; // black outlines: the ticket, its cells
    std::vector<FormatLine> lines;  // in drawing order; what comes later lies on top
    std::vector<FormatText> texts;
    FormatHitRects hits;          // in mode 0 only
    int anchorx = 0, anchory = 0; // the ticket's top right corner, where dialogs go
};

// One pixel of the drawing is 0.35 mm; the ticket's left edge stands 6 mm right of the origin.
constexpr int kFormatScale = 35;
constexpr int kFormatTicketLeft = 600;

FormatLayout layoutformat(const FormatLayoutInput& input, FormatTicketTop& top);
// How far the drawing reaches right and down from its origin: its rightmost and lowest pixel,
// every outline, line (with its pen) and text included.
FormatSize layoutextent(const FormatLayout& layout);
