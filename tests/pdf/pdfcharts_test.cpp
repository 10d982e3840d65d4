// The charts of the PDF report: their arithmetic by tables, their drawing through the writer's
// recording mode on small documents, and whole reports with every chart.
#include "pdffixtures.h"

#include "filteritem.h"
#include "pdfcharts.h"
#include "pdfformat.h"
#include "poolspdfdocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr PdfColour kRed{1, 0, 0};
constexpr PdfColour kGreen{0, 1, 0};

PdfColour grey(int level) {
    return PdfColour{level / 255.0, level / 255.0, level / 255.0};
}

bool samecolour(const PdfColour& a, const PdfColour& b) {
    return std::fabs(a.r - b.r) < 1e-9 && std::fabs(a.g - b.g) < 1e-9 &&
           std::fabs(a.b - b.b) < 1e-9;
}

std::vector<PdfDrawing> ofkind(const PdfWriter& pdf, PdfDrawing::Kind kind) {
    std::vector<PdfDrawing> result;
    for (const PdfDrawing& drawing : pdf.drawings())
        if (drawing.kind == kind)
            result.push_back(drawing);
    return result;
}

// The first cell with this text.
const PdfDrawing* cellof(const PdfWriter& pdf, const wxString& text) {
    for (const PdfDrawing& drawing : pdf.drawings())
        if (drawing.kind == PdfDrawing::CellKind && drawing.text == text)
            return &drawing;
    return nullptr;
}

