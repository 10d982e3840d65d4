/*
 * Tests how PoolsRound saves a round with writefile and opens one with readfile, using wx memory
 * streams. The helpers save a round to a byte vector and load bytes into a round. The fixtures
 * supply the expected files of several format versions, along with named offsets into them. Tests
 * compare saved bytes, check the fields that were read, patch little-endian values at known
 * offsets to damage a file, and check the messages and logs the recording host received. Small
 * subclasses record the window hooks, fail or count line allocations, or pretend that the machine
 * holds a given amount of memory.
 */
#include "documentfixtures.h"
#include "machinememory.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace documentfixtures;

// Writes the low 16 bits of value in little-endian order at `at`, and any higher bits are dropped.
// For example, 2171 = 0x087B becomes 0x7B, 0x08, and -1 becomes 0xFF, 0xFF. Both `at` and `at + 1`
// must already lie inside bytes.
void patch16(ByteVector& bytes, size_t at, int32_t value) {
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

// Writes all four bytes of value, low byte first. The cast to uint32_t makes the shifts of a
// negative value well defined, so -1 gives FF FF FF FF and 100000 = 0x186A0 gives A0 86 01 00.
void patch32(ByteVector& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
}

// Saving uses EXPECT rather than ASSERT, so a failing write marks the test failed but still
// returns whatever bytes reached the stream.
ByteVector save(PoolsRound& round) {
    wxMemoryOutputStream out;
    EXPECT_EQ(round.writefile(out), 0);
    ByteVector bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Returns readfile's code unchanged. The tests below expect 0 for success, 1 for a damaged field
// or a failed allocation, 2 for a foreign file and 10 for a refused version.
int load(PoolsRound& round, const ByteVector& bytes) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return round.readfile(in);
}

// Saved, opened again and saved again: the same bytes.
void expectreadsback(PoolsRound& round) {
    // Comparing the second save with the first catches any field that reading drops or alters. The
    // ASSERT only leaves this helper, so callers carry on after a failed load.
    const ByteVector saved = save(round);
    PoolsRound again;
    ASSERT_EQ(load(again, saved), 0);
    EXPECT_EQ(save(again), saved);
}

// The hooks the window-facing document fills, recorded.
class ShellRound : public PoolsRound {
public:
    // Returned by openingexample; ReadsVersion2150 sets it to see how a read behaves when it is
    // not logged.
    bool example = false;
    // Every text passed to showstatustext is kept, empty ones included, so tests can tell "no
    // call" apart from "an empty text".
    std::vector<wxString> statustexts;
    // Counts relayoutview calls: each successful read here makes one, and a refused read makes
    // none.
    int relayouts = 0;
    bool openingexample() const override { return example; }
    void showstatustext(const wxString& text) override { statustexts.push_back(text); }
    // The fixed name is the one that appears in the refusal texts checked by
    // RefusesOtherFilesAndNewerVersionsByName.
    wxString getdocumentfilename() const override { return wxT("doc.qpl"); }

protected:
    void relayoutview() override { ++relayouts; }
};

// scoped is declared before host, so it is constructed first and the reference binds to a live
// member. Each test gets a fresh recording host for messages, logs and options.
class DocumentFileTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
};

// Saving smallround must give exactly the fixture's bytes for version 2190.
TEST_F(DocumentFileTest, WritesASmallRoundByteForByteAsTheLayoutSays) {
    PoolsRound round;
    ASSERT_TRUE(smallround(round));
    EXPECT_EQ(save(round), smallfile(2190).data());
}

// Every version is checked against the same content; 2170 skips the potential-section checks and
// the final save through the continue below.
TEST_F(DocumentFileTest, ReadsTheSmallRoundOfEveryRecentVersion) {
    const ByteVector current = smallfile(2190).data();
    for (int version : {2170, 2171, 2190}) {
        SCOPED_TRACE(version);
        ShellRound round;
        ASSERT_EQ(load(round, smallfile(version).data()), 0);
        EXPECT_EQ(round.m_iFileVersion, version);
        // The name is compared as the UTF-8 decoding of the fixture's two bytes, so reading must
        // turn the stored bytes into the same wxString.
        EXPECT_EQ(round.m_apMatches[0]->m_strName, wxString::FromUTF8("\xC3\x84"));
        EXPECT_EQ(round.m_apMatches[0]->m_pTips[8], 2);
        EXPECT_EQ(round.m_ppLines[3]->m_ucRemoved, 1);
        EXPECT_TRUE(round.m_bDistributionValid) << "the tips meet their targets";
        // Exactly one relayout and no status text: a plain read updates no option.
        EXPECT_EQ(round.relayouts, 1);
        EXPECT_TRUE(round.statustexts.empty());
        EXPECT_TRUE(host.logs.empty());
        // The filters are merged for the calculation: standard and professional in code order.
        ASSERT_EQ(round.m_pMergedFilterSet->m_aSequences.size(), 2u);
        EXPECT_EQ(round.m_pMergedFilterSet->m_aSequences[0]->m_aItems[0].m_uiCode, 0x001u);
        // Reading rebuilds the merged set, so the flag says it has changed.
        EXPECT_FALSE(round.m_bMergedFilterUnchanged);
        // The line masks are built from the tips.
        EXPECT_EQ(round.m_pLineMasks[8], g_bcMaske[0][2]);
        EXPECT_EQ(round.m_ullResults, g_bcMaske[0][1]);
        // A 2170 file carries no potential data, so the checks and the comparison of a fresh save
        // are skipped for it.
        if (version == 2170) {
            EXPECT_FALSE(round.m_psoCommitted.m_bInUse) << "2170 has no potential section";
            continue;
        }
        EXPECT_EQ(round.m_allPotentialCounts[2][0], int64_t{threeto20});
        EXPECT_EQ(round.m_aiPotentialDistributions[7][2], 23);
        // Saving what an older file gave must produce the current file, so reading converts every
        // field to the current layout.
        EXPECT_EQ(save(round), current) << "saved again in the current format";
    }
}

