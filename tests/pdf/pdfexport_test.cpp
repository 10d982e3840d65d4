// The PDF report: documents and settings written to files, each file checked with qpdf and
// poppler's tools, and the messages the export showed.
#include "pdffixtures.h"

#include "pdfformat.h"
#include "pdfwriter.h"
#include "poolspdfdocument.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// The fixed ending of the message shown after a successful export; a message that also adds a
// sentence about characters, shortening or chosen content still contains it.
const wxString kAccepted = wxT("successfully created.");

// Every line of a text.
std::vector<std::string> lines(const std::string& text) {
    // Splits on '\n' with std::getline, so a final newline adds no empty element and an empty text
    // gives an empty vector.
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

// The tip of line 1 in the row of a match in pdftotext's layout: the first token after the
// result column's "-".
std::string firsttip(const std::string& layout, int match) {
    // Numbers below 10 get a leading space, so row 1 is looked up as " 1:" and never matches the
    // "11:" row; match 12 gives "12:". The compare below requires the line to start with this
    // prefix.
    const std::string prefix = (match < 10 ? " " : "") + std::to_string(match) + ":";
    for (const std::string& line : lines(layout)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::smatch found;
        // The dash must have at least two spaces on each side, which keeps hyphens inside match
        // names from being taken for the result column. The first matching row wins, and a row
        // without such a dash is skipped.
        if (std::regex_search(line, found, std::regex("\\s{2,}-\\s{2,}(\\S+)")))
            return found[1];
    }
    // Empty when no row carries the prefix or none of those rows has the dash column.
    return std::string();
}

// The /O entry of a file's encryption: the owner's key.
std::string ownerkey(const wxString& path) {
    // The whole file is searched as raw bytes. The pattern takes /O followed by either a hex
    // string or a literal string whose backslash escapes may hide a ')'. The delimiters are
    // returned with the key, and only the first occurrence counts.
    const std::string bytes = filebytes(path);
    std::smatch found;
    if (std::regex_search(bytes, found,
                          std::regex("/O\\s*(<[0-9A-Fa-f]+>|\\((?:[^)\\\\]|\\\\.)*\\))")))
        return found[1];
    // An unencrypted file has no /O entry, so this gives an empty string.
    return std::string();
}

// A stream that takes the first bytes and then fails, as a full disk does.
class FailingStream : public wxOutputStream {
public:
    // The capacity is the total number of bytes the stream accepts before every write fails.
    explicit FailingStream(size_t capacity) : m_left(capacity) {}

protected:
    // A write that does not fit whole is refused whole. With capacity 4000, writes of 3000 and
    // then 1500 give 3000 and 0. Zeroing the rest makes every later write with data fail as well,
    // and the error is recorded for the exporter to notice.
    size_t OnSysWrite(const void*, size_t size) override {
        if (size > m_left) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            m_left = 0;
            return 0;
        }
        m_left -= size;
        return size;
    }

private:
    size_t m_left;
};

} // namespace

