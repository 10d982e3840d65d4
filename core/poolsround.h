#pragma once
// The data of one pools round and its engine, free of windows so that it runs in tests; the
// shell's document derives from it and shows it.

#include "documentdata.h"
#include "filterset.h"
#include "linerecord.h"
#include "matchrecord.h"
#include "resultselection.h"
#include "tipmask.h"

#include <cstdint>
#include <memory>

#include <wx/string.h>

// Condition limits in force: the helpers the conditions editor and the analysis share.
// The lower and upper limit of one tip or tip kind per line: expected count, tolerance in
// percent, tipped matches per line.
int conditionminimum(double expected, int tolerance, int count);
int conditionmaximum(double expected, int tolerance, int count);
// The divisor that keeps the probability sums of a distribution in range: 1, or
// lines x matches x 1000 / 2^31 + 1 once lines x 1000 exceeds (2^31 - 1) / matches.
int64_t getprobabilityscale(int64_t lines, int matches);
// Ranks the tips 1, X, 2 by chance, highest first; equal chances keep the order 1, X, 2.
// rankoftip[t] is the rank of tip t (0 favourite, 1 neutral, 2 outsider), tipofrank the inverse.
void ranktips(const int chances[3], int rankoftip[3], int tipofrank[3]);

// The line probabilities one pass can give, per mille.
struct ProbabilityRange {
    int32_t m_iAverage;
    int32_t m_iLowest;  // lowest possible line probability
    int32_t m_iHighest; // highest possible line probability
    int32_t m_iMinimum; // the limits in force
    int32_t m_iMaximum;
};

class PoolsRound : public virtual CmnDocumentData {
public:
    // A new round from the application's default options.
    PoolsRound();
    virtual ~PoolsRound();
    PoolsRound(const PoolsRound&) = delete;
    PoolsRound& operator=(const PoolsRound&) = delete;

    // Grows the line records and masks to max(lines requested, lines present); never shrinks.
    // False when memory is short: the user has been told and everything is as it was.
    bool allocatelines();
    // Grows the tips of every match and the lines.
    bool resizelines();
    // Sets the lines requested; on failure the old count stays.
    bool setlinecount(int lines);
    // The lines of a new round; the view then lays its pages out again.
    bool createlines();
    // Clears the compliance of every line; keep leaves the failure bits 0x21.
    void resetcompliance(bool keep);

    // Matches of the round that get a tip in every line: with pooling on, the floating count
    // replaces the pooled matches.
    int geteffectivematchcount() const;
    // Rebuilds the mask of the no-duplicates matches from their flags.
    void buildnoduplicatesmask();
    // Every sort key unsorted but the natural order.
    void resetsortstate();
    // After reading the built-in example: the notation of new documents.
    virtual void doaftercreationofexamplefile();

    // The line order of the current sort mode and key: key + 0, 6 or 8; unsorted is 12.
    int getsortkeyindex() const;
    // The line shown at a row under a sort key, among the remaining or all lines.
    int getlineatrow(int row, int key, bool remaining) const {
        const LineRecord* record = m_ppLines[row];
        return remaining ? record->m_aiOrderRemaining[key] : record->m_aiOrderAll[key];
    }

    // Matches and lines.
    MatchRecord* m_apMatches[20]; // always 20, whatever the match count
    int32_t m_iMatches;           // 2..20
    int32_t m_iMatchesInTips;     // matches the present tips were dealt for
    int32_t m_iBookmakers;        // odds columns: the most Quotes of a match, at least 1
    int32_t m_iLinesRequested;    // 1..0x8FFFFFF
    int32_t m_iLinesPresent;      // -1 until a distribution exists
    int32_t m_iLineCapacity;
    std::unique_ptr<LineRecord*[]> m_ppLines; // owns the records
    std::unique_ptr<TipMask[]> m_pLineMasks;
    bool m_bDistributionValid; // the tips fit the inputs
    bool m_bAnalysisAvailable; // a calculated distribution exists
    int32_t m_iMatchesWithChances;
    int32_t m_iTippedMatchesPerLine;
    int32_t m_iMatchesWithCalculatedChances;
    int32_t m_iWidestLine;
    bool m_bResultsComplete;

    // Options.
    int32_t m_iSortMode; // 0 tips, 1 probability, 2 correct tips, 3 unsorted
    int32_t m_aiSortKeys[4];
    int32_t m_iNotation; // 0 "1X2", 1 "102", 2 "1N2", 3 "310", 4 "123"
    int32_t m_iRounds;
    int32_t m_iUnsuccessfulTries;
    int32_t m_iUpToDifference;
    int32_t m_iExtraTries;
    int32_t m_iLinesPerTicket;

    // Results.
    TipMask m_ullResults;
    TipMask m_ullResultMatches;
    TipMask m_ullInterimResults;
    TipMask m_ullInterimMatches;

    // Tip 1, X and 2 in all 20 matches; the favourite, neutral and outsider tips of every match.
    TipMask m_aullTipMasks[3];
    TipMask m_aullKindMasks[3];

