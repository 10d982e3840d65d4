#pragma once
// The first show of a frame on GTK. While wx waits for the window manager to report the frame's
// border, it realizes the window at an allocation of 2 x 1 pixels, and the first show then lays
// the tool bar out at that width (a Gtk-CRITICAL and a Gtk-WARNING on every start) and drops the
// position set by Centre. A frame realized at its own size shows without either. Its own size
// is the one GTK gives the window, the decorations left out: realized at its whole size, the
// frame would have to be made smaller through the window manager before GTK laid out anything
// in it, and a busy window manager would leave it empty, its client area at GTK's unplaced
// (-1,-1), for as long as it takes to answer. A dialog is still realized at its whole size (see
// firstshow.cpp).

class wxTopLevelWindow;

// Gives a frame that was never realized its own size as its first allocation; nothing once it
// was realized or shown, or where GTK is not the toolkit.
void preparefirstshow(wxTopLevelWindow* window);

// Keeps the size and place a window was given before its first show. wx counts the window
// manager's decorations in a window's size: where it does not know them yet, it holds the first
// show back until the window manager tells them, but for a second at most. A window manager
// busier than that tells them only after the window is up; wx then grows the window by them
// around its top-left corner, and a window centred at its size stands off centre, larger. Once wx
// counts them, such a window gets its size and place back, unless the user has moved or resized
// it meanwhile. Call it once the window is placed, before it is first shown; nothing once it was
// shown, or where GTK is not the toolkit.
void keepplaceoverfirstshow(wxTopLevelWindow* window);
