// The charts of the PDF report: equals, tips and favourites as count bars, chances and tips of
// every match, lines by probability and by correct tips, and lines by filter sequence.
#include "pdfchartslayout.h"

#include "enginehost.h"
#include "numbers.h"
#include "poolsdocument.h"
#include "poolspdfdocument.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The document's side

namespace {

// Whether the conditions are taken as currently set rather than as saved at the last calculation;
// every chart below picks its sources by this.
bool immediately() {
    return enginehost().options().bComplianceImmediately;
}

// Formats an integer with the option's decimal comma.
wxString number(int value) {
    return int32tostring(value, enginehost().options().bDecimalComma, false);
}

} // namespace

// Counts, among the first m_iMatchesInTips matches, those that report chances; the result plus one
// is the row count of every count chart.
int PoolsPdfDocument::chartmatches() const {
    const PoolsDocument& document = *m_pDocument;
    int n = 0;
    // The clamp keeps m within 0 to 19 whatever the stored count holds.
    const int matches = std::clamp(document.m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m)
        if (document.m_apMatches[m]->haschances(false))
            ++n;
    return n;
}

// Kind 0 is equals and duplicates, kinds 1 and 2 the tips and favourites conditions. Without
// immediate compliance the flags saved at calculation decide, and with it the live restrictions
// do.
bool PoolsPdfDocument::chartconditioninforce(int kind) const {
    const PoolsDocument& document = *m_pDocument;
    if (!immediately())
        return document.m_aiKindOnAsCalculated[kind] != 0;
    // For kind 0 only the bit of value 2 counts, so another set bit alone does not put the
    // duplicates condition in force.
    if (kind == 0)
        return (document.m_aiRestricts[0] & 2) != 0;
    return document.m_aiRestricts[kind] != 0;
}

// Clears the per-column markings before each bar chart, so one chart's outside rows, brackets or
// result line never carry into the next. The rows shown default to all rows, 0 to N, hence
// m_iChartMatches plus one, and -1 means no bracket and no result line.
void PoolsPdfDocument::resetlayout() {
    for (int c = 0; c < 3; ++c) {
        std::fill_n(m_aiBarAll[c], 21, 0);
        std::fill_n(m_aiBarRemaining[c], 21, 0);
        std::fill_n(m_aiOutside[c], 21, 0);
        m_aiRowsShown[c] = m_iChartMatches + 1;
        m_aiMinimumRow[c] = m_aiMaximumRow[c] = -1;
        m_aiResultCount[c] = -1;
        m_astrChartHeader[c][0].clear();
        m_astrChartHeader[c][1].clear();
    }
}

// Fills the count charts selected by mask (bit 0 equals, bit 1 tips, bit 2 favourites) and fits
// their widths to the page. writeequalschart and writetipschart need it to have run first, since
// they read m_iChartMatches and the counts set here.
void PoolsPdfDocument::countlinestatistics(int mask) {
    PoolsDocument& document = *m_pDocument;
    const int N = m_iChartMatches = chartmatches();
    for (CountChart& chart : m_aCountCharts)
        chart = CountChart();
    // Spacings scale with the item gap: an item gap of 4 gives a pad of 6, a gap of 8 and a column
    // gap of 16.
    const double d = layout().itemgap;
    for (int k = 0; k < 3; ++k) {
        if (!(mask & (1 << k)))
            continue;
        CountChartLayout& fit = m_aCountCharts[k].layout;
        fit.pad = 1.5 * d;
        fit.gap = 2 * d;
        fit.columngap = 4 * d;
        fit.barmax = 100;
        m_aCountCharts[k].columns = 3;
    }
    // Equals and, with the duplicates condition in force, duplicates.
    CountChart& equals = m_aCountCharts[0];
    // Equals shows no column without equals data, one with it, and a second for duplicates only
    // when that condition is in force.
    equals.columns = 0;
    if (document.m_bEqualsAvailable) {
        equals.columns = 1;
        if (document.m_bDuplicatesAvailable && chartconditioninforce(0))
            equals.columns = 2;
    }
    if (mask & 1) {
        // Row i shows value N - i, so the highest value is on top: with N = 13, row 0 reads
        // histogram index 13 and row 13 index 0. Negative stored counts become zero.
        for (int i = 0; i <= N; ++i)
            for (int j = 0; j < equals.columns; ++j) {
                equals.all[j][i] =
                    static_cast<uint32_t>(std::max(document.m_aiEqualsHistogram[j][N - i], 0));
                // The decimation counts are laid out in blocks of 21 per column, so column 1
                // starts at index 21.
                equals.remaining[j][i] = static_cast<uint32_t>(
                    std::max(document.m_aiDecimationEquals[21 * j + N - i], 0));
            }
    }
    // Tips and favourites per line.
    const bool haslines = document.m_bAnalysisAvailable && document.m_iLinesPresent > 0;
    // Tips and favourites need analysed lines; without them their counts stay zero, though their
    // texts and widths are still built below.
    if ((mask & 6) && haslines) {
        for (int line = 0; line < document.m_iLinesPresent; ++line) {
            const LineRecord& record = *document.m_ppLines[line];
            // The tip counts hold tips 1, X and 2 at indexes 0 to 2 and the favourite kinds at 3
            // to 5, hence 3 * (k - 1) + j.
            for (int k = 1; k < 3; ++k) {
                if (!(mask & (1 << k)))
                    continue;
                for (int j = 0; j < 3; ++j) {
                    // A line with more tips of a kind than the chart has rows counts in the top
                    // row rather than outside the chart.
                    const int v = std::min<int>(record.m_aucTipCounts[3 * (k - 1) + j], N);
                    ++m_aCountCharts[k].all[j][N - v];
                    // Bit 0 of m_ucRemoved marks a removed line; only the other lines add to
                    // remaining, and the difference shows as the removed part of the bar.
                    if (!(record.m_ucRemoved & 1))
                        ++m_aCountCharts[k].remaining[j][N - v];
                }
            }
        }
    }
    // Texts and widths.
    for (int i = 0; i <= N; ++i)
        m_astrChartLabels[i] = wxString::Format(wxT("%d:"), N - i);
    // Widths are measured in font style 0 at the layout size, the font writebarchart prints the
    // labels and counts in.
    setpdffont(0, layout().fontsize);
    double label = 0;
    for (int i = 0; i <= N; ++i)
        label = std::max(label, GetStringWidth(m_astrChartLabels[i]));
    double shared = 0;
    for (int k = 0; k < 3; ++k) {
        if (!(mask & (1 << k)))
            continue;
        CountChart& chart = m_aCountCharts[k];
        chart.layout.label = label;
        double widest = 0;
        for (int j = 0; j < 3; ++j) {
            double column = 0;
            for (int i = 0; i <= N; ++i) {
                // The count texts show remaining lines, not all lines, and a zero shows as a dash.
                const uint32_t count = chart.remaining[j][i];
                chart.counts[j][i] =
                    count == 0 ? wxString(wxT("-"))
                               : uint32tostring(count, enginehost().options().bDecimalComma, true);
                column = std::max(column, GetStringWidth(chart.counts[j][i]));
            }
            // A column's width is its widest count plus the pad, and a chart's own width is the
            // widest of its three columns.
            widest = std::max(widest, column + chart.layout.pad);
        }
        chart.layout.own = widest;
        shared = std::max(shared, widest);
    }
    // Every selected chart then takes the widest width of all of them for all its columns, so the
    // count columns line up across the charts.
    for (int k = 0; k < 3; ++k)
        if (mask & (1 << k))
            std::fill(std::begin(m_aCountCharts[k].layout.count),
                      std::end(m_aCountCharts[k].layout.count), shared);
    // fitcountcharts receives copies of the layouts, the selected charts, whether equals has its
    // second column and the usable width; the layouts it leaves behind replace the charts' own.
    CountChartLayout layouts[3] = {m_aCountCharts[0].layout, m_aCountCharts[1].layout,
                                   m_aCountCharts[2].layout};
    fitcountcharts(layouts, static_cast<unsigned>(mask) & 7u, equals.columns == 2, m_dUsableWidth);
    for (int k = 0; k < 3; ++k)
        m_aCountCharts[k].layout = layouts[k];
}

