/*
 * Checks the state a PoolsRound derives from its tips, chances, results and conditions. That
 * covers tip labels, display rows and remaining-line orders, distribution validity, pooling
 * commits, result completeness, default potential options, condition states, change detection,
 * import checks and counts. The DerivedDataTest fixture builds a round from the host options,
 * allocates its lines, and writes tips column by column so each match's counts are redone. Tests
 * set fields directly, call refreshderiveddata or the narrower routine under test, and read the
 * flags it leaves. Change detection compares against the snapshot taken by commitconditions and
 * commitchances, so those commits must come first.
 */
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class DerivedDataTest : public ::testing::Test {
protected:
    // Owns the recording host, whose options the round is built from and whose logs collect
    // reports. It is declared first because host and app refer into it.
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    AppOptions& app = host.appoptions;
    // Replaced by each newround, which destroys the earlier round.
    std::unique_ptr<PoolsRound> round;

    PoolsRound& newround(int matches, int lines) {
        app.iMatches = matches;
        app.iLines = lines;
        round = std::make_unique<PoolsRound>();
        // A failed allocation is recorded as a failure without stopping the test.
        EXPECT_TRUE(round->allocatelines());
        return *round;
    }
    void setchances(int match, int home, int away) {
        round->m_apMatches[match]->m_aiChances[0] = home;
        round->m_apMatches[match]->m_aiChances[1] = away;
    }
    // One text per match, one character per line: '1', 'X', '2', or '-' for an empty tip.
    void settips(const std::vector<std::string>& columns) {
        // The first column's length sets the line count for every match, so each column must be at
        // least that long.
        const int lines = static_cast<int>(columns[0].size());
        round->m_iLinesPresent = lines;
        // Matches in the tips are the columns given, which may be fewer than the round's matches.
        round->m_iMatchesInTips = static_cast<int>(columns.size());
        for (size_t m = 0; m < columns.size(); ++m) {
            MatchRecord* match = round->m_apMatches[m];
            for (int line = 0; line < lines; ++line) {
                const char c = columns[m][static_cast<size_t>(line)];
                // Any character other than '1', 'X' or '2' becomes tip 3, the empty tip.
                match->settip(line, c == '1' ? 0 : c == 'X' ? 1 : c == '2' ? 2 : 3);
            }
            // The tip flag is set and the counts redone, so that later checks see counts that
            // agree with the tips just written.
            match->m_bHasTips = true;
            match->counttips();
        }
    }
};

// A round shown with only its remaining lines.
class CurrentDistributionRound : public PoolsRound {
public:
    // Makes the display calls use only the lines still remaining, in the orders that
    // rebuildremainingorders lays out.
    bool showscurrentdistribution() const override { return true; }
};

} // namespace

// Each row sets a notation and asks for the label and bitmap of one tip kind. Kinds 7 and -1 lie
// outside the tips: they give '-' when a dash is asked for, an empty label otherwise, and bitmap
// -1.
TEST_F(DerivedDataTest, TipLabelsFollowTheNotation) {
    newround(3, 1);
    struct Case {
        int notation, kind;
        bool dash;
        const char* label;
        int bitmap;
    } const cases[] = {
        {0, 0, false, "1", 0},  {0, 1, false, "X", 1},  {2, 1, false, "N", 7},
        {3, 0, false, "3", 8},  {4, 2, false, "3", 12}, {1, 3, false, "A", 3},
        {1, 5, true, "C", 5},   {0, 7, true, "-", -1},  {0, 7, false, "", -1},
        {0, -1, true, "-", -1},
    };
    for (const Case& c : cases) {
        round->m_iNotation = c.notation;
        EXPECT_EQ(round->gettiplabel(c.kind, c.dash), wxString::FromUTF8(c.label))
            << "notation " << c.notation << " kind " << c.kind;
        EXPECT_EQ(round->gettipbitmapindex(c.kind), c.bitmap)
            << "notation " << c.notation << " kind " << c.kind;
    }
}

