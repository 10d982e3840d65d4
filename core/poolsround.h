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

class DistributionOptimizer;

// Condition limits in force: the helpers the conditions editor and the analysis share.
// The lower and upper limit of one tip or tip kind per line: expected count, tolerance in
// percent, tipped matches per line. The expected count is a float, as the stored limits were
// computed with it: near a half, a double would move a limit by one.
int conditionminimum(float expected, int tolerance, int count);
int conditionmaximum(float expected, int tolerance, int count);
// The divisor that keeps the probability sums of a distribution in range: 1, or
// lines x matches x 1000 / 2^31 + 1 once lines x 1000 exceeds (2^31 - 1) / matches.
int64_t getprobabilityscale(int64_t lines, int matches);
// Ranks the tips 1, X, 2 by chance, highest first; equal chances keep the order 1, X, 2.
// rankoftip[t] is the rank of tip t (0 favourite, 1 neutral, 2 outsider), tipofrank the inverse.
void ranktips(const int chances[3], int rankoftip[3], int tipofrank[3]);

// Potential search: true while the potential window measures the speed of the search; the
// distribution tables are then left as they are.
extern bool g_bPerformanceTest;

// The line probabilities one pass can give, per mille.
struct ProbabilityRange {
    int32_t m_iAverage;
    int32_t m_iLowest;  // lowest possible line probability
    int32_t m_iHighest; // highest possible line probability
    int32_t m_iMinimum; // the limits in force
    int32_t m_iMaximum;
};

