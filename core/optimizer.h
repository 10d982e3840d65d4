#pragma once
// One round of the calculation: the tips of every match are dealt over the lines at random and
// the distribution is improved by exchanging tips between two lines while its score improves.
// Inside, a line's mask holds in every match the rank of its tip by chance (bit 1 the
// favourite, 2 the neutral tip, 4 the outsider), so that tips and tip kinds both count by masks.

#include "tipmask.h"

#include <cstdint>
#include <memory>
#include <vector>

class FilterSet;
class LinePlanes;
class WorkerPool;
class PoolsRound;
class SideBySideJudging;

class DistributionOptimizer {
public:
    // The score of a distribution: how alike its lines are and how far they break the
    // conditions. Fewer is better everywhere. 64-bit counters: the probability penalty of
    // 10,000 lines passes 2^32.
    class Comp {
    public:
        enum {
            DUPLICATES = 21, // pairs equal in every no-duplicates match
            DEVIATIONS = 22, // 22 + 21 (kind - 1) + d: (line, tip) cases d outside the limits
            PENALTY = 64,    // squared distances of the lines' mean chances to the limits
            FILTERHITS = 65, // lines caught by the filter
            COUNTERS = 66,
        };
        // Entries 0..20: pairs of lines with exactly that many equal tips.
        Comp();
        // > 0 better than the other, naming the deciding criterion (1..5 the condition kind + 1,
        // level + 6 the pair histogram); 0 equal; -1 worse. The duplicate pairs are compared
        // when the optimiser counts them, or as countduplicates says.
        int isbetterthan(const Comp& other, const DistributionOptimizer& optimizer) const;
        int isbetterthan(const Comp& other, const DistributionOptimizer& optimizer,
                         bool countduplicates) const;
        // The highest level of equal tips with a pair, from the match count down; -1 none.
        int highestlevel(int matches) const;
        bool operator==(const Comp&) const = default;

        uint64_t m_aullCounters[COUNTERS];
    };

    explicit DistributionOptimizer(PoolsRound* document);
    ~DistributionOptimizer();
    DistributionOptimizer(const DistributionOptimizer&) = delete;
    DistributionOptimizer& operator=(const DistributionOptimizer&) = delete;

    // The set-up of a round from the round's matches: counts, ranks, masks, no-duplicates data.
    void initround();
    // The same set-up taken from the template.
    void copysetup();
    // Becomes a copy of the other optimiser, distribution included, in its own line array.
    void copyfrom(const DistributionOptimizer& other);
    // Deals and improves one round: 1 done, 2 nothing to improve, 3 no more rounds.
    int startround();
    // Deals the tips of every match over the lines: 2 when at most one match has a second
    // outcome (nothing to improve), else 1.
    int distributeemptytips();
    // Improves the distribution; answers the result bits (1 stopped by a window command,
    // 2 unsuccessful tries ran out, 4 the 'no more rounds' flag changed).
    int improve();
    // Every line from ranks back to tips.
    void converttotips();

    // How many exchanges of a partner a thread judges at once: 0 as the line count suits (the
    // default), else that many (tests take every way through the judging side by side).
    static void setexchangesperrun(int exchanges);
    // How many whole partners a thread judges at once: 0 as the line count suits (the default),
    // else that many.
    static void setpartnersperunit(int partners);

    // The other lines turned sideways for the counts of the exchanges that follow, when the pass
    // in force uses them; improve does it, the benchmarks too. Any other change of the lines
    // than through the exchanges ends them (endplanes).
    void beginplanes();
    void endplanes();
    // The whole distribution into the recorded score (true) or the current score (false).
    void evaluateall(bool recorded);
    // The lines in slots 0 and 1 (which: bit 1 slot 0, bit 2 slot 1) into the slot scores
    // before or after an exchange, and their sum into the pair score.
    void evaluateline(bool after, int which);
    // The squared distance of the line's mean chance to the probability limits.
    int64_t probabilitypenalty(int line) const;
    // 1 when the filter catches the line.
    int countfilterviolations(int line) const;
    // How this round's recorded score stands against the template's: the counts at the highest
    // level where either has pairs, or the extremes for broken conditions (see .cpp).
    int getdifference(const DistributionOptimizer& best) const;

    // A copy of the set-up the scores are made from that holds nothing of the round and reads
    // none of the lines, so that a judge still at work after this optimiser and its round are
    // gone scores with it; null without memory.
    std::unique_ptr<DistributionOptimizer> scoringcopy() const;

    // The calculation window's displays of a score: which 1 the current, 0 the recorded score;
    // mode > 0 live, -1 between rounds, 0 final; deciding: the last successful comparison.
    void drawprogress(int which, int mode, int deciding);
    void displaycurrentdoppelte();
    void redrawbest();

