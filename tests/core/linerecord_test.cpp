/*
 * Checks how a PoolsRound grows, keeps and gives back its line records, and how line records are
 * ordered. setlinecount and allocatelines grow the arrays of record pointers and masks. ShortRound
 * makes one chosen record allocation fail and counts the records still held. WatchingHost samples
 * that count at each log write, so a shortage can be checked for giving records back before it
 * reports. A death test repeats the shortage under a real address-space limit, and
 * pretendmachinememory sets the machine size that growth is checked against. The LineOrder tests
 * fill fields, call buildsortkey and compare with CmpLines, its probability variants and
 * CmpSortObjects.
 */
#include "linerecord.h"
#include "machinememory.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Runs out of memory at the record of one line index; counts the records it holds.
class ShortRound : public PoolsRound {
public:
    // The value of `created` at which newlinerecord returns null; -1 is never reached because
    // `created` starts at 0 and only rises.
    int failat = -1;
    // Counts every call, the failing one included, because the increment happens before the
    // comparison.
    int created = 0;
    int held = 0; // made and not yet given back through deletelinerecord

protected:
    LineRecord* newlinerecord() override {
        // Post-increment compares the old count: with created reset to 0 and failat 3, calls 0, 1
        // and 2 succeed and the fourth returns null.
        if (created++ == failat)
            return nullptr;
        // Only records that are really made raise held, so a failed call leaves it unchanged.
        ++held;
        return PoolsRound::newlinerecord();
    }
    void deletelinerecord(LineRecord* record) override {
        --held;
        PoolsRound::deletelinerecord(record);
    }
};

// A recorder that runs a check whenever the engine writes to the log.
class WatchingHost : public RecordingHost {
public:
    // Runs before the base class stores the text, so the check sees the round's state at the
    // moment each line is logged.
    std::function<void()> onlog;
    void log(const wxString& text) override {
        if (onlog)
            onlog();
        RecordingHost::log(text);
    }
};

// A record as the round creates it for line `index`.
LineRecord freshline(int index) {
    // Value-initialised, so every field but the two order arrays is zero, as in a new record.
    LineRecord r{};
    // All 13 entries of both order arrays hold the line's own index, which
    // GrowFromNothingToFiveLines checks on new records.
    std::fill_n(r.m_aiOrderAll, 13, index);
    std::fill_n(r.m_aiOrderRemaining, 13, index);
    return r;
}

} // namespace

TEST(LineArrays, GrowFromNothingToFiveLines) {
    PoolsRound round;
    // A new round starts with -1 lines present and no capacity, so setlinecount alone decides the
    // first size.
    EXPECT_EQ(round.m_iLinesPresent, -1);
    EXPECT_EQ(round.m_iLineCapacity, 0);
    ASSERT_TRUE(round.setlinecount(5));
    ASSERT_EQ(round.m_iLineCapacity, 5);
    for (int i = 0; i < 5; ++i) {
        const LineRecord* line = round.m_ppLines[i];
        ASSERT_NE(line, nullptr);
        for (int k = 0; k < 13; ++k) {
            EXPECT_EQ(line->m_aiOrderAll[k], i);
            EXPECT_EQ(line->m_aiOrderRemaining[k], i);
        }
        EXPECT_EQ(line->m_ucRemoved, 0);
        EXPECT_EQ(line->m_ucFailureFlags, 0);
        EXPECT_EQ(line->m_iEmptyTips, 0);
        // New lines start with an empty mask.
        EXPECT_EQ(round.m_pLineMasks[i], 0u);
    }
}

