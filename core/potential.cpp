// The potential search: every result the selection allows, counted by the best number of correct
// tips any line reaches it with, and the best and worst spread of correct tips over the lines.
//
// Counting line by line for every result costs lines x results (3^13 x 1000 is 1.6 billion). The
// search splits the matches instead: the first few (the inner matches) change fastest, so for one
// setting of the others (an outer result) a line's correct tips are its outer count plus the
// correct tips of its inner tips against the inner result. Lines with the same inner tips only
// matter through their highest outer count, so one pass over the lines per outer result and a
// table of inner counts per inner tips pattern give the best of every inner result at once. The
// distribution of a single result is counted from the same two parts, and only for the results
// that can change a best or worst table.
#include "poolsround.h"

#include "enginehost.h"
#include "numbers.h"
#include "random.h"
#include "workerpool.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

bool g_bPerformanceTest = false;

namespace {

// A worst table that no result reached still holds the value it was cleared with.
constexpr int32_t kWorstStart = 0x8FFFFFF;

// Results from which the search pays for the threads, unless they are forced.
constexpr int64_t kThreadsFrom = 200000;

// One match of the enumeration and its ticked outcomes, in the order 1, X, 2.
struct Wheel {
    int match;
    int count;
    int tips[3];
};

// The lines of one family (all lines, or those not removed) grouped by their tips in the inner
// matches: the masks of pattern p are masks[starts[p]] up to masks[starts[p + 1]].
struct LineFamily {
    std::vector<int32_t> lines;
    std::vector<TipMask> masks;
    std::vector<int32_t> starts;
    int patterns = 0;
    std::vector<uint8_t> inner; // per pattern, its correct tips against each inner result
};

// How a line's tip in a match counts against the match's outcomes: the outcome's index, or
// count when the line has none of them there.
int outcomeindex(TipMask line, const Wheel& wheel) {
    for (int j = 0; j < wheel.count; ++j)
        if (line & g_bcMaske[wheel.match][wheel.tips[j]])
            return j;
    return wheel.count;
}

// Orders the search: the inner matches, the patterns of each family and their inner counts.
class PotentialPlan {
public:
    PotentialPlan(const std::vector<Wheel>& wheels, const TipMask* masks, int lines,
                  const std::vector<int32_t>* kept)
        : m_wheels(wheels), m_masks(masks), m_lines(lines) {
        choosesplit(kept);
        m_all.lines.resize(static_cast<size_t>(lines));
        for (int i = 0; i < lines; ++i)
            m_all.lines[static_cast<size_t>(i)] = i;
        build(m_all);
        if (kept) {
            m_kept.lines = *kept;
            build(m_kept);
        }
        buildinnerresults();
    }

    int m_inner = 0;          // matches of the inner results
    int64_t m_innercount = 1; // inner results
    size_t m_stride = 32;     // bytes per pattern row, whole vectors
    LineFamily m_all;
    LineFamily m_kept;
    std::vector<TipMask> m_innermasks; // per inner result
    std::vector<int> m_innerchanged;   // per inner result, the highest match that changed

private:
    // The inner matches that make the least work: per outer result one pass over the lines and
    // one vector pass per pattern over the inner results.
    void choosesplit(const std::vector<int32_t>* kept) {
        const int wheels = static_cast<int>(m_wheels.size());
        double results = 1;
        for (const Wheel& wheel : m_wheels)
            results *= wheel.count;
        std::vector<int32_t> keys(static_cast<size_t>(m_lines), 0);
        std::vector<int32_t> seen;
        double bestcost = -1;
        int64_t radix = 1;
        int64_t inner = 1;
        for (int h = 0;; ++h) {
            const size_t stride = (static_cast<size_t>(inner) + 31) / 32 * 32;
            auto countpatterns = [&](const std::vector<int32_t>* subset) {
                seen.assign(static_cast<size_t>(radix), 0);
                int patterns = 0;
                const int n = subset ? static_cast<int>(subset->size()) : m_lines;
                for (int i = 0; i < n; ++i) {
                    const int line = subset ? (*subset)[static_cast<size_t>(i)] : i;
                    int32_t& mark = seen[static_cast<size_t>(keys[static_cast<size_t>(line)])];
                    if (!mark) {
                        mark = 1;
                        ++patterns;
                    }
                }
                return patterns;
            };
            const double patterns = countpatterns(nullptr) + (kept ? countpatterns(kept) : 0);
            // Tables of a few megabytes at most.
            if (patterns * static_cast<double>(stride) > 4e6)
                break;
            // Measured: counting one line costs about as much as 32 bytes of the vector pass.
            const double linework =
                32.0 * (m_lines + (kept ? static_cast<double>(kept->size()) : 0));
            const double cost = results / static_cast<double>(inner) *
                                (linework + patterns * static_cast<double>(stride));
            if (bestcost < 0 || cost < bestcost) {
                bestcost = cost;
                m_inner = h;
                m_innercount = inner;
                m_stride = stride;
            }
            // Enough inner results to share the line work among, and patterns that index a small
            // table.
            if (h == wheels || inner * m_wheels[static_cast<size_t>(h)].count > 8192 ||
                radix * (m_wheels[static_cast<size_t>(h)].count + 1) > (1 << 20))
                break;
            const Wheel& wheel = m_wheels[static_cast<size_t>(h)];
            for (int i = 0; i < m_lines; ++i)
                keys[static_cast<size_t>(i)] +=
                    static_cast<int32_t>(outcomeindex(m_masks[i], wheel) * radix);
            radix *= wheel.count + 1;
            inner *= wheel.count;
        }
    }

