/*
 * Tests the filter cells, sequences and sets of a PoolsRound. It checks how a cell's text parses
 * into a code and prints back in the round's notation, and how a sequence of cells is found in a
 * line of per-match bytes. It also checks how sets combine, merge, order and count sequences, and
 * how cells, sequences and sets are written to and read back from a binary stream. Cells are built
 * through FilterItem::parse, and sequences are prepared before matchesline or matchesbits is
 * called. Matching is checked against both matchers and a brute-force enumeration kept here, on
 * lines built by line and randomline with filterbyte.
 */
#include "filterset.h"
#include "linerecord.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A cell parsed at a grid row.
struct Cell {
    const char* text;
    int row;
};

// Fixture giving each test a fresh round and recording host. Messages the parser logs land in
// scoped.host.logs, and the host's appoptions change what mergefilters does.
class FilterTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    PoolsRound round;

    // Parses text as a cell at the given row. The row matters only for fixed cells, whose code
    // stores it (see FixedCellsCarryTheirRow).
    FilterItem item(const char* text, int row = 0) {
        FilterItem cell(&round);
        cell.parse(wxString::FromUTF8(text), row);
        return cell;
    }
    // Each cell at its own row unless given.
    FilterSequence* sequence(std::initializer_list<Cell> cells, bool standard = true,
                             int index = 0) {
        // This overload places cells at chosen rows and sets the standard flag and index, which
        // chart order, labels and records use. prepare runs last so the single-bit flags reflect
        // the finished item list.
        auto* result = new FilterSequence(&round);
        for (const Cell& cell : cells)
            result->m_aItems.push_back(item(cell.text, cell.row));
        result->m_bStandard = standard;
        result->m_iIndex = index;
        result->prepare();
        return result;
    }
    // Plain overload: cells go at rows 0, 1, 2 and so on in order, and the standard flag and index
    // stay as the constructor leaves them.
    FilterSequence* sequence(std::initializer_list<const char*> cells) {
        auto* result = new FilterSequence(&round);
        int row = 0;
        for (const char* text : cells)
            result->m_aItems.push_back(item(text, row++));
        result->prepare();
        return result;
    }
};

// A line from tips "1", "X", "2" or "-" (no tip); each tip ranked as in a round whose
// favourite is always 1, neutral X and outsider 2 unless ranks are given.
FilterBits line(const std::string& tips, const std::string& ranks = "") {
    // Zero-initialised, so bytes past the tips string stay 0 and share no bit with any cell code.
    FilterBits bits{};
    for (size_t m = 0; m < tips.size(); ++m) {
        // Maps '1', 'X' and '2' to tips 0, 1 and 2, and any other character, such as '-', to 3,
        // which the tests treat as a match without a tip.
        const int tip = tips[m] == '1' ? 0 : tips[m] == 'X' ? 1 : tips[m] == '2' ? 2 : 3;
        // Without ranks the rank equals the tip, so 1 is the favourite (rank 0) and 2 the outsider
        // (rank 2). Given ranks are single digits: "2002" gives ranks 2, 0, 0, 2.
        const int rank = ranks.empty() ? tip : ranks[m] - '0';
        bits.m_aucBits[m] = filterbyte(tip, rank);
    }
    return bits;
}

// Runs both matchers on the same line and records a failure when they differ, so every occurrence
// check below also cross-checks matchesbits. The caller asserts on the general result.
bool occurs(const FilterSequence* s, const std::string& tips, const std::string& ranks = "") {
    const FilterBits bits = line(tips, ranks);
    const int len = static_cast<int>(tips.size());
    const bool general = s->matchesline(bits.m_aucBits, len);
    EXPECT_EQ(s->matchesbits(bits, len), general) << "the two matchers disagree on " << tips;
    return general;
}

