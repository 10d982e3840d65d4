// The sweep in five document states: no document, the built-in example, the example calculated,
// a pooled 13-match round of 1,000 lines with conditions and a filter, and a ticket format in the
// format editor. Each ctest entry runs them in one language.
#include "sweep.h"

#include "chooserstate.h"
#include "formateditor.h"
#include "gtkmessages.h"
#include "startstates.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <string>

namespace {

// Commands the sweep never runs, and why.
const std::vector<SweepExemption>& leftout() {
    static const std::vector<SweepExemption> commands = {
        {"", ID_FILE_EXIT, "ends the program, which the sweep's other states still need"},
        {"MainFrame", ID_WINDOW_CLOSE, "closes the main frame, which ends the program"},
        {"", ID_CALCULATE, "long work: the 1,000-line round is not calculated again", true},
        {"CalculationFrame", ID_CALCULATIONWINDOW_CALCULATE,
         "long work: the 1,000-line round is not calculated again", true},
        {"", ID_POTENTIAL, "long work: no potential search on the 1,000-line round", true},
    };
    return commands;
}

void report(const char* state) {
    const SweepFigures& figures = sweepfigures();
    std::printf("sweep %s: %zu windows, %zu commands, %d runs so far\n", state,
                figures.windows.size(), figures.commands.size(), figures.runs);
}

void sweep(const wxString& state, bool longwork) {
    Sweep sweep(state, longwork, leftout());
    sweep.walk(g_frame);
    report(state.utf8_str());
}

} // namespace

TEST(Sweep, NoDocument) {
    ASSERT_TRUE(startstates::enter(startstates::NoDocument));
    sweep(wxT("no document"), true);
}

TEST(Sweep, TheExample) {
    ASSERT_TRUE(startstates::enter(startstates::Example));
    sweep(wxT("the example"), true);
}

TEST(Sweep, TheExampleCalculated) {
    ASSERT_TRUE(startstates::enter(startstates::ExampleCalculated));
    sweep(wxT("the example calculated"), true);
}

TEST(Sweep, APooledRoundOf1000Lines) {
    ASSERT_TRUE(startstates::enter(startstates::PooledRound));
    ASSERT_EQ(startstates::current()->m_iPooledCount, 3);
    sweep(wxT("a pooled round of 1,000 lines"), false);
}

TEST(Sweep, ATicketFormatInTheFormatEditor) {
    ASSERT_TRUE(startstates::enter(startstates::FormatInEditor));
    FormatEditor* editor = startstates::formateditor();
    ASSERT_NE(editor, nullptr);
    Sweep sweep(wxT("a ticket format in the format editor"), true, leftout());
    sweep.walk(editor);
    if (startstates::formateditor())
        sweep.walk(g_frame);
    report("format editor");
}

namespace {

// The figures of the whole run, for the note on what the sweep covers: printed once every state
// of the run was swept.
class FiguresEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        const SweepFigures& figures = sweepfigures();
        for (const wxString& line : figures.leftout)
            std::printf("left out: %s\n", static_cast<const char*>(line.utf8_str()));
        for (const wxString& window : figures.windows)
            std::printf("window: %s\n", static_cast<const char*>(window.utf8_str()));
        std::printf("sweep: %zu windows, %zu commands, %d runs, %d printed to a file\n",
                    figures.windows.size(), figures.commands.size(), figures.runs, figures.printed);
    }
};

[[maybe_unused]] ::testing::Environment* const figuresenvironment =
    ::testing::AddGlobalTestEnvironment(new FiguresEnvironment);

} // namespace

namespace {

bool found(const std::vector<LayoutFinding>& findings, const wxString& check) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const LayoutFinding& finding) { return finding.check == check; });
}

std::string listed(const std::vector<LayoutFinding>& findings) {
    wxString text;
    for (const LayoutFinding& finding : findings)
        text += finding.check + wxT(": ") + finding.what + wxT("\n");
    return text.utf8_string();
}

} // namespace