// fullround fills every section, so this round trip covers fields the small round leaves empty.
TEST_F(DocumentFileTest, ARoundWithEverythingComesBackUnchanged) {
    PoolsRound round;
    ASSERT_TRUE(fullround(round));
    const ByteVector first = save(round);

    PoolsRound back;
    ASSERT_EQ(load(back, first), 0);
    EXPECT_EQ(save(back), first) << "written again byte for byte";

    // Thirteen matches against fifteen matches in tips; the loop below runs over all fifteen,
    // which are kept beyond the count of matches.
    EXPECT_EQ(back.m_iMatches, 13);
    EXPECT_EQ(back.m_iMatchesInTips, 15);
    for (int m = 0; m < 15; ++m) {
        SCOPED_TRACE(m);
        const MatchRecord* a = round.m_apMatches[m];
        const MatchRecord* b = back.m_apMatches[m];
        EXPECT_EQ(a->m_strName, b->m_strName);
        EXPECT_EQ(a->m_strNote, b->m_strNote);
        EXPECT_EQ(a->m_bHasTips, b->m_bHasTips);
        EXPECT_TRUE(std::equal(a->m_aiTipCounts, a->m_aiTipCounts + 3, b->m_aiTipCounts));
        // Tips are compared only for matches that have them; the loop condition stops at once
        // otherwise.
        for (int line = 0; a->m_bHasTips && line < 33; ++line)
            EXPECT_EQ(a->m_pTips[line], b->m_pTips[line]);
        ASSERT_EQ(a->m_aQuotes.size(), b->m_aQuotes.size());
        for (size_t q = 0; q < a->m_aQuotes.size(); ++q)
            EXPECT_TRUE(a->m_aQuotes[q]->isequal(*b->m_aQuotes[q]));
    }
    // Reading points each quote back at the round it was read into, not at the round that wrote
    // the file.
    EXPECT_EQ(back.m_apMatches[0]->m_aQuotes[2]->m_pDocument, &back);
    // The empty tips of the pooled matches are counted per line again.
    for (int line = 0; line < 33; ++line)
        EXPECT_EQ(back.m_ppLines[line]->m_iEmptyTips, line % 2 ? 2 : 0);
    for (int line = 0; line < 33; ++line)
        EXPECT_EQ(back.m_ppLines[line]->m_ucRemoved,
                  line == 0 || line == 5 || line == 31 || line == 32 ? 1 : 0);
    ASSERT_EQ(back.m_pProFilterSet->m_aSequences.size(), 2u);
    EXPECT_EQ(back.m_pProFilterSet->m_aSequences[1]->m_iIndex, 701);
    EXPECT_EQ(back.m_pProFilterSet->m_aSequences[1]->m_aItems[1].m_uiCode, fixed(19, 0x070));
    EXPECT_EQ(back.m_pMergedFilterSet->m_aSequences.size(), 4u);
    // The potential count is compared as int64_t, matching the type of the field.
    EXPECT_EQ(back.m_allPotentialCounts[0][0], int64_t{threeto20});
    EXPECT_EQ(back.m_aiPotentialDistributions[4][15], 0x8FFFFFF);
    EXPECT_TRUE(back.m_bCurrentStatus_IsAnImportedTextfile);
    EXPECT_TRUE(back.m_bDistributionValid);
}

// Pooling switched on before any match is pooled: the round is saved as it stands and opens
// again, also from a file that holds the -1 floating matches such a save once wrote.
TEST_F(DocumentFileTest, PoolingWithoutAPooledMatchOpensAgain) {
    // refreshderiveddata sets the floating count from the pooled matches; with none pooled it is
    // 0, as the next line checks.
    PoolsRound round;
    round.m_bPooling = true;
    round.refreshderiveddata();
    EXPECT_EQ(round.m_iFloating, 0);
    // Each pass writes the given floating count, and both 0 and -1 must read back as 0.
    for (int floating : {0, -1}) {
        SCOPED_TRACE(floating);
        round.m_iFloating = floating;
        PoolsRound back;
        ASSERT_EQ(load(back, save(round)), 0);
        EXPECT_TRUE(back.m_bPooling);
        EXPECT_EQ(back.m_iFloating, 0);
    }
}