// Copies everything written so far into a byte vector, so records can be compared byte for byte
// and read back through a wxMemoryInputStream.
std::vector<unsigned char> bytesof(wxMemoryOutputStream& out) {
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Occurrence exactly as the rule states it: segments end at fixed cells; free cells form groups
// that end after each placeholder; every nondecreasing combination of group shifts is tried,
// the last group that can still grow grows and the later ones follow it.
bool enumeratedoccurrence(const FilterSequence& s, const uint8_t* b, int len) {
    // Slow but direct reference matcher. It fails at once with no cells or with more cells than
    // matches, e.g. four cells in "111".
    const int n = static_cast<int>(s.m_aItems.size());
    if (n == 0 || n > len)
        return false;
    // Positions at or past len read as 0. A free cell shifted beyond the line, or into a segment
    // that ends at a fixed row past the line, then fails instead of reading out of bounds.
    auto byteat = [&](int m) { return m < len ? b[m] : uint8_t{0}; };
    int start = 0;
    std::vector<int> free;
    // i runs one past the last cell, and i == n acts as a closing boundary at len. Free cells
    // after the last fixed cell therefore form a final segment reaching the line's end.
    for (int i = 0; i <= n; ++i) {
        if (i < n && !s.m_aItems[i].isfixed()) {
            free.push_back(i);
            continue;
        }
        // The free cells collected since the previous fixed cell may sit only in [start, end),
        // where end is this fixed cell's row, or len on the closing pass.
        int end = len;
        int row = 0;
        if (i < n) {
            row = s.m_aItems[i].getfixedrow();
            // A fixed row inside the line must match its byte. Only the code's low eight bits meet
            // the byte, so the fixed flag and row bits never count. A row at or past len is not
            // tested but still bounds the segment.
            if (row < len && (s.m_aItems[i].m_uiCode & b[row]) == 0)
                return false;
            end = row;
        }
        const int k = static_cast<int>(free.size());
        if (k > 0) {
            // groupof[c] counts the placeholders before free cell c. A placeholder therefore
            // closes its own group and the cell after it opens the next: 1*, X, 2 give groups 0,
            // 1, 1.
            std::vector<int> groupof(k);
            int groups = 0;
            for (int c = 0; c < k; ++c) {
                groupof[c] = groups;
                if (s.m_aItems[free[c]].isplaceholder())
                    ++groups;
            }
            // Without a trailing placeholder the last group was never closed, so it is counted
            // here. With one, the group count already equals the placeholder count.
            if (!s.m_aItems[free[k - 1]].isplaceholder())
                ++groups;
            // Largest shift that keeps the last free cell before end, since cells sit at
            // start+c+shift. E.g. start 0, end 4 and two cells give most 2. A negative value means
            // the cells cannot fit.
            const int most = (end - start) - k;
            if (most < 0)
                return false;
            // One shift per group, kept nondecreasing. Cells in a group move together, so gaps
            // open only after placeholders, and the first group's shift places the whole run.
            std::vector<int> shifts(groups, 0);
            for (;;) {
                bool all = true;
                for (int c = 0; c < k && all; ++c)
                    all = (s.m_aItems[free[c]].m_uiCode & byteat(start + c + shifts[groupof[c]])) !=
                          0;
                if (all)
                    break;
                // Advances like an odometer over nondecreasing tuples: the last group still below
                // most grows by one and every later group is set equal to it. With two groups and
                // most 2 the order is (0,0), (0,1), (0,2), (1,1), (1,2), (2,2), then failure.
                int g = groups - 1;
                while (g >= 0 && shifts[g] >= most)
                    --g;
                if (g < 0)
                    return false;
                const int value = shifts[g] + 1;
                for (int h = g; h < groups; ++h)
                    shifts[h] = value;
            }
        }
        free.clear();
        // The next segment starts after the fixed row. On the closing pass row is 0, but the loop
        // ends there anyway.
        start = row + 1;
    }
    return true;
}

// Random line whose tips run 0 to 3, so about a quarter of matches have no tip, with ranks 0 to 2.
FilterBits randomline(std::mt19937& random, int len) {
    FilterBits bits{};
    for (int m = 0; m < len; ++m)
        bits.m_aucBits[m] =
            filterbyte(static_cast<int>(random() % 4), static_cast<int>(random() % 3));
    return bits;
}

} // namespace

// Cells.

TEST_F(FilterTest, EmptyTextIsCodeZero) {
    // An empty cell text sets no bit at all.
    EXPECT_EQ(item("").m_uiCode, 0u);
}

TEST_F(FilterTest, AllTipsOrAllKindsMeanAnyTip) {
    // Each of these spellings sets all three tip bits and all three kind bits (0x007 plus 0x070)
    // and prints back as "?".
    for (const char* text : {"1X2", "ABC", "?", "."}) {
        const FilterItem cell = item(text);
        EXPECT_EQ(cell.m_uiCode, 0x077u) << text;
        EXPECT_EQ(cell.gettext(), wxT("?")) << text;
    }
}

// 0x011 is tip 1 (0x001) plus letter A (0x010). The text is rebuilt from the code on each call, so
// after switching to notation 3 the same cell prints its tip as 3.
TEST_F(FilterTest, TipWithLetterPrintsInTheNotation) {
    const FilterItem cell = item("1A");
    EXPECT_EQ(cell.m_uiCode, 0x011u);
    EXPECT_EQ(cell.gettext(), wxT("1A"));
    round.m_iNotation = 3;
    EXPECT_EQ(cell.gettext(), wxT("3A"));
}

TEST_F(FilterTest, PlaceholderCells) {
    // Both '*' and '+' add the placeholder bit 0x100 to the tip bits, and "?*" keeps all six tip
    // and kind bits as well.
    EXPECT_EQ(item("1*").m_uiCode, 0x101u);
    EXPECT_EQ(item("1*").gettext(), wxT("1*"));
    EXPECT_EQ(item("?*").m_uiCode, 0x177u);
    EXPECT_EQ(item("?*").gettext(), wxT("?*"));
    EXPECT_EQ(item("X+").m_uiCode, 0x102u);
}

TEST_F(FilterTest, FixedCellsCarryTheirRow) {
    // A fixed cell carries bit 0x200 and its row shifted left by 10. Row 3 gives 0xC00, so "=1" at
    // row 3 is 0x200 + 0xC00 + 0x001 = 0xE01. "=" alone is fixed with no tip bits, and "-2" also
    // records its row.
    EXPECT_EQ(item("=1", 3).m_uiCode, 0x200u + (3u << 10) + 0x001u);
    EXPECT_EQ(item("=1", 3).m_uiCode, 0xE01u);
    EXPECT_EQ(item("=1", 3).gettext(), wxT("=1"));
    EXPECT_EQ(item("=", 0).m_uiCode, 0x200u);
    EXPECT_EQ(item("=", 0).gettext(), wxT("="));
    EXPECT_EQ(item("-2", 19).getfixedrow(), 19);
}

TEST_F(FilterTest, DigitsOfOtherNotations) {
    // In notation 3 the digits 3, 1 and 0 stand for tips 1, X and 2, so the draw prints as "1". In
    // notation 4 the digits 1, 2 and 3 stand for 1, X and 2.
    round.m_iNotation = 3; // 310
    EXPECT_EQ(item("1").m_uiCode, 0x002u);
    EXPECT_EQ(item("0").m_uiCode, 0x004u);
    EXPECT_EQ(item("3").m_uiCode, 0x001u);
    EXPECT_EQ(item("X").gettext(), wxT("1"));
    round.m_iNotation = 4; // 123
    EXPECT_EQ(item("3").m_uiCode, 0x004u);
    EXPECT_EQ(item("2").m_uiCode, 0x002u);
    EXPECT_EQ(item("1").m_uiCode, 0x001u);
}

