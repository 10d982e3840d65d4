// The charts and decimation windows as the user meets them: opened from the Extras menu on the
// built-in example and on a round of 1,000 lines written by our own writer; removals that stay
// working marks until a&pply or o&k, Cancel and Escape that drop them, the scale choice, the
// pages' edge cases and a decimation that would leave no line.
#include "analysistest.h"
#include "chartsframe.h"
#include "chartspages.h"
#include "clicks.h"
#include "commandids.h"
#include "docmanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "random.h"
#include "shellhelpers.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <vector>

namespace {

// A calculated-looking round of that many lines over 13 matches with random tips (tip 1 in every
// line of the first match), chances and filters, written by our own writer.
wxString writeround(const ScratchFolder& folder, int lines, int filters) {
    // The round is built in memory and written to `folder`; every failure along the way, here or
    // at the write, returns an empty path instead, which callers either check or pass on to
    // openround and then check the document.
    PoolsRound round;
    round.m_iMatches = round.m_iMatchesInTips = 13;
    round.m_iLinesRequested = lines;
    if (!round.resizelines())
        return wxString();
    round.m_iLinesPresent = lines;
    c_srand(1234);
    for (int m = 0; m < 13; ++m) {
        MatchRecord& match = *round.m_apMatches[m];
        // Tip X is entered with chance 0, while tips 1 and 2 get 300 and 100 plus a random amount.
        const int chances[3] = {300 + c_random(300), 0, 100 + c_random(200)};
        // The same steps run for each of the 13 matches: entered chances, those derived from odds,
        // overbetting, then the commits that make the match look calculated before any tip is set.
        match.setenteredchances(chances);
        match.calcchancesfromodds();
        match.updateoverbettingchances();
        match.commitascalculated();
        match.updateascalculatedoverbettingchances();
        match.commitnoduplicates();
        match.m_bHasTips = true;
        // The first match: every line bets tip 1.
        for (int i = 0; i < lines; ++i)
            match.settip(i, m == 0 ? 0 : c_random(2));
        // Counted after every line's tip is set, so m_aiTipCounts match the lines; firsttip later
        // reads these counts through the opened document.
        match.counttips();
    }
    ArrayOfFilterSequences sequences;
    // Sequence k gets 3 + k % 4 items, each with a single-bit code cycling through 1, 2 and 4; for
    // k = 5 that is four items with codes 4, 1, 2 and 4.
    for (int k = 0; k < filters; ++k) {
        auto* sequence = new FilterSequence(&round);
        sequence->m_iIndex = k;
        for (int cell = 0; cell < 3 + k % 4; ++cell) {
            FilterItem item(&round);
            item.m_uiCode = 1u << ((k + cell) % 3);
            sequence->m_aItems.push_back(item);
        }
        sequences.push_back(sequence);
    }
    // The sequences are handed over and merged before the write, so the file carries them; with
    // filters 0 the round has none and the filter page shows "No filter".
    round.m_pStdFilterSet->setsequences(sequences);
    round.mergefilters(false);
    round.m_bDistributionValid = round.m_bAnalysisAvailable = true;
    // The file name carries the line count, so 1000 lines give "round1000.qpl" inside the scratch
    // folder.
    const wxString path = folder.file(wxString::Format(wxT("round%d.qpl"), lines));
    wxFileOutputStream file(path);
    // Close is checked too, so data that fails on closing also yields an empty path rather than a
    // half-written file.
    if (round.writefile(file) != 0 || !file.Close())
        return wxString();
    return path;
}

PoolsDocument* openround(const wxString& path) {
    // Every open document is closed first, so the new one is the only one; wxDOC_SILENT opens the
    // path without asking for a file, and the cast yields null if creation fails.
    closeall();
    return dynamic_cast<PoolsDocument*>(
        wxGetApp().getdocmanager()->CreateDocument(path, wxDOC_SILENT));
}

ChartsFrame* window(PoolsDocument* document, bool decimation) {
    // Picks the document's decimation or charts pointer by mode; the cast gives null while that
    // window is not open, which closewindow waits for.
    return dynamic_cast<ChartsFrame*>(decimation ? document->m_pDecimationFrame
                                                 : document->m_pChartsFrame);
}

// Through the menu as it shows once opened, whatever document it showed before.
ChartsFrame* openwindow(PoolsDocument* document, bool decimation) {
    // Sent to the main frame as the menu would; the frame pointer is read back from the document,
    // so null means the command opened nothing.
    processcommand(g_frame, decimation ? ID_DECIMATE : ID_CHARTS);
    ChartsFrame* frame = window(document, decimation);
    if (frame) {
        // Waits until the window is shown and its current page has painted, so the tests act on
        // controls that have been laid out.
        pumpuntil([frame] { return frame->IsShown(); });
        awaitpaint(frame->getchartsnotebook()->GetCurrentPage());
    }
    return frame;
}

void closewindow(PoolsDocument* document, bool decimation) {
    // Close is asked only if the window is open; either way the wait ends only once the document
    // no longer points to a window of that mode.
    if (ChartsFrame* frame = window(document, decimation))
        frame->Close();
    pumpuntil([document, decimation] { return window(document, decimation) == nullptr; });
}

// Null when the page at `index` is not a T; tests that depend on it assert that first.
template <class T> T* page(ChartsFrame* frame, size_t index) {
    return dynamic_cast<T*>(frame->getchartsnotebook()->getchartspage(index));
}

// All bits of each present line's m_ucRemoved are copied, so working marks are compared along with
// committed ones.
std::vector<uint8_t> marks(const PoolsDocument* document) {
    std::vector<uint8_t> bits;
    for (int i = 0; i < document->m_iLinesPresent; ++i)
        bits.push_back(document->m_ppLines[i]->m_ucRemoved);
    return bits;
}

// Only bit 0 counts as committed, as the tests treat it; marks 1, 3, 2, 0 give 2.
int committedremoved(const PoolsDocument* document) {
    int removed = 0;
    for (int i = 0; i < document->m_iLinesPresent; ++i)
        removed += document->m_ppLines[i]->m_ucRemoved & 1;
    return removed;
}

// The first tip of match 1 that some line has: its bar on the tips page.
int firsttip(const PoolsDocument* document) {
    // Returns the first of the three tips that has a line, or 0 if none has, so the arrow clicked
    // afterwards acts on a bar that is not empty.
    for (int t = 0; t < 3; ++t)
        if (document->m_apMatches[0]->m_aiTipCounts[t] > 0)
            return t;
    return 0;
}

} // namespace

