#pragma once
// An engine host for tests: records what the engine says, answers questions from a queue and
// counts the calls that have no visible result.

#include "enginehost.h"

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

struct RecordedMessage {
    wxString text;
    wxString caption;
};

class RecordingHost : public EngineHost {
public:
    std::vector<wxString> logs;
    std::vector<RecordedMessage> messages;
    std::vector<RecordedMessage> questions;
    std::vector<RecordedMessage> fatals;
    std::deque<bool> answers; // answered in order; "no" once empty
    int bells = 0;
    int yields = 0;
    int64_t clock = 0;     // milliseconds of the steady clock that now() reports
    int64_t clockstep = 0; // now() moves the clock on by this much after every reading
    int64_t wall = 0;      // milliseconds since 1970 that wallclock() reports
    AppOptions appoptions;

    // The calculation window: flags a test sets (also from onyield, as the window's commands
    // would while the event loop runs) and what the engine showed.
    CalculationFlags flags;
    std::function<void(RecordingHost&)> onyield;
    int nestedyields = 0;
    std::vector<std::pair<int, bool>> commands;
    std::map<std::pair<CalcGauge, int>, int> gauges;
    std::map<std::pair<CalcGauge, int>, CalcColour> colours;
    std::map<std::pair<CalcLabel, int>, wxString> labels;
    int refreshes = 0;
    int charwidth = 0; // calctextwidth: pixels per character

    // Progress dialogs: one record per dialog opened; each update takes the next answer of
    // stops (true asks to stop), and goes on once the queue is empty.
    struct Progress {
        wxString message;
        int maximum = 0;
        std::vector<int> values;
        bool closed = false;
    };
    std::vector<Progress> progress;
    std::deque<bool> stops;

    const AppOptions& options() override { return appoptions; }

    void log(const wxString& text) override { logs.push_back(text); }
    void message(const wxString& text, const wxString& caption) override {
        messages.push_back({text, caption});
    }
    bool ask(const wxString& text, const wxString& caption) override {
        questions.push_back({text, caption});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void fatal(const wxString& text, const wxString& caption) override {
        fatals.push_back({text, caption});
    }
    void bell() override { ++bells; }
    void yield() override {
        ++yields;
        if (m_yielding) {
            ++nestedyields;
            return;
        }
        m_yielding = true;
        if (onyield)
            onyield(*this);
        m_yielding = false;
    }
    int64_t now() override {
        const int64_t reading = clock;
        clock += clockstep;
        return reading;
    }
    int64_t wallclock() override { return wall; }
    CalculationFlags& calcflags() override { return flags; }
    void calcenablecommand(int id, bool enable) override { commands.emplace_back(id, enable); }
    void calcsetgauge(CalcGauge gauge, int index, int value, CalcColour colour) override {
        gauges[{gauge, index}] = value;
        colours[{gauge, index}] = colour;
    }
    void calcsetlabel(CalcLabel label, int index, const wxString& text) override {
        labels[{label, index}] = text;
    }
    int calctextwidth(const wxString& text) override {
        return static_cast<int>(text.length()) * charwidth;
    }
    void calcrefresh() override { ++refreshes; }
    void openprogress(const wxString& message, int maximum) override {
        progress.push_back({message, maximum, {}, false});
    }
    bool updateprogress(int value) override {
        if (!progress.empty())
            progress.back().values.push_back(value);
        if (stops.empty())
            return true;
        const bool stop = stops.front();
        stops.pop_front();
        return !stop;
    }
    void closeprogress() override {
        if (!progress.empty())
            progress.back().closed = true;
    }

    // What a gauge or label last showed; -1 or "(none)" when never set.
    int gauge(CalcGauge which, int index = 0) const {
        const auto it = gauges.find({which, index});
        return it == gauges.end() ? -1 : it->second;
    }
    wxString label(CalcLabel which, int index = 0) const {
        const auto it = labels.find({which, index});
        return it == labels.end() ? wxString("(none)") : it->second;
    }

    void clear() { *this = RecordingHost(); }

private:
    bool m_yielding = false;
};

// Installs a fresh recorder for the lifetime of a test and restores the previous host after.
class ScopedRecordingHost {
public:
    ScopedRecordingHost() : m_previous(&enginehost()) { installenginehost(&host); }
    ~ScopedRecordingHost() { installenginehost(m_previous); }
    ScopedRecordingHost(const ScopedRecordingHost&) = delete;
    ScopedRecordingHost& operator=(const ScopedRecordingHost&) = delete;
    RecordingHost host;

private:
    EngineHost* m_previous;
};
