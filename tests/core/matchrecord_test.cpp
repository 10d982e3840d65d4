/*
 * Checks MatchRecord through a fixture round whose first match is the subject. deal sizes the
 * round to a list of tips and sets them on a match. setorder writes line numbers into the order
 * arrays of the records row by row, which is where gettip and writetip find sorted rows. exported
 * writes one tip per row into a memory stream and returns the bytes. The tests cover tip storage
 * growth, tips under sort modes, export bytes, chances from entered values, odds and imported
 * tips, target counts, line maps of pooled sub-calculations and setters that report changes.
 */
#include "matchrecord.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

class MatchTest : public ::testing::Test {
protected:
    PoolsRound round;
    // Members are initialised in declaration order, so round exists before match takes its first
    // match.
    MatchRecord* match = round.m_apMatches[0];

    // A distribution of `tips.size()` lines in which the match has these tips.
    void deal(MatchRecord* m, std::initializer_list<int> tips) {
        // Setting both counts makes resizelines size the lines and tips to exactly the tips given.
        round.m_iLinesRequested = round.m_iLinesPresent = static_cast<int>(tips.size());
        ASSERT_TRUE(round.resizelines());
        int line = 0;
        for (int tip : tips)
            m->settip(line++, tip);
        // Set after the tips so that gettip and writetip treat the match as tipped.
        m->m_bHasTips = true;
    }
    // Row r's record gets the r-th listed line at position `key` of the order array that
    // `remaining` selects.
    void setorder(bool remaining, int key, std::initializer_list<int> lines) {
        int row = 0;
        for (int line : lines) {
            LineRecord* record = round.m_ppLines[row++];
            (remaining ? record->m_aiOrderRemaining : record->m_aiOrderAll)[key] = line;
        }
    }
    std::string exported(int rows, int exporttype) {
        wxMemoryOutputStream stream;
        for (int row = 0; row < rows; ++row)
            match->writetip(stream, row, exporttype);
        std::string bytes(stream.GetSize(), '\0');
        stream.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }
};

// A stream that has already failed; it counts what still reaches it.
class FailedStream : public wxOutputStream {
public:
    // The stream starts in a write error; writes counts the calls that still reach OnSysWrite.
    FailedStream() { m_lasterror = wxSTREAM_WRITE_ERROR; }
    int writes = 0;

protected:
    size_t OnSysWrite(const void*, size_t size) override {
        ++writes;
        return size;
    }
};

Quote* quote(int one, int draw, int two) {
    // Ownership passes to the ArrayOfQuotes and then to setquotes, which empties the array it is
    // given.
    Quote* q = new Quote(nullptr);
    q->m_aiOdds[0] = one;
    q->m_aiOdds[1] = draw;
    q->m_aiOdds[2] = two;
    return q;
}

} // namespace

TEST_F(MatchTest, NewMatchesAndTipGrowth) {
    for (MatchRecord* m : round.m_apMatches) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->m_pDocument, &round);
    }
    EXPECT_EQ(match->m_iResult, -1);
    EXPECT_FALSE(match->haschances(true));
    EXPECT_EQ(match->m_aiTipCounts[1], -1);
    EXPECT_EQ(match->m_iWeight, 10);
    EXPECT_TRUE(match->m_bNoDuplicates);
    ASSERT_EQ(match->m_iTipsCapacity, 20) << "the default lines of a new round";
    // 255 marks a tip that has not been dealt.
    EXPECT_TRUE(std::all_of(match->m_pTips.get(), match->m_pTips.get() + 10,
                            [](uint8_t t) { return t == 255; }));

    match->settip(9, 2);
    ASSERT_TRUE(round.setlinecount(25));
    EXPECT_EQ(match->m_iTipsCapacity, 25);
    EXPECT_EQ(match->m_pTips[9], 2) << "kept";
    EXPECT_EQ(match->m_pTips[24], 255) << "not yet dealt";
    ASSERT_TRUE(round.setlinecount(5));
    EXPECT_EQ(match->m_iTipsCapacity, 25) << "never shrinks";
    round.m_iLinesPresent = 30;
    // growtips sizes to the present lines too: 30 present against 5 requested gives 30.
    EXPECT_TRUE(match->growtips());
    EXPECT_EQ(match->m_iTipsCapacity, 30) << "the present lines count too";
}

