#pragma once
// Scroll ranges that end with the content. A scrolled window moves by whole scroll units: with a
// unit of n pixels, content that overhangs the window by one pixel scrolls a whole unit, and the
// rest of it is blank space. A window scrolled by the pixel ends exactly with its content; the
// mouse wheel and the arrow keys still move it by a line of the given height, as they did.

#include <wx/scrolwin.h>

// The window is the scroll helper's own window (a wxScrolledWindow or wxScrolledCanvas).
void scrollbypixels(wxScrollHelper& scrolled, wxWindow& window, int line);

// Only the mouse wheel's part of it: a notch moves the window by the desktop's number of lines of
// that height, or by a page where the desktop says so; turns of less than a notch (a touchpad's)
// add up until they make one. A direction with nothing to scroll leaves the turn to the library.
void scrollbywheel(wxScrollHelper& scrolled, wxWindow& window, int line);

// A scrolled window whose ranges end with its content once a scroll bar came or went. The library
// takes the content's size once, never less than the client area of that moment, and keeps it
// while a scroll bar that comes narrows the client area: content that grew only downwards left a
// sideways range as wide as the new vertical scroll bar, over blank space, until the window was
// resized. Reckoned once more with the scroll bars as they are now, the ranges are the content's.
template <typename Scrolled> class ContentScrolled : public Scrolled {
public:
    using Scrolled::Scrolled;
    void AdjustScrollbars() override {
        Scrolled::AdjustScrollbars();
        Scrolled::AdjustScrollbars();
    }
};
