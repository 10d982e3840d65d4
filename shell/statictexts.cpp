#include "statictexts.h"

const wxString strDocProgramName = wxT("Quintiplex");