TEST_F(MatchTest, TipOfTheLineShownAtARow) {
    deal(match, {0, 1, 2, 3});
    for (int row = 0; row < 4; ++row)
        for (bool sorted : {false, true})
            EXPECT_EQ(round.m_apMatches[1]->gettip(row, sorted, false, false, true), -1)
                << "a match without tips";

    setorder(false, 0, {3, 2, 1, 0});
    setorder(false, 7, {1, 3, 0, 2});
    setorder(true, 7, {0, 2, 2, 2}); // lines 1 and 3 removed
    round.m_iSortMode = 1;
    round.m_aiSortKeys[1] = 1;
    struct Case {
        int row;
        bool sorted, remaining, bytips, keepempty;
        int expected;
    };
    for (const Case& c :
         {Case{0, false, false, false, false, 0}, // natural order
          Case{3, false, false, false, false, -1}, Case{3, false, false, false, true, 3},
          Case{0, true, false, false, false, 1}, // key 6 + 1
          Case{1, true, false, false, true, 3},
          Case{1, true, true, false, false, 2}, // among the remaining lines
          Case{0, true, false, true, true, 3},  // by tips beats the sort key
          Case{1, false, false, true, false, 2}})
        EXPECT_EQ(match->gettip(c.row, c.sorted, c.remaining, c.bytips, c.keepempty), c.expected)
            << "row " << c.row << " sorted " << c.sorted << " remaining " << c.remaining
            << " bytips " << c.bytips;

    round.m_iSortMode = 3; // unsorted: the natural order
    EXPECT_EQ(match->gettip(1, true, false, false, false), 1);
}

TEST_F(MatchTest, TextExportBytes) {
    ScopedRecordingHost scoped;
    scoped.host.appoptions.bExportSortedByTips = false;
    deal(match, {0, 1, 2, 3});
    for (bool remaining : {false, true}) {
        setorder(remaining, 0, {3, 2, 1, 0});
        setorder(remaining, 7, {1, 3, 0, 2});
    }
    round.m_iSortMode = 1;
    round.m_aiSortKeys[1] = 1;
    round.m_iNotation = 3;
    EXPECT_EQ(exported(4, 0), "1-30");
    EXPECT_EQ(exported(4, 4), "2-14");
    EXPECT_EQ(exported(4, 5), "2-14");
    round.m_iNotation = 2;
    EXPECT_EQ(exported(4, 3), "N-12");
    scoped.host.appoptions.bExportSortedByTips = true;
    EXPECT_EQ(exported(4, 0), "-2N1");
    match->m_bHasTips = false;
    EXPECT_EQ(exported(4, 0), "----");

    match->m_bHasTips = true;
    FailedStream failed;
    // writetip writes nothing to a stream that has already failed.
    match->writetip(failed, 0, 0);
    EXPECT_EQ(failed.writes, 0);
}

