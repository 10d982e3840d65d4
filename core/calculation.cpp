// The calculation run: the rounds of dealing and improvement, the pooled sub-calculation that
// decides in which lines each pooled match stays empty, and the write-back of the best
// distribution with everything that is taken over as calculated.
#include "commandids.h"
#include "poolsround.h"

#include "enginehost.h"
#include "optimizer.h"
#include "random.h"

#include <wx/intl.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

using Comp = DistributionOptimizer::Comp;

std::unique_ptr<DistributionOptimizer> newoptimizer(PoolsRound* round) {
    std::unique_ptr<DistributionOptimizer> optimizer(new (std::nothrow)
                                                         DistributionOptimizer(round));
    if (!optimizer)
        nomemoryexit();
    return optimizer;
}

// The best so far takes over the round's distribution and becomes its own template.
void keepasbest(std::unique_ptr<DistributionOptimizer>& best, PoolsRound* round,
                const DistributionOptimizer& from) {
    if (!best)
        best = newoptimizer(round);
    best->copyfrom(from);
    best->m_pTemplate = best.get();
}

// The deviation of a count from its limits: what the score counts for the tips and favourites.
int deviation(int count, const int32_t limits[2]) {
    if (count < limits[0])
        return std::min(limits[0] - count, 20);
    if (count > limits[1])
        return std::min(count - limits[1], 20);
    return 0;
}

// The round's present distribution as the score of the optimiser that stands for it, from the
// analysis the round keeps of it.
void scoreold(PoolsRound& round, DistributionOptimizer& old, bool immediately) {
    uint64_t* c = old.m_cmpRecorded.m_aullCounters;
    for (int e = 0; e <= 20; ++e)
        c[e] = static_cast<uint64_t>(std::max(round.m_aiEqualsHistogram[0][e], 0));
    c[Comp::DUPLICATES] = static_cast<uint64_t>(
        std::max(round.m_aiEqualsHistogram[1][std::clamp(old.m_iNoDuplicatesCount, 0, 20)], 0));

    const int matches = std::clamp(round.m_iMatches, 0, 20);
    const int lines = std::min(round.m_iLinesRequested, round.m_iLineCapacity);
    for (int kind = 1; kind <= 2; ++kind) {
        if (!old.m_aiRestricts[kind])
            continue;
        uint64_t* deviations = c + Comp::DEVIATIONS + 21 * (kind - 1);
        std::fill_n(deviations, 21, uint64_t{0});
        for (int line = 0; line < lines; ++line) {
            int counts[3] = {0, 0, 0};
            for (int m = 0; m < matches; ++m) {
                const MatchRecord* match = round.m_apMatches[m];
                if (!match->haschances(true) || line >= match->m_iTipsCapacity)
                    continue;
                const int tip = match->m_pTips[line];
                if (tip <= 2)
                    ++counts[kind == 1 ? tip : round.m_aiRankOfTip[m][tip]];
            }
            for (int j = 0; j < 3; ++j) {
                const int d = deviation(counts[j], round.m_aiLimits[kind - 1][j]);
                if (d > 0)
                    ++deviations[d];
            }
        }
    }

    round.m_aiProbabilityEntries[0] = round.m_aiProbabilityEntries[1];
    round.m_aiProbabilityEntries[2] = round.m_aiProbabilityEntries[3];
    round.calcprobabilityranges();
    if (!immediately) {
        round.checkprobabilitylimits();
        round.checkfilters(true);
    }
    c[Comp::PENALTY] = static_cast<uint64_t>(std::max<int64_t>(round.m_llSquaredDistance, 0));
    c[Comp::FILTERHITS] = static_cast<uint64_t>(std::max(round.m_aiFilterFailures[0], 0));
}

