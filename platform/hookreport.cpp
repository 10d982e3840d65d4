#include "hookreport.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

struct Reports {
    std::set<std::string> hooks;
    std::vector<wxString> unwritten;
    std::function<void(const wxString&)> writer;
};

Reports& reports() {
    static Reports state;
    return state;
}

} // namespace

void reporthookfailure(const char* hook, const wxString& reason) {
    Reports& state = reports();
    if (!hook || !state.hooks.insert(hook).second)
        return;
    const wxString line =
        wxString::Format(wxT("Toolkit hook \"%s\" does not take effect: %s"), hook, reason);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", static_cast<const char*>(line.utf8_str()));
    std::fflush(stderr);
#endif
    if (state.writer)
        state.writer(line);
    else
        state.unwritten.push_back(line);
}

void sethookreportwriter(std::function<void(const wxString&)> writer) {
    Reports& state = reports();
    state.writer = std::move(writer);
    if (!state.writer)
        return;
    for (const wxString& line : state.unwritten)
        state.writer(line);
    state.unwritten.clear();
}
