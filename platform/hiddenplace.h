#pragma once
// The place of a top-level window shown again. GTK forgets the place of a window it hides, and
// wx asks GTK to move a window only when the place differs from the one wx holds: a window
// hidden where it should show again is therefore shown without a place asked for, and the window
// manager puts it where it sees fit, partly off the display if the window is large.

class wxTopLevelWindow;

// Asks GTK to show the hidden window at the place wx holds for it, whether or not wx thinks it
// is there already; nothing for a shown window, or where GTK is not the toolkit.
void askhiddenplace(wxTopLevelWindow* window);