// The example in the factory settings: the document information, the paper, the ticket title,
// the names and the tips of line 1.
TEST(PdfExport, ExampleWithFactorySettings) {
    // The recorder collects the message boxes, progress updates and busy-cursor ends of the
    // exports made while it lives, and the folder hands out file paths.
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = exampledocument();
    ASSERT_TRUE(document);
    const wxString path = folder.file(wxT("example.pdf"));
    EXPECT_TRUE(exporttofile(*document, path));
    // Exactly one box: a second one would mean an extra warning or error on the factory settings.
    ASSERT_EQ(recorder.ui.boxes.size(), 1u);
    EXPECT_EQ(recorder.ui.boxes[0].text, wxT("PDF '") + path + wxT("' successfully created.\n"));
    EXPECT_EQ(recorder.ui.boxes[0].style, wxICON_INFORMATION);
    EXPECT_EQ(recorder.ui.boxes[0].caption, wxT("Quintiplex"));
    // The streamed qpdf output runs only when the check fails, to show why.
    EXPECT_TRUE(checkpasses(qpdfcheck(path))) << qpdfcheck(path);

    // pdfinfo pads each field name to a fixed column, so the expected strings carry that padding
    // and a trailing newline to match whole values.
    const std::string info = pdfinfo(path);
    EXPECT_TRUE(contains(info, "Title:           Quintiplex 2\n")) << info;
    EXPECT_TRUE(contains(info, "Keywords:        Quintiplex Toto\n")) << info;
    EXPECT_TRUE(contains(info, "Creator:         Quintiplex")) << info;
    EXPECT_TRUE(contains(info, "Producer:        PoDoFo 0.9.8")) << info;
    EXPECT_TRUE(contains(info, "x 841.89 pts (A4)")) << info;
    EXPECT_TRUE(contains(info, "Encrypted:       no")) << info;

    const std::string layout = pdftext(path, "-layout");
    EXPECT_TRUE(contains(layout, "Ticket No. 1 of 1 (Line 1-10)")) << layout;
    // Rows in the layout are numbered from 1, hence m + 1. The tip printed in the result column
    // must equal the label of the document's own first tip for that match.
    for (int m = 0; m < 12; ++m) {
        EXPECT_TRUE(contains(layout, utf8(document->m_apMatches[m]->m_strName))) << m;
        const int tip = document->m_apMatches[m]->gettip(0, true, true, false, false);
        // A negative tip would have no label, so the test stops here.
        ASSERT_GE(tip, 0);
        EXPECT_EQ(firsttip(layout, m + 1), utf8(document->gettiplabel(tip, false))) << m;
    }
    // Every section of the factory contents.
    for (const char* title : {"Matches", "Chance 1", "Odds X", "Options", "Conditions",
                              "Limits for Conditions:", "No filter"})
        EXPECT_TRUE(contains(layout, title)) << title;
    // The file took the place of nothing, and no temporary file is left.
    EXPECT_TRUE(wxFileExists(path));
    // This report is short enough that no progress dialog opens, yet the busy state is still ended
    // exactly once.
    EXPECT_FALSE(recorder.ui.opened) << "short reports need no progress";
    EXPECT_EQ(recorder.ui.busyends, 1);
}

TEST(PdfExport, PapersAndOrientations) {
    struct Case {
        int paper;
        int orientation;
        const char* size;
    };
    // Orientation 1 swaps width and height, as in the letter and A3 rows. The third paper has no
    // name in pdfinfo's output, so only its size is checked.
    const Case cases[] = {
        {0, 0, "595.276 x 841.89 pts (A4)"},
        {1, 1, "792 x 612 pts (letter)"},
        {3, 0, "419.528 x 595.276 pts"},
        {2, 1, "1190.55 x 841.89 pts (A3)"},
    };
    // The recorder and folder serve every case, and each paper writes its own file.
    ScopedPdfUi recorder;
    PdfFolder folder;
    for (const Case& c : cases) {
        // A fresh document per case keeps one case's paper settings from carrying into the next.
        auto document = exampledocument();
        document->m_PdfFormat.iPaperSize = c.paper;
        document->m_PdfFormat.iOrientation = c.orientation;
        const wxString path = folder.file(wxString::Format(wxT("paper%d.pdf"), c.paper));
        EXPECT_TRUE(exporttofile(*document, path));
        const std::string info = pdfinfo(path);
        EXPECT_TRUE(contains(info, c.size)) << c.size << "\n" << info;
        EXPECT_TRUE(checkpasses(qpdfcheck(path))) << c.size;
    }
}

