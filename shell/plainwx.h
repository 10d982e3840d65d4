#pragma once
// The window-free code's points, sizes and rectangles as wx's, where a window places or draws
// them.

#include "plaingeometry.h"

#include <wx/gdicmn.h>

inline wxPoint towx(const PlainPoint& p) {
    return wxPoint(p.x, p.y);
}
inline wxSize towx(const PlainSize& s) {
    return wxSize(s.width, s.height);
}
inline wxRect towx(const PlainRect& r) {
    return wxRect(r.x, r.y, r.width, r.height);
}