TEST(ChartsWindow, OpensBothModesOnTheExampleWithTheirPagesAndHelp) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    // With the example open, both entries of the Extras menu must be enabled before they are used.
    ASSERT_TRUE(g_frame->GetMenuBar()->IsEnabled(ID_CHARTS));
    ASSERT_TRUE(g_frame->GetMenuBar()->IsEnabled(ID_DECIMATE));
    // Each step runs once for the charts window and once for the decimation window.
    for (const bool decimation : {false, true}) {
        ChartsFrame* frame = openwindow(document, decimation);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetId(), decimation ? ID_DECIMATIONFRAME : ID_CHARTSFRAME);
        EXPECT_TRUE(frame->GetTitle().EndsWith(decimation ? wxT(": Decimation") : wxT(": Charts")))
            << frame->GetTitle();
        // A second command raises the same window.
        g_frame->ProcessCommand(decimation ? ID_DECIMATE : ID_CHARTS);
        // The document still points to the frame that was already open, so no second window was
        // made.
        EXPECT_EQ(window(document, decimation), frame);
        ChartsNotebook* notebook = frame->getchartsnotebook();
        ASSERT_EQ(notebook->GetPageCount(), 6u);
        const wxString titles[6] = {wxT("Probabilities"), wxT("Tips"),       wxT("Duplicates"),
                                    wxT("1, X and 2"),    wxT("Favourites"), wxT("Filter")};
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(notebook->GetPageText(i), titles[i]);
        // Pages 3 and 4 are both TipsPerLineChartsPanel, and they share one window id.
        EXPECT_EQ(notebook->GetPage(3)->GetId(), notebook->GetPage(4)->GetId());
        // The charts window offers only "&Close".
        ChartsPanel* first = notebook->getchartspage(0);
        // Buttons 1 and 3 and the scale choice exist only in decimation; the charts window keeps
        // just its close button.
        EXPECT_EQ(first->getbutton(1)->IsShown(), decimation);
        EXPECT_EQ(first->getbutton(3)->IsShown(), decimation);
        EXPECT_EQ(first->getscalechoice() != nullptr, decimation);
        // The example has ten lines and none removed, so the count shows no arrow.
        EXPECT_EQ(first->getlinecounttext(), wxT("Number of lines: 10"));
        // The help command asks the app for a topic named after the window's mode.
        frame->ProcessCommand(ID_NOTEBOOKFRAME_HELP);
        EXPECT_EQ(wxGetApp().getrequestedhelptopic(),
                  decimation ? wxT("Decimation") : wxT("Charts"));

        // Rows 12 to 0 of a round of 12 matches; the scale holds only "All" at 10 lines.
        auto* tips = page<TipsPerLineChartsPanel>(frame, 3);
        ASSERT_NE(tips, nullptr);
        EXPECT_TRUE(tips->isrowshown(12));
        EXPECT_TRUE(tips->isrowshown(0));
        EXPECT_FALSE(tips->isrowshown(13));
        if (decimation) {
            // Ten lines have a single digit, so the scale offers no step but "All".
            ASSERT_EQ(first->getscalechoice()->GetCount(), 1u);
            EXPECT_EQ(first->getscalechoice()->GetString(0), wxT("All"));
        }
        // Every page is drawn once.
        for (size_t i = 0; i < 6; ++i) {
            notebook->SetSelection(i);
            EXPECT_TRUE(awaitpaint(notebook->GetPage(i))) << i;
        }
        // The example's filter page has no sequence to label.
        EXPECT_EQ(page<FilterChartsPanel>(frame, 5)->getlabel(0), wxT("No filter"));
        const wxString name = page<MatchTipsChartsPanel>(frame, 1)->getname(0);
        // Too long for its column, the name ends in an ellipsis.
        ASSERT_TRUE(name.EndsWith(wxT("\u2026"))) << name;
        // Without its ellipsis, the shortened name must still be a prefix of the full team names.
        EXPECT_TRUE(
            wxString(wxT("Hamburger SV - Werder Bremen")).StartsWith(name.Left(name.length() - 1)))
            << name;
        EXPECT_GT(name.length(), 10u);
    }
    // Both windows are closed; merely opening and drawing them must leave the document unmodified.
    closewindow(document, true);
    closewindow(document, false);
    EXPECT_EQ(document->m_pChartsFrame, nullptr);
    EXPECT_EQ(document->m_pDecimationFrame, nullptr);
    EXPECT_FALSE(document->IsModified());
}

