// Windows closed while a calculation starts, runs and ends: the calculation window or the main
// frame, by the window manager's close button or Alt+F4, the questions answered each way (a
// cancel is what Escape answers). Whatever the user does, the program lives on or quits as they
// answered, and the document stays open or closes, saved or not, as they answered.
#include "apprun.h"
#include "calculationframe.h"
#include "commandids.h"
#include "docmanager.h"
#include "exampledocument.h"
#include "guitest.h"
#include "keys.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "script.h"
#include "shellhost.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// When the window is closed, which one and how: "first" at the calculation's first yield,
// "round" during its second round, "end" once it has ended; "main" or "calc"; "request" as the
// window manager's close button asks, "altf4" through the window manager's key. (Alt+F4 reaches
// the program as the same request; the simulated key runs the event loop itself, which it must
// not inside a yield of the rounds.)
struct CloseCase {
    const char* when;
    const char* target;
    const char* how;
    bool changed; // the document has unsaved changes before the calculation
    std::vector<std::string> answers;
    // What the user is asked, in order: "stop", "quit" (stop before you quit) or "save".
    std::vector<std::string> questions;
    bool lives;      // the program is still running
    bool open;       // the document is still open
    bool allrounds;  // the calculation ran all its rounds
    bool calcwindow; // the calculation window is still open
    bool saved;      // the file holds the calculated lines
};

std::string readfile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> readreport(const fs::path& path) {
    std::map<std::string, std::string> report;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            report[line.substr(0, tab)] +=
                (report.count(line.substr(0, tab)) ? "," : "") + line.substr(tab + 1);
    }
    return report;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

} // namespace

TEST(CalculationClose, TheProgramLivesAndTheDocumentGoesAsTheUserAnswered) {
    const std::vector<CloseCase> cases = {
        // At the first yield the calculation already runs: the program refuses to quit, the
        // window asks whether to stop.
        {"first", "main", "request", false, {"ok"}, {"quit"}, true, true, true, true, false},
        // With unsaved changes it refuses before it would ask to save them; the answers left
        // over are the stop and save questions' of a close that went ahead.
        {"first",
         "main",
         "request",
         true,
         {"cancel", "no"},
         {"quit"},
         true,
         true,
         true,
         true,
         false},
        {"first", "main", "altf4", false, {"ok"}, {"quit"}, true, true, true, true, false},
        {"first", "calc", "request", false, {"cancel"}, {"stop"}, true, true, true, true, false},
        {"first", "calc", "altf4", false, {"yes"}, {"stop"}, true, true, false, true, false},
        {"first", "calc", "altf4", false, {"no"}, {"stop"}, true, true, true, true, false},
        // During a round.
        {"round", "main", "request", false, {"ok"}, {"quit"}, true, true, true, true, false},
        {"round", "calc", "request", false, {"yes"}, {"stop"}, true, true, false, true, false},
        {"round", "calc", "request", false, {"cancel"}, {"stop"}, true, true, true, true, false},
        // Once it ended the window closes without a word, and the program asks to save.
        {"end", "calc", "request", false, {}, {}, true, true, true, false, false},
        {"end", "calc", "altf4", false, {}, {}, true, true, true, false, false},
        {"end", "main", "request", false, {"no"}, {"save"}, false, false, true, false, false},
        {"end", "main", "altf4", false, {"cancel"}, {"save"}, true, true, true, false, false},
        {"end", "main", "altf4", false, {"yes"}, {"save"}, false, false, true, false, true},
    };
    for (const CloseCase& c : cases) {
        const std::string name = std::string(c.when) + " " + c.target + " " + c.how +
                                 (c.changed ? " changed " : " ") + joined(c.answers);
        AppRun app;
        const fs::path document = app.files() / "round.qpl";
        std::ofstream(document, std::ios::binary)
            .write(reinterpret_cast<const char*>(g_aucExampleDocument),
                   static_cast<std::streamsize>(g_stExampleDocumentSize));
        const std::string before = readfile(document);
        setenv("QPL_CLOSECASE",
               (std::string(c.when) + "," + c.target + "," + c.how + "," + (c.changed ? "1" : "0"))
                   .c_str(),
               1);
        EXPECT_EQ(app.run({document.string()}, "ChildCalculationClose", c.answers), 0) << name;
        unsetenv("QPL_CLOSECASE");
        std::map<std::string, std::string> report = readreport(app.home() / "close.txt");
        EXPECT_EQ(report["questions"], joined(c.questions)) << name;
        EXPECT_EQ(report["lives"], c.lives ? "1" : "0") << name;
        EXPECT_EQ(report["open"], c.open ? "1" : "0") << name;
        EXPECT_EQ(report["allrounds"], c.allrounds ? "1" : "0") << name;
        EXPECT_EQ(report["calcwindow"], c.calcwindow ? "1" : "0") << name;
        EXPECT_EQ(readfile(document) != before, c.saved) << name;
    }
}

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

// What the user was asked, by the first words of each question.
std::string questionsasked(size_t from) {
    std::vector<std::string> asked;
    for (size_t i = from; i < dialogs().shown.size(); ++i) {
        const wxString& text = dialogs().shown[i].message;
        if (text.StartsWith(wxT("Do you really want to stop the calculation?")))
            asked.push_back("stop");
        else if (text.StartsWith(wxT("Please stop the calculation")))
            asked.push_back("quit");
        else if (text.Contains(wxT("save changes")))
            asked.push_back("save");
        else
            asked.push_back(std::string(text.utf8_str()));
    }
    return joined(asked);
}