// The temporary round of a pooled sub-calculation: every match is tipped (tip 1) or empty
// (tip X), and every line gets exactly its share of both.
std::unique_ptr<PoolsRound> newpooledround(PoolsRound& main) {
    std::unique_ptr<PoolsRound> sub(new (std::nothrow) PoolsRound());
    if (!sub)
        nomemoryexit();
    sub->m_bPooledSubDocument = true;
    sub->m_iMatches = main.m_iMatches;
    if (!sub->setlinecount(main.m_iLinesRequested))
        nomemoryexit();
    main.m_iPooledRounds = sub->m_iRounds = PoolsRound::getpooledrounds(main.m_iLinesRequested);
    sub->m_iUnsuccessfulTries = 5;
    sub->m_iExtraTries = 5;
    sub->m_iUpToDifference = 5;
    sub->m_iSortMode = 0;
    sub->setuppooledmatches(&main);
    std::fill_n(sub->m_aucKindOn, 5, uint8_t{0});
    sub->m_aucKindOn[1] = 1;
    std::fill_n(sub->m_aiRestricts, 4, 0);
    sub->m_aiRestricts[1] = 1;
    std::fill_n(sub->m_aiLimitsOfEquals, 6, 0);
    for (int p = 0; p < 6; ++p)
        sub->m_aiPriorityOrder[p] = p < 5 ? p : 0;
    const int empty = main.m_iPooledCount - main.m_iFloating;
    const int tipped = main.m_iMatches - empty;
    const int32_t limits[3][2] = {{tipped, tipped}, {empty, empty}, {0, 0}};
    std::copy_n(&limits[0][0], 6, &sub->m_aiLimits[0][0][0]);
    sub->m_bOverbetting = false;
    sub->m_bPooling = false;
    sub->refreshderiveddata();
    return sub;
}

// The distribution present, scored as the best so far that every round must beat.
std::unique_ptr<DistributionOptimizer> scorepresent(PoolsRound& round, bool immediately) {
    if (!immediately)
        round.calcequalsandduplicates(true);
    std::unique_ptr<DistributionOptimizer> best = newoptimizer(&round);
    best->m_iRoundIndex = -1;
    best->m_pTemplate = best.get();
    best->initround();
    scoreold(round, *best, immediately);
    return best;
}

enum class Pooled { done, skipround, aborted };

// The pooled sub-calculation of a round: a temporary round in which every match is tipped or
// empty decides, line by line, where the pooled matches stay empty. Up to three attempts, each
// with more tries; attempt runs one and answers whether every line got its empty tips.
template <typename Attempt>
Pooled pooledstep(PoolsRound& main, Attempt attempt, bool& tipsvalid, bool& firstusable) {
    EngineHost& host = enginehost();
    std::unique_ptr<PoolsRound> sub = newpooledround(main);
    bool placed = false;
    for (int tried = 0; tried < 3 && !placed; ++tried) {
        if (tried > 0 && sub->m_iBudgetEnd != -1)
            sub->m_iBudgetEnd *= 3;
        if (!host.calcflags().m_iFrozen)
            host.calcrefresh();
        main.m_bPooledSubCalculationRunning = true;
        placed = attempt(*sub);
        main.m_bPooledSubCalculationRunning = false;
        if (!placed)
            sub->m_iUnsuccessfulTries *= 5;
    }
    if (placed && !tipsvalid) {
        firstusable = true;
        tipsvalid = true;
    }
    if (!placed && !tipsvalid)
        return Pooled::aborted;
    main.buildlinemaps(sub.get());
    return placed ? Pooled::done : Pooled::skipround;
}

void reportpooledabort() {
    enginehost().message(wxT("Calculation aborted:\n\nThe application found no correct\n"
                             "distribution for the empty tips.\nThis should not happen but it "
                             "happened."),
                         wxT("Message"));
    enginehost().log(wxT("Calculation aborted: The application found no correct distribution "
                         "for the empty tips."));
}

// One round: a new optimiser deals and improves, after the pooled sub-calculation when pooling is
// in effect, and the best so far takes the round over when it is better. res keeps startround's
// result of the last round that ran. False when the calculation was aborted.
template <typename Attempt>
bool runround(PoolsRound& doc, std::unique_ptr<DistributionOptimizer>& best, Attempt attempt,
              bool& tipsvalid, int& res) {
    std::unique_ptr<DistributionOptimizer> round = newoptimizer(&doc);
    doc.m_pCurrentOptimizer = round.get();
    round->m_pTemplate = best.get();
    if (best)
        round->copysetup();
    else
        round->initround();

    bool skipped = false;
    bool firstusable = false;
    if (!doc.m_bPooledSubDocument && doc.m_bPoolingEffective) {
        const Pooled outcome = pooledstep(doc, attempt, tipsvalid, firstusable);
        if (outcome == Pooled::aborted) {
            doc.freelinemaps();
            round.reset();
            doc.m_pCurrentOptimizer = nullptr;
            reportpooledabort();
            return false;
        }
        skipped = outcome == Pooled::skipround;
    } else {
        doc.buildlinemaps(nullptr);
    }

    if (!skipped)
        res = round->startround();
    // A skipped round dealt nothing: its empty lines must not compete with the best.
    if (res != 0 && !skipped) {
        if (!best || firstusable ||
            round->m_cmpRecorded.isbetterthan(best->m_cmpRecorded, *round) > 0)
            keepasbest(best, &doc, *round);
    }
    if (doc.m_bPoolingEffective)
        (best ? best : round)->redrawbest();
    round.reset();
    doc.m_pCurrentOptimizer = nullptr;
    return true;
}