TEST(DecimationWindow, CancelAndEscapeDropTheWorkingMarks) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    // The marks and the remaining count are taken before each round of clicks so both ways out can
    // be compared against them.
    const std::vector<uint8_t> before = marks(document);
    const int remaining = document->m_iRemainingLines;
    for (const bool escape : {false, true}) {
        ChartsFrame* frame = openwindow(document, true);
        ASSERT_NE(frame, nullptr);
        auto* tips = page<MatchTipsChartsPanel>(frame, 1);
        const int tip = firsttip(document);
        click(tips->getarrow(0, tip, 0)); // "<<" with "All": every line of that bar
        // The click lowers only the working count; the committed count stays until apply.
        EXPECT_LT(document->m_iRemainingLinesWorking, remaining);
        EXPECT_EQ(document->m_iRemainingLines, remaining);
        EXPECT_TRUE(tips->getbutton(2)->IsEnabled()) << "a&pply is offered";
        if (escape) {
            // Escape is sent as a char hook to the frame's own handler, where the frame sees keys
            // before its controls.
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_ESCAPE;
            frame->GetEventHandler()->ProcessEvent(key);
        } else {
            // Button 1 is Cancel in the decimation window.
            click(tips->getbutton(1));
        }
        // Closing completes only after events are pumped, so the wait precedes the checks.
        pumpuntil([document] { return document->m_pDecimationFrame == nullptr; });
        EXPECT_EQ(document->m_pDecimationFrame, nullptr);
        // Equal marks mean the working bits were cleared as well, not just the count restored.
        EXPECT_EQ(marks(document), before);
        EXPECT_EQ(document->m_iRemainingLines, remaining);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST(DecimationWindow, ApplyCommitsOnlyWhatWasAppliedAndTheChartsFollowOnApply) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    // The charts window is opened first so its count can be seen following an apply made in the
    // decimation window.
    ChartsFrame* charts = openwindow(document, false);
    ChartsFrame* frame = openwindow(document, true);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(charts, nullptr);
    auto* probabilities = page<ProbabilityChartsPanel>(frame, 0);
    auto* chartsfirst = page<ProbabilityChartsPanel>(charts, 0);

    // a&pply without a change modifies nothing.
    click(probabilities->getbutton(2));
    EXPECT_FALSE(document->IsModified());

    // One line away, applied.
    ASSERT_TRUE(probabilities->getcorrectarrow(0, 1)->IsEnabled());
    click(probabilities->getcorrectarrow(0, 1));
    EXPECT_EQ(document->m_iRemainingLinesWorking, 9);
    EXPECT_EQ(chartsfirst->getlinecounttext(), wxT("Number of lines: 10")) << "not yet applied";
    // Button 2 applies: the one removal becomes committed and the charts window updates to 10 ->
    // 9.
    click(probabilities->getbutton(2));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(committedremoved(document), 1);
    EXPECT_EQ(chartsfirst->getlinecounttext(), wxT("Number of lines: 10 -> 9"));
    // The masked copy keeps only bit 0, which is what must be left after the window closes without
    // another apply.
    std::vector<uint8_t> applied = marks(document);
    for (uint8_t& bits : applied)
        bits &= 1; // the window's own bit goes when it closes

    // More removed, then the window closes: only the first removal stays.
    click(page<ProbabilityChartsPanel>(frame, 0)->getcorrectarrow(0, 1));
    click(page<ProbabilityChartsPanel>(frame, 0)->getcorrectarrow(0, 1));
    EXPECT_EQ(document->m_iRemainingLinesWorking, 7);
    // Closing without apply drops the last two removals; the committed one survives with 9 lines
    // left.
    closewindow(document, true);
    EXPECT_EQ(marks(document), applied);
    EXPECT_EQ(document->m_iRemainingLines, 9);

    // The line removed earlier is returned and applied with o&k: it is free again.
    document->Modify(false);
    frame = openwindow(document, true);
    probabilities = page<ProbabilityChartsPanel>(frame, 0);
    // Reopened, the window starts from the committed state: 10 -> 9 already.
    EXPECT_EQ(probabilities->getlinecounttext(), wxT("Number of lines: 10 -> 9"));
    // Arrow 2 returns a line, bringing the working count back to 10.
    ASSERT_TRUE(probabilities->getcorrectarrow(0, 2)->IsEnabled());
    click(probabilities->getcorrectarrow(0, 2));
    EXPECT_EQ(document->m_iRemainingLinesWorking, 10);
    // Button 0 is o&k: it applies the return and closes the window, so the document is modified
    // with nothing removed.
    click(probabilities->getbutton(0));
    pumpuntil([document] { return document->m_pDecimationFrame == nullptr; });
    EXPECT_EQ(committedremoved(document), 0);
    EXPECT_EQ(document->m_iRemainingLines, 10);
    EXPECT_TRUE(document->IsModified());
    closewindow(document, false);
    document->Modify(false);
}

