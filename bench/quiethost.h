#pragma once
// The engine host the benchmarks share: the default options, nothing logged, shown or asked,
// the real clock and a calculation window that shows nothing and is never stopped. Each
// benchmark overrides only what it watches or stops.

#include "enginehost.h"
#include "steadyclock.h"

#include <wx/time.h>

class QuietHost : public EngineHost {
public:
    const AppOptions& options() override { return m_options; }
    void log(const wxString&) override {}
    void message(const wxString&, const wxString&) override {}
    bool ask(const wxString&, const wxString&) override { return false; }
    void fatal(const wxString&, const wxString&) override {}
    void bell() override {}
    void yield() override {}
    int64_t now() override { return steadymillis(); }
    int64_t wallclock() override { return wxGetUTCTimeMillis().GetValue(); }
    void openprogress(const wxString&, int) override {}
    bool updateprogress(int) override { return true; }
    void closeprogress() override {}
    CalculationFlags& calcflags() override { return m_flags; }
    void calcenablecommand(int, bool) override {}
    void calcsetgauge(CalcGauge, int, int, CalcColour) override {}
    void calcsetlabel(CalcLabel, int, const wxString&) override {}
    int calctextwidth(const wxString&) override { return 0; }
    void calcrefresh() override {}

    // Open to the benchmarks, which set the window's commands themselves.
    AppOptions m_options;
    CalculationFlags m_flags;
};
