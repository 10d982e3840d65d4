#pragma once
// Steps run one after the other from a running event loop, as a user's actions arrive: each step
// is asked again every few milliseconds until it answers true. A step that starts a calculation
// posts it, so that the calculation runs from the event loop and never inside a yield (a yield
// within a yield does not run, and the window would freeze). Steps also run inside the yields of
// a running calculation: a step that waits must return, never pump the event loop itself.

#include "deadline.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Script {
public:
    using Step = std::function<bool()>;

    // False when the steps did not all finish in time; failed names the step that waited.
    bool run(const std::vector<Step>& steps, int timeoutms = 120000) {
        size_t next = 0;
        bool busy = false;
        wxGUIEventLoop loop;
        wxTimer timer;
        const Deadline end(timeoutms);
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (busy)
                return;
            busy = true;
            while (next < steps.size() && steps[next]())
                ++next;
            busy = false;
            if (next == steps.size() || end.passed()) {
                timer.Stop();
                loop.Exit();
            }
        });
        timer.Start(15);
        loop.Run();
        failed = next;
        return next == steps.size();
    }

    size_t failed = 0;
};

// Runs the command later, from the event loop.
inline Script::Step post(std::function<void()> action) {
    return [action] {
        wxTheApp->CallAfter(action);
        return true;
    };
}

// Waits the time before answering true.
inline Script::Step pause(int ms) {
    auto until = std::make_shared<std::optional<Deadline>>();
    return [until, ms] {
        if (!*until)
            until->emplace(ms);
        return (*until)->passed();
    };
}

inline Script::Step once(std::function<void()> action) {
    return [action] {
        action();
        return true;
    };
}
