#pragma once
// The pictures of the bitmap check box and the weight button, looked up by the resource names
// the controls ask for and drawn by the program itself.

#include <wx/bitmap.h>
#include <wx/string.h>

// "checked", "unchecked" with "focus", "selected" and "disabled" variants; "weight_00" to
// "weight_10" with their "_mono" twins. An invalid bitmap for any other name.
wxBitmap getcontrolbitmap(const wxString& name);