// The window before round r: the gauges, and the commands of the round. False when the pooled
// sub-calculation is to end here.
bool showroundstart(PoolsRound& round, int r, bool main) {
    EngineHost& host = enginehost();
    CalculationFlags& flags = host.calcflags();
    if (r == 0 && !flags.m_iFrozen) {
        if (main) {
            host.calcsetgauge(CalcGauge::tries, 0, 0, CalcColour::normal);
            host.calcsetlabel(CalcLabel::tries, 0, wxT("0"));
        } else {
            host.calcsetgauge(CalcGauge::pooled, 0, 0, CalcColour::normal);
            host.calcrefresh();
        }
    }
    if (main && !flags.m_iFrozen) {
        host.calcsetgauge(CalcGauge::tries, 0, 0, CalcColour::normal);
        host.calcsetlabel(CalcLabel::tries, 0, wxT("0"));
    }
    if (!main && r > 0 && (flags.m_iStopRound || flags.m_iStopCalculation))
        return false;
    if (main) {
        if (flags.m_iStopRound) {
            flags.m_iStopRound = 0;
            if (r != round.m_iRounds - 1)
                host.calcenablecommand(ID_STOPROUND, true);
            host.calcenablecommand(ID_STOPCALCULATION, true);
        }
        if (r == round.m_iRounds - 1) {
            host.calcenablecommand(ID_STOPROUND, false);
            host.calcenablecommand(ID_NOMOREROUNDS, false);
        }
    }
    return true;
}

// The window after a round: how many rounds passed and which one is the best so far.
void showroundend(PoolsRound& round, const DistributionOptimizer* best, bool main) {
    EngineHost& host = enginehost();
    CalculationFlags& flags = host.calcflags();
    const int passed = round.m_iRoundIndex + 1;
    if (!main) {
        if (!flags.m_iFrozen) {
            host.calcsetgauge(
                CalcGauge::pooled, 0,
                static_cast<int>(int64_t{passed} * 1000 / std::max(round.m_iRounds, 1)),
                CalcColour::normal);
            host.calcsetlabel(
                CalcLabel::pooled, 0,
                wxString::Format(round.m_bShowCountdown ? wxT("(0)  %d/%d") : wxT("%d/%d"), passed,
                                 round.m_iRounds));
            host.calcrefresh();
        }
        return;
    }
    if (!flags.m_iFrozen) {
        host.calcsetgauge(CalcGauge::rounds, 0, passed, CalcColour::normal);
        host.calcsetlabel(CalcLabel::rounds, 0, wxString::Format(wxT("%d"), passed));
    }
    wxString suffix;
    if (best)
        suffix = _(", best so far: ") +
                 (best->m_iRoundIndex < 0 ? _("old")
                                          : wxString::Format(wxT("%d"), best->m_iRoundIndex + 1));
    if (flags.m_iFrozen)
        suffix += _(" (frozen window)");
    host.calcsetlabel(
        CalcLabel::status, 1,
        wxString::Format(_("%d/%d rounds passed%s"), passed, round.m_iRounds, suffix));
    if (round.m_bPoolingEffective)
        round.resetprogressgauges();
}

// The window when the rounds are over: thawed, the best shown, the gauges of the tries reset.
void showcalculationend(PoolsRound& round, DistributionOptimizer* best) {
    EngineHost& host = enginehost();
    CalculationFlags& flags = host.calcflags();
    if (flags.m_iFrozen) {
        flags.m_iFrozen = 0;
        host.calcsetgauge(CalcGauge::rounds, 0, round.m_iRoundIndex, CalcColour::normal);
        host.calcsetlabel(CalcLabel::rounds, 0, wxString());
    }
    if (best)
        best->drawprogress(0, 0, 0);
    round.resetprogressgauges();
    if (round.m_bPoolingEffective) {
        host.calcsetlabel(CalcLabel::pooled, 0, wxString());
        host.calcsetgauge(CalcGauge::pooled, 0, 0, CalcColour::normal);
    }
}

