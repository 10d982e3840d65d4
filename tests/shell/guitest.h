#pragma once
// Helpers for driving real windows from a test.

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/time.h>

#include <functional>

// Runs the event loop until the condition holds or the time is up; answers the condition.
inline bool pumpuntil(const std::function<bool()>& condition, int timeoutms = 5000) {
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutms;
    while (!condition()) {
        if (wxGetLocalTimeMillis() > end)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        else
            wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}
