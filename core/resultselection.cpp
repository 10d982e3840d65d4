/*
 * Keeps, for each of 20 matches, which of three outcomes are chosen plus four check flags, and
 * lets subclasses add fields to copying, comparing and the file record through the copyextra,
 * differsextra, writeextra and readextra hooks. In write and read the subclass fields come first;
 * only when m_bInUse is set do the outcome flags follow (skipped when m_bAllResults) and then the
 * check flags. buildresultlists packs the chosen outcomes of each match into a short list. Two
 * free functions compare 21-entry tables from the top index down and copy the whole source at the
 * first difference.
 */
#include "resultselection.h"

#include "binaryio.h"

#include <algorithm>
#include <cstring>

namespace {
// A record holds at most 20 matches: n of 25 gives 20, a negative n gives none.
int matchesinrecord(int n) {
    return std::clamp(n, 0, 20);
}
} // namespace

void ResultSelection::reset() {
    m_bInUse = false;
    m_bAllResults = true;
    std::memset(m_abOutcomes, 0, sizeof m_abOutcomes);
    std::memset(m_abCheck, 0, sizeof m_abCheck);
    std::memset(m_aiOutcomeCount, 0, sizeof m_aiOutcomeCount);
    std::memset(m_aiOutcomeList, 0, sizeof m_aiOutcomeList);
}

void ResultSelection::copyfrom(const ResultSelection& other) {
    m_bInUse = other.m_bInUse;
    m_bAllResults = other.m_bAllResults;
    std::memcpy(m_abOutcomes, other.m_abOutcomes, sizeof m_abOutcomes);
    std::memcpy(m_abCheck, other.m_abCheck, sizeof m_abCheck);
    std::memcpy(m_aiOutcomeCount, other.m_aiOutcomeCount, sizeof m_aiOutcomeCount);
    std::memcpy(m_aiOutcomeList, other.m_aiOutcomeList, sizeof m_aiOutcomeList);
    copyextra(other);
}

bool ResultSelection::differsfrom(const ResultSelection& other) const {
    if (m_bAllResults != other.m_bAllResults)
        return true;
    // Outcome flags count only when not all results are taken; m_bInUse is never compared.
    if (!m_bAllResults && std::memcmp(m_abOutcomes, other.m_abOutcomes, sizeof m_abOutcomes))
        return true;
    if (std::memcmp(m_abCheck, other.m_abCheck, sizeof m_abCheck))
        return true;
    return differsextra(other);
}

void ResultSelection::buildresultlists() {
    for (int m = 0; m < 20; ++m) {
        int count = 0;
        for (int t = 0; t < 3; ++t) {
            // Zeroing first leaves unused slots at 0: flags {true,false,true} give list {0,2,0}
            // and count 2.
            m_aiOutcomeList[m][t] = 0;
            if (m_abOutcomes[m][t])
                m_aiOutcomeList[m][count++] = t;
        }
        m_aiOutcomeCount[m] = count;
    }
}

int ResultSelection::write(wxOutputStream& stream, int n) const {
    if (writeextra(stream))
        return 1;
    // The record ends here when not in use, and read stops at the same point, so both sides stay
    // aligned.
    if (!m_bInUse)
        return 0;
    if (!m_bAllResults)
        for (int m = 0; m < matchesinrecord(n); ++m)
            if (filewritearray(stream, m_abOutcomes[m], 1, false, 2, 3))
                return 1;
    return filewritearray(stream, m_abCheck, 1, false, 2, 4);
}

int ResultSelection::read(wxInputStream& stream, int n) {
    // Reset first so fields the record skips keep their defaults, including the m_bInUse and
    // m_bAllResults that subclass resets choose.
    reset();
    if (readextra(stream, n))
        return 1;
    if (!m_bInUse)
        return 0;
    // Flags are kept as 0 or 1 whatever the file holds.
    auto readflags = [&stream](bool* flags, int count) {
        for (int i = 0; i < count; ++i) {
            uint16_t v = 0;
            if (fileread(stream, &v, 2, false, 2))
                return 1;
            flags[i] = v != 0;
        }
        return 0;
    };
    if (!m_bAllResults)
        for (int m = 0; m < matchesinrecord(n); ++m)
            if (readflags(m_abOutcomes[m], 3))
                return 1;
    return readflags(m_abCheck, 4);
}

