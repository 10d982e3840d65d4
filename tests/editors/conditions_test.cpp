// The conditions window of a document and of the defaults: its five pages edit working values
// that are stored together when applied.
#include "conditionstest.h"
#include "keys.h"
#include "labelmnemonics.h"
#include "preferences.h"
#include "statictexts.h"
#include "toolframe.h"
#include "windowlayout.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/sstream.h>
#include <wx/stattext.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The defaults of the conditions as a fresh configuration has them, in the range scale.
void plaindefaults(AppOptions& o) {
    // Thirteen matches with every condition off and every match ticked against duplicates.
    o.iMatches = 13;
    o.bPoolingOn = false;
    // With both the setting and its active copy off, the pages stay on the range scale, where 100
    // is the widest tolerance.
    o.bConditionsByNumbers = o.bConditionsByNumbersActive = false;
    o.iNotation = 0;
    std::fill(std::begin(o.abConditionsOn), std::end(o.abConditionsOn), false);
    std::fill(std::begin(o.abNoDuplicates), std::end(o.abNoDuplicates), true);
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m)
            o.aiConditions1X2[t][m] = o.aiConditionsFavourites[t][m] = 100;
    o.aiProbability[0] = o.aiProbability[1] = 100;
    // A stored limit of 2 shows as 11 of 13 in the limits lists, and the priority order is the
    // identity 0 to 4.
    std::fill(std::begin(o.aiLimitsOfEquals), std::end(o.aiLimitsOfEquals), 2);
    for (int k = 0; k < 5; ++k)
        o.aiPriorityOrder[k] = k;
}

// The numbers scale as a start with Settings bit 6 gives it: counts and per mille.
void numbersdefaults(AppOptions& o) {
    // Counts start at 0 and the probabilities are per mille, so the minimum of 300 shows as 30.0
    // in its entry.
    plaindefaults(o);
    o.bConditionsByNumbers = o.bConditionsByNumbersActive = true;
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m)
            o.aiConditions1X2[t][m] = o.aiConditionsFavourites[t][m] = 0;
    o.aiProbability[0] = 300;
    o.aiProbability[1] = 450;
}

AppOptions& options() {
    return wxGetApp().options();
}

ConditionsFrame* freshdefaults() {
    // Closing first makes opendefaults build a new window from the current options; an open one
    // would only be raised.
    closeall();
    return opendefaults();
}

bool defaultsclosed() {
    // The main frame clears this pointer only once events are processed after the close, so
    // callers pump until it is null.
    return g_frame->m_pDefaultConditionsFrame == nullptr;
}

wxString barcolour(const wxString& name) {
    // Both sides go through wxColour, so a colour name and the colour drawn compare as the same
    // HTML string.
    return wxColour(name).GetAsString(wxC2S_HTML_SYNTAX);
}

} // namespace

TEST(ConditionsWindow, OneWindowPerDocumentAndOneForTheDefaults) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ConditionsFrame* frame = openconditions(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), ID_CONDITIONSFRAME);
    EXPECT_EQ(openconditions(document), frame) << "the open window is raised";
    // The document builds the title, and the window keeps it against any SetTitle.
    const wxString title = document->makewindowtitle(wxT(": Conditions"));
    EXPECT_EQ(frame->GetTitle(), title);
    frame->SetTitle(wxT("anything"));
    EXPECT_EQ(frame->GetTitle(), title);
    const wxString captions[5] = {wxT("Duplicates"), wxT("1, X and 2"), wxT("Favourites"),
                                  wxT("Probabilities"), wxT("Limits")};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(frame->getnotebook()->GetPageText(i), captions[i]);
    // A new window opens on the first page, Duplicates.
    EXPECT_EQ(frame->getnotebook()->GetSelection(), 0);

    ConditionsFrame* defaults = opendefaults();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetId(), ID_DEFAULTCONDITIONSFRAME);
    // The defaults window has a fixed title that SetTitle cannot change either.
    EXPECT_EQ(defaults->GetTitle(), wxT("+++ Default Conditions +++"));
    defaults->SetTitle(wxT("anything"));
    EXPECT_EQ(defaults->GetTitle(), wxT("+++ Default Conditions +++"));
    EXPECT_EQ(opendefaults(), defaults);

    // The Help item opens the window's topic.
    frame->ProcessCommand(ID_NOTEBOOKFRAME_HELP);
    // The document's window asks for the Conditions topic, the defaults window for the preferences
    // menu topic.
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Conditions"));
    defaults->ProcessCommand(ID_NOTEBOOKFRAME_HELP);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Menu Preferences"));

    // Closing lets the owners forget the windows.
    frame->Close(true);
    defaults->Close(true);
    // Closing completes during event processing, so both owners are awaited before the pointers
    // are checked.
    pumpuntil([document] { return document->m_pConditionsFrame == nullptr && defaultsclosed(); });
    EXPECT_EQ(document->m_pConditionsFrame, nullptr);
    EXPECT_TRUE(defaultsclosed());
    // The commands then open new windows, which the owners know again.
    ConditionsFrame* reopened = openconditions(document);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->IsShown());
    ConditionsFrame* reopeneddefaults = opendefaults();
    ASSERT_NE(reopeneddefaults, nullptr);
    EXPECT_TRUE(reopeneddefaults->IsShown());
    EXPECT_EQ(opendefaults(), reopeneddefaults);
    closeall();
}

