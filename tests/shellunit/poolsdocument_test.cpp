// The pools document's handling of its tool windows and of the decimation state, without a
// display: the windows are stand-ins that record what the document asks of them.
#include "commandids.h"
#include "documenttoolwindow.h"
#include "poolsdocument.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include <string>
#include <vector>

namespace {

// A tool window without a window: every request is written into a shared journal.
class FixtureWindow : public wxObject, public DocumentToolWindow {
public:
    FixtureWindow(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name)) {}

    void reload() override { note("reload"); }
    bool queryclose() override {
        note("query");
        return !m_bRefuseClose;
    }
    void showwindow() override { note("show"); }
    void raisewindow() override { note("raise"); }
    void closewindow() override { note("close"); }
    void destroywindow() override { note("destroy"); }

    bool m_bRefuseClose = false;

private:
    void note(const char* what) { m_journal.push_back(m_name + " " + what); }

    std::vector<std::string>& m_journal;
    std::string m_name;
};

// A document with every tool window open.
struct DocumentWithWindows {
    struct Slot {
        DocumentToolWindow* PoolsDocument::*member;
        const char* name;
        int id; // the window's id as a change source; 0 for the windows that always reload
    };
    static constexpr Slot slots[] = {
        {&PoolsDocument::m_pOptionsFrame, "options", ID_OPTIONSFRAME},
        {&PoolsDocument::m_pInputFrame, "input", ID_INPUTFRAME},
        {&PoolsDocument::m_pStatisticsFrame, "statistics", 0},
        {&PoolsDocument::m_pConditionsFrame, "conditions", ID_CONDITIONSFRAME},
        {&PoolsDocument::m_pOverbettingFrame, "overbetting", ID_OVERBETTINGFRAME},
        {&PoolsDocument::m_pPoolingFrame, "pooling", ID_POOLINGFRAME},
        {&PoolsDocument::m_pStdFilterFrame, "standard", ID_STANDARDFILTERFRAME},
        {&PoolsDocument::m_pProFilterFrame, "professional", ID_PROFESSIONALFILTERFRAME},
        {&PoolsDocument::m_pDecimationFrame, "decimation", ID_DECIMATIONFRAME},
        {&PoolsDocument::m_pChartsFrame, "charts", 0},
        {&PoolsDocument::m_pPotentialFrame, "potential", 0},
        {&PoolsDocument::m_pCalculationFrame, "calculation", -2},
    };

    DocumentWithWindows() {
        for (const Slot& slot : slots) {
            windows.push_back(std::make_unique<FixtureWindow>(journal, slot.name));
            document.*slot.member = windows.back().get();
        }
    }
    FixtureWindow& window(const char* name) {
        for (size_t i = 0; i < std::size(slots); ++i)
            if (std::string(slots[i].name) == name)
                return *windows[i];
        throw std::logic_error(name);
    }

    PoolsDocument document;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<FixtureWindow>> windows;
};

std::vector<std::string> reloadsexcept(const char* skipped) {
    std::vector<std::string> expected;
    for (const auto& slot : DocumentWithWindows::slots)
        if (slot.id != -2 && (!skipped || std::string(slot.name) != skipped))
            expected.push_back(std::string(slot.name) + " reload");
    return expected;
}

} // namespace

// Every open window reloads in the document's order but the one that made the change; the
// source id is then cleared. -1 and the temporary round of a pooled calculation reload nothing.
TEST(PoolsDocumentWindows, RefreshReloadsEveryWindowButTheSource) {
    for (const auto& source : DocumentWithWindows::slots) {
        if (source.id <= 0)
            continue;
        DocumentWithWindows fixture;
        fixture.document.m_iSourceWindowId = source.id;
        fixture.document.refreshframes();
        EXPECT_EQ(fixture.journal, reloadsexcept(source.name)) << source.name;
        EXPECT_EQ(fixture.document.m_iSourceWindowId, 0);
    }

    DocumentWithWindows fixture;
    fixture.document.refreshframes();
    EXPECT_EQ(fixture.journal, reloadsexcept(nullptr)) << "no source: every window";

    fixture.journal.clear();
    fixture.document.m_iSourceWindowId = -1;
    fixture.document.refreshframes();
    EXPECT_TRUE(fixture.journal.empty());
    EXPECT_EQ(fixture.document.m_iSourceWindowId, -1) << "stays suppressed";

    fixture.document.m_iSourceWindowId = 0;
    fixture.document.m_bPooledSubDocument = true;
    fixture.document.refreshframes();
    EXPECT_TRUE(fixture.journal.empty());
}

