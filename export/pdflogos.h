#pragma once
// The football logos of the report's header: red on coloured pages, grey on black and white.

#include <wx/image.h>

// "fussball_rot" or "fussball_grau"; an empty image for any other name.
wxImage getpdflogo(const wxString& name);