    // The inner pattern of every line of the family and each pattern's inner counts.
    void build(LineFamily& family) {
        std::vector<int32_t> radix(static_cast<size_t>(m_inner) + 1, 1);
        for (int i = 0; i < m_inner; ++i)
            radix[static_cast<size_t>(i) + 1] =
                radix[static_cast<size_t>(i)] * (m_wheels[static_cast<size_t>(i)].count + 1);
        std::vector<int32_t> index(static_cast<size_t>(radix.back()), -1);
        std::vector<int32_t> patternkeys;
        std::vector<int32_t> slots(family.lines.size());
        std::vector<int32_t> sizes;
        for (size_t i = 0; i < family.lines.size(); ++i) {
            int32_t key = 0;
            for (int w = 0; w < m_inner; ++w)
                key += outcomeindex(m_masks[family.lines[i]], m_wheels[static_cast<size_t>(w)]) *
                       radix[static_cast<size_t>(w)];
            int32_t& slot = index[static_cast<size_t>(key)];
            if (slot < 0) {
                slot = static_cast<int32_t>(patternkeys.size());
                patternkeys.push_back(key);
                sizes.push_back(0);
            }
            slots[i] = slot;
            ++sizes[static_cast<size_t>(slot)];
        }
        family.patterns = static_cast<int>(patternkeys.size());
        family.starts.assign(patternkeys.size() + 1, 0);
        for (size_t p = 0; p < patternkeys.size(); ++p)
            family.starts[p + 1] = family.starts[p] + sizes[p];
        family.masks.resize(family.lines.size());
        std::vector<int32_t> next(family.starts.begin(), family.starts.end() - 1);
        for (size_t i = 0; i < family.lines.size(); ++i)
            family.masks[static_cast<size_t>(next[static_cast<size_t>(slots[i])]++)] =
                m_masks[family.lines[i]];
        family.inner.assign(patternkeys.size() * m_stride, 0);
        std::vector<int> digits(static_cast<size_t>(m_inner));
        for (size_t p = 0; p < patternkeys.size(); ++p) {
            for (int w = 0; w < m_inner; ++w)
                digits[static_cast<size_t>(w)] = patternkeys[p] / radix[static_cast<size_t>(w)] %
                                                 (m_wheels[static_cast<size_t>(w)].count + 1);
            uint8_t* row = &family.inner[p * m_stride];
            std::vector<int> odometer(static_cast<size_t>(m_inner), 0);
            for (int64_t r = 0; r < m_innercount; ++r) {
                int correct = 0;
                for (int w = 0; w < m_inner; ++w)
                    correct += odometer[static_cast<size_t>(w)] == digits[static_cast<size_t>(w)];
                row[static_cast<size_t>(r)] = static_cast<uint8_t>(correct);
                advance(odometer, 0, m_inner);
            }
        }
    }

