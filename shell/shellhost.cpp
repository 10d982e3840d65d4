#include "shellhost.h"

#include "bell.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/time.h>

#include <cstdio>

void ShellHost::log(const wxString& text) {
    // Until the session log window exists the lines go to the terminal.
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
}

void ShellHost::message(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

bool ShellHost::ask(const wxString& text, const wxString& caption) {
    return wxMessageBox(text, caption, wxYES_NO | wxCENTRE) == wxYES;
}

void ShellHost::fatal(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

void ShellHost::bell() {
    ::bell();
}

void ShellHost::yield() {
    // A nested yield asserts in wx 3.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!wxTheApp || (loop && loop->IsYielding()))
        return;
    wxTheApp->Yield(true);
}

int64_t ShellHost::now() {
    return wxGetUTCTimeMillis().GetValue();
}