// Gives every match of a document a final result; with interim, the first one only an interim.
void setresults(PoolsDocument& document, bool interim) {
    for (int m = 0; m < document.m_iMatches; ++m) {
        document.m_apMatches[m]->setresult(m % 3);
        document.m_apMatches[m]->setinterim(interim && m == 0);
    }
    document.refreshderiveddata();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Arithmetic

TEST(PdfCharts, FittingTheCountCharts) {
    struct Case {
        double usable;
        int barmax;
        double pad, gap, columngap, count;
    };
    const Case cases[] = {
        {450, 90, 7.462, 9.950, 19.899, 22.462},
        {505.28, 100, 7.5, 10, 20, 22.5},
    };
    for (const Case& c : cases) {
        CountChartLayout charts[3];
        for (CountChartLayout& chart : charts) {
            chart.label = 12;
            std::fill(std::begin(chart.count), std::end(chart.count), 22.5);
            chart.own = 22.5;
            chart.pad = 7.5;
            chart.gap = 10;
            chart.columngap = 20;
            chart.barmax = 100;
        }
        fitcountcharts(charts, 7, true, c.usable);
        for (const CountChartLayout& chart : charts) {
            EXPECT_EQ(chart.barmax, c.barmax) << c.usable;
            EXPECT_NEAR(chart.pad, c.pad, 5e-4) << c.usable;
            EXPECT_NEAR(chart.gap, c.gap, 5e-4) << c.usable;
            EXPECT_NEAR(chart.columngap, c.columngap, 5e-4) << c.usable;
            EXPECT_NEAR(chart.count[1], c.count, 5e-4) << c.usable;
        }
        const CountChartLayout& f = charts[1];
        const double taken =
            3 * (f.label + f.count[0] + f.gap + f.barmax) + 2 * f.columngap + 0.7 * f.gap;
        if (c.usable == 450) {
            EXPECT_NEAR(taken, 450, 1e-9) << "three blocks exactly fill the width";
        }
    }
}

TEST(PdfCharts, BarLengths) {
    // Count bars on a sine scale, at least 8; the remaining part and the removed part at least 4.
    EXPECT_EQ(countbarlength(1, 100, 100), 8);
    EXPECT_EQ(countbarlength(50, 100, 100), 70);
    EXPECT_EQ(countbarlength(100, 100, 100), 100);
    EXPECT_EQ(countbarlength(0, 100, 100), 0);
    EXPECT_EQ(countremaininglength(100, 100, 100, 100, 100), 100);
    EXPECT_EQ(countremaininglength(99, 100, 100, 100, 100), 96);
    EXPECT_EQ(countremaininglength(1, 100, 100, 100, 100), 4);

    struct Chances {
        int32_t counts[4];
        int32_t remaining[3];
        int32_t lines;
        int lengths[4];
    };
    const Chances chances[] = {
        {{500, 300, 200, 0}, {500, 300, 200}, 1000, {50, 30, 20, 0}},
        {{995, 2, 3, 0}, {995, 2, 3}, 1000, {92, 0, 8, 0}},
        // The minimum lengths push 1 and X below 0: they keep their minimum, the longest pays.
        {{10, 10, 5, 975}, {10, 10, 5}, 1000, {8, 8, 8, 76}},
        // No tip 2 at all, the others raised: the bar still spans 100.
        {{2, 2, 0, 996}, {2, 2, 0}, 1000, {8, 8, 0, 84}},
        // No lines: nothing to divide.
        {{0, 0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0, 0}},
    };
    for (const Chances& c : chances) {
        int lengths[4], remaining[4];
        chancesbarlengths(c.counts, c.remaining, c.lines, lengths, remaining);
        EXPECT_EQ(std::vector<int>(lengths, lengths + 4),
                  std::vector<int>(c.lengths, c.lengths + 4))
            << c.counts[0] << "/" << c.counts[1] << "/" << c.counts[2] << "/" << c.counts[3];
        if (c.lines > 0) {
            EXPECT_EQ(lengths[0] + lengths[1] + lengths[2] + lengths[3], 100);
        }
    }

    struct Filter {
        int32_t complying;
        double first, second;
    };
    for (const Filter& f : {Filter{3, 0, 200}, Filter{30, 8, 192}, Filter{995, 192, 8}}) {
        double first = -1, second = -1;
        filterbarlengths(200, f.complying, 1000, &first, &second);
        EXPECT_EQ(first, f.first) << f.complying;
        EXPECT_EQ(second, f.second) << f.complying;
    }
    double kept = 0, removed = 0;
    filterpartsplit(100, 99, 100, &kept, &removed);
    EXPECT_EQ(kept, 97);
    EXPECT_EQ(removed, 3);
    // A part with a length but no counts to split it by is drawn whole.
    filterpartsplit(50, 0, 0, &kept, &removed);
    EXPECT_EQ(kept, 50);
    EXPECT_EQ(removed, 0);

    EXPECT_EQ(probabilitybarlength(1, 1000), 8);
    EXPECT_EQ(correcttipsbarlength(1, 1000), 12);
    EXPECT_EQ(probabilitybarlength(0, 1000), 0);
    int red, green, blue;
    correcttipscolour(0, 12, &red, &green, &blue);
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({255, 0, 0}));
    correcttipscolour(12, 12, &red, &green, &blue);
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({3, 252, 0}));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(PdfCharts, ProbabilityScale) {
    // Classes of ten probabilities each from 0, the lines from 5 to 200; rows of 10 from 100.
    int bounds[16];
    for (int i = 0; i < 16; ++i)
        bounds[i] = 10 * i;
    const ProbabilityScale scale{bounds, 5, 200, 100, 10};

    const struct {
        int resultclass, p;
        bool shown;
        double y;
    } markers[] = {
        {-1, 3, true, 95},    // below every class: half a row over the scale
        {16, 300, true, 265}, // above: half a row under it
        {3, 35, true, 135},   // inside its class, by its share of the class
        {3, 30, true, 131},   // never on the class's upper edge
        {3, 39, true, 138},   // nor on its lower one
        {15, 200, true, 258}, // the last class reaches up to the highest line
        {20, 0, false, 0},    // no class, no marker
    };
    for (const auto& c : markers) {
        SCOPED_TRACE(testing::Message() << "marker in class " << c.resultclass);
        double y = 0;
        EXPECT_EQ(probabilitymarker(scale, c.resultclass, c.p, &y), c.shown);
        if (c.shown) {
            EXPECT_DOUBLE_EQ(y, c.y);
        }
    }

    const struct {
        int minimum, maximum, resultclass, p;
        double top, bottom;
        int firstinside, lastinside;
    } brackets[] = {
        {30, 59, 5, 50, 130, 159, 3, 5},   // on the classes' edges
        {35, 45, 5, 50, 135, 145, 3, 4},   // inside classes, by their share
        {0, 300, 5, 50, 95, 265, 0, 15},   // beyond every line: half a row outside
        {0, 300, -1, 3, 91, 265, 0, 15},   // clear of the marker below the classes
        {0, 300, 16, 250, 95, 269, 0, 15}, // and above them
    };
    for (const auto& c : brackets) {
        SCOPED_TRACE(testing::Message() << "bracket " << c.minimum << " to " << c.maximum);
        const ProbabilityBracket bracket =
            probabilitybracket(scale, c.minimum, c.maximum, c.resultclass, c.p);
        EXPECT_TRUE(bracket.shown);
        EXPECT_DOUBLE_EQ(bracket.ends[0], c.top);
        EXPECT_DOUBLE_EQ(bracket.ends[1], c.bottom);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(bracket.outside[i], i < c.firstinside || i > c.lastinside) << i;
    }

    // Side by side while both parts and four ticket gaps fit the width, else one over the other.
    const ProbabilityChartArrangement wide =
        arrangeprobabilitychart(40, 20, 10, 15, 30, 50, 40, 2, 4, 365);
    EXPECT_TRUE(wide.beside);
    EXPECT_DOUBLE_EQ(wide.WP, 220);
    EXPECT_DOUBLE_EQ(wide.WB, 129);
    EXPECT_DOUBLE_EQ(wide.offP, 96);
    EXPECT_DOUBLE_EQ(wide.offC, 59);
    EXPECT_FALSE(arrangeprobabilitychart(40, 20, 10, 15, 30, 50, 40, 2, 4, 364).beside);
}