TEST_F(MatchTest, ChancesOfEachTip) {
    EXPECT_EQ(match->getchance(1, true), -1) << "no chances, no draw either";
    const int entered[3] = {500, 300, 200};
    EXPECT_TRUE(match->setenteredchances(entered));
    // Returns false when the same chances are set again, which is how callers learn nothing
    // changed.
    EXPECT_FALSE(match->setenteredchances(entered));
    match->m_iOverbetting = 10;
    EXPECT_TRUE(match->calcchancesfromodds());
    struct Case {
        int tip, expected;
    };
    for (const Case& c : {Case{0, 500}, Case{1, 300}, Case{2, 200}, Case{3, -1}, Case{-1, -1}})
        EXPECT_EQ(match->getchance(c.tip, true), c.expected) << c.tip;
    // Chances as calculated stay -1 until commitascalculated copies them.
    EXPECT_EQ(match->getchance(0, false), -1) << "nothing calculated yet";

    EXPECT_EQ(match->getbettingchance(0, true), 500) << "over-/underbetting is off";
    round.m_bOverbetting = true;
    EXPECT_EQ(match->getbettingchance(0, true), 668);
    // With over-betting on for both the round and the match, the betting chances 668, 266 and the
    // 66 below still sum to 1000.
    EXPECT_EQ(match->getbettingchance(1, true), 266);
    EXPECT_EQ(match->getbettingchance(0, false), -1) << "as calculated: off, nothing";
    match->commitascalculated();
    round.m_bOverbettingAsCalculated = true;
    // The as-calculated betting chance needs both the committed chances and the round's
    // as-calculated over-betting flag.
    EXPECT_EQ(match->getbettingchance(2, false), 66);
    match->m_iOverbetting = 0;
    EXPECT_EQ(match->getbettingchance(2, true), 200) << "this match is not over-betted";
}

TEST_F(MatchTest, ChancesFromOdds) {
    ArrayOfQuotes quotes{quote(200, 350, 400)};
    match->setquotes(quotes);
    EXPECT_TRUE(match->calcchancesfromodds());
    EXPECT_EQ(match->m_aiChances[0], 483);
    EXPECT_EQ(match->m_aiChances[1], 241);
    // Returns false on a second run because the chances did not change.
    EXPECT_FALSE(match->calcchancesfromodds());

    // Bookmakers are averaged; one without an odd for 1 does not count.
    ArrayOfQuotes more{quote(200, 350, 400), quote(-1, 100, 100), quote(250, 300, 300)};
    EXPECT_TRUE(match->setquotes(more));
    EXPECT_EQ(match->countbookmakers(), 2);
    EXPECT_TRUE(match->calcchancesfromodds());
    // The two bookmakers with an odd for 1 are averaged into 429 and 277.
    EXPECT_EQ(match->m_aiChances[0], 429);
    EXPECT_EQ(match->m_aiChances[1], 277);

    const int entered[3] = {600, 250, 150};
    match->setenteredchances(entered);
    match->m_iOverbetting = -10;
    EXPECT_TRUE(match->calcchancesfromodds()) << "entered chances win over odds";
    EXPECT_EQ(match->m_aiChances[0], 600);
    // A negative over-betting of 10 turns the entered 600 into a betting chance of 467.
    EXPECT_EQ(match->m_aiBettingChances[0], 467) << "betting chances follow";

    ArrayOfQuotes none;
    match->setquotes(none);
    const int cleared[3] = {-1, -1, -1};
    match->setenteredchances(cleared);
    // Clearing odds and entered chances is itself a change, so it returns true and leaves no
    // chances.
    EXPECT_TRUE(match->calcchancesfromodds());
    EXPECT_FALSE(match->haschances(true));
    EXPECT_EQ(match->m_aiBettingChances[0], -1);
}

TEST_F(MatchTest, SetQuotesComparesUpToTheLastBookmaker) {
    ArrayOfQuotes first{quote(200, 300, 400), quote(-1, -1, -1)};
    EXPECT_TRUE(match->setquotes(first));
    // setquotes takes the Quote objects and leaves the incoming array empty.
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(match->m_aQuotes.size(), 1u) << "trailing blank bookmakers are dropped";
    const Quote* kept = match->m_aQuotes[0];

    ArrayOfQuotes same{quote(200, 300, 400), quote(-1, 500, -1), quote(-1, -1, -1)};
    // The extra bookmakers here have no odd for 1, and the list counts as unchanged: the old Quote
    // object is kept.
    EXPECT_FALSE(match->setquotes(same));
    EXPECT_TRUE(same.empty()) << "the incoming Quotes were deleted";
    EXPECT_EQ(match->m_aQuotes[0], kept);

    for (ArrayOfQuotes other : {ArrayOfQuotes{quote(200, 300, 401)},
                                ArrayOfQuotes{quote(200, 300, 400), quote(150, 300, 900)},
                                ArrayOfQuotes{quote(-1, -1, -1), quote(200, 300, 400)}}) {
        // Each list differs from the stored one, and all its bookmakers are stored: only trailing
        // blank ones are dropped, so a leading blank one stays.
        const size_t count = other.size();
        EXPECT_TRUE(match->setquotes(other));
        EXPECT_EQ(match->m_aQuotes.size(), count);
    }
    // The last list's leading blank bookmaker has no odd for 1 and is not counted.
    EXPECT_EQ(match->countbookmakers(), 1);
}

