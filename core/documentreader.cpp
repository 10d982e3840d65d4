// The reader of the document file: the current format and every older one the program ever
// wrote, in one linear pass. A value that fails its check makes the whole file unreadable, and a
// file that fails leaves the round as it was.
#include "documentfile.h"

#include "binaryio.h"
#include "chances.h"
#include "enginehost.h"
#include "matchrecord.h"
#include "poolsround.h"
#include "random.h"
#include "resultselection.h"
#include "tipmask.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Field readers; like the binary helpers they answer true on failure.
bool get16(wxInputStream& stream, int32_t& value) {
    return fileread(stream, &value, 4, true, 2) != 0;
}

bool get32(wxInputStream& stream, int32_t& value) {
    return fileread(stream, &value, 4, true, 4) != 0;
}

bool get16array(wxInputStream& stream, int32_t* values, int count) {
    return filereadarray(stream, values, 4, true, 2, count) != 0;
}

// A flag is whatever the 16-bit field holds, taken as true when it is not 0.
template <typename Flag> bool getflag(wxInputStream& stream, Flag& flag) {
    int32_t raw = 0;
    if (get16(stream, raw))
        return true;
    flag = raw != 0;
    return false;
}

bool inrange(int32_t value, int32_t lowest, int32_t highest) {
    return value >= lowest && value <= highest;
}

// Home and away per mille: none (-1 home) or a pair that leaves X its share of 1000.
bool validchances(const int32_t pair[2]) {
    if (pair[0] == -1)
        return inrange(pair[1], -1, 1000);
    return inrange(pair[0], 0, 1000) && inrange(pair[1], 0, 1000) && pair[0] + pair[1] <= 1000;
}

bool getchances(wxInputStream& stream, int32_t pair[2]) {
    return get16array(stream, pair, 2) || !validchances(pair);
}

bool knownversion(int version) {
    static const int versions[] = {121,  200,  210,  211,  212,  2122, 2123,
                                   2124, 2130, 2134, 2150, 2170, 2171, 2190};
    return std::find(std::begin(versions), std::end(versions), version) != std::end(versions);
}

// Takes a known number of little-endian words from the stream a buffer at a time, never reading
// beyond the last of them.
class WordReader {
public:
    WordReader(wxInputStream& stream, int bytes, int64_t words)
        : m_stream(stream), m_iBytes(bytes), m_llExpected(words) {}
    // False when the stream ends early.
    bool get(uint32_t& word) {
        if (m_iPosition == m_iFilled && !refill())
            return false;
        word = 0;
        for (int i = 0; i < m_iBytes; ++i)
            word |= static_cast<uint32_t>(m_abBuffer[m_iPosition++]) << (8 * i);
        return true;
    }

private:
    bool refill() {
        const int64_t wanted = std::min<int64_t>(m_llExpected * m_iBytes, g_iDocumentChunkBytes);
        const size_t size = static_cast<size_t>(std::max<int64_t>(wanted, m_iBytes));
        m_stream.Read(m_abBuffer, size);
        if (m_stream.LastRead() != size)
            return false;
        m_llExpected -= static_cast<int64_t>(size) / m_iBytes;
        m_iPosition = 0;
        m_iFilled = static_cast<int>(size);
        return true;
    }

    wxInputStream& m_stream;
    int m_iBytes;
    int64_t m_llExpected;
    int m_iPosition = 0;
    int m_iFilled = 0;
    unsigned char m_abBuffer[g_iDocumentChunkBytes];
};

// What a successful read tells the user; held back until the whole file has been read.
struct ReadNotes {
    std::vector<wxString> logs;
    bool valuesupdated = false;
};

