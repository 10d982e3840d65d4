#pragma once
// Presses keys as a user does: through the X server, into the window that has the focus.

#include "guitest.h"

#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

// Brings the window to the front and waits until it is active. The window manager may pass over
// a request that comes while it is still placing another window, so it is asked again.
inline bool activate(wxTopLevelWindow* window) {
    for (int ask = 0; ask < 5; ++ask) {
        window->Raise();
        if (pumpuntil([window] { return window->IsActive(); }, 1000))
            return true;
    }
    return false;
}

// Sees the release of a key other than a modifier reach a window of the program: the press
// before it has been handled by then.
class KeyReleaseWatch : public wxEventFilter {
public:
    KeyReleaseWatch() { wxEvtHandler::AddFilter(this); }
    ~KeyReleaseWatch() override { wxEvtHandler::RemoveFilter(this); }
    KeyReleaseWatch(const KeyReleaseWatch&) = delete;
    KeyReleaseWatch& operator=(const KeyReleaseWatch&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_KEY_UP) {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            released |=
                key != WXK_SHIFT && key != WXK_CONTROL && key != WXK_ALT && key != WXK_RAW_CONTROL;
        }
        return Event_Skip;
    }
    bool released = false;
};

// One key with its modifiers (wxMOD_...); once a window of the program has had it, what it
// queued runs. False when no window of the program saw the key: a list dropped down or a
// chooser of the desktop had it, which tell nothing, and it was given a moment instead.
inline bool presskey(int key, int modifiers = wxMOD_NONE) {
    KeyReleaseWatch watch;
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
    const bool had = pumpuntil([&watch] { return watch.released; }, 1000);
    settle();
    return had;
}
