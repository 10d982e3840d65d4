#pragma once
// A wx assertion is a fault like any other: libFuzzer reports the abort with the input.

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

inline void abortonassertion(const wxString& file, int line, const wxString& func,
                             const wxString& cond, const wxString& msg) {
    std::fprintf(
        stderr, "%s(%d): wx assertion \"%s\" failed in %s(): %s\n",
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(cond.utf8_str()),
        static_cast<const char*>(func.utf8_str()), static_cast<const char*>(msg.utf8_str()));
    std::abort();
}