// The end of a calculation with a best distribution: the decimation and chances are taken over
// as calculated, and a round better than the old distribution is written into the matches,
// sorted and analysed. True when the round changed.
bool writeback(PoolsRound& round, DistributionOptimizer& best, bool main, bool tipsvalid) {
    const int workingbefore = round.m_iRemainingLinesWorking;
    round.resetdecimation();
    round.commitchances();
    if (best.m_iRoundIndex < 0) {
        enginehost().log(_("Calculation brought no improvement."));
        if (workingbefore != round.m_iLinesPresent)
            round.m_bEqualsNeedRecomputing = true;
        const bool changed = round.m_iRemainingLines != round.m_iLinesPresent;
        round.refreshderiveddata();
        return changed;
    }

    best.converttotips();
    round.m_iMatchesInTips = round.m_iMatches;
    round.m_iLinesPresent = round.m_iLinesRequested;
    std::copy_n(&round.m_aiRankOfTip[0][0], 20 * 3, &round.m_aiRankOfTipAsCalculated[0][0]);
    std::copy_n(&round.m_aiTipOfRank[0][0], 20 * 3, &round.m_aiTipOfRankAsCalculated[0][0]);
    std::copy_n(round.m_aullRankMasks, 3, round.m_aullRankMasksAsCalculated);
    if (!(main && round.m_bPoolingEffective && !tipsvalid))
        round.setdistributionvalid(1);
    round.m_bAnalysisAvailable = true;
    const TipMask* lines = best.m_pLines.get();
    for (int m = 0; m < 20; ++m) {
        MatchRecord* match = round.m_apMatches[m];
        uint8_t* tips = match->m_pTips.get();
        for (int line = 0; line < round.m_iLinesPresent; ++line) {
            const unsigned bits = static_cast<unsigned>(lines[line] >> (3 * m)) & 7u;
            tips[line] = static_cast<uint8_t>(bits <= 4 ? g_bcErgConv[bits] : 3);
        }
        match->counttips();
    }
    round.resetsortstate();
    round.m_bEqualsNeedRecomputing = true;
    if (round.m_iSortMode == 3)
        round.m_iSortMode = 0;
    round.m_bUnsavedCalculatedDistribution = true;
    // The sorts read the masks.
    round.buildlinemasks();
    const int mode = round.m_iSortMode;
    const int key = round.m_aiSortKeys[0];
    round.m_iSortMode = 0;
    round.m_aiSortKeys[0] = 0;
    round.sortlines();
    round.m_iSortMode = mode;
    round.m_aiSortKeys[0] = key;
    round.m_aucSorted[0] = 1;
    if (main)
        round.calcstatistics();
    round.refreshderiveddata();
    return true;
}

} // namespace

int PoolsRound::getpooledrounds(int lines) {
    if (lines >= 800)
        return 3;
    if (lines >= 500)
        return 4;
    if (lines >= 200)
        return 5;
    if (lines > 50)
        return 6 + (1200 - 6 * lines) / 150;
    return 10;
}

void PoolsRound::allocatelinemaps() {
    for (MatchRecord* match : m_apMatches)
        match->allocatelinemap();
}

void PoolsRound::buildlinemaps(PoolsRound* source) {
    for (int m = 0; m < 20; ++m)
        m_apMatches[m]->buildlinemap(source, m);
}

void PoolsRound::freelinemaps() {
    for (MatchRecord* match : m_apMatches)
        match->freelinemap();
}

void PoolsRound::setuppooledmatches(PoolsRound* main) {
    for (int m = 0; m < 20; ++m)
        m_apMatches[m]->setpoolingmodel(main, m);
}

bool PoolsRound::commitconditions() {
    bool changed = false;
    auto commit = [&changed](int32_t& copy, int32_t value) {
        changed = changed || copy != value;
        copy = value;
    };
    // What was in force, not what was switched on: a kind that restricted nothing did not steer
    // the calculation.
    commit(m_aiKindOnAsCalculated[0], m_aiRestricts[0] & 1);
    for (int kind = 1; kind <= 3; ++kind)
        commit(m_aiKindOnAsCalculated[kind], m_aiRestricts[kind] != 0 ? 1 : 0);
    commit(m_aiKindOnAsCalculated[4], m_bFilterKind ? 1 : 0);
    const int32_t* limits = &m_aiLimits[0][0][0];
    for (int i = 0; i < 12; ++i)
        commit(m_aiLimitsAsCalculated[i], limits[i]);
    commit(m_aiProbabilityEntries[0], m_aiProbabilityEntries[1]);
    commit(m_aiProbabilityEntries[2], m_aiProbabilityEntries[3]);
    for (int i = 0; i < 6; ++i) {
        commit(m_aiLimitsOfEqualsAsCalculated[i], m_aiLimitsOfEquals[i]);
        commit(m_aiPriorityOrderAsCalculated[i], m_aiPriorityOrder[i]);
    }
    for (MatchRecord* match : m_apMatches)
        changed = match->commitnoduplicates() || changed;
    buildnoduplicatesmaskascalculated();
    return changed;
}