// The one checker of the sweep and the tests finds each kind of fault it is for, in controls a
// sizer placed and in controls placed by hand (two check boxes on a pitch lower than their
// height, a control half out of its group box), and the window off the work area; a whole
// layout, a group box with its content, gives none.
TEST(LayoutCheck, FindsEachKindOfFault) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("layout"));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* first = new wxButton(panel, wxID_ANY, wxT("first"));
    auto* second = new wxButton(panel, wxID_ANY, wxT("second"));
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, wxT("group"));
    auto* held = new wxButton(group->GetStaticBox(), wxID_ANY, wxT("held"));
    group->Add(held);
    // A panel whose controls are placed by hand, one under the other.
    auto* hand = new wxPanel(panel);
    auto* upper = new wxCheckBox(hand, wxID_ANY, wxT("upper"));
    auto* lower = new wxCheckBox(hand, wxID_ANY, wxT("lower"));
    const wxSize box = upper->GetBestSize();
    upper->SetSize(0, 0, box.x, box.y);
    lower->SetSize(0, box.y, box.x, box.y);
    hand->SetMinSize(wxSize(box.x, 2 * box.y));
    sizer->Add(first);
    sizer->Add(second);
    sizer->Add(group);
    sizer->Add(hand);
    panel->SetSizer(sizer);
    frame->SetClientSize(sizer->ComputeFittingClientSize(frame) + wxSize(20, 20));
    frame->Show();
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    ASSERT_EQ(listed(checklayout(frame)), "");

    const wxPoint placed = frame->GetPosition();
    const wxRect whole = first->GetRect();
    const wxRect area = workarea(frame);
    struct Case {
        const char* fault;
        wxString check;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"a laid-out button lower than its minimum", wxT("squeezed"),
         [&] { first->SetSize(whole.x, whole.y, whole.width, 9); }},
        {"a check box placed by hand lower than its text", wxT("squeezed"),
         [&] { lower->SetSize(0, box.y, box.x, box.y / 2); }},
        {"a button over its neighbour", wxT("overlap"),
         [&] { second->Move(whole.GetPosition() + wxPoint(5, 0)); }},
        {"check boxes placed by hand a pixel too close", wxT("overlap"),
         [&] { lower->Move(0, box.y - 1); }},
        {"a control half out of its group box", wxT("overlap"),
         [&] { first->Move(group->GetStaticBox()->GetPosition() + wxPoint(-5, 10)); }},
        {"a button out of its panel", wxT("outside"),
         [&] { second->Move(panel->GetClientSize().x - 5, 0); }},
        {"the window off the work area", wxT("off the work area"),
         [&] {
             frame->Move(area.GetRight() - 60, area.y + 40);
             // Off the work area on purpose: it cannot settle, only be placed there.
             EXPECT_TRUE(pumpuntil([&] { return !area.Contains(shownrect(frame)); }))
                 << "never moved off the work area";
         }},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.fault);
        fault.spoil();
        const std::vector<LayoutFinding> findings = checklayout(frame);
        EXPECT_TRUE(found(findings, fault.check)) << listed(findings);
        // Whole again for the next case.
        panel->Layout();
        upper->SetSize(0, 0, box.x, box.y);
        lower->SetSize(0, box.y, box.x, box.y);
        frame->Move(placed);
        ASSERT_TRUE(windowlayout::awaitsettled(frame));
        ASSERT_EQ(listed(checklayout(frame)), "");
    }
    frame->Destroy();
    pumpuntil(destroyedwindowsgone);
}

