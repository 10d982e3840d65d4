#include "numbers.h"
#include "optimizer.h"
#include "paircounting.h"
#include "poolsround.h"
#include "recordinghost.h"
#include "sidebyside.h"
#include "workerpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Chances (home, away) of a realistic round of 13 matches.
const int kChances[13][2] = {{450, 250}, {500, 200}, {400, 300}, {350, 350}, {600, 150},
                             {310, 400}, {450, 300}, {550, 200}, {380, 320}, {420, 280},
                             {330, 330}, {480, 260}, {520, 230}};

// A round that counts how often it was marked modified, and whose pooled attempts can be made
// to fail.
class CountingRound : public PoolsRound {
public:
    int modified = 0;
    int attempts = 0;
    int failfrom = -1; // the pooled attempts fail from this round on
    void markmodified() override { ++modified; }

protected:
    bool calculatepooledround(PoolsRound& sub) override {
        ++attempts;
        const bool placed = PoolsRound::calculatepooledround(sub);
        return placed && (failfrom < 0 || m_iRoundIndex < failfrom);
    }
};

class CalculationTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    AppOptions& app = host.appoptions;

    void SetUp() override {
        app.iMatches = 13;
        app.iRounds = 3;
        app.bFixedRandomSeedActive = true;
        // Short rounds: most tests look at the run, not at how good its lines get.
        app.iUnsuccessfulTries = 3;
        app.iExtraTries = 0;
    }

    // The realistic chances; with home and away given, the matches from `from` on get those.
    std::unique_ptr<CountingRound> newround(int lines, int home = -1, int away = -1, int from = 0) {
        app.iLines = lines;
        auto round = std::make_unique<CountingRound>();
        EXPECT_TRUE(round->createlines());
        for (int m = 0; m < 13; ++m) {
            const bool given = home >= 0 && m >= from;
            round->m_apMatches[m]->m_aiChances[0] = given ? home : kChances[m][0];
            round->m_apMatches[m]->m_aiChances[1] = given ? away : kChances[m][1];
        }
        round->refreshderiveddata();
        return round;
    }

    // The round with every kind of condition, a filter and pooling: matches 11 to 13 are
    // pooled, one of them floats, so every line leaves two of them empty.
    std::unique_ptr<CountingRound> realisticround(int lines) {
        std::fill_n(app.abConditionsOn, 4, true);
        app.aiProbability[0] = app.aiProbability[1] = 50;
        for (int m = 0; m < 20; ++m)
            app.abNoDuplicates[m] = m < 6;
        for (int j = 0; j < 3; ++j)
            for (int v = 0; v < 2; ++v)
                app.aiConditions1X2[j][v] = app.aiConditionsFavourites[j][v] = 60;
        app.bPoolingOn = true;
        app.abPooled[10] = app.abPooled[11] = app.abPooled[12] = true;
        app.iFloating = 1;
        auto round = newround(lines);
        auto* sequence = new FilterSequence(round.get());
        for (int row = 0; row < 3; ++row) {
            FilterItem cell(round.get());
            cell.parse(wxT("2"), row);
            sequence->m_aItems.push_back(cell);
        }
        round->m_pStdFilterSet->m_aSequences.push_back(sequence);
        round->mergefilters(false);
        round->refreshderiveddata();
        return round;
    }

    // What the Calculate command does around the run: a fresh window, the filter kind.
    void calculate(PoolsRound& round) {
        host.flags = CalculationFlags();
        round.m_bFilterKind = !round.m_pMergedFilterSet->m_aSequences.empty();
        round.calculatedistribution();
    }

    // Two short rounds of the default options, or of every kind of condition (realistic), on
    // the threads given (a round stops at every 40th yield); answers the lines.
    std::vector<std::vector<int>> shortcalculation(int threads, int lines, bool realistic = false) {
        setenginethreads(threads);
        host.clear();
        host.clockstep = 50;
        app = AppOptions();
        SetUp();
        app.iRounds = 2;
        int yields = 0;
        host.onyield = [&yields](RecordingHost& h) {
            if (++yields % 40 == 0)
                h.flags.m_iStopRound = 1;
        };
        auto round = realistic ? realisticround(lines) : newround(lines);
        calculate(*round);
        setenginethreads(0);
        return tipsof(*round);
    }

    // Parks worker 1 in its unit until its calculation has ended, and runs calculations until it
    // has taken a unit: on a busy machine it may take none in one. Each must give the reference
    // lines. False when it took none in 20.
    bool parkworker1(const std::vector<std::vector<int>>& reference, int threads, int lines,
                     bool realistic = false) {
        SideBySideJudging::park(1, SideBySideJudging::Park::ended);
        for (int attempt = 0; attempt < 20 && SideBySideJudging::roads().endedparks == 0; ++attempt)
            EXPECT_EQ(shortcalculation(threads, lines, realistic), reference);
        return SideBySideJudging::roads().endedparks > 0;
    }

    static std::vector<std::vector<int>> tipsof(const PoolsRound& round) {
        std::vector<std::vector<int>> tips;
        for (int m = 0; m < round.m_iMatches; ++m)
            tips.emplace_back(round.m_apMatches[m]->m_pTips.get(),
                              round.m_apMatches[m]->m_pTips.get() + round.m_iLinesPresent);
        return tips;
    }

    // A log line that is text, or with within true holds it.
    bool logged(const wxString& text, bool within = false) const {
        return std::any_of(host.logs.begin(), host.logs.end(), [&](const wxString& line) {
            return within ? line.Contains(text) : line == text;
        });
    }
};

} // namespace

