// The bytes of the text, Totocalcio and XML ticket exports, and every text export read back by
// the import of its kind.
#include "linesfixture.h"
#include "poolsround.h"
#include "recordinghost.h"
#include "textexport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A round whose view shows the current distribution or the complete one.
class ShownRound : public PoolsRound {
public:
    // Switched by the tests so one round can be exported both from the current and from the
    // complete distribution.
    bool current = false;
    bool showscurrentdistribution() const override { return current; }
};

// Writes the round in the given export type to memory and returns the raw bytes for exact
// comparison.
std::string exported(const PoolsRound& round, int type) {
    wxMemoryOutputStream stream;
    round.writetextfile(stream, type);
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// xmllint finds the file well-formed.
bool wellformed(const std::string& bytes) {
    // The bytes go to a temporary file because the checker runs as a shell command on a path; the
    // file is removed afterwards, and a file that cannot be opened counts as not well-formed.
    const wxString path = wxFileName::CreateTempFileName(wxT("qplpcs"));
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const std::string command = "xmllint --noout '" + std::string(path.fn_str()) + "'";
    const int status = std::system(command.c_str());
    wxRemoveFile(path);
    return status == 0;
}

// Joins the lines with CR LF after each, as the XML export ends its lines.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Rows of 18 matches that fit the XML ticket file: matches 1 to 5 and eight of the others.
std::vector<std::string> pcsrows(int lines) {
    std::vector<std::string> rows;
    for (int i = 0; i < lines; ++i) {
        // Each row starts with fixed tips for matches 1 to 5; for matches 6 to 18, m + i runs over
        // 13 consecutive values, so (m + i) % 13 < 8 holds for exactly eight of them and every row
        // has eight tips there.
        std::string row = "1X21X";
        for (int m = 5; m < 18; ++m)
            row += (m + i) % 13 < 8 ? "1X2"[(m * 7 + i) % 3] : '-';
        rows.push_back(row);
    }
    return rows;
}

class TextExport : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    ShownRound round;
};

} // namespace

TEST(TextExportNames, LineEndsTypesAndTheSaveDialogsList) {
    // Types 0 to 3 end lines with CR LF, LF, CR and CR LF; type 4 with an empty string, type 5
    // with byte 0x0E; an out-of-range type also gives an empty string.
    EXPECT_EQ(geteol(0), wxT("\r\n"));
    EXPECT_EQ(geteol(1), wxT("\n"));
    EXPECT_EQ(geteol(2), wxT("\r"));
    EXPECT_EQ(geteol(3), wxT("\r\n"));
    EXPECT_EQ(geteol(4), wxString());
    EXPECT_EQ(geteol(5), wxString(wxUniChar(0x0E)));
    EXPECT_EQ(geteol(-1), wxString());

    EXPECT_EQ(maketextexportfilter(),
              wxT("Text File Windows (*.txt)|*.txt|Text File Unix (*.txt)|*.txt|Text File Mac "
                  "(*.txt)|*.txt|Text File with commas (*.txt)|*.txt|Totocalcio (*.col)|*.col|"
                  "Totocalcio special (*.col)|*.col|Austrian System Champion (*.pcs)|*.pcs"));
    const wxString names[7] = {
        wxT("Text File Windows"),       wxT("Text File Unix"), wxT("Text File Mac"),
        wxT("Text File with commas"),   wxT("Totocalcio"),     wxT("Totocalcio special"),
        wxT("Austrian System Champion")};
    // Each type's key must lead back to the same type through getpreselectedexporttype; keys it
    // does not know, mis-cased ones included, fall back to type 0.
    for (int type = 0; type < 7; ++type) {
        EXPECT_EQ(getexporttypename(type), names[type]);
        EXPECT_EQ(getpreselectedexporttype(getexporttypekey(type)), type);
    }
    EXPECT_EQ(wxString(getexporttypeextension(1)), wxT("txt"));
    EXPECT_EQ(wxString(getexporttypeextension(5)), wxT("col"));
    EXPECT_EQ(wxString(getexporttypeextension(6)), wxT("pcs"));
    for (const wxChar* other : {wxT("nx"), wxT("totocalcio"), wxT(""), wxT("Linux")})
        EXPECT_EQ(getpreselectedexporttype(other), 0) << other;
}