TEST(ConditionsWindow, TheTipSymbolsOfTheDocumentsNotation) {
    PoolsDocument* document = openexample();
    // Notation 1 writes the draw as 0, which names the page, the rows and the texts.
    document->m_iNotation = 1;
    ConditionsFrame* frame = openconditions(document);
    ASSERT_NE(frame, nullptr);
    ConditionsNotebook* notebook = notebookof(frame);
    EXPECT_EQ(notebook->GetPageText(1), wxT("1, 0 and 2"));
    TipRangePanel* tips = notebook->gettipspage();
    // Row labels follow the notation: 1, 0 and 2 for notation 1.
    EXPECT_EQ(tips->getrowlabel(0)->GetLabelText(), wxT("Tip 1:"));
    EXPECT_EQ(tips->getrowlabel(1)->GetLabelText(), wxT("Tip 0:"));
    EXPECT_EQ(tips->getrowlabel(2)->GetLabelText(), wxT("Tip 2:"));
    EXPECT_EQ(tips->m_pExplanation->GetLabel(), wxT("Set the allowed range for tips 1, 0 and 2."));
    EXPECT_EQ(notebook->getlimitspage()->getname(1)->GetLabel(), wxT("Conditions for 1, 0 and 2"));

    // A later notation renames the rows at the next reload; the caption keeps the first one.
    document->m_iNotation = 2;
    document->documentchanged();
    // The reload after documentchanged happens only while events are pumped.
    pumpuntil([tips] { return tips->getrowlabel(1)->GetLabelText() == wxT("Tip N:"); });
    EXPECT_EQ(tips->getrowlabel(1)->GetLabelText(), wxT("Tip N:"));
    EXPECT_EQ(notebook->getlimitspage()->getname(1)->GetLabel(), wxT("Conditions for 1, N and 2"));
    EXPECT_EQ(notebook->GetPageText(1), wxT("1, 0 and 2"));
    closeall();
}

TEST(TipsPage, SlidersAtZeroAllowTheRoundedAverage) {
    PoolsDocument* document = openexample();
    ConditionsFrame* frame = openconditions(document);
    ASSERT_NE(frame, nullptr);
    for (TipRangePanel* page :
         {notebookof(frame)->gettipspage(), notebookof(frame)->getfavouritespage()}) {
        ASSERT_FALSE(page->isnumbersscale());
        // The example has 12 matches, so each row starts at 0 to 12 before its sliders go to 0.
        for (int t = 0; t < 3; ++t)
            for (int m = 0; m < 2; ++m) {
                EXPECT_EQ(page->getlimit(t, m), m == 0 ? 0 : 12) << "100 allows every match";
                slide(page->getslider(t, m), 0);
            }
        // At 0 the range closes round the average: at most one apart, holding the average, one end
        // its rounded value, and the labels show both ends.
        for (int t = 0; t < 3; ++t) {
            const float average = page->getaverage(t);
            const int minimum = page->getlimit(t, 0);
            const int maximum = page->getlimit(t, 1);
            EXPECT_LE(minimum, average + 1e-6);
            EXPECT_GE(maximum, average - 1e-6);
            EXPECT_LE(maximum - minimum, 1);
            EXPECT_TRUE(minimum == std::lround(average) || maximum == std::lround(average))
                << average;
            EXPECT_EQ(page->getvaluetext(t, 0)->GetLabel(), wxString::Format(wxT("%d -"), minimum));
            EXPECT_EQ(page->getvaluetext(t, 1)->GetLabel(), wxString::Format(wxT("%d"), maximum));
        }
    }
    closeall();

    // Without a document a third of the matches: 13 / 3 allows 4 to 5.
    KeptOptions kept;
    plaindefaults(options());
    ConditionsFrame* defaults = freshdefaults();
    TipRangePanel* tips = notebookof(defaults)->gettipspage();
    EXPECT_EQ(tips->gettipslabel()->GetLabel(), wxT("-> Number of Tips (Average)"));
    slide(tips->getslider(1, 0), 0);
    slide(tips->getslider(1, 1), 0);
    EXPECT_EQ(tips->getvaluetext(1, 0)->GetLabel(), wxT("4 -"));
    EXPECT_EQ(tips->getvaluetext(1, 1)->GetLabel(), wxT("5"));
    closeall();
}

TEST(TipsPage, ClearingTheEnableBoxGreysTheBarsAndMarksEveryPage) {
    PoolsDocument* document = openexample();
    ConditionsFrame* frame = openconditions(document);
    ConditionsNotebook* notebook = notebookof(frame);
    TipRangePanel* tips = notebook->gettipspage();
    // The example starts with the tips conditions off, so this click turns them on and the bars
    // take the brush colours.
    click(tips->m_pEnableBox);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tips->getbarcolour(i).GetAsString(wxC2S_HTML_SYNTAX),
                  barcolour(astrBrushColours[i]));
    // After apply, button 2, no page has anything left to apply.
    click(tips->getbutton(2));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(isapplyenabled(notebook->getpage(i)));

    // Turning the conditions off again greys the bars, disables the sliders and row labels, and
    // marks apply on every page, its label gaining a star.
    click(tips->m_pEnableBox);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tips->getbarcolour(i).GetAsString(wxC2S_HTML_SYNTAX),
                  barcolour(wxT("LIGHT GREY")));
    EXPECT_FALSE(tips->getslider(0, 0)->IsEnabled());
    EXPECT_FALSE(tips->getrowlabel(2)->IsEnabled());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(isapplyenabled(notebook->getpage(i))) << "page " << i;
    EXPECT_EQ(tips->getbutton(2)->GetLabel(), wxT("a&pply *"));
    // The bars are drawn where the limits say, all in grey now.
    const std::vector<ColouredRect> bars = tips->getbars();
    ASSERT_FALSE(bars.empty());
    // Each match of the range is 15 pixels wide: the first row, still 0 to 12, draws 180.
    EXPECT_EQ(bars[0].width, 15 * (tips->getlimit(0, 1) - tips->getlimit(0, 0)));
    closeall();
}