TEST_F(FilterTest, EveryDrawSpellingInTheFirstThreeNotations) {
    // Notations 0 to 2 accept every listed spelling as the draw bit 0x002, and notation 2 prints
    // the draw as "N".
    for (int notation = 0; notation < 3; ++notation) {
        round.m_iNotation = notation;
        for (const char* text : {"x", "N", "n", "0", "X"})
            EXPECT_EQ(item(text).m_uiCode, 0x002u) << text << " in notation " << notation;
    }
    round.m_iNotation = 2;
    EXPECT_EQ(item("X").gettext(), wxT("N"));
}

TEST_F(FilterTest, UnknownCharactersAreLoggedAndSkipped) {
    // 'Q' adds nothing, '1' and '2' still give 0x001 | 0x004 = 0x005, and exactly one log line is
    // recorded.
    const FilterItem cell = item("1Q2");
    EXPECT_EQ(cell.m_uiCode, 0x005u);
    ASSERT_EQ(scoped.host.logs.size(), 1u);
    EXPECT_EQ(scoped.host.logs[0], wxT("Invalid value in cell?"));
}

TEST_F(FilterTest, CellCodesSurviveTheFile) {
    // Codes run from 0 to 0xFFFF in steps of 0x33, 1286 values. Each is written as two bytes, low
    // byte first, so the second code 0x33 lands at bytes 2 and 3. write and read return false on
    // success.
    wxMemoryOutputStream out;
    FilterItem cell(&round);
    for (uint32_t code = 0; code <= 0xFFFF; code += 0x33) {
        cell.m_uiCode = code;
        ASSERT_FALSE(cell.write(out));
    }
    const std::vector<unsigned char> bytes = bytesof(out);
    EXPECT_EQ(bytes.size(), 2u * (0xFFFF / 0x33 + 1));
    EXPECT_EQ(bytes[2], 0x33);
    EXPECT_EQ(bytes[3], 0x00);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    for (uint32_t code = 0; code <= 0xFFFF; code += 0x33) {
        ASSERT_FALSE(cell.read(in));
        ASSERT_EQ(cell.m_uiCode, code);
    }
    EXPECT_TRUE(cell.read(in)) << "reading past the end is a stream error";
}

TEST_F(FilterTest, CellComparisons) {
    // compare orders by code, so "1" (0x001) sorts below "1A" (0x011). hasbits is true when the
    // mask shares a bit with the code: 0x10 meets A, while 0x06 (X and 2) misses 0x001. "=" at row
    // 1 holds 0x600, outside 0xFF.
    const FilterItem one = item("1");
    const FilterItem oneA = item("1A");
    EXPECT_TRUE(one.equals(&one));
    EXPECT_FALSE(one.equals(&oneA));
    EXPECT_EQ(one.compare(&oneA), -1);
    EXPECT_EQ(oneA.compare(&one), 1);
    EXPECT_EQ(one.compare(&one), 0);
    EXPECT_TRUE(oneA.hasbits(0x10));
    EXPECT_FALSE(one.hasbits(0x06));
    EXPECT_FALSE(item("=", 1).hasbits(0xFF)) << "the fixed row is not a tip";
}

TEST_F(FilterTest, PreparationFindsSingleCells) {
    // A cell with exactly one tip or kind bit is single and stores that bit's position: 1, X, 2
    // are bits 0 to 2 and A, B, C are bits 4 to 6. Two bits, a placeholder, a fixed row or no bit
    // leave it non-single with index -1.
    const std::pair<const char*, int> singles[] = {{"1", 0}, {"X", 1}, {"2", 2},
                                                   {"A", 4}, {"B", 5}, {"C", 6}};
    for (const auto& [text, bit] : singles) {
        FilterItem cell = item(text);
        cell.prepare();
        EXPECT_TRUE(cell.m_bSingle) << text;
        EXPECT_EQ(cell.m_iBitIndex, bit) << text;
    }
    for (const char* text : {"1A", "?", "1*", "=1", "12", ""}) {
        FilterItem cell = item(text, 2);
        cell.prepare();
        EXPECT_FALSE(cell.m_bSingle) << text;
        EXPECT_EQ(cell.m_iBitIndex, -1) << text;
    }
}

// Sequences in lines.

TEST_F(FilterTest, ARunOfTipsOccursOnConsecutiveMatches) {
    // Neighbouring cells need neighbouring matches. "21X1" has 1 then X at matches 1 and 2, while
    // in "12X1" no 1 is directly followed by X.
    std::unique_ptr<FilterSequence> s(sequence({"1", "X"}));
    EXPECT_TRUE(s->m_bAllSingle);
    EXPECT_TRUE(occurs(s.get(), "21X1"));
    EXPECT_FALSE(occurs(s.get(), "12X1"));
}

TEST_F(FilterTest, APlaceholderSkipsAnyNumberOfMatches) {
    // The placeholder lets the 2 come after any gap, including none ("12"), but never before the
    // 1. Without a placeholder, "1X2" fails because 2 must follow 1 at once.
    std::unique_ptr<FilterSequence> skip(sequence({"1*", "2"}));
    EXPECT_FALSE(skip->m_bAllSingle);
    EXPECT_TRUE(occurs(skip.get(), "1XX2"));
    EXPECT_TRUE(occurs(skip.get(), "12"));
    EXPECT_FALSE(occurs(skip.get(), "21"));
    std::unique_ptr<FilterSequence> run(sequence({"1", "2"}));
    EXPECT_FALSE(occurs(run.get(), "1X2"));
    EXPECT_FALSE(occurs(run.get(), "21"));
}

