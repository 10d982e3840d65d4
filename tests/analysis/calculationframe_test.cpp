// The calculation window as the user meets it: Calculate on the built-in example with more
// lines, the display moving, Freeze and Thaw, the stop commands, the refusals while the rounds
// run and the window that stays with the final picture.
#include "analysiswindows.h"
#include "bell.h"
#include "calculationframe.h"
#include "commandids.h"
#include "docmanager.h"
#include "filterset.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "keys.h"
#include "mainframe.h"
#include "mygauge.h"
#include "plainwx.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "script.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/animate.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <functional>
#include <string>
#include <vector>

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

int countinlog(const wxString& text) {
    int count = 0;
    const wxString log = logtext();
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

CalculationFrame* calcwindow(PoolsDocument* document) {
    return document ? dynamic_cast<CalculationFrame*>(document->m_pCalculationFrame) : nullptr;
}

bool menuenabled(wxFrame* frame, int id) {
    return frame->GetMenuBar()->IsEnabled(id);
}

bool toolenabled(wxFrame* frame, int id) {
    return frame->GetToolBar()->GetToolEnabled(id);
}

wxString text(CalculationFrame* window, CalcLabel label, int index = 0) {
    wxStaticText* shown = window->findtext(label, index);
    return shown ? shown->GetLabel() : wxString("(none)");
}

wxString status(wxFrame* frame, int field) {
    return frame->GetStatusBar()->GetStatusText(field);
}

// The built-in example with lines enough that a round lasts a while; its random numbers are
// the same in every run.
PoolsDocument* openexample(int lines, int rounds) {
    dialogs().clear();
    documents().CloseDocuments(true);
    pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
    wxGetApp().options().bFixedRandomSeedActive = true;
    g_frame->ProcessCommand(ID_EXAMPLE);
    PoolsDocument* document = current();
    if (!document)
        return nullptr;
    document->setlinecount(lines);
    document->m_iRounds = rounds;
    document->refreshderiveddata();
    document->Modify(false);
    return document;
}

// Matches 9 to 12 pooled, two of them floating: a round whose window shows its pooling boxes.
void poolfourmatches(PoolsDocument* document) {
    document->m_bPooling = true;
    for (int m = 8; m < 12; ++m)
        document->m_apMatches[m]->m_bPooled = true;
    document->m_iPooledCount = 4;
    document->m_iFloating = 2;
}

} // namespace

