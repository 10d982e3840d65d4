#pragma once
// The pictures the program carries (tool bitmaps, icons and their "_mono" twins), looked up by
// the names the windows ask for. They are XPM drawings of our own compiled into the program.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

// The bitmap of that name; an invalid bitmap when the program has none of that name.
wxBitmap getresourcebitmap(const wxString& name);
// The icon of that name; an invalid icon when the program has none.
wxIcon getresourceicon(const wxString& name);