TEST_F(DocumentFileTest, ReadsVersion121) {
    ShellRound round;
    ASSERT_EQ(load(round, version121(true).data()), 0);
    EXPECT_EQ(round.m_iFileVersion, 121);
    EXPECT_EQ(round.m_iMatchesInTips, 3);
    EXPECT_EQ(round.m_iLinesPresent, 12);
    EXPECT_TRUE(round.m_bAnalysisAvailable);
    EXPECT_FALSE(round.m_bDistributionValid) << "the file has no target counts to meet";
    EXPECT_EQ(round.m_iNotation, 0);
    EXPECT_EQ(round.m_iSortMode, 1);
    EXPECT_EQ(round.m_iUnsuccessfulTries, 10);
    // The stored 500 unsuccessful tries is brought down to 10, and the change is logged once and
    // shown once in the status text.
    ASSERT_EQ(host.logs.size(), 1u);
    EXPECT_EQ(host.logs[0], wxT("Options - 'Unsuccessful Tries': Value updated from 500 to 10"));
    ASSERT_EQ(round.statustexts.size(), 1u);
    EXPECT_EQ(round.statustexts[0], wxT("Options - Values updated"));
    EXPECT_TRUE(round.m_bStatusText);

    const MatchRecord* m0 = round.m_apMatches[0];
    EXPECT_EQ(m0->m_strName, wxString::FromUTF8("K\xC3\xB6ln"));
    EXPECT_EQ(m0->m_strNote, wxString::FromUTF8("A\xC3\xBC"));
    // For the old format the calculated chances are taken from the current ones, while the entered
    // chances stay -1.
    EXPECT_EQ(m0->m_aiChancesAsCalculated[0], 450) << "odds: as calculated = current";
    EXPECT_EQ(m0->m_aiEnteredChances[0], -1);
    ASSERT_EQ(m0->m_aQuotes.size(), 1u);
    EXPECT_EQ(m0->m_aQuotes[0]->m_aiOdds[2], 400);
    // Match 0's tips on the twelve lines present, in line order.
    const int tips[12] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2, 1};
    for (int line = 0; line < 12; ++line)
        EXPECT_EQ(m0->m_pTips[line], tips[line]) << line;
    EXPECT_FALSE(round.m_apMatches[1]->m_bHasTips);
    EXPECT_TRUE(round.m_apMatches[2]->m_bHasTips);
    EXPECT_EQ(round.m_apMatches[2]->m_aiTipCounts[0], 12);
    // All five kinds read back with limits of 2, no calculated limit (-1) and the priority order 0
    // to 4.
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(round.m_aiLimitsOfEquals[kind], 2);
        EXPECT_EQ(round.m_aiLimitsOfEqualsAsCalculated[kind], -1);
        EXPECT_EQ(round.m_aiPriorityOrder[kind], kind);
    }
    EXPECT_EQ(round.m_aiEnteredPairs[1][2][1], 100);
    EXPECT_EQ(round.m_aiProbabilityEntries[0], 100);
}

// An old round without a distribution once got -1 matches in tips, which was saved and then
// refused by the next reading; it now has the tips of its matches, as a new round.
TEST_F(DocumentFileTest, Version121WithoutDistributionCanBeSavedAndOpenedAgain) {
    // The host option is switched on before reading, so readfile sees it while filling the entered
    // pairs.
    host.appoptions.bConditionsByNumbersActive = true;
    PoolsRound round;
    ASSERT_EQ(load(round, version121(false).data()), 0);
    // A file without a distribution reads back with -1 lines present but keeps three matches in
    // tips.
    EXPECT_EQ(round.m_iLinesPresent, -1);
    EXPECT_EQ(round.m_iMatchesInTips, 3);
    EXPECT_FALSE(round.m_bAnalysisAvailable);
    EXPECT_EQ(round.m_aiEnteredPairs[0][0][0], 0) << "counting scale: pairs (0, 0)";
    EXPECT_EQ(round.m_apMatches[2]->m_aiEnteredChances[0], -1);
    // A fresh save of this round must open again and give the same bytes.
    expectreadsback(round);
}