TEST(PoolsDocumentWindows, CloseDuringACalculationRingsAndClosesNothing) {
    ScopedRecordingHost recorder;
    DocumentWithWindows fixture;
    fixture.document.m_bCalculationRunning = true;
    EXPECT_FALSE(fixture.document.Close());
    EXPECT_EQ(recorder.host.bells, 1);
    EXPECT_TRUE(fixture.journal.empty());
    EXPECT_FALSE(fixture.document.m_bClosed);
    EXPECT_NE(fixture.document.m_pCalculationFrame, nullptr);
}

// The windows close in the document's order; the input window and the filter editors are
// asked first and may keep the document open, with the windows before them already closed.
TEST(PoolsDocumentWindows, CloseClosesTheWindowsInOrderAndStopsAtACancel) {
    const std::vector<std::string> order = {
        "calculation close", "input query",       "options close",      "conditions close",
        "charts close",      "standard query",    "professional query", "statistics close",
        "decimation close",  "overbetting close", "pooling close",      "potential close"};
    struct Case {
        const char* refusing;
        size_t journalled; // entries of the order up to the refusal
    };
    for (const Case& c : {Case{"input", 2}, Case{"standard", 6}, Case{"professional", 7}}) {
        DocumentWithWindows fixture;
        fixture.window(c.refusing).m_bRefuseClose = true;
        fixture.document.m_iSourceWindowId = -1;
        EXPECT_FALSE(fixture.document.Close()) << c.refusing;
        EXPECT_EQ(fixture.journal,
                  std::vector<std::string>(order.begin(),
                                           order.begin() + static_cast<long>(c.journalled)))
            << c.refusing;
        EXPECT_EQ(fixture.document.m_iSourceWindowId, 0);
        EXPECT_FALSE(fixture.document.m_bClosed);
        EXPECT_EQ(fixture.document.m_pInputFrame == nullptr, c.journalled > 2)
            << "a refusing input window stays known";
        EXPECT_NE(fixture.document.m_pPotentialFrame, nullptr);
    }

    ScopedRecordingHost recorder;
    DocumentWithWindows fixture;
    fixture.document.SetFilename(wxT("round.qpl"));
    EXPECT_TRUE(fixture.document.Close());
    EXPECT_EQ(fixture.journal, order);
    for (const auto& slot : DocumentWithWindows::slots)
        EXPECT_EQ(fixture.document.*slot.member, nullptr) << slot.name;
    EXPECT_TRUE(fixture.document.m_bClosed);
    ASSERT_FALSE(recorder.host.logs.empty());
    EXPECT_EQ(recorder.host.logs.back(), wxT("File round.qpl closed"));
}

namespace {

// A view that acts while its document closes, after the save question was answered, as a user
// may while a file chooser of Save As runs its loop.
class ClosingView : public wxView {
public:
    explicit ClosingView(std::function<void()> action) : m_action(std::move(action)) {}
    void OnDraw(wxDC*) override {}
    void OnClosingDocument() override { m_action(); }

private:
    std::function<void()> m_action;
};

} // namespace

