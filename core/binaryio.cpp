/*
 * Moves little-endian integers of 1, 2 or 4 bytes between a memory width and a file width,
 * sign-extending on read. It also moves strings behind a 16-bit length, as UTF-8, UTF-16LE, or
 * 8-bit OEM or CP1252 text. The stored length counts one unit more than is written. The int
 * functions answer 0 on success and 1 on failure, while filereadstringUTF8 answers true on
 * failure. The CP1252 converter is built on first use and freed by deleteencodingconverter.
 */
#include "binaryio.h"

#include "oemcodepage.h"

#include <wx/strconv.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Every width other than 1 or 2 counts as 4, so 3 or 8 both become 4.
int clampwidth(int width) {
    return width == 1 || width == 2 ? width : 4;
}

// The 16-bit length counts a terminator that is never written, so at most 65534 units fit.
constexpr size_t maxunits = 0xFFFE;

// Created lazily by cp1252() and released only by deleteencodingconverter. A later call to
// cp1252() builds it again.
wxCSConv* g_cp1252 = nullptr;

wxCSConv& cp1252() {
    if (!g_cp1252)
        g_cp1252 = new wxCSConv(wxFONTENCODING_CP1252);
    return *g_cp1252;
}

// A zero size succeeds without touching the stream. Any short read fails.
bool readexact(wxInputStream& stream, void* buffer, size_t size) {
    if (size == 0)
        return true;
    stream.Read(buffer, size);
    return stream.LastRead() == size;
}

int writelength(wxOutputStream& stream, size_t units) {
    // With units at most maxunits (65534), units + 1 is at most 65535 and fits the 16-bit field.
    const uint16_t n = static_cast<uint16_t>(units + 1);
    return filewrite(stream, &n, 2, false, 2);
}

// Reads the 16-bit length; answers false on failure, else the count of units that follow.
bool readlength(wxInputStream& stream, size_t& units) {
    uint16_t n = 0;
    if (fileread(stream, &n, 2, false, 2))
        return false;
    // A stored 0 or 1 both mean empty. A stored 5 means 4 units follow.
    units = n < 2 ? 0 : static_cast<size_t>(n) - 1;
    return true;
}

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
size_t utf8prefix(const char* bytes, size_t length, size_t limit) {
    if (length <= limit)
        return length;
    size_t cut = limit;
    // Steps back over continuation bytes (10xxxxxx) so the cut lands on the first byte of a
    // character. Example: with limit 5 and a 3-byte character starting at byte 4, the cut becomes
    // 4. bytes[cut] stays in range because limit < length here.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// The UTF-8 decoder takes sequences beyond U+10FFFF and halves of surrogate pairs, which are no
// characters: the text could not be encoded again and its next save would lose it. Each such
// one becomes U+FFFD; the rest of the text stays.
void replacenoncharacters(wxString& text) {
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 code = wxUniChar(*it).GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            *it = wxUniChar(0xFFFD);
    }
}

} // namespace

// Narrow signed values are widened to 32 bits first, so a wider file width carries the sign: int8
// -1 written with file width 4 gives FF FF FF FF. A narrower file width keeps only the low bytes.
int filewrite(wxOutputStream& stream, const void* address, int memwidth, bool issigned,
              int filewidth) {
    uint32_t value;
    switch (clampwidth(memwidth)) {
    case 1: {
        uint8_t v;
        std::memcpy(&v, address, 1);
        value = issigned ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))) : v;
        break;
    }
    case 2: {
        uint16_t v;
        std::memcpy(&v, address, 2);
        value = issigned ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))) : v;
        break;
    }
    default:
        std::memcpy(&value, address, 4);
    }
    // The byte order is fixed low byte first, whatever the host's order.
    unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    stream.Write(bytes, static_cast<size_t>(clampwidth(filewidth)));
    return stream.IsOk() ? 0 : 1;
}

int fileread(wxInputStream& stream, void* address, int memwidth, bool issigned, int filewidth) {
    const int width = clampwidth(filewidth);
    unsigned char bytes[4] = {};
    if (!readexact(stream, bytes, static_cast<size_t>(width)))
        return 1;
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    // Fills the bits above the file width when its top bit is set. For example, 2 bytes FE FF give
    // 0xFFFE, which becomes 0xFFFFFFFE (-2).
    if (issigned && width < 4 && (value & (1u << (8 * width - 1))))
        value |= ~((1u << (8 * width)) - 1u);
    switch (clampwidth(memwidth)) {
    case 1: {
        const uint8_t v = static_cast<uint8_t>(value);
        std::memcpy(address, &v, 1);
        break;
    }
    case 2: {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(address, &v, 2);
        break;
    }
    default:
        std::memcpy(address, &value, 4);
    }
    return 0;
}