bool mainframelives() {
    return g_frame && !wxTheApp->IsScheduledForDestruction(g_frame);
}

// Asks the window to close as the window manager's close button does.
void requestclose(wxWindow* window) {
    using CloseWindow = void (*)(void*);
    static const auto closewindow =
        reinterpret_cast<CloseWindow>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
    if (closewindow && window)
        closewindow(window->GetHandle());
}

} // namespace

TEST(ChildCalculationClose, Case) {
    const char* closecase = std::getenv("QPL_CLOSECASE");
    ASSERT_NE(closecase, nullptr);
    std::vector<std::string> parts;
    std::stringstream stream(closecase);
    for (std::string part; std::getline(stream, part, ',');)
        parts.push_back(part);
    ASSERT_EQ(parts.size(), 4u);
    const std::string when = parts[0], target = parts[1], how = parts[2];

    wxWeakRef<PoolsDocument> document(
        dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument()));
    ASSERT_NE(document.get(), nullptr);
    wxGetApp().options().bFixedRandomSeedActive = true;
    // Lines enough that a round lasts a moment, rounds enough to see a stop.
    document->setlinecount(40);
    document->m_iRounds = 5;
    document->refreshderiveddata();
    document->Modify(parts[3] == "1");
    // The answers the parent gave wait in the recorder; what was shown before is no question of
    // this case.
    const size_t asked = dialogs().shown.size();

    wxWeakRef<wxFrame> calc;
    int rounds = 0;
    int passed = 0;
    auto closing = [&]() -> wxTopLevelWindow* {
        if (target == "main")
            return g_frame;
        return calc.get();
    };
    // The close the user makes, as the window manager passes it on: Alt+F4 goes to the active
    // window.
    auto close = [&] {
        if (how == "request")
            requestclose(closing());
        else
            wxUIActionSimulator().Char(WXK_F4, wxMOD_ALT);
    };
    // Before Alt+F4 the window is brought to the front. A step may run inside a yield of the
    // calculation, where it must not run the event loop itself: it asks again until it holds.
    auto front = [&] {
        wxTopLevelWindow* window = closing();
        if (how != "altf4" || !window)
            return true;
        if (window->IsActive())
            return true;
        window->Raise();
        return false;
    };
    // The close has been handled: its question was asked or its window is going.
    auto handled = [&] {
        if (dialogs().shown.size() > asked)
            return true;
        return target == "main" ? !mainframelives() : !calc;
    };

    auto* host = dynamic_cast<ShellHost*>(&enginehost());
    ASSERT_NE(host, nullptr);
    bool fired = false;
    if (when == "first")
        // The first yield the calculation makes: the close arrives while it runs. Afterwards
        // the event loop runs at about the pace the program's own yield keeps.
        host->setyieldhook([&] {
            wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            if (loop && loop->IsYielding())
                return;
            if (!fired && document && document->m_pCalculationFrame) {
                fired = true;
                calc = dynamic_cast<CalculationFrame*>(document->m_pCalculationFrame);
                if (how == "altf4")
                    activate(closing());
                close();
                const Deadline end(10000);
                while (!handled() && !end.passed()) {
                    wxTheApp->Yield(true);
                    wxMilliSleep(5);
                }
                return;
            }
            static int64_t next = 0;
            if (steadymillis() >= next) {
                wxTheApp->Yield(true);
                next = steadymillis() + 25;
            }
        });

    auto ended = [&] {
        return !document ||
               (!document->m_bCalculationRunning && calc &&
                dynamic_cast<CalculationFrame*>(calc.get())->m_flags.m_iStopCalculation);
    };
    auto keep = [&] {
        if (document) {
            rounds = document->m_iRounds;
            passed = document->m_iRoundIndex;
        }
    };
    std::vector<Script::Step> steps = {
        post([] { g_frame->ProcessCommand(ID_CALCULATE); }),
        [&] {
            if (document && document->m_pCalculationFrame)
                calc = dynamic_cast<CalculationFrame*>(document->m_pCalculationFrame);
            return calc || !document;
        },
    };
    if (when == "round") {
        steps.push_back([&] { return document && document->m_iRoundIndex >= 1; });
        steps.push_back(front);
        steps.push_back(once(close));
        steps.push_back(handled);
    }
    steps.push_back([&] {
        if (!ended())
            return false;
        keep();
        return true;
    });
    if (when == "end") {
        steps.push_back(front);
        steps.push_back(once(close));
        steps.push_back(handled);
    }
    // What the answer set off has happened: the program or the window is gone, or nothing is
    // left to come.
    steps.push_back([&] { return !mainframelives() ? g_frame == nullptr : settle(0); });
    Script script;
    const bool finished = script.run(steps);
    host->setyieldhook(nullptr);
    EXPECT_TRUE(finished) << "step " << script.failed;
    EXPECT_TRUE(fired || when != "first");

    std::ofstream report(childreportfile().parent_path() / "close.txt");
    report << "questions\t" << questionsasked(asked) << '\n';
    report << "lives\t" << (mainframelives() ? 1 : 0) << '\n';
    report << "open\t" << (document ? 1 : 0) << '\n';
    report << "allrounds\t" << (rounds > 0 && passed == rounds ? 1 : 0) << '\n';
    report << "calcwindow\t" << (calc && !wxTheApp->IsScheduledForDestruction(calc) ? 1 : 0)
           << '\n';
    dialogs().clear();
}