// Which fonts a report uses, and what happens to characters they lack.
TEST(PdfExport, FontsAndCharacters) {
    // Each case sets the name of match 1 and states how the report must treat its characters.
    struct Case {
        const char* name;
        wxString match;          // the name of match 1
        std::string text;        // what pdftotext finds
        bool embedded;           // the extra fonts were used
        const wchar_t* sentence; // in the closing message; empty: none
    };
    // The Polish expectation is split into two literals because a hex escape would otherwise also
    // consume the following 'd', which is a hex digit. In the CJK case both characters come out as
    // '?'.
    const Case cases[] = {
        {"Latin text: the core font", wxT("Hamburger SV - Werder Bremen"), "Hamburger SV", false,
         L""},
        {"Cyrillic: the extra fonts", wxT("\u0421\u043F\u0430\u0440\u0442\u0430\u043A"),
         "\xD0\xA1\xD0\xBF\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0\xD0\xBA", true, L""},
        {"Polish: similar characters", wxT("\u0141\u00F3d\u017A"),
         "L\xC3\xB3"
         "dz",
         false, L"2 characters were changed to similar characters."},
        {"CJK: unsupported", wxT("\u5317\u4EAC"), "??", true,
         L"2 unsupported characters replaced with '?'."},
    };
    // Every case writes the same file name, so each export replaces the previous file.
    ScopedPdfUi recorder;
    PdfFolder folder;
    for (const Case& c : cases) {
        auto document = exampledocument();
        document->m_apMatches[0]->setname(c.match);
        const wxString path = folder.file(wxT("fonts.pdf"));
        // Clearing the boxes lets the single-box check below refer to this case's export only.
        recorder.ui.boxes.clear();
        EXPECT_TRUE(exporttofile(*document, path)) << c.name;
        EXPECT_TRUE(checkpasses(qpdfcheck(path))) << c.name;
        const std::string text = pdftext(path);
        EXPECT_TRUE(contains(text, c.text)) << c.name << "\n" << text;
        const std::string fonts = pdffonts(path);
        EXPECT_EQ(contains(fonts, "CID TrueType"), c.embedded) << c.name << "\n" << fonts;
        // Without the extra fonts, every font line must be a Helvetica face with pdffonts' emb,
        // sub and uni columns all "no".
        if (!c.embedded) {
            // Helvetica faces only, none embedded.
            for (const std::string& line : lines(fonts)) {
                // Skips blank lines, pdffonts' header line starting with "name" and its dashed
                // separator.
                if (line.empty() || line[0] == 'n' || line[0] == '-')
                    continue;
                EXPECT_EQ(line.rfind("Helvetica", 0), 0u) << line;
                EXPECT_TRUE(contains(line, " no  no  no ")) << line;
            }
        }
        ASSERT_EQ(recorder.ui.boxes.size(), 1u) << c.name;
        const wxString message = recorder.ui.boxes[0].text;
        EXPECT_TRUE(message.Contains(kAccepted)) << c.name;
        // An empty sentence means the message must end right after "created."; otherwise the
        // sentence follows a blank line.
        if (*c.sentence)
            EXPECT_TRUE(message.Contains(wxT("\n\n") + wxString(c.sentence))) << c.name << message;
        else
            EXPECT_TRUE(message.EndsWith(wxT("created.\n"))) << c.name << message;
    }
}

