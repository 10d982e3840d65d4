#pragma once
// The operating-system line of the session log's start lines.

#include <wx/string.h>

wxString getosdescription();
