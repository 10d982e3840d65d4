#include "osdescription.h"

#include <wx/utils.h>

wxString getosdescription() {
    wxString text = wxGetOsDescription();
    if (wxIsPlatform64Bit())
        text += wxT(", 64-bit edition");
    return text;
}
