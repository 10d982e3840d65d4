#include "oemcodepage.h"

#include <wx/strconv.h>

#include <cstring>

wxString oemtochar(const char* bytes, size_t length) {
    const void* end = std::memchr(bytes, 0, length);
    if (end)
        length = static_cast<size_t>(static_cast<const char*>(end) - bytes);
    if (length == 0)
        return wxString();
    static wxCSConv conv(wxFONTENCODING_CP437);
    wxString text(bytes, conv, length);
    if (text.empty()) {
        // Every byte has a character in code page 437, so this only happens when the converter
        // itself is unavailable: keep the printable ASCII rather than lose the field.
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            text += (c >= 0x20 && c < 0x7F) ? wxUniChar(c) : wxUniChar('?');
        }
    }
    return text;
}
