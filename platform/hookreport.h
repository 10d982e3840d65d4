#pragma once
// Our hooks into the toolkit reach past wx's interfaces: into GTK by the symbols wx loaded, or
// into a wx class's protected parts. A hook that cannot take effect in a given toolkit says so
// once, so that the fault it used to mend does not come back unnoticed: on stderr in a debug
// build and in the session log.

#include <wx/string.h>

#include <functional>

// The hook named cannot take effect, for the reason given; said once per hook and process.
void reporthookfailure(const char* hook, const wxString& reason);
// The session log's writer; a report made before it was set is written to it at once.
void sethookreportwriter(std::function<void(const wxString&)> writer);