TEST(TipsPage, ApplyStoresTheKindRequestsTheRecheckAndLogsOnce) {
    PoolsDocument* document = openexample();
    // A potential check on, no recheck pending and a clean document let each effect of apply be
    // seen.
    document->m_abPotentialChecks[0] = true;
    document->m_bRecheckRequested = false;
    document->Modify(false);
    ConditionsFrame* frame = openconditions(document);
    TipRangePanel* tips = notebookof(frame)->gettipspage();
    const size_t mark = logmark();
    const wxString line = wxT("example.qpl: Conditions changed");

    // Nothing changed: nothing stored, logged or committed.
    click(tips->getbutton(2));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(logcount(line, mark), 0);

    // The conditions are enabled, then the second row's minimum goes to 40 and the third row's
    // maximum to 70.
    click(tips->m_pEnableBox);
    slide(tips->getslider(1, 0), 40);
    slide(tips->getslider(2, 1), 70);
    click(tips->getbutton(2));
    // Kind 1 is the tips page; entered pairs are indexed [0][row][minimum or maximum], and
    // untouched entries keep 100.
    EXPECT_EQ(document->m_aucKindOn[1], 1);
    EXPECT_EQ(document->m_aiEnteredPairs[0][1][0], 40);
    EXPECT_EQ(document->m_aiEnteredPairs[0][2][1], 70);
    EXPECT_EQ(document->m_aiEnteredPairs[0][0][0], 100);
    EXPECT_EQ(document->m_aucKindOn[2], 0) << "the favourites page kept its kind";
    EXPECT_TRUE(document->m_bRecheckRequested);
    // Apply also requests a recheck and sets the potential request to 6.
    EXPECT_EQ(document->m_iPotentialRequest, 6);
    EXPECT_TRUE(document->IsModified());
    // Once applied, the page has nothing left to apply.
    EXPECT_FALSE(isapplyenabled(tips));

    // A second change is stored as well, while the log keeps the single line of the first apply.
    slide(tips->getslider(1, 0), 30);
    click(tips->getbutton(2));
    EXPECT_EQ(document->m_aiEnteredPairs[0][1][0], 30);
    EXPECT_EQ(logcount(line, mark), 1) << "one line for the window";
    closeall();
}

TEST(TipsPage, CancelDropsTheEdits) {
    PoolsDocument* document = openexample();
    document->Modify(false);
    // The six entered tips pairs are saved to compare after the window is cancelled.
    int32_t before[3][2];
    std::copy_n(&document->m_aiEnteredPairs[0][0][0], 6, &before[0][0]);
    ConditionsFrame* frame = openconditions(document);
    TipRangePanel* tips = notebookof(frame)->gettipspage();
    click(tips->m_pEnableBox);
    slide(tips->getslider(0, 0), 10);
    // Button 1 is cancel: the window closes, and the document keeps its pairs, its kind off and
    // its clean state.
    click(tips->getbutton(1));
    EXPECT_TRUE(pumpuntil([document] { return document->m_pConditionsFrame == nullptr; }));
    EXPECT_TRUE(std::equal(&before[0][0], &before[0][0] + 6, &document->m_aiEnteredPairs[0][0][0]));
    EXPECT_EQ(document->m_aucKindOn[1], 0);
    EXPECT_FALSE(document->IsModified());
    closeall();
}

TEST(TipsPage, AKeyboardStepOnASliderIsStoredByOk) {
    PoolsDocument* document = openexample();
    ConditionsFrame* frame = openconditions(document);
    ConditionsNotebook* notebook = notebookof(frame);
    // The tips page is shown and the frame activated so key presses reach the slider.
    notebook->SetSelection(1);
    TipRangePanel* tips = notebook->gettipspage();
    click(tips->m_pEnableBox);
    ASSERT_TRUE(activate(frame));
    ValueSlider* slider = tips->getslider(0, 0);
    slider->SetFocus();
    pumpuntil([slider] { return wxWindow::FindFocus() == slider; });
    // Each left arrow steps the slider down by one: 100 becomes 98.
    presskey(WXK_LEFT);
    presskey(WXK_LEFT);
    EXPECT_EQ(slider->GetValue(), 98);
    EXPECT_EQ(slider->gettext(), wxT("(98)"));
    EXPECT_TRUE(isapplyenabled(tips)) << "the page learns of the step";
    // Button 0 is OK, which stores the step and closes the window.
    click(tips->getbutton(0));
    EXPECT_TRUE(pumpuntil([document] { return document->m_pConditionsFrame == nullptr; }));
    EXPECT_EQ(document->m_aiEnteredPairs[0][0][0], 98);
    EXPECT_EQ(document->m_aucKindOn[1], 1);
    closeall();
}

