/*
 * The program's table of 32 paper sizes, with two linear lookups over it: one from an exact size
 * to an id, and one from an id to its size. Sizes are in tenths of a millimetre, so a size lookup
 * matches only when both numbers are equal. The rotated rows swap width and height, so a landscape
 * size finds its own id.
 */
#include "paperlist.h"

// The ids run 1 to 32 in row order, but both lookups search by value, not by index, so the order
// of the rows does not matter to them.
const PaperEntry g_aPaperList[PAPER_COUNT] = {
    {1, 8, wxT("DIN/ISO A3, 297 x 420 mm"), 2970, 4200},
    {2, 9, wxT("DIN/ISO A4, 210 x 297 mm"), 2100, 2970},
    {3, 11, wxT("DIN/ISO A5, 148 x 210 mm"), 1480, 2100},
    {4, 42, wxT("DIN/ISO B4, 250 x 353 mm"), 2500, 3530},
    {5, 34, wxT("DIN/ISO B5, 176 x 250 mm"), 1760, 2500},
    {6, 200, wxT("JIS B4, 257 x 364 mm"), 2570, 3640},
    {7, 13, wxT("JIS B5, 182 x 257 mm"), 1820, 2570},
    {8, 1, wxT("Letter, 8 1/2 x 11 in"), 2159, 2794},
    {9, 5, wxT("Legal, 8 1/2 x 14 in"), 2159, 3556},
    {10, 7, wxT("Executive, 7 1/4 x 10 1/2 in"), 1842, 2667},
    {11, 201, wxT("P3, 280 x 430 mm"), 2800, 4300},
    {12, 202, wxT("P4, 215 x 280 mm"), 2150, 2800},
    {13, 14, wxT("Folio, 8 1/2 x 13 in"), 2159, 3302},
    {14, 60, wxT("A4 Plus, 210 x 330 mm"), 2100, 3300},
    {15, 203, wxT("PA3, 280 x 420 mm"), 2800, 4200},
    {16, 204, wxT("PA4, 210 x 280 mm"), 2100, 2800},
    {17, 205, wxT("DIN/ISO A3 Rotated, 420 x 297 mm"), 4200, 2970},
    {18, 206, wxT("DIN/ISO A4 Rotated, 297 x 210 mm"), 2970, 2100},
    {19, 207, wxT("DIN/ISO A5 Rotated, 210 x 148 mm"), 2100, 1480},
    {20, 208, wxT("DIN/ISO B4 Rotated, 353 x 250 mm"), 3530, 2500},
    {21, 209, wxT("DIN/ISO B5 Rotated, 250 x 176 mm"), 2500, 1760},
    {22, 210, wxT("JIS B4 Rotated, 364 x 257 mm"), 3640, 2570},
    {23, 211, wxT("JIS B5 Rotated, 257 x 182 mm"), 2570, 1820},
    {24, 212, wxT("Letter Rotated, 11 x 8 1/2 in"), 2794, 2159},
    {25, 213, wxT("Legal Rotated, 14 x 8 1/2 in"), 3556, 2159},
    {26, 214, wxT("Executive Rotated, 10 1/2 x 7 1/4 in"), 2667, 1842},
    {27, 215, wxT("P3 Rotated, 430 x 280 mm"), 4300, 2800},
    {28, 216, wxT("P4 Rotated, 280 x 215 mm"), 2800, 2150},
    {29, 217, wxT("Folio Rotated, 13 x 8 1/2 in"), 3302, 2159},
    {30, 218, wxT("A4 Plus Rotated, 330 x 210 mm"), 3300, 2100},
    {31, 219, wxT("PA3 Rotated, 420 x 280 mm"), 4200, 2800},
    {32, 220, wxT("PA4 Rotated, 280 x 210 mm"), 2800, 2100},
};

int findpaperid(const PlainSize& size) {
    for (const PaperEntry& paper : g_aPaperList)
        if (paper.iWidth == size.width && paper.iHeight == size.height)
            return paper.iId;
    // For example, 2100 x 2970 returns 2 above, while 2100 x 2971 matches no row and returns 0
    // here.
    return 0;
}

PlainSize getpapersize(int id) {
    for (const PaperEntry& paper : g_aPaperList)
        if (paper.iId == id)
            return PlainSize{paper.iWidth, paper.iHeight};
    // Id 0, which findpaperid gives when nothing matches, also ends here.
    return PlainSize{};
}