TEST(DecimationWindow, RefusesToLeaveNoLine) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    const std::vector<uint8_t> before = marks(document);
    ChartsFrame* frame = openwindow(document, true);
    ASSERT_NE(frame, nullptr);
    auto* probabilities = page<ProbabilityChartsPanel>(frame, 0);
    click(probabilities->getcorrectarrow(0, 0)); // "<<" at "All": all ten lines
    EXPECT_EQ(document->m_iRemainingLinesWorking, 0);
    EXPECT_EQ(probabilities->getlinecounttext(), wxT("Number of lines: 10 -> 0"));
    // Both apply (2) and o&k (0) are tried; each must show exactly one dialog and change nothing.
    for (const int button : {2, 0}) {
        // The recorded dialogs are cleared so each button's message is counted alone.
        dialogs().clear();
        click(probabilities->getbutton(button));
        ASSERT_EQ(dialogs().shown.size(), 1u) << button;
        EXPECT_TRUE(
            dialogs().shown[0].message.StartsWith(wxT("The decimation would leave no line")))
            << dialogs().shown[0].message;
        EXPECT_EQ(window(document, true), frame) << "the window stays open";
        EXPECT_EQ(document->m_iRemainingLinesWorking, 0) << "the marks stay";
        EXPECT_EQ(document->m_iRemainingLines, 10);
        EXPECT_FALSE(document->IsModified());
    }
    // Cancel then closes the window and brings back the marks from before the removal.
    click(probabilities->getbutton(1));
    pumpuntil([document] { return document->m_pDecimationFrame == nullptr; });
    EXPECT_EQ(marks(document), before);
    EXPECT_EQ(document->m_iRemainingLines, 10);
}

