#include "asserthandler.h"

#include "cmnapp.h"
#include "sessionlog.h"

#include <wx/debug.h>
#include <wx/thread.h>

#include <cstdio>

namespace {

void writetosessionlog(const wxString& text) {
    CmnApp* app = getcmnapp();
    if (SessionLogWindow* log = app ? app->getlogwindow() : nullptr)
        log->writeline(text);
}

} // namespace

wxString describeassertion(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg) {
    wxString text = wxString::Format(wxT("%s(%d): assertion \"%s\" failed"), file, line, cond);
    if (!func.empty())
        text << wxT(" in ") << func << wxT("()");
    if (!msg.empty())
        text << wxT(": ") << msg;
    return text;
}

void logassertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    // Writing the line may assert in turn; that one is dropped rather than looping.
    thread_local bool inside = false;
    if (inside)
        return;
    inside = true;
    const wxString text = describeassertion(file, line, func, cond, msg);
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    std::fflush(stderr);
    // The log window belongs to the main thread; a worker's assertion is written there later.
    if (wxThread::IsMain())
        writetosessionlog(text);
    else if (wxTheApp)
        wxTheApp->CallAfter([text] { writetosessionlog(text); });
    inside = false;
}

void installassertionlogging() {
    wxSetAssertHandler(logassertion);
}
