#pragma once
// Presses keys as a user does: through the X server, into the window that has the focus.

#include "guitest.h"

#include <wx/toplevel.h>
#include <wx/uiaction.h>

// Brings the window to the front and waits until it is active.
inline bool activate(wxTopLevelWindow* window) {
    window->Raise();
    return pumpuntil([window] { return window->IsActive(); });
}

// One key with its modifiers (wxMOD_...), then the events it caused are handled.
inline void presskey(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
    pumpfor(60);
}