    // Conditions. Kinds: 0 duplicates, 1 tips 1/X/2, 2 favourites, 3 probabilities, 4 filter.
    uint8_t m_aucKindOn[5];
    int32_t m_aiKindOnAsCalculated[5];
    bool m_bCountingMode; // the entered pairs are counts, not tolerances in percent
    int32_t m_aiEnteredPairs[2][3][2];
    int32_t m_aiLimits[2][3][2]; // (minimum, maximum) per tip and per tip kind in force
    int32_t m_aiLimitsAsCalculated[12];
    bool m_bProbabilityMode; // the probability entries are per mille, not tolerances
    // Minimum as calculated, minimum, maximum as calculated, maximum.
    int32_t m_aiProbabilityEntries[4];
    int32_t m_aiLimitsOfEquals[6];
    int32_t m_aiLimitsOfEqualsAsCalculated[6];
    int32_t m_aiPriorityOrder[6];
    int32_t m_aiPriorityOrderAsCalculated[6];
    TipMask m_ullNoDuplicatesMask;
    TipMask m_ullNoDuplicatesMaskAsCalculated;
    int32_t m_aiRestricts[4];
    // The ranking of the tips by chance, current and as calculated: per match the rank of each
    // tip and the tip of each rank, and per rank the mask of those tips.
    int32_t m_aiRankOfTip[20][3];
    int32_t m_aiTipOfRank[20][3];
    TipMask m_aullRankMasks[3];
    int32_t m_aiRankOfTipAsCalculated[20][3];
    int32_t m_aiTipOfRankAsCalculated[20][3];
    TipMask m_aullRankMasksAsCalculated[3];
    // Expected count of each tip and tip kind per line.
    double m_adExpected[2][3];

    // Condition limits in force.
    // Ranks the tips of every match by the current chances, sums the target counts and, unless
    // this is a pooled sub-calculation, computes the limits.
    void calctargetsandranking();
    // The limits in force of tips and tip kinds, the expected counts, the restricts flags and
    // the probability ranges; converts the entered pairs when the counting setting changed.
    void calcconditionlimits();
    // Pass 0 the distribution present, pass 1 the next calculation.
    void calcprobabilityranges();
    // The empty tips of the pooled matches; sets m_bPoolingEffective.
    void calcpooledtargets();
    // The probability of every present line with the current chances, stored in the line.
    void calclineprobabilities(int* lowest, int* highest);
    // The setters answer whether anything changed.
    bool setduplicatesconditions(bool on, const bool noduplicates[20]);
    bool setrangeconditions(int kind, bool on, const int32_t pairs[3][2]);
    bool setprobabilitycondition(bool on, int minimum, int maximum);
    // Matches of the round with current chances.
    int countmatcheswithchances() const;
    // Per kind (tips, then favourites) the sums of the target counts of each tip or tip kind.
    int64_t m_allTargetSums[2][3]; // 64 bits: 20 matches of the largest imported rounds
    // All target tips over the lines requested.
    int32_t m_iAverageTippedMatches;
    // Pass 0 as calculated, pass 1 current.
    ProbabilityRange m_aProbabilityRanges[2];

    // Filters: standard, professional, merged for the calculation, merged as calculated.
    FilterSet* m_pStdFilterSet;
    FilterSet* m_pProFilterSet;
    FilterSet* m_pMergedFilterSet;
    FilterSet* m_pMergedFilterSetAsCalculated;
    bool m_bMergedFilterUnchanged;
    // Rebuilds the merged set from the standard and professional filters; with recheck and
    // compliance shown immediately, the filter compliance of the lines follows.
    void mergefilters(bool recheck);

    // Pooling and over-/underbetting.
    bool m_bOverbetting;
    bool m_bOverbettingAsCalculated;
    bool m_bPooling;
    bool m_bPoolingEffective;
    int32_t m_iPooledCount;
    int32_t m_iFloating;
    bool m_bPoolingEffectiveAsCalculated;
    bool m_bPooledSubDocument; // the temporary round of a pooled sub-calculation
    int32_t m_iEmptyTipHeuristic;

    // Decimation: committed and working.
    int32_t m_iRemainingLines;
    int32_t m_iRemainingLinesWorking;
    int32_t m_aiDecimationCounts[21];
    int32_t m_aiDecimationCountsWorking[21];
    int32_t m_aiDecimationClasses[16];
    int32_t m_aiDecimationClassesWorking[16];
    int32_t m_aiDecimationEquals[42];
    int32_t m_aiDecimationEqualsWorking[42];

    // Analysis.
    int32_t m_aiEqualsHistogram[2][21];
    bool m_bEqualsAvailable;
    bool m_bDuplicatesAvailable;
    uint8_t m_aucSorted[13];
    int32_t m_aiSortedWith[13];
    int32_t m_iSortProgress;
    int32_t m_aiClassThresholds[16];

    // Potential search.
    PotentialSearchOptions m_psoDefaults;  // built from the round
    PotentialSearchOptions m_psoWorking;   // the result selection of a running search
    PotentialSearchOptions m_psoCommitted; // the options of the last search
    PotentialSearchOptions m_psoCommittedSelection;
    int64_t m_llPotentialResults;
    bool m_abPotentialFlags[4];  // written into the file
    int32_t m_iPotentialRequest; // 2; 6, 7 or 8 when a compliance recheck is requested
    bool m_bRecheckRequested;
    wxString m_astrPotentialTable[23][5];

    // -1 not yet compared after an import, 1 the imported tips disagree with the chances.
    int32_t m_iImportedTextState;

    bool m_bCalculationRunning;
    bool m_bStatusText; // the round put a text into the status bar of its frame

protected:
    // Lays the view's pages out again after new lines; the shell's document does it.
    virtual void relayoutview() {}
    // One line record; a test replaces it to run short of memory.
    virtual LineRecord* newlinerecord();
};