// Everything a document file sets, exchanged between two rounds. The objects the rounds own move
// with their contents and learn their new owner; the filter sets stay where they are, only their
// sequences move.
void exchangefilecontents(PoolsRound& a, PoolsRound& b) {
    using std::swap;
    swap(a.m_iFileVersion, b.m_iFileVersion);
    swap(a.m_bCurrentStatus_IsAnImportedTextfile, b.m_bCurrentStatus_IsAnImportedTextfile);

    swap(a.m_apMatches, b.m_apMatches);
    swap(a.m_iMatches, b.m_iMatches);
    swap(a.m_iMatchesInTips, b.m_iMatchesInTips);
    swap(a.m_iLinesRequested, b.m_iLinesRequested);
    swap(a.m_iLinesPresent, b.m_iLinesPresent);
    swap(a.m_iLineCapacity, b.m_iLineCapacity);
    swap(a.m_ppLines, b.m_ppLines);
    swap(a.m_pLineMasks, b.m_pLineMasks);
    swap(a.m_bDistributionValid, b.m_bDistributionValid);
    swap(a.m_bAnalysisAvailable, b.m_bAnalysisAvailable);

    swap(a.m_iSortMode, b.m_iSortMode);
    swap(a.m_aiSortKeys, b.m_aiSortKeys);
    swap(a.m_iNotation, b.m_iNotation);
    swap(a.m_iRounds, b.m_iRounds);
    swap(a.m_iUnsuccessfulTries, b.m_iUnsuccessfulTries);
    swap(a.m_iUpToDifference, b.m_iUpToDifference);
    swap(a.m_iExtraTries, b.m_iExtraTries);
    swap(a.m_iLinesPerTicket, b.m_iLinesPerTicket);

    swap(a.m_aucKindOn, b.m_aucKindOn);
    swap(a.m_aiKindOnAsCalculated, b.m_aiKindOnAsCalculated);
    swap(a.m_bCountingMode, b.m_bCountingMode);
    swap(a.m_aiEnteredPairs, b.m_aiEnteredPairs);
    swap(a.m_aiLimitsAsCalculated, b.m_aiLimitsAsCalculated);
    swap(a.m_bProbabilityMode, b.m_bProbabilityMode);
    swap(a.m_aiProbabilityEntries, b.m_aiProbabilityEntries);
    swap(a.m_aiLimitsOfEquals, b.m_aiLimitsOfEquals);
    swap(a.m_aiLimitsOfEqualsAsCalculated, b.m_aiLimitsOfEqualsAsCalculated);
    swap(a.m_aiPriorityOrder, b.m_aiPriorityOrder);
    swap(a.m_aiPriorityOrderAsCalculated, b.m_aiPriorityOrderAsCalculated);

    swap(a.m_pStdFilterSet->m_aSequences, b.m_pStdFilterSet->m_aSequences);
    swap(a.m_pProFilterSet->m_aSequences, b.m_pProFilterSet->m_aSequences);
    swap(a.m_pMergedFilterSet->m_aSequences, b.m_pMergedFilterSet->m_aSequences);
    swap(a.m_pMergedFilterSetAsCalculated->m_aSequences,
         b.m_pMergedFilterSetAsCalculated->m_aSequences);
    swap(a.m_bMergedFilterUnchanged, b.m_bMergedFilterUnchanged);

    swap(a.m_bOverbetting, b.m_bOverbetting);
    swap(a.m_bOverbettingAsCalculated, b.m_bOverbettingAsCalculated);
    swap(a.m_bPooling, b.m_bPooling);
    swap(a.m_iPooledCount, b.m_iPooledCount);
    swap(a.m_iFloating, b.m_iFloating);
    swap(a.m_bPoolingEffectiveAsCalculated, b.m_bPoolingEffectiveAsCalculated);
    swap(a.m_iEmptyTipHeuristic, b.m_iEmptyTipHeuristic);

    swap(a.m_psoCommitted, b.m_psoCommitted);
    swap(a.m_psoCommittedSelection, b.m_psoCommittedSelection);
    swap(a.m_allPotentialCounts, b.m_allPotentialCounts);
    swap(a.m_aiPotentialDistributions, b.m_aiPotentialDistributions);
    swap(a.m_abPotentialFlags, b.m_abPotentialFlags);
    swap(a.m_bRecheckRequested, b.m_bRecheckRequested);
    swap(a.m_abPotentialChecks, b.m_abPotentialChecks);

    for (PoolsRound* round : {&a, &b}) {
        for (MatchRecord* match : round->m_apMatches) {
            match->m_pDocument = round;
            for (Quote* quote : match->m_aQuotes)
                quote->m_pDocument = round;
        }
    }
}

// A read filter sequence has cells, and its fixed cells lie within the 20 matches.
bool wellformed(const FilterSet& set) {
    for (const FilterSequence* sequence : set.m_aSequences) {
        if (sequence->m_aItems.empty())
            return false;
        for (const FilterItem& item : sequence->m_aItems)
            if (item.isfixed() && item.getfixedrow() >= 20)
                return false;
    }
    return true;
}

// The legacy tries: every version before 2170 allowed up to 10000, the program now uses 10.
void updatelegacytries(int32_t& value, const wxString& label, bool quiet, ReadNotes& notes) {
    const int32_t old = value;
    value = 10;
    if (quiet || old == 10)
        return;
    wxString name = label;
    name.Replace(wxT("&"), wxEmptyString);
    notes.logs.push_back(
        wxString::Format(_("%s - '%s': Value updated from %d to %d"), _("Options"), name, old, 10));
    notes.valuesupdated = true;
}