TEST_F(FilterTest, FourCellsNeverOccurInThreeMatches) {
    // Four cells need four matches even when every cell accepts any tip, and the all-single path
    // gives the same answer.
    std::unique_ptr<FilterSequence> s(sequence({"?", "?", "?", "?"}));
    EXPECT_FALSE(occurs(s.get(), "111"));
    EXPECT_TRUE(occurs(s.get(), "1111"));
    std::unique_ptr<FilterSequence> single(sequence({"1", "1", "1", "1"}));
    EXPECT_TRUE(single->m_bAllSingle);
    EXPECT_FALSE(occurs(single.get(), "111"));
}

TEST_F(FilterTest, AnyTipNeedsATip) {
    // "?" accepts any tip but not a match without one. "-12-" occurs at matches 1 and 2, while
    // "1-2-X" has no two neighbouring tipped matches.
    std::unique_ptr<FilterSequence> s(sequence({"?", "?"}));
    EXPECT_TRUE(occurs(s.get(), "-12-"));
    EXPECT_TRUE(occurs(s.get(), "X2"));
    EXPECT_FALSE(occurs(s.get(), "1-2-X")) << "a match without a tip matches nothing";
    EXPECT_FALSE(occurs(s.get(), "1"));
}

TEST_F(FilterTest, AFixedCellMustMatchItsOwnMatch) {
    // "=1" is tied to row 2, and the free X may fall anywhere from row 3 on: row 4 in "2212X", row
    // 3 in "221X2". "22222X" fails at row 2, and in "X2122" the only X lies before the fixed row.
    std::unique_ptr<FilterSequence> s(sequence({{"=1", 2}, {"X", 3}}, false));
    EXPECT_TRUE(occurs(s.get(), "2212X"));
    EXPECT_TRUE(occurs(s.get(), "221X2"));
    EXPECT_FALSE(occurs(s.get(), "22222X"));
    EXPECT_FALSE(occurs(s.get(), "X2122")) << "the free cell keeps its place after the fixed one";
}

TEST_F(FilterTest, FreeCellsBeforeAFixedCellStayBeforeIt) {
    // The free 2 must fall in rows 0 to 2, before fixed row 3. It is found at row 1 in "X2X1" and
    // is absent from the first three rows of "XXX12".
    std::unique_ptr<FilterSequence> s(sequence({{"2", 0}, {"=1", 3}}, false));
    EXPECT_TRUE(occurs(s.get(), "X2X1"));
    EXPECT_FALSE(occurs(s.get(), "XXX12"));
    // A fixed row beyond the line is not tested; the free cells before it still are.
    std::unique_ptr<FilterSequence> beyond(sequence({{"2", 0}, {"=1", 9}}, false));
    EXPECT_TRUE(occurs(beyond.get(), "X2X"));
    EXPECT_FALSE(occurs(beyond.get(), "XXX"));
}

TEST_F(FilterTest, LettersMatchTheKindOfTheTip) {
    // A letter tests the rank, not the tip. With ranks "2002", matches 1 and 2 are both
    // favourites, while "0202" never has two favourites side by side. "2A" means tip 2 or a
    // favourite, so an X of rank 1 fails.
    std::unique_ptr<FilterSequence> s(sequence({"A", "A"}));
    // Tips 2 and X as favourites of their matches (rank 0), then an outsider.
    EXPECT_TRUE(occurs(s.get(), "12X1", "2002"));
    EXPECT_FALSE(occurs(s.get(), "1111", "0202"));
    std::unique_ptr<FilterSequence> either(sequence({"2A"}));
    EXPECT_TRUE(occurs(either.get(), "1", "0")) << "a tip 1 that is the favourite";
    EXPECT_TRUE(occurs(either.get(), "2", "2")) << "a tip 2 that is the outsider";
    EXPECT_FALSE(occurs(either.get(), "X", "1"));
}

TEST_F(FilterTest, ASequenceWithoutCellsNeverOccurs) {
    // A sequence with no cells is not all-single and matches no line.
    FilterSequence s(&round);
    s.prepare();
    EXPECT_FALSE(s.m_bAllSingle);
    EXPECT_FALSE(occurs(&s, "111"));
}

TEST_F(FilterTest, BitParallelAndGeneralMatchersAgree) {
    // The fixed seed keeps trials repeatable. Only single-bit texts are used, so each sequence
    // takes the bit-parallel path, which must equal the general matcher on 20000 random lines.
    std::mt19937 random(20240611);
    static const char* const singles[6] = {"1", "X", "2", "A", "B", "C"};
    int found = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        FilterSequence s(&round);
        const int cells = 1 + static_cast<int>(random() % 5);
        for (int c = 0; c < cells; ++c)
            s.m_aItems.push_back(item(singles[random() % 6]));
        s.prepare();
        ASSERT_TRUE(s.m_bAllSingle);
        const int len = 1 + static_cast<int>(random() % 20);
        const FilterBits bits = randomline(random, len);
        const bool general = s.matchesline(bits.m_aucBits, len);
        ASSERT_EQ(s.matchesbits(bits, len), general) << "trial " << trial;
        found += general ? 1 : 0;
    }
    // Requires between 10% and 90% of the 20000 trials to match.
    EXPECT_GT(found, 2000) << "both outcomes are well represented";
    EXPECT_LT(found, 18000);
}

