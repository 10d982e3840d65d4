#pragma once
// The library's assertions in the running program: each one is written to stderr and to the
// session log, and the program goes on. No dialog, no stop: a user cannot act on one, and its
// "Stop" ended the program with the work unsaved.

#include <wx/string.h>

// One assertion as a line: where it failed, what failed and why.
wxString describeassertion(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg);
// The assertion handler of the program (wxAssertHandler_t); returns to where it failed.
void logassertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg);
// Makes logassertion the library's handler, from before the application object exists.
void installassertionlogging();
