#pragma once
// The engine's only way out to the user and the running program. The shell installs the real
// implementation at start-up; tests install a recorder. The engine never touches a window.

#include "appoptions.h"

#include <wx/string.h>

#include <cstdint>

// The command flags of the window of a running calculation: its commands only set them, the
// calculation polls them. All 0 when the window opens.
struct CalculationFlags {
    int32_t m_iNoMoreRounds = 0;        // No more Rounds, Stop the Calculation, or the last round
    int32_t m_iStopRound = 0;           // Stop current Round; cleared when the next round starts
    int32_t m_iStopCalculation = 0;     // Stop the Calculation; after it, closing is allowed
    bool m_bNoMoreRoundsByUser = false; // set only by the No more Rounds command
    int32_t m_iFrozen = 0;              // Freeze: nothing is drawn until Thaw
};

// The gauges and bars of the calculation window (range 0..1000 unless named otherwise).
enum class CalcGauge {
    tries,        // tries mod 1000
    unsuccessful, // unsuccessful tries
    extra,        // extra tries
    rounds,       // range = rounds
    pooled,       // rounds of the pooled sub-calculation
    bestkind,     // per condition kind 0..4, the best distribution so far
    currentkind,  // per condition kind 0..4, the distribution being improved
    bestlevel,    // per level of equal tips 0..20, the best distribution so far
    currentlevel, // per level of equal tips 0..20, the distribution being improved
};

// The texts of the calculation window.
enum class CalcLabel {
    tries,
    rounds,
    pooled,
    result,       // the result of the last calculation
    best,         // the best round
    difference,   // the difference to the best round
    round,        // the current round
    bestkind,     // per condition kind 0..4
    currentkind,  // per condition kind 0..4
    bestlevel,    // per level of equal tips 0..20
    currentlevel, // per level of equal tips 0..20
    status,       // status bar fields 0 and 1
};

// How a condition gauge is coloured.
enum class CalcColour { normal, red, lightgrey };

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
    // Milliseconds of a clock that never goes back or jumps: for durations and timed steps.
    virtual int64_t now() = 0;
    // Milliseconds since 1970, from the wall clock: for seeds only.
    virtual int64_t wallclock() = 0;
    // Opens the progress dialog of long work, captioned with the program's name, at 0 of maximum.
    virtual void openprogress(const wxString& message, int maximum) = 0;
    // Moves the open progress dialog to value; false once the user has asked to stop.
    virtual bool updateprogress(int value) = 0;
    // Closes the progress dialog; nothing when none is open.
    virtual void closeprogress() = 0;

    // The command flags of the window of the running calculation.
    virtual CalculationFlags& calcflags() = 0;
    // Enables or disables one command in the calculation window's menu bar and tool bar.
    virtual void calcenablecommand(int id, bool enable) = 0;
    // Sets a gauge or bar of the calculation window; index is the kind or level, else 0.
    virtual void calcsetgauge(CalcGauge gauge, int index, int value, CalcColour colour) = 0;
    // Sets a text of the calculation window; index is the kind, level or status field, else 0.
    virtual void calcsetlabel(CalcLabel label, int index, const wxString& text) = 0;
    // The width in pixels a text needs in a label of the calculation window.
    virtual int calctextwidth(const wxString& text) = 0;
    // Redraws the calculation window at once.
    virtual void calcrefresh() = 0;
};

// Installs the host (not owned); nullptr restores the quiet default that writes to stderr.
void installenginehost(EngineHost* host);
// The installed host, never null.
EngineHost& enginehost();
