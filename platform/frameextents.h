#pragma once
// The decorations of a window going away. As a window manager lets go of a window that is hidden
// or closed, it may set the window's border and title bar to nothing before it takes them away.
// wx keeps one figure of the decorations for every frame of a kind and takes it from any frame's
// report: read from a window on its way out, every frame of that kind is then placed one border
// and title bar off from where the window manager shows it, from its next move until another
// frame of that kind is framed. Such a report of a hidden or closed window is not passed on.

// From now on; once per process, nothing where GTK is not the toolkit.
void ignoreleavingframeextents();