// No tool window outlives a closing document: a command that would open one while the close
// runs opens none, and a window that appears all the same is closed with the document.
TEST(PoolsDocumentWindows, NoToolWindowOpensWhileTheDocumentCloses) {
    using Command = void (PoolsDocument::*)(wxCommandEvent&);
    struct Case {
        const char* name;
        Command command; // none: the window appears in its slot as if opened by another road
        WindowKind kind;
        DocumentToolWindow* PoolsDocument::*slot;
    };
    const Case cases[] = {
        {"input", &PoolsDocument::oninput, WindowKind::Input, &PoolsDocument::m_pInputFrame},
        {"options", &PoolsDocument::onoptions, WindowKind::Options,
         &PoolsDocument::m_pOptionsFrame},
        {"conditions", &PoolsDocument::onconditions, WindowKind::Conditions,
         &PoolsDocument::m_pConditionsFrame},
        {"standard", &PoolsDocument::onstandardfilter, WindowKind::StandardFilter,
         &PoolsDocument::m_pStdFilterFrame},
        {"professional", &PoolsDocument::onprofessionalfilter, WindowKind::ProfessionalFilter,
         &PoolsDocument::m_pProFilterFrame},
        {"pooling", &PoolsDocument::onpooling, WindowKind::Pooling,
         &PoolsDocument::m_pPoolingFrame},
        {"overbetting", &PoolsDocument::onoverbetting, WindowKind::OverUnderbetting,
         &PoolsDocument::m_pOverbettingFrame},
        {"charts", &PoolsDocument::oncharts, WindowKind::Charts, &PoolsDocument::m_pChartsFrame},
        {"decimation", &PoolsDocument::ondecimate, WindowKind::Decimation,
         &PoolsDocument::m_pDecimationFrame},
        {"potential", &PoolsDocument::onpotential, WindowKind::Potential,
         &PoolsDocument::m_pPotentialFrame},
        {"appearing potential", nullptr, WindowKind::Potential, &PoolsDocument::m_pPotentialFrame},
        {"appearing calculation", nullptr, WindowKind::Calculation,
         &PoolsDocument::m_pCalculationFrame},
        // Last: a calculation that went ahead would show its message boxes.
        {"calculation", &PoolsDocument::oncalculate, WindowKind::Calculation,
         &PoolsDocument::m_pCalculationFrame},
    };
    ScopedRecordingHost recorder;
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        std::vector<std::unique_ptr<FixtureWindow>> made;
        registerwindowfactory(c.kind, [&](const WindowRequest&) -> wxObject* {
            made.push_back(std::make_unique<FixtureWindow>(journal, c.name));
            return made.back().get();
        });
        // The document goes with its last view.
        auto& document = *new PoolsDocument;
        wxWeakRef<PoolsDocument> alive(&document);
        document.SetFilename(wxT("round.qpl"));
        document.m_iMatches = 13;
        document.m_bAnalysisAvailable = true;
        auto* view = new ClosingView([&] {
            if (c.command) {
                wxCommandEvent event;
                (document.*c.command)(event);
            } else {
                made.push_back(std::make_unique<FixtureWindow>(journal, c.name));
                document.*c.slot = made.back().get();
            }
        });
        view->SetDocument(&document);
        EXPECT_TRUE(document.Close()) << c.name;
        EXPECT_EQ(document.*c.slot, nullptr) << c.name;
        // A window that was made at all was closed again.
        EXPECT_TRUE(journal.empty() || journal.back() == std::string(c.name) + " close")
            << c.name << ": " << (journal.empty() ? std::string() : journal.back());
        if (c.command) {
            EXPECT_TRUE(made.empty()) << c.name;
        }
        delete view;
        EXPECT_EQ(alive.get(), nullptr) << c.name;
        registerwindowfactory(c.kind, {});
    }
}

// A second command raises the open window; no registered window, no window at all; the
// window is asked for with the document's title, id, position and size.
TEST(PoolsDocumentWindows, OpenOrRaiseThroughTheRegistry) {
    std::vector<std::string> journal;
    std::vector<WindowRequest> requests;
    std::vector<std::unique_ptr<FixtureWindow>> made;
    PoolsDocument document;
    document.SetTitle(wxT("round.qpl"));
    document.m_iMatches = 13;
    wxCommandEvent event;

    registerwindowfactory(WindowKind::Conditions, {});
    document.onconditions(event);
    EXPECT_EQ(document.m_pConditionsFrame, nullptr);

    registerwindowfactory(WindowKind::Conditions, [&](const WindowRequest& request) -> wxObject* {
        requests.push_back(request);
        made.push_back(std::make_unique<FixtureWindow>(journal, "conditions"));
        return made.back().get();
    });
    document.m_bToolWindowGuard = true;
    document.onconditions(event);
    EXPECT_TRUE(requests.empty()) << "a command under way refuses the next";
    document.m_bToolWindowGuard = false;

    document.onconditions(event);
    document.onconditions(event);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"conditions show", "conditions raise"}));
    EXPECT_EQ(document.m_pConditionsFrame, made.front().get());
    EXPECT_FALSE(document.m_bToolWindowGuard);
    const WindowRequest& request = requests.front();
    EXPECT_EQ(request.document, &document);
    EXPECT_EQ(request.id, ID_CONDITIONSFRAME);
    EXPECT_EQ(request.title, wxT("round.qpl: Conditions"));
    EXPECT_EQ(request.position, wxPoint(100, 50));
    EXPECT_EQ(request.size, wxSize(782, 332));

    document.forgettoolwindow(made.front().get());
    EXPECT_EQ(document.m_pConditionsFrame, nullptr);
    registerwindowfactory(WindowKind::Conditions, {});
}