    void buildinnerresults() {
        m_innermasks.assign(static_cast<size_t>(m_innercount), 0);
        m_innerchanged.assign(static_cast<size_t>(m_innercount), 0);
        std::vector<int> odometer(static_cast<size_t>(m_inner), 0);
        for (int64_t r = 0; r < m_innercount; ++r) {
            TipMask mask = 0;
            for (int w = 0; w < m_inner; ++w) {
                const Wheel& wheel = m_wheels[static_cast<size_t>(w)];
                mask |= g_bcMaske[wheel.match][wheel.tips[odometer[static_cast<size_t>(w)]]];
            }
            m_innermasks[static_cast<size_t>(r)] = mask;
            const int top = advance(odometer, 0, m_inner);
            if (r + 1 < m_innercount)
                m_innerchanged[static_cast<size_t>(r) + 1] =
                    m_wheels[static_cast<size_t>(top)].match;
        }
    }

public:
    // Moves the odometer of wheels first..last-1 on by one; answers the highest wheel that moved,
    // or last when every wheel wrapped.
    int advance(std::vector<int>& odometer, int first, int last) const {
        for (int w = first; w < last; ++w) {
            int& digit = odometer[static_cast<size_t>(w - first)];
            if (++digit < m_wheels[static_cast<size_t>(w)].count)
                return w;
            digit = 0;
        }
        return last;
    }

private:
    const std::vector<Wheel>& m_wheels;
    const TipMask* m_masks;
    int m_lines;
};

// The best and worst tables of one column and how far they have come.
struct TableState {
    int32_t* best;
    int32_t* worst;
    int bestlevel = 0;
    int worstlevel = 20;
    bool filled = false; // the best table holds a result's distribution
};

// Keeps the best and the worst distribution: the best compared from its level down, the worst
// from the lowest level seen so far. A first result is taken as it is, also when no line has a
// correct tip in it.
void keepdistribution(TableState& table, int level, const int32_t histogram[21]) {
    if (!table.filled) {
        std::memcpy(table.best, histogram, 21 * sizeof(int32_t));
        table.filled = true;
    } else if (level >= table.bestlevel) {
        updatedetailsplus(level, histogram, table.best);
    }
    table.bestlevel = std::max(table.bestlevel, level);
    if (level <= table.worstlevel) {
        updatedetailsminus(table.worstlevel, histogram, table.worst);
        table.worstlevel = level;
    }
}

bool untouched(const int32_t table[21]) {
    return std::all_of(table, table + 21, [](int32_t v) { return v == kWorstStart; });
}

// The highest and lowest level each table has reached on any thread: a result between them is
// neither the best nor the worst, whatever its thread has seen.
struct TableLevels {
    std::atomic<int> best{0};
    std::atomic<int> worst{20};
};

// Whether a result of this level can change a table: most cannot, and this test runs for every
// result, so it stays inline and asks the thread's own table before the shared levels.
inline bool mayreach(const TableState& table, const TableLevels& levels, int level) {
    if (table.filled && level < table.bestlevel && level > table.worstlevel)
        return false;
    return level >= levels.best.load(std::memory_order_relaxed) ||
           level <= levels.worst.load(std::memory_order_relaxed);
}

// The few results that reach a table's levels: their distributions are counted in full.
[[gnu::noinline]] void consider(TableState& table, TableLevels& levels, const LineFamily& family,
                                TipMask result, int level) {
    int32_t counted[21] = {};
    for (TipMask mask : family.masks)
        ++counted[bitcount(mask & result)];
    keepdistribution(table, level, counted);
    int best = levels.best.load(std::memory_order_relaxed);
    while (best < table.bestlevel && !levels.best.compare_exchange_weak(best, table.bestlevel)) {
    }
    int worst = levels.worst.load(std::memory_order_relaxed);
    while (worst > table.worstlevel &&
           !levels.worst.compare_exchange_weak(worst, table.worstlevel)) {
    }
}

// One thread's tables taken into the search's: the best and the worst distribution are the
// highest and the lowest in one order, whatever order the results came in.
void mergetables(TableState& into, const TableState& from) {
    if (from.filled) {
        if (!into.filled) {
            std::memcpy(into.best, from.best, 21 * sizeof(int32_t));
            into.filled = true;
        } else if (from.bestlevel >= into.bestlevel) {
            updatedetailsplus(from.bestlevel, from.best, into.best);
        }
        into.bestlevel = std::max(into.bestlevel, from.bestlevel);
    }
    if (!untouched(from.worst) && from.worstlevel <= into.worstlevel) {
        updatedetailsminus(into.worstlevel, from.worst, into.worst);
        into.worstlevel = from.worstlevel;
    }
}

// What one thread of the search gathers: the counts and tables of its results, and working
// arrays of its own for the families and the result test.
struct SearchPart {
    int64_t counts[21][4] = {};
    int32_t best[4][21] = {};
    int32_t worst[4][21] = {};
    TableState tables[4];
    std::vector<uint8_t> outer[2]; // per pattern of each family, the most outer correct tips
    std::vector<uint8_t> most[2];  // per inner result, the best correct tips of each family
    int32_t sums[21] = {};
    FilterBits filterbits{};