TEST_F(CalculationTest, ARealisticRoundIsCalculatedAndComplies) {
    app.iUnsuccessfulTries = 10;
    app.iExtraTries = 10;
    auto round = realisticround(40);
    ASSERT_TRUE(round->m_bPoolingEffective);
    ASSERT_TRUE(round->m_aiRestricts[0] & 1);
    ASSERT_TRUE(round->m_aiRestricts[1]);
    ASSERT_TRUE(round->m_aiRestricts[2]);
    ASSERT_TRUE(round->m_aiRestricts[3]);
    const ProbabilityRange range = round->m_aProbabilityRanges[1];
    round->m_iSortMode = 3;
    calculate(*round);

    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(round->m_iLinesPresent, 40);
    EXPECT_EQ(round->m_iMatchesInTips, 13);
    EXPECT_TRUE(round->m_bDistributionValid);
    EXPECT_TRUE(round->m_bAnalysisAvailable);
    EXPECT_TRUE(round->alltipsmatchtargets());
    EXPECT_EQ(round->m_iPooledRounds, 10);
    EXPECT_EQ(round->m_iRoundIndex, 3);
    const wxString status = host.label(CalcLabel::status, 1);
    EXPECT_TRUE(status.StartsWith(wxT("3/3 rounds passed, best so far: "))) << status;
    EXPECT_FALSE(status.EndsWith(wxT("old"))) << status;

    const int lines = round->m_iLinesPresent;
    std::set<std::vector<int>> marked;
    for (int line = 0; line < lines; ++line) {
        int tips[3] = {0, 0, 0};
        int kinds[3] = {0, 0, 0};
        int empty = 0;
        int twos = 0;
        int chances = 0;
        std::vector<int> onmarked;
        for (int m = 0; m < 13; ++m) {
            const int tip = round->m_apMatches[m]->m_pTips[line];
            ASSERT_LE(tip, 3);
            if (tip == 3) {
                EXPECT_GE(m, 10) << "only pooled matches stay empty";
                ++empty;
            } else {
                ++tips[tip];
                ++kinds[round->m_aiRankOfTip[m][tip]];
                chances += round->m_apMatches[m]->getchance(tip, true);
            }
            twos = tip == 2 ? twos + 1 : 0;
            EXPECT_LT(twos, 3) << "line " << line << " contains the filter";
            if (m < 6)
                onmarked.push_back(tip);
        }
        EXPECT_EQ(empty, 2) << "line " << line;
        const int probability = div_arr(chances, 11);
        EXPECT_GE(probability, range.m_iMinimum) << "line " << line;
        EXPECT_LE(probability, range.m_iMaximum) << "line " << line;
        EXPECT_EQ(round->m_ppLines[line]->m_iEmptyTips, 2);
        for (int j = 0; j < 3; ++j) {
            EXPECT_GE(tips[j], round->m_aiLimits[0][j][0]) << "line " << line << " tip " << j;
            EXPECT_LE(tips[j], round->m_aiLimits[0][j][1]) << "line " << line << " tip " << j;
            EXPECT_GE(kinds[j], round->m_aiLimits[1][j][0]) << "line " << line << " kind " << j;
            EXPECT_LE(kinds[j], round->m_aiLimits[1][j][1]) << "line " << line << " kind " << j;
        }
        EXPECT_TRUE(marked.insert(onmarked).second) << "line " << line << " is a duplicate";
    }

    // What was in force is now the state as calculated.
    EXPECT_TRUE(round->areconditionsunchanged());
    EXPECT_EQ(round->m_aiKindOnAsCalculated[4], 1);
    EXPECT_EQ(round->m_pMergedFilterSetAsCalculated->m_aSequences.size(), 1u);
    EXPECT_TRUE(round->m_bMergedFilterUnchanged);
    EXPECT_TRUE(round->m_bPoolingEffectiveAsCalculated);
    EXPECT_EQ(round->m_apMatches[4]->m_aiChancesAsCalculated[0], 600);
    EXPECT_EQ(round->m_iSortMode, 0) << "an unsorted round is sorted by tips";
    EXPECT_TRUE(round->m_aucSorted[0]);
    EXPECT_TRUE(round->m_bUnsavedCalculatedDistribution);
    EXPECT_EQ(round->modified, 1);
    EXPECT_EQ(round->m_iPotentialRequest, 3);
    for (int m = 0; m < 20; ++m)
        EXPECT_EQ(round->m_apMatches[m]->m_iLineMapSize, 0) << "line maps are freed";
}

