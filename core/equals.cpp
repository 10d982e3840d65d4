// Equals and duplicates: the equal tips of every pair of lines, overall and on the matches marked
// 'no duplicate tips', among all lines, the kept lines and the lines remaining in the decimation
// window; and, when the user stops that pass, the duplicates alone by sorting.
#include "poolsround.h"

#include "enginehost.h"
#include "random.h"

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

// The masks of the lines ordered by removal group, with the group boundaries.
struct GroupedMasks {
    std::unique_ptr<TipMask[]> masks;
    int begin[5] = {0, 0, 0, 0, 0};

    // Line a against every line, the line itself included.
    void count(TipMask a, GroupCounts& counts) const {
        uint32_t copies[kCopies * 21];
        for (int g = 0; g < 4; ++g) {
            std::fill_n(counts[g], 21, 0u);
            if (begin[g] == begin[g + 1])
                continue;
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

} // namespace

void PoolsRound::calcequalsandduplicates(bool current) {
    std::fill_n(&m_aiEqualsHistogram[0][0], 2 * 21, 0);
    std::fill_n(m_aiDecimationEquals, 42, 0);
    std::fill_n(m_aiDecimationEqualsWorking, 42, 0);

    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    int marks = 0;
    int markedmatches[20];
    TipMask marked = 0;
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = m_apMatches[m];
        if (match->m_bHasTips &&
            (current ? match->m_bNoDuplicates : match->m_bNoDuplicatesAsCalculated)) {
            markedmatches[marks++] = m;
            marked |= g_bittip[m];
        }
    }
    m_iMarkedMatches = marks;
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0)
        return;
    const bool conditionon = current ? m_aucKindOn[0] != 0 : m_aiKindOnAsCalculated[0] != 0;
    const TipMask* masks = m_pLineMasks.get();

