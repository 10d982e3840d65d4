#pragma once
// Names as users write them, which every label, check box and menu item must show as written:
// an "&" there marks no key. And the lines the library logs meanwhile: a label it cannot read
// (one that ends in a lone "&") it reports as a debug line, into the session log and onto stderr.

#include "mainframe.h"
#include "poolsdocument.h"

#include <wx/log.h>
#include <wx/string.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

// Blanks around an "&", a doubled one, one between letters and GTK's own mark.
inline const wchar_t* const kWrittenNames[] = {L"Brighton & Hove", L"&&", L"A&B", L"A_B"};

// Names the document's first matches as written, one name each, and then runs the main frame's
// commands, each as the menu runs it, so that their windows show the names.
inline void showwrittennames(PoolsDocument& document, std::initializer_list<int> commands) {
    for (size_t m = 0; m < std::size(kWrittenNames); ++m)
        document.m_apMatches[m]->setname(kWrittenNames[m]);
    for (int id : commands)
        g_frame->ProcessCommand(id);
}

// A text as a failure prints it readably.
inline std::string utf8(const wxString& text) {
    return text.utf8_string();
}

// Takes every line handed to the library's log while it lives, debug lines included, and passes
// none on. The lines are kept as UTF-8, which a failure prints as text.
class LoggedLines : public wxLog {
public:
    LoggedLines() : m_pPrevious(wxLog::SetActiveTarget(this)), m_level(wxLog::GetLogLevel()) {
        wxLog::SetLogLevel(wxLOG_Max);
    }
    ~LoggedLines() override {
        wxLog::SetActiveTarget(m_pPrevious);
        wxLog::SetLogLevel(m_level);
    }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override {
        lines.push_back(text.utf8_string());
    }

private:
    wxLog* m_pPrevious;
    wxLogLevel m_level;
};