TEST_F(MatchTest, ChancesFromImportedTips) {
    deal(match, {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 255});
    // 11 lines present, so the twelfth line, which has no tip, is not counted; tip 3 counts as the
    // one empty tip.
    round.m_iLinesPresent = 11;
    match->counttips();
    EXPECT_EQ(match->m_aiTipCounts[0], 5);
    EXPECT_EQ(match->m_aiTipCounts[1], 3);
    EXPECT_EQ(match->m_aiTipCounts[2], 2);
    EXPECT_EQ(match->m_iEmptyTipsCounted, 1);
    // 5 of the 10 tipped lines are tip 0, giving 500; the result goes to the current, entered and
    // as-calculated chances alike.
    match->calcchancesfromtips();
    for (const int32_t* pair :
         {match->m_aiChances, match->m_aiEnteredChances, match->m_aiChancesAsCalculated}) {
        EXPECT_EQ(pair[0], 500);
        EXPECT_EQ(pair[1], 200);
    }
    EXPECT_EQ(match->m_aiImportedChances[1], 300);
    EXPECT_EQ(match->m_aiImportedTipCounts[0], 5);

    match->m_bHasTips = false;
    match->counttips();
    EXPECT_EQ(match->m_aiTipCounts[0], -1);
    EXPECT_EQ(match->m_iEmptyTipsCounted, -1);
    match->calcchancesfromtips();
    // With counts of -1 the chances are left as they were.
    EXPECT_EQ(match->m_aiChances[0], 500) << "no counts, nothing changes";
}

TEST_F(MatchTest, TargetCounts) {
    round.m_iLinesRequested = 10;
    match->updatetargetcounts();
    EXPECT_EQ(match->m_aiTargetCounts[0], -1);
    // A match with neither chances nor tips counts as agreeing; tips without chances do not.
    EXPECT_TRUE(match->tipsagreewithchances()) << "neither chances nor tips";
    match->m_bHasTips = true;
    EXPECT_FALSE(match->tipsagreewithchances());
    match->m_bHasTips = false;

    const int chances[3] = {450, 300, 250};
    match->setenteredchances(chances);
    match->calcchancesfromodds();
    match->updatetargetcounts();
    // For 10 lines, chances of 450 and 250 give 4.5 and 2.5 lines; they come out as 5 and 2.
    EXPECT_EQ(match->m_aiTargetCounts[0], 5);
    EXPECT_EQ(match->m_aiTargetCounts[2], 2);

    // Tips that agree with the chances become the targets.
    deal(match, {0, 0, 0, 0, 0, 1, 1, 1, 2, 2});
    match->counttips();
    const int wrong[3] = {1, 1, 8};
    std::copy(wrong, wrong + 3, match->m_aiTargetCounts);
    match->updatetargetcounts();
    // The counts 5, 3, 2 agree with the chances, so they replace the wrong targets.
    EXPECT_TRUE(match->tipsmatchtargets());

    // Empty tips of a pooled match leave fewer lines to tip.
    match->m_iEmptyTips = 4;
    EXPECT_EQ(match->getlinecountwithtips(), 6);
    match->updatetargetcounts();
    // 10 lines minus 4 empty tips leaves 6 lines, which the targets share.
    EXPECT_EQ(match->m_aiTargetCounts[0] + match->m_aiTargetCounts[1] + match->m_aiTargetCounts[2],
              6);

    round.m_bPooledSubDocument = true;
    std::copy(wrong, wrong + 3, match->m_aiTargetCounts);
    match->updatetargetcounts();
    EXPECT_EQ(match->m_aiTargetCounts[2], 8) << "the temporary round keeps its model";
}