// Statistics and sorting: the six tip orders of the sorts by tips, with tip tokens.
extern const wxChar* const astrSort1x2Sub[6];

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
    // The bytes that growing the lines from `capacity` to `size` slots takes: a record for every
    // new slot, the pointer and mask arrays and the tips of the 20 matches at the new size.
    static uint64_t linesmemory(int64_t size, int64_t capacity);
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
    float m_afExpected[2][3];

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
    // The decimation window works on the working state: it opens with a copy of the committed
    // state, and applying makes its state the committed one; every line keeps its removal by
    // the document in bit 0 and its removal in the window in bit 1.
    void begindecimation();
    // Answers whether any line changed; a change requests the compliance recheck of the
    // potential search and counts as a change of the document.
    bool commitdecimation();
    void canceldecimation();

    // Analysis.
    int32_t m_aiEqualsHistogram[2][21];
    bool m_bEqualsAvailable;
    bool m_bDuplicatesAvailable;
    uint8_t m_aucSorted[13];
    int32_t m_aiSortedWith[13];
    int32_t m_iSortProgress;
    int32_t m_aiClassThresholds[16];

    // Equals and duplicates.
    // Equal tips of every pair of present lines and the duplicates among them, with the current
    // no-duplicates flags or those as calculated. Row 0 of m_aiEqualsHistogram counts the pairs
    // by equal tips, row 1 by equal tips on the marked matches; m_aiDecimationEquals and its
    // working copy hold the same for the kept and the remaining lines (equals 0..20, then
    // 21..41). A long pass shows its progress and may be stopped.
    void calcequalsandduplicates(bool current);
    int32_t m_iMarkedMatches; // matches in the tips with tips and a no-duplicates flag
    bool m_bEqualsNeedRecomputing;

    // Statistics and sorting.
    // Tip counts, compliance, equals and duplicates, probabilities and probability classes of
    // the present lines; nothing without a distribution.
    void calcstatistics();
    // The probability of every present line with the chances as calculated, and the classes.
    void calcprobabilityclasses();
    // Correct tips against the results, their histograms and the probability of the result line.
    void calccorrecttips();
    // The comparison values of every present line: the order of the decimation.
    void makecomplinesnr();
    // Computes the line orders the current sort mode and key need and have not got yet.
    void sortlines();
    // Class 0..15 of a probability: how many of the upper bounds of classes 0..14 it reaches.
    int getprobabilityclass(int value) const;
    // As getprobabilityclass between the lowest and the highest line probability; -1 below the
    // lowest, 16 above the highest.
    int getprobabilityrangeclass(int value) const;
    int32_t m_aiCorrectTips[21];   // kept and remaining lines: m_aiDecimationCounts and its copy
    int32_t m_aiHighestCorrect[3]; // all, kept and remaining lines
    int32_t m_iLowestOpen;
    int32_t m_iHighestOpen;
    int32_t m_iMatchesWithFinalResult; // matches in the tips with tips
    int32_t m_iMatchesWithResult;      // final or interim
    bool m_bAllResultsFinal;           // every match in the tips with tips has a final result
    bool m_bInterimTips;               // some line has a tip in a match with an interim result
    // Markers of the result line: 0 its probability when all results are final; else 1, 2 the
    // lowest and highest it can reach with the final results, 3, 4 the same taking the interim
    // results as final. -1 where they do not apply; their classes -2 there.
    int32_t m_aiResultProbabilities[5];
    int32_t m_aiResultClasses[5];
    int32_t m_iAverageProbability; // of all tips of the lines
    int32_t m_iLowestProbability;  // of a line
    int32_t m_iHighestProbability;
    // The scale of the classes: the beginning of class 0 and the end of class 15; the classes
    // begin at m_aiClassThresholds.
    int32_t m_iLowestBound;
    int32_t m_iHighestBound;
    int32_t m_aiClassCounts[16]; // kept and remaining lines: m_aiDecimationClasses and its copy
    int32_t m_aiClassLowest[16]; // lowest and highest line probability of each class
    int32_t m_aiClassHighest[16];
    int32_t m_iLargestClassCount;

    // Compliance.
    // The failure bits of a line: duplicate, tips, favourites, probability, duplicate among the
    // kept lines; kinds 0 to 3 and the kept duplicates.
    static constexpr int aiCondFailValues[5] = {1, 2, 4, 8, 32};
    // Tip counts of the lines and the checks of the tips and favourites conditions; computes the
    // equals and duplicates first when they are due.
    void checktipconditions();
    // The probability condition: failure bit 8 and the squared distance to the nearer limit.
    void checkprobabilitylimits();
    // The failure counts of the lines not removed, once a decimation removed some.
    void countkeptfailures();
    // Which lines contain a sequence of the merged filter (current, or as the setting says).
    void checkfilters(bool current);
    // The line's tips with the kinds of the ranking as calculated.
    FilterBits getlinefilterbits(int line) const;
    // Which filter sequences the final results comply with.
    void checkresultsagainstfilters();
    int64_t m_llSquaredDistance;
    int32_t m_aiFailureCounts[4];     // kinds 0..3
    int32_t m_aiKeptFailureCounts[4]; // kept lines with bit 32, 2, 4, 8
    int32_t m_aiFilterFailures[2];    // all lines, kept lines
    FilterSet* m_pCheckedFilterSet;   // the set the last filter check used
    int64_t m_llTotalTips;            // tips of all present lines
    int64_t m_allTipTotals[2][3];     // per tip and per tip kind, over the present lines

    // Potential search.
    PotentialSearchOptions m_psoDefaults;  // built from the round
    PotentialSearchOptions m_psoWorking;   // the result selection of a running search
    PotentialSearchOptions m_psoCommitted; // the options of the last search
    PotentialSearchOptions m_psoCommittedSelection;
    // The results the last search examined, -1 when it was stopped.
    int64_t m_llPotentialResults;
    bool m_abPotentialFlags[4];  // written into the file
    int32_t m_iPotentialRequest; // 2; 6, 7 or 8 when a compliance recheck is requested
    bool m_bRecheckRequested;
    wxString m_astrPotentialTable[23][5];
    // Enumerates every result the working selection allows (match 0 changes fastest) and counts
    // the results by the best correct tips of any line, into the working tables. With poll, every
    // step results the events run and the two timer flags are read; with dialog, the progress
    // dialog the caller opened through the host shows results / divisor. Answers the results
    // examined (up to 3^20, so 64 bits), or -1 when the user stopped the search in the dialog.
    int64_t searchpotential(bool poll, unsigned step, bool dialog, unsigned divisor);
    // Copies the limits, chances, probability range and filter set the result test uses.
    void preparepotentialconditions();
    // The result complies with the checked conditions. Results come in the order of the search:
    // changed is the highest match that changed since the previous result.
    bool resultcomplies(TipMask result, int changed);
    // The same with the running sums and filter bytes of one thread of the search.
    bool resultcomplies(TipMask result, int changed, int32_t* sums, FilterBits& filterbits) const;
    // The texts of the result table for column 0..3, from the working tables or the saved ones.
    void formatpotentialtable(int column, bool saved);
    // Commits a finished search: its options, its selection, its tables and the kinds it checked.
    void setpotentialoptions(const PotentialSearchOptions& options);
    // The most correct tips a line can reach: matches in the tips less the fewest empty tips.
    int getpotentialhighest() const;
    int32_t m_iPotentialMatches; // matches with tips, counted by each search
    int32_t m_iPotentialHighest; // the last row of the table, from getpotentialhighest
    // The tables of the search being run, laid out as the committed ones below.
    int64_t m_allPotentialCountsWorking[21][4];
    int32_t m_aiPotentialDistributionsWorking[8][21];
    bool m_abPotentialChecksWorking[4];
    // Set by the potential window's timers, read by the search while it polls.
    bool m_bPotentialUpdateNow;
    bool m_bPotentialEstimateTimeUp;
    // The search's copies of the conditions, and the running state of the result test.
    int32_t m_aiPotentialLimits[2][3][2];
    int32_t m_aiPotentialChances[20][3];
    int32_t m_aiPotentialProbabilityLimits[2];
    std::unique_ptr<FilterSet> m_pPotentialFilterSet;
    int32_t m_aiPotentialProbabilitySums[21]; // chances from each match to the last
    FilterBits m_PotentialFilterBits;

    // -1 not yet compared after an import, 1 the imported tips disagree with the chances.
    int32_t m_iImportedTextState;

    bool m_bCalculationRunning;
    bool m_bStatusText; // the round put a text into the status bar of its frame

    // Calculation.
    // The headline of the calculation window: the line count when it is large, the testing
    // options in force.
    wxString getcalculationheader() const;
    // One line of the conditions in force, kinds 0 to 3.
    wxString getconditionssummary() const;
    // The numbers of the matches with tips and a no-duplicates flag (current or as calculated),
    // runs written as first-last: "1,3-5,7". Over the match count, or the matches in tips.
    wxString getnoduplicatesmatchestext(bool current, bool allmatches) const;
    int32_t m_iRoundIndex = 0;     // the round being calculated, from 0
    bool m_bFilterKind = false;    // the merged filter has sequences: the filter kind takes part
    bool m_bSpeedMeasured = false; // partner lines per second measured in this calculation
    int32_t m_iPairsPerSecond = 0;
    // Pooled sub-calculation only: the time budget of its rounds, in seconds since a round
    // started (end -1: not yet set), and whether the remaining seconds are shown.
    int32_t m_iBudgetEnd = -1;
    int32_t m_iBudgetOffset = 0;
    bool m_bShowCountdown = false;

    // Native document file.
    // Writes the round in the current format; 0, or 1 at the first failing field.
    int writefile(wxOutputStream& stream);
    // Reads a document file, or a text file when the import type is not 0; 0 on success, else
    // the code that has been reported: 1 read error or damaged field, 2 not a document file,
    // 3 unsuitable text file, 4 too many lines, 10 newer format. A document file that fails
    // leaves the round exactly as it was.
    int readfile(wxInputStream& stream);
    // Every version ever written: 0, 1, 2 or 10.
    int readnativefile(wxInputStream& stream);
    // Standard, professional and merged-as-calculated filters; 1 at the first failure.
    int writefilters(wxOutputStream& stream);
    int readfilters(wxInputStream& stream);
    // The committed potential search: its options and, when in use, its selection and results.
    int writepotentialsection(wxOutputStream& stream);
    int readpotentialsection(wxInputStream& stream);
    // The masks a file does not hold, rebuilt after reading.
    void buildlinemasks();
    void buildresultmasks();
    void buildnoduplicatesmaskascalculated();
    void buildfavouritemasks();
    // Reads the lines of a text file of the import type (1..7) into the round and derives the
    // matches, chances, pooling and conditions from them: 0, 1 no memory or a read error, 3 not
    // a file of the type, 4 too many lines (textimport.cpp).
    virtual int importtextfile(wxInputStream& stream);
    // The built-in example is being opened: its legacy values are updated without log lines.
    virtual bool openingexample() const { return false; }
    // Field 0 of the status bar of the round's frame.
    virtual void showstatustext(const wxString&) {}
    // The name the read messages give the file.
    virtual wxString getdocumentfilename() const { return wxString(); }
    // The name the log lines about the document give it, as its windows' titles do.
    virtual wxString getdocumentname() const { return getdocumentfilename(); }
    // The committed results of the last potential search: per number of correct tips the results
    // of the four columns (3^20 results do not fit 32 bits), and the eight distribution tables
    // (best, then worst; each complying kept, complying all, all kept, all all).
    int64_t m_allPotentialCounts[21][4];
    int32_t m_aiPotentialDistributions[8][21];
    // The condition kinds the last search checked (tips, favourites, probability, filter).
    bool m_abPotentialChecks[4];

    // Accessors and derived data.
    // Everything that follows from the inputs and the tips, derived again after reading, after
    // every applied change and after every calculation.
    virtual void refreshderiveddata();
    // The entered chances of every match of the round (tips 1 and 2 of each triple); answers
    // how many matches changed.
    int setchances(const int chances[][3]);
    // Current chances of every match of the round from its entries or odds; how many changed.
    int calcchancesfromodds();
    // The tips fit the inputs: match and line counts, tips against chances, pooled empty tips.
    bool isdistributionconsistent() const;
    // -1 decides by isdistributionconsistent; a valid distribution gives every match with
    // chances its tips.
    void setdistributionvalid(int valid);
    bool alltipsmatchtargets() const;
    void checkresultscomplete();
    // Matches with a tip in every line: with pooling in effect, the unpooled ones with chances
    // and the floating matches.
    int counttippedmatches() const;
    // Pooling as calculated follows pooling in effect; the lines get their empty tips. Answers
    // whether the flag changed.
    bool commitpoolingstate();
    // The orders among the lines not removed, from the orders among all lines; answers whether
    // the count of remaining lines changed.
    bool rebuildremainingorders();
    void builddefaultpotentialoptions();
    // The bookmaker columns of the odds: the most odds records of a match, at least 1.
    int countbookmakers();
    int countmatcheswithcalculatedchances() const;
    int countmatcheswithtips() const;
    // The values of the line shown at a display row: sorted uses the current sort key, else
    // the stored order; remaining skips the removed lines.
    int getcorrecttips(int row, bool sorted, bool remaining) const;
    int getcorrectinterimresults(int row, bool sorted, bool remaining) const;
    int getfalseinterimresults(int row, bool sorted, bool remaining) const;
    // Correct tips plus the tips that can still become correct.
    int getpotentialrichtige(int row, bool sorted, bool remaining) const;
    int getdisplayedlinecount() const;
    // Tip 0..2 in the round's notation, 3..5 "A", "B", "C"; otherwise "-" or nothing.
    wxString gettiplabel(int kind, bool dash) const;
    // The symbols of the tip bitmaps: notation x 3 + tip, then the kinds A, B, C.
    static constexpr int aiBitmapOrder[18] = {0, 1, 2,  0, 6,  2,  0, 7, 2,
                                              8, 9, 10, 0, 11, 12, 3, 4, 5};
    // The bitmap symbol of a tip 0..2 in the round's notation or a kind 3..5; -1 for none.
    int gettipbitmapindex(int kind) const;
    // Per mille (or any value over divisor) as a percentage with one decimal, in the user's
    // decimal style.
    void formatpercent(wxString& text, int value, int divisor, bool special) const;
    wxString getlinesperticketlabel() const;
    // Kind 0: bit 0 (current) or bit 1 of its restricts value; kinds 1..3 their restricts value;
    // kind 4 the filter flag.
    int getconditionstate(int kind, bool current) const;
    // The kind counts in compliance checks and the potential search.
    bool isconditionactive(int kind) const;
    // The distribution present was calculated under the conditions now in force.
    bool areconditionsunchanged() const;
    // The largest limit of equals among the kinds in force; 0 when none.
    int getmaxconditionlimit() const;
    // The shell's view answers whether it shows only the remaining lines.
    virtual bool showscurrentdistribution() const { return false; }

    // Exports (textexport.cpp). The lines the view shows, in its row order (or by tips when the
    // setting says so), as text of export type 0..5 or, for type 6, as the XML ticket file.
    void writetextfile(wxOutputStream& stream, int type) const;
    void writepcsfile(wxOutputStream& stream) const;
    // The XML ticket file's rule: 18 matches in the tips; every exported line tips matches 1 to 5
    // and exactly 8 of matches 6 to 18.
    bool checkpcsmatches() const;
    // Some exported line lacks a tip in one of the matches in the tips.
    bool hasmissingtips() const;
    // The line a text export writes at a display row.
    int getexportlineatrow(int row) const;
    // The XML ticket file's options, set by its dialog before every export: 0..2 one to three
    // jokers per ticket, 3 none; the maximum of jokers 0..65000.
    int32_t m_iJokerChoice = 3;
    int32_t m_iMaximumJokers = 50;

    // Calculation run.
    // Scores the distribution present, runs the rounds, keeps the best and writes it back.
    void calculatedistribution();
    // Every match gets a zeroed line map of the lines requested.
    void allocatelinemaps();
    // Every match takes its line map from the same match of the round that decided the empty
    // tips; without one, all lines in order.
    void buildlinemaps(PoolsRound* source);
    void freelinemaps();
    // The temporary round's matches as tipped-or-empty models of the main round's matches.
    void setuppooledmatches(PoolsRound* main);
    // The conditions, filters and chances in force become those as calculated; the first two
    // answer whether anything changed.
    bool commitconditions();
    bool commitfilters();
    void commitchances();
    // The committed decimation takes the analysis counters; no line stays removed.
    void resetdecimation();
    void resetprogressgauges();
    // The rounds of the pooled sub-calculation for the lines requested.
    static int getpooledrounds(int lines);
    // Marks the document modified; the shell's document does it.
    virtual void markmodified() {}
    // A decimation changed lines: modified, derived data again, and the shell's document
    // reloads its windows as well.
    virtual void decimationchanged();
    bool m_bPooledSubCalculationRunning = false;
    DistributionOptimizer* m_pCurrentOptimizer = nullptr; // the round's optimiser while it runs
    int32_t m_iPooledRounds = 0; // rounds of the last pooled sub-calculation
    bool m_bUnsavedCalculatedDistribution = false;

protected:
    // One attempt of the pooled sub-calculation on the temporary round: true when every line
    // got its empty tips. A test replaces it to make the attempts fail.
    virtual bool calculatepooledround(PoolsRound& sub);
    // Lays the view's pages out again after new lines; the shell's document does it.
    virtual void relayoutview() {}
    // After a sort the view starts again at row 0 with no line highlighted.
    virtual void resetviewhighlight() {}
    // One line record and its end; a test replaces them to run short of memory.
    virtual LineRecord* newlinerecord();
    virtual void deletelinerecord(LineRecord* record);

private:
    // Whether the machine holds the lines a growth to max(lines requested, lines present) needs;
    // when not, the user has been told.
    bool linesfitmemory();
    // Tells the user that memory ran short.
    static void reportmemoryshortage();
};