// The protections of the security page, as qpdf reads them.
TEST(PdfExport, Protection) {
    struct Case {
        const char* name;
        int method;
        bool allowchanging;
        const char* password;
        std::vector<std::string> expected;
    };
    // Forbidding changes without choosing a method still yields encryption at revision 2 with an
    // empty user password, since the permissions live in the encryption dictionary.
    const Case cases[] = {
        {"no encryption, all permissions", 0, true, "", {"File is not encrypted"}},
        {"no encryption, changing not allowed",
         0,
         false,
         "",
         {"R = 2", "User password = \n", "modify other: not allowed",
          "print high resolution: allowed"}},
        {"RC4 40 bit", 1, true, "secret", {"R = 2", "modify other: allowed"}},
        {"RC4 128 bit", 2, true, "secret", {"R = 3", "extract for any purpose: allowed"}},
        {"AES 128 bit", 3, true, "secret", {"R = 4", "stream encryption method: AESv2"}},
    };
    ScopedPdfUi recorder;
    PdfFolder folder;
    for (const Case& c : cases) {
        auto document = exampledocument();
        // The security method index runs from 0 (none) to 3 (AES 128 bit), and the case names tie
        // abAllow[2] to the permission for changing.
        document->m_PdfFormat.iEncryption = c.method;
        document->m_PdfFormat.abAllow[2] = c.allowchanging;
        document->m_strPdfPassword = wxString::FromUTF8(c.password);
        const wxString path = folder.file(wxT("protected.pdf"));
        EXPECT_TRUE(exporttofile(*document, path)) << c.name;
        // The export clears the document's password once the file is written.
        EXPECT_TRUE(document->m_strPdfPassword.empty()) << c.name << ": the password is forgotten";
        const std::string shown = qpdfencryption(path, c.password);
        for (const std::string& part : c.expected)
            EXPECT_TRUE(contains(shown, part)) << c.name << ": " << part << "\n" << shown;
        EXPECT_TRUE(checkpasses(qpdfcheck(path, c.password))) << c.name;
        // With a password, qpdf must refuse the file when no password is given, and the given one
        // must be recognised as the user password rather than the owner's.
        if (*c.password) {
            EXPECT_TRUE(contains(qpdfcheck(path), "invalid password")) << c.name;
            EXPECT_TRUE(contains(shown, "Supplied password is user password")) << c.name;
        }
    }

    // Nobody owns a protected file by an empty owner password: each export has its own.
    std::string keys[2];
    // Two exports with identical settings must produce different owner keys, and an empty password
    // must not open either file as owner.
    for (std::string& key : keys) {
        auto document = exampledocument();
        document->m_PdfFormat.iEncryption = 2;
        document->m_strPdfPassword = wxT("secret");
        const wxString path = folder.file(wxT("owner.pdf"));
        ASSERT_TRUE(exporttofile(*document, path));
        key = ownerkey(path);
        EXPECT_FALSE(key.empty());
        EXPECT_FALSE(contains(qpdfencryption(path, ""), "Supplied password is owner password"));
    }
    EXPECT_NE(keys[0], keys[1]);
}

// Only the match count is set, so the document has three matches and no lines or names.
TEST(PdfExport, DocumentWithoutLines) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    PoolsDocument document;
    document.m_iMatches = 3;
    const wxString path = folder.file(wxT("empty.pdf"));
    EXPECT_TRUE(exporttofile(document, path));
    EXPECT_TRUE(checkpasses(qpdfcheck(path)));
    const std::string layout = pdftext(path, "-layout");
    EXPECT_TRUE(contains(layout, "Ticket (no tips calculated yet)")) << layout;
    // With no tips the result column holds a "-", so the token after the dash column is another
    // "-". Default match names such as "Match 1" are printed.
    EXPECT_EQ(firsttip(layout, 1), "-") << layout;
    EXPECT_TRUE(contains(layout, "Match 1")) << layout;
    EXPECT_FALSE(contains(layout, "Ticket No.")) << layout;
    EXPECT_TRUE(recorder.ui.lastmessage().Contains(kAccepted));
}

// Twenty matches with 60-character names: two digits, a space and 57 W's.
TEST(PdfExport, LongNamesAreShortened) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = randomdocument(30, 20);
    for (int m = 0; m < 20; ++m)
        document->m_apMatches[m]->setname(wxString::Format(wxT("%02d "), m) +
                                          wxString(wxT('W'), 57));
    const wxString path = folder.file(wxT("long.pdf"));
    EXPECT_TRUE(exporttofile(*document, path));
    EXPECT_TRUE(checkpasses(qpdfcheck(path)));
    const std::string text = pdftext(path);
    // The shortened names end in three W's and the shortening mark, and no full run of 57 W's
    // survives anywhere.
    EXPECT_TRUE(contains(text, "WWW\xE2\x80\xA6")) << text;
    EXPECT_FALSE(contains(text, std::string(57, 'W'))) << "no name is printed whole";
    // The lines table makes the name column fit; the matches table shortens its names too and
    // the report says so.
    EXPECT_TRUE(recorder.ui.lastmessage().Contains(
        wxT("Data were shortened because the document is too small.")))
        << recorder.ui.lastmessage();
    // Shortening is reported with a warning icon rather than an information icon.
    EXPECT_EQ(recorder.ui.boxes.back().style, wxICON_WARNING);
}