TEST_F(TextExport, TheBytesOfEachType) {
    round.m_iNotation = 2; // 1N2
    setlines(round, {"1X2", "21-"});
    EXPECT_EQ(exported(round, 0), "1N2\r\n21-\r\n");
    EXPECT_EQ(exported(round, 1), "1N2\n21-\n");
    EXPECT_EQ(exported(round, 2), "1N2\r21-\r");
    // Type 3 puts a comma between the tips of a line, not after the last.
    EXPECT_EQ(exported(round, 3), "1,N,2\r\n2,1,-\r\n");

    setlines(round, {"1X2"});
    EXPECT_EQ(exported(round, 2).size(), 4u) << "three tips and CR";
    round.m_iMatchesInTips = 1;
    EXPECT_EQ(exported(round, 3), "1\r\n") << "no comma after a single match";

    // Every notation writes its own three characters; an empty tip is "-" in all.
    setlines(round, {"1X2-"});
    const char* const expected[5] = {"1X2-", "102-", "1N2-", "310-", "123-"};
    for (int notation = 0; notation < 5; ++notation) {
        round.m_iNotation = notation;
        EXPECT_EQ(exported(round, 1), std::string(expected[notation]) + "\n");
    }
}

TEST_F(TextExport, TotocalcioFilesAndTheirFooter) {
    setlines(round, {"1X21X21X21X21X", "22221111XXXX12"});
    // Type 4 starts with a line end and writes 1, X and 2 as 1, 2 and 4; the footer is the line
    // count right-aligned in 14 columns, then 0 padded to 14 columns. Type 5 uses byte 0x0E where
    // type 4 uses CR.
    const std::string blanks13(13, ' ');
    EXPECT_EQ(exported(round, 4),
              "\r12412412412412\r44441111222214\r" + blanks13 + "2\r0" + blanks13);
    const std::string special = exported(round, 5);
    EXPECT_EQ(special, "\x0e"
                       "12412412412412\x0e"
                       "44441111222214\x0e" +
                           blanks13 +
                           "2\x0e"
                           "0" +
                           blanks13);
    EXPECT_EQ(special.find_first_of("\r\n"), std::string::npos);

    // Without lines: the line end, 14 blanks for the count, the line end, "0" and 13 blanks.
    round.m_iLinesPresent = 0;
    EXPECT_EQ(exported(round, 4), "\r" + std::string(14, ' ') + "\r0" + blanks13);
    // 1 + 14 + 1 + 14 = 30 bytes.
    EXPECT_EQ(exported(round, 4).size(), 30u);
    // Type 0 writes nothing when there are no lines.
    EXPECT_EQ(exported(round, 0), "");
}