TEST_F(CalculationTest, TheReproducibleGeneratorGivesIdenticalLines) {
    auto first = realisticround(24);
    calculate(*first);
    auto second = realisticround(24);
    calculate(*second);
    ASSERT_EQ(first->m_iLinesPresent, 24);
    EXPECT_EQ(tipsof(*first), tipsof(*second));
}

namespace {

const char* passname(PairCounting variant) {
    switch (variant) {
    case PairCounting::scalar:
        return "scalar";
    case PairCounting::planes:
        return "portable";
    case PairCounting::avx2:
        return "AVX2";
    case PairCounting::avx512:
        return "AVX-512";
    default:
        return "fastest";
    }
}

} // namespace

// The faster passes and the threads change nothing a user sees: under the fixed seed every pass
// on any number of threads gives the lines, the equals and everything the window showed that
// the plain scalar pass on one thread gives.
TEST_F(CalculationTest, EveryPassAndThreadCountGivesTheSameCalculation) {
    struct Run {
        std::vector<std::vector<int>> tips;
        std::vector<int32_t> equals;
        std::map<std::pair<CalcLabel, int>, wxString> labels;
        std::map<std::pair<CalcGauge, int>, int> gauges;
        int64_t clock = 0;
        bool operator==(const Run&) const = default;
    };
    // 0 the default options, 1 conditions, 2 a few lines of equally likely tips: many exchanges
    // change nothing and only the first of a line in slot 0 is kept.
    auto calculation = [&](int kind, PairCounting variant, int threads, int perrun = 0,
                           int perunit = 0) {
        setpaircounting(variant);
        setenginethreads(threads);
        DistributionOptimizer::setexchangesperrun(perrun);
        DistributionOptimizer::setpartnersperunit(perunit);
        host.clear();
        host.clockstep = 50; // the first round measures its speed, the window is served often
        app = AppOptions();
        app.iMatches = 13;
        app.iRounds = 2;
        app.iUnsuccessfulTries = 3;
        app.iExtraTries = 1;
        app.bFixedRandomSeedActive = true;
        if (kind == 1) {
            app.abConditionsOn[0] = app.abConditionsOn[1] = true;
            for (int j = 0; j < 3; ++j)
                app.aiConditions1X2[j][0] = app.aiConditions1X2[j][1] = 40;
        }
        auto round = kind == 2 ? newround(12, 334, 333) : newround(kind == 1 ? 90 : 140);
        // Rounds of a few tries each: a round improves for as long as it finds better lines.
        int yields = 0;
        host.onyield = [&yields](RecordingHost& h) {
            if (++yields % 15 == 0)
                h.flags.m_iStopRound = 1;
        };
        calculate(*round);
        const int32_t* equals = &round->m_aiEqualsHistogram[0][0];
        return Run{tipsof(*round), std::vector<int32_t>(equals, equals + 2 * 21), host.labels,
                   host.gauges, host.clock};
    };
    const int all = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    // Runs of 1 and 3 exchanges: the judging side by side takes up partners in the middle.
    // Units of 2 and 5 partners: a unit ends at the partner that keeps an exchange, and the
    // last unit of a stretch may be shorter.
    const struct {
        PairCounting variant;
        int threads;
        int perrun = 0;
        int perunit = 0;
    } runs[] = {{PairCounting::automatic, 3, 1}, {PairCounting::scalar, 2, 3},
                {PairCounting::planes, 1},       {PairCounting::avx2, 1},
                {PairCounting::avx512, 1},       {PairCounting::automatic, 2},
                {PairCounting::scalar, all},     {PairCounting::automatic, all},
                {PairCounting::scalar, 3, 0, 2}, {PairCounting::automatic, 3, 0, 5}};
    for (int kind : {0, 1, 2}) {
        const Run reference = calculation(kind, PairCounting::scalar, 1);
        for (const auto& run : runs) {
            const char* pass = passname(run.variant);
            if (!paircountingavailable(run.variant)) {
                std::cout << "[   NOTE   ] the " << pass
                          << " pass skipped: the processor lacks its instructions\n";
                continue;
            }
            EXPECT_TRUE(calculation(kind, run.variant, run.threads, run.perrun, run.perunit) ==
                        reference)
                << "the " << pass << " pass on " << run.threads << " threads, runs of "
                << run.perrun << ", units of " << run.perunit << ", round " << kind;
        }
    }
    setpaircounting(PairCounting::automatic);
    setenginethreads(0);
    DistributionOptimizer::setexchangesperrun(0);
    DistributionOptimizer::setpartnersperunit(0);
}

