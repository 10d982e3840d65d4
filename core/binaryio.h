#pragma once
// Field-by-field binary I/O of the program's files: the width of a value in memory is decoupled
// from its width in the file, all numbers little-endian, strings with a 16-bit length. Every
// function answers non-zero on a stream failure so callers can chain them.

#include <wx/stream.h>
#include <wx/string.h>

int filewrite(wxOutputStream& stream, const void* address, int memwidth, bool issigned,
              int filewidth);
int fileread(wxInputStream& stream, void* address, int memwidth, bool issigned, int filewidth);
int filewritearray(wxOutputStream& stream, const void* address, int memwidth, bool issigned,
                   int filewidth, int count);
int filereadarray(wxInputStream& stream, void* address, int memwidth, bool issigned, int filewidth,
                  int count);

// u16 (UTF-8 bytes + 1), then the bytes.
int filewritestringUTF8(wxOutputStream& stream, const wxString& text);
// True on failure; invalid UTF-8 reads as "?".
bool filereadstringUTF8(wxInputStream& stream, wxString& text);
// u16 (UTF-16 units + 1), then the units little-endian.
int filewritestring(wxOutputStream& stream, const wxString& text);
// UTF-16LE, or with eightbit Windows-1252 bytes (with oem: DOS code page bytes of old files).
int filereadstring(wxInputStream& stream, wxString& text, bool oem, bool eightbit);
// The UTF-8 bytes alone, without a length.
int filewriterawstring(wxOutputStream& stream, const wxString& text);
void deleteencodingconverter();