// Reads a document file of any version into a round, one named step after another; a field that
// a version lacks gets the value the program gives it. The reading steps answer true on failure,
// like the field readers.
class ContentsReader {
public:
    ContentsReader(PoolsRound& round, wxInputStream& stream, ReadNotes& notes)
        : m_round(round), m_stream(stream), m_notes(notes) {}

    // 0, or the code of the failure.
    int read() {
        if (const int code = readheader())
            return code;
        if (readcounts() || readoptions() || readconditions() || readpooling())
            return 1;
        settleoptions();
        if (settleconditions())
            return 1;
        settleolderversions();
        if (!fileholdslines() || !m_round.resizelines())
            return 1;
        if (readmatches() || readfiltersandremovals())
            return 1;
        if (m_iVersion > 2170)
            return m_round.readpotentialsection(m_stream);
        return 0;
    }

private:
    // The magic and the version: 0, 1, 2 (not a document file) or 10 (newer format).
    int readheader() {
        char magic[sizeof g_acDocumentMagic];
        m_stream.Read(magic, sizeof magic);
        if (!m_stream.IsOk() || m_stream.LastRead() != sizeof magic)
            return 1;
        int32_t version = 0;
        if (fileread(m_stream, &version, 4, false, 2))
            return 1;
        if (std::memcmp(magic, g_acDocumentMagic, sizeof magic) != 0)
            return 2;
        if (!knownversion(version))
            return 10;
        // 2134 changed nothing in the layout of 2130.
        m_iVersion = version == 2134 ? 2130 : version;
        m_round.m_iFileVersion = m_iVersion;
        return 0;
    }

    // Line counts take 16 bits up to version 212, 32 bits after it.
    bool getlines(int32_t& value) {
        return m_iVersion > 212 ? get32(m_stream, value) : get16(m_stream, value);
    }

    // The matches, the lines requested and present, the distribution's flags.
    bool readcounts() {
        PoolsRound& r = m_round;
        const int v = m_iVersion;
        if (get16(m_stream, r.m_iMatches) || !inrange(r.m_iMatches, 2, 20) ||
            getlines(r.m_iLinesRequested) || !inrange(r.m_iLinesRequested, 1, 0x8FFFFFF) ||
            getflag(m_stream, r.m_bDistributionValid))
            return true;
        if (v > 199) {
            if (getflag(m_stream, r.m_bAnalysisAvailable) || getlines(r.m_iLinesPresent) ||
                (r.m_iLinesPresent != -1 && !inrange(r.m_iLinesPresent, 1, 0x8FFFFFF)) ||
                get16(m_stream, r.m_iMatchesInTips) || !inrange(r.m_iMatchesInTips, 2, 20))
                return true;
            int32_t withchances = 0;
            if (v < 2150 && (get16(m_stream, withchances) || !inrange(withchances, 0, 20)))
                return true;
        }
        return false;
    }

    // Sorting, notation, tickets and the options of the calculation.
    bool readoptions() {
        PoolsRound& r = m_round;
        const int v = m_iVersion;
        if (get16(m_stream, r.m_iSortMode))
            return true;
        if (v > 2149 && get16array(m_stream, r.m_aiSortKeys, 4))
            return true;
        int32_t skipped = 0;
        if (v >= 200 && v <= 2130 && get16(m_stream, skipped))
            return true;
        // A notation above 4 was once written for the first one; below 0 there never was one.
        if (v > 199 && (get16(m_stream, r.m_iNotation) || r.m_iNotation < 0))
            return true;

        const int32_t maxtries = v < 2170 ? 10000 : 100;
        return get16(m_stream, r.m_iLinesPerTicket) || !inrange(r.m_iLinesPerTicket, 2, 14) ||
               get16(m_stream, r.m_iRounds) || !inrange(r.m_iRounds, 1, 1000) ||
               get16(m_stream, r.m_iUnsuccessfulTries) ||
               !inrange(r.m_iUnsuccessfulTries, 2, maxtries) ||
               get16(m_stream, r.m_iUpToDifference) || !inrange(r.m_iUpToDifference, 0, 100) ||
               get16(m_stream, r.m_iExtraTries) || !inrange(r.m_iExtraTries, 0, maxtries);
    }