TEST(CalculationWindow, RunsFreezesStopsAndFinishes) {
    PoolsDocument* document = openexample(50, 100);
    ASSERT_NE(document, nullptr);
    // The session log holds what the tests before this one wrote.
    const int loggedstarts =
        countinlog(wxT("example.qpl: Start of the calculation of the distribution"));
    const int loggedends = countinlog(wxT("End of calculation, time spent: "));
    CalculationFrame* window = nullptr;
    wxString tries;
    wxString rounds;
    int bells = 0;
    int starts = 0;
    int64_t commanded = 0;
    int round = 0;
    ASSERT_TRUE(activate(g_frame));
    Script script;
    const bool finished = script.run({
        // Ctrl+B opens the window, and its bars and texts move.
        once([] { wxUIActionSimulator().Char('B', wxMOD_CONTROL); }),
        [&] {
            window = calcwindow(document);
            return window && document->m_bCalculationRunning &&
                   text(window, CalcLabel::tries) != wxT("0");
        },
        once([&] {
            EXPECT_EQ(window->GetTitle(), wxT("example.qpl: Calculation of Distribution"));
            EXPECT_TRUE(window->IsShown());
            ASSERT_NE(window->getanimation(), nullptr);
            EXPECT_TRUE(window->getanimation()->IsPlaying());
            EXPECT_EQ(window->getanimation()->GetPosition(),
                      wxPoint(20, 25 - window->getlayout().summary.height));
            // The menus and the tool bar, left to right and top to bottom; -1 a separator.
            std::vector<int> items;
            for (wxMenu* menu : {window->GetMenuBar()->GetMenu(0), window->GetMenuBar()->GetMenu(1),
                                 window->GetMenuBar()->GetMenu(3)})
                for (const wxMenuItem* item : menu->GetMenuItems())
                    items.push_back(item->IsSeparator() ? -1 : item->GetId());
            EXPECT_EQ(items, (std::vector<int>{ID_FREEZE, ID_THAW, ID_CLOSECALCULATIONWINDOW,
                                               ID_CALCULATIONWINDOW_CALCULATE, -1, ID_NOMOREROUNDS,
                                               ID_STOPROUND, ID_STOPCALCULATION,
                                               ID_CALCULATIONWINDOW_HELP}));
            EXPECT_EQ(window->GetMenuBar()->GetMenuLabelText(2), wxT("Window"));
            std::vector<int> tools;
            wxToolBar* bar = window->GetToolBar();
            for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
                const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
                tools.push_back(tool->IsSeparator() ? -1 : tool->GetId());
            }
            EXPECT_EQ(tools, (std::vector<int>{ID_FREEZE, ID_THAW, ID_CLOSECALCULATIONWINDOW, -1,
                                               ID_CALCULATIONWINDOW_CALCULATE, -1, ID_NOMOREROUNDS,
                                               ID_STOPROUND, ID_STOPCALCULATION}));
            EXPECT_EQ(window->GetMenuBar()->FindItem(ID_CLOSECALCULATIONWINDOW)->GetItemLabel(),
                      wxT("&Close the Window\tAlt+F4 "));
            tries = text(window, CalcLabel::tries);
            starts = countinlog(wxT("Start of the calculation of the distribution"));
        }),
        [&] { return text(window, CalcLabel::tries) != tries; },
        [&] { return window->findgauge(CalcGauge::rounds, 0)->GetValue() > 0; },

        // While the rounds run: no second calculation, no closing.
        once([&] {
            EXPECT_FALSE(processcommand(g_frame, ID_CALCULATE));
            EXPECT_FALSE(processcommand(window, ID_CALCULATIONWINDOW_CALCULATE));
            wxCommandEvent calculate(wxEVT_MENU, ID_CALCULATE);
            document->oncalculate(calculate);
            EXPECT_EQ(calcwindow(document), window) << "nothing opens";
            EXPECT_EQ(countinlog(wxT("Start of the calculation of the distribution")), starts)
                << "nothing is logged";

            bells = bellcount();
            EXPECT_FALSE(document->Close());
            EXPECT_EQ(bellcount(), bells + 1);
            EXPECT_EQ(current(), document);

            dialogs().clear();
            g_frame->Close();
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].message,
                      wxT("Please stop the calculation\nbefore you quit the application!"));
            EXPECT_NE(g_frame, nullptr);

            dialogs().clear();
            dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
            window->Close();
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].message,
                      wxT("Do you really want to stop the calculation?"));
            EXPECT_EQ(window->m_flags.m_iStopCalculation, 0) << "No lets the run go on";
            EXPECT_EQ(calcwindow(document), window);
        }),

        // Freeze: the display stands still until Thaw.
        once([&] {
            EXPECT_TRUE(processcommand(window, ID_FREEZE));
            EXPECT_FALSE(menuenabled(window, ID_FREEZE));
            EXPECT_TRUE(menuenabled(window, ID_THAW));
            EXPECT_TRUE(toolenabled(window, ID_THAW));
            for (int id : {ID_NOMOREROUNDS, ID_STOPROUND, ID_STOPCALCULATION}) {
                EXPECT_FALSE(menuenabled(window, id)) << id;
                EXPECT_FALSE(toolenabled(window, id)) << id;
            }
            EXPECT_EQ(status(window, 1), wxT(" (frozen window)"));
            tries = text(window, CalcLabel::tries);
            rounds = text(window, CalcLabel::rounds);
        }),
        // A frozen display must not change: only a while can show that it does not.
        pause(700),
        once([&] {
            EXPECT_EQ(text(window, CalcLabel::tries), tries);
            EXPECT_TRUE(processcommand(window, ID_THAW));
            EXPECT_TRUE(menuenabled(window, ID_FREEZE));
            EXPECT_FALSE(menuenabled(window, ID_THAW));
            EXPECT_TRUE(menuenabled(window, ID_STOPROUND));
            EXPECT_EQ(status(window, 1), wxT("Calculating..."));
        }),
        [&] { return text(window, CalcLabel::tries) != tries; },

        // Stop current Round: the next round starts at once.
        once([&] {
            round = document->m_iRoundIndex;
            commanded = steadymillis();
            EXPECT_TRUE(processcommand(window, ID_STOPROUND));
        }),
        [&] { return document->m_iRoundIndex > round; },
        once([&] {
            EXPECT_LT(steadymillis() - commanded, 1500) << "the round ended soon after the command";
            round = document->m_iRoundIndex;
            EXPECT_TRUE(processcommand(window, ID_NOMOREROUNDS));
            EXPECT_FALSE(menuenabled(window, ID_NOMOREROUNDS));
        }),
        // No more Rounds: the calculation ends with the current round.
        [&] { return !document->m_bCalculationRunning; },
    });
    ASSERT_TRUE(finished) << "step " << script.failed;
    EXPECT_EQ(document->m_iRoundIndex, round + 1);
    EXPECT_LT(document->m_iRoundIndex, 99);

    // The finished window.
    EXPECT_TRUE(
        text(window, CalcLabel::result).StartsWith(wxT("Finished the calculation! time spent: ")));
    EXPECT_TRUE(status(window, 1).StartsWith(wxT("time spent: ")));
    for (int id : {ID_CLOSECALCULATIONWINDOW, ID_CALCULATIONWINDOW_CALCULATE}) {
        EXPECT_TRUE(menuenabled(window, id)) << id;
        EXPECT_TRUE(toolenabled(window, id)) << id;
    }
    EXPECT_TRUE(menuenabled(window, ID_CALCULATIONWINDOW_HELP));
    EXPECT_TRUE(processcommand(window, ID_CALCULATIONWINDOW_HELP));
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Calculate"));
    for (int id : {ID_FREEZE, ID_THAW, ID_NOMOREROUNDS, ID_STOPROUND, ID_STOPCALCULATION})
        EXPECT_FALSE(menuenabled(window, id)) << id;
    EXPECT_EQ(window->m_flags.m_iStopCalculation, 1);
    EXPECT_EQ(g_frame->m_pCalculatingDocument, nullptr);

    // The document holds the best distribution.
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->m_bDistributionValid);
    EXPECT_EQ(document->m_iLinesPresent, 50);
    EXPECT_TRUE(document->isdistributionconsistent());
    EXPECT_EQ(countinlog(wxT("example.qpl: Start of the calculation of the distribution")),
              loggedstarts + 1);
    EXPECT_EQ(countinlog(wxT("End of calculation, time spent: ")), loggedends + 1);
    EXPECT_TRUE(status(g_frame, 0).StartsWith(wxT("Last calculation: time spent: ")));

    // The rounds loop's status text shows with the window's next drawing, the last one set of
    // those that came meanwhile; a text of the window's own commands shows at once, and an older
    // text still waiting does not take its place afterwards.
    const wxString lasttime = status(window, 1);
    window->setlabel(CalcLabel::status, 1, wxT("1/3 rounds passed"));
    window->setlabel(CalcLabel::status, 1, wxT("2/3 rounds passed"));
    // Until then the status bar is not touched: each text it gets costs a drawing of its own.
    EXPECT_EQ(status(window, 1).utf8_string(), lasttime.utf8_string());
    window->updatenow();
    EXPECT_EQ(status(window, 1), wxT("2/3 rounds passed"));
    window->setlabel(CalcLabel::status, 1, wxT("3/3 rounds passed"));
    window->enablemenuitem(ID_THAW, true);
    EXPECT_TRUE(processcommand(window, ID_THAW));
    EXPECT_EQ(status(window, 1), wxT("Calculating..."));
    window->updatenow();
    EXPECT_EQ(status(window, 1), wxT("Calculating..."));

    window->Close();
    EXPECT_TRUE(pumpuntil([&] { return calcwindow(document) == nullptr; }));
}