// Three legacy bytes follow the three kinds; what comes after them must still be in its place.
TEST_F(DocumentFileTest, ReadsVersion211) {
    ShellRound round;
    ASSERT_EQ(load(round, version211().data()), 0);
    EXPECT_EQ(round.m_iNotation, 3);
    EXPECT_EQ(round.m_iSortMode, 2);
    EXPECT_EQ(round.m_aiSortKeys[2], 0);
    // Stored and calculated kinds differ per kind, so a shift by one byte after the legacy bytes
    // would show.
    const uint8_t kinds[5] = {1, 1, 0, 0, 0};
    const int32_t kindscalculated[5] = {1, 0, 1, 0, 0};
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(round.m_aucKindOn[kind], kinds[kind]) << kind;
        EXPECT_EQ(round.m_aiKindOnAsCalculated[kind], kindscalculated[kind]) << kind;
        EXPECT_EQ(round.m_aiLimitsOfEquals[kind], 4);
        EXPECT_EQ(round.m_aiLimitsOfEqualsAsCalculated[kind], 3);
    }
    EXPECT_TRUE(round.m_bCountingMode);
    EXPECT_EQ(round.m_aiEnteredPairs[1][2][1], 12);
    EXPECT_EQ(round.m_aiLimitsAsCalculated[11], 31);
    EXPECT_EQ(round.m_aiProbabilityEntries[3], 100);
    const MatchRecord* m0 = round.m_apMatches[0];
    EXPECT_EQ(m0->m_strName, wxString::FromUTF8("M\xC3\xA1laga"));
    EXPECT_EQ(m0->m_aiChancesAsCalculated[0], 410);
    EXPECT_FALSE(m0->m_bNoDuplicates);
    EXPECT_TRUE(m0->m_bNoDuplicatesAsCalculated);
    EXPECT_FALSE(m0->m_bHasTips);
    EXPECT_TRUE(host.logs.empty());
    // One status text is still shown, and it is empty, since no option changed for this file.
    ASSERT_EQ(round.statustexts.size(), 1u);
    EXPECT_EQ(round.statustexts[0], wxString());
}

// 2130 and 2134 share one layout, with four legacy bytes after the kinds; 2134 is kept as 2130.
TEST_F(DocumentFileTest, ReadsVersions2130And2134AndSavesThemAsTheCurrentVersion) {
    // Both files go through one layout; the round records 2130 for either.
    for (int version : {2130, 2134}) {
        SCOPED_TRACE(version);
        PoolsRound round;
        ASSERT_EQ(load(round, version2130(version).data()), 0);
        EXPECT_EQ(round.m_iFileVersion, 2130);
        EXPECT_TRUE(round.m_bDistributionValid);
        EXPECT_EQ(round.m_iNotation, 1);
        EXPECT_EQ(round.m_aucKindOn[3], 1);
        // The calculated kinds are read after the four legacy bytes; a reader that skipped the
        // wrong number of bytes would fail this check.
        EXPECT_EQ(round.m_aiKindOnAsCalculated[0], 1) << "read after the legacy bytes";
        EXPECT_EQ(round.m_aiKindOnAsCalculated[3], 1);
        EXPECT_TRUE(round.m_bProbabilityMode);
        const int32_t probability[4] = {300, 350, 1000, 900};
        EXPECT_TRUE(std::equal(probability, probability + 4, round.m_aiProbabilityEntries));
        EXPECT_EQ(round.m_aiLimitsOfEquals[0], 2);
        EXPECT_EQ(round.m_aiLimitsOfEqualsAsCalculated[0], 2);
        EXPECT_EQ(round.m_apMatches[0]->m_aQuotes.size(), 2u);
        EXPECT_EQ(round.m_apMatches[1]->m_pTips[2], 2);
        EXPECT_EQ(round.m_apMatches[1]->m_pTips[4], 1);
        EXPECT_EQ(round.m_pStdFilterSet->m_aSequences[0]->m_iIndex, 2);
        EXPECT_EQ(round.m_ppLines[4]->m_ucRemoved, 1);
        EXPECT_EQ(round.m_ppLines[3]->m_ucRemoved, 0);

        const ByteVector saved = save(round);
        // Bytes 7 and 8 hold the version in little-endian order, as patch16 writes it at offset 7.
        // 2190 = 0x088E, so they are 0x8E and 0x08.
        EXPECT_EQ(saved[7] | saved[8] << 8, 2190);
        expectreadsback(round);
    }
}

TEST_F(DocumentFileTest, ReadsVersion2150AndUpdatesItsTries) {
    ShellRound round;
    ASSERT_EQ(load(round, version2150().data()), 0);
    // The stored 50 tries is lowered to 10, as the log below states.
    EXPECT_EQ(round.m_iUnsuccessfulTries, 10);
    ASSERT_EQ(host.logs.size(), 1u);
    EXPECT_EQ(host.logs[0], wxT("Options - 'Unsuccessful Tries': Value updated from 50 to 10"));
    EXPECT_EQ(round.statustexts, std::vector<wxString>{wxT("Options - Values updated")});
    const int32_t keys[4] = {5, 1, 3, 0};
    EXPECT_TRUE(std::equal(keys, keys + 4, round.m_aiSortKeys));
    EXPECT_EQ(round.m_iNotation, 4);
    EXPECT_TRUE(round.m_bPooling);
    EXPECT_EQ(round.m_iPooledCount, 2);
    EXPECT_EQ(round.m_iEmptyTipHeuristic, 2);
    EXPECT_EQ(round.m_aiLimitsOfEquals[4], 3);
    EXPECT_EQ(round.m_aiProbabilityEntries[1], 60);
    EXPECT_TRUE(round.m_apMatches[0]->m_bInterim);
    EXPECT_EQ(round.m_apMatches[0]->m_iOverbetting, 3);
    EXPECT_EQ(round.m_apMatches[0]->m_iOverbettingAsCalculated, 2);
    EXPECT_TRUE(round.m_apMatches[2]->m_bPooled);
    EXPECT_EQ(round.m_apMatches[1]->m_iEmptyTipsCounted, 3);
    for (int line = 0; line < 6; ++line)
        EXPECT_EQ(round.m_ppLines[line]->m_iEmptyTips, 1) << line;
    EXPECT_EQ(round.m_apMatches[2]->m_pTips[1], 3);
    EXPECT_TRUE(round.m_bDistributionValid);
    // The interim results take the mask that m_ullResults takes for a final result, and the final
    // results stay 0.
    EXPECT_EQ(round.m_ullInterimResults, g_bcMaske[0][1]);
    EXPECT_EQ(round.m_ullResults, 0u);

    // Clearing the host keeps the first read's log out of the second check.
    host.clear();
    // The same file opened as the built-in example updates the tries without logging. Its status
    // text is empty and m_bStatusText stays false.
    ShellRound example;
    example.example = true;
    ASSERT_EQ(load(example, version2150().data()), 0);
    EXPECT_EQ(example.m_iUnsuccessfulTries, 10);
    EXPECT_TRUE(host.logs.empty()) << "the built-in example updates its values quietly";
    EXPECT_EQ(example.statustexts, std::vector<wxString>{wxString()});
    EXPECT_FALSE(example.m_bStatusText);
}