TEST(TipsPage, NumbersScaleListsMatchesAndKeepsTheChoicesWhenTheMatchesChange) {
    KeptOptions kept;
    numbersdefaults(options());
    // The document reads its tolerances as counts, as after a start with the setting.
    PoolsDocument* document = openexample();
    // A minimum of 10 for the first tip, above the example's average for it.
    document->m_aiEnteredPairs[0][0][0] = 10;
    ConditionsFrame* frame = openconditions(document);
    TipRangePanel* tips = notebookof(frame)->gettipspage();
    ASSERT_TRUE(tips->isnumbersscale());
    // The example's 12 matches give 13 counts; the minimum list runs 0 to 12 and the maximum list
    // backwards, and in both the selection index is the stored value.
    EXPECT_EQ(tips->getchoice(0, 0)->GetCount(), 13u);
    EXPECT_EQ(tips->getchoice(0, 0)->GetString(0), wxT("0"));
    EXPECT_EQ(tips->getchoice(0, 1)->GetString(0), wxT("12"));
    EXPECT_EQ(tips->getchoice(0, 1)->GetString(12), wxT("0"));
    EXPECT_EQ(tips->getchoice(0, 0)->GetSelection(), 10);
    // A minimum above the average allows the average line.
    const int whole = static_cast<int>(std::floor(tips->getaverage(0) + 1e-7));
    EXPECT_LT(whole, 10);
    EXPECT_EQ(tips->getlimit(0, 0), whole);
    EXPECT_EQ(tips->getvaluetext(0, 0)->GetLabel(), wxString::Format(wxT("%d -"), whole));
    closeall();

    // A change of the matches refills the lists with what the user chose and did not apply,
    // as far as the new count allows, and the stored values where nothing was chosen.
    options().aiConditions1X2[1][0] = 3;
    // The draw row's stored minimum of 3 is in place before the defaults window opens fresh.
    ConditionsFrame* defaults = freshdefaults();
    tips = notebookof(defaults)->gettipspage();
    // Thirteen matches give 14 entries, 0 to 13.
    ASSERT_EQ(tips->getchoice(0, 0)->GetCount(), 14u);
    // Choices 11 and 2 are made but not applied; then the count drops to 10 matches and the tool
    // windows refresh.
    choose(tips->getchoice(0, 0), 11);
    choose(tips->getchoice(2, 1), 2);
    EXPECT_EQ(tips->getvalue(0, 0), 11);
    options().iMatches = 10;
    g_frame->refreshtoolwindows(0);
    pumpuntil([tips] { return tips->getchoice(0, 0)->GetCount() == 11u; });
    ASSERT_EQ(tips->getchoice(0, 0)->GetCount(), 11u);
    // The unapplied 11 is clamped to the last index, 10; index 2 of the maximum list now reads 10
    // - 2 = 8; the untouched draw row shows its stored 3.
    EXPECT_EQ(tips->getchoice(0, 0)->GetSelection(), 10);
    EXPECT_EQ(tips->getchoice(2, 1)->GetSelection(), 2);
    EXPECT_EQ(tips->getchoice(2, 1)->GetStringSelection(), wxT("8"));
    EXPECT_EQ(tips->getchoice(1, 0)->GetSelection(), 3);
    click(tips->getbutton(2));
    EXPECT_EQ(options().aiConditions1X2[0][0], 10);
    EXPECT_EQ(options().aiConditions1X2[2][1], 2);
    EXPECT_EQ(options().aiConditions1X2[1][0], 3);
    closeall();
}

TEST(ProbabilityPage, TheTypicalScaleOfTheDefaults) {
    KeptOptions kept;
    plaindefaults(options());
    ConditionsFrame* defaults = freshdefaults();
    ProbabilityRangePanel* page = notebookof(defaults)->getprobabilitypage();
    ASSERT_FALSE(page->isnumbersscale());
    // With the plain defaults and no document the page shows the typical allocation.
    EXPECT_EQ(page->gettitle(), wxT("Typical allocation"));
    // Sliders at 100 give the widest range, 25.0% to 50.0%; at 0 it narrows to one percent round
    // 40%.
    slide(page->getslider(0), 100);
    slide(page->getslider(1), 100);
    EXPECT_EQ(page->getlimitlabel(0), wxT("25.0%"));
    EXPECT_EQ(page->getlimitlabel(1), wxT("50.0%"));
    slide(page->getslider(0), 0);
    slide(page->getslider(1), 0);
    EXPECT_EQ(page->getlimitlabel(0), wxT("39.5%"));
    EXPECT_EQ(page->getlimitlabel(1), wxT("40.5%"));
    // The minimum's marker sits on a lower-numbered row than the maximum's.
    EXPECT_LT(page->getmarkerrow(0), page->getmarkerrow(1));
    EXPECT_TRUE(isapplyenabled(page));
    // The sliders at 0 differ from the stored 100, so apply stores 0 for both.
    click(page->getbutton(2));
    EXPECT_EQ(options().aiProbability[0], 0);
    EXPECT_EQ(options().aiProbability[1], 0);
    closeall();
}

TEST(ProbabilityPage, ACalculatedDocumentUntilAChanceChanges) {
    PoolsDocument* document = openexample();
    ConditionsFrame* frame = openconditions(document);
    ProbabilityRangePanel* page = notebookof(frame)->getprobabilitypage();
    // A document whose chances are calculated shows its current allocation, its reference values
    // in ascending order.
    EXPECT_EQ(page->gettitle(), wxT("Current allocation"));
    EXPECT_FALSE(page->iserror());
    const ProbabilityReference calculated = page->getreference();
    EXPECT_LT(calculated.lowest, calculated.bandlow);
    EXPECT_LE(calculated.bandlow, calculated.typical);
    EXPECT_LE(calculated.typical, calculated.bandhigh);
    EXPECT_LT(calculated.bandhigh, calculated.highest);

    MatchRecord* match = document->m_apMatches[0];
    const int chances[3] = {700, 200, 100};
    // Chances entered for the first match and converted from odds make the page, after the reload,
    // show the expected allocation instead.
    match->setenteredchances(chances);
    match->calcchancesfromodds();
    document->documentchanged();
    pumpuntil([page] { return page->gettitle() == wxT("Expected allocation"); });
    EXPECT_EQ(page->gettitle(), wxT("Expected allocation"));
    closeall();
}

