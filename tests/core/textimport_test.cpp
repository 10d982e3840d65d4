// The import of text and Totocalcio files: what each kind of file reads as, what the document
// derives from the lines, and small broken files that must be refused calmly.
#include "machinememory.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The lines of the round as rows of "1", "X", "2" and "-", one character per match.
std::vector<std::string> rowsof(const PoolsRound& round) {
    std::vector<std::string> rows;
    for (int line = 0; line < round.m_iLinesPresent; ++line) {
        std::string row;
        for (int m = 0; m < round.m_iMatchesInTips; ++m) {
            const int tip = round.m_apMatches[m]->m_pTips[line];
            row += tip <= 2 ? "1X2"[tip] : '-';
        }
        rows.push_back(row);
    }
    return rows;
}

int import(PoolsRound& round, int type, const std::string& bytes) {
    round.m_iImportType = type;
    round.m_strImportFileName = wxT("lines.txt");
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return round.importtextfile(in);
}

// A stream that tells no size, as a pipe does, and hands out its bytes in small pieces; with
// failat it fails with a read error after so many bytes.
class PipeStream : public wxInputStream {
public:
    explicit PipeStream(std::string bytes, size_t failat = std::string::npos)
        : m_bytes(std::move(bytes)), m_failat(failat) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override {
        if (m_at >= m_failat) {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        if (m_at >= m_bytes.size()) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        const size_t n = std::min({size, size_t{1000}, m_bytes.size() - m_at, m_failat - m_at});
        std::copy_n(m_bytes.data() + m_at, n, static_cast<char*>(buffer));
        m_at += n;
        return n;
    }

private:
    std::string m_bytes;
    size_t m_failat;
    size_t m_at = 0;
};

class PretendedMachine {
public:
    explicit PretendedMachine(uint64_t bytes) { pretendmachinememory(bytes); }
    ~PretendedMachine() { pretendmachinememory(0); }
    PretendedMachine(const PretendedMachine&) = delete;
    PretendedMachine& operator=(const PretendedMachine&) = delete;
};

class TextImport : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    PoolsRound round;
};

std::string repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace

// Line ends of every style, blank lines, a leading line end, none at the end, separators between
// the tips: all the same two lines.
TEST_F(TextImport, AnyLineEndsAndSeparators) {
    const std::vector<std::string> expected = {"1X2", "21-"};
    for (const char* bytes :
         {"1X2\n21-", "1X2\r\n21-\r\n", "1X2\r21-\r", "1X2\n\n\r\n21-\n", "\r\n1X2\n21-",
          "1,X,2\n2,1,-\n", "1 X 2\n2 1 -\n", "1x2\n21-", "1n2\n21-", "102\n21-"}) {
        PoolsRound fresh;
        ASSERT_EQ(import(fresh, 1, bytes), 0) << bytes;
        EXPECT_EQ(rowsof(fresh), expected) << bytes;
        EXPECT_EQ(fresh.m_iMatches, 3);
        EXPECT_EQ(fresh.m_iLinesRequested, 2);
        EXPECT_TRUE(fresh.m_bCurrentStatus_IsAnImportedTextfile);
    }
}

TEST_F(TextImport, EachKindOfFile) {
    struct Case {
        int type;
        std::string bytes;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {2, "12\nXX\n", {"1X", "2X"}},                     // reversed: a text line is a match
        {3, "310\n013\n", {"1X2", "2X1"}},                 // 310
        {3, "3210\n", {"1X2"}},                            // the 2 of another notation is skipped
        {4, "31\n03\n", {"12", "X1"}},                     // 310 reversed
        {5, "123\n3-1\n", {"1X2", "2-1"}},                 // 123
        {6, "12\n3-\n", {"12", "X-"}},                     // 123 reversed
        {7, "11\n", {"11"}},                               // Totocalcio, one line per digit 1, 2, 4
        {7, "37\n", {"11", "X1", "1X", "XX", "12", "X2"}}, // the first match varies fastest
        {7,
         "\x0e"
         "24\x0e"
         "56\x0e",
         {"X2", "1X", "2X", "12", "22"}},
        {7, std::string(28, '1'), {std::string(14, '1'), std::string(14, '1')}},
    };
    for (const Case& c : cases) {
        PoolsRound fresh;
        ASSERT_EQ(import(fresh, c.type, c.bytes), 0) << c.type << " " << c.bytes;
        EXPECT_EQ(rowsof(fresh), c.rows) << c.type << " " << c.bytes;
    }
}

