#pragma once
// The place of a top-level window shown again. wx asks GTK to move a window only when the place
// it is asked for differs from the one wx holds, and GTK shows a hidden window again at the place
// it holds itself. The two need not agree: the window manager may move a window while wx no
// longer follows it (one closed as it is being minimized), and the window would then show where
// the program did not put it, partly off the display if it is large.

class wxTopLevelWindow;

// Asks GTK to show the hidden window again at the place wx holds for it, whether or not wx thinks
// it is there already; nothing for a shown window, one never shown, or where GTK is not the
// toolkit.
void askhiddenplace(wxTopLevelWindow* window);
