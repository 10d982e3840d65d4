#include "poolsround.h"

#include "enginehost.h"
#include "machinememory.h"
#include "random.h"

#include <wx/intl.h>

#include <algorithm>
#include <new>

PoolsRound::PoolsRound() {
    const AppOptions& app = enginehost().options();
    m_iFileVersion = 2190;

    m_iMatches = app.iMatches;
    m_iMatchesInTips = app.iMatches;
    m_iBookmakers = 1;
    m_iLinesRequested = app.iLines;
    m_iLinesPresent = -1;
    m_iLineCapacity = 0;
    m_bDistributionValid = false;
    m_bAnalysisAvailable = false;
    m_iMatchesWithChances = 0;
    m_iTippedMatchesPerLine = 0;
    m_iMatchesWithCalculatedChances = 0;
    m_iWidestLine = 0;
    m_bResultsComplete = false;

    m_iSortMode = app.iSortMode;
    std::copy_n(app.aiSortKeys, 4, m_aiSortKeys);
    m_iNotation = app.iNotation;
    m_iRounds = app.iRounds;
    m_iUnsuccessfulTries = app.iUnsuccessfulTries;
    m_iUpToDifference = app.iUpToDifference;
    m_iExtraTries = app.iExtraTries;
    m_iLinesPerTicket = app.iLinesPerTicket;

    m_ullResults = m_ullResultMatches = m_ullInterimResults = m_ullInterimMatches = 0;

    for (int tip = 0; tip < 3; ++tip) {
        int tips[20];
        std::fill_n(tips, 20, tip);
        m_aullTipMasks[tip] = createcoltip(tips);
        m_aullKindMasks[tip] = 0;
    }

    for (int kind = 0; kind < 4; ++kind)
        m_aucKindOn[kind] = app.abConditionsOn[kind] ? 1 : 0;
    m_aucKindOn[4] = 0;
    std::fill_n(m_aiKindOnAsCalculated, 5, 0);
    m_bCountingMode = app.bConditionsByNumbersActive;
    m_bProbabilityMode = app.bConditionsByNumbersActive;
    for (int t = 0; t < 3; ++t) {
        for (int v = 0; v < 2; ++v) {
            m_aiEnteredPairs[0][t][v] = app.aiConditions1X2[t][v];
            m_aiEnteredPairs[1][t][v] = app.aiConditionsFavourites[t][v];
            m_aiLimits[0][t][v] = m_aiLimits[1][t][v] = v == 0 ? 0 : 0x8FFFFFF;
        }
    }
    std::fill_n(m_aiLimitsAsCalculated, 12, -1);
    m_aiProbabilityEntries[0] = -1;
    m_aiProbabilityEntries[1] = app.aiProbability[0];
    m_aiProbabilityEntries[2] = -1;
    m_aiProbabilityEntries[3] = app.aiProbability[1];
    for (int kind = 0; kind < 5; ++kind) {
        m_aiLimitsOfEquals[kind] = app.aiLimitsOfEquals[kind];
        m_aiLimitsOfEqualsAsCalculated[kind] = -1;
        m_aiPriorityOrder[kind] = app.aiPriorityOrder[kind];
        m_aiPriorityOrderAsCalculated[kind] = kind;
    }
    m_aiLimitsOfEquals[5] = m_aiLimitsOfEqualsAsCalculated[5] = 0;
    m_aiPriorityOrder[5] = m_aiPriorityOrderAsCalculated[5] = 0;
    std::fill_n(m_aiRestricts, 4, 0);
    for (int m = 0; m < 20; ++m) {
        for (int t = 0; t < 3; ++t) {
            m_aiRankOfTip[m][t] = m_aiTipOfRank[m][t] = t;
            m_aiRankOfTipAsCalculated[m][t] = m_aiTipOfRankAsCalculated[m][t] = t;
        }
    }
    for (int r = 0; r < 3; ++r)
        m_aullRankMasks[r] = m_aullRankMasksAsCalculated[r] = m_aullTipMasks[r];

    m_pStdFilterSet = new FilterSet(this);
    m_pProFilterSet = new FilterSet(this);
    m_pMergedFilterSet = new FilterSet(this);
    m_pMergedFilterSetAsCalculated = new FilterSet(this);
    m_bMergedFilterUnchanged = true;

    for (int m = 0; m < 20; ++m) {
        MatchRecord* match = new (std::nothrow) MatchRecord(this);
        if (!match)
            nomemoryexit();
        match->m_bNoDuplicates = match->m_bNoDuplicatesAsCalculated = app.abNoDuplicates[m];
        match->m_iOverbetting = 0;
        match->m_bPooled = app.abPooled[m];
        m_apMatches[m] = match;
    }
    buildnoduplicatesmask();
    m_ullNoDuplicatesMaskAsCalculated = m_ullNoDuplicatesMask;

    m_bOverbetting = m_bOverbettingAsCalculated = false;
    m_bPooling = app.bPoolingOn;
    m_bPoolingEffective = m_bPoolingEffectiveAsCalculated = false;
    m_iPooledCount = 0;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        m_iPooledCount += app.abPooled[m] ? 1 : 0;
    m_iFloating = app.iFloating;
    m_bPooledSubDocument = false;
    m_iEmptyTipHeuristic = app.iHeuristic;

    m_iRemainingLines = m_iRemainingLinesWorking = 0;
    std::fill_n(m_aiDecimationCounts, 21, 0);
    std::fill_n(m_aiDecimationCountsWorking, 21, 0);
    std::fill_n(m_aiDecimationClasses, 16, 0);
    std::fill_n(m_aiDecimationClassesWorking, 16, 0);
    std::fill_n(m_aiDecimationEquals, 42, 0);
    std::fill_n(m_aiDecimationEqualsWorking, 42, 0);

    std::fill_n(&m_aiEqualsHistogram[0][0], 2 * 21, 0);
    m_bEqualsAvailable = m_bDuplicatesAvailable = true;
    resetsortstate();
    m_iSortProgress = -1;
    std::fill_n(m_aiClassThresholds, 16, 0);

    // Equals and duplicates: due at the first statistics of a distribution.
    m_iMarkedMatches = 0;
    m_bEqualsNeedRecomputing = true;

    // Statistics and sorting.
    std::fill_n(m_aiCorrectTips, 21, 0);
    std::fill_n(m_aiHighestCorrect, 3, 0);
    m_iLowestOpen = m_iHighestOpen = 0;
    m_iMatchesWithFinalResult = m_iMatchesWithResult = 0;
    m_bAllResultsFinal = m_bInterimTips = false;
    std::fill_n(m_aiResultProbabilities, 5, -1);
    std::fill_n(m_aiResultClasses, 5, -2);
    m_iAverageProbability = m_iLowestProbability = m_iHighestProbability = 0;
    m_iLowestBound = m_iHighestBound = 0;
    std::fill_n(m_aiClassCounts, 16, 0);
    std::fill_n(m_aiClassLowest, 16, 0);
    std::fill_n(m_aiClassHighest, 16, 0);
    m_iLargestClassCount = 0;

    // Compliance.
    m_llSquaredDistance = 0;
    std::fill_n(m_aiFailureCounts, 4, 0);
    std::fill_n(m_aiKeptFailureCounts, 4, 0);
    std::fill_n(m_aiFilterFailures, 2, 0);
    m_pCheckedFilterSet = nullptr;
    m_llTotalTips = 0;
    std::fill_n(&m_allTipTotals[0][0], 2 * 3, int64_t{0});

    m_llPotentialResults = 0;
    m_abPotentialFlags[0] = true;
    m_abPotentialFlags[1] = m_abPotentialFlags[2] = m_abPotentialFlags[3] = false;
    m_iPotentialRequest = 2;
    m_bRecheckRequested = false;
    m_iPotentialMatches = m_iPotentialHighest = 0;
    std::fill_n(&m_allPotentialCountsWorking[0][0], 21 * 4, int64_t{0});
    std::fill_n(&m_aiPotentialDistributionsWorking[0][0], 8 * 21, 0);
    std::fill_n(m_abPotentialChecksWorking, 4, false);
    m_bPotentialUpdateNow = m_bPotentialEstimateTimeUp = false;
    std::fill_n(&m_aiPotentialLimits[0][0][0], 2 * 3 * 2, 0);
    std::fill_n(&m_aiPotentialChances[0][0], 20 * 3, 0);
    std::fill_n(m_aiPotentialProbabilityLimits, 2, 0);
    std::fill_n(m_aiPotentialProbabilitySums, 21, 0);
    m_PotentialFilterBits = FilterBits{};

    m_iImportedTextState = -1;
    m_bCalculationRunning = false;
    m_bStatusText = false;

    std::fill_n(&m_allPotentialCounts[0][0], 21 * 4, int64_t{0});
    std::fill_n(&m_aiPotentialDistributions[0][0], 8 * 21, 0);
    std::fill_n(m_abPotentialChecks, 4, false);

    const float expected = static_cast<float>(geteffectivematchcount()) / 3;
    for (auto& group : m_afExpected)
        std::fill_n(group, 3, expected);
    std::fill_n(&m_allTargetSums[0][0], 2 * 3, int64_t{0});
    m_iAverageTippedMatches = 0;
    m_aProbabilityRanges[0] = m_aProbabilityRanges[1] = ProbabilityRange{};
}

