// The import of lines from a text file: plain or reversed text in the notations 1X2, 102, 1N2,
// 310 and 123, and Totocalcio files, whose records stand for every combination of their tips.
// The file's bytes are filtered while they are read; the lines then become a new distribution
// from which the matches, chances, pooling and conditions are derived.
#include "enginehost.h"
#include "machinememory.h"
#include "poolsround.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int64_t g_llMostLines = 0x8FFFFFF;                   // 150,994,943
constexpr uint64_t g_ullMostBytes = uint64_t{23} * 150994945u; // 3,472,883,735

// What a byte of the file is to an import type.
enum ByteKind : uint8_t { skipped = 0, lineend = 1, stored = 2 };

// Per import type the tip of every stored byte: 0 tip 1, 1 X, 2 tip 2, 3 no tip; Totocalcio
// keeps its digits, which stand for sets of tips.
struct ImportTable {
    ByteKind kinds[256] = {};
    uint8_t tips[256] = {};

    explicit ImportTable(int type) {
        kinds[static_cast<uint8_t>('\r')] = kinds[static_cast<uint8_t>('\n')] = lineend;
        auto take = [this](char c, int tip) {
            kinds[static_cast<uint8_t>(c)] = stored;
            tips[static_cast<uint8_t>(c)] = static_cast<uint8_t>(tip);
        };
        switch (type) {
        case 1:
        case 2:
            take('1', 0);
            for (char c : {'0', 'x', 'X', 'n', 'N'})
                take(c, 1);
            take('2', 2);
            take('-', 3);
            break;
        case 3:
        case 4:
            take('3', 0);
            take('1', 1);
            take('0', 2);
            take('-', 3);
            break;
        case 5:
        case 6:
            take('1', 0);
            take('2', 1);
            take('3', 2);
            take('-', 3);
            break;
        case 7:
            kinds[0x0E] = lineend;
            for (char c = '1'; c <= '7'; ++c)
                take(c, c - '0');
            break;
        default:
            break;
        }
    }
};

// The filtered bytes of a file: its stored characters, with every run of line ends as one LF
// and no line end at the start.
class ImportBuffer {
public:
    enum Outcome { read_ok, nomemory, readerror, nothingstored };
    Outcome read(wxInputStream& stream, const ImportTable& table);
    // Room for one byte more, for a missing final line end.
    bool append(char c);

    const char* data() const { return m_pData.get(); }
    uint64_t size() const { return m_ullSize; }

private:
    bool grow(uint64_t capacity);

    std::unique_ptr<char[]> m_pData;
    uint64_t m_ullSize = 0;
    uint64_t m_ullCapacity = 0;
};

bool ImportBuffer::grow(uint64_t capacity) {
    // Asked first: the size of a file may ask for more than the machine can give.
    if (!memoryfits(capacity) || capacity > SIZE_MAX)
        return false;
    std::unique_ptr<char[]> bigger(new (std::nothrow) char[static_cast<size_t>(capacity)]);
    if (!bigger)
        return false;
    if (m_ullSize > 0)
        std::memcpy(bigger.get(), m_pData.get(), static_cast<size_t>(m_ullSize));
    m_pData = std::move(bigger);
    m_ullCapacity = capacity;
    return true;
}

bool ImportBuffer::append(char c) {
    if (m_ullSize == m_ullCapacity && !grow(m_ullCapacity + 1))
        return false;
    m_pData[static_cast<size_t>(m_ullSize++)] = c;
    return true;
}

ImportBuffer::Outcome ImportBuffer::read(wxInputStream& stream, const ImportTable& table) {
    // A failing read is reported by the import's own code; the library would add its message.
    wxLogNull quiet;
    // A file of known size takes a buffer of its size (and a byte for a missing line end); a
    // pipe or a device, which tell no size, one that grows as the bytes come.
    const wxFileOffset length = stream.GetLength();
    const bool known = length != wxInvalidOffset && length >= 0;
    uint64_t limit = g_ullMostBytes;
    if (known)
        limit = std::min<uint64_t>(static_cast<uint64_t>(length), limit);
    if (!grow(known ? limit + 1 : std::min<uint64_t>(limit + 1, 1 << 16)))
        return nomemory;

    char block[1 << 16];
    uint64_t taken = 0;
    bool error = false;
    while (taken < limit) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof block, limit - taken));
        stream.Read(block, want);
        const size_t got = stream.LastRead();
        if (got == 0) {
            error =
                stream.GetLastError() != wxSTREAM_EOF && stream.GetLastError() != wxSTREAM_NO_ERROR;
            break;
        }
        taken += got;
        for (size_t i = 0; i < got; ++i) {
            const auto byte = static_cast<uint8_t>(block[i]);
            const ByteKind kind = table.kinds[byte];
            if (kind == skipped)
                continue;
            if (kind == lineend && (m_ullSize == 0 || m_pData[m_ullSize - 1] == '\n'))
                continue;
            if (m_ullSize + 1 >= m_ullCapacity) {
                const uint64_t wanted = std::min<uint64_t>(m_ullCapacity * 2, limit + 1);
                if (wanted > m_ullCapacity && !grow(wanted))
                    return nomemory;
            }
            m_pData[static_cast<size_t>(m_ullSize++)] =
                kind == lineend ? '\n' : static_cast<char>(byte);
        }
        if (!stream.IsOk()) {
            error = stream.GetLastError() != wxSTREAM_EOF;
            break;
        }
    }
    if (m_ullSize == 0)
        return nothingstored;
    return error ? readerror : read_ok;
}