TEST_F(DerivedDataTest, LinesPerTicketLabelShowsThirteenAtMost) {
    newround(3, 1);
    // The stored 14 shows as 13, and values up to 13 show as they are.
    round->m_iLinesPerTicket = 14;
    EXPECT_EQ(round->getlinesperticketlabel(), wxT("Lines per Ticket: 13"));
    round->m_iLinesPerTicket = 8;
    EXPECT_EQ(round->getlinesperticketlabel(), wxT("Lines per Ticket: 8"));
}

TEST_F(DerivedDataTest, PercentTextsFollowTheDecimalSetting) {
    newround(3, 1);
    wxString text;
    // 125 with divisor 10 reads as 12.5. The decimal setting is read at each call, so no new round
    // is needed after switching it.
    round->formatpercent(text, 125, 10, false);
    EXPECT_EQ(text, wxT("12.5%"));
    app.bDecimalComma = true;
    round->formatpercent(text, 125, 10, false);
    EXPECT_EQ(text, wxT("12,5%"));
}

TEST_F(DerivedDataTest, RemainingOrdersSkipRemovedLinesUnderEveryKey) {
    app.iMatches = 3;
    app.iLines = 100;
    auto shown = std::make_unique<CurrentDistributionRound>();
    ASSERT_TRUE(shown->allocatelines());
    shown->m_iLinesPresent = 100;
    // Key 5 shows the lines backwards; every third line is removed, 34 in all.
    for (int row = 0; row < 100; ++row)
        shown->m_ppLines[row]->m_aiOrderAll[5] = 99 - row;
    for (int line = 0; line < 100; line += 3)
        shown->m_ppLines[line]->m_ucRemoved = 1;
    shown->m_ppLines[1]->m_ucRemoved = 2; // removed only in the decimation window: stays

    // The first rebuild changes the orders and returns true. Under key 12 the remaining rows run
    // 1, 2, 4. Under key 5 they run backwards from 98, since 99 is removed, down to 1.
    EXPECT_TRUE(shown->rebuildremainingorders());
    EXPECT_EQ(shown->m_iRemainingLines, 66);
    EXPECT_EQ(shown->getdisplayedlinecount(), 66);
    EXPECT_EQ(shown->getlineatrow(0, 12, true), 1);
    EXPECT_EQ(shown->getlineatrow(1, 12, true), 2);
    EXPECT_EQ(shown->getlineatrow(2, 12, true), 4);
    EXPECT_EQ(shown->getlineatrow(0, 5, true), 98);
    EXPECT_EQ(shown->getlineatrow(65, 5, true), 1);
    EXPECT_FALSE(shown->rebuildremainingorders()) << "nothing changed";

    // A round that does not show the current distribution counts every present line, whatever
    // m_iRemainingLines says.
    newround(3, 100);
    round->m_iLinesPresent = 100;
    round->m_iRemainingLines = 70;
    EXPECT_EQ(round->getdisplayedlinecount(), 100) << "the whole distribution is shown";
}

TEST_F(DerivedDataTest, LineValuesAreReadAtTheDisplayRow) {
    newround(3, 3);
    round->m_iLinesPresent = 3;
    round->m_iSortMode = 1;
    round->m_aiSortKeys[1] = 1; // key 7
    const int order[3] = {2, 0, 1};
    for (int row = 0; row < 3; ++row) {
        round->m_ppLines[row]->m_aiOrderAll[7] = order[row];
        round->m_ppLines[row]->m_ucCorrectTips = static_cast<uint8_t>(10 + row);
        round->m_ppLines[row]->m_iOpenTips = row;
        round->m_ppLines[row]->m_ucCorrectInterimResults = static_cast<uint8_t>(20 + row);
        round->m_ppLines[row]->m_ucFalseInterimResults = static_cast<uint8_t>(30 + row);
    }
    EXPECT_EQ(round->getcorrecttips(0, true, false), 12);
    EXPECT_EQ(round->getcorrecttips(0, false, false), 10);
    EXPECT_EQ(round->getpotentialrichtige(0, true, false), 14);
    EXPECT_EQ(round->getcorrectinterimresults(1, true, false), 20);
    EXPECT_EQ(round->getfalseinterimresults(2, true, false), 31);
}

