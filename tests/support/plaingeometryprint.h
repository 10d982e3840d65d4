#pragma once
// The window-free code's points, sizes and rectangles as GoogleTest shows them in a failure.

#include "plaingeometry.h"

#include <ostream>

inline void PrintTo(const PlainPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const PlainSize& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
inline void PrintTo(const PlainRect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}
