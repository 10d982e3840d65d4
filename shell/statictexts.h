#pragma once
// Program-wide texts, held untranslated and translated where they are shown.

#include <wx/string.h>

extern const wxString strDocProgramName;