bool PoolsRound::commitfilters() {
    FilterSet merged(this);
    m_pStdFilterSet->appendcopiesto(&merged);
    m_pProFilterSet->appendcopiesto(&merged);
    merged.prepare();
    std::stable_sort(
        merged.m_aSequences.begin(), merged.m_aSequences.end(),
        [](FilterSequence* a, FilterSequence* b) { return FilterSequence_compare(&a, &b) < 0; });
    const bool changed = merged.compare(m_pMergedFilterSetAsCalculated) != 0;
    // The set object stays, so that whoever points at it sees the new sequences; the old ones
    // go with the local set.
    std::swap(merged.m_aSequences, m_pMergedFilterSetAsCalculated->m_aSequences);
    m_bMergedFilterUnchanged = true;
    return changed;
}

void PoolsRound::commitchances() {
    for (MatchRecord* match : m_apMatches)
        match->commitascalculated();
    m_bOverbettingAsCalculated = m_bOverbetting;
}

void PoolsRound::resetdecimation() {
    std::copy_n(&m_aiEqualsHistogram[0][0], 42, m_aiDecimationEquals);
    std::copy_n(m_aiClassCounts, 16, m_aiDecimationClasses);
    std::copy_n(m_aiCorrectTips, std::clamp(m_iMatchesInTips, 0, 20) + 1, m_aiDecimationCounts);
    for (int line = 0; line < std::clamp(m_iLinesPresent, 0, m_iLineCapacity); ++line)
        m_ppLines[line]->m_ucRemoved = 0;
    m_iRemainingLinesWorking = m_iLinesRequested;
}

void PoolsRound::resetprogressgauges() {
    EngineHost& host = enginehost();
    if (m_iExtraTries > 0)
        host.calcsetgauge(CalcGauge::extra, 0, 0, CalcColour::normal);
    host.calcsetgauge(CalcGauge::unsuccessful, 0, 0, CalcColour::normal);
    host.calcsetgauge(CalcGauge::tries, 0, 0, CalcColour::normal);
    host.calcsetlabel(CalcLabel::tries, 0, wxString());
}

bool PoolsRound::calculatepooledround(PoolsRound& sub) {
    sub.calculatedistribution();
    return sub.m_aiFailureCounts[1] == 0;
}

void PoolsRound::calculatedistribution() {
    EngineHost& host = enginehost();
    const bool main = !m_bPooledSubDocument;

    // The best distribution is written into every match: their tips must hold all lines.
    if (!resizelines())
        return;

    bool tipsvalid = m_bPooledSubDocument || m_bDistributionValid;
    m_bSpeedMeasured = false;
    m_iPairsPerSecond = 0;
    allocatelinemaps();
    if (!main)
        host.calcsetlabel(CalcLabel::pooled, 0, wxString::Format(wxT("0/%d"), m_iRounds));

    // The best so far; it starts as the distribution present when that one is valid.
    std::unique_ptr<DistributionOptimizer> best;
    if (m_bDistributionValid)
        best = scorepresent(*this, host.options().bComplianceImmediately);

    auto attempt = [this](PoolsRound& sub) { return calculatepooledround(sub); };
    m_iRoundIndex = 0;
    int res = 0;
    while (m_iRoundIndex < m_iRounds) {
        if (!showroundstart(*this, m_iRoundIndex, main))
            break;
        if (!runround(*this, best, attempt, tipsvalid, res))
            return;
        showroundend(*this, best.get(), main);
        ++m_iRoundIndex;
        if (res == 3)
            break;
    }

    if (main)
        showcalculationend(*this, best.get());
    bool changed = commitconditions();
    changed = commitfilters() || changed;
    if (main)
        changed = commitpoolingstate() || changed;
    if (best) {
        changed = writeback(*this, *best, main, tipsvalid) || changed;
        best.reset();
    }
    if (main && changed) {
        markmodified();
        m_bRecheckRequested = true;
        m_iPotentialRequest = 3;
    }
    freelinemaps();
}