TEST_F(FilterTest, TheGeneralMatcherFindsWhatEveryShiftCombinationFinds) {
    std::mt19937 random(77);
    int found = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        // Codes are drawn raw: tip and kind bits are nonzero within 0x77, a placeholder is added
        // one time in three and a fixed row one time in six. Rows rise by 1 to 3 per cell, so
        // fixed rows increase along the sequence and may lie past the line's end.
        FilterSequence s(&round);
        const int cells = 1 + static_cast<int>(random() % 6);
        int row = 0;
        for (int c = 0; c < cells; ++c) {
            FilterItem cell(&round);
            cell.m_uiCode = 0;
            while ((cell.m_uiCode & 0x77) == 0)
                cell.m_uiCode = static_cast<uint32_t>(random()) & 0x77;
            if (random() % 3 == 0)
                cell.m_uiCode |= FILTER_PLACEHOLDER;
            row += 1 + static_cast<int>(random() % 3);
            if (random() % 6 == 0)
                cell.m_uiCode |= FILTER_FIXED | static_cast<uint32_t>(row) << FILTER_ROWSHIFT;
            s.m_aItems.push_back(cell);
        }
        s.prepare();
        const int len = 1 + static_cast<int>(random() % 20);
        const FilterBits bits = randomline(random, len);
        // The brute-force enumeration gives the expected answer, and both matchers are held to it.
        // The cells' text is printed to identify a failing sequence.
        const bool expected = enumeratedoccurrence(s, bits.m_aucBits, len);
        ASSERT_EQ(s.matchesline(bits.m_aucBits, len), expected)
            << "trial " << trial << ": " << s.getitemstext();
        ASSERT_EQ(s.matchesbits(bits, len), expected) << "trial " << trial;
        found += expected ? 1 : 0;
    }
    EXPECT_GT(found, 2000);
    EXPECT_LT(found, 18000);
}

// Sets.

TEST_F(FilterTest, ASetMatchesWhenAnySequenceOccurs) {
    // The set result is an OR over its sequences, and prepare runs after they are added. "X22"
    // holds 2, 2 and "12X" holds 1 then X. "X2X1" has neither two neighbouring 2s nor an X after a
    // 1.
    FilterSet set(&round);
    EXPECT_FALSE(set.anysequencematches(line("111"), 3)) << "an empty set never matches";
    set.m_aSequences.push_back(sequence({"2", "2"}));
    set.m_aSequences.push_back(sequence({"1*", "X"}));
    set.prepare();
    EXPECT_TRUE(set.anysequencematches(line("X22"), 3));
    EXPECT_TRUE(set.anysequencematches(line("12X"), 3));
    EXPECT_FALSE(set.anysequencematches(line("X2X1"), 4));
}

TEST_F(FilterTest, TheSetTestAgreesWithItsSequences) {
    // Each trial builds up to three sequences of up to four cells from a list mixing multi-bit,
    // any-tip and placeholder texts. The empty set is among the cases and must give false.
    std::mt19937 random(5);
    static const char* const texts[] = {"1", "X", "2", "A", "B", "C", "1A", "?", "2*", "XC"};
    for (int trial = 0; trial < 3000; ++trial) {
        FilterSet set(&round);
        const int count = static_cast<int>(random() % 4);
        for (int q = 0; q < count; ++q) {
            auto* s = new FilterSequence(&round);
            const int cells = 1 + static_cast<int>(random() % 4);
            for (int c = 0; c < cells; ++c)
                s->m_aItems.push_back(item(texts[random() % 10]));
            set.m_aSequences.push_back(s);
        }
        set.prepare();
        const int len = 1 + static_cast<int>(random() % 20);
        const FilterBits bits = randomline(random, len);
        bool any = false;
        for (const FilterSequence* s : set.m_aSequences)
            any = any || s->matchesline(bits.m_aucBits, len);
        ASSERT_EQ(set.anysequencematches(bits, len), any) << "trial " << trial;
    }
}

TEST_F(FilterTest, MergingTwoEmptyFiltersLeavesTheFiltersUnchanged) {
    // The flag is cleared first, so the test shows mergefilters setting it. Merging two empty
    // filters also leaves an empty merged set.
    round.m_bMergedFilterUnchanged = false;
    round.mergefilters(false);
    EXPECT_TRUE(round.m_pMergedFilterSet->m_aSequences.empty());
    EXPECT_TRUE(round.m_bMergedFilterUnchanged);
}

TEST_F(FilterTest, MergingCopiesBothFiltersSortedAndPrepared) {
    // Two standard sequences and one pro sequence go in. The merged set holds sorted, prepared
    // copies, with codes compared cell by cell: 0x001 before 0x004 before 0x101.
    round.m_pStdFilterSet->m_aSequences.push_back(sequence({"2", "2"}));
    round.m_pStdFilterSet->m_aSequences.push_back(sequence({"1", "1", "1"}));
    round.m_pProFilterSet->m_aSequences.push_back(sequence({{"1*", 0}, {"X", 1}}, false));
    round.mergefilters(false);
    const ArrayOfFilterSequences& merged = round.m_pMergedFilterSet->m_aSequences;
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0]->getitemstext(), wxT("1-1-1"));
    EXPECT_EQ(merged[1]->getitemstext(), wxT("2-2"));
    EXPECT_EQ(merged[2]->getitemstext(), wxT("1*X")) << "the placeholder bit sorts high";
    EXPECT_TRUE(merged[0]->m_bAllSingle);
    EXPECT_NE(merged[0], round.m_pStdFilterSet->m_aSequences[1]) << "copies, not the sequences";
    EXPECT_FALSE(round.m_bMergedFilterUnchanged);

    // Once the merged set is recorded as the calculated one, a second merge compares equal and
    // reports no change. The merged set is rebuilt, not appended to.
    round.m_pMergedFilterSet->appendcopiesto(round.m_pMergedFilterSetAsCalculated);
    round.mergefilters(false);
    EXPECT_TRUE(round.m_bMergedFilterUnchanged);
    EXPECT_EQ(round.m_pMergedFilterSet->m_aSequences.size(), 3u) << "merging again starts afresh";
}