    PoolsRound* m_pDocument;
    int32_t m_iLines;
    int32_t m_iMatches;
    std::unique_ptr<TipMask[]> m_pLines; // in rank space
    int32_t m_aiCounts[20][3];           // tips to deal per rank
    int32_t m_aiSwapped[20][3];          // the sort exchanged the pair (0,1), (0,2), (1,2)
    DistributionOptimizer* m_pTemplate;  // the best so far, or null
    int32_t m_iRoundIndex;               // -1: the distribution from before the calculation
    int32_t m_iUnsuccessfulTriesLimit;
    int32_t m_iUpToDifference;
    int32_t m_iExtraTries;
    Comp m_cmpRecorded;
    Comp m_cmpCurrent;
    Comp m_cmpPairBefore;
    Comp m_cmpPairAfter;
    Comp m_cmpSlot0Before;
    Comp m_cmpSlot1Before;
    Comp m_cmpSlot0After;
    Comp m_cmpSlot1After;
    int32_t m_aiThresholds[5]; // per kind: the highest level of equal tips it is used at
    int32_t m_aiPriority[5];
    int32_t m_aiRestricts[5]; // per kind: it takes part
    int32_t m_aiChances[20][3];
    bool m_bAnyRestricts;
    bool m_bSameThreshold;
    int32_t m_iThresholdInForce;
    bool m_abNoDuplicates[20];
    int32_t m_iNoDuplicatesCount;
    bool m_bCountDuplicates;
    TipMask m_ullNoDuplicatesMask;
    int32_t m_aiLimits[2][3][2];
    bool m_bTipsOrFavourites;
    TipMask m_aullTipMasks[3];  // per tip: the bit of its rank in every match
    TipMask m_aullRankMasks[3]; // per rank: its bit in every match
    int32_t m_aiOrder[20][3];   // per match the tip of each rank
    int32_t m_aiLetters[20][3];
    int32_t m_iProbabilityMinimum;
    int32_t m_iProbabilityMaximum;
    FilterSet* m_pFilterSet;
    bool m_bFilterKind;
    bool m_bPooledSubCalculation;
    int32_t m_aiFreeLineCount[20];
    int32_t* m_apiLineMap[20]; // null: all lines in order

private:
    struct ImproveRun;
    // The steps of improve: the time check that starts a try, the window's commands, the end
    // of a try, the exchanges of one line in slot 0 with every partner, and the speed and window
    // check after each partner.
    void timecheck(ImproveRun& run);
    void pollwindow(ImproveRun& run);
    bool endoftry(ImproveRun& run);
    void exchangeposition(ImproveRun& run);
    void exchangepartner(ImproveRun& run, int partner, bool& firstequal);
    // An exchange between the lines of slots 0 and 1: the matches whose tips they swap, and
    // whether a no-duplicates match in force is among them (the duplicates are counted again).
    struct Exchange {
        TipMask matches = 0;
        bool countduplicates = false;
    };
    // Groups of 1 to 10 of the 20 matches at most: 56 exchanges at most.
    static constexpr int MAXEXCHANGES = 64;
    // The exchanges of the lines in slots 0 and 1, drawn from the generator in the order the
    // groups try them; answers their number. A run of them, first..last-1, draws only what it
    // needs: the groups before it are jumped over and those after it left out, and then neither
    // the answer nor seed stand for all of them.
    int drawexchanges(TipMask a, TipMask b, uint32_t& seed, Exchange* exchanges, int first = 0,
                      int last = MAXEXCHANGES) const;
    // The matches where both lines have a tip and differ, into differing; answers how many.
    static int differingmatches(TipMask a, TipMask b, int matches, int* differing);
    // Keeps an exchange when the pair of slots gets better, or stays as good the first time for
    // the line in slot 0.
    bool tryexchange(const Exchange& exchange, bool& firstequal);
    // The same for every partner, judged side by side on the worker threads (sidebyside.h).
    friend class SideBySideJudging;
    void beginthreads();
    void endthreads();
    void exchangepartners(ImproveRun& run, bool& firstequal);
    // After so many partners the window may be served (checkspeedandwindow's own test).
    bool hostmaybecalled(int64_t pairs) const;
    // While improve runs on more than one thread; shared with the workers judging beside it.
    std::shared_ptr<SideBySideJudging> m_pJudging;
    struct ScoringCopy {};
    DistributionOptimizer(const DistributionOptimizer& from, ScoringCopy);
    std::unique_ptr<FilterSet> m_pOwnFilterSet; // a scoring copy's own filter set
    int32_t m_iTippedPerLine = 0;               // a scoring copy's tipped matches per line
    // Everything copyfrom takes but the lines.
    void copyscoring(const DistributionOptimizer& other);
    static int s_iExchangesPerRun;
    static int s_iPartnersPerUnit;
    void checkspeedandwindow(ImproveRun& run);
    // Lets the event loop run and acts on the stop commands it brought.
    void yieldandpoll(ImproveRun& run);
    // The time budget of a pooled sub-calculation's round: false once it has run out.
    bool withinbudget(ImproveRun& run);