// The lines of a fixed seed are the calculation's promise to the user: a change that makes it
// faster must leave them as they were. Many lines keep an exchange every few partners, so the
// threads' judging takes up partners and starts again from new lines many times per pass.
TEST_F(CalculationTest, TheFixedSeedGivesTheLinesItAlwaysGave) {
    struct Case {
        const char* name;
        int lines;
        bool conditions;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"400 lines, default options", 400, false, 6762190407788767419ull},
        {"60 lines, conditions, a filter and pooling", 60, true, 11013845473317826030ull},
    };
    for (const Case& c : cases) {
        for (int threads : {1, 4, 8}) {
            uint64_t hash = 1469598103934665603ull;
            for (const std::vector<int>& match : shortcalculation(threads, c.lines, c.conditions))
                for (int tip : match) {
                    hash ^= static_cast<uint64_t>(tip) + 1;
                    hash *= 1099511628211ull;
                }
            EXPECT_EQ(hash, c.fingerprint) << c.name << " on " << threads << " threads";
        }
    }
    setenginethreads(0);
}

// Short of memory or of threads the calculation goes on with the threads it can have, down to
// the calling thread alone, gives the lines one thread gives and says so in the session log.
TEST_F(CalculationTest, ThreadsOrPlaneCopiesThatCannotBeHadLeaveFewerThreads) {
    struct Case {
        const char* name;
        int asked;
        int failstart;      // the worker start that fails, 0 none
        int failcopy;       // the plane copy that fails, 0 none
        const char* logged; // nothing when every thread could be had
    } const cases[] = {
        {"every thread", 4, 0, 0, nullptr},
        {"the third worker cannot start", 4, 3, 0, "runs on 3 of 4 threads"},
        {"no worker can start", 4, 1, 0, "runs on 1 of 4 threads"},
        {"no planes for four threads", 4, 0, 20, "runs on 2 of 4 threads"},
        {"no planes for a second thread", 2, 0, 1, "runs on 1 of 2 threads"},
    };
    // The plane copies are made and judged on the planes.
    setpaircounting(PairCounting::planes);
    const auto reference = shortcalculation(1, 300);
    for (const Case& c : cases) {
        WorkerPool::failthreadstart(c.failstart);
        LinePlanes::failcopy(c.failcopy);
        EXPECT_EQ(shortcalculation(c.asked, 300), reference) << c.name;
        WorkerPool::failthreadstart(0);
        LinePlanes::failcopy(0);
        const auto said = std::find_if(host.logs.begin(), host.logs.end(), [](const wxString& l) {
            return l.Contains(wxT("threads"));
        });
        if (c.logged) {
            ASSERT_NE(said, host.logs.end()) << c.name;
            EXPECT_TRUE(said->Contains(c.logged)) << c.name << ": " << *said;
        } else {
            EXPECT_EQ(said, host.logs.end()) << c.name;
        }
    }
    setpaircounting(PairCounting::automatic);
}

