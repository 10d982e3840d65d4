// Equals and duplicates: the equal tips of every pair of lines, overall and on the matches marked
// 'no duplicate tips', among all lines, the kept lines and the lines remaining in the decimation
// window; and, when the user stops that pass, the duplicates alone by sorting.
#include "poolsround.h"

#include "enginehost.h"
#include "paircounting.h"
#include "random.h"
#include "workerpool.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <vector>

namespace {

// Interleaved copies of a line's counters: consecutive partners count into different copies,
// so that the increments do not wait for each other.
constexpr int kCopies = 8;

template <typename T> std::unique_ptr<T[]> allocate(size_t n) {
    std::unique_ptr<T[]> buffer(new (std::nothrow) T[n]());
    if (!buffer)
        nomemoryexit();
    return buffer;
}

bool fits(int64_t count) {
    return count <= INT32_MAX;
}

// The partners of one line by their equal tips, per removal group of the partners (bit 0
// removed in the round, bit 1 in the decimation window).
typedef uint32_t GroupCounts[4][21];

// Counts line a against masks[begin..end) into kCopies interleaved copies of 21 counters. Every
// partner is counted from both sides: twice the pairs, but no scattered writes into other lines'
// counters, which cost far more than the counts.
void countpartners(TipMask a, const TipMask* masks, int begin, int end, uint32_t* copies) {
    int p = begin;
    for (; p + kCopies <= end; p += kCopies)
        for (int u = 0; u < kCopies; ++u)
            ++copies[u * 21 + bitcount(a & masks[p + u])];
    for (; p < end; ++p)
        ++copies[bitcount(a & masks[p])];
}

// The masks of the lines ordered by removal group, with the group boundaries; and, for many
// lines, each group turned sideways.
struct GroupedMasks {
    std::unique_ptr<TipMask[]> masks;
    int begin[5] = {0, 0, 0, 0, 0};
    std::unique_ptr<LinePlanes> planes[4];

    // The planes of each group, when they count faster and every mask fits them.
    void buildplanes() {
        const int n = begin[4];
        if (!paircountingplanes(n) || !std::all_of(masks.get(), masks.get() + n, LinePlanes::fits))
            return;
        for (int g = 0; g < 4; ++g) {
            if (begin[g] == begin[g + 1])
                continue;
            planes[g].reset(new (std::nothrow) LinePlanes);
            if (!planes[g] ||
                !planes[g]->build(masks.get() + begin[g], 0, begin[g + 1] - begin[g])) {
                // Short of memory the pairs are counted one by one.
                for (auto& group : planes)
                    group.reset();
                return;
            }
        }
    }

    // Line a against every line, the line itself included.
    void count(TipMask a, GroupCounts& counts) const {
        uint32_t copies[kCopies * 21];
        for (int g = 0; g < 4; ++g) {
            std::fill_n(counts[g], 21, 0u);
            if (begin[g] == begin[g + 1])
                continue;
            if (planes[g]) {
                uint64_t histogram[21];
                planes[g]->histogram(a, histogram);
                for (int e = 0; e < 21; ++e)
                    counts[g][e] = static_cast<uint32_t>(histogram[e]);
                continue;
            }
            std::fill_n(copies, kCopies * 21, 0u);
            countpartners(a, masks.get(), begin[g], begin[g + 1], copies);
            for (int u = 0; u < kCopies; ++u)
                for (int e = 0; e < 21; ++e)
                    counts[g][e] += copies[u * 21 + e];
        }
    }
};

// Sums over the partners' groups: all partners, those kept, those remaining.
void sumgroups(const GroupCounts& counts, int32_t sums[3][21]) {
    for (int e = 0; e < 21; ++e) {
        sums[0][e] =
            static_cast<int32_t>(counts[0][e] + counts[1][e] + counts[2][e] + counts[3][e]);
        sums[1][e] = static_cast<int32_t>(counts[0][e] + counts[2][e]);
        sums[2][e] = static_cast<int32_t>(counts[0][e] + counts[1][e]);
    }
}

// Lines with the same tips on the marked matches in the same removal group, with their number:
// with few marked matches the equal tips there are counted per pattern, not per line.
struct MarkedPattern {
    TipMask tips;
    int group;
    uint32_t lines;
};

// Records of equal tips on the marked matches end up next to each other.
bool lesstips(const SortObject& first, const SortObject& second) {
    if (first.m_uiKeyLow != second.m_uiKeyLow)
        return first.m_uiKeyLow < second.m_uiKeyLow;
    return first.m_uiKeyHigh < second.m_uiKeyHigh;
}

// The matches in the tips marked 'no duplicate tips', now or as calculated.
struct MarkedMatches {
    int count = 0;
    int matches[20] = {};
    TipMask mask = 0;
};

MarkedMatches findmarked(const PoolsRound& round, bool current) {
    MarkedMatches marked;
    const int matches = std::clamp(round.m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = round.m_apMatches[m];
        if (match->m_bHasTips &&
            (current ? match->m_bNoDuplicates : match->m_bNoDuplicatesAsCalculated)) {
            marked.matches[marked.count++] = m;
            marked.mask |= g_bittip[m];
        }
    }
    return marked;
}

// How the pairwise pass counts. The lines are grouped by their removal bits, so that each group
// counts into counters of its own. The equal tips on the marked matches need a count of their
// own only when some lines have tips on both sides; with few marked matches most lines share
// their tips there, and those are counted once per pattern.
struct EqualsPlan {
    GroupedMasks lines;
    GroupedMasks markedlines; // the lines on the marked matches, when counted line by line
    std::vector<MarkedPattern> patterns;
    TipMask marked = 0;
    bool allmarked = false;  // the duplicates-equals are the equals
    bool nonemarked = false; // no pair agrees on a marked match