    void begin(const PotentialPlan& plan) {
        for (int c = 0; c < 4; ++c) {
            std::fill_n(worst[c], 21, kWorstStart);
            tables[c].best = best[c];
            tables[c].worst = worst[c];
        }
        const LineFamily* families[2] = {&plan.m_all, &plan.m_kept};
        for (int f = 0; f < 2; ++f) {
            outer[f].assign(static_cast<size_t>(families[f]->patterns), 0);
            most[f].assign(plan.m_stride, 0);
        }
    }
};

// The results of one outer result from inner result begin to end, into a thread's part.
void searchresults(const PoolsRound& round, const PotentialPlan& plan,
                   const std::vector<Wheel>& wheels, int64_t outer, int64_t begin, int64_t end,
                   bool anychecked, bool removed, bool keeptables, TableLevels* levels,
                   SearchPart& part) {
    // The outer result's tips: the digits of its number, the lowest outer match fastest.
    TipMask outermask = 0;
    int64_t rest = outer;
    for (size_t w = static_cast<size_t>(plan.m_inner); w < wheels.size(); ++w) {
        const Wheel& wheel = wheels[w];
        const auto digit = static_cast<int>(rest % wheel.count);
        rest /= wheel.count;
        outermask |= g_bcMaske[wheel.match][wheel.tips[digit]];
    }
    // The most outer correct tips of each pattern, and from them the best of every inner result.
    const size_t stride = plan.m_stride;
    const LineFamily* families[2] = {&plan.m_all, removed ? &plan.m_kept : nullptr};
    for (int f = 0; f < 2; ++f) {
        const LineFamily* family = families[f];
        if (!family)
            continue;
        uint8_t* outers = part.outer[f].data();
        const TipMask* masks = family->masks.data();
        for (int p = 0; p < family->patterns; ++p) {
            int most = 0;
            for (int32_t i = family->starts[static_cast<size_t>(p)];
                 i < family->starts[static_cast<size_t>(p) + 1]; ++i)
                most = std::max(most, bitcount(masks[i] & outermask));
            outers[p] = static_cast<uint8_t>(most);
        }
        uint8_t* best = part.most[f].data();
        std::fill_n(best, stride, 0);
        for (int p = 0; p < family->patterns; ++p) {
            const uint8_t add = outers[p];
            const uint8_t* row = &family->inner[static_cast<size_t>(p) * stride];
            for (size_t r = 0; r < stride; ++r)
                best[r] = std::max(best[r], static_cast<uint8_t>(row[r] + add));
        }
    }
    for (int64_t r = begin; r < end; ++r) {
        const auto index = static_cast<size_t>(r);
        const TipMask result = plan.m_innermasks[index] | outermask;
        // A thread's first result fills every running sum of the result test.
        const bool complies =
            !anychecked ||
            round.resultcomplies(result, r == begin ? 19 : plan.m_innerchanged[index], part.sums,
                                 part.filterbits);
        const int all = part.most[0][index];
        const int kept = removed ? part.most[1][index] : all;
        const int column = complies ? 0 : 2;
        ++part.counts[kept][column];
        ++part.counts[all][column + 1];
        if (keeptables) {
            if (mayreach(part.tables[column + 1], levels[column + 1], all))
                consider(part.tables[column + 1], levels[column + 1], plan.m_all, result, all);
            if (removed && mayreach(part.tables[column], levels[column], kept))
                consider(part.tables[column], levels[column], plan.m_kept, result, kept);
        }
    }
}

} // namespace

int PoolsRound::getpotentialhighest() const {
    int fewest = 0;
    const int lines = std::min(m_iLinesPresent, m_iLineCapacity);
    if (m_bPoolingEffectiveAsCalculated && lines > 0) {
        fewest = 20;
        for (int i = 0; i < lines; ++i)
            fewest = std::min(fewest, m_ppLines[i]->m_iEmptyTips);
        fewest = std::max(fewest, 0);
    }
    return std::clamp(m_iMatchesInTips - fewest, 0, 20);
}