    // The conditions, stored from version 211 on: the kinds, pairs and limits, the probability
    // entries from 2130, equals and priorities from 2170 (before it one limit of equals).
    bool readconditions() {
        PoolsRound& r = m_round;
        const int v = m_iVersion;
        if (v < 211)
            return false;
        const int kinds = v < 2130 ? 3 : v < 2170 ? 4 : 5;
        for (int kind = 0; kind < kinds; ++kind)
            if (getflag(m_stream, r.m_aucKindOn[kind]))
                return true;
        if (skiplegacybytes())
            return true;
        if (get16array(m_stream, r.m_aiKindOnAsCalculated, kinds) ||
            getflag(m_stream, r.m_bCountingMode) ||
            get16array(m_stream, &r.m_aiEnteredPairs[0][0][0], 12) ||
            get16array(m_stream, r.m_aiLimitsAsCalculated, 12))
            return true;
        if (v > 2129 && (getflag(m_stream, r.m_bProbabilityMode) ||
                         get16array(m_stream, r.m_aiProbabilityEntries, 4)))
            return true;
        if (v <= 2169)
            return get16(m_stream, m_iSingleLimit) || get16(m_stream, m_iSingleLimitAsCalculated);
        // The two reserved result selections are read and not used further.
        CountedResultSelection reserved[2];
        reserved[0].reset();
        reserved[1].reset();
        return get16array(m_stream, r.m_aiLimitsOfEquals, 6) ||
               get16array(m_stream, r.m_aiLimitsOfEqualsAsCalculated, 6) ||
               get16array(m_stream, r.m_aiPriorityOrder, 6) ||
               get16array(m_stream, r.m_aiPriorityOrderAsCalculated, 6) ||
               reserved[0].read(m_stream, r.m_iMatches) ||
               reserved[1].read(m_stream, r.m_iMatchesInTips);
    }

    // Bytes, not fields: three up to version 2124, four from 2130 to 2150. Whatever they once
    // meant, nothing reads them now.
    bool skiplegacybytes() {
        const size_t count = m_iVersion < 2130 ? 3 : m_iVersion < 2170 ? 4 : 0;
        unsigned char legacy[4];
        if (count == 0)
            return false;
        m_stream.Read(legacy, count);
        return m_stream.LastRead() != count;
    }

    // Pooling and over-/underbetting from version 2150 on, the imported flag from 2190.
    bool readpooling() {
        PoolsRound& r = m_round;
        if (m_iVersion <= 2149)
            return false;
        if (getflag(m_stream, r.m_bOverbetting) ||
            getflag(m_stream, r.m_bOverbettingAsCalculated) || getflag(m_stream, r.m_bPooling) ||
            get16(m_stream, r.m_iPooledCount) || !inrange(r.m_iPooledCount, 0, 20) ||
            get16(m_stream, r.m_iFloating) || !inrange(r.m_iFloating, -1, 20) ||
            getflag(m_stream, r.m_bPoolingEffectiveAsCalculated) ||
            get16(m_stream, r.m_iEmptyTipHeuristic) || !inrange(r.m_iEmptyTipHeuristic, 0, 4))
            return true;
        // Pooling on without a pooled match was saved with -1 floating matches: it means none.
        r.m_iFloating = std::max(r.m_iFloating, 0);
        return m_iVersion > 2189 && getflag(m_stream, r.m_bCurrentStatus_IsAnImportedTextfile);
    }

    // Sort keys and tries of older versions, and the sorting and notation clamped into range.
    void settleoptions() {
        PoolsRound& r = m_round;
        if (m_iVersion <= 2149)
            std::fill_n(r.m_aiSortKeys, 4, 0);
        if (m_iVersion < 2170) {
            const bool quiet = r.openingexample();
            updatelegacytries(r.m_iUnsuccessfulTries, _("&Unsuccessful Tries"), quiet, m_notes);
            updatelegacytries(r.m_iExtraTries, _("E&xtra Tries"), quiet, m_notes);
        }

        static const int32_t g_sortoptions_ct[4] = {6, 2, 4, 1};
        r.m_iSortMode = std::clamp(r.m_iSortMode, 0, 3);
        for (int mode = 0; mode < 4; ++mode)
            r.m_aiSortKeys[mode] = std::clamp(r.m_aiSortKeys[mode], 0, g_sortoptions_ct[mode] - 1);
        if (r.m_iNotation > 4)
            r.m_iNotation = 0;
    }

