// The potential window as the user meets it on the built-in example: opened from the Extras
// menu, a quick search that follows every click, a slow one that is cancelled in its progress
// dialog, a&pply and its one log line, the table written into the log, a reload that lets no
// click in while it measures, and a distribution whose lines are all removed.
#include "analysistest.h"
#include "bmpcheckbox.h"
#include "clicks.h"
#include "commandids.h"
#include "docmanager.h"
#include "documentoptionspanel.h"
#include "guitest.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "potentialframe.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

namespace {

PotentialFrame* potential(PoolsDocument* document) {
    return dynamic_cast<PotentialFrame*>(document->m_pPotentialFrame);
}

// Through the menu as it shows once opened, whatever document it showed before.
PotentialFrame* openpotential(PoolsDocument* document) {
    processcommand(g_frame, ID_POTENTIAL);
    PotentialFrame* frame = potential(document);
    if (frame) {
        pumpuntil([frame] { return frame->IsShown(); });
        awaitpaint(frame->getpanel());
    }
    return frame;
}

void closepotential(PoolsDocument* document) {
    if (PotentialFrame* frame = potential(document))
        frame->Close();
    pumpuntil([document] { return document->m_pPotentialFrame == nullptr; });
}

wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

int occurrences(const wxString& text, const wxString& part) {
    int count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Leaves every match of the example with one ticked outcome but the first six, which keep all
// three: 729 results. The last change is a click, as the user makes it.
void tickhundredsofresults(PotentialPanel* panel, int matches) {
    for (int m = 0; m < matches; ++m)
        for (int k = 0; k < 3; ++k)
            panel->gettick(m, k)->SetValue(m < 6 || k == 0);
    click(panel->gettick(0, 2));
    click(panel->gettick(0, 2));
}

// Every outcome of every match ticked, the last change a click.
void tickeverything(PotentialPanel* panel, int matches) {
    for (int m = 0; m < matches; ++m)
        for (int k = 0; k < 3; ++k)
            panel->gettick(m, k)->SetValue(true);
    click(panel->gettick(0, 2));
    click(panel->gettick(0, 2));
}

wxProgressDialog* openprogressdialog() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxProgressDialog*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

} // namespace

TEST(PotentialWindow, OpensOnceFromTheMenuAndEscapeClosesIt) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(g_frame->GetMenuBar()->IsEnabled(ID_POTENTIAL));
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().EndsWith(wxT(": Potential"))) << frame->GetTitle();
    EXPECT_EQ(frame->GetId(), ID_POTENTIALFRAME);
    g_frame->ProcessCommand(ID_POTENTIAL);
    EXPECT_EQ(potential(document), frame) << "a second command raises the same window";
    frame->ProcessCommand(ID_POTENTIAL_HELP);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Potential"));

    PotentialPanel* panel = frame->getpanel();
    const int matches = document->m_iMatchesInTips;
    EXPECT_TRUE(panel->getnamelabel(matches - 1)->IsShown());
    if (matches < 20) {
        EXPECT_FALSE(panel->getnamelabel(matches)->IsShown());
    }
    // The table: the sum and the rows up to the most correct tips a line can reach.
    const int rows = panel->getrows();
    EXPECT_TRUE(panel->gettablecell(rows + 1, 1)->IsShown());
    if (rows < 20) {
        EXPECT_FALSE(panel->gettablecell(rows + 2, 1)->IsShown());
    }
    EXPECT_GT(panel->getspeed(), 0U);

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(escape);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pPotentialFrame == nullptr; }));
}

