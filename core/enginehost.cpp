#include "enginehost.h"

#include "steadyclock.h"

#include <wx/time.h>

#include <cstdio>

namespace {

// Used before the shell installs its host and by tools without one: nothing is shown, the
// texts go to stderr so they are not lost.
class StderrHost : public EngineHost {
public:
    const AppOptions& options() override { return m_options; }
    void log(const wxString& text) override {
        std::fprintf(stderr, "%s\n", text.utf8_str().data());
    }
    void message(const wxString& text, const wxString& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.utf8_str().data(), text.utf8_str().data());
    }
    bool ask(const wxString& text, const wxString& caption) override {
        message(text, caption);
        return false;
    }
    void fatal(const wxString& text, const wxString& caption) override { message(text, caption); }
    void bell() override {}
    void yield() override {}
    int64_t now() override { return steadymillis(); }
    int64_t wallclock() override { return wxGetUTCTimeMillis().GetValue(); }
    void openprogress(const wxString&, int) override {}
    bool updateprogress(int) override { return true; }
    void closeprogress() override {}
    // Without a window a calculation runs unstopped and shows nothing.
    CalculationFlags& calcflags() override { return m_flags; }
    void calcenablecommand(int, bool) override {}
    void calcsetgauge(CalcGauge, int, int, CalcColour) override {}
    void calcsetlabel(CalcLabel, int, const wxString&) override {}
    int calctextwidth(const wxString&) override { return 0; }
    void calcrefresh() override {}

private:
    AppOptions m_options;
    CalculationFlags m_flags;
};

StderrHost g_stderrhost;
EngineHost* g_host = &g_stderrhost;

} // namespace

void installenginehost(EngineHost* host) {
    g_host = host ? host : &g_stderrhost;
}

EngineHost& enginehost() {
    return *g_host;
}
