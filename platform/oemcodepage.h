#pragma once
// Text fields of old document files were written in the DOS (OEM) code page.

#include <wx/string.h>

#include <cstddef>

// Converts 8-bit OEM text (code page 437) to a wide string; a zero byte ends the text early.
wxString oemtochar(const char* bytes, size_t length);