TEST_F(DerivedDataTest, ADistributionIsValidOnlyWhileItsTipsFitTheInputs) {
    newround(2, 10);
    setchances(0, 450, 250); // 5, 3, 2 of 10 lines
    setchances(1, 200, 500); // 2, 3, 5
    // Match 0 has five 1s, three Xs and two 2s, and match 1 two 1s, three Xs and five 2s, so both
    // fit their chances.
    settips({"1111122XXX", "XXX1122222"});
    round->refreshderiveddata();
    EXPECT_TRUE(round->m_bDistributionValid);
    EXPECT_TRUE(round->alltipsmatchtargets());

    // One tip moved from 1 to 2: the counts no longer round the chances.
    round->m_apMatches[0]->settip(0, 2);
    round->m_apMatches[0]->counttips();
    round->refreshderiveddata();
    EXPECT_FALSE(round->m_bDistributionValid);
    EXPECT_FALSE(round->alltipsmatchtargets());
    round->m_apMatches[0]->settip(0, 0);
    round->m_apMatches[0]->counttips();

    // Fewer lines requested than present, or fewer matches in the tips than in the round.
    round->m_iLinesRequested = 9;
    round->refreshderiveddata();
    EXPECT_FALSE(round->m_bDistributionValid);
    round->m_iLinesRequested = 10;
    // A round of 3 matches against tips for only 2 makes the distribution inconsistent.
    round->m_iMatches = 3;
    EXPECT_FALSE(round->isdistributionconsistent());
    round->m_iMatches = 2;
    EXPECT_TRUE(round->isdistributionconsistent());

    // A match without chances gives every match with chances its tips, and none itself.
    round->m_apMatches[1]->m_bHasTips = false;
    round->setdistributionvalid(1);
    EXPECT_TRUE(round->m_apMatches[1]->m_bHasTips);
    round->m_apMatches[1]->m_aiChances[0] = -1;
    round->setdistributionvalid(1);
    EXPECT_FALSE(round->m_apMatches[1]->m_bHasTips);
}

TEST_F(DerivedDataTest, PooledLinesMustCarryTheirEmptyTips) {
    newround(3, 4);
    setchances(0, 500, 250);
    setchances(1, 500, 250);
    setchances(2, 500, 250);
    round->m_bPooling = true;
    round->m_bPoolingEffective = true;
    // Matches 1 and 2 are pooled with one floating, so each line tips one of them and leaves the
    // other empty.
    round->m_iPooledCount = 2;
    round->m_iFloating = 1;
    round->m_apMatches[1]->m_bPooled = round->m_apMatches[2]->m_bPooled = true;
    round->m_apMatches[1]->m_iEmptyTips = round->m_apMatches[2]->m_iEmptyTips = 2;
    settips({"1X21", "1X--", "--1X"});
    round->calctargetsandranking();
    EXPECT_EQ(round->counttippedmatches(), 2) << "one unpooled match and one floating";
    // Clearing the per-line counts makes the lines disagree with the pooled matches.
    for (int line = 0; line < 4; ++line)
        round->m_ppLines[line]->m_iEmptyTips = 0;
    EXPECT_FALSE(round->isdistributionconsistent());
    // commitpoolingstate redoes each line's empty-tip count and records the pooling as calculated.
    // It returns true only when that changes something, so the second call returns false.
    EXPECT_TRUE(round->commitpoolingstate());
    EXPECT_TRUE(round->m_bPoolingEffectiveAsCalculated);
    EXPECT_EQ(round->m_ppLines[3]->m_iEmptyTips, 1);
    EXPECT_TRUE(round->isdistributionconsistent());
    EXPECT_FALSE(round->commitpoolingstate());

    round->m_bPoolingEffective = false;
    EXPECT_EQ(round->counttippedmatches(), 3);
}