    // Line a (of removal group own) against all others: all, kept and remaining partners by
    // their equal tips, overall and on the marked matches.
    void count(TipMask a, int own, int32_t equals[3][21], int32_t duplicates[3][21]) const {
        GroupCounts counts;
        lines.count(a, counts);
        --counts[own][bitcount(a)]; // not its own partner
        sumgroups(counts, equals);
        if (allmarked) {
            std::copy_n(&equals[0][0], 3 * 21, &duplicates[0][0]);
            return;
        }
        if (nonemarked) {
            std::fill_n(&duplicates[0][0], 3 * 21, 0);
            for (int c = 0; c < 3; ++c)
                for (int e = 0; e < 21; ++e)
                    duplicates[c][0] += equals[c][e];
            return;
        }
        const TipMask am = a & marked;
        if (markedlines.masks) {
            markedlines.count(am, counts);
        } else {
            for (uint32_t* group : counts)
                std::fill_n(group, 21, 0u);
            for (const MarkedPattern& pattern : patterns)
                counts[pattern.group][bitcount(am & pattern.tips)] += pattern.lines;
        }
        --counts[own][bitcount(am)];
        sumgroups(counts, duplicates);
    }
};

void planequals(const PoolsRound& round, int n, TipMask marked, EqualsPlan& plan) {
    const TipMask* masks = round.m_pLineMasks.get();
    plan.marked = marked;
    TipMask used = 0;
    for (int i = 0; i < n; ++i) {
        used |= masks[i];
        ++plan.lines.begin[(round.m_ppLines[i]->m_ucRemoved & 3) + 1];
    }
    for (int g = 1; g <= 4; ++g)
        plan.lines.begin[g] += plan.lines.begin[g - 1];
    plan.lines.masks = allocate<TipMask>(static_cast<size_t>(n));
    std::copy_n(plan.lines.begin, 5, plan.markedlines.begin);
    int next[4] = {plan.lines.begin[0], plan.lines.begin[1], plan.lines.begin[2],
                   plan.lines.begin[3]};
    for (int i = 0; i < n; ++i)
        plan.lines.masks[next[round.m_ppLines[i]->m_ucRemoved & 3]++] = masks[i];
    plan.allmarked = (used & ~marked) == 0;
    plan.nonemarked = (used & marked) == 0;
    plan.lines.buildplanes();
    if (plan.allmarked || plan.nonemarked)
        return;

    auto keys = allocate<TipMask>(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[i] = (masks[i] & marked) << 2 | (round.m_ppLines[i]->m_ucRemoved & 3);
    std::sort(keys.get(), keys.get() + n);
    std::vector<MarkedPattern>& patterns = plan.patterns;
    for (int i = 0; i < n; ++i) {
        if (patterns.empty() || (patterns.back().tips << 2 | patterns.back().group) != keys[i])
            patterns.push_back({keys[i] >> 2, static_cast<int>(keys[i] & 3), 0});
        ++patterns.back().lines;
    }
    if (patterns.size() * 4 > static_cast<size_t>(n)) {
        patterns.clear();
        plan.markedlines.masks = allocate<TipMask>(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p)
            plan.markedlines.masks[p] = plan.lines.masks[p] & marked;
        plan.markedlines.buildplanes();
    }
}

// The pair counts of the whole pass, counted from both lines of every pair: all lines, the kept
// lines and the remaining lines, overall (0) and on the marked matches (1).
struct EqualsTotals {
    int64_t all[2][21] = {};
    int64_t kept[2][21] = {};
    int64_t remaining[2][21] = {};
};

// One row of the pass: a line's partners by equal tips, all, kept and remaining, overall and on
// the marked matches.
struct RowCounts {
    int32_t equals[3][21];
    int32_t duplicates[3][21];
};

// Rows per job of the threads, and the lines from which threads pay without being forced.
constexpr int kRowsPerJob = 16;
constexpr int kThreadsFrom = 3000;

// One line's counters: its partners by equal tips, what it has seen, its duplicates.
void storeline(LineRecord* line, const int32_t equals[3][21], const int32_t duplicates[3][21],
               int marks, EqualsTotals& totals) {
    const int own = line->m_ucRemoved & 3;
    std::copy_n(equals[0], 21, line->m_aiEqualsByCount);
    std::copy_n(equals[1], 21, line->m_aiEqualsKept);
    std::copy_n(duplicates[1], 21, line->m_aiDuplicatesEqualsKept);
    std::copy_n(equals[2], 21, line->m_aiEqualsRemaining);
    std::copy_n(duplicates[2], 21, line->m_aiDuplicatesEqualsRemaining);
    uint32_t seen = 0;
    uint32_t duplicatesseen = 0;
    for (int e = 0; e < 21; ++e) {
        if (equals[0][e])
            seen |= 1u << e;
        if (duplicates[0][e])
            duplicatesseen |= 1u << e;
        totals.all[0][e] += equals[0][e];
        totals.all[1][e] += duplicates[0][e];
        if (!(own & 1)) {
            totals.kept[0][e] += equals[1][e];
            totals.kept[1][e] += duplicates[1][e];
        }
        if (!(own & 2)) {
            totals.remaining[0][e] += equals[2][e];
            totals.remaining[1][e] += duplicates[2][e];
        }
    }
    line->m_uiEqualsSeen = seen;
    line->m_uiDuplicatesEqualsSeen = duplicatesseen;
    line->m_ullDuplicatePartners = static_cast<uint64_t>(duplicates[0][marks]);
    if (duplicates[0][marks])
        line->m_ucFailureFlags |= PoolsRound::aiCondFailValues[0];
    else
        line->m_ucFailureFlags &= static_cast<uint8_t>(~PoolsRound::aiCondFailValues[0]);
}

// The progress of the pairwise pass over more than 10000 lines: the estimate after the first
// pairs decides whether the pass takes long enough for a dialog, which the user may stop.
class EqualsProgress {
public:
    explicit EqualsProgress(int n)
        : m_n(n), m_scale(INT32_MAX / n < n ? int64_t{n} * n / (int64_t{1} << 31) + 1 : 1),
          m_total(int64_t{n - 1} * (n / m_scale) / 2), m_start(enginehost().now()) {}
    ~EqualsProgress() {
        if (m_dialog)
            enginehost().closeprogress();
    }
    EqualsProgress(const EqualsProgress&) = delete;
    EqualsProgress& operator=(const EqualsProgress&) = delete;

    // After the rows 0..i: false once the user has stopped the pass.
    bool rowdone(int i) {
        // Rows done, in the pairs of the upper triangle they stand for.
        const int64_t done = int64_t{i + 1} * (m_n - 1) / 2;
        if (!m_estimated && done >= m_nextcheck) {
            const int64_t elapsed = enginehost().now() - m_start;
            if (elapsed <= 0) {
                m_nextcheck = done + 5001;
                return true;
            }
            m_estimated = true;
            m_rate = std::max<int64_t>(done * 500 / elapsed, 1); // pairs per half second
            if (m_total / m_rate > 20) {
                enginehost().openprogress(
                    _("Preparing the 'equals' and 'duplicates'\nfor charts and "
                      "decimation.\nYou can stop if you do not need them."),
                    static_cast<int>(m_total));
                m_dialog = true;
                m_nextupdate = done + m_rate;
            }
        } else if (m_dialog && done >= m_nextupdate) {
            if (!enginehost().updateprogress(static_cast<int>(done / m_scale)))
                return false;
            m_nextupdate = done + m_rate;
        }
        return true;
    }

private:
    int m_n;
    int64_t m_scale;
    int64_t m_total;
    int64_t m_start;
    int64_t m_nextcheck = 5000;
    bool m_estimated = false;
    bool m_dialog = false;
    int64_t m_rate = 1;
    int64_t m_nextupdate = 0;
};

// The sort keys of the lines: their tips on the marked matches, two bits each. False when the
// user stopped the building in its progress dialog.
bool buildduplicatekeys(const PoolsRound& round, int n, const MarkedMatches& marked,
                        SortObject* keys) {
    const TipMask* masks = round.m_pLineMasks.get();
    const int64_t began = enginehost().now();
    bool dialog = false;
    int openedat = 0;
    bool cancelled = false;
    for (int i = 0; i < n; ++i) {
        SortObject& key = keys[i];
        key = {i, 0, 0, 0};
        for (int j = 0; j < marked.count; ++j) {
            const int m = marked.matches[j];
            uint32_t& word = m < 16 ? key.m_uiKeyLow : key.m_uiKeyHigh;
            const auto bits = static_cast<unsigned>((masks[i] >> (3 * m)) & 7);
            word = (word << 2) | static_cast<uint32_t>(bits <= 4 ? g_bcErgConv[bits] : 3);
        }
        if ((i + 1) % 5000 != 0 || enginehost().now() - began <= 500)
            continue;
        if (!dialog) {
            enginehost().openprogress(
                _("Preparing the 'duplicates'.\nYou can stop if you do not need them."), n - 1 - i);
            dialog = true;
            openedat = i + 1;
        } else if (!enginehost().updateprogress(i + 1 - openedat)) {
            cancelled = true;
            break;
        }
    }
    if (dialog) {
        enginehost().closeprogress();
        enginehost().yield();
    }
    return !cancelled;
}

// The runs of sorted keys are the groups of duplicates: every pair in a run counts, and its
// lines count each other. Answers the pairs among all, kept and remaining lines.
void countduplicateruns(PoolsRound& round, const SortObject* keys, int n, int marks,
                        int64_t pairs[3]) {
    for (int begin = 0; begin < n;) {
        int end = begin + 1;
        while (end < n && !lesstips(keys[begin], keys[end]))
            ++end;
        const int run = end - begin;
        if (run > 1) {
            int keptinrun = 0;
            int remaininginrun = 0;
            for (int p = begin; p < end; ++p) {
                const uint8_t removed = round.m_ppLines[keys[p].m_iLine]->m_ucRemoved;
                keptinrun += (removed & 1) ? 0 : 1;
                remaininginrun += (removed & 2) ? 0 : 1;
            }
            // Every pair of the run counts, whichever lines of it are removed.
            pairs[0] += int64_t{run} * (run - 1) / 2;
            pairs[1] += int64_t{keptinrun} * (keptinrun - 1) / 2;
            pairs[2] += int64_t{remaininginrun} * (remaininginrun - 1) / 2;
            for (int p = begin; p < end; ++p) {
                LineRecord* line = round.m_ppLines[keys[p].m_iLine];
                line->m_uiDuplicatesEqualsSeen |= 1u << marks;
                line->m_ucFailureFlags |= PoolsRound::aiCondFailValues[0];
                line->m_ullDuplicatePartners += static_cast<uint64_t>(run - 1);
                line->m_aiDuplicatesEqualsKept[marks] +=
                    keptinrun - ((line->m_ucRemoved & 1) ? 0 : 1);
                line->m_aiDuplicatesEqualsRemaining[marks] +=
                    remaininginrun - ((line->m_ucRemoved & 2) ? 0 : 1);
            }
        }
        begin = end;
    }
}

// After the user stopped the pairwise pass: half-counted histograms are worth nothing, but the
// duplicates condition still needs its duplicates, and sorting finds them at a fraction of the
// cost.
void sortduplicates(PoolsRound& round, int n, const MarkedMatches& marked) {
    const int marks = marked.count;
    round.m_bDuplicatesAvailable = true;
    round.resetcompliance(false);
    for (int i = 0; i < round.m_iLineCapacity; ++i)
        round.m_ppLines[i]->resetdecimatevaluesinlines(false);
    std::fill_n(round.m_aiDecimationEquals, 42, 0);
    std::fill_n(&round.m_aiEqualsHistogram[0][0], 2 * 21, 0);

    auto keys = allocate<SortObject>(static_cast<size_t>(n));
    if (!buildduplicatekeys(round, n, marked, keys.get())) {
        round.m_bDuplicatesAvailable = false;
        return;
    }
    std::sort(keys.get(), keys.get() + n, lesstips);
    int64_t pairs[3] = {0, 0, 0}; // all, kept, remaining
    countduplicateruns(round, keys.get(), n, marks, pairs);
    if (fits(pairs[0]) && fits(pairs[1]) && fits(pairs[2])) {
        round.m_aiEqualsHistogram[1][marks] = static_cast<int32_t>(pairs[0]);
        round.m_aiDecimationEquals[21 + marks] = static_cast<int32_t>(pairs[1]);
        round.m_aiDecimationEqualsWorking[21 + marks] = static_cast<int32_t>(pairs[2]);
    } else {
        round.m_bDuplicatesAvailable = false;
    }
}

// The histograms of the round from the totals of the pass; on an overflow only the duplicates
// at the marked count, when they fit and the condition needs them.
void storeequals(PoolsRound& round, EqualsTotals& totals, int marks, bool conditionon) {
    // Every pair was counted from both of its lines.
    bool overflow = false;
    for (auto* counts : {&totals.all, &totals.kept, &totals.remaining})
        for (auto& row : *counts)
            for (int64_t& count : row) {
                count /= 2;
                overflow = overflow || !fits(count);
            }
    if (overflow) {
        round.m_bEqualsAvailable = false;
        round.m_bDuplicatesAvailable = false;
        if (conditionon && fits(totals.all[1][marks]) && fits(totals.kept[1][marks]) &&
            fits(totals.remaining[1][marks])) {
            round.m_aiEqualsHistogram[1][marks] = static_cast<int32_t>(totals.all[1][marks]);
            round.m_aiDecimationEquals[21 + marks] = static_cast<int32_t>(totals.kept[1][marks]);
            round.m_aiDecimationEqualsWorking[21 + marks] =
                static_cast<int32_t>(totals.remaining[1][marks]);
            round.m_bDuplicatesAvailable = true;
        }
        return;
    }
    for (int e = 0; e < 21; ++e) {
        for (int h = 0; h < 2; ++h) {
            round.m_aiEqualsHistogram[h][e] = static_cast<int32_t>(totals.all[h][e]);
            round.m_aiDecimationEquals[21 * h + e] = static_cast<int32_t>(totals.kept[h][e]);
            round.m_aiDecimationEqualsWorking[21 * h + e] =
                static_cast<int32_t>(totals.remaining[h][e]);
        }
    }
    round.m_bDuplicatesAvailable = true;
}

} // namespace

void PoolsRound::calcequalsandduplicates(bool current) {
    std::fill_n(&m_aiEqualsHistogram[0][0], 2 * 21, 0);
    std::fill_n(m_aiDecimationEquals, 42, 0);
    std::fill_n(m_aiDecimationEqualsWorking, 42, 0);

    const MarkedMatches marked = findmarked(*this, current);
    const int marks = m_iMarkedMatches = marked.count;
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0)
        return;
    const bool conditionon = current ? m_aucKindOn[0] != 0 : m_aiKindOnAsCalculated[0] != 0;
    EqualsPlan plan;
    planequals(*this, n, marked.mask, plan);