    // The lines grouped by their removal bits, so that each group counts into counters of its
    // own. The equal tips on the marked matches need a count of their own only when some
    // lines have tips on both sides; with few marked matches most lines share their tips there,
    // and those are counted once per pattern.
    TipMask used = 0;
    GroupedMasks lines;
    for (int i = 0; i < n; ++i) {
        used |= masks[i];
        ++lines.begin[(m_ppLines[i]->m_ucRemoved & 3) + 1];
    }
    for (int g = 1; g <= 4; ++g)
        lines.begin[g] += lines.begin[g - 1];
    lines.masks = allocate<TipMask>(static_cast<size_t>(n));
    GroupedMasks markedlines;
    std::copy_n(lines.begin, 5, markedlines.begin);
    {
        int next[4] = {lines.begin[0], lines.begin[1], lines.begin[2], lines.begin[3]};
        for (int i = 0; i < n; ++i)
            lines.masks[next[m_ppLines[i]->m_ucRemoved & 3]++] = masks[i];
    }
    const bool allmarked = (used & ~marked) == 0; // the duplicates-equals are the equals
    const bool nonemarked = (used & marked) == 0; // no pair agrees on a marked match
    std::vector<MarkedPattern> patterns;
    if (!allmarked && !nonemarked) {
        auto keys = allocate<TipMask>(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            keys[i] = (masks[i] & marked) << 2 | (m_ppLines[i]->m_ucRemoved & 3);
        std::sort(keys.get(), keys.get() + n);
        for (int i = 0; i < n; ++i) {
            if (patterns.empty() || (patterns.back().tips << 2 | patterns.back().group) != keys[i])
                patterns.push_back({keys[i] >> 2, static_cast<int>(keys[i] & 3), 0});
            ++patterns.back().lines;
        }
        if (patterns.size() * 4 > static_cast<size_t>(n)) {
            patterns.clear();
            markedlines.masks = allocate<TipMask>(static_cast<size_t>(n));
            for (int p = 0; p < n; ++p)
                markedlines.masks[p] = lines.masks[p] & marked;
        }
    }

    // Progress for large distributions: the estimate after the first pairs decides whether the
    // pass takes long enough for a dialog.
    const bool progress = n > 10000;
    const int64_t scale = INT32_MAX / n < n ? int64_t{n} * n / (int64_t{1} << 31) + 1 : 1;
    const int64_t total = int64_t{n - 1} * (n / scale) / 2;
    const int64_t start = enginehost().now();
    int64_t nextcheck = 5000;
    bool estimated = false;
    bool dialog = false;
    int64_t rate = 1;
    int64_t nextupdate = 0;
    bool stopped = false;

    m_bEqualsAvailable = true;
    int64_t all[2][21] = {};
    int64_t kept[2][21] = {};
    int64_t remaining[2][21] = {};
    for (int i = 0; i < n; ++i) {
        const TipMask a = masks[i];
        LineRecord* line = m_ppLines[i];
        const int own = line->m_ucRemoved & 3;
        GroupCounts counts;
        lines.count(a, counts);
        --counts[own][bitcount(a)]; // not its own partner
        int32_t equals[3][21];      // all, kept, remaining partners
        sumgroups(counts, equals);

        int32_t duplicates[3][21]; // the same on the marked matches
        if (allmarked) {
            std::copy_n(&equals[0][0], 3 * 21, &duplicates[0][0]);
        } else if (nonemarked) {
            std::fill_n(&duplicates[0][0], 3 * 21, 0);
            for (int c = 0; c < 3; ++c)
                for (int e = 0; e < 21; ++e)
                    duplicates[c][0] += equals[c][e];
        } else {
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
            all[0][e] += equals[0][e];
            all[1][e] += duplicates[0][e];
            if (!(own & 1)) {
                kept[0][e] += equals[1][e];
                kept[1][e] += duplicates[1][e];
            }
            if (!(own & 2)) {
                remaining[0][e] += equals[2][e];
                remaining[1][e] += duplicates[2][e];
            }
        }
        line->m_uiEqualsSeen = seen;
        line->m_uiDuplicatesEqualsSeen = duplicatesseen;
        line->m_ullDuplicatePartners = static_cast<uint64_t>(duplicates[0][marks]);
        if (duplicates[0][marks])
            line->m_ucFailureFlags |= aiCondFailValues[0];
        else
            line->m_ucFailureFlags &= static_cast<uint8_t>(~aiCondFailValues[0]);

        if (!progress)
            continue;
        // Rows done, in the pairs of the upper triangle they stand for.
        const int64_t done = int64_t{i + 1} * (n - 1) / 2;
        if (!estimated && done >= nextcheck) {
            const int64_t elapsed = enginehost().now() - start;
            if (elapsed <= 0) {
                nextcheck = done + 5001;
            } else {
                estimated = true;
                rate = std::max<int64_t>(done * 500 / elapsed, 1); // pairs per half second
                if (total / rate > 20) {
                    enginehost().openprogress(
                        _("Preparing the 'equals' and 'duplicates'\nfor charts and "
                          "decimation.\nYou can stop if you do not need them."),
                        static_cast<int>(total));
                    dialog = true;
                    nextupdate = done + rate;
                }
            }
        } else if (dialog && done >= nextupdate) {
            if (!enginehost().updateprogress(static_cast<int>(done / scale))) {
                stopped = true;
                break;
            }
            nextupdate = done + rate;
        }
    }
    if (dialog)
        enginehost().closeprogress();

    if (stopped) {
        // Half-counted histograms are worth nothing; the duplicates condition still needs its
        // duplicates, and sorting finds them at a fraction of the cost.
        m_bEqualsAvailable = false;
        m_bDuplicatesAvailable = false;
        if (!conditionon)
            return;
        m_bDuplicatesAvailable = true;
        resetcompliance(false);
        for (int i = 0; i < m_iLineCapacity; ++i)
            m_ppLines[i]->resetdecimatevaluesinlines(false);
        std::fill_n(m_aiDecimationEquals, 42, 0);
        std::fill_n(&m_aiEqualsHistogram[0][0], 2 * 21, 0);

        auto keys = allocate<SortObject>(static_cast<size_t>(n));
        const int64_t began = enginehost().now();
        bool keydialog = false;
        int openedat = 0;
        bool cancelled = false;
        for (int i = 0; i < n; ++i) {
            SortObject& key = keys[i];
            key = {i, 0, 0, 0};
            for (int j = 0; j < marks; ++j) {
                const int m = markedmatches[j];
                uint32_t& word = m < 16 ? key.m_uiKeyLow : key.m_uiKeyHigh;
                const auto bits = static_cast<unsigned>((masks[i] >> (3 * m)) & 7);
                word = (word << 2) | static_cast<uint32_t>(bits <= 4 ? g_bcErgConv[bits] : 3);
            }
            if ((i + 1) % 5000 != 0 || enginehost().now() - began <= 500)
                continue;
            if (!keydialog) {
                enginehost().openprogress(
                    _("Preparing the 'duplicates'.\nYou can stop if you do not need them."),
                    n - 1 - i);
                keydialog = true;
                openedat = i + 1;
            } else if (!enginehost().updateprogress(i + 1 - openedat)) {
                cancelled = true;
                break;
            }
        }
        if (keydialog) {
            enginehost().closeprogress();
            enginehost().yield();
        }
        if (cancelled) {
            m_bDuplicatesAvailable = false;
            return;
        }

        std::sort(keys.get(), keys.get() + n, lesstips);
        int64_t pairs[3] = {0, 0, 0}; // all, kept, remaining
        for (int begin = 0; begin < n;) {
            int end = begin + 1;
            while (end < n && !lesstips(keys[begin], keys[end]))
                ++end;
            const int run = end - begin;
            if (run > 1) {
                int keptinrun = 0;
                int remaininginrun = 0;
                for (int p = begin; p < end; ++p) {
                    const uint8_t removed = m_ppLines[keys[p].m_iLine]->m_ucRemoved;
                    keptinrun += (removed & 1) ? 0 : 1;
                    remaininginrun += (removed & 2) ? 0 : 1;
                }
                // Every pair of the run counts, whichever lines of it are removed.
                pairs[0] += int64_t{run} * (run - 1) / 2;
                pairs[1] += int64_t{keptinrun} * (keptinrun - 1) / 2;
                pairs[2] += int64_t{remaininginrun} * (remaininginrun - 1) / 2;
                for (int p = begin; p < end; ++p) {
                    LineRecord* line = m_ppLines[keys[p].m_iLine];
                    line->m_uiDuplicatesEqualsSeen |= 1u << marks;
                    line->m_ucFailureFlags |= aiCondFailValues[0];
                    line->m_ullDuplicatePartners += static_cast<uint64_t>(run - 1);
                    line->m_aiDuplicatesEqualsKept[marks] +=
                        keptinrun - ((line->m_ucRemoved & 1) ? 0 : 1);
                    line->m_aiDuplicatesEqualsRemaining[marks] +=
                        remaininginrun - ((line->m_ucRemoved & 2) ? 0 : 1);
                }
            }
            begin = end;
        }
        if (fits(pairs[0]) && fits(pairs[1]) && fits(pairs[2])) {
            m_aiEqualsHistogram[1][marks] = static_cast<int32_t>(pairs[0]);
            m_aiDecimationEquals[21 + marks] = static_cast<int32_t>(pairs[1]);
            m_aiDecimationEqualsWorking[21 + marks] = static_cast<int32_t>(pairs[2]);
        } else {
            m_bDuplicatesAvailable = false;
        }
        return;
    }

    // Every pair was counted from both of its lines.
    bool overflow = false;
    for (auto* counts : {&all, &kept, &remaining})
        for (auto& row : *counts)
            for (int64_t& count : row) {
                count /= 2;
                overflow = overflow || !fits(count);
            }
    if (overflow) {
        m_bEqualsAvailable = false;
        m_bDuplicatesAvailable = false;
        if (conditionon && fits(all[1][marks]) && fits(kept[1][marks]) &&
            fits(remaining[1][marks])) {
            m_aiEqualsHistogram[1][marks] = static_cast<int32_t>(all[1][marks]);
            m_aiDecimationEquals[21 + marks] = static_cast<int32_t>(kept[1][marks]);
            m_aiDecimationEqualsWorking[21 + marks] = static_cast<int32_t>(remaining[1][marks]);
            m_bDuplicatesAvailable = true;
        }
        return;
    }
    for (int e = 0; e < 21; ++e) {
        for (int h = 0; h < 2; ++h) {
            m_aiEqualsHistogram[h][e] = static_cast<int32_t>(all[h][e]);
            m_aiDecimationEquals[21 * h + e] = static_cast<int32_t>(kept[h][e]);
            m_aiDecimationEqualsWorking[21 * h + e] = static_cast<int32_t>(remaining[h][e]);
        }
    }
    m_bDuplicatesAvailable = true;
}