TEST_F(DerivedDataTest, ResultsAreCompleteWhenEveryTippedMatchHasAFinalOne) {
    newround(3, 2);
    setchances(0, 500, 250);
    setchances(1, 500, 250);
    settips({"1X", "12", "--"}); // match 3 has no chances and no tips
    round->m_apMatches[2]->m_bHasTips = false;
    round->m_bAnalysisAvailable = true;
    // Two matches have chances, and both have a result.
    round->m_iMatchesWithChances = 2;
    round->m_apMatches[0]->m_iResult = 0;
    round->m_apMatches[1]->m_iResult = 2;
    round->m_apMatches[1]->m_bInterim = true;
    round->checkresultscomplete();
    EXPECT_FALSE(round->m_bResultsComplete) << "an interim result is not final";
    round->m_apMatches[1]->m_bInterim = false;
    round->checkresultscomplete();
    EXPECT_TRUE(round->m_bResultsComplete);
    // Without an analysis the flag drops even though every result is final.
    round->m_bAnalysisAvailable = false;
    round->checkresultscomplete();
    EXPECT_FALSE(round->m_bResultsComplete);
}

TEST_F(DerivedDataTest, DefaultPotentialOptionsSelectWhatCanStillHappen) {
    newround(3, 4);
    // Match 0 tips only 1, match 1 all three tips, and match 2 only 2.
    settips({"1111", "1X2X", "2222"});
    round->m_apMatches[1]->m_iResult = 1; // final: only X
    round->m_apMatches[2]->m_iResult = 0;
    round->m_apMatches[2]->m_bInterim = true; // interim: every tip that occurs
    round->m_aiKindOnAsCalculated[2] = 1;
    // Outcomes follow the tips that occur, narrowed by a final result. Match 1 keeps only X, while
    // the interim 1 in match 2 does not narrow it and its only tipped 2 stays.
    round->builddefaultpotentialoptions();
    const PotentialSearchOptions& o = round->m_psoDefaults;
    EXPECT_TRUE(o.m_bInUse);
    EXPECT_FALSE(o.m_bAllResults);
    const bool expected[3][3] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (int m = 0; m < 3; ++m)
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(o.m_abOutcomes[m][t], expected[m][t]) << "match " << m << " tip " << t;
    EXPECT_EQ(o.m_aiOutcomeCount[1], 1);

    // The checks follow the conditions in force, but not for pooled lines.
    app.bComplianceImmediately = false;
    round->builddefaultpotentialoptions();
    // With compliance shown only after the calculation, the checks follow m_aiKindOnAsCalculated.
    // Kind 2 was on, so m_abCheck[1] is set and m_abCheck[0] is not.
    EXPECT_FALSE(round->m_psoDefaults.m_abCheck[0]);
    EXPECT_TRUE(round->m_psoDefaults.m_abCheck[1]);
    // Pooled lines as calculated turn that check off again.
    round->m_bPoolingEffectiveAsCalculated = true;
    round->builddefaultpotentialoptions();
    EXPECT_FALSE(round->m_psoDefaults.m_abCheck[1]);
}

TEST_F(DerivedDataTest, ConditionStatesAndTheirActivity) {
    newround(3, 2);
    // 3 has the value 1 set and 2 does not, so kind 0's state is 1 here and 0 once the value
    // becomes 2.
    round->m_aiRestricts[0] = 3;
    round->m_aiRestricts[1] = 1;
    round->m_aiLimitsOfEquals[0] = 2;
    round->m_aiLimitsOfEquals[1] = 4;
    round->m_aiLimitsOfEquals[4] = 6;
    EXPECT_EQ(round->getconditionstate(0, true), 1);
    EXPECT_EQ(round->getconditionstate(0, false), 1);
    EXPECT_EQ(round->getconditionstate(1, true), 1);
    EXPECT_EQ(round->getconditionstate(4, true), 0);
    // Without the filter kind, index 4 is left out and the maximum is 4. With it, 6 counts.
    EXPECT_EQ(round->getmaxconditionlimit(), 4);
    round->m_bFilterKind = true;
    EXPECT_EQ(round->getmaxconditionlimit(), 6);
    round->m_aiRestricts[0] = 2;
    EXPECT_EQ(round->getconditionstate(0, true), 0);

    // Shown immediately: kinds 1 and 2 need tips for every match of the round.
    app.bComplianceImmediately = true;
    EXPECT_TRUE(round->isconditionactive(0));
    EXPECT_TRUE(round->isconditionactive(1));
    // Tips for only 2 of the round's 3 matches make kind 1 inactive.
    round->m_iMatchesInTips = 2;
    EXPECT_FALSE(round->isconditionactive(1));
    EXPECT_FALSE(round->isconditionactive(4)) << "no filter sequence";
    // Only after the calculation: what was in force then.
    app.bComplianceImmediately = false;
    EXPECT_FALSE(round->isconditionactive(1));
    round->m_aiKindOnAsCalculated[1] = 1;
    EXPECT_TRUE(round->isconditionactive(1));
}