// The rare roads of the judging side by side, taken on purpose by parking the one worker
// beside the calling thread, give the lines one thread gives. The calling thread waits until the
// parked worker has come to its place, so that each road is taken in one calculation however
// busy the machine.
TEST_F(CalculationTest, EveryRareRoadOfTheJudgingGivesTheLinesOfOneThread) {
    using Park = SideBySideJudging::Park;
    using Roads = SideBySideJudging::Roads;
    struct Case {
        const char* name;
        Park where;
        int Roads::*taken; // the road that must have been taken
    } const cases[] = {
        {"a unit judged a second time", Park::unit, &Roads::secondjudges},
        {"the parked judge's outcome refused", Park::unit, &Roads::refused},
        {"a judge late in a finished pipeline", Park::unit, &Roads::latejudges},
        {"the calling thread passes over a pipeline a late worker holds", Park::pipeline,
         &Roads::pipelineskips},
        {"the calling thread counts a share of the pairs a parked worker took", Park::count,
         &Roads::countedover},
        {"the calling thread judges a stretch again when a worker keeps its pipeline's lock",
         Park::lock, &Roads::abandoned},
    };
    // Many stretches in a pass: the calling thread comes back to a pipeline before the pass ends
    // and the workers land.
    const auto reference = shortcalculation(1, 1000);
    for (const Case& c : cases) {
        // No worker of an earlier calculation is left to take the park.
        sharedworkers::endall();
        SideBySideJudging::park(1, c.where);
        EXPECT_EQ(shortcalculation(2, 1000), reference) << c.name;
        SideBySideJudging::park(0, Park::none);
        // Landed, the parked worker has handed in what it judged late.
        sharedworkers::endall();
        const Roads roads = SideBySideJudging::roads();
        EXPECT_GT(roads.*c.taken, 0) << c.name;
        EXPECT_EQ(roads.parkedtoolong, 0) << c.name << ": the calling thread waited for it";
    }
}