    // The conditions older versions lack, and the checks of equals and priorities.
    bool settleconditions() {
        PoolsRound& r = m_round;
        const int v = m_iVersion;
        if (v <= 210) {
            std::fill_n(r.m_aucKindOn, 4, uint8_t{0});
            const int32_t pair = enginehost().options().bConditionsByNumbersActive ? 0 : 100;
            std::fill_n(&r.m_aiEnteredPairs[0][0][0], 12, pair);
        }
        if (v <= 2169) {
            for (int kind = 0; kind < 5; ++kind) {
                r.m_aiLimitsOfEquals[kind] = m_iSingleLimit;
                r.m_aiLimitsOfEqualsAsCalculated[kind] = m_iSingleLimitAsCalculated;
                r.m_aiPriorityOrder[kind] = r.m_aiPriorityOrderAsCalculated[kind] = kind;
            }
        }
        if (checkequalsandpriorities())
            return true;
        if (v < 2130) {
            if (r.m_bProbabilityMode) {
                const int32_t entries[4] = {0, 0, 1000, 1000};
                std::copy_n(entries, 4, r.m_aiProbabilityEntries);
            } else {
                std::fill_n(r.m_aiProbabilityEntries, 4, 100);
            }
            r.m_aucKindOn[3] = 0;
            r.m_aiKindOnAsCalculated[3] = 0;
        }
        const int32_t maxprobability = r.m_bProbabilityMode ? 1000 : 100;
        for (int32_t& entry : r.m_aiProbabilityEntries)
            entry = std::clamp(entry, 0, maxprobability);
        return false;
    }

    // A limit of equals of -1 takes 2; every priority order holds each kind once.
    bool checkequalsandpriorities() {
        PoolsRound& r = m_round;
        for (int kind = 0; kind < 5; ++kind) {
            if (r.m_aiLimitsOfEquals[kind] == -1)
                r.m_aiLimitsOfEquals[kind] = r.m_aiLimitsOfEqualsAsCalculated[kind] = 2;
            // A limit counts matches: beyond 20 (or below 0) it is no limit at all but damage.
            if (!inrange(r.m_aiLimitsOfEquals[kind], 0, 20) ||
                !inrange(r.m_aiLimitsOfEqualsAsCalculated[kind], -1, 20))
                return true;
        }
        for (const int32_t* order : {r.m_aiPriorityOrder, r.m_aiPriorityOrderAsCalculated}) {
            bool seen[5] = {};
            for (int i = 0; i < 5; ++i) {
                if (!inrange(order[i], 0, 4) || seen[order[i]])
                    return true;
                seen[order[i]] = true;
            }
        }
        return false;
    }

    // Pooling, the imported flag, the counts of the oldest versions and the request of big
    // imported rounds.
    void settleolderversions() {
        PoolsRound& r = m_round;
        const int v = m_iVersion;
        if (v < 2150) {
            r.m_bOverbetting = r.m_bOverbettingAsCalculated = false;
            r.m_bPooling = r.m_bPoolingEffectiveAsCalculated = false;
            r.m_iPooledCount = r.m_iFloating = r.m_iEmptyTipHeuristic = 0;
        }
        if (v < 2190)
            r.m_bCurrentStatus_IsAnImportedTextfile = r.m_iLinesPresent > 1000;

        if (v <= 199) {
            r.m_iNotation = 0;
            r.m_bAnalysisAvailable = r.m_bDistributionValid;
            // Without a distribution the tips are dealt for the round's matches, as in a new
            // round: -1 here would be saved and refused by the next reading.
            r.m_iMatchesInTips = r.m_iMatches;
            r.m_iLinesPresent = r.m_bDistributionValid ? r.m_iLinesRequested : -1;
        }
        // Big imported rounds request what they hold; a round without lines keeps its request.
        if (r.m_iLinesRequested > 10000 && r.m_iLinesPresent > 0 &&
            r.m_iLinesPresent != r.m_iLinesRequested)
            r.m_iLinesRequested = r.m_iLinesPresent;
    }

    // From version 2122 on, a file with lines present holds their bitmap of removed lines, four
    // bytes for every 32 lines. A file too short for it claims lines it does not have and is
    // refused before they are made; a stream that cannot tell its length is read as it comes.
    bool fileholdslines() {
        const int lines = m_round.m_iLinesPresent;
        if (m_iVersion < 2122 || lines <= 0)
            return true;
        const wxFileOffset length = m_stream.GetLength();
        const wxFileOffset position = m_stream.TellI();
        if (length == wxInvalidOffset || position == wxInvalidOffset)
            return true;
        return (static_cast<wxFileOffset>(lines) + 31) / 32 * 4 <= length - position;
    }

