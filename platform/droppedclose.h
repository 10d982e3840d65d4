#pragma once
// The window manager's close button on a disabled frame. wxGTK drops that request without a
// word, so the user of a frame disabled during long work would click in vain. The program is
// told of the request and answers it itself.

#include <functional>

class wxTopLevelWindow;

// From now on a close request of the window manager that reaches a disabled top-level window
// calls the handler with that window, from the event loop; replaces an earlier handler. Nothing
// where GTK is not the toolkit.
void watchdroppedcloses(std::function<void(wxTopLevelWindow*)> handler);
