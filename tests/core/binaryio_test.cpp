/*
 * Tests the binary field and string helpers over wx memory streams. The field writers and readers
 * take a memory width, a signedness flag and a file width. The strings are stored behind a 16-bit
 * little-endian count. The tests cover exact byte layouts, round trips, short reads that leave the
 * target alone, text that is not valid UTF-8, and texts cut down to fit their length field.
 */
#include "binaryio.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> bytesof(wxMemoryOutputStream& out) {
    // Copies everything written so far, so tests compare whole streams.
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

using Bytes = std::vector<unsigned char>;

} // namespace

TEST(BinaryFields, WidthsAndSigns) {
    wxMemoryOutputStream out;
    const int32_t minusone = -1;
    const bool yes = true;
    const int32_t big = 70000;
    const int16_t negative16 = -2;
    EXPECT_EQ(filewrite(out, &minusone, 4, true, 2), 0);
    EXPECT_EQ(filewrite(out, &yes, 1, false, 2), 0);
    EXPECT_EQ(filewrite(out, &big, 4, true, 2), 0);
    EXPECT_EQ(filewrite(out, &negative16, 2, true, 4), 0);
    EXPECT_EQ(filewrite(out, &big, 4, false, 4), 0);
    // 70000 is 0x11170. Written two bytes wide it keeps only 70 11; written four bytes wide it
    // gives 70 11 01 00. The int16 -2 widens with its sign to FE FF FF FF.
    EXPECT_EQ(bytesof(out), (Bytes{0xFF, 0xFF, 0x01, 0x00, 0x70, 0x11, 0xFE, 0xFF, 0xFF, 0xFF, 0x70,
                                   0x11, 0x01, 0x00}));

    const unsigned char ffff[] = {0xFF, 0xFF};
    int32_t value = 0;
    wxMemoryInputStream signedin(ffff, 2);
    // With signed reads, the two file bytes FF FF extend to -1 in four bytes; with unsigned reads
    // they give 65535.
    EXPECT_EQ(fileread(signedin, &value, 4, true, 2), 0);
    EXPECT_EQ(value, -1);
    wxMemoryInputStream unsignedin(ffff, 2);
    EXPECT_EQ(fileread(unsignedin, &value, 4, false, 2), 0);
    EXPECT_EQ(value, 65535);
    uint8_t small = 7;
    wxMemoryInputStream narrow(ffff, 2);
    EXPECT_EQ(fileread(narrow, &small, 1, false, 2), 0);
    EXPECT_EQ(small, 0xFF) << "the low memory-width bytes are stored";
}

TEST(BinaryFields, ShortReadLeavesMemoryUnchanged) {
    const unsigned char one[] = {0x05};
    wxMemoryInputStream in(one, 1);
    int32_t value = 1234;
    // Four bytes were asked for and only one exists, so the read fails and value keeps 1234.
    EXPECT_EQ(fileread(in, &value, 4, true, 2), 1);
    EXPECT_EQ(value, 1234);

    int16_t values[3] = {9, 9, 9};
    const unsigned char three[] = {1, 0, 2, 0, 3};
    wxMemoryInputStream partial(three, sizeof three);
    // Two full elements are stored; the third has only one byte left, so it keeps its 9.
    EXPECT_EQ(filereadarray(partial, values, 2, true, 2, 3), 1);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 9);
}

TEST(BinaryFields, StringLayouts) {
    wxMemoryOutputStream out;
    EXPECT_EQ(filewritestringUTF8(out, wxT("")), 0);
    EXPECT_EQ(filewritestringUTF8(out, wxT("ab")), 0);
    EXPECT_EQ(filewritestring(out, wxT("ab")), 0);
    EXPECT_EQ(filewriterawstring(out, wxString::FromUTF8("é")), 0);
    // The count is one more than the units that follow: empty UTF-8 gives 01 00, "ab" gives 03 00
    // with two bytes or two 16-bit units. The raw string has no count at all.
    EXPECT_EQ(bytesof(out), (Bytes{0x01, 0x00, 0x03, 0x00, 'a', 'b', 0x03, 0x00, 'a', 0x00, 'b',
                                   0x00, 0xC3, 0xA9}));
}