TEST(DecimationWindow, ScaleStepsWalksAndRestoreOnAThousandLines) {
    ScratchFolder folder;
    // A round of 1,000 lines with 17 filter sequences, enough for several scale steps and a second
    // filter page.
    const wxString path = writeround(folder, 1000, 17);
    ASSERT_FALSE(path.empty());
    PoolsDocument* document = openround(path);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->m_iLinesPresent, 1000);
    ChartsFrame* frame = openwindow(document, true);
    ASSERT_NE(frame, nullptr);
    ChartsNotebook* notebook = frame->getchartsnotebook();
    auto* tips = page<MatchTipsChartsPanel>(frame, 1);
    wxChoice* scale = tips->getscalechoice();
    // 1,000 has three digits, so there are two steps, 10 and 100, then "All".
    ASSERT_EQ(scale->GetCount(), 3u);
    EXPECT_EQ(scale->GetString(0), wxT("10"));
    EXPECT_EQ(scale->GetString(1), wxT("100"));
    EXPECT_EQ(scale->GetString(2), wxT("All"));

    // Every page takes the scale chosen on one of them.
    scale->SetSelection(0);
    wxCommandEvent choose(wxEVT_CHOICE, ID_CHARTS_SCALE);
    choose.SetEventObject(scale);
    choose.SetInt(0);
    scale->GetEventHandler()->ProcessEvent(choose);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(notebook->getchartspage(i)->getscalestep(), 10) << i;

    // A bar of 25 lines: three "<<" at scale 10 leave none, ">" returns the last of its list.
    auto* probabilities = page<ProbabilityChartsPanel>(frame, 0);
    // The first of the 16 classes holding at least 25 lines is picked, so several presses are
    // needed to empty it.
    int klass = -1;
    for (int k = 0; k < 16 && klass < 0; ++k)
        if (document->m_aiClassCounts[k] >= 25)
            klass = k;
    ASSERT_GE(klass, 0);
    const int total = document->m_aiClassCounts[klass];
    int presses = 0;
    // The cap of 200 presses stops the loop if the bar never empties.
    while (document->m_aiDecimationClassesWorking[klass] > 0 && presses < 200) {
        click(probabilities->getclassarrow(klass, 0));
        ++presses;
    }
    // Each press at step 10 removes at most 10 lines, so 25 lines take 3 presses, (25 + 9) / 10.
    EXPECT_EQ(presses, (total + 9) / 10);
    // With the bar empty, both removing arrows are disabled.
    EXPECT_FALSE(probabilities->getclassarrow(klass, 0)->IsEnabled());
    EXPECT_FALSE(probabilities->getclassarrow(klass, 1)->IsEnabled());
    // Arrow 2, ">", returns a single line to the emptied class.
    click(probabilities->getclassarrow(klass, 2));
    EXPECT_EQ(document->m_aiDecimationClassesWorking[klass], 1);

    // "restores all lines" returns every line and still marks a&pply.
    click(probabilities->getbutton(3));
    EXPECT_EQ(document->m_iRemainingLinesWorking, 1000);
    EXPECT_EQ(document->m_aiDecimationClassesWorking[klass], total);
    EXPECT_TRUE(probabilities->getbutton(2)->IsEnabled());

    // The filter page: 17 sequences paged as 16 and 1.
    auto* filter = page<FilterChartsPanel>(frame, 5);
    notebook->SetSelection(5);
    EXPECT_EQ(filter->getstate(), 0);
    // The first page shows 16 rows and can only go forward.
    EXPECT_EQ(filter->getrowsonpage(), 16);
    EXPECT_TRUE(filter->getpagebutton(1)->IsEnabled());
    EXPECT_FALSE(filter->getpagebutton(0)->IsEnabled());
    // Going forward shows the 17th sequence alone, starting at index 16, and can only go back.
    click(filter->getpagebutton(1));
    EXPECT_EQ(filter->getfirst(), 16);
    EXPECT_EQ(filter->getrowsonpage(), 1);
    EXPECT_TRUE(filter->getpagebutton(0)->IsEnabled());
    EXPECT_FALSE(filter->getpagebutton(1)->IsEnabled());
    EXPECT_EQ(filter->getlabel(0), wxT("Fltr. Q: "));
    // Removing every complying line of it turns its green part grey and stops "<<" and "<".
    scale->SetSelection(2);
    choose.SetInt(2);
    scale->GetEventHandler()->ProcessEvent(choose);
    click(filter->getarrow(0, 0, 0));
    EXPECT_FALSE(filter->getarrow(0, 0, 0)->IsEnabled());
    EXPECT_FALSE(filter->getarrow(0, 0, 1)->IsEnabled());
    // No remaining green but a nonzero full length: the part is drawn grey.
    EXPECT_EQ(filter->getparts(0).remaining[0], 0);
    EXPECT_GT(filter->getparts(0).full[0], 0);
    // Filters the document ignores.
    const int failures = document->m_aiFilterFailures[0];
    document->m_aiFilterFailures[0] = -1;
    frame->reload();
    EXPECT_EQ(filter->getstate(), 2);
    EXPECT_EQ(filter->getlabel(0), wxT("Filter is ignored."));
    document->m_aiFilterFailures[0] = failures;
    frame->reload();
    EXPECT_EQ(filter->getstate(), 0);

    // The equals page moves at most 10 lines, even at "All".
    auto* equals = page<EqualsChartsPanel>(frame, 2);
    // At "All" any other page would move every line of the row; the equals page caps the move at
    // 10.
    const int before = document->m_iRemainingLinesWorking;
    click(equals->getarrow(0, 4, 0));
    EXPECT_EQ(before - document->m_iRemainingLinesWorking, 10);
    // Closed without apply, so the document stays unmodified with all 1000 lines.
    closewindow(document, true);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->m_iRemainingLines, 1000);
}