    // The match records; before version 200 a flag tells whether a match has one at all.
    bool readmatches() {
        PoolsRound& r = m_round;
        const int v = m_iVersion;
        const int records = v < 200   ? r.m_iMatches
                            : v < 210 ? r.m_iMatchesInTips
                                      : std::max(r.m_iMatches, r.m_iMatchesInTips);
        for (int m = 0; m < records; ++m) {
            if (v < 200) {
                bool present = false;
                if (getflag(m_stream, present))
                    return true;
                if (!present)
                    continue;
            }
            if (r.m_apMatches[m]->read(m_stream))
                return true;
        }
        return false;
    }

    // The filter sets and the bitmap of removed lines, both stored from version 2122 on.
    bool readfiltersandremovals() {
        PoolsRound& r = m_round;
        if (m_iVersion < 2122) {
            r.mergefilters(false);
            return false;
        }
        if (r.readfilters(m_stream))
            return true;
        const int lines = r.m_iLinesPresent;
        if (lines <= 0)
            return false;
        WordReader words(m_stream, 4, (lines + 31) / 32);
        for (int first = 0; first < lines; first += 32) {
            uint32_t word = 0;
            if (!words.get(word))
                return true;
            // Bits beyond the last line belong to no line.
            const int end = std::min(first + 32, lines);
            for (int line = first; line < end; ++line)
                if (word & (1u << (line - first)))
                    r.m_ppLines[line]->m_ucRemoved |= 1;
        }
        return false;
    }

    PoolsRound& m_round;
    wxInputStream& m_stream;
    ReadNotes& m_notes;
    int m_iVersion = 0;
    // The one limit of equals of versions 211 to 2169 and its copy; 2 and -1 when not stored.
    int32_t m_iSingleLimit = 2;
    int32_t m_iSingleLimitAsCalculated = -1;
};

} // namespace

int Quote::read(wxInputStream& stream) {
    if (m_pDocument->m_iFileVersion <= 199) {
        wxString bookmaker;
        if (get16array(stream, m_aiOdds, 3) || filereadstring(stream, bookmaker, true, true))
            return 1;
    } else if (filereadarray(stream, m_aiOdds, 4, true, 4, 3)) {
        return 1;
    }
    for (int32_t odd : m_aiOdds)
        if (odd != -1 && !inrange(odd, 100, 3200000))
            return 1;
    // Chances come from all three odds of a bookmaker with an odd for 1.
    if (m_aiOdds[0] != -1 && (m_aiOdds[1] == -1 || m_aiOdds[2] == -1))
        return 1;
    return 0;
}

int MatchRecord::read(wxInputStream& stream) {
    PoolsRound& round = *m_pDocument;
    const int v = round.m_iFileVersion;
    m_bHasTips = true;

    auto getstring = [&stream, v](wxString& text) {
        return v > 2122 ? filereadstringUTF8(stream, text)
                        : filereadstring(stream, text, v < 200, true) != 0;
    };
    if (getstring(m_strName) || getchances(stream, m_aiChances))
        return 1;
    if (v > 210 && getchances(stream, m_aiChancesAsCalculated))
        return 1;
    if (v > 199) {
        if (getchances(stream, m_aiEnteredChances) || getflag(stream, m_bHasTips))
            return 1;
        if (v > 210 && get16array(stream, m_aiTargetCounts, 3))
            return 1;
    }
    if (get16(stream, m_iResult) || !inrange(m_iResult, -1, 2))
        return 1;
    if (v > 2149 && getflag(stream, m_bInterim))
        return 1;
    if (getstring(m_strNote))
        return 1;
    if (v > 210) {
        if (getflag(stream, m_bNoDuplicates) || getflag(stream, m_bNoDuplicatesAsCalculated))
            return 1;
        // Empty tips are a count of lines; files keep its low 16 bits, so it is read unsigned.
        if (v > 2149 &&
            (get16(stream, m_iOverbetting) || !inrange(m_iOverbetting, -10, 10) ||
             get16(stream, m_iOverbettingAsCalculated) ||
             !inrange(m_iOverbettingAsCalculated, -10, 10) ||
             fileread(stream, &m_iEmptyTips, 4, false, 2) ||
             !inrange(m_iEmptyTips, 0, round.m_iLinesRequested) || getflag(stream, m_bPooled) ||
             get16(stream, m_iWeight) || !inrange(m_iWeight, 0, 10)))
            return 1;
    } else {
        m_bNoDuplicates = m_bNoDuplicatesAsCalculated = true;
    }

    int32_t bookmakers = 0;
    if (get16(stream, bookmakers) || bookmakers < 0)
        return 1;
    for (Quote* quote : m_aQuotes)
        delete quote;
    m_aQuotes.clear();
    for (int b = 0; b < bookmakers; ++b) {
        std::unique_ptr<Quote> quote(new (std::nothrow) Quote(m_pDocument));
        if (!quote)
            nomemoryexit();
        if (quote->read(stream))
            return 1;
        m_aQuotes.push_back(quote.release());
    }

    if (v <= 199) {
        std::copy_n(m_aiChances, 2, m_aiChancesAsCalculated);
        if (countbookmakers() == 0)
            std::copy_n(m_aiChances, 2, m_aiEnteredChances);
    } else if (v <= 210) {
        std::copy_n(m_aiChances, 2, m_aiChancesAsCalculated);
    }
    updateoverbettingchances();
    updateascalculatedoverbettingchances();

    // Older files pack ten tips in base 3 per word, newer ones eight in base 4 (with the empty
    // tip); the first line of a group is the most significant digit.
    if (v < 2150)
        m_bPooled = false;
    const int lines = std::max(round.m_iLinesPresent, 0);
    int emptytips = 0;
    if (m_bHasTips) {
        const uint32_t base = v < 2150 ? 3 : 4;
        const int group = v < 2150 ? 10 : 8;
        uint8_t* tips = m_pTips.get();
        WordReader words(stream, 2, (lines + group - 1) / group);
        for (int first = 0; first < lines; first += group) {
            uint32_t word = 0;
            if (!words.get(word))
                return 1;
            for (int line = std::min(first + group, lines) - 1; line >= first; --line) {
                const uint8_t tip = static_cast<uint8_t>(word % base);
                word /= base;
                tips[line] = tip;
                if (tip == 3) {
                    ++round.m_ppLines[line]->m_iEmptyTips;
                    ++emptytips;
                }
            }
        }
    } else if (m_bPooled) {
        for (int line = 0; line < lines; ++line)
            ++round.m_ppLines[line]->m_iEmptyTips;
    }

    counttips();
    if (m_bHasTips && emptytips != m_iEmptyTipsCounted && emptytips != round.m_iLinesPresent)
        return 1;
    if (round.m_bCurrentStatus_IsAnImportedTextfile) {
        std::copy_n(m_aiTipCounts, 3, m_aiImportedTipCounts);
        do_calcchancenfromtips(m_aiTipCounts, m_aiImportedChances);
    }
    return 0;
}