int PoolsRound::geteffectivematchcount() const {
    return m_bPooling ? m_iMatches + m_iFloating - m_iPooledCount : m_iMatches;
}

void PoolsRound::buildnoduplicatesmask() {
    int flags[20];
    for (int m = 0; m < 20; ++m)
        flags[m] = m_apMatches[m]->m_bNoDuplicates ? 1 : 0;
    m_ullNoDuplicatesMask = bc_createtipmask(flags);
}

void PoolsRound::resetsortstate() {
    std::fill_n(m_aucSorted, 13, uint8_t{0});
    m_aucSorted[12] = 1;
    std::fill_n(m_aiSortedWith, 13, -1);
}

void PoolsRound::doaftercreationofexamplefile() {
    m_iNotation = enginehost().options().iNotation;
}

PoolsRound::~PoolsRound() {
    for (MatchRecord* match : m_apMatches)
        delete match;
    delete m_pStdFilterSet;
    delete m_pProFilterSet;
    delete m_pMergedFilterSet;
    delete m_pMergedFilterSetAsCalculated;
    for (int i = 0; i < m_iLineCapacity; ++i)
        delete m_ppLines[i];
}

LineRecord* PoolsRound::newlinerecord() {
    return new (std::nothrow) LineRecord();
}

void PoolsRound::deletelinerecord(LineRecord* record) {
    delete record;
}