TEST(PdfCharts, ChancesColumnsFitTheWidth) {
    // Number, name, three chances, three counts; with the gaps the chart needs 291 points.
    const double widest[8] = {10, 50, 20, 20, 20, 15, 15, 15};
    const struct {
        const char* what;
        double usable;
        bool twopasses, shortened;
        double name, namewidth;
    } cases[] = {
        {"fits as it is", 300, false, false, 54, 0},
        {"the names give way", 250, false, true, 13, 11},
        {"two passes, the names fit the first", 200, true, false, 54, 0},
        {"two passes, the names shortened too", 100, true, true, 20, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChancesColumns columns = fitchancescolumns(widest, 2, c.usable);
        EXPECT_EQ(columns.twopasses, c.twopasses);
        EXPECT_EQ(columns.shortennames, c.shortened);
        EXPECT_DOUBLE_EQ(columns.W[1], c.name);
        if (c.shortened) {
            EXPECT_DOUBLE_EQ(columns.namewidth, c.namewidth);
        }
        // The chances and the counts each share one width, the first a gap wider.
        EXPECT_DOUBLE_EQ(columns.W[2], 24);
        EXPECT_DOUBLE_EQ(columns.W[4], 22);
        EXPECT_DOUBLE_EQ(columns.W[5], 19);
        EXPECT_DOUBLE_EQ(columns.W[7], 17);
    }
}

TEST(PdfCharts, TipsChartMarksWhatBreaksItsCondition) {
    ScopedPdfUi recorder;
    auto document = randomdocument(500, 13);
    document->m_aiRestricts[1] = 1;
    document->m_aiLimits[0][0][0] = 3;
    document->m_aiLimits[0][0][1] = 5;
    auto pdf = createpoolspdf(*document);
    pdf->countlinestatistics(2);
    ASSERT_EQ(pdf->m_iChartMatches, 13);
    pdf->setrecording(true);
    EXPECT_TRUE(pdf->writetipschart(0));
    for (int value = 0; value <= 13; ++value)
        EXPECT_EQ(pdf->m_aiOutside[0][13 - value] != 0, value < 3 || value > 5) << value;
    EXPECT_EQ(pdf->m_aiMaximumRow[0], 8);  // value 5
    EXPECT_EQ(pdf->m_aiMinimumRow[0], 10); // value 3
    // Every bar of a marked row is red, every other green.
    for (const PdfDrawing& cell : ofkind(*pdf, PdfDrawing::CellKind)) {
        if (!cell.fill || cell.border != 15 || cell.h != pdf->layout().rowheight)
            continue;
        EXPECT_TRUE(samecolour(cell.fillcolour, kRed) || samecolour(cell.fillcolour, kGreen));
    }
    // The bracket: three red lines around the rows of the values 5 to 3 of the first block.
    const std::vector<PdfDrawing> lines = ofkind(*pdf, PdfDrawing::LineKind);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(samecolour(lines[0].drawcolour, kRed));
    EXPECT_NEAR(lines[1].y - lines[0].y, 3 * pdf->layout().rowheight - 1, 1e-9);
    EXPECT_EQ(lines[0].linewidth, 1);
}

TEST(PdfCharts, EqualsChartShowsTheDuplicatesColumn) {
    ScopedPdfUi recorder;
    auto document = randomdocument(300, 13);
    document->m_bEqualsAvailable = document->m_bDuplicatesAvailable = true;
    document->m_aiRestricts[0] = 3;
    document->m_iMarkedMatches = 4;
    auto pdf = createpoolspdf(*document);
    pdf->countlinestatistics(1);
    ASSERT_EQ(pdf->m_aCountCharts[0].columns, 2);
    pdf->setrecording(true);
    EXPECT_TRUE(pdf->writeequalschart());
    EXPECT_EQ(pdf->m_aiRowsShown[1], 5);   // the values 4..0
    EXPECT_NE(pdf->m_aiOutside[1][9], 0);  // value 4
    EXPECT_EQ(pdf->m_aiMaximumRow[1], 10); // value 3
    EXPECT_EQ(pdf->m_aiMinimumRow[1], 13); // value 0
    EXPECT_NE(cellof(*pdf, wxT("Duplicates")), nullptr);

    // More marked matches than rows: the column shows every row and no more.
    document->m_iMarkedMatches = 15;
    pdf->writeequalschart();
    EXPECT_EQ(pdf->m_aiRowsShown[1], 14);
}

TEST(PdfCharts, ResultLinesOnlyWithEveryResultFinal) {
    ScopedPdfUi recorder;
    for (bool interim : {false, true}) {
        auto document = randomdocument(200, 12);
        setresults(*document, interim);
        auto pdf = createpoolspdf(*document);
        pdf->countlinestatistics(2);
        pdf->setrecording(true);
        pdf->writetipschart(0);
        std::vector<PdfDrawing> thick;
        for (const PdfDrawing& line : ofkind(*pdf, PdfDrawing::LineKind))
            if (line.linewidth == 3)
                thick.push_back(line);
        if (interim) {
            EXPECT_TRUE(thick.empty());
            continue;
        }
        ASSERT_EQ(thick.size(), 3u);
        EXPECT_TRUE(samecolour(thick[0].drawcolour, kGreen));
        // Four home wins (the results 0, 1, 2 in turn): the line through the row of value 4.
        EXPECT_EQ(pdf->m_aiResultCount[0], 4);
        const PdfDrawing* label = cellof(*pdf, wxT("4:"));
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(thick[0].y, std::trunc(label->y + pdf->layout().rowheight / 2), 1.0);
    }
}

TEST(PdfCharts, GreyWithoutColour) {
    ScopedPdfUi recorder;
    auto document = randomdocument(400, 13);
    for (int line = 0; line < 400; line += 10)
        document->m_ppLines[line]->m_ucRemoved = 1;
    document->m_aiRestricts[1] = 1;
    document->m_aiLimits[0][0][0] = 3;
    document->m_aiLimits[0][0][1] = 5;
    document->m_PdfFormat.iColour = 0;
    auto pdf = createpoolspdf(*document);
    pdf->countlinestatistics(2);
    pdf->setrecording(true);
    pdf->writetipschart(0);
    std::set<int> fills;
    for (const PdfDrawing& cell : ofkind(*pdf, PdfDrawing::CellKind))
        if (cell.fill)
            fills.insert(static_cast<int>(std::lround(cell.fillcolour.r * 255)));
    EXPECT_EQ(fills, (std::set<int>{70, 120, 200, 230}));
    const std::vector<PdfDrawing> lines = ofkind(*pdf, PdfDrawing::LineKind);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(samecolour(lines[0].drawcolour, grey(0)));
}

TEST(PdfCharts, NarrowPages) {
    ScopedPdfUi recorder;
    auto document = randomdocument(200, 13);
    document->m_PdfFormat.iPaperSize = 3; // A5
    document->m_PdfFormat.iFontSize = 0;  // 12 pt
    for (int m = 0; m < 13; ++m)
        document->m_apMatches[m]->setname(wxString(wxT('N'), 40));
    auto pdf = createpoolspdf(*document);
    pdf->countlinestatistics(2);
    pdf->setrecording(true);
    pdf->writetipschart(0);
    const PdfDrawing* first = cellof(*pdf, wxT("Tip 1"));
    const PdfDrawing* third = cellof(*pdf, wxT("Tip 2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    const PdfDrawing* second = cellof(*pdf, wxT("Tip X"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->page, first->page);
    EXPECT_EQ(second->y, first->y) << "two blocks side by side";
    EXPECT_TRUE(third->page > first->page || third->y > first->y)
        << "the third block in a band below";
    EXPECT_EQ(third->x, first->x);

    pdf->cleardrawings();
    pdf->writechancesandtipschart();
    int numbers = 0;
    for (const PdfDrawing& cell : ofkind(*pdf, PdfDrawing::CellKind))
        if (cell.text == wxT("1:"))
            ++numbers;
    EXPECT_EQ(numbers, 2) << "two passes, each with the numbers of the matches";
}

TEST(PdfCharts, ResultMarkerOfTheProbabilities) {
    ScopedPdfUi recorder;
    auto document = randomdocument(500, 13);
    auto pdf = createpoolspdf(*document);
    struct Case {
        int resultclass;
        bool onbound;
        double offset; // from the top of the box, in rows (class 5 on its bound: 1 pt)
    };
    const double h = pdf->layout().rowheight;
    for (const Case& c : {Case{5, true, -1}, Case{-1, false, -0.5}, Case{16, false, 16.5}}) {
        document->m_aiResultClasses[0] = c.resultclass;
        document->m_aiResultProbabilities[0] =
            c.onbound ? document->m_aiClassThresholds[5] : document->m_iLowestProbability;
        pdf->cleardrawings();
        pdf->setrecording(true);
        EXPECT_FALSE(pdf->writeprobabilitychart());
        const PdfDrawing* box = nullptr;
        for (const PdfDrawing& cell : pdf->drawings())
            if (cell.kind == PdfDrawing::CellKind && cell.w == 110)
                box = &cell;
        ASSERT_NE(box, nullptr);
        const std::vector<PdfDrawing> rects = ofkind(*pdf, PdfDrawing::RectKind);
        ASSERT_EQ(rects.size(), 1u) << c.resultclass;
        const double markery = rects[0].y + 1;
        if (c.onbound) {
            EXPECT_NEAR(markery, box->y + 5 * h + 1, 1e-9) << "1 pt under the row's top";
        } else {
            EXPECT_NEAR(markery, box->y + c.offset * h, 1e-9) << c.resultclass;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Whole reports

TEST(PdfCharts, FullReportWithEveryChart) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = randomdocument(10000, 13);
    document->m_bEqualsAvailable = true;
    const wxString path = folder.file(wxT("charts.pdf"));
    ASSERT_TRUE(exporttofile(*document, path));
    EXPECT_TRUE(checkpasses(qpdfcheck(path))) << qpdfcheck(path);
    const std::string text = pdftext(path, "-l 1000");
    for (const char* title : {"Probabilities", "Chances and Tips", "Equals", "Tip X", "Outsiders"})
        EXPECT_TRUE(contains(text, title)) << title;
}

TEST(PdfCharts, BadInput) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    // No lines: the chances and tips alone, without chances and counts.
    {
        PoolsDocument document;
        document.m_iMatches = 3;
        const wxString path = folder.file(wxT("nolines.pdf"));
        ASSERT_TRUE(exporttofile(document, path));
        const std::string text = pdftext(path);
        EXPECT_TRUE(contains(text, "Chances and Tips")) << text;
        EXPECT_TRUE(contains(text, "n.a.%")) << text;
        EXPECT_FALSE(contains(text, "Equals")) << text;
        EXPECT_FALSE(contains(text, "Tip X")) << text;
    }
    // Filters ignored: the chart says so.
    {
        auto document = randomdocument(200, 13);
        auto* sequence = new FilterSequence(document.get());
        sequence->m_iIndex = 0;
        for (uint32_t code : {0x01u, 0x01u, 0x01u}) {
            FilterItem item(document.get());
            item.m_uiCode = code;
            sequence->m_aItems.push_back(item);
        }
        document->m_pStdFilterSet->m_aSequences.push_back(sequence);
        document->mergefilters(true);
        document->refreshderiveddata();
        document->m_aiFilterFailures[0] = -1;
        auto pdf = createpoolspdf(*document);
        EXPECT_FALSE(pdf->writefilterchart());
        pdf->setrecording(true);
        pdf->writefilterchart();
        EXPECT_NE(cellof(*pdf, wxT("Filter is ignored.")), nullptr);
        // Counted, the chart is drawn with its sequence.
        document->m_aiFilterFailures[0] = 0;
        pdf->cleardrawings();
        EXPECT_TRUE(pdf->writefilterchart());
        EXPECT_NE(cellof(*pdf, wxT("Fltr. A: ")), nullptr);
    }
    // A chart taller than a page is cut, and the report says so.
    {
        auto document = randomdocument(200, 20);
        PDFFORMAT& format = document->m_PdfFormat;
        std::fill(format.abContent, format.abContent + 12, false);
        format.abContent[7] = true; // the tips chart
        format.iPaperSize = 3;
        format.iOrientation = 1;
        format.iFontSize = 0;
        const wxString path = folder.file(wxT("tall.pdf"));
        ASSERT_TRUE(exporttofile(*document, path));
        EXPECT_TRUE(recorder.ui.lastmessage().Contains(
            wxT("Data were shortened because the document is too small.")))
            << recorder.ui.lastmessage();
        EXPECT_TRUE(checkpasses(qpdfcheck(path)));
    }
    // More tips of a kind in a line than the chart has rows: counted in the top row.
    {
        auto document = randomdocument(300, 13);
        document->m_apMatches[4]->m_aiChancesAsCalculated[0] = -1;
        document->m_apMatches[4]->m_aiChancesAsCalculated[1] = -1;
        auto pdf = createpoolspdf(*document);
        pdf->countlinestatistics(6);
        ASSERT_EQ(pdf->m_iChartMatches, 12);
        for (int k = 1; k < 3; ++k)
            for (int j = 0; j < 3; ++j) {
                uint32_t sum = 0;
                for (int i = 0; i <= 12; ++i)
                    sum += pdf->m_aCountCharts[k].all[j][i];
                EXPECT_EQ(sum, 300u) << k << j;
            }
    }
}