TEST(ChartsWindow, ConditionsResultsAndEmptyDocumentsOnEveryPage) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ChartsFrame* frame = openwindow(document, false);
    ASSERT_NE(frame, nullptr);

    // The probability condition edited after the calculation: lime bars, no class red.
    document->m_aiRestricts[3] = 1;
    document->m_aiKindOnAsCalculated[3] = 0;
    document->m_aProbabilityRanges[1].m_iMinimum = document->m_iLowestProbability + 5;
    document->m_aProbabilityRanges[1].m_iMaximum = document->m_iHighestProbability - 5;
    frame->reload();
    auto* probabilities = page<ProbabilityChartsPanel>(frame, 0);
    EXPECT_TRUE(probabilities->hasrange());
    EXPECT_FALSE(probabilities->israngevalid());

    // The duplicates condition over five marked matches: its column shows the counts 0 to 5.
    for (int m = 0; m < 12; ++m)
        document->m_apMatches[m]->m_bNoDuplicates = m < 5;
    document->m_aucKindOn[0] = 1;
    // The equals data must be flagged and refreshed before the reload, or the page would show the
    // old counts.
    document->m_bEqualsNeedRecomputing = true;
    document->refreshderiveddata();
    frame->reload();
    auto* equals = page<EqualsChartsPanel>(frame, 2);
    EXPECT_EQ(equals->getheader(1), wxT("Conditions for Duplicates\nMatches 1-5"));
    EXPECT_TRUE(equals->isoutside(1, 5));
    EXPECT_FALSE(equals->isoutside(1, 4));
    EXPECT_TRUE(equals->isrowshown(5));

    // Every result final: red result tips, and the results' counts marked per column.
    for (int m = 0; m < 12; ++m) {
        document->m_apMatches[m]->setresult(m % 3);
        document->m_apMatches[m]->setinterim(false);
    }
    document->refreshderiveddata();
    frame->reload();
    auto* tips = page<TipsPerLineChartsPanel>(frame, 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(tips->getresultcount(c), 4) << c;
    auto* kinds = page<TipsPerLineChartsPanel>(frame, 4);
    // The per-kind counts still add up to the 12 matches.
    EXPECT_EQ(kinds->getresultcount(0) + kinds->getresultcount(1) + kinds->getresultcount(2), 12);
    for (size_t i = 0; i < 6; ++i) {
        frame->getchartsnotebook()->SetSelection(i);
        EXPECT_TRUE(awaitpaint(frame->getchartsnotebook()->GetPage(i))) << i;
    }
    closewindow(document, false);
    document->Modify(false);

    // Every line removed in the document: both windows open every page.
    document = openexample();
    // Every line is marked removed, and the derived data and orders are rebuilt so the pages see
    // no remaining line.
    for (int i = 0; i < document->m_iLinesPresent; ++i)
        document->m_ppLines[i]->m_ucRemoved = 1;
    document->refreshderiveddata();
    document->rebuildremainingorders();
    for (const bool decimation : {false, true}) {
        frame = openwindow(document, decimation);
        ASSERT_NE(frame, nullptr);
        for (size_t i = 0; i < 6; ++i) {
            frame->getchartsnotebook()->SetSelection(i);
            EXPECT_TRUE(awaitpaint(frame->getchartsnotebook()->GetPage(i))) << i;
        }
        // All ten lines removed: the count reads 10 -> 0.
        EXPECT_EQ(page<ChartsPanel>(frame, 0)->getlinecounttext(), wxT("Number of lines: 10 -> 0"));
        closewindow(document, decimation);
    }
    document->Modify(false);

    // A new document without lines: nothing to count, nothing drawn, nothing divided by zero.
    closeall();
    // A new document has no lines; the wait covers its creation through events.
    g_frame->ProcessCommand(ID_FILE_NEW);
    pumpuntil([] { return current() != nullptr; });
    document = current();
    ASSERT_NE(document, nullptr);
    for (const int command : {ID_CHARTS, ID_DECIMATE}) {
        // The open command goes straight to the document's handler instead of the main frame's.
        wxCommandEvent open(wxEVT_MENU, command);
        document->ProcessEvent(open);
        frame = window(document, command == ID_DECIMATE);
        ASSERT_NE(frame, nullptr);
        for (size_t i = 0; i < 6; ++i) {
            frame->getchartsnotebook()->SetSelection(i);
            EXPECT_TRUE(awaitpaint(frame->getchartsnotebook()->GetPage(i))) << i;
        }
        EXPECT_EQ(page<FilterChartsPanel>(frame, 5)->getlabel(0), wxT("No filter"));
        closewindow(document, command == ID_DECIMATE);
    }
    closeall();
}