TEST(ProbabilityPage, EntriesStepByOnePercentAndCtrlWCloses) {
    KeptOptions kept;
    numbersdefaults(options());
    ConditionsFrame* defaults = freshdefaults();
    ConditionsNotebook* notebook = notebookof(defaults);
    ProbabilityRangePanel* page = notebook->getprobabilitypage();
    // On the numbers scale the page has text entries with spin buttons, in percent with one
    // decimal.
    ASSERT_TRUE(page->isnumbersscale());
    notebook->SetSelection(3);
    // Enabling the page and activating the window let the entry take the focus and the keys.
    click(page->m_pEnableBox);
    ASSERT_TRUE(activate(defaults));
    wxTextCtrl* minimum = page->getentry(0)->m_pText;
    EXPECT_EQ(minimum->GetValue(), wxT("30.0"));
    minimum->SetFocus();
    pumpuntil([minimum] { return wxWindow::FindFocus() == minimum; });
    // Up and down arrows step by one percent, ten per mille: 300, 310, then 290, which the spin
    // button follows.
    presskey(WXK_UP);
    EXPECT_EQ(minimum->GetValue(), wxT("31.0"));
    EXPECT_EQ(page->getvalue(0), 310);
    presskey(WXK_DOWN);
    presskey(WXK_DOWN);
    EXPECT_EQ(page->getvalue(0), 290);
    EXPECT_EQ(page->getentry(0)->m_pSpin->GetValue(), 290);
    EXPECT_EQ(page->getlimitlabel(0), wxT("29.0%"));
    EXPECT_TRUE(isapplyenabled(page));
    // Letters are not typed into an entry; digits are.
    minimum->SetInsertionPointEnd();
    presskey('a');
    EXPECT_EQ(minimum->GetValue(), wxT("29.0"));
    // The digit makes 29.05, which is 290.5 per mille and rounds to 291.
    presskey('5');
    EXPECT_EQ(minimum->GetValue(), wxT("29.05"));
    EXPECT_EQ(page->getvalue(0), 291) << "rounded to the entry's one decimal";

    presskey('w', wxMOD_CONTROL);
    EXPECT_TRUE(pumpuntil(defaultsclosed));
    EXPECT_EQ(options().aiProbability[0], 300) << "closing stores nothing";
    closeall();
}

TEST(ProbabilityPage, BadInputInTheEntries) {
    KeptOptions kept;
    numbersdefaults(options());
    ConditionsFrame* defaults = freshdefaults();
    ProbabilityRangePanel* page = notebookof(defaults)->getprobabilitypage();
    wxTextCtrl* minimum = page->getentry(0)->m_pText;
    wxTextCtrl* maximum = page->getentry(1)->m_pText;

    // Beyond the range: the nearer end, which the entry then shows.
    typetext(maximum, wxT("150"));
    // 150 is clamped to 1000 per mille, and after apply the entry is rewritten as 100.0.
    EXPECT_EQ(page->getvalue(1), 1000);
    click(page->getbutton(2));
    EXPECT_EQ(options().aiProbability[1], 1000);
    EXPECT_EQ(maximum->GetValue(), wxT("100.0"));

    // No number: the spin button's value, which follows the last valid text.
    typetext(minimum, wxT("20.0"));
    EXPECT_EQ(page->getvalue(0), 200);
    // Two commas, nan, inf and an empty text are no numbers: the value stays 200, as does the spin
    // button.
    for (const wxChar* text : {wxT("12,3,4"), wxT("nan"), wxT("inf"), wxT("-nan"), wxT("")}) {
        typetext(minimum, text);
        EXPECT_EQ(page->getvalue(0), 200) << text;
        EXPECT_EQ(page->getentry(0)->m_pSpin->GetValue(), 200) << text;
    }
    // A value that leaves the marker on its row does not draw the scale again.
    typetext(minimum, wxT("30.4"));
    // From 30.4 to 30.5 the redraw count stays, yet the label follows; 35.0 moves the marker and
    // draws again.
    const int redraws = page->getredraws();
    typetext(minimum, wxT("30.5"));
    EXPECT_EQ(page->getredraws(), redraws);
    EXPECT_EQ(page->getlimitlabel(0), wxT("30.5%"));
    typetext(minimum, wxT("35.0"));
    EXPECT_GT(page->getredraws(), redraws);

    // The spin buttons step by 1.0 percent.
    wxSpinEvent up(wxEVT_SPIN_UP, page->getentry(0)->m_pSpin->GetId());
    up.SetEventObject(page->getentry(0)->m_pSpin);
    page->getentry(0)->m_pSpin->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(page->getvalue(0), 360);
    EXPECT_EQ(minimum->GetValue(), wxT("36.0"));

    // A single comma is read as the decimal point: 12,5 is 125 per mille.
    typetext(minimum, wxT("12,5"));
    EXPECT_EQ(page->getvalue(0), 125);
    click(page->getbutton(2));
    EXPECT_EQ(options().aiProbability[0], 125);
    closeall();
}

TEST(DuplicatesPage, TwoColumnsAndTheFlagsOfHiddenMatches) {
    KeptOptions kept;
    plaindefaults(options());
    ConditionsFrame* defaults = freshdefaults();
    // The layout must settle before positions are read.
    ASSERT_TRUE(windowlayout::awaitsettled(defaults));
    // Thirteen matches fill a first column of 6 and a second of 7, the boxes of matches 14 to 20
    // hidden.
    DuplicatesPanel* page = notebookof(defaults)->getduplicatespage();
    EXPECT_EQ(page->getrowspercolumn(), 6);
    const int top = page->getbox(0)->GetPosition().y;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(page->getbox(i)->IsShown(), i < 13) << i;
        EXPECT_EQ(page->getbox(i)->GetPosition().x, i < 6 ? 45 : 285) << i;
    }
    EXPECT_EQ(page->getbox(6)->GetPosition().y, top) << "the second column starts at the top";
    EXPECT_GT(page->getbox(12)->GetPosition().y, page->getbox(5)->GetPosition().y);
    EXPECT_EQ(page->getbox(3)->GetLabel(), wxT("Match 4"));
    EXPECT_EQ(page->getnumberlabel(12)->GetLabel(), wxT("13:"));

    // Matches 13 and 3 are unticked; then the count drops to 10, hiding matches 11 to 13.
    click(page->getbox(12));
    click(page->getbox(2));
    EXPECT_TRUE(isapplyenabled(page));
    options().iMatches = 10;
    g_frame->refreshtoolwindows(0);
    pumpuntil([page] {
        return !page->getbox(10)->IsShown() && !page->getbox(11)->IsShown() &&
               !page->getbox(12)->IsShown();
    });
    for (int i = 10; i < 13; ++i)
        EXPECT_FALSE(page->getbox(i)->IsShown()) << i;
    EXPECT_FALSE(page->getflag(12)) << "a hidden match keeps its flag";
    // Apply stores the hidden match's flag as well, while match 12, untouched, stays true.
    click(page->getbutton(2));
    EXPECT_FALSE(options().abNoDuplicates[12]);
    EXPECT_FALSE(options().abNoDuplicates[2]);
    EXPECT_TRUE(options().abNoDuplicates[11]);
    closeall();
}

