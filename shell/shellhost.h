#pragma once
// The engine host of the running program: the engine's messages become message boxes, its
// bell the program's bell, its yields a guarded event-loop yield. The engine may yield, draw and
// move a progress dialog as often as it likes; the host runs the event loop at most every
// kYieldInterval and draws at most every kDrawInterval milliseconds, by the clock, and less
// often when a run or a drawing takes long: never more than a tenth of the time, and the
// event loop still at least every kLongestYieldInterval.

#include "enginehost.h"
#include "pacegate.h"

#include <functional>
#include <memory>

class CalculationWindow;
class MyProgressDialog;

class ShellHost : public EngineHost {
public:
    explicit ShellHost(const AppOptions& options);
    ~ShellHost() override;
    const AppOptions& options() override { return m_options; }
    void log(const wxString& text) override;
    void message(const wxString& text, const wxString& caption) override;
    bool ask(const wxString& text, const wxString& caption) override;
    void fatal(const wxString& text, const wxString& caption) override;
    void bell() override;
    void yield() override;
    int64_t now() override;
    int64_t wallclock() override;
    // The window of the running calculation; without one a calculation runs unstopped and
    // shows nothing.
    CalculationFlags& calcflags() override;
    void calcenablecommand(int id, bool enable) override;
    void calcsetgauge(CalcGauge gauge, int index, int value, CalcColour colour) override;
    void calcsetlabel(CalcLabel label, int index, const wxString& text) override;
    int calctextwidth(const wxString& text) override;
    void calcrefresh() override;
    // The Calculate command names the window for the time of the calculation.
    void setcalculationwindow(CalculationWindow* window);
    CalculationWindow* getcalculationwindow() const { return m_pCalculationWindow; }
    void openprogress(const wxString& message, int maximum) override;
    bool updateprogress(int value) override;
    void closeprogress() override;
    // While a hook is set, the engine's yields call it instead of running the event loop: work
    // that only watches the clock lets no click, close or paint in. Answers the previous hook.
    std::function<void()> setyieldhook(std::function<void()> hook);

    // Often enough that a click or a close answers at once, seldom enough that the work runs.
    static constexpr int64_t kYieldInterval = 25;
    // About 25 pictures a second.
    static constexpr int64_t kDrawInterval = 40;
    // However slow the display or busy the machine, a click is served within this and the
    // time of one event-loop run; the pictures may wait longer.
    static constexpr int64_t kLongestYieldInterval = 200;
    static constexpr int64_t kLongestDrawInterval = 500;

private:
    const AppOptions& m_options;
    CalculationFlags m_calcflags;
    CalculationWindow* m_pCalculationWindow = nullptr;
    std::unique_ptr<MyProgressDialog> m_pProgress;
    int m_iProgressMaximum = 0;
    std::function<void()> m_yieldhook;
    PaceGate m_yieldgate{kYieldInterval, kLongestYieldInterval};
    PaceGate m_drawgate{kDrawInterval, kLongestDrawInterval};
    PaceGate m_progressgate{kDrawInterval, kLongestDrawInterval};
    // Draws the calculation window when its gate lets it, and tells the gate how long it took.
    void drawwhendue(int64_t now);
};

// Writes one printf-style line into the session log; the arguments are checked by wx's
// type-safe formatting, so a wxString goes straight to "%s".
template <typename... Args> void logmessage(const wxString& format, const Args&... args) {
    enginehost().log(wxString::Format(format, args...));
}