    m_bEqualsAvailable = true;
    EqualsTotals totals;
    bool stopped = false;
    {
        EqualsProgress progress(n);
        const TipMask* masks = m_pLineMasks.get();
        // The rows are counted in slices on the threads there are, then stored and reported
        // row by row in order, as one thread does it: a stop leaves the rows after it as they
        // were.
        std::unique_ptr<WorkerPool> pool;
        if (enginethreads() > 1 && (!enginethreadsautomatic() || n >= kThreadsFrom))
            pool = std::make_unique<WorkerPool>(enginethreads());
        const int slice = pool ? kRowsPerJob * pool->threads() * 4 : 1;
        std::vector<RowCounts> rows(static_cast<size_t>(slice));
        for (int first = 0; first < n && !stopped; first += slice) {
            const int count = std::min(slice, n - first);
            auto job = [&](int index, int) {
                const int end = std::min(count, (index + 1) * kRowsPerJob);
                for (int r = index * kRowsPerJob; r < end; ++r) {
                    RowCounts& row = rows[static_cast<size_t>(r)];
                    plan.count(masks[first + r], m_ppLines[first + r]->m_ucRemoved & 3, row.equals,
                               row.duplicates);
                }
            };
            const int jobs = (count + kRowsPerJob - 1) / kRowsPerJob;
            if (pool)
                pool->run(jobs, job);
            else
                for (int index = 0; index < jobs; ++index)
                    job(index, 0);
            for (int r = 0; r < count && !stopped; ++r) {
                const int i = first + r;
                const RowCounts& row = rows[static_cast<size_t>(r)];
                storeline(m_ppLines[i], row.equals, row.duplicates, marks, totals);
                stopped = n > 10000 && !progress.rowdone(i);
            }
        }
    }

    if (stopped) {
        m_bEqualsAvailable = false;
        m_bDuplicatesAvailable = false;
        if (conditionon)
            sortduplicates(*this, n, marked);
        return;
    }
    storeequals(*this, totals, marks, conditionon);
}
