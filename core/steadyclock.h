#pragma once
// Milliseconds of a clock that never goes back and never jumps: every duration and deadline of
// the program is measured on it. The wall clock may be set right or move to or from summer time
// while the program runs, which would show a wrong time taken or cut a timed step short; it only
// dates and seeds.

#include <chrono>
#include <cstdint>

inline int64_t steadymillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