int PoolsRound::readfilters(wxInputStream& stream) {
    for (FilterSet* set : {m_pStdFilterSet, m_pProFilterSet, m_pMergedFilterSetAsCalculated})
        if (set->read(stream) || !wellformed(*set))
            return 1;
    mergefilters(false);
    m_pMergedFilterSetAsCalculated->prepare();
    return 0;
}

int PoolsRound::readpotentialsection(wxInputStream& stream) {
    const int n = std::clamp(m_iMatchesInTips, 0, 20);
    if (m_psoCommitted.read(stream, n))
        return 1;
    if (!m_psoCommitted.m_bInUse)
        return 0;
    if (m_psoCommittedSelection.read(stream, n))
        return 1;
    for (int m = 0; m <= n; ++m) {
        for (int column = 0; column < 4; ++column) {
            uint32_t count = 0;
            if (fileread(stream, &count, 4, false, 4))
                return 1;
            m_allPotentialCounts[m][column] = count;
        }
    }
    for (auto& table : m_aiPotentialDistributions)
        if (filereadarray(stream, table, 4, true, 4, n + 1))
            return 1;
    if (getflag(stream, m_abPotentialFlags[0]) || getflag(stream, m_bRecheckRequested) ||
        getflag(stream, m_abPotentialFlags[1]))
        return 1;
    for (bool& check : m_abPotentialChecks)
        if (getflag(stream, check))
            return 1;
    return 0;
}

int PoolsRound::readnativefile(wxInputStream& stream) {
    // The file is read into the contents of a fresh round; the round's own contents wait in it
    // and come back when the file fails.
    PoolsRound fresh;
    exchangefilecontents(*this, fresh);
    ReadNotes notes;
    const int code = ContentsReader(*this, stream, notes).read();
    if (code != 0) {
        exchangefilecontents(*this, fresh);
        return code;
    }
    for (const wxString& line : notes.logs)
        enginehost().log(line);
    if (m_iFileVersion < 2170) {
        if (notes.valuesupdated) {
            showstatustext(wxString::Format(_("%s - Values updated"), _("Options")));
            m_bStatusText = true;
        } else {
            showstatustext(wxEmptyString);
        }
    }
    return 0;
}

