#pragma once
// The deadlines and durations of the tests, on the steady clock: a step of the wall clock (a
// virtual machine set right after a pause, a clock synchronised at start, a change to or from
// summer time) would end a wait before its time or hold it far beyond.

#include "steadyclock.h"

#include <algorithm>
#include <cstdint>

class Deadline {
public:
    explicit Deadline(int64_t ms) : m_end(steadymillis() + ms) {}
    bool passed() const { return steadymillis() > m_end; }
    // Milliseconds left; none once it has passed.
    int left() const { return static_cast<int>(std::max<int64_t>(m_end - steadymillis(), 0)); }

private:
    int64_t m_end;
};
