// Every kind of window made as small as a user can make it, then large again: the window stops at
// the least size its content needs, no control covers another or runs out of its parent, and GTK
// warns of nothing (the test main fails a test on any GTK critical message).
#include "sweep.h"

#include "leastsize.h"
#include "openwindow.h"
#include "potentialframe.h"
#include "shellhelpers.h"
#include "toolframe.h"
#include "windowlayout.h"
#include "windowregistry.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <algorithm>
#include <set>

namespace {

enum class Start { NoDocument, Example, Calculated };

struct WindowCase {
    const char* name;
    Start start;
    int command;          // 0: the main frame itself; kDialog: the PDF settings dialog
    bool fitted = false;  // opens exactly as wide as its content
    bool scrolls = false; // its content scrolls: its least size is below the whole content's
    bool asks = false;    // may first ask a question, answered as offered (a help language)
};

using openwindow::kDialog;
using openwindow::opened;

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

void closetoolwindows() {
    for (wxWindow* window : wxTopLevelWindows)
        if (window != g_frame && Sweep::alive(window) && window->IsShown())
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
                Sweep::close(top);
}

void closeall() {
    closetoolwindows();
    dialogs().clear();
    documents().CloseDocuments(true);
    pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
}

// Answers the next modal dialog as offered, with its accepting button, once it runs.
void acceptnextdialog() {
    dialogs().answers.push_back([](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog] {
            const int ids[] = {ID_HELPLANGUAGEDIALOG_OK, dialog->GetAffirmativeId()};
            for (int id : ids)
                if (auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id))) {
                    wxCommandEvent press(wxEVT_BUTTON, id);
                    press.SetEventObject(button);
                    button->GetEventHandler()->ProcessEvent(press);
                    return;
                }
            dialog->EndModal(dialog->GetAffirmativeId());
        });
        return static_cast<int>(wxID_NONE);
    });
}

// The example (calculated in one round) or no document; no window open but the main frame.
bool startfrom(Start start) {
    closeall();
    if (start == Start::NoDocument)
        return true;
    wxGetApp().options().bFixedRandomSeedActive = true;
    g_frame->ProcessCommand(ID_EXAMPLE);
    Sweep::settle();
    auto* document = dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
    if (!document)
        return false;
    document->m_iRounds = 1;
    if (start == Start::Calculated) {
        g_frame->ProcessCommand(ID_CALCULATE);
        Sweep::settle();
        closetoolwindows();
    }
    return start == Start::Example || document->m_bAnalysisAvailable;
}

// Controls that stand over others by design.
windowlayout::Overlays overlaysof(const wxTopLevelWindow* window) {
    if (const auto* potential = dynamic_cast<const PotentialFrame*>(window))
        return {potential->getpanel()->getclicksearchlabel()};
    return {};
}

// The layout's faults once GTK has laid the window out at its new size, which it does a moment
// after the size arrives; none when it is whole.
std::vector<std::string> settledfaults(const wxTopLevelWindow* window,
                                       const windowlayout::Overlays& overlays) {
    pumpuntil([&] { return windowlayout::faults(window, overlays).empty(); });
    return windowlayout::faults(window, overlays);
}

// Asks the window manager for the size (of the client area with inner) and waits until the
// window has settled at what it granted.
::testing::AssertionResult resize(wxTopLevelWindow* window, const wxSize& size,
                                  bool inner = false) {
    if (inner)
        window->SetClientSize(size);
    else
        window->SetSize(size);
    ::testing::AssertionResult settled = windowlayout::awaitsettled(window);
    Sweep::settle();
    return settled;
}

} // namespace