// Writes chart 0 and returns true only when the duplicates column is drawn, the case with a second
// header line.
bool PoolsPdfDocument::writeequalschart() {
    PoolsDocument& document = *m_pDocument;
    const int N = m_iChartMatches;
    // D is the number of marked matches, capped to 0 to 20.
    const int D = std::clamp(document.m_iMarkedMatches, 0, 20);
    resetlayout();
    // More marked matches than rows would reach above the chart: at most every row is shown.
    m_aiRowsShown[1] = std::min(D + 1, N + 1);
    m_astrChartHeader[0][0] = translatetext(wxTRANSLATE("Equals"), true);
    m_astrChartHeader[1][0] = translatetext(wxTRANSLATE("Duplicates"), true);
    bool answer = false;
    if (m_aCountCharts[0].columns == 2) {
        m_astrChartHeader[1][1] = translatetext(wxTRANSLATE("Matches"), true) + wxT(" ") +
                                  document.getnoduplicatesmatchestext(immediately(), false);
        answer = true;
    }
    // With D marked matches the bracket frames rows N + 1 - D to N, values D - 1 down to 0, and
    // row N - D, value D, is marked outside. With N = 13 and D = 3, rows 11 to 13 are framed and
    // row 10 is outside; with D above N nothing is marked.
    if (chartconditioninforce(0) && D <= N) {
        m_aiOutside[1][N - D] = 1;
        m_aiMinimumRow[1] = N;
        m_aiMaximumRow[1] = N + 1 - D;
    }
    writebarchart(0);
    return answer;
}

// Writes the tips chart (kind 0) or the favourites chart (kind 1) with three columns each, and
// returns whether that kind's condition is in force.
bool PoolsPdfDocument::writetipschart(int kind) {
    PoolsDocument& document = *m_pDocument;
    const int N = m_iChartMatches;
    resetlayout();
    static const char* const names[6] = {wxTRANSLATE("Tip ?1?"),  wxTRANSLATE("Tip ?X?"),
                                         wxTRANSLATE("Tip ?2?"),  wxTRANSLATE("Favourites"),
                                         wxTRANSLATE("Neutrals"), wxTRANSLATE("Outsiders")};
    // Kind 0 takes names 0 to 2 and kind 1 names 3 to 5; only the tip headers go through
    // replace102 with the document's notation.
    for (int j = 0; j < 3; ++j) {
        m_astrChartHeader[j][0] = translatetext(names[3 * kind + j], true);
        if (kind == 0)
            replace102(m_astrChartHeader[j][0], document.m_iNotation, true);
    }
    bool answer = false;
    if (chartconditioninforce(kind + 1)) {
        for (int j = 0; j < 3; ++j) {
            // Limits come from the live settings or, without immediate compliance, from the flat
            // array saved at calculation: six per kind, a minimum and a maximum per column, so
            // kind 1 column 2 reads indexes 10 and 11.
            const int minimum = immediately() ? document.m_aiLimits[kind][j][0]
                                              : document.m_aiLimitsAsCalculated[6 * kind + 2 * j];
            const int maximum = immediately()
                                    ? document.m_aiLimits[kind][j][1]
                                    : document.m_aiLimitsAsCalculated[6 * kind + 2 * j + 1];
            // A row is outside when its value N - i is below the minimum or above the maximum:
            // with N = 13, minimum 2 and maximum 5, rows 8 to 11 stay inside.
            for (int i = 0; i <= N; ++i) {
                const int value = N - i;
                if (value < minimum || value > maximum)
                    m_aiOutside[j][i] = 1;
            }
            // The bracket spans rows N - maximum to N - minimum, floored at 0, so a maximum above
            // N still starts at the top row.
            m_aiMinimumRow[j] = std::max(0, N - minimum);
            m_aiMaximumRow[j] = std::max(0, N - maximum);
        }
        answer = true;
    }
    // With a final result for every match, the rows the results reach.
    int final = 0;
    const int matches = std::clamp(document.m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        const MatchRecord& match = *document.m_apMatches[m];
        if (match.m_bHasTips && match.getfinalresult() >= 0)
            ++final;
    }
    // The result line is drawn only when every chart match has a final result and there is at
    // least one match; it counts how many results fall into each column.
    if (final == N && N > 0) {
        for (int j = 0; j < 3; ++j)
            m_aiResultCount[j] = 0;
        for (int m = 0; m < matches; ++m) {
            const MatchRecord& match = *document.m_apMatches[m];
            const int result = match.getfinalresult();
            if (!match.m_bHasTips || result < 0 || result > 2)
                continue;
            // For tips the result itself is the column; for favourites the calculated rank of the
            // winning tip, clamped to 0 to 2, picks it.
            const int column =
                kind == 0 ? result
                          : std::clamp(document.m_aiRankOfTipAsCalculated[m][result], 0, 2);
            ++m_aiResultCount[column];
        }
    }
    writebarchart(kind + 1);
    return answer;
}