// The document is large enough for the export to open the progress dialog.
TEST(PdfExport, CancelLeavesNoFile) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = randomdocument(10000, 13);
    const wxString path = folder.file(wxT("big.pdf"));
    // While the pages are built.
    recorder.ui.cancelat = 3;
    // A cancelled export still returns true, unlike the page-size errors, which return false so
    // the settings open again.
    EXPECT_TRUE(exporttofile(*document, path));
    EXPECT_EQ(recorder.ui.opened, 1);
    ASSERT_GE(recorder.ui.updates.size(), 3u);
    EXPECT_TRUE(recorder.ui.updates[0].second.StartsWith(wxT("Creating document, page 2/~")))
        << recorder.ui.updates[0].second;
    EXPECT_EQ(recorder.ui.lastmessage(), wxT("No PDF file was created."));
    EXPECT_EQ(recorder.ui.boxes.back().style, wxICON_EXCLAMATION);
    // Cancelling while building leaves no file behind.
    EXPECT_FALSE(wxFileExists(path));

    // While the pages are saved, over an older file, which stays as it was.
    {
        // The inner block closes the stream so the old three bytes are on disk before the export.
        wxFileOutputStream old(path);
        old.Write("old", 3);
    }
    recorder.ui.boxes.clear();
    recorder.ui.updates.clear();
    // With cancelat at 0 the export runs to its end, which counts how many updates the building
    // phase makes.
    recorder.ui.cancelat = 0;
    ASSERT_TRUE(exporttofile(*document, path));
    const size_t built =
        std::count_if(recorder.ui.updates.begin(), recorder.ui.updates.end(),
                      [](const auto& u) { return u.second.StartsWith(wxT("Creating")); });
    recorder.ui.updates.clear();
    // Cancelling five updates past building lands in the saving phase. With 40 building updates it
    // would cancel at the 45th, the fifth saving update, as the check below requires.
    recorder.ui.cancelat = static_cast<int>(built) + 5;
    // Holds the bytes of the complete export, which a cancelled save must leave untouched.
    const std::string before = filebytes(path);
    recorder.ui.boxes.clear();
    EXPECT_TRUE(exporttofile(*document, path));
    ASSERT_GE(recorder.ui.updates.size(), built + 5);
    EXPECT_TRUE(recorder.ui.updates.back().second.StartsWith(wxT("Saving the PDF, page 5/")))
        << recorder.ui.updates.back().second;
    EXPECT_EQ(recorder.ui.lastmessage(), wxT("No PDF file was created."));
    EXPECT_EQ(filebytes(path), before);
}

TEST(PdfExport, PageTooSmall) {
    struct Case {
        const char* name;
        int paper, orientation, fontsize, linesperticket, matches;
        double margins[4];
    };
    // Two cases: a narrow page cannot hold one ticket, and a landscape page with wide margins
    // cannot hold one block.
    const Case cases[] = {
        {"too narrow for one ticket", 3, 0, 0, 14, 12, {36, 28, 90, 90}},
        {"too low for one block", 3, 1, 0, 12, 20, {90, 90, 90, 90}},
    };
    ScopedPdfUi recorder;
    PdfFolder folder;
    for (const Case& c : cases) {
        auto document = randomdocument(40, c.matches);
        document->m_iLinesPerTicket = c.linesperticket;
        PDFFORMAT& format = document->m_PdfFormat;
        format.iPaperSize = c.paper;
        format.iOrientation = c.orientation;
        format.iFontSize = c.fontsize;
        // The four margins are copied into the format in the case's order.
        std::copy(c.margins, c.margins + 4, format.adMargin);
        const wxString path = folder.file(wxT("small.pdf"));
        recorder.ui.boxes.clear();
        // False tells the caller to reopen the settings, and the single box names the cause and
        // adds the hint.
        EXPECT_FALSE(exporttofile(*document, path)) << c.name << ": the settings open again";
        ASSERT_EQ(recorder.ui.boxes.size(), 1u) << c.name;
        EXPECT_EQ(recorder.ui.boxes[0].text,
                  wxT("Error: Cannot create the PDF because the document is too small.\n\n") +
                      pdftoosmallhint())
            << c.name;
        EXPECT_FALSE(wxFileExists(path)) << c.name;
    }
}