// A worker that lost its core may judge on after its calculation has ended and the round and
// its optimisers are gone: nobody waited for it, it scores from what its judging owns (under
// AddressSanitizer a read of the gone optimiser fails), and the lines are those of one thread.
TEST_F(CalculationTest, AJudgeLateAfterTheCalculationEndedReadsOnlyItsOwn) {
    using Park = SideBySideJudging::Park;
    // Conditions and a filter: the judges' scores read them.
    const auto reference = shortcalculation(1, 300, true);
    const bool parked = parkworker1(reference, 4, 300, true);
    EXPECT_EQ(SideBySideJudging::roads().endedjudges, 0) << "the parked worker went on early";
    // Let go, with its round gone: it judges its unit and hands it in late.
    SideBySideJudging::park(0, Park::none);
    ASSERT_TRUE(parked) << "worker 1 took no unit in 20 calculations";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (SideBySideJudging::roads().endedjudges == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const SideBySideJudging::Roads roads = SideBySideJudging::roads();
    EXPECT_EQ(roads.endedjudges, 1);
    EXPECT_GT(roads.landedjudges, 0);
    EXPECT_GT(roads.refused, 0);
    EXPECT_EQ(roads.parkedtoolong, 0);
}

// The process keeps its workers between calculations. Calculations back to back, while a worker
// of an earlier one has lost its core and not landed, keep no more workers than the most one
// calculation asked for, have all the threads they asked for and give the lines of one thread.
TEST_F(CalculationTest, KeptThreadsAreNoMoreThanOneCalculationAskedFor) {
    using Park = SideBySideJudging::Park;
    const auto reference = shortcalculation(1, 60);
    // One worker kept, late: it waits in a unit until it is let go.
    sharedworkers::endall();
    const bool parked = parkworker1(reference, 2, 60);
    int most = 1;
    for (int c = 0; c < 8 && parked; ++c) {
        const int threads = 2 + c * 7 % 15;
        most = std::max(most, threads - 1);
        EXPECT_EQ(shortcalculation(threads, 60), reference) << "on " << threads << " threads";
        EXPECT_FALSE(logged(wxT("threads"), true)) << "on " << threads << " threads";
        EXPECT_LE(sharedworkers::kept(), most) << "after " << threads << " threads";
    }
    SideBySideJudging::park(0, Park::none);
    EXPECT_TRUE(parked) << "worker 1 took no unit in 20 calculations";
    // Let go, it lands, and so do the calculations' work that waited for it.
    sharedworkers::endall();
}

// Resetting the kept workers waits for one still finishing an earlier calculation and ends it
// too: kept, it would be reused by the next calculation, whatever that one may start.
TEST_F(CalculationTest, AResetOfTheKeptWorkersWaitsForOneStillAtWork) {
    using Park = SideBySideJudging::Park;
    const auto reference = shortcalculation(1, 60);
    sharedworkers::endall();
    const bool parked = parkworker1(reference, 2, 60);
    // Let go, worker 1 goes on with its unit a moment later: the reset comes before it lands.
    SideBySideJudging::park(0, Park::none);
    ASSERT_TRUE(parked) << "worker 1 took no unit in 20 calculations";
    sharedworkers::endall();
    EXPECT_EQ(sharedworkers::kept(), 0);
    EXPECT_EQ(SideBySideJudging::roads().endedjudges, 1) << "the reset did not wait for it";
}

TEST_F(CalculationTest, NoImprovementKeepsTheOldDistribution) {
    // Three lines and three equally likely tips: every distribution has the same score.
    auto round = newround(3, 334, 333);
    calculate(*round);
    ASSERT_TRUE(round->m_bDistributionValid);
    EXPECT_FALSE(logged(wxT("Calculation brought no improvement.")));
    EXPECT_EQ(round->modified, 1);
    const auto tips = tipsof(*round);

    round->m_iRounds = 4;
    calculate(*round);
    EXPECT_TRUE(logged(wxT("Calculation brought no improvement.")));
    EXPECT_EQ(tipsof(*round), tips);
    EXPECT_TRUE(round->m_bDistributionValid);
    EXPECT_EQ(round->modified, 1) << "nothing changed";
    EXPECT_EQ(host.label(CalcLabel::status, 1), wxT("4/4 rounds passed, best so far: old"));
    EXPECT_EQ(host.label(CalcLabel::best), wxT("best: old distribution"));
}

TEST_F(CalculationTest, AnOldDistributionThatBreaksTheConditionsIsReplaced) {
    // Three lines of one tip each: valid, as different as lines can be, and far outside the
    // limits of the tips condition.
    app.abConditionsOn[1] = true;
    for (int j = 0; j < 3; ++j)
        app.aiConditions1X2[j][0] = app.aiConditions1X2[j][1] = 50;
    auto round = newround(3, 334, 333);
    for (int m = 0; m < 13; ++m) {
        MatchRecord* match = round->m_apMatches[m];
        for (int line = 0; line < 3; ++line)
            match->settip(line, line);
        match->m_bHasTips = true;
    }
    round->m_iLinesPresent = 3;
    for (int m = 0; m < 13; ++m)
        round->m_apMatches[m]->counttips();
    round->refreshderiveddata();
    ASSERT_TRUE(round->m_bDistributionValid);
    ASSERT_TRUE(round->m_aiRestricts[1]);

    calculate(*round);
    EXPECT_FALSE(logged(wxT("Calculation brought no improvement.")));
    for (int line = 0; line < 3; ++line) {
        int ones = 0;
        for (int m = 0; m < 13; ++m)
            ones += round->m_apMatches[m]->m_pTips[line] == 0 ? 1 : 0;
        EXPECT_GE(ones, round->m_aiLimits[0][0][0]) << "line " << line;
        EXPECT_LE(ones, round->m_aiLimits[0][0][1]) << "line " << line;
    }
}

TEST_F(CalculationTest, AFrozenWindowIsThawedAtTheEnd) {
    auto round = newround(10);
    host.flags.m_iFrozen = 1;
    round->calculatedistribution();
    EXPECT_EQ(host.flags.m_iFrozen, 0);
    EXPECT_TRUE(host.label(CalcLabel::status, 1).EndsWith(wxT(" (frozen window)")));
    EXPECT_EQ(host.gauge(CalcGauge::rounds), 3);
    EXPECT_EQ(host.label(CalcLabel::rounds), wxString());
    EXPECT_EQ(host.gauge(CalcGauge::unsuccessful), 0) << "the gauges of the tries are reset";
}

TEST_F(CalculationTest, StoppingEndsWithTheBestSoFar) {
    struct Case {
        const char* name;
        int round;    // the round in which the window's command comes
        int command;  // 0 stop the round, 1 no more rounds, 2 stop the calculation
        int expected; // rounds passed
    } const cases[] = {
        {"stop the round", 0, 0, 4},
        {"no more rounds", 1, 1, 2},
        {"stop the calculation", 0, 2, 1},
        {"stop the calculation later", 2, 2, 3},
    };
    for (const Case& c : cases) {
        app.iRounds = 4;
        auto round = newround(30);
        PoolsRound* calculated = round.get();
        int yields = 0;
        bool given = false;
        host.onyield = [&](RecordingHost& h) {
            if (given || calculated->m_iRoundIndex != c.round || ++yields < 5)
                return;
            given = true;
            if (c.command == 0)
                h.flags.m_iStopRound = 1;
            if (c.command == 1) {
                h.flags.m_iNoMoreRounds = 1;
                h.flags.m_bNoMoreRoundsByUser = true;
            }
            if (c.command == 2)
                h.flags.m_iStopCalculation = 1;
        };
        calculate(*round);
        host.onyield = nullptr;
        EXPECT_EQ(round->m_iRoundIndex, c.expected) << c.name;
        EXPECT_EQ(host.flags.m_iStopRound, 0) << c.name;
        EXPECT_EQ(round->m_iLinesPresent, 30) << c.name;
        EXPECT_TRUE(round->m_bDistributionValid) << c.name;
        EXPECT_TRUE(round->alltipsmatchtargets()) << c.name;
        EXPECT_EQ(round->m_pCurrentOptimizer, nullptr) << c.name;
    }
}

TEST_F(CalculationTest, TheLastRoundDisablesTheRoundCommands) {
    app.iRounds = 1;
    auto round = newround(10);
    calculate(*round);
    EXPECT_EQ(host.flags.m_iNoMoreRounds, 1) << "set at the start of the only round";
    const auto& commands = host.commands;
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::make_pair(7606, false)),
              commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::make_pair(7605, false)),
              commands.end());
    EXPECT_EQ(round->m_iRoundIndex, 1);
}

