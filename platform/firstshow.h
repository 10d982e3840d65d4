#pragma once
// The first show of a frame on GTK. While wx waits for the window manager to report the frame's
// border, it realizes the window at an allocation of 2 x 1 pixels, and the first show then lays
// the tool bar out at that width (a Gtk-CRITICAL and a Gtk-WARNING on every start) and drops the
// position set by Centre. A frame realized at its own size shows without either.

class wxTopLevelWindow;

// Gives a frame that was never realized its own size as its first allocation; nothing once it
// was realized or shown, or where GTK is not the toolkit.
void preparefirstshow(wxTopLevelWindow* window);