TEST_F(FilterTest, MergingWithARecheckChecksTheLinesWhenComplianceIsShownAtOnce) {
    round.m_iMatches = round.m_iMatchesInTips = 3;
    round.m_iLinesRequested = round.m_iLinesPresent = 2;
    ASSERT_TRUE(round.resizelines());
    const int tips[3][2] = {{0, 1}, {0, 0}, {1, 2}}; // line 0: 1 1 X; line 1: X 1 2
    for (int m = 0; m < 3; ++m)
        for (int l = 0; l < 2; ++l)
            round.m_apMatches[m]->settip(l, tips[m][l]);
    round.m_pStdFilterSet->m_aSequences.push_back(sequence({"1", "1"}));

    // With compliance deferred, neither merge, with or without recheck, checks the lines, so
    // m_pCheckedFilterSet stays null.
    scoped.host.appoptions.bComplianceImmediately = false;
    round.mergefilters(true);
    EXPECT_EQ(round.m_pCheckedFilterSet, nullptr) << "compliance waits for the next calculation";
    round.mergefilters(false);
    EXPECT_EQ(round.m_pCheckedFilterSet, nullptr);

    scoped.host.appoptions.bComplianceImmediately = true;
    round.mergefilters(false);
    EXPECT_EQ(round.m_pCheckedFilterSet, nullptr) << "no recheck asked for";
    // Only a recheck combined with immediate compliance checks the lines against the merged set.
    round.mergefilters(true);
    EXPECT_EQ(round.m_pCheckedFilterSet, round.m_pMergedFilterSet);
    EXPECT_EQ(round.m_aiFilterFailures[0], 1);
    EXPECT_EQ(round.m_ppLines[0]->m_ucFilterFailure, 1);
    EXPECT_EQ(round.m_ppLines[1]->m_ucFilterFailure, 0);
}

TEST_F(FilterTest, SequenceOrder) {
    // Sequences compare cell by cell, then by length. FilterSequence_compare takes pointers to
    // sequence pointers, as a comparator over an array of pointers does.
    std::unique_ptr<FilterSequence> one(sequence({"1"}));
    std::unique_ptr<FilterSequence> oneX(sequence({"1", "X"}));
    std::unique_ptr<FilterSequence> two(sequence({"2"}));
    std::unique_ptr<FilterSequence> oneX2(sequence({"1", "X"}));
    EXPECT_EQ(one->compare(oneX.get()), -1) << "a common prefix puts the shorter first";
    EXPECT_EQ(oneX->compare(one.get()), 1);
    EXPECT_EQ(oneX->compare(two.get()), -1);
    EXPECT_EQ(oneX->compare(oneX2.get()), 0);
    EXPECT_TRUE(oneX->equals(oneX2.get()));
    EXPECT_FALSE(oneX->equals(one.get()));
    FilterSequence* a = one.get();
    FilterSequence* b = two.get();
    EXPECT_EQ(FilterSequence_compare(&a, &b), -1);
}

TEST_F(FilterTest, ChartOrderPutsStandardFirstThenIndex) {
    // Chart order puts standard sequences before pro ones, then sorts by ascending index, whatever
    // the cells hold.
    std::unique_ptr<FilterSequence> pro0(sequence({{"1", 0}}, false, 0));
    std::unique_ptr<FilterSequence> std5(sequence({{"2", 0}}, true, 5));
    std::unique_ptr<FilterSequence> std2(sequence({{"X", 0}}, true, 2));
    FilterSequence* p = pro0.get();
    FilterSequence* s5 = std5.get();
    FilterSequence* s2 = std2.get();
    EXPECT_EQ(FilterSequence_compare_for_charts(&s5, &p), -1);
    EXPECT_EQ(FilterSequence_compare_for_charts(&p, &s2), 1);
    EXPECT_EQ(FilterSequence_compare_for_charts(&s2, &s5), -1);
    EXPECT_EQ(FilterSequence_compare_for_charts(&s2, &s2), 0);
}

TEST_F(FilterTest, SetOrderAndEquality) {
    // Sets compare by sequence count first, then by their sequences at equal counts, so a set
    // holding "2" sorts after one holding "1". equals takes a sequence array.
    FilterSet small(&round);
    FilterSet large(&round);
    small.m_aSequences.push_back(sequence({"2"}));
    large.m_aSequences.push_back(sequence({"1"}));
    large.m_aSequences.push_back(sequence({"1"}));
    EXPECT_EQ(small.compare(&large), -1) << "fewer sequences first";
    EXPECT_EQ(large.compare(&small), 1);
    FilterSet other(&round);
    other.m_aSequences.push_back(sequence({"1"}));
    EXPECT_EQ(small.compare(&other), 1);
    EXPECT_FALSE(small.equals(other.m_aSequences));
    EXPECT_TRUE(large.equals(large.m_aSequences));
}

TEST_F(FilterTest, SettingEqualSequencesChangesNothing) {
    // setsequences returns false for an array equal to the current one and leaves that array with
    // the caller, who deletes its sequence here.
    FilterSet set(&round);
    set.m_aSequences.push_back(sequence({"1", "X"}));
    ArrayOfFilterSequences same{sequence({"1", "X"})};
    EXPECT_FALSE(set.setsequences(same));
    ASSERT_EQ(same.size(), 1u) << "the array stays the caller's";
    delete same[0];

    // A different array is taken over: setsequences returns true, empties the caller's array and
    // keeps the same pointers in order. Indices past the stored cells give an empty text.
    ArrayOfFilterSequences changed{sequence({"2"}), sequence({"X", "X"})};
    FilterSequence* first = changed[0];
    EXPECT_TRUE(set.setsequences(changed));
    EXPECT_TRUE(changed.empty());
    ASSERT_EQ(set.m_aSequences.size(), 2u);
    EXPECT_EQ(set.m_aSequences[0], first);
    EXPECT_EQ(set.getitemtext(1, 1), wxT("X"));
    EXPECT_EQ(set.getitemtext(2, 0), wxT(""));
}

