#include "editortest.h"
#include "keys.h"
#include "poolingframe.h"
#include "valueslider.h"
#include "weightbutton.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

namespace {

PoolingFrame* openpooling(PoolsDocument* document) {
    command(ID_POOLING);
    return dynamic_cast<PoolingFrame*>(document->m_pPoolingFrame);
}

void choose(wxChoice* choice, int selection) {
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(selection);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Chooses a weight as the user does: the button opens its list, a pick closes it.
void chooseweight(PoolingPanel* panel, int match, int weight) {
    click(panel->m_apWeight[match]);
    choose(panel->m_apWeight[match]->m_pChoice, weight);
}

bool applymarked(const PoolingPanel* panel) {
    return panel->m_apButtons[2]->IsEnabled();
}

} // namespace

TEST(PoolingFrame, TheAllRowFollowsTheMatchesAndSetsThemAll) {
    PoolsDocument* document = openexample();
    PoolingFrame* frame = openpooling(document);
    ASSERT_NE(frame, nullptr);
    PoolingPanel* panel = frame->getpanel();
    EXPECT_EQ(frame->GetTitle(), wxT("example.qpl: Pooling"));
    EXPECT_EQ(panel->m_iRows, document->m_iMatches);
    EXPECT_FALSE(applymarked(panel));
    EXPECT_EQ(panel->m_apButtons[0]->GetLabel(), wxT("* o&k *"));
    click(panel->m_pEnable);
    EXPECT_TRUE(applymarked(panel));
    EXPECT_EQ(panel->m_apButtons[2]->GetLabel(), wxT("* a&pply *"));
    EXPECT_EQ(panel->m_apButtons[0]->GetLabel(), wxT("o&k"));

    click(panel->m_pAllPool);
    for (int i = 0; i < panel->m_iRows; ++i)
        EXPECT_TRUE(panel->m_abPooled[i]) << i;
    EXPECT_EQ(panel->m_iPooledCount, panel->m_iRows);
    click(panel->m_apFix[2]);
    EXPECT_FALSE(panel->m_pAllPool->GetValue());
    EXPECT_FALSE(panel->m_pAllFix->GetValue());
    click(panel->m_apPool[2]);
    EXPECT_TRUE(panel->m_pAllPool->GetValue());
    click(panel->m_pAllFix);
    EXPECT_EQ(panel->m_iPooledCount, 0);
    for (int i = 0; i < panel->m_iRows; ++i)
        click(panel->m_apPool[i]);
    EXPECT_TRUE(panel->m_pAllPool->GetValue());

    // The floating choice offers 1 up to the pooled matches less one.
    click(panel->m_pAllFix);
    click(panel->m_apPool[0]);
    EXPECT_EQ(panel->m_pFloating->GetCount(), 0u);
    EXPECT_FALSE(panel->m_pFloating->IsEnabled());
    EXPECT_EQ(panel->m_iFloating, 0);
    click(panel->m_apPool[1]);
    EXPECT_EQ(panel->m_pFloating->GetCount(), 1u);
    EXPECT_EQ(panel->m_pFloating->GetString(0), wxT("1"));
    EXPECT_TRUE(panel->m_pFloating->IsEnabled());
    EXPECT_EQ(panel->m_iFloating, 1);
    click(panel->m_apPool[4]);
    click(panel->m_apPool[5]);
    choose(panel->m_pFloating, 2);
    EXPECT_EQ(panel->m_iFloating, 3);
    // Counts of every pooled row: its tips and its empty tips make the lines.
    for (int i : {0, 1, 4, 5}) {
        const int sum = panel->m_aiCounts[i][0] + panel->m_aiCounts[i][1] +
                        panel->m_aiCounts[i][2] + panel->m_aiCounts[i][3];
        EXPECT_EQ(sum, document->m_iLinesRequested) << i;
    }
    screenshot(wxT("pooling"));

    // Cancel drops everything.
    click(panel->m_apButtons[1]);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pPoolingFrame == nullptr; }));
    EXPECT_FALSE(document->m_bPooling);
    EXPECT_FALSE(document->IsModified());
    closeall();
}

TEST(PoolingFrame, StoresOnApplyLogsOnceAndKeepsAWeightWhileFixed) {
    PoolsDocument* document = openexample();
    PoolingFrame* frame = openpooling(document);
    ASSERT_NE(frame, nullptr);
    PoolingPanel* panel = frame->getpanel();
    click(panel->m_pEnable);
    click(panel->m_apPool[0]);
    click(panel->m_apPool[1]);
    click(panel->m_apPool[2]);
    chooseweight(panel, 1, 4);
    EXPECT_EQ(panel->m_aiWeight[1], 4);
    click(panel->m_apFix[1]);
    EXPECT_FALSE(panel->m_apWeight[1]->IsEnabled());
    click(panel->m_apPool[1]);
    EXPECT_EQ(panel->m_aiWeight[1], 4);

    const wxString line = wxT("example.qpl: Pooling changed");
    const int before = countlogged(line);
    click(panel->m_apButtons[2]);
    EXPECT_TRUE(document->m_bPooling);
    EXPECT_TRUE(document->m_apMatches[1]->m_bPooled);
    EXPECT_EQ(document->m_apMatches[1]->m_iWeight, 4);
    EXPECT_EQ(document->m_iFloating, 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(applymarked(panel));
    click(panel->m_apPool[3]);
    click(panel->m_apButtons[2]);
    EXPECT_TRUE(document->m_apMatches[3]->m_bPooled);
    EXPECT_EQ(countlogged(line), before + 1);

    // The keys of the slider step it and mark the change like a drag.
    ASSERT_TRUE(activate(frame));
    panel->m_pDistribution->SetFocus();
    pumpuntil([panel] { return wxWindow::FindFocus() == panel->m_pDistribution; });
    presskey(WXK_RIGHT);
    EXPECT_EQ(panel->m_pDistribution->GetValue(), 1);
    EXPECT_EQ(panel->m_pDistribution->gettext(), wxT("(1)"));
    EXPECT_TRUE(applymarked(panel));
    EXPECT_EQ(panel->m_iDistribution, 1);
    // o&k stores and closes.
    click(panel->m_apButtons[0]);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pPoolingFrame == nullptr; }));
    EXPECT_EQ(document->m_iEmptyTipHeuristic, 1);
    closeall();
}

