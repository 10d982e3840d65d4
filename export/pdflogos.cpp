#include "pdflogos.h"

// clang-format off
#include "fussball_grau.xpm"
#include "fussball_rot.xpm"
// clang-format on

wxImage getpdflogo(const wxString& name) {
    // Decoded from our own drawings, without a display: the export runs in tests without one.
    if (name == wxT("fussball_rot"))
        return wxImage(fussball_rot_xpm);
    if (name == wxT("fussball_grau"))
        return wxImage(fussball_grau_xpm);
    return wxImage();
}
