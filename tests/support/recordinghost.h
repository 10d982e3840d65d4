#pragma once
// An engine host for tests: records what the engine says, answers questions from a queue and
// counts the calls that have no visible result.

#include "enginehost.h"

#include <deque>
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
    int64_t clock = 0; // milliseconds since 1970 that now() reports
    AppOptions appoptions;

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
    void yield() override { ++yields; }
    int64_t now() override { return clock; }

    void clear() { *this = RecordingHost(); }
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
