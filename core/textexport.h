#pragma once
// The file types of the text exports and imports: names, setting keys, extensions and line
// ends, and the element writer of the XML ticket file. The writers themselves are members of
// the round (poolsround.h); everything here is plain bytes, free of windows.

#include <wx/string.h>

class wxOutputStream;

// The seven export types, in the order of the save dialog's list.
constexpr int g_iExportTypes = 7;
constexpr int EXPORT_PCS = 6;

// The line end of style 0 CR LF, 1 LF, 2 CR, 3 CR LF, 5 the byte 0x0E; empty for any other.
wxString geteol(int style);
// The name of an export type in messages and the log, translated.
wxString getexporttypename(int type);
// The value of the setting "TextFileFormat" that remembers the type; never translated.
const wxChar* getexporttypekey(int type);
// "txt", "col" or "pcs".
const wxChar* getexporttypeextension(int type);
// The file-type list of the save dialog, the seven types in order.
wxString maketextexportfilter();
// The entry the save dialog preselects for the setting "TextFileFormat": 0 for "nx" or any
// unknown key.
int getpreselectedexporttype(const wxString& setting);

// The value of the setting "TextFileImport" for import type 1..7 ("nx" for a plain text file).
const wxChar* getimporttypename(int type);

// Writes one element of the XML ticket file: mode bit 1 the opening tag, 2 the value, 4 the
// closing tag, then CR LF when eol. True once the stream has failed; nothing is written then.
bool carvexml(wxOutputStream& stream, const wxString& name, const wxString& value, int mode,
              bool eol);