TEST(LineArrays, GrowthKeepsLinesAndNeverShrinks) {
    PoolsRound round;
    ASSERT_TRUE(round.setlinecount(3));
    // Copies the record pointers so it can check that growth keeps the same objects at indices 0
    // to 2 rather than new copies.
    std::vector<LineRecord*> old(round.m_ppLines.get(), round.m_ppLines.get() + 3);
    round.m_ppLines[1]->m_iProbability = 77;
    round.m_pLineMasks[2] = 0x1234;

    ASSERT_TRUE(round.setlinecount(8));
    EXPECT_EQ(round.m_iLineCapacity, 8);
    EXPECT_TRUE(std::equal(old.begin(), old.end(), round.m_ppLines.get()));
    EXPECT_EQ(round.m_ppLines[1]->m_iProbability, 77);
    EXPECT_EQ(round.m_pLineMasks[2], 0x1234u);
    EXPECT_EQ(round.m_pLineMasks[7], 0u);
    EXPECT_EQ(round.m_ppLines[6]->m_aiOrderAll[12], 6);

    // A smaller count only lowers m_iLinesRequested; capacity stays at 8.
    ASSERT_TRUE(round.setlinecount(2));
    EXPECT_EQ(round.m_iLinesRequested, 2);
    EXPECT_EQ(round.m_iLineCapacity, 8);
    EXPECT_EQ(round.m_ppLines[7]->m_aiOrderAll[0], 7) << "records beyond the count stay";

    // allocatelines grows to the larger of the requested and present counts: 2 requested and 11
    // present give a capacity of 11.
    round.m_iLinesPresent = 11; // a read distribution larger than requested
    ASSERT_TRUE(round.allocatelines());
    EXPECT_EQ(round.m_iLineCapacity, 11);

    round.m_iLinesRequested = 0;
    round.m_iLinesPresent = -1;
    EXPECT_TRUE(round.allocatelines()) << "nothing to allocate is no failure";
}

TEST(LineArrays, ShortageReportsAndLeavesEverythingAsItWas) {
    ScopedRecordingHost recorder;
    ShortRound round;
    ASSERT_TRUE(round.setlinecount(4));
    LineRecord* first = round.m_ppLines[0];
    round.created = 0;
    round.failat = 3; // the record of line 7
    // After a failed growth the requested count, capacity and existing pointers are the same as
    // before the call.
    EXPECT_FALSE(round.setlinecount(9));
    EXPECT_EQ(round.m_iLinesRequested, 4);
    EXPECT_EQ(round.m_iLineCapacity, 4);
    EXPECT_EQ(round.m_ppLines[0], first);

    const RecordingHost& host = recorder.host;
    ASSERT_EQ(host.logs.size(), 2u);
    EXPECT_EQ(host.logs[0], wxT("a memory allocation failed."));
    EXPECT_EQ(host.logs[1], wxT("Memory error with tip nr. 8"));
    // Besides the two log lines, exactly one message box is shown, with the first log's text.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, wxT("a memory allocation failed."));
    EXPECT_EQ(host.messages[0].caption, wxT("Message"));

    // Memory is back: the same request succeeds.
    round.failat = -1;
    EXPECT_TRUE(round.setlinecount(9));
    EXPECT_EQ(round.m_iLineCapacity, 9);
    EXPECT_EQ(round.m_ppLines[8]->m_aiOrderAll[3], 8);
}

// Telling the user needs memory too: the records made before the one that failed are given back
// before the first word is logged.
TEST(LineArrays, ShortageGivesBackWhatItMadeBeforeTelling) {
    WatchingHost host;
    EngineHost& previous = enginehost();
    installenginehost(&host);
    ShortRound round;
    ASSERT_TRUE(round.setlinecount(4));
    // Records held with 4 lines, before the failing growth makes any.
    const int before = round.held;
    round.created = 0;
    round.failat = 3;
    std::vector<int> heldatlog;
    host.onlog = [&] { heldatlog.push_back(round.held); };
    EXPECT_FALSE(round.setlinecount(9));
    EXPECT_EQ(heldatlog, (std::vector<int>{before, before}));
    EXPECT_EQ(host.logs.size(), 2u);
    installenginehost(&previous);
}