// The commands of windows no library registered stay off; Calculate is off while a
// calculation runs, the analysis windows until a distribution was calculated.
TEST(PoolsDocumentWindows, CommandsNeedTheirWindowAndTheirState) {
    PoolsDocument document;
    auto enabled = [&document](int id) {
        wxUpdateUIEvent event(id);
        event.Enable(true);
        document.ProcessEventLocally(event);
        return event.GetEnabled();
    };
    auto factory = [](const WindowRequest&) -> wxObject* { return nullptr; };
    EXPECT_FALSE(enabled(ID_STATISTICS));
    EXPECT_FALSE(enabled(ID_CHARTS));
    registerwindowfactory(WindowKind::Statistics, factory);
    registerwindowfactory(WindowKind::Charts, factory);
    registerwindowfactory(WindowKind::Calculation, factory);
    EXPECT_TRUE(enabled(ID_STATISTICS));
    EXPECT_FALSE(enabled(ID_CHARTS)) << "no analysis yet";
    document.m_bAnalysisAvailable = true;
    EXPECT_TRUE(enabled(ID_CHARTS));
    EXPECT_TRUE(enabled(ID_CALCULATE));
    document.m_bCalculationRunning = true;
    EXPECT_FALSE(enabled(ID_CALCULATE));
    for (WindowKind kind : {WindowKind::Statistics, WindowKind::Charts, WindowKind::Calculation})
        registerwindowfactory(kind, {});
}

// The decimation window works on a copy: opening copies the committed state, cancelling drops
// the window's removals, applying takes them over and counts as a change only when a line's
// removal changed.
TEST(PoolsDocumentDecimation, WorkingAndCommittedState) {
    struct Case {
        const char* name;
        std::vector<uint8_t> before; // removal marks when the window opens
        std::vector<int> toggled;    // lines the window removes or takes back (bit 1)
        bool commit;
        std::vector<uint8_t> after;
        bool changed;
        int remaining;
    };
    const Case cases[] = {
        {"commit without change", {1, 0, 0, 0}, {}, true, {3, 0, 0, 0}, false, 3},
        {"commit a removal", {1, 0, 0, 0}, {2}, true, {3, 0, 3, 0}, true, 2},
        {"commit a line taken back", {1, 0, 0, 0}, {0}, true, {0, 0, 0, 0}, true, 4},
        {"cancel a removal", {1, 0, 0, 0}, {2, 0}, false, {1, 0, 0, 0}, false, 3},
        {"cancel stale window marks", {3, 2, 0, 0}, {}, false, {1, 0, 0, 0}, false, 3},
    };
    for (const Case& c : cases) {
        ScopedRecordingHost recorder;
        PoolsDocument document;
        const int lines = static_cast<int>(c.before.size());
        ASSERT_TRUE(document.setlinecount(lines));
        document.m_iLinesPresent = lines;
        document.m_iMatches = document.m_iMatchesInTips = 3;
        for (int i = 0; i < lines; ++i) {
            document.m_ppLines[i]->m_ucRemoved = c.before[static_cast<size_t>(i)];
            document.m_ppLines[i]->m_aiEqualsKept[1] = 10 + i;
        }
        document.rebuildremainingorders();
        document.m_aiDecimationClasses[4] = 7;
        document.m_apMatches[1]->m_aiDecimateCommitted[2] = 5;
        document.Modify(false);
        const int request = document.m_iPotentialRequest;

        document.begindecimation();
        EXPECT_EQ(document.m_iRemainingLinesWorking, document.m_iRemainingLines) << c.name;
        EXPECT_EQ(document.m_aiDecimationClassesWorking[4], 7) << c.name;
        EXPECT_EQ(document.m_apMatches[1]->m_aiDecimateWorking[2], 5) << c.name;
        EXPECT_EQ(document.m_ppLines[3]->m_aiEqualsRemaining[1], 13) << c.name;
        for (int line : c.toggled)
            document.m_ppLines[line]->m_ucRemoved ^= 2;

        bool changed = false;
        if (c.commit) {
            changed = document.commitdecimation();
        } else {
            document.canceldecimation();
            EXPECT_EQ(document.m_aiDecimationClassesWorking[4], 0) << c.name;
            EXPECT_EQ(document.m_apMatches[1]->m_aiDecimateWorking[2], 0) << c.name;
            EXPECT_EQ(document.m_ppLines[3]->m_aiEqualsRemaining[1], 0) << c.name;
        }
        std::vector<uint8_t> marks;
        for (int i = 0; i < lines; ++i)
            marks.push_back(document.m_ppLines[i]->m_ucRemoved);
        EXPECT_EQ(marks, c.after) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(document.IsModified(), c.changed) << c.name;
        EXPECT_EQ(document.m_iPotentialRequest, c.changed ? 8 : request) << c.name;
        EXPECT_EQ(document.m_abPotentialFlags[1], c.changed) << c.name;
        EXPECT_EQ(document.m_iRemainingLines, c.remaining) << c.name;
    }
}

