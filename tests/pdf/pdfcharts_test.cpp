// The charts of the PDF report: their drawing through the writer's recording mode on small
// documents, and whole reports with every chart (their arithmetic is in pdfchartslayout_test).
#include "pdffixtures.h"

#include "filteritem.h"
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

// The label is a word of its own, and the word right of it on its line (with this text, when one
// is given) stands at least two points away.
void expectapartonline(const std::vector<PdfWord>& words, const std::string& label,
                       const std::string& next = {}) {
    const auto at = std::find_if(words.begin(), words.end(),
                                 [&](const PdfWord& word) { return word.text == label; });
    ASSERT_NE(at, words.end()) << label << " is a word of its own";
    const PdfWord* right = nextonline(words, static_cast<size_t>(at - words.begin()));
    ASSERT_NE(right, nullptr) << label;
    if (!next.empty()) {
        EXPECT_EQ(right->text, next) << label;
    }
    EXPECT_GE(right->xmin - at->xmax, 2.0) << label << " " << right->text;
}

} // namespace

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

// Each row of the correct-tips chart: its label "n:", then apart from it the count of lines.
TEST(PdfCharts, TheCountsOfTheCorrectTipsStandApartFromTheirLabels) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = randomdocument(60, 13);
    setresults(*document, false);
    PDFFORMAT& format = document->m_PdfFormat;
    std::fill(format.abContent, format.abContent + 12, false);
    format.abContent[1] = true; // the probabilities and the correct tips
    format.iHeader = format.iFooter = 0;
    const wxString path = folder.file(wxT("correcttips.pdf"));
    ASSERT_TRUE(exporttofile(*document, path));
    const std::vector<PdfWord> words = pdfwords(path);
    for (int tips = 0; tips <= 13; ++tips) {
        expectapartonline(words, std::to_string(tips) + ":");
    }
}

// Each row of the chances chart: the match's number "n:", then apart from it its name, even where
// the name starts with a digit and the number has two, at every font size.
TEST(PdfCharts, TheNumbersOfTheChancesStandApartFromTheNames) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = randomdocument(60, 13);
    for (int m = 0; m < 13; ++m)
        document->m_apMatches[m]->setname(wxT("1. FC Magdeburg"));
    PDFFORMAT& format = document->m_PdfFormat;
    std::fill(format.abContent, format.abContent + 12, false);
    format.abContent[3] = true; // the chances and tips
    format.iHeader = format.iFooter = 0;
    for (int size = 0; size < 6; ++size) {
        SCOPED_TRACE(size);
        format.iFontSize = size;
        const wxString path = folder.file(wxString::Format(wxT("chances%d.pdf"), size));
        ASSERT_TRUE(exporttofile(*document, path));
        const std::vector<PdfWord> words = pdfwords(path);
        for (int m = 1; m <= 13; ++m)
            expectapartonline(words, std::to_string(m) + ":", "1.");
    }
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