void PoolsRound::buildlinemasks() {
    const int lines = std::min(m_iLinesPresent, m_iLineCapacity);
    if (lines <= 0)
        return;
    TipMask* masks = m_pLineMasks.get();
    std::fill_n(masks, lines, TipMask{0});
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = m_apMatches[m];
        if (!match->m_bHasTips)
            continue;
        // Empty and undealt tips give no bit.
        TipMask bits[256] = {};
        for (int tip = 0; tip < 3; ++tip)
            bits[tip] = g_bcMaske[m][tip];
        const uint8_t* tips = match->m_pTips.get();
        const int count = std::min(lines, match->m_iTipsCapacity);
        for (int line = 0; line < count; ++line)
            masks[line] |= bits[tips[line]];
    }
}

void PoolsRound::buildresultmasks() {
    int final[20];
    int interim[20];
    int finalflags[20];
    int interimflags[20];
    for (int m = 0; m < 20; ++m) {
        const MatchRecord* match = m_apMatches[m];
        const bool inround = m < m_iMatches && match->m_iResult >= 0;
        final[m] = inround && !match->m_bInterim ? match->m_iResult : -1;
        interim[m] = inround && match->m_bInterim ? match->m_iResult : -1;
        finalflags[m] = final[m] >= 0 ? 1 : 0;
        interimflags[m] = interim[m] >= 0 ? 1 : 0;
    }
    m_ullResults = createcoltip(final);
    m_ullResultMatches = bc_createtipmask(finalflags);
    m_ullInterimResults = createcoltip(interim);
    m_ullInterimMatches = bc_createtipmask(interimflags);
}

void PoolsRound::buildnoduplicatesmaskascalculated() {
    int flags[20];
    for (int m = 0; m < 20; ++m)
        flags[m] = m < m_iMatchesInTips && m_apMatches[m]->m_bNoDuplicatesAsCalculated ? 1 : 0;
    m_ullNoDuplicatesMaskAsCalculated = bc_createtipmask(flags);
}

void PoolsRound::buildfavouritemasks() {
    std::fill_n(m_aullRankMasksAsCalculated, 3, TipMask{0});
    for (int m = 0; m < 20; ++m) {
        int* rankoftip = m_aiRankOfTipAsCalculated[m];
        int* tipofrank = m_aiTipOfRankAsCalculated[m];
        if (m < m_iMatchesInTips) {
            const MatchRecord* match = m_apMatches[m];
            const int chances[3] = {match->getchance(0, false), match->getchance(1, false),
                                    match->getchance(2, false)};
            ranktips(chances, rankoftip, tipofrank);
        } else {
            for (int tip = 0; tip < 3; ++tip)
                rankoftip[tip] = tipofrank[tip] = tip;
        }
        for (int rank = 0; rank < 3; ++rank)
            m_aullRankMasksAsCalculated[rank] |= g_bcMaske[m][tipofrank[rank]];
    }
    std::copy_n(m_aullRankMasksAsCalculated, 3, m_aullKindMasks);
}

int PoolsRound::readfile(wxInputStream& stream) {
    const int code = m_iImportType != 0 ? importtextfile(stream) : readnativefile(stream);
    if (code != 0) {
        wxString text;
        switch (code) {
        case 2:
            text = wxString::Format(_("File %s is not a Quintiplex-File!"), getdocumentfilename());
            break;
        case 3: {
            const bool reversed = m_iImportType == 2 || m_iImportType == 4 || m_iImportType == 6;
            const bool plain = m_iImportType == 1 || m_iImportType == 3 || m_iImportType == 5;
            const wxString kind = plain      ? _("a suitable text file")
                                  : reversed ? _("a suitable reversed text file")
                                             : _("a Totocalcio-File");
            text = wxString::Format(_("File %s is not %s."), m_strImportFileName, kind);
            break;
        }
        case 4:
            text = wxString::Format(_("File %s has too many lines."), m_strImportFileName);
            break;
        case 10:
            text = wxString::Format(_("The file %s appears to use a new format that this version "
                                      "of Quintiplex does not support."),
                                    getdocumentfilename());
            break;
        default: {
            // Named where the file has a name: a damaged file among several is found. An import
            // names the file it read, not the new document's made-up name.
            const wxString name = m_iImportType != 0 ? m_strImportFileName : getdocumentfilename();
            text = name.empty() ? _("Error reading the file")
                                : wxString::Format(_("Error reading the file %s"), name);
        }
        }
        enginehost().log(text);
        enginehost().message(text, _("Error"));
        return code;
    }

    buildlinemasks();
    buildresultmasks();
    buildnoduplicatesmaskascalculated();
    buildfavouritemasks();
    m_bDistributionValid = m_bDistributionValid && alltipsmatchtargets();
    relayoutview();
    return 0;
}
