#pragma once
// Where everything of the calculation window's progress display goes: a plain computation from
// the round (matches, condition kinds, pooling) and from the widths the window measured of its
// texts, so that the window only creates its controls at the places given here.

#include "plaingeometry.h"

// What the layout depends on.
struct CalculationLayoutInput {
    int matches = 13;
    bool kinds[5] = {}; // the condition kinds taking part: duplicates, tips, favourites,
                        // probabilities, filter
    int priority[5] = {0, 1, 2, 3, 4}; // the kinds in the order the rows show them
    int limit = 0;                     // the largest limit of equals among the kinds
    bool pooling = false;
    bool extratries = true; // the extra tries bar exists
    int zoom = 100;         // the zoom percentage of the distribution view
    // Widths measured in the window's font.
    int differencelabelwidth = 0; // "(up to Difference %d)"
    int countwidth = 0;           // the largest pair count with its thousands separators
    int kindlabelwidths[5] = {};  // the short names of the kinds
    int summarywidth = 0;         // the conditions summary
    int summaryheight = 0;
};

struct CalculationLayout {
    // The quantities everything else follows from.
    int s = 0;          // width of the right-aligned maximum values of the left column
    int L = 0;          // extra width of the left column
    int c = 0;          // width of the count columns
    int W = 0;          // extra width of the row labels
    int S = 0;          // extra width of the conditions summary
    int K = 0;          // condition kinds taking part
    int RH = 0;         // height of a table row
    int T = 0;          // top of the table
    int R0 = 0;         // top of the rows of equal tips
    int textoffset = 0; // of the row texts below their row's top
    int H = 0;          // extra height of the table frame and the window
    int X0 = 0;         // left edge of the best bars before W
    int minclientwidth = 0;
    int clientheight = 0;
    int conditionrow[5] = {-1, -1, -1, -1, -1}; // the row of each kind, -1 none
    int matches = 0;
    int limit = 0;

    // The left column.
    PlainRect roundsbar, roundstext, extrabar, unsuccessfulbar, triesbar, triestext, pooledbar,
        pooledtext;
    PlainRect zerolabels[3];    // "0" under the rounds, extra tries and unsuccessful tries bars
    PlainRect maximumlabels[3]; // their maximum values
    PlainRect differencelabel;  // "(up to Difference %d)"
    // The table.
    int labelx = 0, labelwidth = 0;         // row labels, right-aligned
    int bestcountx = 0, bestcountwidth = 0; // best counts, right-aligned
    int bestbarx = 0;                       // best bars, 183 wide, filling from the right
    int currentbarx = 0;                    // current bars, 183 wide
    int currentcountx = 0, currentcountwidth = 0;
    PlainRect bestheader, currentheader, difference;
    PlainRect separators[2]; // the marks of the limit in the table, when kinds take part
    // The headline row.
    PlainRect summary, headline;
    PlainPoint animation;
    // The group boxes drawn on the background: four, a fifth with pooling; the table's frame.
    int boxes = 4;
    PlainRect box(int index) const { return PlainRect{20, 50 + 94 * index, 203 + L, 81}; }
    PlainRect tableframe;

    // The rows of the table: bars and texts of a condition kind, of j equal tips (0..matches).
    int conditionbary(int kind) const { return T + 32 + conditionrow[kind] * RH; }
    int conditiontexty(int kind) const { return T + textoffset + conditionrow[kind] * RH; }
    int gap(int j) const { return K > 0 && j <= matches - limit ? 3 : 0; }
    int levelbary(int j) const { return R0 + 32 + gap(j) + (matches - j) * RH; }
    int leveltexty(int j) const { return R0 + textoffset + gap(j) + (matches - j) * RH; }
};

CalculationLayout layoutcalculation(const CalculationLayoutInput& input);