TEST(PoolingFrame, RepairsInconsistentStoredCountsWithALogLine) {
    PoolsDocument* document = openexample();
    for (int i = 0; i < 4; ++i)
        document->m_apMatches[i]->m_bPooled = true;
    document->m_bPooling = true;
    document->m_iPooledCount = 3;
    document->m_iFloating = 5;
    PoolingFrame* frame = openpooling(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(countlogged(wxT("Pooling: Inconsistent values for number of pooled matches (4 vs 3), "
                              "4 will be used")),
              1);
    EXPECT_EQ(countlogged(wxT("Pooling: Inconsistent values for number of floating matches (5 vs "
                              "3), 3 will be used")),
              1);
    EXPECT_EQ(frame->getpanel()->m_iFloating, 3);
    EXPECT_EQ(frame->getpanel()->m_pFloating->GetSelection(), 2);
    closeall();
}

TEST(PoolingFrame, AnImportedFileKeepsItsNoteUntilAValueDiffers) {
    PoolsDocument* document = openexample();
    document->m_bCurrentStatus_IsAnImportedTextfile = true;
    document->m_iImportedTextState = 1;
    PoolingFrame* frame = openpooling(document);
    ASSERT_NE(frame, nullptr);
    PoolingPanel* panel = frame->getpanel();
    const wxString noted = wxT("&Enable Pooling     (Source: Imported text file)");
    EXPECT_EQ(panel->m_pEnable->GetLabel(), noted);
    click(panel->m_pEnable);
    EXPECT_EQ(panel->m_pEnable->GetLabel(), wxT("&Enable Pooling"));
    click(panel->m_pEnable);
    EXPECT_EQ(panel->m_pEnable->GetLabel(), noted);
    click(panel->m_pEnable);
    click(panel->m_apButtons[2]);
    EXPECT_FALSE(document->m_bCurrentStatus_IsAnImportedTextfile);
    closeall();
}

TEST(PoolingFrame, TheDefaultsWindowStoresTheValuesOfNewDocuments) {
    closeall();
    AppOptions& options = wxGetApp().options();
    const AppOptions saved = options;
    command(ID_DEFAULTPOOLING);
    auto* frame = dynamic_cast<PoolingFrame*>(g_frame->m_pDefaultPoolingFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), wxT("+++ Pooling: Default values +++"));
    EXPECT_TRUE(menucommand(frame, ID_POOLING_HELP));
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Menu Preferences"));
    PoolingPanel* panel = frame->getpanel();
    EXPECT_EQ(panel->m_iRows, options.iMatches);
    click(panel->m_pEnable);
    click(panel->m_apPool[0]);
    click(panel->m_apPool[1]);
    click(panel->m_apPool[2]);
    // No weight of the defaults can be changed.
    EXPECT_FALSE(panel->m_apWeight[0]->IsEnabled());
    screenshot(wxT("defaultpooling"));
    const int before = countlogged(wxT("Default Pooling values changed"));
    click(panel->m_apButtons[0]);
    EXPECT_TRUE(pumpuntil([] { return g_frame->m_pDefaultPoolingFrame == nullptr; }));
    EXPECT_TRUE(options.bPoolingOn);
    EXPECT_TRUE(options.abPooled[2]);
    EXPECT_EQ(options.iPooledCount, 3);
    EXPECT_EQ(options.iFloating, 1);
    EXPECT_EQ(countlogged(wxT("Default Pooling values changed")), before + 1);

    // &default turns everything off, in the controls only.
    command(ID_DEFAULTPOOLING);
    frame = dynamic_cast<PoolingFrame*>(g_frame->m_pDefaultPoolingFrame);
    ASSERT_NE(frame, nullptr);
    panel = frame->getpanel();
    EXPECT_TRUE(panel->m_pEnable->GetValue());
    click(panel->m_apButtons[3]);
    EXPECT_FALSE(panel->m_pEnable->GetValue());
    EXPECT_TRUE(applymarked(panel));
    EXPECT_TRUE(options.bPoolingOn);
    frame->Close();
    EXPECT_TRUE(pumpuntil([] { return g_frame->m_pDefaultPoolingFrame == nullptr; }));
    options = saved;
}
