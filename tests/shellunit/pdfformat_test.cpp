// The PDF settings record and the paper list it names its papers from.
#include "paperlist.h"
#include "pdfformat.h"
#include "plaingeometryprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A record with no field at its factory value.
PDFFORMAT changedrecord() {
    PDFFORMAT f;
    f.iPaperSize = 3;
    f.iOrientation = 1;
    f.iFontSize = 0;
    f.iColour = 0;
    f.iUnit = 2;
    std::fill(f.adMargin, f.adMargin + 4, 1.5);
    // Both flags are true in the factory record.
    f.bBestFit = f.bEnglishInstead = false;
    f.iReplacementChar = 7;
    std::fill(f.abAllow, f.abAllow + 4, false);
    f.iEncryption = 2;
    std::fill(f.astrInfo, f.astrInfo + 4, wxString(wxT("x")));
    f.iHeader = f.iFooter = 0;
    // The factory details are {false, false, true, true}, so every detail is flipped.
    f.abFooterDetails[0] = f.abFooterDetails[1] = true;
    f.abFooterDetails[2] = f.abFooterDetails[3] = false;
    std::fill(f.abContent, f.abContent + 12, false);
    return f;
}

// The margins are compared exactly and on their own, because arePDFFORMATsequal leaves them out.
bool samemargins(const PDFFORMAT& a, const PDFFORMAT& b) {
    return std::equal(a.adMargin, a.adMargin + 4, b.adMargin);
}

} // namespace

