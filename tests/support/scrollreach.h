#pragma once
// How far the user can scroll a window, as its scroll bars let them: the range a scroll bar
// moves through, in pixels. A range that ends past the content scrolls over blank space.

#include <wx/scrolwin.h>

#include <algorithm>

// Pixels the window scrolls in the direction: none without that scroll bar.
template <typename Scrolled> int scrollreach(const Scrolled& window, int orient) {
    int x = 0, y = 0;
    window.GetScrollPixelsPerUnit(&x, &y);
    return (window.GetScrollRange(orient) - window.GetScrollThumb(orient)) *
           (orient == wxHORIZONTAL ? x : y);
}

// Pixels of content beyond the area shown in the direction. The area is GTK's: wx may tell a
// client size from before a scroll bar came for a while.
inline int hiddenpart(const wxSize& shown, int contentextent, int orient) {
    return std::max(0, contentextent - (orient == wxHORIZONTAL ? shown.x : shown.y));
}
