#pragma once
// Where the format editor's drawing puts the texts of its dimension arrows, in pixels, so that no
// text runs over another text, over a dimension line or over the ticket's edge whatever the
// format's values. Free of windows, so that the tests try any values directly.

// The rows of the arrows of the left and the right side below the cells. A text stands above
// its arrow; the left one starts at its arrow's start and the right one ends at its arrow's
// end. When the two texts would touch, as on a narrow ticket, the right arrow moves a row down.
struct SideArrowRows {
    int lefty;
    int righty;
};
SideArrowRows sidearrowrows(int y, int lefttextend, int righttextstart, int textheight, int tick);

// The top of the text beside a vertical arrow from top to bottom: centred on the arrow unless
// that would run into the busy rows from busytop to busybottom (other arrows and their texts),
// then above top when above is true, else below busybottom.
int besidetexty(int top, int bottom, int textheight, int busytop, int busybottom, bool above);

// The x of the top side's arrow: of the middle marks of the lines, the one nearest to wanted.
// There no dimension of a line space runs, which the arrow would cross between two lines.
int middlemarknearest(const int* middlemarks, int count, int wanted);

// The row of the total length's arrow, whose text stands above it: the text starts below
// lowest, the lowest point of the ticket's edge and of everything drawn below the cells.
int totallengthy(int lowest, int textheight, int tick);