TEST_F(DerivedDataTest, ConditionsAreUnchangedUntilOneInForceChanges) {
    newround(3, 10);
    for (int m = 0; m < 3; ++m)
        setchances(m, 500, 200);
    // Kinds 0 and 1 are in force. Tip 1 at 0% below and one unmarked match make both of them
    // restrict.
    round->m_aucKindOn[0] = round->m_aucKindOn[1] = 1;
    round->m_aiEnteredPairs[0][0][0] = 0; // tip 1: no tolerance below
    round->m_apMatches[2]->m_bNoDuplicates = false;
    round->refreshderiveddata();
    ASSERT_TRUE(round->m_aiRestricts[0] & 1);
    ASSERT_TRUE(round->m_aiRestricts[1]);
    // These snapshots are what areconditionsunchanged compares against, and the refresh after them
    // recomputes the current state to compare.
    round->commitconditions();
    round->commitchances();
    round->refreshderiveddata();
    EXPECT_TRUE(round->areconditionsunchanged());

    round->m_aiLimitsOfEquals[1] = 5;
    EXPECT_FALSE(round->areconditionsunchanged()) << "a limit of equals of a kind in force";
    round->m_aiLimitsOfEquals[1] = round->m_aiLimitsOfEqualsAsCalculated[1];
    round->m_aiLimitsOfEquals[3] = 9;
    EXPECT_TRUE(round->areconditionsunchanged()) << "the kind is not in force";

    std::swap(round->m_aiPriorityOrder[0], round->m_aiPriorityOrder[1]);
    EXPECT_FALSE(round->areconditionsunchanged()) << "kinds 0 and 1 change places";
    std::swap(round->m_aiPriorityOrder[0], round->m_aiPriorityOrder[1]);
    std::swap(round->m_aiPriorityOrder[2], round->m_aiPriorityOrder[3]);
    EXPECT_TRUE(round->areconditionsunchanged()) << "only kinds out of force moved";

    // Unmarking a match changes a kind in force, and this shows once the refresh has recomputed
    // the derived state.
    round->m_apMatches[0]->m_bNoDuplicates = false;
    round->refreshderiveddata();
    EXPECT_FALSE(round->areconditionsunchanged());
    round->m_apMatches[0]->m_bNoDuplicates = true;

    setchances(1, 200, 500); // tip 2 becomes the favourite
    round->refreshderiveddata();
    EXPECT_FALSE(round->areconditionsunchanged());
    // Restoring the chances restores the favourite in the snapshot, and the check passes again.
    setchances(1, 500, 200);
    round->refreshderiveddata();
    EXPECT_TRUE(round->areconditionsunchanged());

    // A changed probability entry is reported as well.
    round->m_aiProbabilityEntries[1] += 1;
    EXPECT_FALSE(round->areconditionsunchanged());
}

TEST_F(DerivedDataTest, ImportedTipsThatFitTheirChancesAreNotReported) {
    newround(2, 10);
    round->m_bCurrentStatus_IsAnImportedTextfile = true;
    settips({"1111122XXX", "XXX1122222"});
    // The chances are taken from the imported tips themselves, so tips and chances agree.
    for (int m = 0; m < 2; ++m)
        round->m_apMatches[m]->calcchancesfromtips();
    // The refresh finds them consistent: state 0 and nothing logged.
    round->refreshderiveddata();
    EXPECT_EQ(round->m_iImportedTextState, 0);
    EXPECT_TRUE(host.logs.empty());

    // Chances changed after the import: reported once, when the state is still open.
    round->m_iImportedTextState = -1;
    setchances(1, 300, 400);
    round->refreshderiveddata();
    EXPECT_EQ(round->m_iImportedTextState, 1);
    ASSERT_EQ(host.logs.size(), 1u);
    EXPECT_TRUE(host.logs[0].EndsWith(wxT(": Source: Imported text file")));
    round->refreshderiveddata();
    EXPECT_EQ(host.logs.size(), 1u);
}