TEST(DecimationWindow, TheScaleOfAThousandAndOneLines) {
    ScratchFolder folder;
    // 1,001 lines, no filters: one more than 1,000 adds a fourth digit to the scale.
    PoolsDocument* document = openround(writeround(folder, 1001, 0));
    ASSERT_NE(document, nullptr);
    ChartsFrame* frame = openwindow(document, true);
    ASSERT_NE(frame, nullptr);
    wxChoice* scale = page<ChartsPanel>(frame, 0)->getscalechoice();
    // Four digits give steps 10, 100 and 1,000 and then "All", which starts selected with a step
    // of all 1001 lines.
    ASSERT_EQ(scale->GetCount(), 4u);
    EXPECT_EQ(scale->GetString(2), wxT("1,000"));
    EXPECT_EQ(scale->GetString(3), wxT("All"));
    EXPECT_EQ(scale->GetSelection(), 3);
    EXPECT_EQ(page<ChartsPanel>(frame, 0)->getscalestep(), 1001);
    EXPECT_EQ(page<FilterChartsPanel>(frame, 5)->getlabel(0), wxT("No filter"));
    closewindow(document, true);
    closeall();
}

TEST(DecimationWindow, ThreeStepsOfTenEmptyABarOfTwentyFive) {
    ScratchFolder folder;
    PoolsDocument* document = openround(writeround(folder, 25, 0));
    ASSERT_NE(document, nullptr);
    ChartsFrame* frame = openwindow(document, true);
    ASSERT_NE(frame, nullptr);
    auto* tips = page<MatchTipsChartsPanel>(frame, 1);
    const int* segments = tips->getsegments(0);
    // Every line bets tip 1 in match 1, so its bar is a single green segment of full length.
    EXPECT_EQ(segments[0], 100) << "every line bets tip 1: a green bar of 100 pixels";
    EXPECT_EQ(segments[1] + segments[2] + segments[3], 0);
    // Index 0 sets the step to 10 on the pages through the notebook.
    frame->getchartsnotebook()->setscale(0);
    EXPECT_EQ(tips->getscalestep(), 10);
    // 25 lines lose 10, then 10, then the last 5: 15, 5 and 0 remain.
    const int remaining[3] = {15, 5, 0};
    for (int press = 0; press < 3; ++press) {
        click(tips->getarrow(0, 0, 0));
        EXPECT_EQ(document->m_apMatches[0]->m_aiDecimateWorking[0], remaining[press]) << press;
    }
    // An empty bar shows "-" for its count and disables "<<".
    EXPECT_EQ(tips->getcount(0, 0), wxT("-"));
    EXPECT_FALSE(tips->getarrow(0, 0, 0)->IsEnabled());
    // ">" returns the last line of the bar's list, the last in the standard order.
    click(tips->getarrow(0, 0, 2));
    // Lines without bit 2 are not working-removed; after ">" the loop finds the last such line.
    int returned = -1;
    for (int i = 0; i < 25; ++i)
        if (!(document->m_ppLines[i]->m_ucRemoved & 2))
            returned = i;
    ASSERT_GE(returned, 0);
    // Every other line compares at most equal to the returned one, so it is last in the standard
    // order.
    for (int i = 0; i < 25; ++i) {
        if (i != returned) {
            EXPECT_LE(CmpLines(document->m_ppLines[i], document->m_ppLines[returned]), 0) << i;
        }
    }
    closewindow(document, true);
    closeall();
}

