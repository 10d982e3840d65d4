#pragma once
// The engine's only way out to the user and the running program. The shell installs the real
// implementation at start-up; tests install a recorder. The engine never touches a window.

#include "appoptions.h"

#include <wx/string.h>

#include <cstdint>

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The application's options in force: defaults of new documents and settings bits.
    virtual const AppOptions& options() = 0;
    // Writes one line into the session log.
    virtual void log(const wxString& text) = 0;
    // Shows a message the user must acknowledge.
    virtual void message(const wxString& text, const wxString& caption) = 0;
    // Asks a yes/no question and answers true for yes.
    virtual bool ask(const wxString& text, const wxString& caption) = 0;
    // Shows the fatal-error box; the caller ends the process afterwards.
    virtual void fatal(const wxString& text, const wxString& caption) = 0;
    // Plays the error sound without waiting for it.
    virtual void bell() = 0;
    // Lets pending events run during long work; never nests.
    virtual void yield() = 0;
    // Milliseconds since 1970, from the wall clock.
    virtual int64_t now() = 0;
};

// Installs the host (not owned); nullptr restores the quiet default that writes to stderr.
void installenginehost(EngineHost* host);
// The installed host, never null.
EngineHost& enginehost();