void PoolsRound::preparepotentialconditions() {
    const bool immediately = enginehost().options().bComplianceImmediately;
    for (int kind = 0; kind < 2; ++kind)
        for (int j = 0; j < 3; ++j)
            for (int v = 0; v < 2; ++v)
                m_aiPotentialLimits[kind][j][v] =
                    immediately ? m_aiLimits[kind][j][v]
                                : m_aiLimitsAsCalculated[kind * 6 + j * 2 + v];
    std::fill_n(&m_aiPotentialChances[0][0], 20 * 3, 0);
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        if (!m_apMatches[m]->m_bHasTips)
            continue;
        for (int t = 0; t < 3; ++t)
            m_aiPotentialChances[m][t] = std::max(m_apMatches[m]->getchance(t, true), 0);
    }
    const ProbabilityRange& range = m_aProbabilityRanges[immediately ? 1 : 0];
    m_aiPotentialProbabilityLimits[0] = range.m_iMinimum;
    m_aiPotentialProbabilityLimits[1] = range.m_iMaximum;
    // A copy: the editors may change the merged set while the search lets the events run.
    m_pPotentialFilterSet = std::make_unique<FilterSet>(this);
    (immediately ? m_pMergedFilterSet : m_pMergedFilterSetAsCalculated)
        ->appendcopiesto(m_pPotentialFilterSet.get());
    m_pPotentialFilterSet->prepare();
    std::fill_n(m_aiPotentialProbabilitySums, 21, 0);
    m_PotentialFilterBits = FilterBits{};
}

bool PoolsRound::resultcomplies(TipMask result, int changed) {
    return resultcomplies(result, changed, m_aiPotentialProbabilitySums, m_PotentialFilterBits);
}

bool PoolsRound::resultcomplies(TipMask result, int changed, int32_t* sums,
                                FilterBits& filterbits) const {
    const bool* check = m_abPotentialChecksWorking;
    const int top = std::clamp(changed, 0, 19);
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    // The running sums and filter bytes follow every result, whichever test decides it.
    if (check[2]) {
        for (int m = top; m >= 0; --m) {
            const unsigned bits = static_cast<unsigned>(result >> (3 * m)) & 7u;
            const int chance = bits ? m_aiPotentialChances[m][g_bcErgConv[bits]] : 0;
            sums[m] = chance + sums[m + 1];
        }
    }
    if (check[3]) {
        for (int m = std::min(top, matches - 1); m >= 0; --m) {
            const unsigned bits = static_cast<unsigned>(result >> (3 * m)) & 7u;
            const int tip = bits ? g_bcErgConv[bits] : 3;
            filterbits.m_aucBits[m] =
                tip <= 2 ? filterbyte(tip, m_aiRankOfTipAsCalculated[m][tip]) : 0;
        }
    }
    if (check[2]) {
        const int probability = div_arr(sums[0], m_iPotentialMatches);
        if (probability < m_aiPotentialProbabilityLimits[0] ||
            probability > m_aiPotentialProbabilityLimits[1])
            return false;
    }
    const TipMask* kindmasks[2] = {m_aullTipMasks, m_aullRankMasksAsCalculated};
    for (int kind = 0; kind < 2; ++kind) {
        if (!check[kind])
            continue;
        for (int j = 0; j < 3; ++j) {
            const int count = bitcount(result & kindmasks[kind][j]);
            if (count < m_aiPotentialLimits[kind][j][0] || count > m_aiPotentialLimits[kind][j][1])
                return false;
        }
    }
    if (check[3] && m_pPotentialFilterSet &&
        m_pPotentialFilterSet->anysequencematches(filterbits, matches))
        return false;
    return true;
}

