#pragma once
// A gate for calls that come far more often than they are worth: it lets a call through when an
// interval of its clock has passed since the last one it let through. The engine asks to run the
// event loop and to draw thousands of times a second; the window answers at the pace a person
// can see and click, and the work keeps the rest of the time.

#include <chrono>
#include <cstdint>

class PaceGate {
public:
    explicit PaceGate(int64_t intervalms) : m_iInterval(intervalms) {}

    // True when the call at now (milliseconds) may run: the first call, or the first after the
    // interval. A clock that went back opens the gate, so that it never stays shut.
    bool due(int64_t now) {
        if (m_bPassed && now >= m_iLast && now - m_iLast < m_iInterval)
            return false;
        m_bPassed = true;
        m_iLast = now;
        return true;
    }
    // The next call runs, whenever it comes.
    void open() { m_bPassed = false; }

    // Milliseconds of a clock that never goes back, for the gates of the running program.
    static int64_t steadynow() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    int64_t m_iInterval;
    int64_t m_iLast = 0;
    bool m_bPassed = false;
};