int filewritearray(wxOutputStream& stream, const void* address, int memwidth, bool issigned,
                   int filewidth, int count) {
    const auto* p = static_cast<const unsigned char*>(address);
    // The pointer advances by the clamped memory width. The loop stops at the first failure, and
    // elements already written stay in the stream.
    for (int i = 0; i < count; ++i, p += clampwidth(memwidth))
        if (filewrite(stream, p, memwidth, issigned, filewidth))
            return 1;
    return 0;
}

int filereadarray(wxInputStream& stream, void* address, int memwidth, bool issigned, int filewidth,
                  int count) {
    auto* p = static_cast<unsigned char*>(address);
    // Elements read before a failure stay stored in memory.
    for (int i = 0; i < count; ++i, p += clampwidth(memwidth))
        if (fileread(stream, p, memwidth, issigned, filewidth))
            return 1;
    return 0;
}

int filewritestringUTF8(wxOutputStream& stream, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Cuts at 65534 bytes on a character boundary, so the length field always fits.
    const size_t length = utf8prefix(utf8.data(), utf8.length(), maxunits);
    if (writelength(stream, length))
        return 1;
    if (length)
        stream.Write(utf8.data(), length);
    return stream.IsOk() ? 0 : 1;
}

bool filereadstringUTF8(wxInputStream& stream, wxString& text) {
    size_t units = 0;
    if (!readlength(stream, units))
        return true;
    if (units == 0) {
        text.clear();
        return false;
    }
    std::vector<char> buffer(units);
    if (!readexact(stream, buffer.data(), units))
        return true;
    // The text is non-empty input here, so an empty result means FromUTF8 rejected the bytes. The
    // text then becomes "?" instead of empty.
    text = wxString::FromUTF8(buffer.data(), units);
    if (text.empty())
        text = wxT("?");
    else
        replacenoncharacters(text);
    return false;
}

int filewritestring(wxOutputStream& stream, const wxString& text) {
    wxMBConvUTF16LE utf16;
    const wxCharBuffer bytes = text.mb_str(utf16);
    size_t units = text.empty() ? 0 : bytes.length() / 2;
    // Beyond 65534 UTF-16 units the text is cut. Because the bytes are little-endian, byte
    // 2*units-1 is the high byte of the last kept unit. A value 0xD8..0xDB there marks a leading
    // surrogate, which is dropped.
    if (units > maxunits) {
        units = maxunits;
        // Do not leave the first half of a surrogate pair at the end.
        const unsigned char hi = static_cast<unsigned char>(bytes.data()[2 * units - 1]);
        if (hi >= 0xD8 && hi <= 0xDB)
            --units;
    }
    if (writelength(stream, units))
        return 1;
    if (units)
        stream.Write(bytes.data(), 2 * units);
    return stream.IsOk() ? 0 : 1;
}

int filereadstring(wxInputStream& stream, wxString& text, bool oem, bool eightbit) {
    size_t units = 0;
    if (!readlength(stream, units))
        return 1;
    if (units == 0) {
        text.clear();
        return 0;
    }
    const size_t width = eightbit ? 1 : 2;
    std::vector<char> buffer(units * width + 2, 0);
    if (!readexact(stream, buffer.data(), units * width))
        return 1;
    if (!eightbit) {
        // The stored text ends at the first zero unit, as the terminator would have it.
        size_t length = 0;
        // Anything after the first zero unit is read from the stream but discarded.
        while (length < units && (buffer[2 * length] || buffer[2 * length + 1]))
            ++length;
        text = wxString(buffer.data(), wxMBConvUTF16LE(), 2 * length);
    } else if (oem) {
        // The OEM path hands all units to oemtochar, while the CP1252 path below stops at the
        // first zero byte.
        text = oemtochar(buffer.data(), units);
    } else {
        const size_t length = strnlen(buffer.data(), units);
        text = wxString(buffer.data(), cp1252(), length);
    }
    return 0;
}

// Writes no length and applies no cut, so a reader must know the size by other means.
int filewriterawstring(wxOutputStream& stream, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length())
        stream.Write(utf8.data(), utf8.length());
    return stream.IsOk() ? 0 : 1;
}

// Calling cp1252() after this builds a new converter.
void deleteencodingconverter() {
    delete g_cp1252;
    g_cp1252 = nullptr;
}