TEST_F(DocumentFileTest, ClampsSortingAndNotation) {
    // The patches below hit the current file at the offsets noted: sort keys at 27, 29, 31 and 33,
    // sort mode at 25 and notation at 35.
    ByteVector keys = smallfile(2190).data();
    const int32_t stored[4] = {7, 3, 9, 0};
    for (int i = 0; i < 4; ++i)
        patch16(keys, 27 + 2 * i, stored[i]);
    patch16(keys, 25, 6); // sort mode
    patch16(keys, 35, 5); // notation
    PoolsRound round;
    ASSERT_EQ(load(round, keys), 0);
    // Keys 7, 3 and 9 come back as 5, 1 and 3, mode 6 becomes 3, and notation 5 falls to 0 rather
    // than to a top value.
    const int32_t clamped[4] = {5, 1, 3, 0};
    EXPECT_TRUE(std::equal(clamped, clamped + 4, round.m_aiSortKeys));
    EXPECT_EQ(round.m_iSortMode, 3);
    EXPECT_EQ(round.m_iNotation, 0);
}

// Before the flag was stored, a round of more than 1000 lines could only come from a text file.
TEST_F(DocumentFileTest, OlderFilesWithManyLinesWereImported) {
    // 1000 is the last count read as not imported; 1001 is the first read as imported.
    for (int lines : {1000, 1001}) {
        PoolsRound round;
        round.m_iMatches = round.m_iMatchesInTips = 2;
        round.m_iLinesRequested = round.m_iLinesPresent = lines;
        ASSERT_TRUE(round.resizelines());
        ByteVector bytes = save(round);
        // The version is turned to 2171, and the two bytes at 213 and 214 are removed so the file
        // has the shorter 2171 header. That header holds no stored flag, so the reader must derive
        // the flag from the line count.
        patch16(bytes, 7, 2171);
        bytes.erase(bytes.begin() + 213, bytes.begin() + 215);
        PoolsRound back;
        ASSERT_EQ(load(back, bytes), 0);
        EXPECT_EQ(back.m_bCurrentStatus_IsAnImportedTextfile, lines > 1000) << lines;
    }
}

// Big rounds request the lines they hold, but a round without a distribution keeps its request
// (it once became -1, which the next reading refused).
TEST_F(DocumentFileTest, BigRoundsRequestTheLinesTheyHold) {
    // 12000 lines present with 20000 requested, and a round without a distribution (-1) with the
    // same request.
    for (int present : {12000, -1}) {
        SCOPED_TRACE(present);
        PoolsRound round;
        round.m_iMatches = round.m_iMatchesInTips = 2;
        round.m_iLinesRequested = 20000;
        round.m_iLinesPresent = present;
        ASSERT_TRUE(round.resizelines());
        const ByteVector saved = save(round);
        PoolsRound back;
        ASSERT_EQ(load(back, saved), 0);
        // Reading replaces the request with the lines present when there are any; with -1 present
        // the 20000 request is kept.
        EXPECT_EQ(back.m_iLinesRequested, present > 0 ? 12000 : 20000);
        EXPECT_EQ(back.m_bCurrentStatus_IsAnImportedTextfile, false) << "read from a 2190 file";
        // The round that was read must itself save and open again byte for byte.
        expectreadsback(back);
    }
}