// Small broken files: each is refused with its code and nothing crashes.
TEST_F(TextImport, BrokenFiles) {
    std::string garbage;
    uint32_t seed = 99;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        garbage += static_cast<char>(seed >> 24);
    }
    struct Case {
        const char* what;
        int type;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"empty", 1, "", 3},
        {"only line ends", 1, "\r\n\r\n\n", 3},
        {"nothing the type takes", 3, "2222\n2222\n", 3},
        {"a line of 4 tips after lines of 3", 1, "1X2\n1X2\n1X21\n", 3},
        {"a shorter line", 1, "1X2\n12\n", 3},
        {"mixed notations", 1, "1X2\n1N2\n310\n", 3},
        {"one match", 1, "1\nX\n2\n", 3},
        {"21 matches", 1, std::string(21, '1') + "\n", 3},
        {"21 matches reversed is one match", 2, std::string(21, '1') + "\n", 3},
        {"binary garbage", 1, garbage, 3},
        {"binary garbage as Totocalcio", 7, garbage, 3},
        {"a record without its line end", 7, std::string(14, '1'), 3},
        {"a digit 8", 7, "1181\n1111\n", 3},
        {"a longer record", 7, "1111\n11111\n", 3},
        {"a record of one match", 7, "1\n2\n", 3},
        // 3^20 lines: beyond 32 bits, where a wrapped sum would pass the limit.
        {"twenty 7s", 7, std::string(20, '7') + "\n", 4},
        {"too many lines in all", 7, repeat(std::string(14, '7') + "\n", 32), 4},
    };
    for (const Case& c : cases) {
        PoolsRound fresh;
        EXPECT_EQ(import(fresh, c.type, c.bytes), c.code) << c.what;
        EXPECT_TRUE(scoped.host.messages.empty()) << c.what;
    }
}

// 31 records of fourteen 7s, some 500 bytes, ask for 148 million lines: the machine cannot hold
// them and the import says so before it takes any.
TEST_F(TextImport, LinesBeyondTheMachinesMemory) {
    PretendedMachine machine(uint64_t{1} << 30);
    const std::string bytes = repeat(std::string(14, '7') + "\n", 31);
    EXPECT_EQ(import(round, 7, bytes), 1);
    ASSERT_EQ(scoped.host.messages.size(), 1u);
    EXPECT_EQ(scoped.host.messages[0].text, wxT("a memory allocation failed."));
    EXPECT_LT(round.m_iLineCapacity, 1000);
}

TEST_F(TextImport, PipesAndReadErrors) {
    round.m_iImportType = 1;
    PipeStream pipe("1X2\n21-\n2X1\n");
    ASSERT_EQ(round.importtextfile(pipe), 0);
    EXPECT_EQ(rowsof(round), (std::vector<std::string>{"1X2", "21-", "2X1"}));

    PoolsRound failing;
    failing.m_iImportType = 1;
    PipeStream broken("1X2\n21-\n2X1\n", 5);
    EXPECT_EQ(failing.importtextfile(broken), 1);

    // A large pipe grows its buffer as the bytes come.
    PoolsRound large;
    large.m_iImportType = 1;
    PipeStream many(repeat("1X21X21X21X2X\n", 20000));
    ASSERT_EQ(large.importtextfile(many), 0);
    EXPECT_EQ(large.m_iLinesPresent, 20000);
}

// The reader names the file and the kind the import refused.
TEST_F(TextImport, TheReadersMessages) {
    struct Case {
        int type;
        const char* bytes;
        const wchar_t* text;
    };
    for (const Case& c :
         {Case{1, "1\n", L"File lines.txt is not a suitable text file."},
          Case{4, "1\n", L"File lines.txt is not a suitable reversed text file."},
          Case{7, "1\n", L"File lines.txt is not a Totocalcio-File."},
          Case{7, "77777777777777777777\n", L"File lines.txt has too many lines."}}) {
        PoolsRound fresh;
        scoped.host.messages.clear();
        fresh.m_iImportType = c.type;
        fresh.m_strImportFileName = wxT("lines.txt");
        wxMemoryInputStream in(c.bytes, std::char_traits<char>::length(c.bytes));
        EXPECT_NE(fresh.readfile(in), 0);
        ASSERT_EQ(scoped.host.messages.size(), 1u) << c.bytes;
        EXPECT_EQ(scoped.host.messages[0].text, c.text);
    }
}