TEST(DuplicatesPage, TwentyMatchesInColumnsOfNineAndEleven) {
    KeptOptions kept;
    plaindefaults(options());
    options().iMatches = 20;
    ConditionsFrame* defaults = freshdefaults();
    ASSERT_TRUE(windowlayout::awaitsettled(defaults));
    DuplicatesPanel* page = notebookof(defaults)->getduplicatespage();
    EXPECT_EQ(page->getrowspercolumn(), 9);
    // Box 8 is the last of the first column at x 45, box 9 the first of the second at 285.
    EXPECT_EQ(page->getbox(8)->GetPosition().x, 45);
    EXPECT_EQ(page->getbox(9)->GetPosition().x, 285);
    EXPECT_EQ(page->getbox(9)->GetPosition().y, page->getbox(0)->GetPosition().y);
    // The window is tall enough for the longer column and the buttons below it.
    EXPECT_TRUE(page->getbox(19)->IsShown());
    EXPECT_LT(page->getbox(19)->GetRect().GetBottom(), page->getbutton(0)->GetPosition().y);
    EXPECT_LE(page->getbutton(0)->GetRect().GetBottom(), page->GetClientSize().GetHeight());
    // Every box as high as the platform wants it, none over another, all inside the window.
    EXPECT_EQ(windowlayout::faults(defaults), std::vector<std::string>());
    closeall();
}

TEST(DuplicatesPage, ADocumentsMatchesByName) {
    PoolsDocument* document = openexample();
    ConditionsFrame* frame = openconditions(document);
    DuplicatesPanel* page = notebookof(frame)->getduplicatespage();
    // In a document the boxes carry the match names; the example's 12 matches leave box 12 hidden.
    EXPECT_TRUE(page->getbox(0)->GetLabel().StartsWith(wxT("Hamburger SV")));
    EXPECT_FALSE(page->getbox(12)->IsShown());
    // A match without a name falls back to its number, Match 4 for index 3.
    document->m_apMatches[3]->setname(wxString());
    document->documentchanged();
    pumpuntil([page] { return page->getbox(3)->GetLabel() == wxT("Match 4"); });
    EXPECT_EQ(page->getbox(3)->GetLabel(), wxT("Match 4"));

    // Kind 0 is the duplicates page; unticking box 1 clears that match's own flag.
    click(page->m_pEnableBox);
    click(page->getbox(1));
    click(page->getbutton(2));
    EXPECT_EQ(document->m_aucKindOn[0], 1);
    EXPECT_FALSE(document->m_apMatches[1]->m_bNoDuplicates);
    closeall();
}

TEST(LimitsPage, LimitsPerKindAndThePriorityOrder) {
    KeptOptions kept;
    plaindefaults(options());
    ConditionsFrame* defaults = freshdefaults();
    ConditionLimitsPanel* page = notebookof(defaults)->getlimitspage();
    for (int j = 0; j < 5; ++j) {
        // With 13 matches each limit list has 14 entries, 13 down to 0, and the stored 2 selects
        // index 2.
        ASSERT_EQ(page->getchoice(j)->GetCount(), 14u);
        EXPECT_EQ(page->getchoice(j)->GetString(0), wxT("13"));
        EXPECT_EQ(page->getchoice(j)->GetString(13), wxT("0"));
        EXPECT_EQ(page->getchoice(j)->GetStringSelection(), wxT("11")) << "a stored 2";
    }
    // Each row button shows the up-down arrow U+21C5 followed by a space; with no row selected
    // both arrows are off.
    EXPECT_EQ(page->getrowbutton(0)->GetLabel(), wxString(wxUniChar(0x21C5)) + wxT(" "));
    EXPECT_FALSE(page->getupbutton()->IsEnabled());
    EXPECT_FALSE(page->getdownbutton()->IsEnabled());

    // The filter's limit, then its row up twice: name, limit and selection move together.
    choose(page->getchoice(4), 5);
    // The filter row, kind 4, gets limit index 5 and is selected, then moved up twice, from row 4
    // to row 2.
    click(page->getrowbutton(4));
    EXPECT_TRUE(page->getupbutton()->IsEnabled());
    EXPECT_FALSE(page->getdownbutton()->IsEnabled());
    click(page->getupbutton());
    click(page->getupbutton());
    const int moved[5] = {0, 1, 4, 2, 3};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(page->getorder(j), moved[j]);
    // Choices and row buttons go by row, names by kind: row 2 now holds the filter's index 5,
    // shown as 13 - 5 = 8, row 4 the stored 2 of kind 3, and the filter's name sits one row above
    // kind 2's.
    EXPECT_EQ(page->getchoice(2)->GetStringSelection(), wxT("8"));
    EXPECT_EQ(page->getchoice(4)->GetStringSelection(), wxT("11"));
    EXPECT_TRUE(page->getrowbutton(2)->GetValue());
    EXPECT_EQ(page->getname(4)->GetPosition().y,
              page->getname(2)->GetPosition().y -
                  (page->getname(3)->GetPosition().y - page->getname(2)->GetPosition().y));
    EXPECT_TRUE(isapplyenabled(page));
    click(page->getbutton(2));
    // Limits are stored by kind, so only the filter's becomes 5, and the order stored is the rows'
    // kinds from top to bottom.
    const int32_t limits[5] = {2, 2, 2, 2, 5};
    EXPECT_TRUE(std::equal(limits, limits + 5, options().aiLimitsOfEquals));
    EXPECT_TRUE(std::equal(moved, moved + 5, options().aiPriorityOrder));

    // The arrows follow the selected row; a chosen limit selects no row.
    click(page->getrowbutton(0));
    EXPECT_FALSE(page->getupbutton()->IsEnabled());
    EXPECT_TRUE(page->getdownbutton()->IsEnabled());
    click(page->getrowbutton(2));
    EXPECT_TRUE(page->getupbutton()->IsEnabled());
    EXPECT_TRUE(page->getdownbutton()->IsEnabled());
    choose(page->getchoice(1), 3);
    EXPECT_TRUE(page->getnorowbutton()->GetValue());
    EXPECT_FALSE(page->getupbutton()->IsEnabled());
    EXPECT_FALSE(page->getdownbutton()->IsEnabled());
    // Up to the top: the focus goes to the other arrow.
    ASSERT_TRUE(activate(defaults));
    notebookof(defaults)->SetSelection(4);
    // Row 1 holds kind 1, which ends first in the order.
    click(page->getrowbutton(1));
    page->getupbutton()->SetFocus();
    click(page->getupbutton());
    pumpuntil([page] { return wxWindow::FindFocus() == page->getdownbutton(); });
    EXPECT_EQ(page->getorder(0), 1);
    EXPECT_FALSE(page->getupbutton()->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), page->getdownbutton());

    // Fewer matches: a limit beyond them reads 0.
    options().iMatches = 9;
    g_frame->refreshtoolwindows(0);
    pumpuntil([page] { return page->getchoice(0)->GetCount() == 10u; });
    // Nine matches give 10 entries, starting at 9.
    EXPECT_EQ(page->getchoice(0)->GetCount(), 10u);
    EXPECT_EQ(page->getchoice(0)->GetString(0), wxT("9"));
    closeall();
}