TEST(SmallWindows, StopAtWhatTheirContentNeedsAndStayWhole) {
    const WindowCase cases[] = {
        {"the main frame", Start::Example, 0},
        {"the format editor", Start::NoDocument, ID_FORMATEDITOR},
        {"the default options", Start::NoDocument, ID_DEFAULTOPTIONS},
        {"more options", Start::NoDocument, ID_MOREOPTIONS},
        {"the default conditions", Start::NoDocument, ID_DEFAULTCONDITIONS},
        {"the default pooling", Start::NoDocument, ID_DEFAULTPOOLING},
        {"the default PDF settings", Start::NoDocument, ID_DEFAULTPDFOPTIONS},
        {"the input window", Start::Example, ID_INPUT, false, true},
        {"the standard filter", Start::Example, ID_STANDARDFILTER, false, true},
        {"the professional filter", Start::Example, ID_PROFESSIONALFILTER, false, true},
        {"the options", Start::Example, ID_OPTIONS},
        {"the conditions", Start::Example, ID_CONDITIONS},
        {"the pooling", Start::Example, ID_POOLING},
        {"the over- and underbetting", Start::Example, ID_OVERBETTING},
        {"the print preview", Start::Example, ID_FILE_PREVIEW},
        {"the session log", Start::NoDocument, ID_LOG},
        {"the calculation window", Start::Example, ID_CALCULATE},
        {"the statistics", Start::Calculated, ID_STATISTICS},
        {"the charts", Start::Calculated, ID_CHARTS},
        {"the decimation", Start::Calculated, ID_DECIMATE},
        {"the potential", Start::Calculated, ID_POTENTIAL, true},
        {"the PDF settings of an export", Start::Example, kDialog},
        {"the help", Start::NoDocument, ID_HELP_CONTENTS, false, false, true},
    };
    const wxSize mainframe = g_frame->GetSize();
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startfrom(c.start));
        if (c.asks)
            acceptnextdialog();
        wxTopLevelWindow* window = opened(c.command);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(windowlayout::shownandidle(window));
        Sweep::settle();
        const windowlayout::Overlays overlays = overlaysof(window);
        if (c.fitted) {
            EXPECT_LE(window->GetClientSize().x, leastclientsize(window).x);
        }
        const wxSize first = window->GetSize();
        // Larger, but on the work area still, as a user drags the corner to the display's edge: a
        // window that opens nearly as wide as the display grows only to that edge.
        const wxRect area = workarea(window);
        const wxRect outer = window->GetScreenRect();
        wxSize large = first + wxSize(120, 90);
        large.DecTo(wxSize(area.GetRight() + 1 - outer.x, area.GetBottom() + 1 - outer.y));
        large.IncTo(first);
        if (large != first) {
            ASSERT_TRUE(resize(window, large));
        }

        // The window manager's size hints say what the content needs.
        const wxSize least = window->GetMinSize();
        EXPECT_GT(least.x, 1);
        EXPECT_GT(least.y, 1);
        if (c.scrolls) {
            EXPECT_LT(least.y, first.y) << "not the whole content, which scrolls";
        }
        // All of the content where the work area has room, as much as it holds where it has not
        // (the rest scrolls).
        const wxSize content = leastclientsize(window);
        const wxSize needed =
            content.IsFullySpecified() ? reachableclientsize(window, content) : content;
        if (content.IsFullySpecified()) {
            const wxSize leastclient = window->WindowToClientSize(least);
            EXPECT_GE(leastclient.x, needed.x);
            EXPECT_GE(leastclient.y, needed.y);
        }

        // As small as it goes, a client area of a pixel asked for: the window stops at its least.
        ASSERT_TRUE(resize(window, wxSize(1, 1), true));
        EXPECT_GE(window->GetSize().x, least.x);
        EXPECT_GE(window->GetSize().y, least.y);
        if (content.IsFullySpecified()) {
            EXPECT_GE(window->GetClientSize().x, needed.x);
            EXPECT_GE(window->GetClientSize().y, needed.y);
        }
        EXPECT_EQ(settledfaults(window, overlays), std::vector<std::string>())
            << "at " << window->GetSize().x << "x" << window->GetSize().y;

        // Large again: whole.
        ASSERT_TRUE(resize(window, large));
        EXPECT_EQ(settledfaults(window, overlays), std::vector<std::string>())
            << "at " << window->GetSize().x << "x" << window->GetSize().y;
        if (c.command == kDialog) {
            window->Destroy();
            pumpuntil(destroyedwindowsgone);
        }
    }
    closeall();
    EXPECT_TRUE(resize(g_frame, mainframe));
}