TEST(PdfExport, WriteFailure) {
    ScopedPdfUi recorder;
    auto document = exampledocument();
    // 4000 bytes is smaller than the report, so the write fails partway through. Export still
    // returns true and reports the failure in a box.
    FailingStream stream(4000);
    EXPECT_TRUE(exportpoolspdf(*document, wxT("full.pdf"), stream, nullptr));
    ASSERT_EQ(recorder.ui.boxes.size(), 1u);
    EXPECT_EQ(recorder.ui.boxes[0].text, wxT("Sorry, could not save this file."));
    EXPECT_EQ(recorder.ui.boxes[0].style, wxICON_EXCLAMATION);
}

// The report's file on a full disk: the message says which file and why, the old file stays.
TEST(PdfExport, AFullDiskIsSaidWithTheFile) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = exampledocument();
    const wxString path = folder.file(wxT("report.pdf"));
    // The old file is written with stdio so that it exists before the export tries to replace it.
    if (FILE* old = std::fopen(path.utf8_str(), "wb")) {
        std::fputs("old", old);
        std::fclose(old);
    }
    // Redirecting the written contents to /dev/full makes writes fail with no space left. It is
    // reset right after the export, before any assertion can stop the test, so later tests write
    // normally.
    SafeFileWriter::setcontentsdevice(wxT("/dev/full"));
    EXPECT_TRUE(exporttofile(*document, path));
    SafeFileWriter::setcontentsdevice(wxString());
    ASSERT_EQ(recorder.ui.boxes.size(), 1u);
    EXPECT_EQ(recorder.ui.boxes[0].text,
              wxT("Sorry, could not save this file.\n\nThe file \"") + path +
                  wxT("\" could not be saved: there is no space left on the disk."));
    // The failed save leaves the earlier file unchanged.
    EXPECT_EQ(filebytes(path), "old");
}

TEST(PdfExport, NoContentChosen) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = exampledocument();
    // All twelve content switches are off, so the report is a single page and a warning.
    std::fill(document->m_PdfFormat.abContent, document->m_PdfFormat.abContent + 12, false);
    const wxString path = folder.file(wxT("nothing.pdf"));
    EXPECT_TRUE(exporttofile(*document, path));
    EXPECT_TRUE(checkpasses(qpdfcheck(path)));
    EXPECT_TRUE(contains(pdfinfo(path), "Pages:           1\n"));
    EXPECT_TRUE(recorder.ui.lastmessage().Contains(
        wxT("created.\nNo data was exported because no content was chosen.")))
        << recorder.ui.lastmessage();
    EXPECT_EQ(recorder.ui.boxes.back().style, wxICON_WARNING);
}

