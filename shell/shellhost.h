#pragma once
// The engine host of the running program: the engine's messages become message boxes, its
// bell the program's bell, its yields a guarded event-loop yield.

#include "enginehost.h"

class ShellHost : public EngineHost {
public:
    explicit ShellHost(const AppOptions& options) : m_options(options) {}
    const AppOptions& options() override { return m_options; }
    void log(const wxString& text) override;
    void message(const wxString& text, const wxString& caption) override;
    bool ask(const wxString& text, const wxString& caption) override;
    void fatal(const wxString& text, const wxString& caption) override;
    void bell() override;
    void yield() override;
    int64_t now() override;

private:
    const AppOptions& m_options;
};

// Writes one printf-style line into the session log; the arguments are checked by wx's
// type-safe formatting, so a wxString goes straight to "%s".
template <typename... Args> void logmessage(const wxString& format, const Args&... args) {
    enginehost().log(wxString::Format(format, args...));
}