    // The set-up copysetup takes from the template.
    void takesetup(const DistributionOptimizer& from);
    // A line kept by an exchange with an earlier partner while the planes still hold its old one.
    struct Correction {
        int place = 0;
        TipMask before = 0;
        TipMask after = 0;
    };
    // The other lines a score counts against: those of places 2 and up, or with replaced the
    // same with one of them (removed) taken out and another (added) in; and the corrections'
    // lines in place of their old ones.
    struct OtherLines {
        TipMask removed = 0;
        TipMask added = 0;
        bool replaced = false;
        const Correction* corrections = nullptr;
        int corrected = 0;
        // The planes that hold the lines of places 2 and up, or none: those of the optimiser;
        // the lines counted without planes, or none: the optimiser's.
        const LinePlanes* planes = nullptr;
        const TipMask* lines = nullptr;
    };
    const LinePlanes* planesof(const OtherLines& others) const {
        return others.planes ? others.planes : m_pOthers.get();
    }
    const TipMask* linesof(const OtherLines& others) const {
        return others.lines ? others.lines : m_pLines.get();
    }
    void evaluateslot(int slot, bool after, Comp& score);
    // The pairs of all lines by equal tips (entries 0..20) and the duplicate pairs, counted on
    // the line planes and the threads there are; false when the plain passes count them.
    bool countallpairs(uint64_t* histogram, uint64_t& duplicates) const;
    // A share of that count: lines chunk * kPairChunk and on against all lines, each pair twice
    // and every line once with itself. It reads only what it is given, so that a thread that
    // lost its core can count from copies nobody changes.
    static constexpr int kPairChunk = 64;
    struct PairCounting {
        const TipMask* lines = nullptr;
        int n = 0;
        const LinePlanes* planes = nullptr; // the lines of places first and up
        int first = 0;
        bool countduplicates = false;
        TipMask mask = 0; // the no-duplicates matches
        int matches = 0;
    };
    struct PairSums {
        uint64_t histogram[21] = {};
        uint64_t duplicates = 0;
        void add(const PairSums& other);
    };
    static void countpairchunk(const PairCounting& counting, int chunk, PairSums& sums);
    PairCounting paircounting(const TipMask* lines, const LinePlanes* planes, int first) const;
    // The duplicates of own (a slot's line on the no-duplicates matches) among the lines of
    // places 2 and up.
    uint64_t otherduplicates(TipMask own, const OtherLines& others) const;
    // Exchanges the lines of a slot (0 or 1) and a place, keeping the planes in step.
    void swapslot(int slot, int place);
    // While improve runs: the lines of places 2 and up turned sideways, or null.
    std::unique_ptr<LinePlanes> m_pOthers;
    // The conditions' counters of a slot's line.
    void finishslot(TipMask line, Comp& score) const;
    // The scores of slots 0 and 1 holding lines a and b: their pairs with the other lines (slot
    // 0 also with slot 1), their duplicate pairs (counted with countduplicates, else those of
    // the scores before) and their conditions; and their sum, the pair score.
    void scoreslots(TipMask a, TipMask b, bool countduplicates, const OtherLines& others,
                    const Comp& before0, const Comp& before1, Comp& slot0, Comp& slot1,
                    Comp& pair) const;
    // The score of slot 1 holding a line, duplicates counted, before its exchanges.
    void scoreslot1(TipMask line, const OtherLines& others, Comp& score) const;
    // The pairs of a line with the other lines by equal tips, into entries 0..20.
    void otherhistogram(TipMask line, const OtherLines& others, uint64_t* histogram) const;
    // The counters the comparison reads, as ranges [from, to): the levels of equal tips up to
    // the match count and the kinds taking part. The exchanges add and copy only those; the
    // others stay 0 in every slot and pair score.
    template <typename F> void forcounters(F each) const;
    void sumscores(const Comp& a, const Comp& b, Comp& sum) const;
    void copyscore(const Comp& from, Comp& to) const;
    int64_t penaltyof(TipMask line) const;
    int filterhitsof(TipMask line) const;
    void addlinecounts(TipMask line, Comp& score) const;
    int dealpooled();
    bool isfrozen() const;
};

// The comparison of a level against a threshold that the limits page describes; the score's
// comparison does not use it.
int comparetocondlimits(int threshold, int a, int b);