// Calculate in a finished window: a new window takes its place in the window lists and on the
// screen; the old one is hidden and goes when the new one goes. Stop the Calculation ends the
// new run; the close question's Yes asks for the stop and keeps the window.
TEST(CalculationWindow, CalculateInAFinishedWindowReplacesIt) {
    PoolsDocument* document = openexample(50, 100);
    ASSERT_NE(document, nullptr);
    FrameManager* manager = wxGetApp().getframemanager();
    CalculationFrame* first = nullptr;
    CalculationFrame* second = nullptr;
    int place = -1;
    wxPoint position;
    int bells = 0;
    Script script;
    ASSERT_TRUE(script.run({
        post([] { processcommand(g_frame, ID_CALCULATE); }),
        [&] { return document->m_bCalculationRunning; },
        once([&] {
            first = calcwindow(document);
            processcommand(first, ID_STOPCALCULATION);
        }),
        [&] { return !document->m_bCalculationRunning; },
        once([&] {
            // Somewhere else than where a new window opens.
            first->Move(140, 90);
            place = manager->indexofframe(first);
            position = first->GetPosition();
        }),
        // The window manager may place it elsewhere than asked: where it stands once it has
        // settled.
        [&] { return windowlayout::settled(first); },
        once([&] { position = first->GetPosition(); }),
        post([&] { processcommand(first, ID_CALCULATIONWINDOW_CALCULATE); }),
        [&] {
            second = calcwindow(document);
            return second && second != first && document->m_bCalculationRunning;
        },
        once([&] {
            EXPECT_EQ(manager->indexofframe(second), place);
            EXPECT_EQ(manager->indexofframe(first), -1);
            EXPECT_EQ(second->GetPosition(), position);
            EXPECT_FALSE(first->IsShown());
            EXPECT_EQ(document->m_pCalculationObject, first);

            // The close question: No changes nothing, Yes asks for the stop; the window stays,
            // and a further close while the calculation winds down rings the bell.
            dialogs().clear();
            dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
            second->Close();
            EXPECT_EQ(second->m_flags.m_iStopCalculation, 0);
            dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
            second->Close();
            EXPECT_EQ(dialogs().shown.size(), 2u);
            EXPECT_EQ(second->m_flags.m_iStopCalculation, 1);
            bells = bellcount();
            second->Close();
            EXPECT_EQ(bellcount(), bells + 1);
            EXPECT_EQ(dialogs().shown.size(), 2u) << "no further question";
            EXPECT_EQ(calcwindow(document), second);
        }),
        [&] { return !document->m_bCalculationRunning; },
    }));
    EXPECT_LT(document->m_iRoundIndex, 99) << "the stop ended the run";
    EXPECT_TRUE(second->IsShown());

    // Closing the new window takes the old one with it.
    second->Close();
    EXPECT_TRUE(pumpuntil(
        [&] { return !wxTopLevelWindows.Find(first) && !wxTopLevelWindows.Find(second); }));
    EXPECT_EQ(document->m_pCalculationObject, nullptr);
    EXPECT_EQ(calcwindow(document), nullptr);
    EXPECT_EQ(manager->indexofframe(second), -1);
}