TEST(PotentialWindow, SevenHundredTwentyNineResultsSearchAtEveryClick) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    tickhundredsofresults(panel, document->m_iMatchesInTips);
    EXPECT_EQ(panel->getresults(), 729U);
    EXPECT_EQ(panel->getmode(), 1);
    EXPECT_TRUE(panel->resultsvalid());
    EXPECT_FALSE(panel->getbutton(4)->IsEnabled()) << "&Search stays disabled in mode 1";
    EXPECT_TRUE(panel->getbutton(5)->IsEnabled()) << "-> &Log";
    EXPECT_EQ(panel->gettablecell(0, 1)->GetLabel(), wxT("729"));
    EXPECT_FALSE(panel->getclicksearchlabel()->IsShown());
    EXPECT_EQ(panel->getamountlabel()->GetLabel(), wxT("Amount of results: 729"));

    // The last tick of a match cannot be taken away.
    const int last = document->m_iMatchesInTips - 1;
    EXPECT_FALSE(panel->gettick(last, 0)->IsEnabled());
    EXPECT_TRUE(panel->gettick(0, 0)->IsEnabled());
    closepotential(document);
}

TEST(PotentialWindow, ApplyMarksTheDocumentAndLogsTheChangeOnce) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    document->Modify(false);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    const wxString line = wxT("example.qpl: Potential changed");
    const int before = occurrences(logtext(), line);
    tickhundredsofresults(panel, document->m_iMatchesInTips);
    ASSERT_TRUE(panel->changespending());
    ASSERT_TRUE(panel->getbutton(2)->IsEnabled());
    click(panel->getbutton(2));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(panel->getbutton(2)->IsEnabled());
    EXPECT_TRUE(document->m_psoCommitted.m_bInUse);
    EXPECT_FALSE(document->m_psoCommitted.m_abOutcomes[6][1]);

    click(panel->gettick(1, 2));
    click(panel->getbutton(2));
    EXPECT_EQ(occurrences(logtext(), line), before + 1) << "once per window";

    // &default brings back the current options, and from there it has nothing to do.
    click(panel->getbutton(3));
    EXPECT_FALSE(panel->getbutton(3)->IsEnabled());
    EXPECT_TRUE(panel->changespending());
    closepotential(document);
}

TEST(PotentialWindow, LogWritesNamesAsTheyAreAndPadsTheTable) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    // A name that a format would read as a conversion.
    document->m_apMatches[0]->m_strName = wxT("50% %s %n");
    document->m_apMatches[1]->m_strName.clear();
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    tickhundredsofresults(panel, document->m_iMatchesInTips);
    ASSERT_TRUE(panel->getbutton(5)->IsEnabled());
    click(panel->getbutton(5));
    const wxString log = logtext();
    const size_t start = log.rfind(wxT("example.qpl: Potential\n"));
    ASSERT_NE(start, wxString::npos);
    const wxString text = log.Mid(start);
    EXPECT_NE(text.find(wxT(" 1: 50% %s %n ")), wxString::npos) << text;
    EXPECT_NE(text.find(wxT(" 2: Match 2 ")), wxString::npos) << "a match without a name";
    EXPECT_NE(text.find(wxT("1X2")), wxString::npos) << "the ticks of a match, run together";

    // Widths 3, 14, 8, 6 and 6: the header, then the rows from the most correct tips down, then
    // the sum.
    wxArrayString lines = wxStringTokenize(text, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
    const wxString header = wxString(25, wxT(' ')) + wxT("     +     -");
    int at = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == header)
            at = static_cast<int>(i);
    ASSERT_GE(at, 0) << text;
    const int rows = panel->getrows();
    for (int r = 0; r <= rows; ++r) {
        const wxString& row = lines[static_cast<size_t>(at + 1 + r)];
        EXPECT_EQ(row.Left(3), wxString::Format(wxT("%3s"), wxString::Format(wxT("%d:"), rows - r)))
            << row;
        EXPECT_GE(row.length(), 37U) << row;
    }
    const wxString& sum = lines[static_cast<size_t>(at + rows + 2)];
    EXPECT_EQ(sum.Left(17), wxString(wxT(" \u03A3:")) + wxString(11, wxT(' ')) + wxT("729"));
    EXPECT_TRUE(sum.Mid(17, 8).Trim(false).IsEmpty()) << "no share in the sum row: " << sum;
    EXPECT_EQ(sum.length(), 37U) << sum;
    closepotential(document);
}

