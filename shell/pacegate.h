#pragma once
// A gate for calls that come far more often than they are worth: it lets a call through when an
// interval of its clock has passed since the last one it let through. The engine asks to run the
// event loop and to draw thousands of times a second; the window answers at the pace a person
// can see and click, and the work keeps the rest of the time. Calls that are told to have been
// slow (a slow display, a busy machine) stretch the interval after them to `share` times their
// own duration, up to `longest`, so that the calls never take more than about a share's part of
// the time and still come often enough to answer a click.

#include "steadyclock.h"

#include <algorithm>
#include <cstdint>

class PaceGate {
public:
    explicit PaceGate(int64_t intervalms, int64_t longestms = 0, int64_t share = 10)
        : m_iInterval(intervalms), m_iLongest(std::max(longestms, intervalms)), m_iShare(share) {}

    // True when the call at now (milliseconds) may run: the first call, or the first after the
    // interval. A clock that went back opens the gate, so that it never stays shut.
    bool due(int64_t now) {
        if (m_bPassed && now >= m_iLast && now - m_iLast < interval())
            return false;
        m_bPassed = true;
        m_iLast = now;
        return true;
    }
    // The call let through ran from start to end (milliseconds): the interval after it. It
    // follows the cheaper of the last two calls, so that one slow call (a window's first show,
    // a moment without the core) does not space out the next, and calls that stay slow do.
    void ran(int64_t start, int64_t end) {
        const int64_t cost = end > start ? end - start : 0;
        m_iCost = std::min(cost, m_iLastCost);
        m_iLastCost = cost;
    }
    int64_t interval() const { return std::clamp(m_iCost * m_iShare, m_iInterval, m_iLongest); }
    // The next call runs, whenever it comes.
    void open() { m_bPassed = false; }

    // Milliseconds of a clock that never goes back, for the gates of the running program.
    static int64_t steadynow() { return steadymillis(); }

private:
    int64_t m_iInterval;
    int64_t m_iLongest;
    int64_t m_iShare;
    int64_t m_iCost = 0;     // that paces the calls
    int64_t m_iLastCost = 0; // of the last call let through
    int64_t m_iLast = 0;
    bool m_bPassed = false;
};