TEST_F(DocumentFileTest, RefusesOtherFilesAndNewerVersionsByName) {
    ByteVector other = smallfile(2190).data();
    // Changing byte 6 makes readfile refuse the file as not one of its own, with code 2.
    other[6] = 'm';
    ByteVector newer = smallfile(2190).data();
    // A 2160 version field is refused with code 10 and the new-format text.
    patch16(newer, 7, 2160);
    const struct {
        // References into the two vectors above, which outlive the loop.
        const ByteVector& bytes;
        int code;
        const wchar_t* text;
    } cases[] = {
        {other, 2, L"File doc.qpl is not a Quintiplex-File!"},
        {newer, 10,
         L"The file doc.qpl appears to use a new format that this version of Quintiplex does not "
         L"support."},
    };
    for (const auto& c : cases) {
        host.clear();
        ShellRound round;
        EXPECT_EQ(load(round, c.bytes), c.code);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.text);
        // The same text is shown once and logged once.
        EXPECT_EQ(host.logs, std::vector<wxString>{c.text});
    }
}

// A damaged field costs the whole file, and the round that was open stays exactly as it was.
TEST_F(DocumentFileTest, RefusesDamagedFieldsAndKeepsTheOpenRound) {
    const Bytes small = smallfile(2190);
    // Offsets of match 0's fields come from the fixture's named positions, so they follow the
    // layout of the small file.
    const size_t m0 = small.at("m0chances");
    struct Damage {
        const char* what;
        size_t at;
        int32_t value;
    };
    // Each entry puts one value outside what readfile accepts for that field, for example 21
    // matches or a priority order with 1 twice.
    const Damage damages[] = {
        {"match count", 9, 21},
        {"lines requested", 11, 0},
        {"lines present", 19, 0},
        {"matches in tips", 23, 1},
        {"negative notation", 35, -1},
        {"lines per ticket", 37, 15},
        {"rounds", 39, 1001},
        {"unsuccessful tries", 41, 101},
        {"up to difference", 43, 101},
        {"extra tries", 45, 101},
        {"limit of equals", 127, 21},
        {"limit of equals as calculated", 141, -2},
        {"priority order 0, 1, 1, 3, 4", 155, 1},
        {"priority as calculated", 163, 5},
        {"pooled count", 205, 21},
        {"floating count", 207, -2},
        {"empty-tip distribution", 211, 5},
        {"chances beyond 1000", m0, 900},
        {"negative away chance", m0 + 2, -1},
        {"chances as calculated", m0 + 4, 1001},
        {"entered away without home", m0 + 10, -5},
        {"result", small.at("m0result"), 3},
        {"over-/underbetting", small.at("m0overbetting"), 11},
        {"over-/underbetting as calculated", small.at("m0overbetting") + 2, -11},
        {"empty tips beyond the lines", small.at("m0emptytips"), 10},
        {"weight", small.at("m0weight"), 11},
        {"bookmaker count", small.at("m0bookmakers"), -1},
        {"odd below 1.00", small.at("m0odds"), 99},
        {"blank X beside an odd for 1", small.at("m0odds") + 4, -1},
        {"filter sequence without cells", small.at("stdcount"), 0},
        {"fixed row past the matches", small.at("profixed"), static_cast<int32_t>(fixed(20, 4))},
    };

    PoolsRound open;
    ASSERT_TRUE(fullround(open));
    const ByteVector before = save(open);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        ByteVector bytes = small.data();
        // Lines requested, lines present and the first two odds are 32-bit fields; everything else
        // here is patched as 16 bits.
        if (d.at == 11 || d.at == 19 || d.at == small.at("m0odds") ||
            d.at == small.at("m0odds") + 4)
            patch32(bytes, d.at, d.value);
        else
            patch16(bytes, d.at, d.value);
        host.clear();
        // The same open round is reused for every damage, so each refusal must leave it
        // byte-identical for the comparison on the next line.
        EXPECT_EQ(load(open, bytes), 1);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, wxT("Error reading the file"));
        EXPECT_EQ(save(open), before);
    }
}

TEST_F(DocumentFileTest, AnyShortenedFileIsRefusedWithoutHarm) {
    const ByteVector whole = smallfile(2190).data();
    ShellRound open;
    ASSERT_TRUE(fullround(open));
    // Merging first gives the open round four merged sequences, which the checks below expect to
    // survive every refused read.
    open.mergefilters(false);
    const ByteVector before = save(open);
    const MatchRecord* first = open.m_apMatches[0];
    // Every prefix of the file, from empty up to one byte short, must be refused with a nonzero
    // code.
    for (size_t size = 0; size < whole.size(); ++size) {
        const ByteVector part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
        EXPECT_NE(load(open, part), 0) << size;
    }
    EXPECT_EQ(save(open), before);
    // Nor what the file does not hold: the merged filters, the lines, the hooks.
    EXPECT_EQ(open.m_pMergedFilterSet->m_aSequences.size(), 4u);
    EXPECT_EQ(open.m_apMatches[0], first);
    EXPECT_EQ(open.m_iFileVersion, 2190);
    // fullround counts no empty tips, so a 0 here also shows that no refused read counted them.
    EXPECT_EQ(open.m_ppLines[1]->m_iEmptyTips, 0) << "fullround counts no empty tips itself";
    // A refused read makes no relayout and sets no status text.
    EXPECT_EQ(open.relayouts, 0);
    EXPECT_TRUE(open.statustexts.empty());
    EXPECT_FALSE(open.m_bStatusText);
}

