// GUI tests of the shell: the real application object under the test display, with no window
// library but the distribution view.
//
// With --busy-window-manager the tests start as on a desktop too busy to tell the main frame's
// decorations before wx stops waiting for them: the window manager that owndisplay.sh names is
// held still from before the start until wx has shown the main frame without them, and only then
// goes on and tells them to a frame that is up already.
#include "guitestmain.h"

#include <wx/eventfilter.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

class BusyWindowManager : public wxEventFilter {
public:
    ~BusyWindowManager() override {
        release();
        if (m_bFiltering)
            wxEvtHandler::RemoveFilter(this);
    }

    bool hold() {
        const char* pid = std::getenv("QPL_WINDOW_MANAGER_PID");
        m_pid = pid ? static_cast<pid_t>(std::atoi(pid)) : 0;
        if (m_pid <= 0 || kill(m_pid, SIGSTOP) != 0) {
            m_pid = 0;
            return false;
        }
        wxEvtHandler::AddFilter(this);
        m_bFiltering = true;
        return true;
    }

    // wx shows the main frame as soon as the window manager told its decorations, or once it gave
    // up waiting for them.
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SHOW && g_frame && event.GetEventObject() == g_frame)
            release();
        return Event_Skip;
    }

private:
    void release() {
        if (m_pid > 0)
            kill(m_pid, SIGCONT);
        m_pid = 0;
    }

    pid_t m_pid = 0;
    bool m_bFiltering = false;
};

} // namespace

int main(int argc, char** argv) {
    BusyWindowManager windowmanager;
    return runguitests(
        argc, argv, [] {},
        [&windowmanager](std::vector<char*>& args, PoolsApp&) {
            const auto busy = std::find_if(args.begin(), args.end(), [](const char* argument) {
                return std::strcmp(argument, "--busy-window-manager") == 0;
            });
            if (busy == args.end())
                return true;
            args.erase(busy);
            return windowmanager.hold();
        });
}