TEST_F(FilterTest, RowSpan) {
    // Here each span equals the last cell's row plus one: 3 for rows 0 to 2, 7 with X at row 6, 4
    // with "=2" at row 3. The set reports the largest span, or 0 when empty.
    FilterSet set(&round);
    EXPECT_EQ(set.getmaxsequencelength(), 0);
    set.m_aSequences.push_back(sequence({"1", "X", "2"}));
    set.m_aSequences.push_back(sequence({{"=1", 5}, {"X", 6}}, false));
    set.m_aSequences.push_back(sequence({{"1", 0}, {"=2", 3}}, false));
    EXPECT_EQ(set.m_aSequences[0]->getrowspan(), 3);
    EXPECT_EQ(set.m_aSequences[1]->getrowspan(), 7);
    EXPECT_EQ(set.m_aSequences[2]->getrowspan(), 4);
    EXPECT_EQ(set.getmaxsequencelength(), 7);
}

TEST_F(FilterTest, SequenceTexts) {
    // Free neighbours print joined by '-', and a placeholder joins the next cell directly. The
    // fixed sequence is prefixed by its row counted from 1, so row 2 prints as 3. Text follows the
    // notation: notation 3 prints 1, X, 2 as 3, 1, 0.
    std::unique_ptr<FilterSequence> run(sequence({"1", "X", "2"}));
    EXPECT_EQ(run->getitemstext(), wxT("1-X-2"));
    std::unique_ptr<FilterSequence> skip(sequence({"1*", "2"}));
    EXPECT_EQ(skip->getitemstext(), wxT("1*2"));
    std::unique_ptr<FilterSequence> fixed(sequence({{"=1", 2}, {"X", 3}}, false));
    EXPECT_EQ(fixed->getitemstext(), wxT("3=1-X"));
    EXPECT_EQ(fixed->getitemtext(0), wxT("=1"));
    EXPECT_EQ(fixed->getitemtext(5), wxT(""));
    round.m_iNotation = 3;
    EXPECT_EQ(run->getitemstext(), wxT("3-1-0"));
}

TEST_F(FilterTest, IndexLetters) {
    // Bijective base-26 letters: 0 is A, 26 is AA, and 701 = 26 + 26*26 - 1 is ZZ, the last
    // two-letter index. Negative indices give an empty string.
    const std::pair<int, const wxChar*> cases[] = {{0, wxT("A")},    {25, wxT("Z")},
                                                   {26, wxT("AA")},  {27, wxT("AB")},
                                                   {701, wxT("ZZ")}, {702, wxT("AAA")}};
    for (const auto& [index, letters] : cases)
        EXPECT_EQ(filterindexletters(index), letters) << index;
    EXPECT_EQ(filterindexletters(-1), wxT(""));
}

TEST_F(FilterTest, Labels) {
    // Pro labels start "Prof. Fltr. " and standard ones "Fltr. ", followed by the index letters
    // (27 is AB, 2 is C) and ": ".
    std::unique_ptr<FilterSequence> pro(sequence({{"1", 0}}, false, 27));
    EXPECT_EQ(pro->getlabel(nullptr), wxT("Prof. Fltr. AB: "));
    std::unique_ptr<FilterSequence> standard(sequence({{"1", 0}}, true, 2));
    EXPECT_EQ(standard->getlabel(nullptr), wxT("Fltr. C: "));

    // Translator stub that records its input and returns it upper-cased. The checks below show
    // only the fixed prefix is passed in, with the flag set to true.
    class Upper : public TextTranslator {
    public:
        wxString asked;
        bool printable = false;
        wxString translatetext(const wxString& text, bool flag) override {
            asked = text;
            printable = flag;
            return text.Upper();
        }
    } pdf;
    EXPECT_EQ(pro->getlabel(&pdf), wxT("PROF. FLTR. AB: "));
    EXPECT_EQ(pdf.asked, wxT("Prof. Fltr. "));
    EXPECT_TRUE(pdf.printable);
}

TEST_F(FilterTest, CloneIsDeep) {
    // Lines are allocated so addline can store pointers to them. The clone keeps the flag, index,
    // compliance, counters and line lists, which still point at the round's lines. Its cells are
    // separate, so changing the copy's first code leaves the original's 0x101.
    round.m_iLinesRequested = 3;
    ASSERT_TRUE(round.allocatelines());
    std::unique_ptr<FilterSequence> s(sequence({{"1*", 0}, {"X", 1}}, false, 4));
    s->addline(1, true);
    s->m_bResultsComply = true;
    std::unique_ptr<FilterSequence> copy(s->clone());
    EXPECT_TRUE(copy->equals(s.get()));
    EXPECT_FALSE(copy->m_bStandard);
    EXPECT_EQ(copy->m_iIndex, 4);
    EXPECT_TRUE(copy->m_bResultsComply);
    EXPECT_EQ(copy->m_aiLines[1], 1);
    ASSERT_EQ(copy->m_aLineLists[1].size(), 1u);
    EXPECT_EQ(copy->m_aLineLists[1][0], round.m_ppLines[1]);
    copy->m_aItems[0].m_uiCode = 0x004;
    EXPECT_EQ(s->m_aItems[0].m_uiCode, 0x101u);
}