// What is refused before anything opens: too many lines, too few matches with chances, and a
// warning the user answers with No.
TEST(CalculationWindow, RefusalsLeaveTheDocumentAsItWas) {
    PoolsDocument* document = openexample(10001, 6);
    ASSERT_NE(document, nullptr);
    const int starts = countinlog(wxT("Start of the calculation"));
    dialogs().clear();
    EXPECT_TRUE(processcommand(g_frame, ID_CALCULATE));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("The maximum number of lines allowed for calculation is 10000."));
    EXPECT_EQ(dialogs().shown[0].title, wxT("Quintiplex"));
    EXPECT_EQ(calcwindow(document), nullptr);

    struct Case {
        int withchances;
        const char* message;
    };
    for (const Case& c :
         {Case{1, "I cannot calculate the distribution because there are\nnot enough matches with "
                  "specified chances or odds."},
          Case{2, "Chances or odds of only 2 of 12 matches are specified.\n\nCalculate "
                  "nevertheless?"}}) {
        document = openexample(20, 6);
        ASSERT_NE(document, nullptr);
        for (int m = c.withchances; m < document->m_iMatches; ++m)
            document->m_apMatches[m]->m_aiChances[0] = -1;
        dialogs().clear();
        dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
        EXPECT_TRUE(processcommand(g_frame, ID_CALCULATE));
        ASSERT_EQ(dialogs().shown.size(), 1u) << c.withchances;
        EXPECT_EQ(dialogs().shown[0].message, wxString(c.message));
        EXPECT_EQ(calcwindow(document), nullptr);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->m_iLinesPresent, 10);
        EXPECT_FALSE(document->m_bToolWindowGuard);
    }
    EXPECT_EQ(countinlog(wxT("Start of the calculation")), starts);
}