int64_t PoolsRound::searchpotential(bool poll, unsigned step, bool dialog, unsigned divisor) {
    const bool estimate = g_bPerformanceTest;
    // The timers fire only while the search lets the events run: flags left from before are stale.
    m_bPotentialUpdateNow = m_bPotentialEstimateTimeUp = false;
    if (step == 0)
        step = 1;
    if (divisor == 0)
        divisor = 1;

    const int lines = std::max(std::min(m_iLinesPresent, m_iLineCapacity), 0);
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    std::vector<Wheel> wheels;
    for (int m = 0; m < matches; ++m) {
        if (!m_apMatches[m]->m_bHasTips)
            continue;
        Wheel wheel{m, 0, {0, 0, 0}};
        for (int t = 0; t < 3; ++t)
            if (m_psoWorking.m_bAllResults || m_psoWorking.m_abOutcomes[m][t])
                wheel.tips[wheel.count++] = t;
        wheels.push_back(wheel);
    }
    m_iPotentialMatches = static_cast<int32_t>(wheels.size());
    m_iPotentialHighest = getpotentialhighest();
    bool anychecked = false;
    for (int k = 0; k < 4; ++k) {
        m_abPotentialChecksWorking[k] = m_psoWorking.m_abCheck[k] && m_psoDefaults.m_abCheck[k] &&
                                        (k != 2 || m_iPotentialMatches > 0);
        anychecked = anychecked || m_abPotentialChecksWorking[k];
    }
    if (anychecked)
        preparepotentialconditions();

    std::vector<int32_t> keptlines;
    const bool removed = lines > 0 && m_iLinesPresent != m_iRemainingLines;
    if (removed)
        for (int i = 0; i < lines; ++i)
            if (!(m_ppLines[i]->m_ucRemoved & 1))
                keptlines.push_back(i);

    // Columns: 0 complying (kept lines), 1 complying (all lines), 2 and 3 the others until the
    // end, when they take in the complying ones too.
    int64_t(&counts)[21][4] = m_allPotentialCountsWorking;
    std::fill_n(&counts[0][0], 21 * 4, int64_t{0});
    TableState tables[4];
    for (int c = 0; c < 4; ++c) {
        tables[c].best = m_aiPotentialDistributionsWorking[c];
        tables[c].worst = m_aiPotentialDistributionsWorking[4 + c];
        if (!estimate) {
            std::fill_n(tables[c].best, 21, 0);
            std::fill_n(tables[c].worst, 21, kWorstStart);
        }
    }

    int64_t results = 0;
    const bool none = std::any_of(wheels.begin(), wheels.end(),
                                  [](const Wheel& wheel) { return wheel.count == 0; });
    if (!none) {
        PotentialPlan plan(wheels, m_pLineMasks.get(), lines, removed ? &keptlines : nullptr);
        int64_t outercount = 1;
        for (size_t w = static_cast<size_t>(plan.m_inner); w < wheels.size(); ++w)
            outercount *= wheels[w].count;
        const int64_t total = outercount * plan.m_innercount;
        // The results in order, in stretches between two polls (all at once without polling),
        // each split by outer result over the threads there are; the polls come between them
        // as one thread makes them, before every step-th result.
        std::unique_ptr<WorkerPool> pool;
        if (enginethreads() > 1 && (!enginethreadsautomatic() || total >= kThreadsFrom))
            pool = std::make_unique<WorkerPool>(enginethreads());
        std::vector<SearchPart> parts(static_cast<size_t>(pool ? pool->threads() : 1));
        for (SearchPart& part : parts)
            part.begin(plan);
        TableLevels levels[4];
        const int64_t stretch = poll ? step : total;
        for (int64_t from = 0; from < total; from += stretch) {
            if (from > 0) {
                enginehost().yield();
                if (m_bPotentialUpdateNow) {
                    m_bPotentialUpdateNow = false;
                    const int64_t shown = from / divisor;
                    if (dialog && !enginehost().updateprogress(
                                      static_cast<int>(std::min<int64_t>(shown, INT_MAX)))) {
                        m_llPotentialResults = -1;
                        return -1;
                    }
                }
                if (m_bPotentialEstimateTimeUp)
                    break;
            }
            const int64_t to = std::min(total, from + stretch);
            const int64_t firstouter = from / plan.m_innercount;
            const int64_t lastouter = (to - 1) / plan.m_innercount;
            auto job = [&](int index, int thread) {
                const int64_t outer = firstouter + index;
                const int64_t begin = std::max(from, outer * plan.m_innercount);
                const int64_t end = std::min(to, (outer + 1) * plan.m_innercount);
                searchresults(*this, plan, wheels, outer, begin - outer * plan.m_innercount,
                              end - outer * plan.m_innercount, anychecked, removed, !estimate,
                              levels, parts[static_cast<size_t>(thread)]);
            };
            const auto jobs = static_cast<int>(lastouter - firstouter + 1);
            if (pool)
                pool->run(jobs, job);
            else
                for (int index = 0; index < jobs; ++index)
                    job(index, 0);
            results = to;
        }
        for (SearchPart& part : parts) {
            for (int c = 0; c < 21; ++c)
                for (int k = 0; k < 4; ++k)
                    counts[c][k] += part.counts[c][k];
            if (!estimate)
                for (int c = 0; c < 4; ++c)
                    mergetables(tables[c], part.tables[c]);
        }
    }
    for (auto& row : counts) {
        row[2] += row[0];
        row[3] += row[1];
    }
    if (!estimate) {
        for (int v = 0; v < 2; ++v) {
            TableState& complying = tables[v];
            TableState& all = tables[2 + v];
            if (complying.filled && !all.filled)
                std::memcpy(all.best, complying.best, 21 * sizeof(int32_t));
            else
                updatedetailsplus(std::max(complying.bestlevel, all.bestlevel), complying.best,
                                  all.best);
            updatedetailsminus(std::max(complying.worstlevel, all.worstlevel), complying.worst,
                               all.worst);
        }
    }
    m_llPotentialResults = results;
    return results;
}

