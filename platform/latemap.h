#pragma once
// A top-level window hidden while the window manager still handled its request to be mapped is
// reported mapped afterwards. GTK knows the case and keeps the window hidden, but wx takes the
// report for a show: the window then counts as shown while nothing is on the screen, and showing
// it again does nothing, since wx believes it is shown already.

class wxTopLevelWindow;

// Tells wx that the window is hidden when GTK holds it hidden while wx counts it shown; nothing
// otherwise, or where GTK is not the toolkit.
void forgetlatemap(wxTopLevelWindow* window);