// A round whose line records cannot be had: the reading fails, the user is told both.
class ShortOfMemory : public PoolsRound {
protected:
    // Every line allocation fails, so the read cannot build its lines.
    LineRecord* newlinerecord() override { return nullptr; }
};

TEST_F(DocumentFileTest, ALackOfMemoryFailsTheReading) {
    ShortOfMemory round;
    // The allocation failure is shown first, then the general read error, and the round ends up
    // with no line capacity.
    EXPECT_EQ(load(round, smallfile(2190).data()), 1);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, wxT("a memory allocation failed."));
    EXPECT_EQ(host.messages[1].text, wxT("Error reading the file"));
    EXPECT_EQ(round.m_iLineCapacity, 0);
}

// The machine taken to hold only so many bytes while a test runs; 0 is the machine itself.
class PretendedMachine {
public:
    // Sets the memory the machine is taken to have for as long as the object lives. The destructor
    // restores 0, the real machine, and the deleted copy keeps that restore to once per object.
    explicit PretendedMachine(uint64_t bytes) { pretendmachinememory(bytes); }
    ~PretendedMachine() { pretendmachinememory(0); }
    PretendedMachine(const PretendedMachine&) = delete;
    PretendedMachine& operator=(const PretendedMachine&) = delete;
};

// 2^30 = 1073741824 bytes.
constexpr uint64_t gigabyte = uint64_t{1} << 30;
// 0x8FFFFFF = 150994943 lines.
constexpr int32_t mostlines = 0x8FFFFFF;

// A legal file of a round without a distribution that asks for so many lines.
ByteVector asking(int32_t lines) {
    // Saves an empty round and patches the 32-bit lines-requested field at offset 11.
    PoolsRound round;
    ByteVector bytes = save(round);
    patch32(bytes, 11, lines);
    return bytes;
}

// A name holding bytes that are no character (beyond U+10FFFF) opens with U+FFFD in their place;
// the rest of the file is intact, and the next save writes valid UTF-8 that reads back the same.
TEST_F(DocumentFileTest, ANameOfBytesThatAreNoCharacterOpens) {
    const Bytes small = smallfile(2190);
    ByteVector bytes = small.data();
    // At m0 comes a 16-bit length, and the name's bytes follow two bytes later.
    const size_t name = small.at("m0");
    const unsigned char odd[] = {'a', 0xF4, 0x9F, 0x98, 0x80, 'z'};
    // The two bytes of the fixture's name are removed and the six test bytes put in their place.
    // The stored length is one more than the name's bytes, so it becomes 7, and the five bytes
    // saved later carry 6.
    bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(name) + 2,
                bytes.begin() + static_cast<ptrdiff_t>(name) + 4);
    bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(name) + 2, std::begin(odd), std::end(odd));
    patch16(bytes, name, sizeof odd + 1);

    PoolsRound round;
    ASSERT_EQ(load(round, bytes), 0);
    EXPECT_EQ(round.m_apMatches[0]->m_strName, L"a\uFFFDz");
    // Match 1's name and note reading back intact shows the length still found the end of match
    // 0's name.
    EXPECT_EQ(round.m_apMatches[1]->m_strName, wxT("B"));
    EXPECT_EQ(round.m_apMatches[1]->m_strNote, wxT("n"));
    EXPECT_EQ(round.m_apMatches[0]->m_pTips[8], 2);
    EXPECT_EQ(round.m_ppLines[3]->m_ucRemoved, 1);
    EXPECT_TRUE(host.messages.empty());

    const ByteVector saved = save(round);
    const unsigned char replaced[] = {0x06, 0x00, 'a', 0xEF, 0xBF, 0xBD, 'z'};
    // Match 0's name starts right after the 215-byte header, and EF BF BD is the UTF-8 form of
    // U+FFFD.
    EXPECT_TRUE(std::equal(std::begin(replaced), std::end(replaced), saved.begin() + 215));
    expectreadsback(round);
}