TEST_F(FilterTest, CountersFollowRemovals) {
    round.m_iLinesRequested = 4;
    ASSERT_TRUE(round.allocatelines());
    round.m_ppLines[1]->m_ucRemoved = 1; // removed in the round
    round.m_ppLines[2]->m_ucRemoved = 2; // removed in the decimation window
    std::unique_ptr<FilterSequence> s(sequence({"1"}));
    s->addline(0, false);
    s->addline(1, true);
    s->addline(2, true);
    s->addline(3, true);
    EXPECT_EQ(s->m_aiLines[0], 1);
    EXPECT_EQ(s->m_aiLines[1], 3);
    EXPECT_EQ(s->m_aiKept[1], 2);
    EXPECT_EQ(s->m_aiRemaining[1], 1);
    EXPECT_EQ(s->m_aiRemaining[0], 1);
    EXPECT_EQ(s->m_aLineLists[1].size(), 3u);

    s->countline(3, false);
    EXPECT_EQ(s->m_aiRemaining[1], 0);
    s->countline(0, false);
    EXPECT_EQ(s->m_aiRemaining[0], 0);
    s->countline(2, true);
    EXPECT_EQ(s->m_aiRemaining[1], 1);

    // resetcounters zeroes every count and empties both line lists.
    s->resetcounters();
    EXPECT_EQ(s->m_aiLines[1], 0);
    EXPECT_EQ(s->m_aiKept[1], 0);
    EXPECT_EQ(s->m_aiRemaining[0], 0);
    EXPECT_TRUE(s->m_aLineLists[0].empty());
    EXPECT_TRUE(s->m_aLineLists[1].empty());
}

TEST_F(FilterTest, FillingAnArrayAppendsTheSetsOwnSequences) {
    // The set's pointers are appended after the array's existing entries, so the leading nullptr
    // stays at index 0.
    FilterSet set(&round);
    set.m_aSequences.push_back(sequence({"1"}));
    ArrayOfFilterSequences all{nullptr};
    set.fillarraywithsequences(&all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], set.m_aSequences[0]);
}

// Records.

TEST_F(FilterTest, ASequenceRecord) {
    // A sequence record is 16-bit little-endian words: standard flag, index, cell count, then each
    // code. 300 is 0x012C, and "=X" at row 2 is 0x200 | 2 << 10 | 0x002 = 0x0A02. The cells read
    // back are bound to the reading round.
    std::unique_ptr<FilterSequence> s(sequence({{"1", 0}, {"=X", 2}}, false, 300));
    wxMemoryOutputStream out;
    ASSERT_FALSE(s->write(out));
    const std::vector<unsigned char> bytes = bytesof(out);
    const std::vector<unsigned char> expected = {0, 0, 0x2C, 0x01, 2, 0, 0x01, 0x00, 0x02, 0x0A};
    EXPECT_EQ(bytes, expected);

    FilterSequence back(&round);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_FALSE(back.read(in));
    EXPECT_FALSE(back.m_bStandard);
    EXPECT_EQ(back.m_iIndex, 300);
    EXPECT_TRUE(back.equals(s.get()));
    EXPECT_EQ(back.m_aItems[1].m_pDocument, &round);
}

TEST_F(FilterTest, SetsSurviveTheFile) {
    FilterSet set(&round);
    set.m_aSequences.push_back(sequence({{"1A", 0}, {"?*", 1}, {"=2", 7}}, false, 1));
    set.m_aSequences.push_back(sequence({{"X", 0}, {"X", 1}}, true, 32767));
    // A set record is a sequence-count word followed by each sequence's six-byte header and two
    // bytes per cell, 2 + 12 + 10 bytes here.
    wxMemoryOutputStream out;
    ASSERT_FALSE(set.write(out));
    const std::vector<unsigned char> bytes = bytesof(out);
    ASSERT_EQ(bytes.size(), 2u + (6 + 3 * 2) + (6 + 2 * 2));

    FilterSet back(&round);
    back.m_aSequences.push_back(sequence({"2"})); // reading replaces what was there
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_FALSE(back.read(in));
    EXPECT_EQ(back.compare(&set), 0);
    ASSERT_EQ(back.m_aSequences.size(), 2u);
    EXPECT_FALSE(back.m_aSequences[0]->m_bStandard);
    EXPECT_TRUE(back.m_aSequences[1]->m_bStandard);
    EXPECT_EQ(back.m_aSequences[1]->m_iIndex, 32767);
    EXPECT_FALSE(back.m_aSequences[0]->m_bAllSingle) << "counters and preparation are not stored";
    EXPECT_EQ(back.m_aSequences[0]->m_aiLines[0], 0);
}

TEST_F(FilterTest, AnEmptySetIsOneWord) {
    FilterSet set(&round);
    wxMemoryOutputStream out;
    ASSERT_FALSE(set.write(out));
    // An empty set writes only its zero count.
    EXPECT_EQ(bytesof(out), (std::vector<unsigned char>{0, 0}));
}

TEST_F(FilterTest, ReadingStopsAtTheFirstFailure) {
    FilterSet set(&round);
    set.m_aSequences.push_back(sequence({"1", "2"}));
    set.m_aSequences.push_back(sequence({"X", "X", "X"}));
    wxMemoryOutputStream out;
    ASSERT_FALSE(set.write(out));
    std::vector<unsigned char> bytes = bytesof(out);
    bytes.resize(bytes.size() - 1); // the last cell is cut short

    FilterSet back(&round);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_TRUE(back.read(in));
    ASSERT_EQ(back.m_aSequences.size(), 1u) << "the sequences read before stay";
    EXPECT_TRUE(back.m_aSequences[0]->equals(set.m_aSequences[0]));
}

TEST_F(FilterTest, NegativeCountsAreRefused) {
    // 0xFFFF read as a signed 16-bit count is -1; it is refused and the set stays empty.
    const unsigned char negativeset[] = {0xFF, 0xFF};
    FilterSet set(&round);
    wxMemoryInputStream in(negativeset, sizeof(negativeset));
    EXPECT_TRUE(set.read(in));
    EXPECT_TRUE(set.m_aSequences.empty());

    // Set count 1, then a sequence with standard flag 1, index 0 and cell count 0xFFFE, which is
    // -2. That sequence is refused and nothing is added.
    const unsigned char negativecells[] = {1, 0, 1, 0, 0, 0, 0xFE, 0xFF};
    wxMemoryInputStream cells(negativecells, sizeof(negativecells));
    EXPECT_TRUE(set.read(cells));
    EXPECT_TRUE(set.m_aSequences.empty());
}