// The complete distribution exports its removed lines too, at their rows; the current one only
// the remaining lines. Missing tips follow the same rows.
TEST_F(TextExport, TheLinesTheViewShows) {
    setlines(round, {"11", "X-", "22"});
    round.m_ppLines[1]->m_ucRemoved = 1;
    round.rebuildremainingorders();
    round.current = true;
    EXPECT_EQ(exported(round, 1), "11\n22\n");
    EXPECT_FALSE(round.hasmissingtips());
    round.current = false;
    EXPECT_EQ(exported(round, 1), "11\nX-\n22\n");
    EXPECT_TRUE(round.hasmissingtips());
    // The byte of a single tip reads the same rows.
    for (bool current : {true, false}) {
        round.current = current;
        wxMemoryOutputStream stream;
        round.m_apMatches[0]->writetip(stream, 1, 0);
        char byte = 0;
        stream.CopyTo(&byte, 1);
        EXPECT_EQ(byte, current ? '2' : 'X');
    }

    // The row order: the view's sort key, or by tips when the setting says so.
    round.m_iSortMode = 1;
    round.m_aiSortKeys[1] = 0;
    for (int row = 0; row < 3; ++row) {
        // Key 6 lists the lines backwards and key 0 forwards, so the two settings give opposite
        // row orders.
        round.m_ppLines[row]->m_aiOrderAll[6] = 2 - row;
        round.m_ppLines[row]->m_aiOrderAll[0] = row;
    }
    scoped.host.appoptions.bExportSortedByTips = false;
    EXPECT_EQ(exported(round, 1), "22\nX-\n11\n");
    scoped.host.appoptions.bExportSortedByTips = true;
    EXPECT_EQ(exported(round, 1), "11\nX-\n22\n");

    // A match without tips: "-" in every line.
    round.m_apMatches[0]->m_bHasTips = false;
    // Rows 11, X- and 22 become -1, -- and -4: match 0 turns to '-', match 1 keeps its code 1 or
    // 4, or its own '-'.
    EXPECT_EQ(exported(round, 4).substr(0, 10), "\r-1\r--\r-4\r");
}

TEST_F(TextExport, XmlTicketFile) {
    setlines(round, pcsrows(27));
    round.m_iLinesPerTicket = 14;
    round.m_iJokerChoice = 1;
    round.m_iMaximumJokers = 50;
    // Each of these rows has matches 1 to 5 and eight of matches 6 to 18, so checkpcsmatches
    // accepts them.
    ASSERT_TRUE(round.checkpcsmatches());
    const std::string file = exported(round, 6);
    EXPECT_TRUE(wellformed(file));

    std::vector<std::string> expected = {"<oelg>",
                                         "<versionsNr>2.0</versionsNr>",
                                         "<wsArt>24</wsArt>",
                                         "<tnDauer>1</tnDauer>",
                                         "<joker>",
                                         "<anzahlJokerProSchein>2</anzahlJokerProSchein>",
                                         "<maximaleJokerAnzahl>50</maximaleJokerAnzahl>",
                                         "</joker>"};
    // At most 13 lines per ticket: 13, 13 and 1.
    const std::vector<std::string> rows = pcsrows(27);
    for (int first : {0, 13, 26}) {
        expected.push_back("<schein>");
        for (int row = first; row < std::min(first + 13, 27); ++row) {
            std::string tips;
            for (char c : rows[static_cast<size_t>(row)])
                tips += std::string(tips.empty() ? "" : ",") + c;
            expected.push_back("<totoTipp>" + tips + "</totoTipp>");
        }
        expected.push_back("</schein>");
    }
    expected.push_back("</oelg>");
    EXPECT_EQ(file, crlf(expected));
    // Each of the 27 rows of 18 tips joins them with 17 commas.
    EXPECT_EQ(std::count(file.begin(), file.end(), ','), 27 * 17);

    // No jokers, or a maximum of 0: no joker block.
    for (auto [choice, maximum] : {std::pair{3, 50}, std::pair{0, 0}}) {
        round.m_iJokerChoice = choice;
        round.m_iMaximumJokers = maximum;
        const std::string plain = exported(round, 6);
        EXPECT_EQ(plain.find("joker"), std::string::npos) << choice << " " << maximum;
        EXPECT_TRUE(wellformed(plain));
    }

    // Without lines nothing at all is written.
    round.m_iLinesPresent = 0;
    EXPECT_EQ(exported(round, 6), "");
    EXPECT_TRUE(round.checkpcsmatches()) << "no line breaks the rule";
}