TEST_F(CalculationTest, NothingToImproveEndsAfterTheFirstRound) {
    app.iRounds = 5;
    auto round = newround(12, 1000, 0, 1);
    calculate(*round);
    EXPECT_EQ(round->m_iRoundIndex, 5);
    EXPECT_EQ(std::find(host.commands.begin(), host.commands.end(), std::make_pair(7606, false)),
              host.commands.end())
        << "the last round never started";
    EXPECT_TRUE(round->m_bDistributionValid);
}

TEST_F(CalculationTest, PooledSubCalculationRounds) {
    const int cases[][2] = {{1, 10},  {50, 10}, {51, 11}, {100, 10}, {199, 6},  {200, 5},
                            {499, 5}, {500, 4}, {799, 4}, {800, 3},  {10000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(PoolsRound::getpooledrounds(c[0]), c[1]) << c[0] << " lines";
}

TEST_F(CalculationTest, EmptyTipsThatCannotBePlacedAbortAFirstCalculation) {
    auto round = realisticround(12);
    round->failfrom = 0;
    calculate(*round);
    EXPECT_EQ(round->attempts, 3);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, wxT("Message"));
    EXPECT_TRUE(host.messages[0].text.StartsWith(wxT("Calculation aborted:\n\n")));
    EXPECT_TRUE(logged(wxT("Calculation aborted: The application found no correct distribution "
                           "for the empty tips.")));
    EXPECT_EQ(round->m_iLinesPresent, -1) << "the round is left as it was";
    EXPECT_EQ(round->modified, 0);
    EXPECT_EQ(round->m_aiKindOnAsCalculated[1], 0);
}

TEST_F(CalculationTest, EmptyTipsThatCannotBePlacedSkipTheRound) {
    // Round 0 places them; rounds 1 and 2 deal nothing and must not replace its lines.
    auto round = realisticround(12);
    round->failfrom = 1;
    calculate(*round);
    EXPECT_EQ(round->attempts, 7);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(round->m_iLinesPresent, 12);
    EXPECT_TRUE(round->m_bDistributionValid);
    EXPECT_TRUE(round->alltipsmatchtargets());
    EXPECT_TRUE(host.label(CalcLabel::status, 1).EndsWith(wxT("best so far: 1")));

    // A valid distribution: every round is skipped and the old lines stay.
    const auto tips = tipsof(*round);
    round->failfrom = 0;
    round->attempts = 0;
    calculate(*round);
    EXPECT_EQ(round->attempts, 9) << "three attempts in each of three rounds";
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(logged(wxT("Calculation brought no improvement.")));
    EXPECT_EQ(tipsof(*round), tips);
    EXPECT_TRUE(round->m_bDistributionValid);
}