// What the document derives from its lines: chances from the tip counts, empty and pooled
// matches, floating matches, and conditions and sorting as after a fresh start.
TEST_F(TextImport, TheDocumentFollowsFromTheLines) {
    round.m_aucKindOn[1] = round.m_aucKindOn[3] = 1;
    round.m_iSortMode = 2;
    round.m_aiSortKeys[2] = 3;
    ASSERT_EQ(import(round, 1, "11-X-\n1X-2-\n2X-1-\n1X-X-\n"), 0);
    EXPECT_EQ(round.m_iLinesPresent, 4);
    EXPECT_TRUE(round.m_bAnalysisAvailable);
    EXPECT_TRUE(round.m_bDistributionValid);
    const MatchRecord& first = *round.m_apMatches[0];
    EXPECT_EQ(first.m_aiTipCounts[0], 3);
    EXPECT_EQ(first.m_aiTipCounts[2], 1);
    EXPECT_EQ(first.m_aiEnteredChances[0], 750);
    EXPECT_EQ(first.m_aiEnteredChances[1], 250);
    // Match 3 is "-" in every line: no tips, blank chances, not pooled.
    const MatchRecord& empty = *round.m_apMatches[2];
    EXPECT_FALSE(empty.m_bHasTips);
    EXPECT_EQ(empty.m_aiEnteredChances[0], -1);
    EXPECT_EQ(empty.m_aiEnteredChances[1], -1);
    EXPECT_FALSE(empty.m_bPooled);
    EXPECT_FALSE(round.m_bPooling) << "two empty tips in every line, none floating";
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(round.m_aucKindOn[kind], 0) << kind;
    EXPECT_EQ(round.m_iSortMode, 0);
    EXPECT_EQ(round.m_aiSortKeys[2], 0);
    EXPECT_EQ(round.m_aiEnteredPairs[0][1][0], 100);
    EXPECT_EQ(round.m_aiProbabilityEntries[3], 100);

    // Every line leaves one of two matches empty: both pooled, one floating.
    PoolsRound pooled;
    ASSERT_EQ(import(pooled, 1, "1-1\n-X1\n2-X\n-12\n"), 0);
    EXPECT_TRUE(pooled.m_apMatches[0]->m_bPooled);
    EXPECT_TRUE(pooled.m_apMatches[1]->m_bPooled);
    EXPECT_FALSE(pooled.m_apMatches[2]->m_bPooled);
    EXPECT_EQ(pooled.m_iPooledCount, 2);
    EXPECT_EQ(pooled.m_iFloating, 1);
    EXPECT_TRUE(pooled.m_bPooling);
    EXPECT_TRUE(pooled.m_bDistributionValid);

    // Lines with different numbers of empty tips: the rounded mean, and the tips are not valid.
    PoolsRound uneven;
    ASSERT_EQ(import(uneven, 1, "1-1\n--1\n2X1\n"), 0);
    EXPECT_EQ(uneven.m_iFloating, 2 - 1);
    EXPECT_FALSE(uneven.m_bDistributionValid);

    // Counting mode: the conditions' values are numbers of matches.
    scoped.host.appoptions.bConditionsByNumbersActive = true;
    PoolsRound counting;
    ASSERT_EQ(import(counting, 1, "12\n21\n"), 0);
    EXPECT_EQ(counting.m_aiEnteredPairs[1][2][1], 0);
    EXPECT_EQ(counting.m_aiProbabilityEntries[0], 0);
    EXPECT_EQ(counting.m_aiProbabilityEntries[3], 1000);
}

// An imported round is saved and read again like any other.
TEST_F(TextImport, ImportedRoundsSaveAndReadAgain) {
    ASSERT_EQ(import(round, 7, "3711111111111\n1111111111111\n"), 0);
    EXPECT_EQ(round.m_iLinesPresent, 7);
    round.refreshderiveddata();
    wxMemoryOutputStream out;
    ASSERT_EQ(round.writefile(out), 0);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    PoolsRound again;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_EQ(again.readfile(in), 0);
    EXPECT_EQ(rowsof(again), rowsof(round));
    EXPECT_TRUE(again.m_bCurrentStatus_IsAnImportedTextfile);
}