TEST(LimitsPage, ADamagedOrderAndLimitsBeyondTheMatches) {
    // What a damaged file may leave: no permutation, limits outside the choices.
    PoolsDocument* document = openexample();
    // No permutation: 7 and -1 are out of range and 0 appears twice, so the page falls back to 0
    // to 4.
    const int32_t order[5] = {7, 0, 0, -1, 2};
    std::copy_n(order, 5, document->m_aiPriorityOrder);
    document->m_aiLimitsOfEquals[0] = -1;
    document->m_aiLimitsOfEquals[1] = 40;
    ConditionsFrame* frame = openconditions(document);
    ConditionLimitsPanel* page = notebookof(frame)->getlimitspage();
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(page->getorder(j), j);
    // Both -1 and 40 show as 0, that is index 12 of the example's 12 matches.
    EXPECT_EQ(page->getchoice(0)->GetStringSelection(), wxT("0"));
    EXPECT_EQ(page->getchoice(1)->GetStringSelection(), wxT("0"));
    EXPECT_EQ(page->getlimit(1), 12);
    // Applying stores what the page shows.
    click(page->getbutton(2));
    const int32_t natural[5] = {0, 1, 2, 3, 4};
    EXPECT_TRUE(std::equal(natural, natural + 5, document->m_aiPriorityOrder));
    EXPECT_EQ(document->m_aiLimitsOfEquals[0], 12);
    EXPECT_EQ(document->m_aiLimitsOfEquals[1], 12);
    closeall();
}