TEST(DecimationWindow, EnterOnAnArrowAppliesAndThenCloses) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ChartsFrame* frame = openwindow(document, true);
    ASSERT_NE(frame, nullptr);
    auto* probabilities = page<ProbabilityChartsPanel>(frame, 0);
    wxBitmapButton* arrow = probabilities->getcorrectarrow(0, 1);
    // One line is removed first, so the first Enter has something to apply.
    click(arrow);
    arrow->SetFocus();
    pumpuntil([arrow] { return wxWindow::FindFocus() == arrow; }, 2000);
    // Without focus on the arrow the Enter would test nothing, so the test is skipped.
    if (wxWindow::FindFocus() != arrow)
        GTEST_SKIP() << "the display gives no focus";
    auto enter = [frame] {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_RETURN;
        frame->GetEventHandler()->ProcessEvent(key);
    };
    // Enter with a pending change applies it and leaves the window open.
    enter();
    EXPECT_EQ(committedremoved(document), 1) << "Enter applied";
    EXPECT_EQ(window(document, true), frame);
    arrow->SetFocus();
    pumpuntil([arrow] { return wxWindow::FindFocus() == arrow; }, 2000);
    // A second Enter with nothing left to apply closes the window; the committed removal stays at
    // 1.
    enter();
    pumpuntil([document] { return document->m_pDecimationFrame == nullptr; });
    EXPECT_EQ(document->m_pDecimationFrame, nullptr) << "nothing to apply: Enter closes";
    EXPECT_EQ(committedremoved(document), 1);
    // The applied removal left the document modified; the flag is cleared here.
    document->Modify(false);
}