TEST(PotentialWindow, CancelledSlowSearchAsksForAnotherSearch) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    // A machine so slow that every search of more than 1000 results takes the progress dialog.
    panel->forcespeed(1);
    // The conditions changed since the last search: the results not complying cannot be left
    // out until a search has checked them.
    document->m_bRecheckRequested = true;
    frame->reload();
    EXPECT_TRUE(panel->getincludenoncomplyingbox()->IsShown());
    EXPECT_TRUE(panel->getincludenoncomplyingbox()->GetValue());
    EXPECT_FALSE(panel->getincludenoncomplyingbox()->IsEnabled());
    tickeverything(panel, document->m_iMatchesInTips);
    ASSERT_EQ(panel->getmode(), 3);
    ASSERT_TRUE(panel->getbutton(4)->IsEnabled());

    bool cancelled = false;
    wxTheApp->CallAfter([&cancelled] {
        pumpuntil([] { return openprogressdialog() != nullptr; }, 2000);
        if (wxProgressDialog* dialog = openprogressdialog()) {
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            cancel.SetEventObject(dialog);
            dialog->GetEventHandler()->ProcessEvent(cancel);
            cancelled = true;
        }
    });
    click(panel->getbutton(4));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(panel->searching());
    EXPECT_EQ(panel->getstatustext(), wxT("Search cancelled: Click 'Search' to update"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), panel->getstatustext());
    EXPECT_EQ(openprogressdialog(), nullptr);
    EXPECT_FALSE(document->m_psoWorking.m_abOutcomes[0][0]) << "the last search is forgotten";

    // The next look at the ticks finds them apart from the forgotten search.
    frame->reload();
    EXPECT_FALSE(panel->resultsvalid());
    EXPECT_FALSE(panel->getbutton(5)->IsEnabled());
    EXPECT_TRUE(panel->getclicksearchlabel()->IsShown());
    // The notice stands in the table's place, over none of its cells.
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    EXPECT_EQ(windowlayout::faults(panel), std::vector<std::string>());
    closepotential(document);
}

TEST(PotentialWindow, MeasuringTheSpeedLetsNoClickIn) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    bool ran = false;
    wxTheApp->CallAfter([&ran] { ran = true; });
    frame->reload();
    EXPECT_FALSE(ran) << "an event of the user ran inside the measurement";
    EXPECT_GT(frame->getpanel()->getspeed(), 0U);
    EXPECT_TRUE(pumpuntil([&ran] { return ran; }));
    closepotential(document);
}

TEST(PotentialWindow, AllLinesRemovedWithoutResultsOpensCalmly) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    for (int m = 0; m < document->m_iMatches; ++m)
        document->m_apMatches[m]->m_iResult = -1;
    for (int i = 0; i < document->m_iLinesPresent; ++i)
        document->m_ppLines[i]->m_ucRemoved = 3;
    document->m_iRemainingLines = 0;
    document->refreshderiveddata();
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    EXPECT_TRUE(panel->getincluderemovedbox()->IsShown());
    tickhundredsofresults(panel, document->m_iMatchesInTips);
    EXPECT_TRUE(panel->resultsvalid());
    if (!panel->getincluderemovedbox()->GetValue()) {
        EXPECT_EQ(panel->gettablecell(1, 1)->GetLabel(), wxT("729"))
            << "without lines every result has 0 correct tips";
    }
    click(panel->getincluderemovedbox());
    EXPECT_TRUE(panel->resultsvalid());
    click(panel->getbutton(5));

    // The document closes with its window open.
    wxGetApp().getdocmanager()->CloseDocuments(true);
    EXPECT_TRUE(pumpuntil([] { return current() == nullptr; }));
}