TEST(PoolsDocumentState, ComplianceRequestsAndTheImportedSource) {
    ScopedRecordingHost recorder;
    struct Case {
        int index;
        bool checked;
        bool immediately;
        int code; // 2: nothing requested
    };
    for (const Case& c : {Case{0, true, true, 6}, Case{2, true, true, 6}, Case{3, true, true, 7},
                          Case{3, false, true, 2}, Case{1, true, false, 2}, Case{4, true, true, 2},
                          Case{-1, true, true, 2}}) {
        PoolsDocument document;
        std::fill_n(document.m_abPotentialChecks, 4, c.checked);
        recorder.host.appoptions.bComplianceImmediately = c.immediately;
        document.requestcompliancecheck(c.index);
        EXPECT_EQ(document.m_iPotentialRequest, c.code) << c.index;
        EXPECT_EQ(document.m_bRecheckRequested, c.code != 2) << c.index;
    }

    PoolsDocument document;
    document.SetFilename(wxT("lines.txt"));
    document.m_bCurrentStatus_IsAnImportedTextfile = true;
    document.m_iImportedTextState = 0;
    document.converttonativesource();
    EXPECT_TRUE(document.m_bCurrentStatus_IsAnImportedTextfile) << "agreeing tips stay imported";
    document.m_iImportedTextState = 1;
    document.converttonativesource();
    EXPECT_FALSE(document.m_bCurrentStatus_IsAnImportedTextfile);
    EXPECT_EQ(document.m_iImportedTextState, 0);
    ASSERT_FALSE(recorder.host.logs.empty());
    EXPECT_EQ(recorder.host.logs.back(),
              wxT("lines.txt: Source changed from imported text file to normal Quintiplex file"));
}

// The lines about a document name it as its window titles do: a document opened from a file has
// a path but no title, imported lines a title but no file until they are saved.
TEST(PoolsDocumentState, LogLinesNameTheDocumentAsItsWindowsDo) {
    ScopedRecordingHost recorder;
    struct Case {
        const wchar_t* title;
        const wchar_t* path;
        const wchar_t* name;   // in the lines of the document's changes
        const wchar_t* closed; // in the line of its close
    };
    for (const Case& c : {Case{L"", L"/home/user/pools/cup & league.qpl", L"cup & league.qpl",
                               L"/home/user/pools/cup & league.qpl"},
                          Case{L"unnamed1", L"", L"unnamed1", L"unnamed1"}}) {
        SCOPED_TRACE(c.name);
        PoolsDocument document;
        document.SetTitle(c.title);
        document.SetFilename(c.path);
        const std::string name = wxString(c.name).utf8_string();
        const auto last = [&recorder] { return recorder.host.logs.back().utf8_string(); };
        EXPECT_EQ(document.getdocumentname().utf8_string(), name) << "the import's own line";
        document.logchange(wxT("Pooling changed"));
        EXPECT_EQ(last(), name + ": Pooling changed");
        document.lognamed(wxT("%s: options changed"));
        EXPECT_EQ(last(), name + ": options changed");
        document.m_bCurrentStatus_IsAnImportedTextfile = true;
        document.m_iImportedTextState = 1;
        document.converttonativesource();
        EXPECT_EQ(last(),
                  name + ": Source changed from imported text file to normal Quintiplex file");
        ASSERT_TRUE(document.Close());
        EXPECT_EQ(last(), "File " + wxString(c.closed).utf8_string() + " closed");
    }
}

TEST(PoolsDocumentState, ARetiredCalculationWindowGoesWhenReplaced) {
    std::vector<std::string> journal;
    FixtureWindow first(journal, "first");
    FixtureWindow second(journal, "second");
    PoolsDocument document;
    document.setcalculationobject(&first);
    document.setcalculationobject(&second);
    document.setcalculationobject(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"first destroy", "second destroy"}));
}

// Hours, minutes, seconds and hundredths, each by integer division.
TEST(PoolsDocumentState, TimeSpentText) {
    struct Case {
        int64_t milliseconds;
        const char* text;
    };
    for (const Case& c :
         {Case{3723456, "time spent: 1:02:03,45"}, Case{0, "time spent: 0:00:00,00"},
          Case{59999, "time spent: 0:00:59,99"}, Case{36000000 * 3 + 5, "time spent: 30:00:00,00"}})
        EXPECT_EQ(PoolsDocument::calculationtimetext(c.milliseconds), wxString(c.text));
}