TEST(PdfFormat, FactoryValues) {
    const PDFFORMAT f;
    // iPaperSize is an index into uiPS, not a paper id; factory index 0 gives id 2.
    EXPECT_EQ(uiPS[f.iPaperSize], 2u); // DIN/ISO A4
    EXPECT_EQ(f.iOrientation, 0);
    EXPECT_EQ(aiPdfFontSize[f.iFontSize], 10);
    EXPECT_EQ(f.iColour, 1);
    EXPECT_EQ(f.iUnit, 0);
    EXPECT_EQ(std::vector<double>(f.adMargin, f.adMargin + 4),
              (std::vector<double>{36, 28, 45, 45}));
    EXPECT_TRUE(f.bBestFit && f.bEnglishInstead);
    EXPECT_EQ(cReplacementChar[f.iReplacementChar], wxT('?'));
    EXPECT_TRUE(std::all_of(f.abAllow, f.abAllow + 4, [](bool b) { return b; }));
    EXPECT_EQ(f.iEncryption, 0);
    EXPECT_EQ(f.astrInfo[0], wxT("Quintiplex 2"));
    EXPECT_EQ(f.astrInfo[1], wxEmptyString);
    EXPECT_EQ(f.astrInfo[2], wxEmptyString);
    EXPECT_EQ(f.astrInfo[3], wxT("Quintiplex Toto"));
    EXPECT_EQ(f.iHeader, 1);
    EXPECT_EQ(f.iFooter, 1);
    EXPECT_EQ(std::vector<bool>(f.abFooterDetails, f.abFooterDetails + 4),
              (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(std::all_of(f.abContent, f.abContent + 12, [](bool b) { return b; }));
    // Entry 24 of the replacement table is the bullet U+2022.
    EXPECT_EQ(cReplacementChar[24], wxChar(0x2022));
}

TEST(PdfFormat, FactoryValuesByPage) {
    const PDFFORMAT factory;
    const PDFFORMAT changed = changedrecord();

    PDFFORMAT all = changed;
    // Page -1 resets the whole record, margins included.
    sethardcodedpdfvalues(&all, -1);
    EXPECT_TRUE(arePDFFORMATsequal(&all, &factory));
    EXPECT_TRUE(samemargins(all, factory));

    // Page 1 is the margins page: the unit and the four margins only.
    PDFFORMAT margins = changed;
    sethardcodedpdfvalues(&margins, 1);
    EXPECT_EQ(margins.iUnit, 0);
    EXPECT_TRUE(samemargins(margins, factory));
    // Once the unit is put back, everything else still equals the changed record; this proves page
    // 1 touched nothing beyond the unit and the margins.
    margins.iUnit = changed.iUnit;
    EXPECT_TRUE(arePDFFORMATsequal(&margins, &changed));

    // Every page on its own, one after the other, gives the whole factory record.
    PDFFORMAT bypage = changed;
    for (int page = 0; page < PDF_PAGES; ++page) {
        PDFFORMAT before = bypage;
        sethardcodedpdfvalues(&bypage, page);
        // If a page changed nothing, the record before and after would match in both comparisons.
        EXPECT_FALSE(arePDFFORMATsequal(&before, &bypage) && samemargins(before, bypage))
            << "page " << page << " changed nothing";
    }
    EXPECT_TRUE(arePDFFORMATsequal(&bypage, &factory));
    EXPECT_TRUE(samemargins(bypage, factory));

    // Pages outside the range leave the record as it was. Only -1 means the whole record.
    for (const int page : {7, -2, 1000}) {
        PDFFORMAT untouched = changed;
        sethardcodedpdfvalues(&untouched, page);
        EXPECT_TRUE(arePDFFORMATsequal(&untouched, &changed)) << page;
        EXPECT_TRUE(samemargins(untouched, changed)) << page;
    }
}

TEST(PdfFormat, ComparisonLeavesOutTheMargins) {
    PDFFORMAT a, b;
    // 28.06 differs from the factory 28 only in a margin, so the records still compare equal.
    b.adMargin[1] = 28.06;
    EXPECT_TRUE(arePDFFORMATsequal(&a, &b));
    b.iUnit = 1;
    EXPECT_FALSE(arePDFFORMATsequal(&a, &b));
    PDFFORMAT c;
    c.astrInfo[0] = wxT("quintiplex 2"); // strings compare exactly
    EXPECT_FALSE(arePDFFORMATsequal(&a, &c));
    PDFFORMAT d;
    d.abContent[11] = false;
    EXPECT_FALSE(arePDFFORMATsequal(&a, &d));

    PDFFORMAT copied;
    // copy carries the margins too, which the comparison alone would not show.
    copied.copy(changedrecord());
    const PDFFORMAT changed = changedrecord();
    EXPECT_TRUE(arePDFFORMATsequal(&copied, &changed));
    EXPECT_TRUE(samemargins(copied, changed));
}

TEST(PaperList, SizesAndIds) {
    // Each paper's size finds that paper again: no two papers share a size.
    for (const PaperEntry& paper : g_aPaperList) {
        SCOPED_TRACE(paper.szName);
        // Looking up a paper's size gives back its id, which fails if two papers share a size.
        EXPECT_EQ(findpaperid(getpapersize(paper.iId)), paper.iId);
    }
    // The rotated half is the first half turned.
    for (int i = 0; i < PAPER_COUNT / 2; ++i) {
        const PlainSize upright = getpapersize(i + 1);
        // Id i + 17 is id i + 1 with width and height swapped.
        EXPECT_EQ(getpapersize(i + 17), (PlainSize{upright.height, upright.width})) << i + 1;
    }
    EXPECT_EQ(getpapersize(2), (PlainSize{2100, 2970}));
    EXPECT_EQ(getpapersize(8), (PlainSize{2159, 2794}));
    // A4 turned is found as 18, which is 2 + 16.
    EXPECT_EQ(findpaperid({2970, 2100}), 18);
    // Sizes must match exactly: a tenth of a millimetre off finds no paper and gives 0.
    EXPECT_EQ(findpaperid({2100, 2971}), 0);
    // Ids outside 1..32 give an all-zero size.
    EXPECT_EQ(getpapersize(0), PlainSize{});
    EXPECT_EQ(getpapersize(33), PlainSize{});
    EXPECT_STREQ(g_aPaperList[16].szName, wxT("DIN/ISO A3 Rotated, 420 x 297 mm"));
    EXPECT_STREQ(g_aPaperList[18].szName, wxT("DIN/ISO A5 Rotated, 210 x 148 mm"));
}

TEST(PaperList, PdfPapersAreTheUprightOnes) {
    // The first PDF_PAPERS entries of uiPS are the ids 1..PDF_PAPERS in some order. A4 (id 2)
    // comes first, which is the factory index 0.
    std::vector<unsigned> ids(uiPS, uiPS + PDF_PAPERS);
    std::sort(ids.begin(), ids.end());
    for (unsigned i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], i + 1);
    EXPECT_EQ(uiPS[0], 2u);
    EXPECT_EQ(uiPS[1], 8u);
    EXPECT_EQ(uiPS[2], 1u);
}

TEST(PdfFormat, CopyOfOnePage) {
    const PDFFORMAT changed = changedrecord();
    for (int page = 0; page < PDF_PAGES; ++page) {
        PDFFORMAT copy;
        // Only the fields of the given page are copied from the changed record into a factory one.
        PDFFORMATcpypage(&copy, &changed, page);
        // The page now differs from the factory record; copying its fields back gives equality.
        PDFFORMAT factory;
        EXPECT_FALSE(arePDFFORMATsequal(&copy, &factory) && samemargins(copy, factory)) << page;
        PDFFORMATcpypage(&copy, &factory, page);
        EXPECT_TRUE(arePDFFORMATsequal(&copy, &factory) && samemargins(copy, factory)) << page;
    }
    // Out-of-range pages copy nothing. Unlike sethardcodedpdfvalues, -1 here is not the whole
    // record.
    for (int page : {-1, 7}) {
        PDFFORMAT copy;
        PDFFORMATcpypage(&copy, &changed, page);
        const PDFFORMAT factory;
        EXPECT_TRUE(arePDFFORMATsequal(&copy, &factory) && samemargins(copy, factory)) << page;
    }
}

TEST(PdfFormat, FooterNeedsAChoiceAndADetail) {
    PDFFORMAT f;
    // The factory footer is 1 with two details set.
    EXPECT_TRUE(PDFFORMAThasFooter(&f));
    std::fill(f.abFooterDetails, f.abFooterDetails + 4, false);
    EXPECT_FALSE(PDFFORMAThasFooter(&f)) << "every page, no detail";
    f.abFooterDetails[1] = true;
    EXPECT_TRUE(PDFFORMAThasFooter(&f));
    f.iFooter = 0;
    EXPECT_FALSE(PDFFORMAThasFooter(&f)) << "no footer, a detail";
}

TEST(PdfFormat, FactoryMarginsInTheirUnits) {
    // The factory margins in millimetres and in inches, halves rounded up.
    const PDFFORMAT f;
    // Converts points to the unit's steps and rounds with floor(x + 0.5). In unit 0, 36 points is
    // 12.7 mm, shown as 127 tenths. In unit 2, 45 points is 62.5 before rounding and 63 after.
    auto shown = [&](int unit, int margin) {
        return static_cast<int>(
            std::floor(f.adMargin[margin] * MU[unit].divisor / MU[unit].points + 0.5));
    };
    EXPECT_EQ(shown(0, 0), 127);
    EXPECT_EQ(shown(0, 1), 99);
    EXPECT_EQ(shown(0, 2), 159);
    EXPECT_EQ(shown(2, 1), 39);
    EXPECT_EQ(shown(2, 2), 63);
}