// Alternatives of a Totocalcio digit, in the order the lines take them.
struct TotoDigit {
    int count;
    uint8_t tips[3];
};

constexpr TotoDigit g_aTotoDigits[8] = {{0, {0, 0, 0}}, {1, {0, 0, 0}}, {1, {1, 0, 0}},
                                        {2, {0, 1, 0}}, {1, {2, 0, 0}}, {2, {0, 2, 0}},
                                        {2, {1, 2, 0}}, {3, {0, 1, 2}}};

} // namespace

int PoolsRound::importtextfile(wxInputStream& stream) {
    m_bCurrentStatus_IsAnImportedTextfile = true;
    const int type = m_iImportType;
    if (type < 1 || type > 7)
        return 3;
    const ImportTable table(type);
    ImportBuffer buffer;
    switch (buffer.read(stream, table)) {
    case ImportBuffer::nomemory:
        reportmemoryshortage();
        return 1;
    case ImportBuffer::nothingstored:
        return 3;
    case ImportBuffer::readerror:
        return 1;
    case ImportBuffer::read_ok:
        break;
    }

    const char* bytes = buffer.data();
    const uint64_t size = buffer.size();
    const char* firstend =
        static_cast<const char*>(std::memchr(bytes, '\n', static_cast<size_t>(size)));
    const uint64_t width = firstend ? static_cast<uint64_t>(firstend - bytes) : size;

    int64_t lines = 0;
    int matches = 0;
    uint64_t records = 0;
    uint64_t stride = 0;
    if (type <= 6) {
        if (bytes[size - 1] != '\n' && !buffer.append('\n')) {
            reportmemoryshortage();
            return 1;
        }
        bytes = buffer.data();
        const uint64_t total = buffer.size();
        // Every line as long as the first.
        if (width == 0 || total % (width + 1) != 0)
            return 3;
        const uint64_t count = total / (width + 1);
        for (uint64_t t = 0; t < count; ++t)
            if (bytes[t * (width + 1) + width] != '\n' ||
                std::memchr(bytes + t * (width + 1), '\n', static_cast<size_t>(width)))
                return 3;
        const bool reversed = type % 2 == 0;
        const uint64_t linecount = reversed ? width : count;
        const uint64_t matchcount = reversed ? count : width;
        if (linecount > static_cast<uint64_t>(g_llMostLines))
            return 4;
        if (matchcount < 2 || matchcount > 20)
            return 3;
        lines = static_cast<int64_t>(linecount);
        matches = static_cast<int>(matchcount);
        records = count;
        stride = width + 1;
    } else {
        // Records of 14 digits without separators when the first line is too long for one.
        const bool packed = width > 20;
        matches = packed ? 14 : static_cast<int>(width);
        stride = packed ? 14 : width + 1;
        if (matches < 2)
            return 3;
        records = size / stride;
        if (records == 0)
            return 3;
        for (uint64_t r = 0; r < records; ++r) {
            const char* record = bytes + r * stride;
            int64_t product = 1;
            for (int m = 0; m < matches; ++m) {
                const char c = record[m];
                if (c < '1' || c > '7')
                    return 3;
                product *= g_aTotoDigits[c - '0'].count;
            }
            if (!packed && record[matches] != '\n')
                return 3;
            // 64 bits: one record of twenty 7s alone stands for 3^20 lines.
            lines += product;
            if (lines > g_llMostLines)
                return 4;
        }
    }

    m_iMatches = m_iMatchesInTips = matches;
    m_iLinesRequested = static_cast<int32_t>(lines);
    const int oldcapacity = m_iLineCapacity;
    if (!resizelines())
        return 1;
    m_iLinesPresent = m_iLinesRequested;
    const int count = m_iLinesPresent;
    // The records of earlier lines start afresh, as new ones do.
    for (int i = 0; i < std::min(oldcapacity, count); ++i) {
        LineRecord* record = m_ppLines[i];
        *record = LineRecord{};
        std::fill_n(record->m_aiOrderAll, 13, i);
        std::fill_n(record->m_aiOrderRemaining, 13, i);
    }
    for (int m = 0; m < 20; ++m) {
        MatchRecord* match = m_apMatches[m];
        match->m_iEmptyTips = 0;
        match->m_bPooled = false;
    }

    if (type <= 6) {
        const bool reversed = type % 2 == 0;
        for (uint64_t t = 0; t < records; ++t) {
            const char* text = bytes + t * stride;
            for (uint64_t c = 0; c + 1 < stride; ++c) {
                const int m = static_cast<int>(reversed ? t : c);
                const int line = static_cast<int>(reversed ? c : t);
                const uint8_t tip = table.tips[static_cast<uint8_t>(text[c])];
                m_apMatches[m]->m_pTips[line] = tip;
                if (tip == 3) {
                    ++m_apMatches[m]->m_iEmptyTips;
                    ++m_ppLines[line]->m_iEmptyTips;
                }
            }
        }
    } else {
        int first = 0;
        for (uint64_t r = 0; r < records; ++r) {
            const char* record = bytes + r * stride;
            int block = 1;
            for (int m = 0; m < matches; ++m) {
                const TotoDigit& digit = g_aTotoDigits[record[m] - '0'];
                const int n = digit.count;
                if (n > 1 && m > 0)
                    for (int copy = 1; copy < n; ++copy)
                        for (int p = 0; p < m; ++p) {
                            uint8_t* tips = m_apMatches[p]->m_pTips.get() + first;
                            std::memcpy(tips + copy * block, tips, static_cast<size_t>(block));
                        }
                uint8_t* tips = m_apMatches[m]->m_pTips.get() + first;
                for (int a = 0; a < n; ++a)
                    std::memset(tips + a * block, digit.tips[a], static_cast<size_t>(block));
                block *= n;
            }
            first += block;
        }
    }

    // The document follows from its lines.
    m_bAnalysisAvailable = true;
    m_bDistributionValid = true;
    int empty = 0;
    m_iPooledCount = 0;
    m_iEmptyTipHeuristic = 0;
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = m_apMatches[m];
        match->m_bHasTips = true;
        match->m_aiEnteredChances[0] = match->m_aiEnteredChances[1] = 0;
        match->counttips();
        if (match->m_aiTipCounts[0] + match->m_aiTipCounts[1] + match->m_aiTipCounts[2] == 0) {
            match->m_bHasTips = false;
            match->m_aiEnteredChances[0] = match->m_aiEnteredChances[1] = -1;
        }
        match->m_iEmptyTips = match->m_iEmptyTipsCounted;
        match->calcchancesfromtips();
        // A match that no line tips is empty; one that some lines leave out is pooled.
        if (match->m_iEmptyTips == count) {
            ++empty;
            match->m_aiEnteredChances[0] = match->m_aiEnteredChances[1] = -1;
            match->counttips();
        } else if (match->m_iEmptyTips > 0) {
            match->m_bPooled = true;
            ++m_iPooledCount;
        }
    }
    // The empty tips per line: all lines alike, or their rounded mean, and then the tips are
    // not what the pooling would deal.
    int64_t sum = 0;
    bool alike = true;
    const int firstempty = m_ppLines[0]->m_iEmptyTips;
    for (int i = 0; i < count; ++i) {
        sum += m_ppLines[i]->m_iEmptyTips;
        alike = alike && m_ppLines[i]->m_iEmptyTips == firstempty;
    }
    int perline = firstempty;
    if (!alike) {
        perline = static_cast<int>((sum + count / 2) / count);
        m_bDistributionValid = false;
    }
    m_iFloating = m_iPooledCount + empty - perline;
    m_bPooling = m_bPoolingEffective = m_iFloating != 0;

    // Conditions off, their values neutral in the scale the setting asks for.
    for (int kind = 0; kind < 4; ++kind)
        m_aucKindOn[kind] = 0;
    const bool numbers = enginehost().options().bConditionsByNumbersActive;
    for (auto& kind : m_aiEnteredPairs)
        for (auto& pair : kind)
            pair[0] = pair[1] = numbers ? 0 : 100;
    const int32_t probability[4] = {numbers ? 0 : 100, numbers ? 0 : 100, numbers ? 1000 : 100,
                                    numbers ? 1000 : 100};
    std::copy_n(probability, 4, m_aiProbabilityEntries);
    m_bMergedFilterUnchanged = true;

    m_iSortMode = 0;
    std::fill_n(m_aiSortKeys, 4, 0);
    resetsortstate();
    return 0;
}