// A file may lawfully ask for 0x8FFFFFF lines, some 120 GB of line records. Whether it is whole
// or only its 215 bytes of header, it is refused with the message of a failed allocation before
// anything is allocated, and the open round stays as it was.
TEST_F(DocumentFileTest, RefusesMoreLinesThanTheMachineHolds) {
    // The whole file and its 215-byte header alone must both be refused.
    const ByteVector whole = asking(mostlines);
    const ByteVector head(whole.begin(), whole.begin() + 215);
    PoolsRound open;
    ASSERT_TRUE(fullround(open));
    const ByteVector before = save(open);
    const struct {
        const char* what;
        uint64_t machine;
        const ByteVector& bytes;
    } cases[] = {
        {"215 bytes on a machine of 1 GB", gigabyte, head},
        {"the whole file on a machine of 1 GB", gigabyte, whole},
        {"215 bytes on this machine", 0, head},
        {"the whole file on this machine", 0, whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PretendedMachine machine(c.machine);
        // A machine large enough for every line record has nothing to refuse, so that case is
        // skipped; with 0 the real machine decides.
        if (memoryfits(PoolsRound::linesmemory(mostlines, 0)))
            continue; // a machine that holds it all has nothing to refuse
        host.clear();
        EXPECT_EQ(load(open, c.bytes), 1);
        ASSERT_EQ(host.messages.size(), 2u);
        EXPECT_EQ(host.messages[0].text, wxT("a memory allocation failed."));
        EXPECT_EQ(host.messages[0].caption, wxT("Message"));
        EXPECT_EQ(host.messages[1].text, wxT("Error reading the file"));
        EXPECT_EQ(host.logs, (std::vector<wxString>{wxT("a memory allocation failed."),
                                                    wxT("Error reading the file")}));
        // The open round keeps its 33 lines of capacity, showing nothing was resized.
        EXPECT_EQ(open.m_iLineCapacity, 33);
        EXPECT_EQ(save(open), before);
    }

    // What the machine holds opens as ever.
    PretendedMachine machine(gigabyte);
    PoolsRound round;
    EXPECT_EQ(load(round, asking(20000)), 0);
    EXPECT_EQ(round.m_iLineCapacity, 20000);
}

// A round that counts the line records it makes.
class CountingRound : public PoolsRound {
public:
    // Counts newlinerecord calls; the base class still makes each record.
    int made = 0;

protected:
    LineRecord* newlinerecord() override {
        ++made;
        return PoolsRound::newlinerecord();
    }
};

// Every 32 lines present take four bytes of the bitmap of removed lines: a file too short for
// the lines it claims is damaged and refused as such, before a single line is made.
TEST_F(DocumentFileTest, RefusesLinesPresentTheFileCannotHold) {
    ByteVector bytes = smallfile(2190).data();
    // 100000 lines present need 100000 / 32 = 3125 groups of four bytes, which is 12500 bytes of
    // bitmap that the test expects the small file to lack.
    patch32(bytes, 11, 100000);
    patch32(bytes, 19, 100000);
    CountingRound round;
    EXPECT_EQ(load(round, bytes), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, wxT("Error reading the file"));
    // No line record was made, so the length check comes before line allocation.
    EXPECT_EQ(round.made, 0);
}

// Under a real address-space limit, in a process of its own so that no other test runs under
// it: the limit leaves room for telling the user, and the refusal is the same. The exit code
// names what went wrong.
TEST_F(DocumentFileTest, RefusesUnderALowAddressSpaceLimit) {
    // The threadsafe style makes the child run this test again from the start, not fork from a
    // partly run process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ByteVector whole = asking(mostlines);
    const ByteVector head(whole.begin(), whole.begin() + 215);
    const auto refuse = [this, &head] {
        // A quarter gigabyte, 268435456 bytes, is left above the current size.
        const uint64_t room = gigabyte / 4;
        // On Linux the first field of /proc/self/statm is the process's total size in pages.
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long long pages = 0;
        if (!statm || std::fscanf(statm, "%llu", &pages) != 1)
            std::_Exit(10);
        std::fclose(statm);
        // The cap is the current address space plus room, so the process can still show messages
        // but cannot hold the lines.
        const rlim_t cap = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + room;
        // Only the soft limit is lowered; the hard limit stays unlimited.
        const rlimit limit{cap, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(11);
        // availablememory must see the new limit, so it may report no more than room.
        if (availablememory() > room)
            std::_Exit(12);
        PoolsRound round;
        if (load(round, head) != 1)
            std::_Exit(13);
        if (host.messages.size() != 2 || host.messages[0].text != "a memory allocation failed.")
            std::_Exit(14);
        // A capacity of 0 shows the refusal came before any line was allocated.
        std::_Exit(round.m_iLineCapacity == 0 ? 0 : 15);
    };
    // The empty pattern accepts any output on stderr; only the exit code is checked.
    EXPECT_EXIT(refuse(), ::testing::ExitedWithCode(0), "");
}

// Fails every write once `limit` bytes have gone through.
class LimitedOutputStream : public wxOutputStream {
public:
    explicit LimitedOutputStream(size_t limit) : m_limit(limit) {}

protected:
    // A write passes whole or not at all: once the total would exceed the limit it sets a write
    // error and returns 0. With a limit of 10, writes of 6 and 4 pass and the next one fails.
    size_t OnSysWrite(const void*, size_t size) override {
        if (m_written + size > m_limit) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        m_written += size;
        return size;
    }

private:
    size_t m_limit;
    size_t m_written = 0;
};

// Every limit below the saved size must make writefile return 1, limit 0 included.
TEST_F(DocumentFileTest, AFailingWriteIsReported) {
    PoolsRound round;
    ASSERT_TRUE(smallround(round));
    const size_t size = save(round).size();
    for (size_t limit = 0; limit < size; ++limit) {
        LimitedOutputStream out(limit);
        EXPECT_EQ(round.writefile(out), 1) << limit;
    }
    // A limit equal to the file's size lets the whole write through, and writefile returns 0.
    LimitedOutputStream enough(size);
    EXPECT_EQ(round.writefile(enough), 0);
}

} // namespace