TEST(BinaryFields, StringsRoundTrip) {
    const wxString texts[] = {wxT(""), wxT("x"), wxString::FromUTF8("Köln – Bayern 1:0 ⚽ 𝄞"),
                              wxString(wxT('z'), 300)};
    for (const wxString& text : texts) {
        wxMemoryOutputStream out;
        ASSERT_EQ(filewritestringUTF8(out, text), 0);
        ASSERT_EQ(filewritestring(out, text), 0);
        const Bytes bytes = bytesof(out);
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxString utf8 = wxT("old"), utf16 = wxT("old");
        // The UTF-8 reader returns false on success, while filereadstring returns 0.
        EXPECT_FALSE(filereadstringUTF8(in, utf8));
        EXPECT_EQ(filereadstring(in, utf16, false, false), 0);
        EXPECT_EQ(utf8, text);
        EXPECT_EQ(utf16, text);
    }
}

TEST(BinaryFields, StringReadingEdgeCases) {
    struct Case {
        Bytes bytes;
        bool eightbit, oem, fails;
        const char* expected; // UTF-8
    };
    const Case cases[] = {
        {{0x00, 0x00}, false, false, false, ""},
        {{0x01, 0x00}, false, false, false, ""},
        {{0x03, 0x00, 'a'}, false, false, true, "old"},          // short read
        {{0x03, 0x00, 0xE4, 0x80}, true, false, false, "ä€"},    // Windows-1252
        {{0x03, 0x00, 0x84, 0x81}, true, true, false, "äü"},     // DOS code page
        {{0x04, 0x00, 'a', 0x00, 'b'}, true, false, false, "a"}, // stops at the zero
        {{0x02}, true, false, true, "old"},                      // no length
    };
    for (const Case& c : cases) {
        wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
        wxString text = wxT("old");
        EXPECT_EQ(filereadstring(in, text, c.oem, c.eightbit) != 0, c.fails);
        EXPECT_EQ(text, wxString::FromUTF8(c.expected));
    }
    deleteencodingconverter();
}

// Bytes that are no UTF-8 at all read as "?"; sequences the decoder takes but that are no
// characters (beyond U+10FFFF, halves of surrogate pairs) become U+FFFD each, and the text can
// be written again as valid UTF-8.
TEST(BinaryFields, UTF8ThatIsNoTextReadsCalmly) {
    const struct {
        Bytes bytes;
        const wchar_t* expected;
    } cases[] = {
        {{0xC3, 0x28}, L"?"},
        {{0xF4, 0x9F, 0x98, 0x80}, L"\uFFFD"},
        {{'a', 0xF4, 0x9F, 0x98, 0x80, 'z'}, L"a\uFFFDz"},
        {{0xED, 0xA0, 0x80, 'b'}, L"\uFFFDb"},
        {{0xF0, 0x9F, 0x98, 0x80}, L"\U0001F600"},
    };
    for (const auto& c : cases) {
        // The count byte is the payload size plus one, with a zero high byte, matching the layout
        // above.
        Bytes bytes{static_cast<unsigned char>(c.bytes.size() + 1), 0x00};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxString text;
        EXPECT_FALSE(filereadstringUTF8(in, text));
        EXPECT_EQ(text, c.expected);

        wxMemoryOutputStream out;
        ASSERT_EQ(filewritestringUTF8(out, text), 0);
        const Bytes written = bytesof(out);
        // Skips the two count bytes so only the text bytes are checked as UTF-8.
        const std::string utf8(written.begin() + 2, written.end());
        EXPECT_EQ(wxString::FromUTF8(utf8.data(), utf8.size()), text) << "written as valid UTF-8";
    }
}

TEST(BinaryFields, OverlongTextIsCutToFitItsLength) {
    // A 16-bit length cannot describe more; the rest of the file must stay readable.
    const wxString text(wxUniChar(0x00E9), 40000); // 80000 bytes of UTF-8
    wxMemoryOutputStream out;
    ASSERT_EQ(filewritestringUTF8(out, text), 0);
    ASSERT_EQ(filewritestring(out, wxString(wxT('q'), 70000)), 0);
    const int32_t marker = 0x1234;
    ASSERT_EQ(filewrite(out, &marker, 4, true, 2), 0);
    const Bytes bytes = bytesof(out);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxString utf8, utf16;
    ASSERT_FALSE(filereadstringUTF8(in, utf8));
    ASSERT_EQ(filereadstring(in, utf16, false, false), 0);
    int32_t back = 0;
    ASSERT_EQ(fileread(in, &back, 4, true, 2), 0);
    EXPECT_EQ(back, marker);
    // Cut to 32767 characters, or 65534 bytes, so count plus one is 65535 and still fits in 16
    // bits. The UTF-16 text likewise keeps 65534 units. Reading the marker back proves each reader
    // stopped exactly at its own data.
    EXPECT_EQ(utf8, wxString(wxUniChar(0x00E9), 32767));
    EXPECT_EQ(utf16.length(), 65534u);
}