void PotentialSearchOptions::reset() {
    ResultSelection::reset();
    m_bIncludeRemoved = false;
    m_bIncludeNonComplying = false;
    // With this false, and readextra never setting it, outcome flags are always compared, written
    // and read while in use.
    m_bAllResults = false;
}

bool PotentialSearchOptions::differsfrom(const PotentialSearchOptions& other, bool withremoved,
                                         bool withnoncomplying) const {
    // Each include flag is compared only when the caller asks for it.
    if (withremoved && m_bIncludeRemoved != other.m_bIncludeRemoved)
        return true;
    if (withnoncomplying && m_bIncludeNonComplying != other.m_bIncludeNonComplying)
        return true;
    return ResultSelection::differsfrom(other);
}

void PotentialSearchOptions::copyextra(const ResultSelection& other) {
    // Copies only from the same subclass; from another type these fields are kept.
    if (const auto* o = dynamic_cast<const PotentialSearchOptions*>(&other)) {
        m_bIncludeRemoved = o->m_bIncludeRemoved;
        m_bIncludeNonComplying = o->m_bIncludeNonComplying;
    }
}

bool PotentialSearchOptions::differsextra(const ResultSelection&) const {
    return false;
}

int PotentialSearchOptions::writeextra(wxOutputStream& stream) const {
    // m_bInUse goes into the record here, so read learns it before deciding whether flags follow.
    return filewrite(stream, &m_bInUse, 1, false, 2);
}

int PotentialSearchOptions::readextra(wxInputStream& stream, int) {
    uint16_t v = 0;
    if (fileread(stream, &v, 2, false, 2))
        return 1;
    m_bInUse = v != 0;
    return 0;
}

void CountedResultSelection::reset() {
    ResultSelection::reset();
    // readextra never clears this, so read always goes on to the outcome and check flags.
    m_bInUse = true;
    m_iCount = 0;
    m_bFlag = false;
}

void CountedResultSelection::copyextra(const ResultSelection& other) {
    if (const auto* o = dynamic_cast<const CountedResultSelection*>(&other)) {
        m_iCount = o->m_iCount;
        m_bFlag = o->m_bFlag;
    }
}

bool CountedResultSelection::differsextra(const ResultSelection& other) const {
    const auto* o = dynamic_cast<const CountedResultSelection*>(&other);
    // Any other subclass, or none, counts as different.
    return !o || m_iCount != o->m_iCount || m_bFlag != o->m_bFlag;
}

int CountedResultSelection::writeextra(wxOutputStream& stream) const {
    if (filewrite(stream, &m_iCount, 4, true, 2))
        return 1;
    return filewrite(stream, &m_bAllResults, 1, false, 2);
}

int CountedResultSelection::readextra(wxInputStream& stream, int n) {
    int32_t count = 0;
    uint16_t all = 0;
    if (fileread(stream, &count, 4, true, 2) || fileread(stream, &all, 2, false, 2))
        return 1;
    // A count outside 0..n is clamped; a negative n forces 0.
    m_iCount = std::clamp(count, 0, std::max(n, 0));
    m_bAllResults = all != 0;
    return 0;
}

int updatedetailsplus(int n, const int32_t source[21], int32_t destination[21]) {
    // Index 0 is never compared. For n 3, source {_,5,7,2} and destination {_,5,6,2}: index 3 is
    // equal, index 2 has 7 > 6, so all 21 entries are copied and 2 is returned; all equal returns
    // 0.
    int i = std::min(n, 20);
    for (; i >= 1; --i) {
        if (source[i] != destination[i]) {
            if (source[i] > destination[i])
                std::memcpy(destination, source, 21 * sizeof(int32_t));
            break;
        }
    }
    return i;
}

int updatedetailsminus(int n, const int32_t source[21], int32_t destination[21]) {
    int i = std::min(n, 20);
    for (; i >= 1; --i) {
        if (source[i] != destination[i]) {
            // Same walk as the plus form, but copies when the source entry is smaller.
            if (source[i] < destination[i])
                std::memcpy(destination, source, 21 * sizeof(int32_t));
            break;
        }
    }
    return i;
}
