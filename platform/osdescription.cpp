#include "osdescription.h"

#include <wx/translation.h>
#include <wx/utils.h>

wxString getosdescription() {
    wxString text = wxGetOsDescription();
    if (wxIsPlatform64Bit())
        text += _(", 64-bit edition");
    return text;
}