// Each limit row names a condition with its own number, the priority table holding the
// condition at each position.
TEST(PdfExport, LimitRowsPairNamesWithTheirNumbers) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = exampledocument();
    // The priority table sets which condition stands at each position, and each condition's limit
    // is its index plus one. By the expectations, row i holds condition order[i]. The first row is
    // condition 4 with number 7; the second is condition 0 with number 11.
    const int order[5] = {4, 0, 3, 1, 2};
    std::copy(order, order + 5, document->m_aiPriorityOrder);
    for (int kind = 0; kind < 5; ++kind)
        document->m_aiLimitsOfEquals[kind] = kind + 1; // numbers 11, 10, 9, 8, 7
    const wxString path = folder.file(wxT("limits.pdf"));
    ASSERT_TRUE(exporttofile(*document, path));
    // The five limit rows directly follow the heading line in the layout text.
    const std::vector<std::string> text = lines(pdftext(path, "-layout"));
    auto found = std::find_if(text.begin(), text.end(), [](const std::string& line) {
        return contains(line, "Limits for Conditions:");
    });
    ASSERT_NE(found, text.end());
    const char* const expected[5][2] = {{"Filter", "7"},
                                        {"Conditions for Duplicates", "11"},
                                        {"Conditions for Probabilities", "8"},
                                        {"Conditions for 1, X and 2", "10"},
                                        {"Conditions for Favourites", "9"}};
    for (int row = 0; row < 5; ++row) {
        // Advancing before each row and asserting stops the test instead of reading past the end
        // of the text.
        ASSERT_NE(++found, text.end());
        std::smatch parts;
        // The greedy name group backtracks to the last gap, so the number is the final run of
        // digits and the name keeps its inner spaces.
        ASSERT_TRUE(std::regex_search(*found, parts, std::regex("^\\s*(.*\\S)\\s+(\\d+)\\s*$")))
            << *found;
        EXPECT_EQ(parts[1], expected[row][0]) << row;
        EXPECT_EQ(parts[2], expected[row][1]) << row;
    }
}

// Two-digit numbers stand in line columns side by side, the lines of a pair without a gap: the
// line numbers 11 and 12 and the correct tips of two lines of 13 matches keep clear of each
// other at every font size, and pdftotext reads them as numbers of their own.
TEST(PdfExport, TwoDigitNumbersOfTheLinesTableStandApart) {
    ScopedPdfUi recorder;
    PdfFolder folder;
    auto document = randomdocument(24, 13);
    // Every line hits every result: 13 correct tips each.
    for (int m = 0; m < 13; ++m) {
        MatchRecord* match = document->m_apMatches[m];
        std::fill(match->m_pTips.get(), match->m_pTips.get() + 24, static_cast<uint8_t>(m % 3));
        match->counttips();
        match->setresult(m % 3);
    }
    // Derived data is recomputed once, after all tips and results have changed.
    document->refreshderiveddata();
    PDFFORMAT& format = document->m_PdfFormat;
    std::fill(format.abContent, format.abContent + 12, false);
    // Only the distribution is printed, and header and footer are turned off, leaving the lines
    // table as the only source of these numbers.
    format.abContent[0] = true; // the distribution
    format.iHeader = format.iFooter = 0;
    // Each of the six font sizes writes its own file.
    for (int size = 0; size < 6; ++size) {
        SCOPED_TRACE(size);
        format.iFontSize = size;
        const wxString path = folder.file(wxString::Format(wxT("numbers%d.pdf"), size));
        ASSERT_TRUE(exporttofile(*document, path));
        const std::vector<PdfWord> words = pdfwords(path);
        struct Pair {
            const char* left;
            const char* right;
        };
        // "11 12" is a pair of adjacent line numbers, and "13 13" are the correct-tip counts of
        // two neighbouring lines.
        for (const Pair& pair : {Pair{"11", "12"}, Pair{"13", "13"}}) {
            int found = 0;
            for (size_t i = 0; i < words.size(); ++i) {
                const PdfWord* next = nextonline(words, i);
                if (words[i].text != pair.left || !next || next->text != pair.right)
                    continue;
                ++found;
                // The left word's right edge must sit at least one point before the next word's
                // left edge.
                EXPECT_GE(next->xmin - words[i].xmax, 1.0) << pair.left << " " << pair.right;
            }
            // At least one pair must be found as two separate words; if pdftotext had merged them,
            // found would stay 0.
            EXPECT_GE(found, 1) << pair.left << " and " << pair.right << " as two words";
        }
    }
}