// Draws count chart k as blocks, one per column, each with two header lines, a background box and
// one row of label, count and bar per shown row. Blocks stand side by side while they fit and wrap
// to a new band otherwise, and each band starts a new section.
void PoolsPdfDocument::writebarchart(int k) {
    const CountChart& chart = m_aCountCharts[k];
    const CountChartLayout& fit = chart.layout;
    const int N = m_iChartMatches;
    const double h = layout().rowheight;
    const double L = fit.label, gap = fit.gap;
    const int B = fit.barmax;
    const bool colours = colour();

    // Bars scale against the largest all-lines count over every column of the chart, so bar
    // lengths compare across its columns.
    uint32_t largest = 0;
    for (int c = 0; c < chart.columns; ++c)
        for (int i = 0; i <= N; ++i)
            largest = std::max(largest, chart.all[c][i]);
    for (int c = 0; c < chart.columns; ++c)
        for (int i = 0; i <= N; ++i) {
            m_aiBarAll[c][i] = countbarlength(chart.all[c][i], largest, B);
            // countremaininglength also gets the all-lines bar length; the part of the bar beyond
            // the remaining length draws as removed.
            m_aiBarRemaining[c][i] = countremaininglength(chart.remaining[c][i], chart.all[c][i],
                                                          largest, B, m_aiBarAll[c][i]);
        }

    SetLineWidth(1);
    setpdffont(0, layout().fontsize);
    const double x0 = truncatepoints(GetX());
    // A chart without columns, such as equals without equals data, returns here having drawn
    // nothing.
    if (chart.columns == 0)
        return;
    double xoff = 0;
    double y0 = GetY();
    for (int c = 0; c < chart.columns; ++c) {
        const double Wc = fit.count[c];
        // The header lines, centred over the bars.
        setpdffont(2, layout().fontsize);
        wxString header[2] = {m_astrChartHeader[c][0], m_astrChartHeader[c][1]};
        double widths[2], offsets[2];
        for (int l = 0; l < 2; ++l) {
            // Headers wider than the usable width are shortened first, then centred over the bars:
            // the offset is label + count width + gap + (bar maximum - header width) / 2.
            shortentowidth(&header[l], m_dUsableWidth, true);
            widths[l] = GetStringWidth(header[l]);
            offsets[l] = truncatepoints((B - widths[l]) / 2 + L + Wc + gap);
        }
        setpdffont(0, layout().fontsize);
        // Only the first block of a band reserves room for N + 3 rows, the two header lines and
        // every row, and fixes the band's top; later blocks in the band reuse y0.
        if (xoff == 0) {
            startsection((N + 3) * h);
            y0 = truncatepoints(GetY());
        }
        const double xc = x0 + xoff;
        SetXY(xc, y0);
        setpdffont(2, layout().fontsize);
        const double right = GetLeftMargin() + m_dUsableWidth;
        for (int l = 0; l < 2; ++l) {
            // The header is held so that it neither passes the right edge of the usable width nor
            // starts before the left margin.
            double hx = xc + offsets[l];
            if (hx + widths[l] > right)
                hx = right - widths[l];
            if (hx < GetLeftMargin())
                hx = GetLeftMargin();
            SetXY(hx, GetY());
            Cell(widths[l], h, header[l], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Ln();
        }
        setpdffont(0, layout().fontsize);
        SetDrawColour(0);
        // In colour the background box is filled black; in grey it is a light grey box with a
        // light grey outline.
        if (colours) {
            SetFillColour(0, 0, 0);
        } else {
            SetDrawColour(230);
            SetFillColour(230);
        }
        // s is the first shown row: with N = 13 and 4 rows shown, rows 10 to 13 are drawn and rows
        // 0 to 9 are left out.
        const int s = N + 1 - m_aiRowsShown[c];
        const double xb = x0 + L + xoff + Wc + gap;
        const double yt = GetY();
        SetXY(xb, yt + s * h);
        double boxheight = m_aiRowsShown[c] * h;
        // Unless the section continues across pages, the box is cut at the page bottom, and a
        // negative height becomes 0.
        if (!m_bContinued)
            boxheight = std::min(boxheight, m_dPageBottom - GetY());
        Cell(B, std::max(boxheight, 0.0), wxEmptyString,
             PDF_BORDER_LEFT | PDF_BORDER_TOP | PDF_BORDER_RIGHT | PDF_BORDER_BOTTOM, PDF_LN_RIGHT,
             PDF_ALIGN_LEFT, 1);
        SetXY(xc, yt + s * h);
        const int frame = PDF_BORDER_LEFT | PDF_BORDER_TOP | PDF_BORDER_RIGHT | PDF_BORDER_BOTTOM;
        for (int r = s; r <= N; ++r) {
            // A row that would cross the page bottom stops the block and marks the document
            // shortened, which also suppresses the bracket below.
            if (GetY() + h > m_dPageBottom && !m_bContinued) {
                m_bShortened = true;
                break;
            }
            SetXY(xc, GetY());
            Cell(L, h, m_astrChartLabels[r], 0, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
            Cell(Wc, h, chart.counts[c][r], 0, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
            Cell(gap, h, wxEmptyString);
            // Remaining lines draw first, green or red in a row outside the condition (or dark and
            // mid grey); the removed rest follows in light grey.
            const int remaining = m_aiBarRemaining[c][r];
            const int removed = m_aiBarAll[c][r] - remaining;
            if (remaining > 0) {
                if (m_aiOutside[c][r])
                    colours ? SetFillColour(255, 0, 0) : SetFillColour(120);
                else
                    colours ? SetFillColour(0, 255, 0) : SetFillColour(70);
                Cell(remaining, h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
            }
            if (removed > 0) {
                colours ? SetFillColour(190, 190, 190) : SetFillColour(200);
                Cell(removed, h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
            }
            Ln(h);
        }
        const double after = GetY();
        // The bracket is a frame open on the left: a top line half a point inside the maximum row,
        // a bottom line half a point inside the minimum row, joined on the right, reaching 0.7
        // gaps beyond the bar area on both sides.
        if (m_aiMinimumRow[c] >= 0 && m_aiMaximumRow[c] >= 0 && !m_bShortened) {
            SetLineWidth(1);
            colours ? SetDrawColour(255, 0, 0) : SetDrawColour(0);
            const double xL = xb - 0.7 * gap;
            const double xR = xL + B + 1.4 * gap;
            const double yA = yt + m_aiMaximumRow[c] * h + 0.5;
            const double yB = yt + (m_aiMinimumRow[c] + 1) * h - 0.5;
            Line(xL, yA, xR, yA);
            Line(xL, yB, xR, yB);
            Line(xR, yA, xR, yB);
        }
        // The result line crosses row N - count at mid-height, the row whose value equals the
        // number of results in that column: with N = 13 and 4 results, row 9.
        if (m_aiResultCount[c] >= 0) {
            colours ? SetDrawColour(0, 255, 0) : SetDrawColour(0);
            SetLineWidth(3);
            const double xi = truncatepoints(xb - 0.7 * gap + 2);
            const double yi = truncatepoints(yt + (N + 1 - m_aiResultCount[c]) * h - h / 2);
            Line(xi, yi, xi + B + 1.4 * gap - 3, yi);
            SetLineWidth(1);
        }
        SetDrawColour(0);
        // Each block ends at the left margin below its rows; the next block places itself again
        // from x0 and y0.
        SetXY(GetLeftMargin(), after);
        // The next block beside this one, or in a band below.
        const double w = L + Wc + gap + B;
        xoff += truncatepoints(w + fit.columngap);
        // The test assumes the next block is as wide as this one and adds the 0.7 gaps the bracket
        // reaches beyond the bars.
        if (w + xoff + 0.7 * gap > m_dUsableWidth)
            xoff = 0;
    }
    // Leaves the line width at 0.567, as the other chart writers do when they finish.
    SetLineWidth(0.567);
}

// ---------------------------------------------------------------------------------------------
// Chances and tips

namespace {

// The fills of the bars of tips 1, X, 2 and none: strong, light, and their greys.
struct ChancesColours {
    int strong[3], light[3];
    int greystrong, greylight;
};
// Entry 3 uses one grey for strong and light in colour, and one grey for both in grey mode, so the
// empty-tips part looks the same in every row.
const ChancesColours kChancesColours[4] = {{{0, 255, 0}, {230, 255, 230}, 80, 220},
                                           {{127, 0, 255}, {230, 230, 255}, 120, 230},
                                           {{255, 0, 0}, {255, 230, 230}, 160, 240},
                                           {{128, 128, 128}, {128, 128, 128}, 220, 220}};
constexpr int kFrame = PDF_BORDER_LEFT | PDF_BORDER_TOP | PDF_BORDER_RIGHT | PDF_BORDER_BOTTOM;

// The chances-and-tips chart of one export: per match its chances, the remaining lines per tip
// and a stacked bar of the tips, in one pass or, on narrow pages, two.
class ChancesChartWriter {
public:
    // The layout sizes are read once; n caps the match count to 0 to 20, and lines, floored at 0,
    // is the total passed to chancesbarlengths.
    ChancesChartWriter(PoolsPdfDocument& writer, bool colour)
        : pdf(writer), document(*writer.m_pDocument), l(writer.layout()), d(l.itemgap),
          g(l.smallgap), h(l.rowheight), n(std::clamp(document.m_iMatchesInTips, 0, 20)),
          colours(colour), lines(std::max(document.m_iLinesPresent, 0)) {}

    // Called in order: gather, then fit, then writepass once per pass; fit needs every text
    // gathered, and writepass needs the columns fit chose.
    void gather();
    void fit();
    int passes() const { return columns.twopasses ? 2 : 1; }
    void writepass(int pass);

private:
    void gathermatch(int m);
    void writetexts(int r, int pass);
    void writebars(int m);
    void setfill(int kind, bool strong, bool removed);

    PoolsPdfDocument& pdf;
    PoolsDocument& document;
    const PdfLayout& l;
    const double d, g, h;
    const int n;
    const bool colours;
    const int32_t lines;

    // The texts: row 0 the head.
    std::vector<std::array<wxString, 8>> text;
    // Per match the final result 0 to 2, or -1 without one.
    std::vector<int> result;
    // Whether the name is the generated "Match n", which writetexts prints in style 1.
    std::vector<bool> defaultname;
    // Bar lengths per part, for all lines and for remaining lines: tips 1, X, 2 and the empty
    // tips.
    std::vector<std::array<int, 4>> lengths, remaininglengths;
    ChancesColumns columns;
    // Width of ",%", used to shift cells in the head row.
    double wc = 0;
};

void ChancesChartWriter::gather() {
    // Row 0 is the head: columns 2 to 4 and 5 to 7 both carry the three tip labels, over the
    // chances and over the remaining lines.
    text.assign(static_cast<size_t>(n) + 1, {});
    for (int j = 0; j < 3; ++j)
        text[0][2 + j] = text[0][5 + j] = document.gettiplabel(j, true);
    result.assign(n, -1);
    defaultname.assign(n, false);
    lengths.assign(n, {});
    remaininglengths.assign(n, {});
    for (int m = 0; m < n; ++m)
        gathermatch(m);
}

void ChancesChartWriter::gathermatch(int m) {
    const MatchRecord& match = *document.m_apMatches[m];
    // Columns: 0 the number, 1 the name, 2 to 4 the chances per tip, 5 to 7 the remaining lines
    // per tip.
    std::array<wxString, 8>& row = text[m + 1];
    row[0] = wxString::Format(wxT("%d:"), m + 1);
    row[1] = pdf.converttext(match.m_strName);
    // An empty converted name gets a numbered default and is flagged, so writetexts prints it in
    // another style.
    if (row[1].empty()) {
        row[1] = wxString::Format(_("Match %d"), m + 1);
        defaultname[m] = true;
    }
    // A match without tips shows not-available chances, dashes and an empty bar.
    if (!match.m_bHasTips) {
        for (int j = 0; j < 3; ++j) {
            row[2 + j] = pdf.translatetext(wxTRANSLATE("n.a.%"), true);
            row[5 + j] = wxT("-");
        }
        lengths[m].fill(0);
        remaininglengths[m].fill(0);
        return;
    }
    const int home = match.m_aiChancesAsCalculated[0];
    const int away = match.m_aiChancesAsCalculated[1];
    // The three chances add up to 1000: home 455 and away 250 leave 1000 - 455 - 250 = 295 for the
    // draw, and an unknown side makes the draw unknown too.
    const int chances[3] = {home, home < 0 || away < 0 ? -1 : 1000 - home - away, away};
    for (int j = 0; j < 3; ++j) {
        document.formatpercent(row[2 + j], chances[j], 10, true);
        const int remaining = match.m_aiDecimateCommitted[j];
        // Remaining lines of zero show as a dash.
        row[5 + j] = remaining == 0 ? wxString(wxT("-")) : number(remaining);
    }
    const int final = match.getfinalresult();
    result[m] = final >= 0 && final <= 2 ? final : -1;
    // Four parts: the three tip counts and the empty tips, the latter floored at 0; remaining
    // counts exist only for the three tips.
    const int32_t counts[4] = {match.m_aiTipCounts[0], match.m_aiTipCounts[1],
                               match.m_aiTipCounts[2], std::max(match.m_iEmptyTipsCounted, 0)};
    const int32_t remaining[3] = {match.m_aiDecimateCommitted[0], match.m_aiDecimateCommitted[1],
                                  match.m_aiDecimateCommitted[2]};
    chancesbarlengths(counts, remaining, lines, lengths[m].data(), remaininglengths[m].data());
}

void ChancesChartWriter::fit() {
    pdf.setpdffont(0, l.fontsize);
    // Every column is measured in font style 0, head row included.
    double widest[8] = {};
    for (const auto& row : text)
        for (int c = 0; c < 8; ++c)
            widest[c] = std::max(widest[c], pdf.GetStringWidth(row[c]));
    // The number column keeps an item gap at its right (see writetexts).
    widest[0] += d;
    // fitchancescolumns chooses the column widths and whether two passes are needed; names are
    // shortened only when it asks for that.
    columns = fitchancescolumns(widest, d, pdf.m_dUsableWidth);
    if (columns.shortennames)
        for (int m = 0; m < n; ++m)
            if (pdf.shortentowidth(&text[m + 1][1], columns.namewidth, true))
                pdf.m_bShortened = true;
    wc = pdf.GetStringWidth(wxT(",%"));
}

void ChancesChartWriter::writepass(int pass) {
    // The first pass reserves the title, head and rows with two small gaps; a second pass reserves
    // only head and rows with one.
    pdf.startsection(pass == 0 ? (n + 2) * h + 2 * g : (n + 1) * h + g);
    if (pass == 0) {
        pdf.setpdffont(2, l.fontsize);
        pdf.Cell(pdf.m_dUsableWidth, h, pdf.translatetext(wxTRANSLATE("Chances and Tips"), true), 0,
                 PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        pdf.Ln();
        pdf.Ln(g);
    }
    const double x0 = truncatepoints(pdf.GetX()), y0 = truncatepoints(pdf.GetY());
    for (int r = 0; r <= n; ++r) {
        // Rows after the head sit one small gap lower; each row is placed from y0, so its position
        // does not depend on the cells drawn before it.
        pdf.SetXY(x0, y0 + r * h + (r > 0 ? g : 0));
        if (pdf.GetY() + h > pdf.m_dPageBottom && !pdf.m_bContinued) {
            pdf.m_bShortened = true;
            break;
        }
        writetexts(r, pass);
        pdf.setpdffont(0, l.fontsize);
        // Bars follow the texts in a single pass, or only in the second of two, beside the
        // remaining-lines columns.
        if (r > 0 && (!columns.twopasses || pass == 1))
            writebars(r - 1);
        pdf.Ln(h);
    }
    pdf.SetXY(pdf.GetLeftMargin(), y0 + (n + 1) * h + g);
}

void ChancesChartWriter::writetexts(int r, int pass) {
    const bool twopasses = columns.twopasses;
    const double* W = columns.W;
    std::vector<int> shown;
    // In two passes the first shows the number, name and chances, the second the number and
    // remaining lines.
    if (!twopasses)
        shown = {0, 1, 2, 3, 4, 5, 6, 7};
    else if (pass == 0)
        shown = {0, 1, 2, 3, 4};
    else
        shown = {0, 5, 6, 7};
    const int m = r - 1;
    pdf.SetTextColour(0, 0, 0);
    for (int c : shown) {
        double width = W[c];
        // In the head the name cell gives up wc and, in one pass, the first remaining-lines cell
        // takes it back, so the chance labels in between sit wc further left while the later
        // columns keep their places.
        if (r == 0 && c == 1)
            width = W[1] - wc;
        if (r == 0 && c == 5 && !twopasses)
            width = W[5] + wc;
        int style = r == 0 ? 2 : 0;
        if (r > 0 && c == 1 && defaultname[m])
            style = 1;
        bool red = false;
        // In tip columns the tip of the final result prints in style 2, or style 3 when overbet,
        // and red with colours; an overbet tip that is not the result prints in style 1.
        // Overbetting marks only the chance columns 2 to 4.
        if (r > 0 && c >= 2) {
            const int tip = (c - 2) % 3;
            const MatchRecord& match = *document.m_apMatches[m];
            const bool overbet = c <= 4 && document.m_bOverbettingAsCalculated &&
                                 match.m_iOverbettingAsCalculated != 0;
            if (tip == result[m]) {
                style = overbet ? 3 : 2;
                red = colours;
            } else if (overbet) {
                style = 1;
            }
        }
        pdf.setpdffont(style, l.fontsize);
        if (red)
            pdf.SetTextColour(255, 0, 0);
        if (c == 0) {
            // The right-aligned number stands before the left-aligned name: without the gap a
            // row read "10:1. FC Magdeburg".
            pdf.Cell(width - d, h, text[r][c], 0, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
            pdf.Cell(d, h, wxEmptyString, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            continue;
        }
        pdf.Cell(width, h, text[r][c], 0, PDF_LN_RIGHT, c == 1 ? PDF_ALIGN_LEFT : PDF_ALIGN_RIGHT);
        if (red)
            pdf.SetTextColour(0, 0, 0);
    }
}

// In grey, removed parts are near white and the rest takes the kind's grey by strength; in colour,
// removed parts take one of two greys by strength and the rest the kind's strong or light colour.
void ChancesChartWriter::setfill(int kind, bool strong, bool removed) {
    const ChancesColours& fill = kChancesColours[kind];
    if (!colours)
        pdf.SetFillColour(removed ? 250 : (strong ? fill.greystrong : fill.greylight));
    else if (removed)
        strong ? pdf.SetFillColour(192, 192, 192) : pdf.SetFillColour(220, 220, 220);
    else if (strong)
        pdf.SetFillColour(fill.strong[0], fill.strong[1], fill.strong[2]);
    else
        pdf.SetFillColour(fill.light[0], fill.light[1], fill.light[2]);
}

// The stacked bar of a match: the tip of the result framed thick, removed lines paler.
void ChancesChartWriter::writebars(int m) {
    // Two item gaps separate the bar from the texts.
    pdf.Cell(2 * d, h, wxEmptyString);
    double x = truncatepoints(pdf.GetX());
    const double y = truncatepoints(pdf.GetY());
    for (int kind = 0; kind < 4; ++kind) {
        const int la = lengths[m][kind];
        const int lr = remaininglengths[m][kind];
        const int rm = la - lr;
        // Without a result every part is strong; with one, only the result's tip and the empty
        // tips stay strong and the other tips are light.
        const bool strong = result[m] < 0 || kind == result[m] || kind == 3;
        pdf.SetXY(x, y);
        const bool thick = kind == result[m] && la > 0;
        pdf.SetLineWidth(thick ? 3 : 1);
        // A thick frame draws inside its cell, one point in from every side.
        const double inset = thick ? 1 : 0;
        const double height = thick ? h - 2 : h;
        auto bar = [&](double at, double width, bool removed) {
            if (thick)
                pdf.SetXY(at, y + 1);
            setfill(kind, strong, removed);
            pdf.Cell(width, height, wxEmptyString, kFrame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
        };
        // With both parts, the remaining part is drawn one point longer and overlaps the removed
        // part's start, and a thick frame trims both ends. With la 40 and lr 25 and no thick
        // frame: remaining from x, 26 wide; removed from x + 25, 14 wide; the next kind starts at
        // x + 40.
        if (lr > 0 && rm > 0) {
            bar(x + inset, lr + 1 + inset, false);
            bar(x + lr + 2 * inset, rm - 1 - 2 * inset, true);
        } else if (lr > 0) {
            bar(x + inset, lr - 2 * inset, false);
        } else if (rm > 0) {
            bar(x + inset, la - 2 * inset, true);
        }
        // Each kind advances by its full length, drawn or not.
        x += la;
    }
    pdf.SetLineWidth(1);
}

} // namespace

// Runs the writer's steps in order and returns true in every case, then restores black text and
// the 0.567 line width the bars changed.
bool PoolsPdfDocument::writechancesandtipschart() {
    ChancesChartWriter chart(*this, colour());
    chart.gather();
    chart.fit();
    for (int pass = 0; pass < chart.passes(); ++pass)
        chart.writepass(pass);
    SetTextColour(0, 0, 0);
    SetLineWidth(0.567);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Probabilities and correct tips

namespace {

// The probability chart of one export: lines by probability class beside or over lines by
// correct tips, with the results' marker and the condition's bracket on the probability scale.
class ProbabilityChartWriter {
public:
    // Np starts at the chart's match count; gathercorrecttips replaces it when pooling is in
    // effect.
    ProbabilityChartWriter(PoolsPdfDocument& writer, bool colour, int chartmatches)
        : pdf(writer), document(*writer.m_pDocument), l(writer.layout()), h(l.rowheight),
          d(l.itemgap), t(l.ticketgap), colours(colour), Np(chartmatches) {}

    // Called in order: both gathers, arrange, scale, writeprobabilities, writecorrecttips. scale
    // needs Y0 and hI from arrange, and writecorrecttips returns to the position
    // writeprobabilities leaves in afterx and aftery.
    void gatherclasses();
    void gathercorrecttips();
    void arrange();
    void scale();
    void writeprobabilities();
    void writecorrecttips();

private:
    // Percent text in the document's formatting, used for class bounds and the marker.
    wxString fp(int v) const {
        wxString text;
        document.formatpercent(text, v, 10, true);
        return text;
    }
    // The fill of a remaining bar of the probability classes.
    void setclassfill(int i);
    // The fill of a remaining bar of v correct tips.
    void settipsfill(int v);

    PoolsPdfDocument& pdf;
    PoolsDocument& document;
    const PdfLayout& l;
    const double h, d, t;
    const bool colours;
    static constexpr int frame =
        PDF_BORDER_LEFT | PDF_BORDER_TOP | PDF_BORDER_RIGHT | PDF_BORDER_BOTTOM;

    // Probability classes.
    wxString classlabels[16], classcounts[16];
    int classall[16] = {}, classremaining[16] = {};
    // Correct tips, from Np down to 0.
    bool pooling = false;
    int Np = 0;
    // Matches with a final result; it decides how many rows the correct-tips box covers and the
    // bar shades.
    int known = 0;
    // Whether any tips are still open.
    bool opentips = false;
    std::vector<wxString> tiplabels, tipcounts;
    std::vector<int> tipall, tipremaining;
    // Arrangement.
    wxString ptitle, ctitle;
    // wP and wC are the title widths, M0 and M1 the class label and count columns, K0 and K1 the
    // tip label and count columns, and w6 the marker text.
    double wP = 0, wC = 0, M0 = 0, M1 = 0, K0 = 0, K1 = 0, w6 = 0;
    ProbabilityChartArrangement place;
    // The result's probability class; a value of 16 lies past the last class and reserves one more
    // row.
    int resultclass = 0;
    double x0 = 0, y0 = 0, Y0 = 0, hI = 0;
    // The scale.
    int p = 0;
    bool marker = false;
    double markery = 0;
    ProbabilityBracket bracket;
    bool marks = false;
    double afterx = 0, aftery = 0;
};

void ProbabilityChartWriter::gatherclasses() {
    // Both bar kinds scale to S, the largest class count.
    const int32_t S = document.m_iLargestClassCount;
    for (int i = 0; i < 16; ++i) {
        const int32_t a = document.m_aiClassCounts[i];
        const int32_t r = document.m_aiDecimationClasses[i];
        // An empty class shows dashes; its bar lengths still come from its counts.
        if (a <= 0) {
            classlabels[i] = classcounts[i] = wxT("-");
        } else {
            const int lower = document.m_aiClassLowest[i], upper = document.m_aiClassHighest[i];
            // A class whose bounds coincide shows one percentage, otherwise the range as "low -
            // high".
            classlabels[i] =
                lower == upper ? fp(lower) : wxString::Format(wxT("%s - %s"), fp(lower), fp(upper));
            classcounts[i] = number(r);
        }
        classall[i] = probabilitybarlength(a, S);
        classremaining[i] = chartremaininglength(r, a, S, classall[i], 4);
    }
}

void ProbabilityChartWriter::gathercorrecttips() {
    pooling = document.m_bPoolingEffectiveAsCalculated;
    // With pooling, Np becomes the most tips any line holds, matches in tips minus that line's
    // empty tips, capped to 20.
    if (pooling) {
        int widest = 0;
        for (int line = 0; line < document.m_iLinesPresent; ++line)
            widest = std::max(widest,
                              document.m_iMatchesInTips - document.m_ppLines[line]->m_iEmptyTips);
        Np = std::clamp(widest, 0, 20);
    }
    Np = std::clamp(Np, 0, 20);
    known = document.m_iMatchesWithFinalResult;
    // K is the lowest open count, with INT_MAX standing for none and taken as 0.
    const int K = std::max(document.m_iLowestOpen == INT_MAX ? 0 : document.m_iLowestOpen, 0);
    opentips = document.m_iHighestOpen > 0;
    int32_t S2 = 0;
    for (int v = 0; v <= Np; ++v)
        S2 = std::max(S2, document.m_aiCorrectTips[v]);
    tiplabels.assign(Np + 1, wxString());
    tipcounts.assign(Np + 1, wxString());
    tipall.assign(Np + 1, 0);
    tipremaining.assign(Np + 1, 0);
    for (int j = 0; j <= Np; ++j) {
        const int v = Np - j;
        const int32_t a = document.m_aiCorrectTips[v];
        const int32_t r = document.m_aiDecimationCounts[v];
        tiplabels[j] = wxString::Format(wxT("%d:"), v);
        // Values above Np - K cannot be reached and show a dash and no bar: with Np = 13 and K =
        // 2, the rows for 12 and 13 are empty.
        const bool reachable = v <= Np - K;
        tipcounts[j] = reachable ? number(r) : wxString(wxT("-"));
        tipall[j] = reachable ? correcttipsbarlength(a, S2) : 0;
        tipremaining[j] = chartremaininglength(r, a, S2, tipall[j], 6);
    }
}

// Measures the columns, places the parts and starts the section.
void ProbabilityChartWriter::arrange() {
    pdf.SetLineWidth(1);
    ptitle = pdf.translatetext(wxTRANSLATE("Probabilities"), true);
    ctitle = pdf.translatetext(wxTRANSLATE("Correct Tips"), true);
    pdf.setpdffont(2, l.fontsize);
    wP = pdf.GetStringWidth(ptitle);
    wC = pdf.GetStringWidth(ctitle);
    pdf.setpdffont(0, l.fontsize);
    for (int i = 0; i < 16; ++i) {
        wxString measured = classlabels[i];
        // Labels are measured with each % replaced by @, so the column width rests on @ rather
        // than %.
        measured.Replace(wxT("%"), wxT("@"));
        M0 = std::max(M0, pdf.GetStringWidth(measured));
        M1 = std::max(M1, pdf.GetStringWidth(classcounts[i]));
    }
    // The class counts get an item gap of their own beyond their widest text.
    M1 += d;
    for (int j = 0; j <= Np; ++j) {
        K0 = std::max(K0, pdf.GetStringWidth(tiplabels[j]));
        K1 = std::max(K1, pdf.GetStringWidth(tipcounts[j]));
    }
    // The counts stand right-aligned beside the right-aligned labels: the widest would touch its
    // label ("0:60") without the room the class counts have too.
    K1 += d;
    // The marker text is given the width of "000,00".
    w6 = pdf.GetStringWidth(wxT("000,00"));
    place = arrangeprobabilitychart(M0, M1, K0, K1, w6, wP, wC, d, t, pdf.m_dUsableWidth);
    resultclass = document.m_aiResultClasses[0];
    // Side by side, the section needs the taller of 18 rows and Np + 3, plus one row when the
    // result class is 16; stacked, it reserves only the 18 rows of title, blank and classes, and
    // writecorrecttips reserves its own.
    if (place.beside)
        pdf.startsection(std::max(18, Np + 3) * h + (resultclass == 16 ? h : 0));
    else
        pdf.startsection(18 * h);
    x0 = pdf.GetX();
    y0 = truncatepoints(pdf.GetY());
    pdf.SetXY(truncatepoints(x0), y0);
    // Y0 is the top of the first class row, two rows under the title line.
    Y0 = truncatepoints(pdf.GetY() + 2 * h);
    hI = truncatepoints(h);
}

// The marker of the results and the bracket of the probability condition.
void ProbabilityChartWriter::scale() {
    ProbabilityScale scale;
    // The scale passes the class thresholds, the extreme probabilities, the top of the first row
    // and the row height to the marker and bracket helpers.
    scale.bounds = document.m_aiClassThresholds;
    scale.lowest = document.m_iLowestProbability;
    scale.highest = document.m_iHighestProbability;
    scale.top = Y0;
    scale.row = hI;
    p = document.m_aiResultProbabilities[0];
    marker = probabilitymarker(scale, resultclass, p, &markery);
    // The condition is in force by the live restriction or, without immediate compliance, by the
    // flag saved at calculation; the range is the live one (index 1) or the saved one (index 0) to
    // match.
    const bool inforce =
        immediately() ? document.m_aiRestricts[3] != 0 : document.m_aiKindOnAsCalculated[3] != 0;
    if (inforce) {
        const ProbabilityRange& range = document.m_aProbabilityRanges[immediately() ? 1 : 0];
        bracket = probabilitybracket(scale, range.m_iMinimum, range.m_iMaximum, resultclass, p);
        const ProbabilityRange& then = document.m_aProbabilityRanges[0];
        const ProbabilityRange& now = document.m_aProbabilityRanges[1];
        // Outside classes are marked only when the bracket rests on the range that was calculated:
        // always without immediate compliance, and with it only if the condition was in force then
        // with an unchanged minimum and maximum.
        marks = !immediately() ||
                (document.m_aiKindOnAsCalculated[3] != 0 && then.m_iMinimum == now.m_iMinimum &&
                 then.m_iMaximum == now.m_iMaximum);
    }
}

void ProbabilityChartWriter::setclassfill(int i) {
    // Red for a class outside a marked bracket, a darker green when the bracket shows without
    // marks, plain green otherwise, or the matching greys.
    if (bracket.shown && marks && bracket.outside[i])
        colours ? pdf.SetFillColour(255, 0, 0) : pdf.SetFillColour(120);
    else if (bracket.shown && !marks)
        colours ? pdf.SetFillColour(50, 204, 50) : pdf.SetFillColour(90);
    else
        colours ? pdf.SetFillColour(0, 255, 0) : pdf.SetFillColour(70);
}

void ProbabilityChartWriter::writeprobabilities() {
    pdf.setpdffont(2, l.fontsize);
    pdf.SetXY(pdf.GetX() + place.offP, pdf.GetY());
    pdf.Cell(wP, h, ptitle, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    pdf.Ln();
    pdf.Ln(h);
    pdf.setpdffont(0, l.fontsize);
    pdf.SetDrawColour(0);
    if (colours) {
        pdf.SetFillColour(0, 0, 0);
    } else {
        pdf.SetDrawColour(230);
        pdf.SetFillColour(230);
    }
    const double x = pdf.GetX(), y = pdf.GetY();
    // Bars start after the label, the count and three item gaps; the box behind them is 110 wide
    // and 16 rows tall.
    const double xm = x + M0 + M1 + 3 * d;
    pdf.SetXY(xm, y);
    double boxheight = 16 * h;
    if (!pdf.m_bContinued)
        boxheight = std::min(boxheight, pdf.m_dPageBottom - pdf.GetY());
    pdf.Cell(110, std::max(boxheight, 0.0), wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
    pdf.SetXY(x, y);
    bool cut = false;
    for (int i = 0; i < 16; ++i) {
        if (pdf.GetY() + h > pdf.m_dPageBottom && !pdf.m_bContinued) {
            pdf.m_bShortened = true;
            cut = true;
            break;
        }
        pdf.Cell(M0, h, classlabels[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        pdf.Cell(M1, h, classcounts[i], 0, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
        pdf.Cell(3 * d, h, wxEmptyString);
        const int remaining = classremaining[i];
        const int removed = classall[i] - remaining;
        if (remaining > 0) {
            setclassfill(i);
            pdf.Cell(remaining, h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
        }
        if (removed > 0) {
            colours ? pdf.SetFillColour(190, 190, 190) : pdf.SetFillColour(200);
            pdf.Cell(removed, h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
        }
        pdf.Ln(h);
    }
    afterx = pdf.GetX();
    aftery = pdf.GetY();
    // The marker is skipped once rows were cut at the page bottom; its text sits 124 right of the
    // bars' start, centred on markery, and a 3-high strip runs from 7 left of the bars for 124.
    if (!cut && marker) {
        if (colours) {
            pdf.SetFillColour(0, 255, 0);
        } else {
            pdf.SetDrawColour(0);
            pdf.SetFillColour(0);
        }
        pdf.SetXY(xm + 124, markery - hI / 2);
        if (pdf.GetY() + hI > pdf.m_dPageBottom && !pdf.m_bContinued) {
            pdf.m_bShortened = true;
            cut = true;
        } else {
            // A marker text that would pass the usable width is left out and marks the document
            // shortened; the strip is drawn either way.
            if (pdf.GetX() + w6 > pdf.GetLeftMargin() + pdf.m_dUsableWidth)
                pdf.m_bShortened = true;
            else
                pdf.Cell(w6, hI, fp(p), 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            pdf.Rect(xm - 7, markery - 1, 124, 3, wxT("F"));
        }
    }
    // The bracket: a line at each end of the range and a vertical line joining them on the right,
    // 124 wide from one point inside the bar area.
    if (!cut && bracket.shown) {
        colours ? pdf.SetDrawColour(255, 0, 0) : pdf.SetDrawColour(0);
        const double xi = truncatepoints(xm + 1);
        pdf.Line(xi, bracket.ends[0], xi + 124, bracket.ends[0]);
        pdf.Line(xi, bracket.ends[1], xi + 124, bracket.ends[1]);
        pdf.Line(xi + 124, bracket.ends[0], xi + 124, bracket.ends[1]);
    }
    // Restores the position after the class rows, which writecorrecttips returns to when the parts
    // stand side by side.
    pdf.SetXY(afterx, aftery);
}

void ProbabilityChartWriter::settipsfill(int v) {
    if (colours) {
        // With pooling and open tips every bar is one green; otherwise correcttipscolour shades by
        // v against the known results.
        if (pooling && opentips) {
            pdf.SetFillColour(50, 204, 50);
        } else {
            int red, green, blue;
            correcttipscolour(v, known, &red, &green, &blue);
            pdf.SetFillColour(red, green, blue);
        }
    } else {
        pdf.SetDrawColour(230);
        // In grey the shade is 170 unless results are known; then it steps down by 170 / known per
        // correct tip in integer division: 13 known gives a step of 13, so v = 10 shows 40.
        pdf.SetFillColour(pooling && opentips ? 170
                          : known <= 0        ? 170
                                              : 170 - (v * (170 / known)) % 256);
    }
}

void ProbabilityChartWriter::writecorrecttips() {
    pdf.SetFillColour(0, 0, 0);
    pdf.SetDrawColour(0, 0, 0);
    double x2 = 0;
    // Stacked, the correct tips get their own section under the probabilities; side by side they
    // start on the top line y0, right of the probability part's width and four ticket gaps.
    if (!place.beside) {
        pdf.startsection((Np + 3) * h);
        pdf.setpdffont(2, l.fontsize);
        pdf.SetXY(pdf.GetX() + place.offC, pdf.GetY());
    } else {
        x2 = truncatepoints(place.WP + truncatepoints(x0) + 4 * t);
        pdf.setpdffont(2, l.fontsize);
        pdf.SetXY(x2 + place.offC, y0);
    }
    pdf.Cell(wC, h, ctitle, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    pdf.Ln();
    pdf.Ln(h);
    pdf.setpdffont(0, l.fontsize);
    if (colours) {
        pdf.SetFillColour(0, 0, 0);
    } else {
        pdf.SetFillColour(230);
        pdf.SetDrawColour(230);
    }
    const double x = pdf.GetX(), y = pdf.GetY();
    // All Np + 1 rows get the box with pooling, otherwise the known results plus one, 0 to known
    // correct tips, at the bottom: with Np = 13 and 5 known, R = 6 and the box covers rows 8 to
    // 13.
    const int R = pooling ? Np + 1 : std::clamp(known, 0, Np) + 1;
    // Side by side, x2 already holds the part's left edge; stacked, x2 is 0 and the current x
    // counts.
    pdf.SetXY((place.beside ? 0 : pdf.GetX()) + x2 + K0 + K1 + 2 * d, y + (Np - R + 1) * h);
    double boxheight = R * h;
    if (!pdf.m_bContinued)
        boxheight = std::min(boxheight, pdf.m_dPageBottom - pdf.GetY());
    pdf.Cell(100, std::max(boxheight, 0.0), wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
    pdf.SetXY(x, y);
    for (int j = 0; j <= Np; ++j) {
        if (pdf.GetY() + h > pdf.m_dPageBottom && !pdf.m_bContinued) {
            pdf.m_bShortened = true;
            break;
        }
        if (place.beside)
            pdf.SetXY(x2, pdf.GetY());
        const int v = Np - j;
        pdf.Cell(K0, h, tiplabels[j], 0, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
        pdf.Cell(K1, h, tipcounts[j], 0, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
        pdf.Cell(2 * d, h, wxEmptyString);
        const int remaining = tipremaining[j];
        const int removed = tipall[j] - remaining;
        if (remaining > 0) {
            settipsfill(v);
            pdf.Cell(remaining, h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
        }
        if (removed > 0) {
            colours ? pdf.SetFillColour(190, 190, 190) : pdf.SetFillColour(200);
            pdf.Cell(removed, h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
        }
        pdf.Ln(h);
    }
    // Side by side with at most 14 tip rows' worth of Np, the 16 class rows are taller, so the
    // position goes back below them.
    if (place.beside && Np <= 14)
        pdf.SetXY(afterx, aftery);
    pdf.SetFillColour(0, 0, 0);
    pdf.SetDrawColour(0, 0, 0);
    pdf.SetLineWidth(0.567);
}

} // namespace

bool PoolsPdfDocument::writeprobabilitychart() {
    // Counts the chart matches itself when no count chart ran before; returns false in every case.
    ProbabilityChartWriter chart(*this, colour(),
                                 m_iChartMatches > 0 ? m_iChartMatches : chartmatches());
    chart.gatherclasses();
    chart.gathercorrecttips();
    chart.arrange();
    chart.scale();
    chart.writeprobabilities();
    chart.writecorrecttips();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Filter

bool PoolsPdfDocument::writefilterchart() {
    // Lists each filter sequence with its label, items, complying and breaking counts and a split
    // bar, plus a result column when all results are final.
    PoolsDocument& document = *m_pDocument;
    const PdfLayout& l = layout();
    const double d = l.itemgap, h = l.rowheight;
    const bool colours = colour();
    SetDrawColour(0, 0, 0);
    // A checked filter set wins; otherwise the merged set, live or as calculated, by the
    // compliance mode.
    FilterSet* set = document.m_pCheckedFilterSet
                         ? document.m_pCheckedFilterSet
                         : (immediately() ? document.m_pMergedFilterSet
                                          : document.m_pMergedFilterSetAsCalculated);
    ArrayOfFilterSequences sequences;
    if (set)
        set->fillarraywithsequences(&sequences);
    // Sorted by FilterSequence_compare_for_charts, which takes pointers to the sequence pointers.
    std::sort(sequences.begin(), sequences.end(), [](FilterSequence* a, FilterSequence* b) {
        return FilterSequence_compare_for_charts(&a, &b) < 0;
    });
    // A negative first failure count means the filter is ignored; then, as with no sequences, only
    // a title and one line of text are written and the result is false.
    const bool ignored = document.m_aiFilterFailures[0] < 0;
    if (sequences.empty() || ignored) {
        startsection(2 * h);
        setpdffont(2, l.fontsize);
        Cell(m_dUsableWidth, h, _("Filter"), 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        Ln();
        setpdffont(0, l.fontsize);
        Cell(m_dUsableWidth, h, sequences.empty() ? _("No filter") : _("Filter is ignored."), 0,
             PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        Ln();
        return false;
    }
    const int32_t lines = std::max(document.m_iLinesPresent, 0);
    setpdffont(0, l.fontsize);
    std::vector<wxString> labels, items, complying, breaking;
    double ML = 0, MI = 0, MP = 0, MM = 0;
    for (FilterSequence* sequence : sequences) {
        labels.push_back(sequence->getlabel(this));
        items.push_back(sequence->getitemstext());
        complying.push_back(number(sequence->m_aiKept[0]));
        breaking.push_back(number(sequence->m_aiKept[1]));
        ML = std::max(ML, GetStringWidth(labels.back()));
        MI = std::max(MI, GetStringWidth(items.back()));
        MP = std::max(MP, GetStringWidth(complying.back()));
        MM = std::max(MM, GetStringWidth(breaking.back()));
    }
    const double WR = GetStringWidth(wxT("+"));
    // E is how far the label, items, counts, result mark, seven gaps and a bar of 200 exceed the
    // usable width. Up to two thirds of 200 comes off the bar; beyond that the bar stays at a
    // third and the rest comes off the items, which are then shortened. With E = 150 the bar is
    // 66.7 and the items 16.7 narrower.
    const double E = ML + MI + MP + MM + WR + 7 * d + 200 - m_dUsableWidth;
    double barlength = 200;
    bool shortenitems = false;
    if (E > 200.0 * 2 / 3) {
        barlength = 200.0 / 3;
        const double cut = E - 200.0 * 2 / 3;
        // Items that would shrink to nothing keep a width of 0.1.
        MI = MI > cut ? MI - cut : 0.1;
        shortenitems = true;
    } else if (E > 0) {
        barlength = 200 - E;
    }
    // Room for the title, the head and every sequence, plus half a row for the space after the
    // head.
    startsection((sequences.size() + 2.5) * h);
    SetXY(truncatepoints(GetX()), truncatepoints(GetY()));
    setpdffont(2, l.fontsize);
    Cell(m_dUsableWidth, h, translatetext(wxTRANSLATE("Filter"), true), 0, PDF_LN_RIGHT,
         PDF_ALIGN_LEFT);
    Ln();
    // The head marks the complying and breaking columns with + and - over them.
    SetXY(GetX() + ML + MI + 2 * d, GetY());
    Cell(MP, h, wxT("+"), 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
    SetXY(GetX() + d, GetY());
    Cell(MM, h, wxT("-"), 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
    const bool allknown = document.m_bAllResultsFinal;
    if (allknown) {
        const wxString res = translatetext(wxTRANSLATE("Res."), true);
        const double wR = GetStringWidth(_("Res."));
        // The "Res." head is centred over the result column, which starts the bar length and four
        // item gaps after the - column, and is held inside the right edge.
        double x = GetX() + barlength + 4 * d + (WR - wR) / 2;
        if (x + wR > GetLeftMargin() + m_dUsableWidth)
            x = GetLeftMargin() + m_dUsableWidth - wR;
        SetXY(x, GetY());
        Cell(wR, h, res, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    }
    Ln(1.5 * h);
    setpdffont(0, l.fontsize);
    const int frame = PDF_BORDER_LEFT | PDF_BORDER_TOP | PDF_BORDER_RIGHT | PDF_BORDER_BOTTOM;
    for (size_t i = 0; i < sequences.size(); ++i) {
        const FilterSequence& sequence = *sequences[i];
        // A row that would cross the page bottom starts a new page instead of stopping the chart;
        // with a page header the rows move 16 down.
        if (GetY() + h > m_dPageBottom) {
            AddPage();
            if (m_bHeaderPrinted)
                Ln(16);
        }
        Cell(ML, h, labels[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        Cell(d, h, wxEmptyString);
        wxString itemtext = items[i];
        if (shortenitems && shortentowidth(&itemtext, MI, true))
            m_bShortened = true;
        Cell(MI, h, itemtext, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        Cell(d, h, wxEmptyString);
        Cell(MP, h, complying[i], 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
        Cell(d, h, wxEmptyString);
        Cell(MM, h, breaking[i], 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
        Cell(2 * d, h, wxEmptyString);
        double L1 = 0, L2 = 0;
        // filterbarlengths gives the two parts of the bar from the sequence's first line count
        // against all lines; filterpartsplit then divides each part by its kept and line counts,
        // segments 0 and 2 taking the kept share and 1 and 3 the rest.
        filterbarlengths(barlength, sequence.m_aiLines[0], lines, &L1, &L2);
        double segments[4] = {0, 0, 0, 0};
        filterpartsplit(L1, sequence.m_aiKept[0], sequence.m_aiLines[0], &segments[0],
                        &segments[1]);
        filterpartsplit(L2, sequence.m_aiKept[1], sequence.m_aiLines[1], &segments[2],
                        &segments[3]);
        for (int s = 0; s < 4; ++s) {
            if (segments[s] <= 0)
                continue;
            // The kept share of the first part is green, that of the second red (or their greys),
            // and both rests light grey.
            if (s == 0)
                colours ? SetFillColour(0, 255, 0) : SetFillColour(70);
            else if (s == 2)
                colours ? SetFillColour(255, 0, 0) : SetFillColour(120);
            else
                SetFillColour(200);
            Cell(segments[s], h, wxEmptyString, frame, PDF_LN_RIGHT, PDF_ALIGN_LEFT, 1);
        }
        Cell(2 * d, h, wxEmptyString);
        // The result mark is + when the results comply with the sequence and - otherwise.
        if (allknown)
            Cell(WR, h, sequence.m_bResultsComply ? wxT("+") : wxT("-"), 0, PDF_LN_RIGHT,
                 PDF_ALIGN_CENTER);
        Ln(h);
    }
    return true;
}