TEST_F(DerivedDataTest, AnImportWithOnePooledMatchIsNotPooled) {
    newround(3, 4);
    round->m_bCurrentStatus_IsAnImportedTextfile = true;
    round->m_bPooling = true;
    round->m_apMatches[1]->m_bPooled = true;
    round->m_apMatches[1]->m_iEmptyTips = 4;
    // An imported round with a single pooled match loses its pooling: the flag and the empty tips
    // are cleared, the import flag is dropped and the state reset.
    round->refreshderiveddata();
    EXPECT_EQ(round->m_iPooledCount, 0);
    EXPECT_FALSE(round->m_apMatches[1]->m_bPooled);
    EXPECT_EQ(round->m_apMatches[1]->m_iEmptyTips, 0);
    EXPECT_FALSE(round->m_bCurrentStatus_IsAnImportedTextfile);
    EXPECT_EQ(round->m_iImportedTextState, 0);

    // A round of the program's own keeps its single pooled match.
    newround(3, 4);
    // Without the import flag, the one pooled match is kept and counted.
    round->m_apMatches[1]->m_bPooled = true;
    round->refreshderiveddata();
    EXPECT_EQ(round->m_iPooledCount, 1);
    EXPECT_TRUE(round->m_apMatches[1]->m_bPooled);
}

TEST_F(DerivedDataTest, CountsOfMatchesAndBookmakers) {
    newround(4, 3);
    setchances(0, 500, 200);
    setchances(2, 500, 200);
    settips({"111", "XXX", "222"});
    // Only match 0 has a calculated chance.
    round->m_apMatches[0]->m_aiChancesAsCalculated[0] = 500;
    // settips flagged all three tipped columns, so clearing match 1 leaves 2 matches with tips.
    round->m_apMatches[1]->m_bHasTips = false;
    EXPECT_EQ(round->countmatcheswithchances(), 2);
    EXPECT_EQ(round->countmatcheswithcalculatedchances(), 1);
    EXPECT_EQ(round->countmatcheswithtips(), 2);
    round->refreshderiveddata();
    EXPECT_EQ(round->m_iWidestLine, 2);

    EXPECT_EQ(round->countbookmakers(), 1) << "at least one column";
    ArrayOfQuotes quotes;
    for (int b = 0; b < 3; ++b) {
        // Three quotes with the same odds, handed to match 3, the round's last.
        quotes.push_back(new Quote(round.get()));
        const int32_t odds[3] = {200, 300, 400};
        std::memcpy(quotes.back()->m_aiOdds, odds, sizeof odds);
    }
    // countbookmakers returns the quote count and also stores it in m_iBookmakers.
    round->m_apMatches[3]->setquotes(quotes);
    EXPECT_EQ(round->countbookmakers(), 3);
    EXPECT_EQ(round->m_iBookmakers, 3);
}

TEST_F(DerivedDataTest, ChancesFromEntriesAndOdds) {
    newround(3, 3);
    const int entered[3][3] = {{500, 300, 200}, {400, 200, 400}, {-1, -1, -1}};
    // setchances returns how many matches it changed. That is 2 here, because the all -1 third row
    // changes nothing, and then 0 for the same entries again.
    EXPECT_EQ(round->setchances(entered), 2);
    EXPECT_EQ(round->setchances(entered), 0);
    // calcchancesfromodds likewise returns the matches it changed, 2 and then 0 on a repeat.
    EXPECT_EQ(round->calcchancesfromodds(), 2);
    EXPECT_EQ(round->m_apMatches[1]->m_aiChances[1], 400);
    EXPECT_EQ(round->calcchancesfromodds(), 0);
}