// With the setting to show no progress, the window opens frozen: Thaw on, the stops off.
TEST(CalculationWindow, OpensFrozenWhenTheSettingSaysSo) {
    PoolsDocument* document = openexample(50, 2);
    ASSERT_NE(document, nullptr);
    wxGetApp().options().bNoProgressDisplay = true;
    CalculationFrame* window = nullptr;
    Script script;
    ASSERT_TRUE(script.run({
        post([] { processcommand(g_frame, ID_CALCULATE); }),
        [&] {
            window = calcwindow(document);
            return window && document->m_bCalculationRunning &&
                   text(window, CalcLabel::result).Contains(wxT("progress display"));
        },
        once([&] {
            wxGetApp().options().bNoProgressDisplay = false;
            EXPECT_EQ(window->m_flags.m_iFrozen, 1);
            EXPECT_TRUE(menuenabled(window, ID_THAW));
            for (int id : {ID_FREEZE, ID_NOMOREROUNDS, ID_STOPROUND, ID_STOPCALCULATION})
                EXPECT_FALSE(menuenabled(window, id)) << id;
            // A frozen window closes without a question, and not at all while the run goes on.
            dialogs().clear();
            window->Close();
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(calcwindow(document), window);
            // Thawed after No more Rounds, No more Rounds stays off.
            window->nomorerounds();
            EXPECT_TRUE(processcommand(window, ID_THAW));
            EXPECT_FALSE(menuenabled(window, ID_NOMOREROUNDS));
            EXPECT_TRUE(menuenabled(window, ID_STOPCALCULATION));
        }),
        [&] { return !document->m_bCalculationRunning; },
    }));
    window->Close();
    EXPECT_TRUE(pumpuntil([&] { return calcwindow(document) == nullptr; }));
}

// Not a check: a calculation that runs long enough to look at the window, with pooling
// (SHOT_POOLING=1) and every condition kind (SHOT_KINDS=1) as asked.
TEST(CalculationWindow, DISABLED_ShowsItselfForAScreenshot) {
    PoolsDocument* document =
        openexample(std::getenv("SHOT_LINES") ? std::atoi(std::getenv("SHOT_LINES")) : 60, 3);
    ASSERT_NE(document, nullptr);
    if (std::getenv("SHOT_KINDS")) {
        bool noduplicates[20];
        std::fill_n(noduplicates, 20, true);
        document->setduplicatesconditions(true, noduplicates);
        const int32_t tight[3][2] = {{5, 5}, {5, 5}, {5, 5}};
        document->setrangeconditions(1, true, tight);
        document->setrangeconditions(2, true, tight);
        document->setprobabilitycondition(true, 5, 5);
        auto* sequence = new FilterSequence(document);
        for (int row = 0; row < 3; ++row) {
            FilterItem item(document);
            item.parse(wxT("1"), row);
            sequence->m_aItems.push_back(item);
        }
        document->m_pStdFilterSet->m_aSequences.push_back(sequence);
        document->mergefilters(false);
    }
    if (std::getenv("SHOT_POOLING")) {
        poolfourmatches(document);
    }
    document->refreshderiveddata();
    std::fprintf(stderr, "restricts %d %d %d %d pooling %d\n", document->m_aiRestricts[0],
                 document->m_aiRestricts[1], document->m_aiRestricts[2], document->m_aiRestricts[3],
                 document->m_bPoolingEffective);
    Script script;
    script.run({post([] { processcommand(g_frame, ID_CALCULATE); }),
                [&] { return document->m_bCalculationRunning; }, pause(30000),
                [&] { return !document->m_bCalculationRunning; }, pause(30000)},
               300000);
    if (CalculationFrame* window = calcwindow(document))
        window->Close();
}

// A gauge draws only when what it shows changes; a small range after a large one is kept whole.
TEST(MyGaugeWindow, DrawsOnlyChangesAndKeepsSmallRangesWhole) {
    wxFrame frame(g_frame, wxID_ANY, wxT("gauges"), wxDefaultPosition, wxSize(300, 100));
    auto* gauge = new MyGauge(&frame, wxID_ANY, 1000, wxPoint(10, 10), wxSize(203, 20),
                              wxGA_HORIZONTAL | MYGAUGE_FIRSTBLOCK);
    frame.Show();
    EXPECT_TRUE(pumpuntil([&] { return gauge->getdrawcount() > 0; }));
    // Further exposes from the window manager may follow the first; nothing tells the last.
    pumpfor(50);
    const int drawn = gauge->getdrawcount();
    gauge->SetValue(500);
    EXPECT_EQ(gauge->getdrawcount(), drawn + 1) << "drawn at once";
    gauge->SetValue(500);
    gauge->SetValue(501); // the same eleven blocks
    EXPECT_EQ(gauge->getdrawcount(), drawn + 1);

    gauge->SetRange(100000);
    EXPECT_EQ(gauge->getdivisor(), 15);
    EXPECT_EQ(gauge->GetRange(), 6666);
    gauge->SetRange(10);
    EXPECT_EQ(gauge->getdivisor(), 1);
    EXPECT_EQ(gauge->GetRange(), 10);
    gauge->SetValue(10);
    EXPECT_EQ(MyGauge::getlitblocks(gauge->GetValue(), gauge->getdivisor(), gauge->GetRange(), 203,
                                    gauge->GetWindowStyle()),
              21);
    frame.Hide();
}

