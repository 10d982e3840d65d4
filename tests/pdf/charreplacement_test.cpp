// The character tables of the PDF export: the core font's table and "bestfit.txt".
#include "charreplacement.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>

namespace {

struct CoreCase {
    const char* name;
    wxString text;
    bool bestfit;
    wxString expected;
    unsigned changed;
    unsigned unsupported;
};

// A file of the given bytes, removed afterwards.
class TextFile {
public:
    explicit TextFile(const std::string& bytes) {
        m_path = wxFileName::CreateTempFileName(wxT("qpl-bestfit"));
        wxFFile file(m_path, wxT("wb"));
        file.Write(bytes.data(), bytes.size());
    }
    ~TextFile() { wxRemoveFile(m_path); }
    const wxString& path() const { return m_path; }

private:
    wxString m_path;
};

} // namespace

TEST(CharReplacement, CoreFontTable) {
    initializecp1252array();
    const _cp1252Array& array = getcp1252array();
    const size_t count = array.GetCount();
    initializecp1252array();
    EXPECT_EQ(array.GetCount(), count) << "filled once";
    // The 27 characters Windows-1252 places at 0x80..0x9F print as themselves.
    for (uint32_t code :
         {0x0152u, 0x0178u, 0x0192u, 0x02C6u, 0x2013u, 0x201Eu, 0x2026u, 0x20ACu, 0x2122u}) {
        const Cp1252Pair key{code, 0};
        const int index = IndexEx(&array, &key);
        ASSERT_GE(index, 0) << std::hex << code;
        EXPECT_EQ(array.Item(index).printed, code);
    }
    // The telling rows.
    const std::pair<uint32_t, uint32_t> telling[] = {
        {0x0100, 'A'},  {0x0131, 'i'},  {0x0141, 'L'}, {0x0300, '`'}, {0x0301, 0xB4},
        {0x2070, 0xB0}, {0x2074, '4'},  {0x2081, '1'}, {0x2212, '-'}, {0x221E, '8'},
        {0x2264, '='},  {0x2502, 0xA6}, {0x3000, ' '}, {0xFF01, '!'}};
    for (const auto& [code, printed] : telling) {
        const Cp1252Pair key{code, 0};
        const int index = IndexEx(&array, &key);
        ASSERT_GE(index, 0) << std::hex << code;
        EXPECT_EQ(array.Item(index).printed, printed) << std::hex << code;
    }
    // No Cyrillic letter has an approximation.
    for (uint32_t code = 0x0400; code <= 0x047F; ++code) {
        const Cp1252Pair key{code, 0};
        EXPECT_EQ(IndexEx(&array, &key), -1) << std::hex << code;
    }
}

TEST(CharReplacement, CoreFontConversion) {
    initializecp1252array();
    const CoreCase cases[] = {
        {"Polish city, best fit", wxT("\u0141\u00F3d\u017A"), true, wxT("L\u00F3dz"), 2, 0},
        {"euro prints as itself", wxT("5 \u20AC"), false, wxT("5 \u20AC"), 0, 0},
        {"l stroke without best fit", wxT("\u0142"), false, wxT("?"), 0, 1},
        {"Cyrillic has no approximation", wxT("\u0416a"), true, wxT("?a"), 0, 1},
        {"beyond the plane: two units", wxString::FromUTF8("\xF0\x9F\x98\x80"), true, wxT("??"), 0,
         2},
        {"C1 controls are unsupported", wxString(wxUniChar(0x81)), true, wxT("?"), 0, 1},
        {"plain text unchanged", wxT("Match 1: A-B"), true, wxT("Match 1: A-B"), 0, 0},
    };
    for (const CoreCase& c : cases) {
        unsigned unsupported = 99, changed = 99;
        const wxString result =
            remove_nonpc1252_chars(c.text, unsupported, changed, '?', c.bestfit);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(unsupported, c.unsupported) << c.name;
    }
    unsigned unsupported = 0, changed = 0;
    EXPECT_EQ(remove_nonpc1252_chars(wxT("\u0416"), unsupported, changed, 0x2022, true),
              wxString(wxUniChar(0x2022)));
}

TEST(CharReplacement, BestfitFile) {
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
        std::vector<std::pair<uint32_t, uint32_t>> pairs; // in the array's order
    };
    const Case cases[] = {
        {"candidates sorted whatever their order",
         "0142 006C\r\n0142 0141\n",
         true,
         {{0x142, 0x6C}, {0x142, 0x141}}},
        {"prefix, tabs and junk characters",
         "0x00E9\t0X0065 ;!\n\n\n00C9 0045",
         true,
         {{0xC9, 0x45}, {0xE9, 0x65}}},
        {"a leading blank gives no pairs", " 0142 006C\n", true, {}},
        {"letters beyond F are dropped", "0143 4G\n", true, {{0x143, 0x4}}},
        {"reading stops at a bad field", "0142 006C\n0143 12x4\n0144 006E", true, {{0x142, 0x6C}}},
        {"an incomplete pair is dropped", "0142 006C\n0143", true, {{0x142, 0x6C}}},
        {"an empty file", "", true, {}},
    };
    for (const Case& c : cases) {
        TextFile file(c.bytes);
        _bestfitarray array;
        EXPECT_EQ(loadbestfitarray(file.path(), &array), c.read) << c.name;
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        for (size_t i = 0; i < array.GetCount(); ++i)
            pairs.emplace_back(array.Item(i).code, array.Item(i).replacement);
        EXPECT_EQ(pairs, c.pairs) << c.name;
    }
    _bestfitarray array;
    EXPECT_FALSE(loadbestfitarray(wxEmptyString, &array));
    EXPECT_FALSE(loadbestfitarray(wxT("/nonexistent/bestfit.txt"), &array));

    // A key without candidate finds some pair of its code.
    TextFile file("0142 006C\n0142 0141\n0150 004F\n");
    ASSERT_TRUE(loadbestfitarray(file.path(), &array));
    const BestfitPair any{0x142, 0};
    const int index = IndexEx(&array, &any);
    ASSERT_GE(index, 0);
    EXPECT_EQ(array.Item(index).code, 0x142u);
    const BestfitPair none{0x151, 0};
    EXPECT_EQ(IndexEx(&array, &none), -1);
    // Reading again adds nothing twice.
    ASSERT_TRUE(loadbestfitarray(file.path(), &array));
    EXPECT_EQ(array.GetCount(), 3u);
}
