// The writer of the document file: always the current format, field by field, little-endian.
#include "documentfile.h"

#include "binaryio.h"
#include "matchrecord.h"
#include "poolsround.h"
#include "resultselection.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Each field writer returns nonzero when the write fails, so a chain of them joined by || stops at
// the first failure and the caller returns 1.
int put16(wxOutputStream& stream, int32_t value) {
    return filewrite(stream, &value, 4, true, 2);
}

int put32(wxOutputStream& stream, int32_t value) {
    return filewrite(stream, &value, 4, true, 4);
}

// A flag takes a 16-bit field, and the reader's getflag takes any nonzero value as true.
int putflag(wxOutputStream& stream, bool value) {
    return filewrite(stream, &value, 1, false, 2);
}

int put16array(wxOutputStream& stream, const int32_t* values, int count) {
    return filewritearray(stream, values, 4, true, 2, count);
}

// Collects little-endian words and hands them to the stream a buffer at a time.
class WordWriter {
public:
    // Reserving a whole chunk up front keeps the buffer from growing between flushes.
    explicit WordWriter(wxOutputStream& stream) : m_stream(stream) {
        m_buffer.reserve(g_iDocumentChunkBytes);
    }
    void put(uint32_t word, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_buffer.push_back(static_cast<unsigned char>(word >> (8 * i)));
        // The buffer is handed on once it can no longer take another four-byte word: with
        // 8192-byte chunks, 2-byte words go out at 8190 bytes and 4-byte words at 8192.
        if (m_buffer.size() + 4 > static_cast<size_t>(g_iDocumentChunkBytes))
            flush();
    }
    // 0, or 1 when the stream failed.
    int flush() {
        if (!m_buffer.empty())
            m_stream.Write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        // A caller must call flush after its last put, or the words still in the buffer never
        // reach the stream.
        return m_stream.IsOk() ? 0 : 1;
    }

private:
    wxOutputStream& m_stream;
    std::vector<unsigned char> m_buffer;
};

} // namespace

int Quote::write(wxOutputStream& stream) const {
    // Three odds of four bytes each, the layout Quote::read expects from version 200 on.
    return filewritearray(stream, m_aiOdds, 4, true, 4, 3);
}

int MatchRecord::write(wxOutputStream& stream) const {
    // The order must match MatchRecord::read for the current version; the count of quotes comes
    // before the quotes so the reader knows how many to make.
    if (filewritestringUTF8(stream, m_strName) || put16array(stream, m_aiChances, 2) ||
        put16array(stream, m_aiChancesAsCalculated, 2) ||
        put16array(stream, m_aiEnteredChances, 2) || putflag(stream, m_bHasTips) ||
        put16array(stream, m_aiTargetCounts, 3) || put16(stream, m_iResult) ||
        putflag(stream, m_bInterim) || filewritestringUTF8(stream, m_strNote) ||
        putflag(stream, m_bNoDuplicates) || putflag(stream, m_bNoDuplicatesAsCalculated) ||
        put16(stream, m_iOverbetting) || put16(stream, m_iOverbettingAsCalculated) ||
        put16(stream, m_iEmptyTips) || putflag(stream, m_bPooled) || put16(stream, m_iWeight) ||
        put16(stream, static_cast<int32_t>(m_aQuotes.size())))
        return 1;
    for (const Quote* quote : m_aQuotes)
        if (quote->write(stream))
            return 1;
    // Without tips nothing follows, and the reader likewise reads no tip words when the flag is
    // false.
    if (!m_bHasTips)
        return 0;

    // Two bits per line, eight lines per word, the first line of a group in the highest bits.
    const int lines = std::max(m_pDocument->m_iLinesPresent, 0);
    if (lines > m_iTipsCapacity)
        return 1; // tips that were never there cannot be saved

    const uint8_t* tips = m_pTips.get();
    WordWriter words(stream);
    // For a last group of three lines with tips 1, 0 and 3 the word is 19; the reader takes 19 % 4
    // = 3 for the last line, then 0, then 1.
    for (int first = 0; first < lines; first += 8) {
        const int end = std::min(first + 8, lines);
        uint32_t word = 0;
        for (int line = first; line < end; ++line)
            word = (word << 2) | (tips[line] & 3u);
        words.put(word, 2);
    }
    return words.flush();
}

int PoolsRound::writefilters(wxOutputStream& stream) {
    // Standard, pro, then merged as calculated: readfilters reads the same three in this order and
    // rebuilds the merged set with mergefilters.
    for (const FilterSet* set : {m_pStdFilterSet, m_pProFilterSet, m_pMergedFilterSetAsCalculated})
        if (set->write(stream))
            return 1;
    return 0;
}