// Before the last round the loop takes No more Rounds and Stop current Round away; stopping
// that round gives neither back.
TEST(CalculationWindow, TheLastRoundTakesTheRoundCommandsAway) {
    PoolsDocument* document = openexample(50, 2);
    ASSERT_NE(document, nullptr);
    // The last round is stopped below, so it may run long: with the most unsuccessful tries a
    // user can set, it lasts long enough to be seen running, whatever the machine's speed.
    document->m_iUnsuccessfulTries = 100;
    CalculationFrame* window = nullptr;
    Script script;
    ASSERT_TRUE(script.run({
        post([] { processcommand(g_frame, ID_CALCULATE); }),
        [&] {
            window = calcwindow(document);
            return window && document->m_bCalculationRunning;
        },
        once([&] { EXPECT_TRUE(processcommand(window, ID_STOPROUND)); }),
        [&] { return document->m_iRoundIndex == 1; },
        once([&] {
            EXPECT_FALSE(menuenabled(window, ID_NOMOREROUNDS));
            EXPECT_FALSE(menuenabled(window, ID_STOPROUND));
            EXPECT_FALSE(toolenabled(window, ID_STOPROUND));
            EXPECT_TRUE(menuenabled(window, ID_STOPCALCULATION));
            window->stopround();
            EXPECT_FALSE(menuenabled(window, ID_NOMOREROUNDS));
        }),
        [&] { return !document->m_bCalculationRunning; },
    }));
    EXPECT_EQ(document->m_iRoundIndex, 2);
    window->Close();
    EXPECT_TRUE(pumpuntil([&] { return calcwindow(document) == nullptr; }));
}

// The calculation sets its bars thousands of times a second; the window draws them about 25
// times a second, answers Freeze and Stop while it runs, and ends with the final picture.
TEST(CalculationWindow, PacesItsDrawingAndStillAnswers) {
    PoolsDocument* document = openexample(50, 100);
    ASSERT_NE(document, nullptr);
    CalculationFrame* window = nullptr;
    int drawn = 0;
    int64_t since = 0;
    Script script;
    ASSERT_TRUE(script.run({
        post([] { processcommand(g_frame, ID_CALCULATE); }),
        [&] {
            window = calcwindow(document);
            return window && document->m_bCalculationRunning &&
                   text(window, CalcLabel::tries) != wxT("0");
        },
        once([&] {
            drawn = window->getdrawcount();
            since = steadymillis();
        }),
        // The drawings are counted over a measured while of running.
        pause(1000),
        once([&] {
            const int64_t elapsed = steadymillis() - since;
            // One drawing per 40 ms, whatever the calculation asked for.
            EXPECT_LE(window->getdrawcount() - drawn, elapsed / 40 + 2);
            EXPECT_TRUE(processcommand(window, ID_FREEZE));
            EXPECT_EQ(window->m_flags.m_iFrozen, 1);
            EXPECT_TRUE(processcommand(window, ID_THAW));
            EXPECT_TRUE(processcommand(window, ID_STOPCALCULATION));
        }),
        [&] { return !document->m_bCalculationRunning; },
    }));
    EXPECT_LT(document->m_iRoundIndex, 99) << "the stop ended the run";
    // The last values set are the ones shown, though no drawing was due when they came.
    EXPECT_TRUE(
        text(window, CalcLabel::result).StartsWith(wxT("Finished the calculation! time spent: ")));
    EXPECT_EQ(text(window, CalcLabel::rounds),
              wxString::Format(wxT("%d"), window->findgauge(CalcGauge::rounds, 0)->GetValue()));
    window->Close();
    EXPECT_TRUE(pumpuntil([&] { return calcwindow(document) == nullptr; }));
}

