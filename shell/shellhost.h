#pragma once
// The engine host of the running program: the engine's messages become message boxes, its
// bell the program's bell, its yields a guarded event-loop yield.

#include "enginehost.h"

#include <memory>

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
    // Until the calculation window exists a calculation runs unstopped and shows nothing.
    CalculationFlags& calcflags() override { return m_calcflags; }
    void calcenablecommand(int, bool) override {}
    void calcsetgauge(CalcGauge, int, int, CalcColour) override {}
    void calcsetlabel(CalcLabel, int, const wxString&) override {}
    int calctextwidth(const wxString&) override { return 0; }
    void calcrefresh() override {}
    void openprogress(const wxString& message, int maximum) override;
    bool updateprogress(int value) override;
    void closeprogress() override;

private:
    const AppOptions& m_options;
    CalculationFlags m_calcflags;
    std::unique_ptr<MyProgressDialog> m_pProgress;
    int m_iProgressMaximum = 0;
};

// Writes one printf-style line into the session log; the arguments are checked by wx's
// type-safe formatting, so a wxString goes straight to "%s".
template <typename... Args> void logmessage(const wxString& format, const Args&... args) {
    enginehost().log(wxString::Format(format, args...));
}
