#pragma once
// In the tests every wx assertion is a fault: it fails the test that runs into it, and outside a
// test (start-up, shut-down, a global environment) it ends the program with the assertion on
// stderr. wx's own handler would only print it and go on.

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

inline void failonassertion(const wxString& file, int line, const wxString& func,
                            const wxString& cond, const wxString& msg) {
    const wxString what =
        wxString::Format(wxT("wx assertion \"%s\" failed in %s(): %s"), cond, func, msg);
    const wxScopedCharBuffer where8 = file.utf8_str();
    const wxScopedCharBuffer what8 = what.utf8_str();
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE_AT(where8.data(), line) << what8.data();
        return;
    }
    std::fprintf(stderr, "%s(%d): %s\n", where8.data(), line, what8.data());
    std::abort();
}

inline void installfailingasserts() {
    wxSetAssertHandler(failonassertion);
}
