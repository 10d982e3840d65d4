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

// Reads a document file of any version into the round; a field that a version lacks gets the
// value the program gives it.
int readcontents(PoolsRound& round, wxInputStream& stream, ReadNotes& notes) {
    CountedResultSelection reserved[2];
    reserved[0].reset();
    reserved[1].reset();

    char magic[sizeof g_acDocumentMagic];
    stream.Read(magic, sizeof magic);
    if (!stream.IsOk() || stream.LastRead() != sizeof magic)
        return 1;
    int32_t version = 0;
    if (fileread(stream, &version, 4, false, 2))
        return 1;
    if (std::memcmp(magic, g_acDocumentMagic, sizeof magic) != 0)
        return 2;
    if (!knownversion(version))
        return 10;
    // 2134 changed nothing in the layout of 2130.
    const int v = version == 2134 ? 2130 : version;
    round.m_iFileVersion = v;
    const bool widelines = v > 212;
    const int kinds = v < 2130 ? 3 : v < 2170 ? 4 : 5;
    const int legacy = v < 2130 ? 3 : v < 2170 ? 4 : 0;
    auto getlines = [&stream, widelines](int32_t& value) {
        return widelines ? get32(stream, value) : get16(stream, value);
    };

    if (get16(stream, round.m_iMatches) || !inrange(round.m_iMatches, 2, 20) ||
        getlines(round.m_iLinesRequested) || !inrange(round.m_iLinesRequested, 1, 0x8FFFFFF) ||
        getflag(stream, round.m_bDistributionValid))
        return 1;
    if (v > 199) {
        if (getflag(stream, round.m_bAnalysisAvailable) || getlines(round.m_iLinesPresent) ||
            (round.m_iLinesPresent != -1 && !inrange(round.m_iLinesPresent, 1, 0x8FFFFFF)) ||
            get16(stream, round.m_iMatchesInTips) || !inrange(round.m_iMatchesInTips, 2, 20))
            return 1;
        int32_t withchances = 0;
        if (v < 2150 && (get16(stream, withchances) || !inrange(withchances, 0, 20)))
            return 1;
    }

    if (get16(stream, round.m_iSortMode))
        return 1;
    if (v > 2149 && get16array(stream, round.m_aiSortKeys, 4))
        return 1;
    int32_t skipped = 0;
    if (v >= 200 && v <= 2130 && get16(stream, skipped))
        return 1;
    // A notation above 4 was once written for the first one; below 0 there never was one.
    if (v > 199 && (get16(stream, round.m_iNotation) || round.m_iNotation < 0))
        return 1;

    const int32_t maxtries = v < 2170 ? 10000 : 100;
    if (get16(stream, round.m_iLinesPerTicket) || !inrange(round.m_iLinesPerTicket, 2, 14) ||
        get16(stream, round.m_iRounds) || !inrange(round.m_iRounds, 1, 1000) ||
        get16(stream, round.m_iUnsuccessfulTries) ||
        !inrange(round.m_iUnsuccessfulTries, 2, maxtries) ||
        get16(stream, round.m_iUpToDifference) || !inrange(round.m_iUpToDifference, 0, 100) ||
        get16(stream, round.m_iExtraTries) || !inrange(round.m_iExtraTries, 0, maxtries))
        return 1;

    int32_t singlelimit = 2;
    int32_t singlelimitascalculated = -1;
    if (v >= 211) {
        for (int kind = 0; kind < kinds; ++kind)
            if (getflag(stream, round.m_aucKindOn[kind]))
                return 1;
        // Bytes, not fields: whatever they once meant, nothing reads them now.
        unsigned char legacybytes[4];
        stream.Read(legacybytes, static_cast<size_t>(legacy));
        if (stream.LastRead() != static_cast<size_t>(legacy))
            return 1;
        if (get16array(stream, round.m_aiKindOnAsCalculated, kinds) ||
            getflag(stream, round.m_bCountingMode) ||
            get16array(stream, &round.m_aiEnteredPairs[0][0][0], 12) ||
            get16array(stream, round.m_aiLimitsAsCalculated, 12))
            return 1;
        if (v > 2129 && (getflag(stream, round.m_bProbabilityMode) ||
                         get16array(stream, round.m_aiProbabilityEntries, 4)))
            return 1;
        if (v > 2169) {
            if (get16array(stream, round.m_aiLimitsOfEquals, 6) ||
                get16array(stream, round.m_aiLimitsOfEqualsAsCalculated, 6) ||
                get16array(stream, round.m_aiPriorityOrder, 6) ||
                get16array(stream, round.m_aiPriorityOrderAsCalculated, 6) ||
                reserved[0].read(stream, round.m_iMatches) ||
                reserved[1].read(stream, round.m_iMatchesInTips))
                return 1;
        } else if (get16(stream, singlelimit) || get16(stream, singlelimitascalculated)) {
            return 1;
        }
    }

    if (v > 2149) {
        if (getflag(stream, round.m_bOverbetting) ||
            getflag(stream, round.m_bOverbettingAsCalculated) ||
            getflag(stream, round.m_bPooling) || get16(stream, round.m_iPooledCount) ||
            !inrange(round.m_iPooledCount, 0, 20) || get16(stream, round.m_iFloating) ||
            !inrange(round.m_iFloating, 0, 20) ||
            getflag(stream, round.m_bPoolingEffectiveAsCalculated) ||
            get16(stream, round.m_iEmptyTipHeuristic) || !inrange(round.m_iEmptyTipHeuristic, 0, 4))
            return 1;
        if (v > 2189 && getflag(stream, round.m_bCurrentStatus_IsAnImportedTextfile))
            return 1;
    }

    if (v <= 2149)
        std::fill_n(round.m_aiSortKeys, 4, 0);
    if (v < 2170) {
        const bool quiet = round.openingexample();
        updatelegacytries(round.m_iUnsuccessfulTries, _("&Unsuccessful Tries"), quiet, notes);
        updatelegacytries(round.m_iExtraTries, _("E&xtra Tries"), quiet, notes);
    }

    static const int32_t g_sortoptions_ct[4] = {6, 2, 4, 1};
    round.m_iSortMode = std::clamp(round.m_iSortMode, 0, 3);
    for (int mode = 0; mode < 4; ++mode)
        round.m_aiSortKeys[mode] =
            std::clamp(round.m_aiSortKeys[mode], 0, g_sortoptions_ct[mode] - 1);
    if (round.m_iNotation > 4)
        round.m_iNotation = 0;

    if (v <= 210) {
        std::fill_n(round.m_aucKindOn, 4, uint8_t{0});
        const int32_t pair = enginehost().options().bConditionsByNumbersActive ? 0 : 100;
        std::fill_n(&round.m_aiEnteredPairs[0][0][0], 12, pair);
    }
    if (v <= 2169) {
        for (int kind = 0; kind < 5; ++kind) {
            round.m_aiLimitsOfEquals[kind] = singlelimit;
            round.m_aiLimitsOfEqualsAsCalculated[kind] = singlelimitascalculated;
            round.m_aiPriorityOrder[kind] = round.m_aiPriorityOrderAsCalculated[kind] = kind;
        }
    }
    for (int kind = 0; kind < 5; ++kind) {
        if (round.m_aiLimitsOfEquals[kind] == -1)
            round.m_aiLimitsOfEquals[kind] = round.m_aiLimitsOfEqualsAsCalculated[kind] = 2;
        // A limit counts matches: beyond 20 (or below 0) it is no limit at all but damage.
        if (!inrange(round.m_aiLimitsOfEquals[kind], 0, 20) ||
            !inrange(round.m_aiLimitsOfEqualsAsCalculated[kind], -1, 20))
            return 1;
    }
    for (const int32_t* order : {round.m_aiPriorityOrder, round.m_aiPriorityOrderAsCalculated}) {
        bool seen[5] = {};
        for (int i = 0; i < 5; ++i) {
            if (!inrange(order[i], 0, 4) || seen[order[i]])
                return 1;
            seen[order[i]] = true;
        }
    }
    if (v < 2130) {
        if (round.m_bProbabilityMode) {
            const int32_t entries[4] = {0, 0, 1000, 1000};
            std::copy_n(entries, 4, round.m_aiProbabilityEntries);
        } else {
            std::fill_n(round.m_aiProbabilityEntries, 4, 100);
        }
        round.m_aucKindOn[3] = 0;
        round.m_aiKindOnAsCalculated[3] = 0;
    }
    const int32_t maxprobability = round.m_bProbabilityMode ? 1000 : 100;
    for (int32_t& entry : round.m_aiProbabilityEntries)
        entry = std::clamp(entry, 0, maxprobability);

    if (v < 2150) {
        round.m_bOverbetting = round.m_bOverbettingAsCalculated = false;
        round.m_bPooling = round.m_bPoolingEffectiveAsCalculated = false;
        round.m_iPooledCount = round.m_iFloating = round.m_iEmptyTipHeuristic = 0;
    }
    if (v < 2190)
        round.m_bCurrentStatus_IsAnImportedTextfile = round.m_iLinesPresent > 1000;

    if (v <= 199) {
        round.m_iNotation = 0;
        round.m_bAnalysisAvailable = round.m_bDistributionValid;
        // Without a distribution the tips are dealt for the round's matches, as in a new round:
        // -1 here would be saved and refused by the next reading.
        round.m_iMatchesInTips = round.m_iMatches;
        round.m_iLinesPresent = round.m_bDistributionValid ? round.m_iLinesRequested : -1;
    }
    // Big imported rounds request what they hold; a round without lines keeps its request.
    if (round.m_iLinesRequested > 10000 && round.m_iLinesPresent > 0 &&
        round.m_iLinesPresent != round.m_iLinesRequested)
        round.m_iLinesRequested = round.m_iLinesPresent;

    if (!round.resizelines())
        return 1;

    const int records = v < 200   ? round.m_iMatches
                        : v < 210 ? round.m_iMatchesInTips
                                  : std::max(round.m_iMatches, round.m_iMatchesInTips);
    for (int m = 0; m < records; ++m) {
        if (v < 200) {
            bool present = false;
            if (getflag(stream, present))
                return 1;
            if (!present)
                continue;
        }
        if (round.m_apMatches[m]->read(stream))
            return 1;
    }

    if (v >= 2122) {
        if (round.readfilters(stream))
            return 1;
    } else {
        round.mergefilters(false);
    }

    if (v >= 2122 && round.m_iLinesPresent > 0) {
        const int lines = round.m_iLinesPresent;
        WordReader words(stream, 4, (lines + 31) / 32);
        for (int first = 0; first < lines; first += 32) {
            uint32_t word = 0;
            if (!words.get(word))
                return 1;
            // Bits beyond the last line belong to no line.
            const int end = std::min(first + 32, lines);
            for (int line = first; line < end; ++line)
                if (word & (1u << (line - first)))
                    round.m_ppLines[line]->m_ucRemoved |= 1;
        }
    }

    if (v > 2170)
        return round.readpotentialsection(stream);
    return 0;
}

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
    const int code = readcontents(*this, stream, notes);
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

int PoolsRound::importtextfile(wxInputStream&) {
    return 3;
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
        default:
            text = _("Error reading the file");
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