TEST_F(MatchTest, PooledSubCalculationMaps) {
    round.m_iLinesRequested = 6;
    ASSERT_TRUE(round.resizelines());
    // Without a model the map is the identity over all 6 lines.
    match->buildlinemap(nullptr, 0);
    ASSERT_EQ(match->m_iLineMapSize, 6);
    for (int line = 0; line < 6; ++line)
        EXPECT_EQ(match->m_piLineMap[line], line);

    // The temporary round tips 1 where the match is tipped; X and anything else is empty.
    PoolsRound model;
    model.m_iLinesRequested = 6;
    ASSERT_TRUE(model.resizelines());
    const int tips[6] = {1, 0, 2, 0, 0, 0};
    for (int line = 0; line < 6; ++line)
        model.m_apMatches[2]->settip(line, tips[line]);
    match->m_iEmptyTips = 3;
    match->buildlinemap(&model, 2);
    EXPECT_EQ(match->m_piLineMap[0], 1);
    EXPECT_EQ(match->m_piLineMap[1], 3);
    EXPECT_EQ(match->m_piLineMap[2], 4);
    EXPECT_EQ(model.m_apMatches[2]->m_pTips[0], 3);
    EXPECT_EQ(model.m_apMatches[2]->m_pTips[2], 3);
    EXPECT_EQ(model.m_apMatches[2]->m_pTips[5], 0) << "beyond the tipped lines: left alone";
    match->freelinemap();
    EXPECT_EQ(match->m_piLineMap, nullptr);

    MatchRecord* pooled = round.m_apMatches[4];
    pooled->m_bPooled = true;
    pooled->m_iEmptyTips = 2;
    MatchRecord* tempmatch = model.m_apMatches[4];
    tempmatch->setpoolingmodel(&round, 4);
    // The pooled match with 2 empty tips in 6 lines gets targets of 4, 2, 0, and 4 of 6 gives a
    // chance of 667.
    EXPECT_EQ(tempmatch->m_aiTargetCounts[0], 4);
    EXPECT_EQ(tempmatch->m_aiTargetCounts[1], 2);
    EXPECT_EQ(tempmatch->m_aiTargetCounts[2], 0);
    EXPECT_EQ(tempmatch->m_aiChances[0], 667);
    EXPECT_EQ(tempmatch->m_aiChances[1], 0);
    model.m_apMatches[5]->setpoolingmodel(&round, 5);
    // A match that is not pooled puts all 6 lines on tip 0, with a chance of 1000.
    EXPECT_EQ(model.m_apMatches[5]->m_aiTargetCounts[0], 6);
    EXPECT_EQ(model.m_apMatches[5]->m_aiChances[0], 1000);
}

TEST_F(MatchTest, SettersReportChanges) {
    EXPECT_TRUE(match->setname(wxT("Alpha - Beta")));
    EXPECT_FALSE(match->setname(wxT("Alpha - Beta")));
    EXPECT_TRUE(match->setnote(wxT("derby")));
    EXPECT_FALSE(match->setnote(wxT("derby")));
    EXPECT_TRUE(match->setresult(2));
    EXPECT_FALSE(match->setresult(2));
    EXPECT_EQ(match->getfinalresult(), 2);
    EXPECT_TRUE(match->setinterim(true));
    EXPECT_FALSE(match->setinterim(true));
    // An interim result is not a final one, so getfinalresult gives -1.
    EXPECT_EQ(match->getfinalresult(), -1);
    match->m_bNoDuplicates = false;
    // Commits the changed flag once; a second commit finds nothing to change.
    EXPECT_TRUE(match->commitnoduplicates());
    EXPECT_FALSE(match->commitnoduplicates());
}