int PoolsRound::writepotentialsection(wxOutputStream& stream) {
    // Rows run from 0 to n correct tips, so the tables hold n + 1 rows.
    const int n = std::clamp(m_iMatchesInTips, 0, 20);
    if (m_psoCommitted.write(stream, n))
        return 1;
    // When the committed selection is not in use the section ends here, and readpotentialsection
    // stops at the same point.
    if (!m_psoCommitted.m_bInUse)
        return 0;
    if (m_psoCommittedSelection.write(stream, n))
        return 1;
    // The 32-bit field holds every count up to 3^20 when taken as unsigned.
    for (int m = 0; m <= n; ++m) {
        // With n = 13 the counts take 14 rows × 4 columns × 4 bytes = 224 bytes.
        for (int column = 0; column < 4; ++column) {
            const uint32_t count = static_cast<uint32_t>(m_allPotentialCounts[m][column]);
            if (filewrite(stream, &count, 4, false, 4))
                return 1;
        }
    }
    // Best, then worst: each of the four columns for 0..n correct tips.
    for (const auto& table : m_aiPotentialDistributions)
        if (filewritearray(stream, table, 4, true, 4, n + 1))
            return 1;
    // The state of the potential window: its first flag, a compliance recheck requested, a
    // recheck after decimation.
    if (putflag(stream, m_abPotentialFlags[0]) || putflag(stream, m_bRecheckRequested) ||
        putflag(stream, m_abPotentialFlags[1]))
        return 1;
    for (bool check : m_abPotentialChecks)
        if (putflag(stream, check))
            return 1;
    return 0;
}

int PoolsRound::writefile(wxOutputStream& stream) {
    // The two reserved records are always written fresh.
    CountedResultSelection reserved[2];
    reserved[0].reset();
    reserved[1].reset();

    // The reader compares these seven bytes and answers 2 when they differ.
    stream.Write(g_acDocumentMagic, sizeof g_acDocumentMagic);
    if (!stream.IsOk())
        return 1;
    const int32_t version = g_iDocumentVersion;
    // Fields follow the order in which ContentsReader reads the current version; a field moved or
    // dropped here shifts every field after it.
    if (filewrite(stream, &version, 4, false, 2) || put16(stream, m_iMatches) ||
        put32(stream, m_iLinesRequested) || putflag(stream, m_bDistributionValid) ||
        putflag(stream, m_bAnalysisAvailable) || put32(stream, m_iLinesPresent) ||
        put16(stream, m_iMatchesInTips) || put16(stream, m_iSortMode) ||
        put16array(stream, m_aiSortKeys, 4) || put16(stream, m_iNotation) ||
        put16(stream, m_iLinesPerTicket) || put16(stream, m_iRounds) ||
        put16(stream, m_iUnsuccessfulTries) || put16(stream, m_iUpToDifference) ||
        put16(stream, m_iExtraTries))
        return 1;

    // All five kinds are written and no legacy bytes follow, as the reader expects from version
    // 2170 on.
    for (uint8_t on : m_aucKindOn)
        if (putflag(stream, on != 0))
            return 1;
    if (put16array(stream, m_aiKindOnAsCalculated, 5) || putflag(stream, m_bCountingMode) ||
        put16array(stream, &m_aiEnteredPairs[0][0][0], 12) ||
        put16array(stream, m_aiLimitsAsCalculated, 12) || putflag(stream, m_bProbabilityMode) ||
        put16array(stream, m_aiProbabilityEntries, 4) ||
        put16array(stream, m_aiLimitsOfEquals, 6) ||
        put16array(stream, m_aiLimitsOfEqualsAsCalculated, 6) ||
        put16array(stream, m_aiPriorityOrder, 6) ||
        put16array(stream, m_aiPriorityOrderAsCalculated, 6) ||
        reserved[0].write(stream, m_iMatches) || reserved[1].write(stream, m_iMatchesInTips))
        return 1;

    if (putflag(stream, m_bOverbetting) || putflag(stream, m_bOverbettingAsCalculated) ||
        putflag(stream, m_bPooling) || put16(stream, m_iPooledCount) ||
        put16(stream, m_iFloating) || putflag(stream, m_bPoolingEffectiveAsCalculated) ||
        put16(stream, m_iEmptyTipHeuristic) ||
        putflag(stream, m_bCurrentStatus_IsAnImportedTextfile))
        return 1;

    // The reader takes max(m_iMatches, m_iMatchesInTips) records for version 210 on, so both sides
    // must count alike.
    const int records = std::clamp(std::max(m_iMatches, m_iMatchesInTips), 0, 20);
    for (int m = 0; m < records; ++m)
        if (m_apMatches[m]->write(stream))
            return 1;
    if (writefilters(stream))
        return 1;

    // A round without lines (-1) writes no bitmap, and the reader skips it on the same test.
    if (m_iLinesPresent > 0) {
        if (m_iLinesPresent > m_iLineCapacity)
            return 1; // nor lines
        WordWriter words(stream);
        for (int first = 0; first < m_iLinesPresent; first += 32) {
            const int end = std::min(first + 32, m_iLinesPresent);
            uint32_t word = 0;
            for (int line = first; line < end; ++line)
                word |= static_cast<uint32_t>(m_ppLines[line]->m_ucRemoved & 1u) << (line - first);
            words.put(word, 4);
        }
        if (words.flush())
            return 1;
    }
    // The current version is above 2170, so the reader always expects this section.
    return writepotentialsection(stream);
}