void PoolsRound::formatpotentialtable(int column, bool saved) {
    if (column < 0 || column > 3)
        return;
    const int64_t(&counts)[21][4] = saved ? m_allPotentialCounts : m_allPotentialCountsWorking;
    const int32_t(&tables)[8][21] =
        saved ? m_aiPotentialDistributions : m_aiPotentialDistributionsWorking;
    const int highest = m_iPotentialHighest = getpotentialhighest();
    const bool comma = enginehost().options().bDecimalComma;

    m_astrPotentialTable[0][0] = wxString(wxT("\u03A3")) + wxT(":");
    for (int c = 0; c <= 20; ++c)
        m_astrPotentialTable[c + 1][0] = wxString::Format(wxT("%d:"), c);

    // Each count is at most 3^20 and so is their sum: both fit the unsigned 32-bit texts.
    int64_t total = 0;
    for (int c = 0; c <= highest; ++c) {
        total += counts[c][column];
        m_astrPotentialTable[c + 1][1] =
            uint32tostring(static_cast<uint32_t>(counts[c][column]), comma, false);
    }
    m_astrPotentialTable[0][1] = uint32tostring(static_cast<uint32_t>(total), comma, false);
    int64_t atleast = 0;
    for (int c = highest; c >= 0; --c) {
        atleast += counts[c][column];
        wxString& text = m_astrPotentialTable[c + 1][2];
        // Without results there is no share to show, and an older one would mislead.
        if (total == 0)
            text.clear();
        else
            makeperzentstring(text, static_cast<int>(atleast * 10000 / total), 100, false, !comma,
                              2);
    }

    m_astrPotentialTable[22][3] = wxT("+");
    m_astrPotentialTable[22][4] = wxT("-");
    for (int side = 0; side < 2; ++side) {
        const int32_t* table = tables[side * 4 + column];
        // A worst table no result reached is shown as an empty one, not as its start value.
        static const int32_t empty[21] = {};
        if (untouched(table))
            table = empty;
        int first = 0;
        while (first <= highest && table[first] == 0)
            ++first;
        int last = highest;
        while (last >= first && table[last] == 0)
            --last;
        int64_t sum = 0;
        for (int c = 0; c <= highest; ++c) {
            sum += table[c];
            m_astrPotentialTable[c + 1][3 + side] = c < first || c > last
                                                        ? wxString(wxT("\u00B7"))
                                                        : wxString::Format(wxT("%d"), table[c]);
        }
        m_astrPotentialTable[0][3 + side] =
            wxString::Format(wxT("%lld"), static_cast<long long>(sum));
    }
}

void PoolsRound::setpotentialoptions(const PotentialSearchOptions& options) {
    m_psoCommitted.copyfrom(options);
    m_psoCommittedSelection.copyfrom(m_psoWorking);
    std::memcpy(m_allPotentialCounts, m_allPotentialCountsWorking, sizeof m_allPotentialCounts);
    std::memcpy(m_aiPotentialDistributions, m_aiPotentialDistributionsWorking,
                sizeof m_aiPotentialDistributions);
    std::memcpy(m_abPotentialChecks, m_abPotentialChecksWorking, sizeof m_abPotentialChecks);
}
