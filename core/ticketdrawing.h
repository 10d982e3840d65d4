#pragma once
// Where the marks of one ticket go on the paper: the tips of the ticket's lines, the extra marks
// chosen for it and its number, or the test print of a format with every possible mark. The
// result is plain lines and a text in device units, so that printing, the preview and the tests
// all see the same marks; an adapter draws them on a device context.

#include "ticketformat.h"

#include <wx/string.h>

#include <functional>
#include <vector>

// For the tips order: the cell column (0, 1, 2) of the tips 1, X and 2.
extern const int aiTipsOrder[6][3];
// The labels of the six tips orders, with tip tokens where the notation's tips belong.
extern const wxChar* const astrTipsOrder[6];

// The label of a tips order with the tips of the given notation, e.g. "1X2" or "310".
wxString tipsorderlabel(int order, int notation);

struct TicketSegment {
    int x1, y1, x2, y2;
};

struct TicketNumberText {
    bool shown = false;
    wxString text;
    int x = 0;
    int y = 0;
    int angle = 0; // degrees, counter-clockwise
    int points = 10;
};

struct TicketDrawing {
    std::vector<TicketSegment> segments;
    TicketNumberText number;
};

struct TicketInput {
    const TicketFormat* format = nullptr;
    int linesperticket = 0; // L
    int displayedlines = 0; // n
    int matchrows = 0;
    // The tip of a line in a match: 0, 1, 2 for the tips 1, X, 2; anything else leaves the match
    // without marks on this ticket. Without it the test print of the format is drawn.
    std::function<int(int line, int match)> tip;
    // With per-ticket states in the real print; every mark in the test print. May be null.
    const ArrayOfEMGs* extramarks = nullptr;
    const TicketNumberingData* numbering = nullptr;
    int ticket = 0;
};

int ticketwidth(const TicketFormat& format);
int ticketheight(const TicketFormat& format);
// The shift across the printer's paper path for the format's justification.
int justificationoffset(const TicketFormat& format);
void paintqpx(const TicketInput& input, TicketDrawing& drawing);
