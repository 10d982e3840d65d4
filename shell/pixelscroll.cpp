/*
 * Mouse-wheel and arrow-key handlers bound onto a scrolled window, moving it by pixel counts.
 * scrollbypixels sets a scroll unit of one pixel and binds both handlers, while scrollbywheel
 * alone leaves the scroll rate as it is. The bound lambdas hold the scroll helper by reference, so
 * the helper must live as long as the window's bindings.
 */
#include "pixelscroll.h"

#include <wx/scrolwin.h>

#include <algorithm>
#include <memory>

namespace {

// Scrolls to the pixel in one direction, never before the start: to the library a position of
// -1 means to stay.
void scrollto(wxScrollHelper& scrolled, int orient, int position) {
    // Clamping at 0 keeps a negative target from reaching Scroll as -1, which would leave that
    // direction where it is instead of moving to the start.
    position = std::max(0, position);
    if (orient == wxHORIZONTAL)
        scrolled.Scroll(position, -1);
    else
        scrolled.Scroll(-1, position);
}

} // namespace

void scrollbywheel(wxScrollHelper& scrolled, wxWindow& window, int line) {
    // Shared with the lambda, so the leftover of partial turns survives from one event to the
    // next; each call gets its own counter.
    auto rotation = std::make_shared<int>(0);
    window.Bind(wxEVT_MOUSEWHEEL, [&scrolled, line, rotation](wxMouseEvent& event) {
        const bool sideways = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
        const wxWindow* target = scrolled.GetTargetWindow();
        const wxSize hidden = target->GetVirtualSize() - target->GetClientSize();
        // A non-positive delta is passed on here, before the division by it below.
        if (event.GetWheelDelta() <= 0 || (sideways ? hidden.x : hidden.y) <= 0) {
            event.Skip();
            return;
        }
        *rotation += event.GetWheelRotation();
        // Division truncates towards zero. With a delta of 120, turns of 40, 40 and 50 give 0, 0
        // and then 1 notch, with 10 left over; a total of -130 gives -1, with -10 left.
        const int notches = *rotation / event.GetWheelDelta();
        *rotation -= notches * event.GetWheelDelta();
        // Example: 3 lines per action and a line of 16 pixels move 48 pixels per notch. A page
        // scroll moves by the client height, or by the width when sideways.
        const int step = event.IsPageScroll()
                             ? (sideways ? target->GetClientSize().x : target->GetClientSize().y)
                             : event.GetLinesPerAction() * line;
        const wxPoint at = scrolled.GetViewStart();
        // The wheel turned away from the user scrolls down; tilted right, it scrolls right.
        if (sideways)
            scrollto(scrolled, wxHORIZONTAL, at.x + notches * step);
        else
            scrollto(scrolled, wxVERTICAL, at.y - notches * step);
    });
}

void scrollbypixels(wxScrollHelper& scrolled, wxWindow& window, int line) {
    // One pixel per unit makes GetViewStart and Scroll work in pixels, so line is a pixel count.
    scrolled.SetScrollRate(1, 1);
    scrollbywheel(scrolled, window, line);
    window.Bind(wxEVT_CHAR, [&scrolled, line](wxKeyEvent& event) {
        if (event.HasAnyModifiers()) {
            event.Skip();
            return;
        }
        // The arrow keys: the direction each moves in, and whether towards the end.
        struct Arrow {
            int key, numpad, orient;
            bool forward;
        };
        static constexpr Arrow arrows[] = {{WXK_UP, WXK_NUMPAD_UP, wxVERTICAL, false},
                                           {WXK_DOWN, WXK_NUMPAD_DOWN, wxVERTICAL, true},
                                           {WXK_LEFT, WXK_NUMPAD_LEFT, wxHORIZONTAL, false},
                                           {WXK_RIGHT, WXK_NUMPAD_RIGHT, wxHORIZONTAL, true}};
        const int key = event.GetKeyCode();
        for (const Arrow& arrow : arrows)
            if (key == arrow.key || key == arrow.numpad) {
                const wxPoint at = scrolled.GetViewStart();
                const int from = arrow.orient == wxHORIZONTAL ? at.x : at.y;
                scrollto(scrolled, arrow.orient, from + (arrow.forward ? line : -line));
                return;
            }
        event.Skip();
    });
}