// A control is within reach where it lies on the work area, or where the scrolled windows around
// it can bring it there: one scrolled out of view is, one beyond the scrolled area, one cut off by
// its panel and one of a window half off the work area are not.
TEST(LayoutCheck, FindsControlsOutOfReach) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("reach"));
    auto* scrolled = new wxScrolledWindow(frame);
    auto* far = new wxButton(scrolled, wxID_ANY, wxT("far"));
    const wxSize button = far->GetBestSize();
    scrolled->SetScrollRate(10, 10);
    scrolled->SetVirtualSize(4 * button.x, 12 * button.y);
    frame->SetClientSize(4 * button.x, 4 * button.y);
    // Below the view, at the foot of the scrolled area (which its focus may scroll to).
    far->SetSize(0, 11 * button.y, button.x, button.y);
    frame->Show();
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    ASSERT_EQ(listed(checklayout(frame)), "") << "scrolled out of view, within reach";

    const wxPoint placed = frame->GetPosition();
    const wxRect area = workarea(frame);
    struct Case {
        const char* fault;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"beyond the scrolled area",
         [&] { far->Move(scrolled->CalcScrolledPosition(wxPoint(0, 13 * button.y))); }},
        {"the window half off the work area, the control in view",
         [&] {
             far->Move(scrolled->CalcScrolledPosition(wxPoint(3 * button.x, 0)));
             scrolled->Scroll(0, 0);
             frame->Move(area.GetRight() + 1 - 2 * button.x, area.y + 40);
             // Half off the work area on purpose: it cannot settle, only be placed there.
             EXPECT_TRUE(pumpuntil([&] { return !area.Contains(shownrect(frame)); }))
                 << "never moved off the work area";
         }},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.fault);
        fault.spoil();
        const std::vector<LayoutFinding> findings = checklayout(frame);
        EXPECT_TRUE(found(findings, wxT("unreachable"))) << listed(findings);
        // A child of a scrolled window is placed on its view.
        far->Move(scrolled->CalcScrolledPosition(wxPoint(0, 11 * button.y)));
        frame->Move(placed);
        ASSERT_TRUE(windowlayout::awaitsettled(frame));
        ASSERT_EQ(listed(checklayout(frame)), "");
    }
    frame->Destroy();
    pumpuntil(destroyedwindowsgone);
}

namespace {

// Logs a critical message in GTK's domain, as GTK does.
void gtkcritical(const char* message) {
    using Log = void (*)(const char*, int, const char*, ...);
    static const auto log = reinterpret_cast<Log>(dlsym(RTLD_DEFAULT, "g_log"));
    ASSERT_NE(log, nullptr);
    log("Gtk", gtkmessages::kCritical, "%s", message);
}

} // namespace

// The two messages of GTK's file chooser that come from its own icons pass only while a chooser
// of the test is open or has just closed; anywhere else, like any GTK critical, they fail the
// test.
TEST(GtkMessages, TheChooserIconMessagesPassOnlyBesideAChooser) {
    const char* const messages[] = {
        "invalid unclassed pointer in cast to 'GtkImage'",
        "gtk_image_set_from_gicon: assertion 'GTK_IS_IMAGE (image)' failed",
    };
    const chooserstate::Activity kept = chooserstate::activity();
    chooserstate::activity() = chooserstate::Activity();
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        EXPECT_NONFATAL_FAILURE(gtkcritical(message), message);
    }
    // A chooser shown for real and closed by its Cancel, as a user does.
    wxFileDialog files(g_frame, wxT("Open"), wxGetHomeDir());
    dialogs().answers.push_back([](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog] {
            waitforchooser(dynamic_cast<wxFileDialog*>(dialog));
            dialog->EndModal(wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
    EXPECT_EQ(files.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(chooserstate::recent());
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            gtkcritical(message);
        }
        EXPECT_EQ(failures.size(), 0);
    }
    // Any other critical fails the test beside a chooser too.
    EXPECT_NONFATAL_FAILURE(gtkcritical("gtk_widget_size_allocate: assertion failed"),
                            "gtk_widget_size_allocate");
    chooserstate::activity() = kept;
}

// A chooser sent to another folder has not settled until its path bar shows that folder with
// every icon arrived: a test that acted before would have GTK abort.
TEST(GtkMessages, AChooserSettlesOnlyOnceItsPathBarShowsItsFolder) {
    ScratchFolder folder;
    const wxString path = folder.file(wxT("chosen.qpl"));
    wxFFile(path, wxT("w")).Write(wxT("x"));
    wxFileDialog files(g_frame, wxT("Open"), wxGetHomeDir());
    bool home = false, atonce = true, moved = false;
    dialogs().answers.push_back([&](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [&, dialog] {
            home = waitforchooser(&files, wxGetHomeDir());
            files.SetPath(path);
            atonce = chooserstate::settled(files.m_widget, std::string(folder.path().utf8_str()));
            moved = waitforchooser(&files, folder.path());
            dialog->EndModal(wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
    EXPECT_EQ(files.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(home);
    EXPECT_FALSE(atonce) << "its path bar is built in the background";
    EXPECT_TRUE(moved);
}