// The same under a real address-space limit, in a process of its own: the machine is taken to
// be big enough, so the records themselves run out. The exit code names what went wrong.
// AddressSanitizer keeps its heap in address space reserved at start and never meets the limit.
TEST(LineArrays, ShortageUnderALowAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the limit does not reach AddressSanitizer's heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the limit does not reach AddressSanitizer's heap";
#endif
#endif
    // The threadsafe style runs the death test in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports only through its exit code: each failed check has its own code from 10 to
    // 16, and 0 means success. std::_Exit ends it without running destructors.
    const auto runshort = [] {
        ScopedRecordingHost recorder;
        PoolsRound round;
        if (!round.setlinecount(1000))
            std::_Exit(10);
        // 1 << 40 bytes is 1 TiB, so the machine check passes and only the address-space limit can
        // stop the growth.
        pretendmachinememory(uint64_t{1} << 40);
        // The first field of statm is the process's current size in pages; times the page size it
        // gives the address space already in use.
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long long pages = 0;
        if (!statm || std::fscanf(statm, "%llu", &pages) != 1)
            std::_Exit(11);
        std::fclose(statm);
        // 256 << 20 is 256 MiB of room above the current size; the soft limit is current size plus
        // this, and the hard limit stays infinite.
        const rlim_t room = rlim_t{256} << 20;
        const rlimit limit{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + room,
                           RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(12);
        // A million lines take some 800 MB of records.
        if (round.setlinecount(1000000))
            std::_Exit(13);
        // Which record fails depends on memory, so only the start of the tip message is fixed.
        const RecordingHost& host = recorder.host;
        if (host.logs.size() != 2 || host.logs[0] != "a memory allocation failed." ||
            !host.logs[1].StartsWith("Memory error with tip nr. ") || host.messages.size() != 1)
            std::_Exit(14);
        // The failed growth leaves the round at its 1000 lines.
        if (round.m_iLinesRequested != 1000 || round.m_iLineCapacity != 1000)
            std::_Exit(15);
        // What the failed growth made is back: the same limit still holds 100,000 more lines.
        std::_Exit(round.setlinecount(100000) ? 0 : 16);
    };
    // The child must exit with 0; the empty pattern accepts any output on stderr.
    EXPECT_EXIT(runshort(), ::testing::ExitedWithCode(0), "");
}

// Lines beyond what the machine holds are refused before a record or tip is made; up to it
// they are made as ever.
TEST(LineArrays, LinesBeyondTheMachineAreRefusedBeforeAnyIsMade) {
    ScopedRecordingHost recorder;
    ShortRound round;
    ASSERT_TRUE(round.setlinecount(4));
    // Sets the pretended machine size on construction and sets it back to 0 on destruction, the
    // value the machine-memory test uses before reading the real machine.
    struct Machine {
        explicit Machine(uint64_t bytes) { pretendmachinememory(bytes); }
        ~Machine() { pretendmachinememory(0); }
    };
    {
        // A machine of exactly linesmemory(1000, 4) bytes is enough for this growth, so equality
        // passes the check.
        Machine exact(PoolsRound::linesmemory(1000, 4));
        EXPECT_TRUE(round.setlinecount(1000));
    }
    EXPECT_EQ(round.m_iLineCapacity, 1000);
    EXPECT_TRUE(recorder.host.messages.empty());

    // One byte short of linesmemory(2000, 1000): growth is refused before newlinerecord is called,
    // so created stays 0. Only one line is logged, because no record failed to be made.
    Machine small(PoolsRound::linesmemory(2000, 1000) - 1);
    round.created = 0;
    EXPECT_FALSE(round.setlinecount(2000));
    EXPECT_EQ(round.created, 0);
    EXPECT_EQ(round.m_apMatches[0]->m_iTipsCapacity, 1000) << "nor the tips grown";
    EXPECT_EQ(round.m_iLinesRequested, 1000);
    EXPECT_EQ(round.m_iLineCapacity, 1000);
    EXPECT_EQ(recorder.host.logs, std::vector<wxString>{wxT("a memory allocation failed.")});
    ASSERT_EQ(recorder.host.messages.size(), 1u);
    EXPECT_EQ(recorder.host.messages[0].text, wxT("a memory allocation failed."));
    EXPECT_EQ(recorder.host.messages[0].caption, wxT("Message"));
}

TEST(LineArrays, CreateLinesAsksTheViewToRelayout) {
    // Counts calls to relayoutview in place of a real view.
    class ViewedRound : public PoolsRound {
    public:
        int relayouts = 0;

    protected:
        void relayoutview() override { ++relayouts; }
    } round;
    EXPECT_TRUE(round.createlines());
    EXPECT_EQ(round.relayouts, 1);
    EXPECT_EQ(round.m_iLineCapacity, 20) << "the default lines of a new round";
}

TEST(LineArrays, ResetCompliance) {
    PoolsRound round;
    ASSERT_TRUE(round.setlinecount(2));
    for (int i = 0; i < 2; ++i) {
        round.m_ppLines[i]->m_ucFailureFlags = 0xFF;
        std::fill_n(round.m_ppLines[i]->m_aucTipCounts, 6, uint8_t{4});
    }
    // 0xFF comes out as 0x21 and 0x1E comes out as 0, so with true only bits 0x01 and 0x20
    // survive; with false all flags clear.
    round.resetcompliance(true);
    EXPECT_EQ(round.m_ppLines[1]->m_ucFailureFlags, 0x21);
    EXPECT_EQ(
        std::count(round.m_ppLines[1]->m_aucTipCounts, round.m_ppLines[1]->m_aucTipCounts + 6, 0),
        6);
    round.m_ppLines[0]->m_ucFailureFlags = 0x1E;
    round.resetcompliance(true);
    EXPECT_EQ(round.m_ppLines[0]->m_ucFailureFlags, 0);
    round.resetcompliance(false);
    EXPECT_EQ(round.m_ppLines[1]->m_ucFailureFlags, 0);
}

TEST(LineOrder, ComparisonValuesAndProbability) {
    LineRecord a = freshline(3), b = freshline(5);
    a.buildsortkey();
    b.buildsortkey();
    // Equal values except the line index, which sits at the end of the sort key.
    EXPECT_GT(CmpLines(&a, &b), 0) << "all else equal, the later line first";
    EXPECT_LT(CmpLines(&b, &a), 0);
    EXPECT_EQ(CmpLines(&a, &a), 0);

    a.m_iProbability = 10;
    b.m_iProbability = 20;
    EXPECT_LT(CmpLinesProbFirst(&a, &b), 0);
    // CmpLinesProbLast is still positive although a's probability is lower, because the comparison
    // values decide first here.
    EXPECT_GT(CmpLinesProbLast(&a, &b), 0);
    b.m_iProbability = 10;
    EXPECT_GT(CmpLinesProbFirst(&a, &b), 0) << "equal probabilities: the comparison values";
    EXPECT_GT(CmpLinesProbLast(&a, &b), 0);

    // Earlier comparison values outrank later ones; a larger value sorts first.
    a.m_iStatProbability = 900;
    // Slot 0 of the key is m_uiDuplicatesEqualsSeen and slot 1 is m_uiEqualsSeen: b's 2 against
    // a's 0 decides first, so b sorts first. Once b's value is 0, a's 1 in slot 1 puts a first,
    // and m_iStatProbability in slot 31 is never reached.
    a.m_uiEqualsSeen = 1;
    b.m_uiDuplicatesEqualsSeen = 2;
    a.buildsortkey();
    b.buildsortkey();
    EXPECT_GT(CmpLines(&a, &b), 0);
    b.m_uiDuplicatesEqualsSeen = 0;
    b.buildsortkey();
    EXPECT_LT(CmpLines(&a, &b), 0);
}

TEST(LineOrder, SortKeyLayout) {
    LineRecord r = freshline(42);
    // Fills every slot with -7, so a slot that buildsortkey leaves unwritten would show up.
    std::fill_n(r.m_aiCompValues, 33, -7);
    r.m_uiDuplicatesEqualsSeen = 6;
    r.m_uiEqualsSeen = 5;
    const int deviations[6] = {3, -1, 9, 0, 2, 9};
    std::copy(deviations, deviations + 6, r.m_aiDeviations);
    std::iota(r.m_aiEqualsByCount, r.m_aiEqualsByCount + 21, 100);
    r.m_iSpreadTips = 11;
    r.m_iSpreadKinds = 12;
    r.m_iStatProbability = 13;
    r.buildsortkey();
    // Layout: slot 0 duplicates-equals, slot 1 equals, slots 2 to 7 the six deviations in
    // descending order, slots 8 to 28 the 21 equals-by-count values from index 20 down to 0, then
    // spread tips, spread kinds, stat probability and the line index from the order array.
    const int expected[33] = {6,   5,   9,   9,   3,   2,   0,   -1,  120, 119, 118,
                              117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107,
                              106, 105, 104, 103, 102, 101, 100, 11,  12,  13,  42};
    EXPECT_TRUE(std::equal(expected, expected + 33, r.m_aiCompValues));
}

TEST(LineOrder, ResetDecimateValues) {
    LineRecord r = freshline(0);
    r.m_aiDeviations[5] = 4;
    r.m_iStatProbability = 300;
    r.m_iSpreadKinds = 2;
    r.m_aiEqualsByCount[20] = 1;
    r.m_uiEqualsSeen = 3;
    r.m_ullDuplicatePartners = 9;
    r.m_aiDuplicatesEqualsRemaining[7] = 5;
    r.m_iProbability = 512;
    // With true the deviation and spread values are cleared while the equals and duplicate data
    // stay.
    r.resetdecimatevaluesinlines(true);
    EXPECT_EQ(r.m_aiDeviations[5], 0);
    EXPECT_EQ(r.m_iStatProbability, 0);
    EXPECT_EQ(r.m_iSpreadKinds, 0);
    EXPECT_EQ(r.m_aiEqualsByCount[20], 1) << "equals data kept";
    EXPECT_EQ(r.m_aiDuplicatesEqualsRemaining[7], 5);
    // With false the equals and duplicate data go as well; m_iProbability is cleared by neither
    // call.
    r.resetdecimatevaluesinlines(false);
    EXPECT_EQ(r.m_aiEqualsByCount[20], 0);
    EXPECT_EQ(r.m_uiEqualsSeen, 0u);
    EXPECT_EQ(r.m_ullDuplicatePartners, 0u);
    EXPECT_EQ(r.m_aiDuplicatesEqualsRemaining[7], 0);
    EXPECT_EQ(r.m_iProbability, 512) << "not analysis data of the decimation";
}

TEST(LineOrder, SortObjectsByMainKeyThenLowThenHighUnsigned) {
    std::vector<SortObject> objects = {
        {0, 5, 0, 2}, {1, 0, 0xFFFFFFFFu, 1}, {2, 0xFFFFFFFFu, 0, 1}, {3, 0, 1, 1}, {4, 7, 7, 0}};
    std::sort(objects.begin(), objects.end(),
              [](SortObject a, SortObject b) { return CmpSortObjects(&a, &b) < 0; });
    std::vector<int> order;
    for (const SortObject& o : objects)
        order.push_back(o.m_iLine);
    // The last field decides first (0, then 1, then 2). Among the three with 1, the second field
    // and then the third are compared as unsigned: 0 and 0 tie, and 1 beats 0xFFFFFFFF; 0xFFFFFFFF
    // sorts after 0 rather than as -1.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 2, 0}));

    SortObject same = objects[2];
    SortObject* p = &objects[2];
    SortObject* q = &same;
    // CmpSortObjectsPtr compares the objects behind two pointers to pointers, so a copy at another
    // address compares equal.
    EXPECT_EQ(CmpSortObjectsPtr(&p, &q), 0);
}