// What the window shows cut off: a control, a text or a drawn box that does not lie whole inside
// the drawing area, or a drawing area that does not lie inside the client area GTK shows.
std::vector<std::string> cutoff(CalculationFrame* window) {
    std::vector<std::string> faults;
    wxWindow* canvas = window->m_pCanvas;
    const wxSize gtkclient = gtkreadback::parentallocation(canvas);
    wxRect visible(wxPoint(0, 0), window->GetClientSize());
    visible.Intersect(wxRect(wxPoint(0, 0), gtkclient));
    visible.Intersect(canvas->GetRect());
    const auto check = [&](const wxRect& rect, const wxString& what) {
        if (!visible.Contains(rect))
            faults.push_back(wxString::Format(wxT("%s at (%d, %d) %d x %d outside %d x %d"), what,
                                              rect.x, rect.y, rect.width, rect.height,
                                              visible.width, visible.height)
                                 .utf8_string());
    };
    const CalculationLayout& at = window->getlayout();
    for (int i = 0; i < at.boxes; ++i)
        check(towx(at.box(i)), wxString::Format(wxT("box %d"), i));
    check(towx(at.tableframe), wxT("table frame"));
    for (const wxWindow* child : canvas->GetChildren()) {
        if (!child->IsShown())
            continue;
        // GTK gives a control at least the room its content needs.
        const wxSize allocated = gtkreadback::allocation(child);
        wxRect rect = child->GetRect();
        rect.width = std::max(rect.width, allocated.x);
        rect.height = std::max(rect.height, allocated.y);
        wxString what = child->GetClassInfo()->GetClassName();
        if (const auto* text = dynamic_cast<const wxStaticText*>(child)) {
            what << wxT(" \"") << text->GetLabel() << wxT("\"");
            const wxSize extent = text->GetTextExtent(text->GetLabel());
            // (The marks of the limit are cut to their columns on purpose.)
            const bool marks = text->GetLabel().find_first_not_of(wxT('_')) == wxString::npos;
            if (!marks && extent.x > rect.width)
                faults.push_back((what + wxT(" wider than its control")).utf8_string());
        }
        check(rect, what);
    }
    return faults;
}

// On a round of 1,000 lines, with and without pooling, the window shows all it draws (the
// boxes, the table's frame and every text and bar) while the run goes on and after it, and lies
// on the display.
TEST(CalculationWindow, ShowsItsWholeContentDuringAndAfterARunOfAThousandLines) {
    for (const bool pooling : {false, true}) {
        SCOPED_TRACE(pooling ? "pooling" : "no pooling");
        PoolsDocument* document = openexample(1000, 2);
        ASSERT_NE(document, nullptr);
        if (pooling)
            poolfourmatches(document);
        document->refreshderiveddata();
        CalculationFrame* window = nullptr;
        Script script;
        EXPECT_TRUE(script.run(
            {post([] { processcommand(g_frame, ID_CALCULATE); }),
             [&] {
                 window = calcwindow(document);
                 // Judged once the window has settled: on a busy machine its drawing area can
                 // still have GTK's first 1 x 1 pixels after the first drawing. (The run keeps
                 // events queued, so the window is not awaited with nothing left to run.)
                 return window && windowlayout::settled(window) &&
                        document->m_bCalculationRunning && window->getdrawcount() > 0 &&
                        (pooling ? !text(window, CalcLabel::pooled).empty()
                                 : text(window, CalcLabel::tries) != wxT("0"));
             },
             once([&] {
                 EXPECT_EQ(cutoff(window), std::vector<std::string>{}) << "during the run";
                 const wxRect area = wxDisplay(wxDisplay::GetFromWindow(window)).GetClientArea();
                 EXPECT_TRUE(area.Contains(window->GetScreenRect()))
                     << window->GetScreenRect().GetBottom();
                 processcommand(window, ID_STOPCALCULATION);
             }),
             [&] { return !document->m_bCalculationRunning; }}));
        ASSERT_NE(window, nullptr);
        // The last words of the run show when the event loop is idle.
        EXPECT_TRUE(pumpuntil([&] {
            return text(window, CalcLabel::result).StartsWith(wxT("Finished the calculation!"));
        }));
        ASSERT_TRUE(windowlayout::awaitsettled(window));
        EXPECT_EQ(cutoff(window), std::vector<std::string>{}) << "after the run";
        dialogs().clear();
        window->Close();
        EXPECT_TRUE(pumpuntil([&] { return calcwindow(document) == nullptr; }));
    }
}