TEST(PotentialWindow, AppliedOptionsComeBackWithTheFile) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    tickhundredsofresults(frame->getpanel(), document->m_iMatchesInTips);
    click(frame->getpanel()->getbutton(0));
    EXPECT_TRUE(pumpuntil([document] { return document->m_pPotentialFrame == nullptr; }))
        << "o&k closes the window";
    ScratchFolder folder;
    const wxString path = folder.file(wxT("potential.qpl"));
    ASSERT_TRUE(document->OnSaveDocument(path));
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocuments().empty() && destroyedwindowsgone();
    });

    document = dynamic_cast<PoolsDocument*>(
        wxGetApp().getdocmanager()->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    EXPECT_TRUE(panel->gettick(5, 1)->m_bState);
    EXPECT_FALSE(panel->gettick(6, 1)->m_bState);
    EXPECT_EQ(panel->getresults(), 729U);
    EXPECT_TRUE(panel->resultsvalid());
    closepotential(document);
}

// Opened on a busy machine right after another window closed, three times: the first layout
// holds the whole content, every button as high as its label needs.
TEST(PotentialWindow, OpensWholeOnABusyMachineAfterAnotherWindowClosed) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    BusyMachine busy;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(windowlayout::showandclosewindow(g_frame));
        g_frame->ProcessCommand(ID_POTENTIAL);
        PotentialFrame* frame = potential(document);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(windowlayout::shownandidle(frame));
        // The notice to search stands in the table's place.
        PotentialPanel* panel = frame->getpanel();
        EXPECT_EQ(windowlayout::faults(panel, {panel->getclicksearchlabel()}),
                  std::vector<std::string>());
        closepotential(document);
    }
}

// A change of the document made elsewhere reloads the window while it is minimized, and a
// minimized window reports no client area: fitted to that, it would come back grown by its whole
// size, partly off the screen.
TEST(PotentialWindow, AReloadWhileMinimizedLeavesItsSize) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(windowlayout::comesbackasitwas(
        frame, [document] { document->refreshframes(); }, [frame] { frame->Iconize(false); }));
    closepotential(document);
}

// Open while its round is calculated anew with fewer matches: it becomes at once as low as it
// opens on that round. (Its columns keep the width its earlier results gave them.)
TEST(PotentialWindow, ARoundOfFewerMatchesMakesItAsLowAsItOpensOnIt) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    ASSERT_NO_FATAL_FAILURE(calculateround(document, document->m_iMatchesInTips - 3));
    frame = potential(document);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    const int followed = frame->GetClientSize().y;
    closepotential(document);
    frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    EXPECT_EQ(followed, frame->GetClientSize().y)
        << "the client height after the round changed, and that of the window opened anew";
    closepotential(document);
}

// In a window the user made wider than its content, a search whose numbers are wider than the
// table's columns widens them while the window keeps its size: the table is laid out anew, no
// number is cut.
TEST(PotentialWindow, ColumnsWidenedInAWindowMadeWiderAreLaidOutAnew) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    PotentialFrame* frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    // Opened again on 729 results applied: the columns as wide as those numbers need.
    tickhundredsofresults(frame->getpanel(), document->m_iMatchesInTips);
    click(frame->getpanel()->getbutton(2));
    closepotential(document);
    frame = openpotential(document);
    ASSERT_NE(frame, nullptr);
    PotentialPanel* panel = frame->getpanel();
    ASSERT_EQ(panel->getresults(), 729U);
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    frame->SetSize(frame->GetSize() + wxSize(150, 0));
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    const wxSize widened = frame->GetSize();

    // Every outcome ticked: hundreds of thousands of results.
    tickeverything(panel, document->m_iMatchesInTips);
    ASSERT_GT(panel->getresults(), 100000U);
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    EXPECT_EQ(frame->GetSize(), widened) << "the window had room for the wider columns";
    EXPECT_EQ(windowlayout::faults(panel, {panel->getclicksearchlabel()}),
              std::vector<std::string>());
    closepotential(document);
}