uint64_t PoolsRound::linesmemory(int64_t size, int64_t capacity) {
    if (size <= capacity)
        return 0;
    // The allocator keeps a record in a chunk of 16-byte steps with its own 8-byte header.
    constexpr uint64_t record = (sizeof(LineRecord) + 8 + 15) / 16 * 16;
    constexpr uint64_t slot = sizeof(LineRecord*) + sizeof(TipMask) + 20;
    return static_cast<uint64_t>(size - std::max<int64_t>(capacity, 0)) * record +
           static_cast<uint64_t>(size) * slot;
}

void PoolsRound::reportmemoryshortage() {
    const wxString failed = _("a memory allocation failed.");
    enginehost().log(failed);
    enginehost().message(failed, _("Message"));
}

bool PoolsRound::linesfitmemory() {
    const int size = std::max(m_iLinesRequested, m_iLinesPresent);
    if (memoryfits(linesmemory(size, m_iLineCapacity)))
        return true;
    reportmemoryshortage();
    return false;
}

bool PoolsRound::allocatelines() {
    const int size = std::max(m_iLinesRequested, m_iLinesPresent);
    if (size <= 0 || m_iLineCapacity >= size)
        return true;
    if (!linesfitmemory())
        return false;
    const auto n = static_cast<size_t>(size);
    std::unique_ptr<LineRecord*[]> lines(new (std::nothrow) LineRecord*[n]());
    std::unique_ptr<TipMask[]> masks(new (std::nothrow) TipMask[n]());
    if (!lines || !masks) {
        lines.reset();
        masks.reset();
        reportmemoryshortage();
        return false;
    }
    std::copy_n(m_ppLines.get(), m_iLineCapacity, lines.get());
    for (int i = m_iLineCapacity; i < size; ++i) {
        LineRecord* record = newlinerecord();
        if (!record) {
            // What this call made goes back before the user is told: telling needs memory too.
            for (int j = m_iLineCapacity; j < i; ++j)
                deletelinerecord(lines[j]);
            lines.reset();
            masks.reset();
            const wxString failed = _("a memory allocation failed.");
            enginehost().log(failed);
            enginehost().log(wxString::Format(_("Memory error with tip nr. %d"), i + 1));
            enginehost().message(failed, _("Message"));
            return false;
        }
        *record = LineRecord{};
        std::fill_n(record->m_aiOrderAll, 13, i);
        std::fill_n(record->m_aiOrderRemaining, 13, i);
        lines[i] = record;
    }
    std::copy_n(m_pLineMasks.get(), m_iLineCapacity, masks.get());
    m_ppLines = std::move(lines);
    m_pLineMasks = std::move(masks);
    m_iLineCapacity = size;
    return true;
}

bool PoolsRound::resizelines() {
    // Asked before the tips grow: they are the first to take memory.
    if (!linesfitmemory())
        return false;
    bool grown = true;
    for (MatchRecord* match : m_apMatches)
        grown = match->growtips() && grown;
    if (!grown) {
        // The same report as for the lines themselves: the tips are part of them.
        reportmemoryshortage();
        return false;
    }
    return allocatelines();
}

bool PoolsRound::setlinecount(int lines) {
    const int old = m_iLinesRequested;
    m_iLinesRequested = lines;
    if (resizelines())
        return true;
    m_iLinesRequested = old;
    return false;
}

bool PoolsRound::createlines() {
    if (!allocatelines())
        return false;
    relayoutview();
    return true;
}

void PoolsRound::resetcompliance(bool keep) {
    for (int i = 0; i < m_iLineCapacity; ++i) {
        LineRecord* line = m_ppLines[i];
        if (!line)
            continue;
        line->m_ucFailureFlags = keep ? line->m_ucFailureFlags & 0x21 : 0;
        std::fill_n(line->m_aucTipCounts, 6, uint8_t{0});
    }
}

int PoolsRound::getsortkeyindex() const {
    static const int offsets[3] = {0, 6, 8};
    if (m_iSortMode < 0 || m_iSortMode > 2)
        return 12;
    return m_aiSortKeys[m_iSortMode] + offsets[m_iSortMode];
}