TEST(DefaultsWindow, DefaultsLogReloadAndTheConfiguration) {
    KeptOptions kept;
    plaindefaults(options());
    // Options differing from the plain defaults on every page, so &default has something to reset.
    options().abConditionsOn[0] = options().abConditionsOn[1] = true;
    options().abNoDuplicates[4] = false;
    options().aiConditions1X2[0][0] = 50;
    options().aiProbability[1] = 20;
    options().aiLimitsOfEquals[3] = 7;
    const int32_t order[5] = {4, 3, 2, 1, 0};
    std::copy_n(order, 5, options().aiPriorityOrder);
    ConditionsFrame* defaults = freshdefaults();
    ConditionsNotebook* notebook = notebookof(defaults);
    // The log is marked so that only lines from here on are counted.
    const size_t mark = logmark();

    // &default resets the controls of each page, nothing else.
    for (size_t i = 0; i < 5; ++i)
        click(notebook->getpage(i)->getbutton(3));
    EXPECT_FALSE(notebook->getduplicatespage()->m_pEnableBox->GetValue());
    EXPECT_TRUE(notebook->getduplicatespage()->getbox(4)->GetValue());
    EXPECT_EQ(notebook->gettipspage()->getslider(0, 0)->GetValue(), 100);
    EXPECT_EQ(notebook->getprobabilitypage()->getslider(1)->GetValue(), 100);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(notebook->getlimitspage()->getorder(j), j);
        // Each limit list returns to the stored 2 as its selection.
        EXPECT_EQ(notebook->getlimitspage()->getchoice(j)->GetSelection(), 2);
    }
    EXPECT_TRUE(options().abConditionsOn[0]) << "nothing is stored before apply";

    // The preferences show the notation of new documents when they are reloaded; this window
    // is spared, so its tips page keeps its text.
    g_frame->ProcessCommand(ID_MOREOPTIONS);
    // The preferences window is opened and awaited so its reload by the apply below can be seen.
    pumpuntil([] { return g_frame->m_pMoreOptionsFrame != nullptr; });
    ASSERT_NE(g_frame->m_pMoreOptionsFrame, nullptr);
    const wxString explanation = notebook->gettipspage()->m_pExplanation->GetLabel();
    // Notation 3 is set in the options directly, then page 0's apply stores all five pages and
    // logs once.
    options().iNotation = 3;
    click(notebook->getpage(0)->getbutton(2));
    EXPECT_EQ(logcount(wxT("Default Conditions changed"), mark), 1);
    EXPECT_EQ(notebook->gettipspage()->m_pExplanation->GetLabel(), explanation);
    // A checkbox label written in notation 3 shows the preferences were rebuilt.
    bool relabelled = false;
    for (wxWindow* child : g_frame->m_pMoreOptionsFrame->getnotebook()->GetPage(0)->GetChildren())
        if (auto* box = dynamic_cast<wxCheckBox*>(child))
            relabelled = relabelled || box->GetLabel().Contains(wxT("3-1-0"));
    EXPECT_TRUE(relabelled) << "the preferences were reloaded";
    g_frame->m_pMoreOptionsFrame->Close(true);
    pumpuntil([] { return g_frame->m_pMoreOptionsFrame == nullptr; });

    // All five pages' reset values were stored by that one apply.
    EXPECT_FALSE(options().abConditionsOn[0]);
    EXPECT_FALSE(options().abConditionsOn[1]);
    EXPECT_TRUE(options().abNoDuplicates[4]);
    EXPECT_EQ(options().aiConditions1X2[0][0], 100);
    EXPECT_EQ(options().aiProbability[1], 100);
    const int32_t natural[5] = {0, 1, 2, 3, 4};
    EXPECT_TRUE(std::equal(natural, natural + 5, options().aiPriorityOrder));
    EXPECT_EQ(options().aiLimitsOfEquals[3], 2);

    // A second change: no second line.
    click(notebook->getduplicatespage()->getbox(7));
    // Match 8 unticked above and a favourites minimum of 25, then one more apply.
    slide(notebook->getfavouritespage()->getslider(2, 0), 25);
    click(notebook->getpage(0)->getbutton(2));
    EXPECT_EQ(logcount(wxT("Default Conditions changed"), mark), 1);

    // What the exit writes, the next start reads.
    wxStringInputStream in(wxEmptyString);
    // A configuration over an empty stream: what is written into it is read back from the same
    // object.
    wxFileConfig config(in);
    AppOptions written = options();
    writedefaultoptionkeys(config, written, wxString());
    AppOptions read;
    // The scale flags are cleared first, as plaindefaults does, so the values are read on the
    // range scale.
    read.bConditionsByNumbers = read.bConditionsByNumbersActive = false;
    wxString ticketformat;
    wxString notices[2];
    // Read back under the current configuration version and default settings, as a start would.
    readdefaultoptionkeys(config, CONFIG_VERSION, DEFAULT_SETTINGS, read, ticketformat, notices);
    EXPECT_TRUE(std::equal(std::begin(read.abConditionsOn), std::end(read.abConditionsOn),
                           options().abConditionsOn));
    EXPECT_TRUE(std::equal(std::begin(read.abNoDuplicates), std::end(read.abNoDuplicates),
                           options().abNoDuplicates));
    // The second change arrived: match 8 off and the favourites minimum of 25.
    EXPECT_FALSE(read.abNoDuplicates[7]);
    EXPECT_EQ(read.aiConditionsFavourites[2][0], 25);
    EXPECT_TRUE(std::equal(&read.aiConditions1X2[0][0], &read.aiConditions1X2[0][0] + 6,
                           &options().aiConditions1X2[0][0]));
    EXPECT_TRUE(std::equal(read.aiProbability, read.aiProbability + 2, options().aiProbability));
    EXPECT_TRUE(
        std::equal(read.aiLimitsOfEquals, read.aiLimitsOfEquals + 5, options().aiLimitsOfEquals));
    EXPECT_TRUE(
        std::equal(read.aiPriorityOrder, read.aiPriorityOrder + 5, options().aiPriorityOrder));
    closeall();
}

TEST(ConditionsWindow, EscapeClosesButNotWhileAMenuIsOpen) {
    PoolsDocument* document = openexample();
    ConditionsFrame* frame = openconditions(document);
    ASSERT_TRUE(activate(frame));
    // The focus is put on a control of the page so the escape arrives from inside the window.
    wxWindow* enable = notebookof(frame)->getduplicatespage()->m_pEnableBox;
    enable->SetFocus();
    pumpuntil([enable] { return wxWindow::FindFocus() == enable; });
    // The flag makes the window take a menu as open while the escape reaches its char hook.
    MenuLoopWatch::m_menuisopen = true;
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(escape);
    MenuLoopWatch::m_menuisopen = false;
    // The window must stay: once the queues are empty, it did.
    settle();
    ASSERT_EQ(documentwindow(document), frame) << "only the open menu closes";
    // With no menu open, a real escape closes the window.
    presskey(WXK_ESCAPE);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pConditionsFrame == nullptr; }));
    closeall();
}

// Alt with the underlined letter of a row's or a heading's label goes to its first control, on
// every page of the window: the toolkit would warn and do nothing.
TEST(ConditionsWindow, TheMnemonicsOfTheLabelsGoToTheirControls) {
    KeptOptions kept;
    plaindefaults(options());
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ConditionsFrame* frame = openconditions(document);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    ConditionsNotebook* notebook = notebookof(frame);
    int pressed = 0;
    // Each page in turn is shown and its mnemonics pressed.
    for (size_t p = 0; p < notebook->GetPageCount(); ++p) {
        notebook->SetSelection(p);
        wxWindow* page = notebook->GetPage(p);
        // The page's conditions on, as the user ticks them: its controls take the focus then.
        auto* enable = dynamic_cast<wxCheckBox*>(page->FindWindow(ID_CONDITIONS_ENABLE));
        if (enable && !enable->GetValue()) {
            enable->SetValue(true);
            // SetValue alone sends no event, so the tick is processed as the checkbox would send
            // it.
            wxCommandEvent tick(wxEVT_CHECKBOX, ID_CONDITIONS_ENABLE);
            tick.SetInt(1);
            tick.SetEventObject(enable);
            enable->GetEventHandler()->ProcessEvent(tick);
        }
        pressed += labelmnemonics::pressall(frame, wxString::Format(wxT("page %zu"), p));
    }
    EXPECT_EQ(pressed, 8) << "the tips, the kinds of tips, the range of probabilities, the limits";
    closeall();
}