TEST_F(TextExport, TheXmlTicketFilesRule) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        int matches;
    };
    // Each case alters three rows, then cuts or pads them to the match count with '1'; only
    // unchanged rows of 18 matches pass, so dropping a tip of matches 1 to 5, leaving seven or
    // nine of matches 6 to 18, or cutting to 17 or padding to 19 fails.
    const Case cases[] = {
        {"fitting lines", [](std::vector<std::string>&) {}, 18},
        {"match 3 missing", [](std::vector<std::string>& rows) { rows[1][2] = '-'; }, 18},
        {"only 7 of matches 6 to 18",
         [](std::vector<std::string>& rows) { rows[2][rows[2].find_first_not_of('-', 5)] = '-'; },
         18},
        {"9 of matches 6 to 18",
         [](std::vector<std::string>& rows) { rows[0][rows[0].find('-', 5)] = '1'; }, 18},
        {"17 matches", [](std::vector<std::string>&) {}, 17},
        {"19 matches", [](std::vector<std::string>&) {}, 19},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = pcsrows(3);
        c.change(rows);
        for (std::string& row : rows)
            row.resize(static_cast<size_t>(c.matches), '1');
        setlines(round, rows);
        EXPECT_EQ(round.checkpcsmatches(), std::string(c.what) == "fitting lines") << c.what;
    }
}

TEST(CarveXml, ModesAndStreamFailure) {
    struct Case {
        int mode;
        bool eol;
        const char* bytes;
    };
    // The cases show mode bits: 1 writes the opening tag, 2 the value, 4 the closing tag,
    // combinations join them in that order, and eol appends CR LF; each write to memory returns
    // false.
    for (const Case& c : {Case{1, true, "<a>\r\n"}, Case{7, true, "<a>v</a>\r\n"},
                          Case{4, false, "</a>"}, Case{2, false, "v"}, Case{5, false, "<a></a>"}}) {
        wxMemoryOutputStream stream;
        EXPECT_FALSE(carvexml(stream, wxT("a"), wxT("v"), c.mode, c.eol));
        std::string bytes(stream.GetSize(), '\0');
        stream.CopyTo(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, c.bytes) << c.mode;
    }
}

// Every text type in every notation, and both Totocalcio types, read back by the import of
// their kind into the lines that were written, row by row.
TEST_F(TextExport, EveryTypeReadsBack) {
    std::vector<std::string> rows;
    // A linear congruential sequence from seed 7 gives the same 40 rows of 14 tips, gaps included,
    // on each run.
    uint32_t seed = 7;
    for (int i = 0; i < 40; ++i) {
        std::string row;
        for (int m = 0; m < 14; ++m) {
            seed = seed * 1103515245u + 12345u;
            row += "1X2-"[(seed >> 16) % 4];
        }
        rows.push_back(row);
    }
    // The copy with each gap turned to X is what types 4 and 5 write and what their import is
    // compared against.
    std::vector<std::string> full = rows;
    for (std::string& row : full)
        for (char& c : row)
            c = c == '-' ? 'X' : c;

    for (int notation = 0; notation < 5; ++notation) {
        for (int type = 0; type < 6; ++type) {
            const bool totocalcio = type >= 4;
            const std::vector<std::string>& written = totocalcio ? full : rows;
            round.m_iNotation = notation;
            setlines(round, written);
            const std::string bytes = exported(round, type);

            PoolsRound back;
            // Types 4 and 5 are imported as type 7; text files take import type 3 for notation 3,
            // 5 for notation 4 and 1 for the other notations.
            back.m_iImportType = totocalcio ? 7 : notation == 3 ? 3 : notation == 4 ? 5 : 1;
            wxMemoryInputStream in(bytes.data(), bytes.size());
            ASSERT_EQ(back.importtextfile(in), 0) << "notation " << notation << " type " << type;
            ASSERT_EQ(back.m_iLinesPresent, 40);
            ASSERT_EQ(back.m_iMatchesInTips, 14);
            for (int line = 0; line < 40; ++line)
                for (int m = 0; m < 14; ++m)
                    ASSERT_EQ(back.m_apMatches[m]->m_pTips[line],
                              tipcodeofchar(written[static_cast<size_t>(line)][m]))
                        << "notation " << notation << " type " << type << " line " << line;
        }
    }
}
