#include "editortest.h"
#include "gtkreadback.h"
#include "keys.h"
#include "overbettingframe.h"
#include "toolframe.h"
#include "valueslider.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace {

OverbettingFrame* openoverbetting(PoolsDocument* document) {
    command(ID_OVERBETTING);
    return dynamic_cast<OverbettingFrame*>(document->m_pOverbettingFrame);
}

// Match 0 gets the chances 50, 30 and 20 percent; match 1 none at all.
PoolsDocument* openround() {
    PoolsDocument* document = openexample();
    const int chances[3] = {500, 300, 200};
    document->m_apMatches[0]->setenteredchances(chances);
    const int none[3] = {-1, -1, -1};
    document->m_apMatches[1]->setenteredchances(none);
    ArrayOfQuotes noquotes;
    document->m_apMatches[1]->setquotes(noquotes);
    document->calcchancesfromodds();
    document->refreshderiveddata();
    return document;
}

int spread(const int chances[3]) {
    return std::max({chances[0], chances[1], chances[2]}) -
           std::min({chances[0], chances[1], chances[2]});
}

} // namespace

TEST(OverbettingFrame, BendsTheChancesAndColoursTheRow) {
    PoolsDocument* document = openround();
    OverbettingFrame* frame = openoverbetting(document);
    ASSERT_NE(frame, nullptr);
    OverbettingPanel* panel = frame->getpanel();
    EXPECT_EQ(frame->GetTitle(), wxT("example.qpl: Over- and Underbetting"));
    EXPECT_EQ(panel->m_apTexts[0][2]->GetLabel(), wxT("50.0%"));
    EXPECT_FALSE(panel->m_apButtons[2]->IsEnabled());
    panel->m_pEnable->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, panel->m_pEnable->GetId());
    panel->m_pEnable->GetEventHandler()->ProcessEvent(check);

    slide(panel->m_apSliders[0], 5);
    EXPECT_GT(spread(panel->m_aiBettingChances[0]), spread(panel->m_aiChances[0]));
    EXPECT_EQ(panel->m_apTexts[0][8]->GetForegroundColour(), *wxRED);
    slide(panel->m_apSliders[0], -5);
    EXPECT_LT(spread(panel->m_aiBettingChances[0]), spread(panel->m_aiChances[0]));
    EXPECT_EQ(panel->m_apTexts[0][8]->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(panel->m_apTexts[2][8]->GetForegroundColour(), *wxBLACK);
    // A match without chances shows dots for its counts, whatever its slider says.
    slide(panel->m_apSliders[1], 7);
    const wxString dot(wxUniChar(0x00B7));
    for (int t : {5, 6, 7, 11, 12, 13})
        EXPECT_EQ(panel->m_apTexts[1][t]->GetLabel(), dot) << t;
    EXPECT_TRUE(panel->m_apButtons[2]->IsEnabled());
    screenshot(wxT("overbetting"));

    const wxString line = wxT("example.qpl: Over- and Underbetting changed");
    const int before = countlogged(line);
    click(panel->m_apButtons[2]);
    EXPECT_TRUE(document->m_bOverbetting);
    EXPECT_EQ(document->m_apMatches[0]->m_iOverbetting, -5);
    EXPECT_NE(document->m_apMatches[0]->m_aiBettingChances[0], 500);
    EXPECT_TRUE(document->IsModified());
    slide(panel->m_apSliders[3], 2);
    click(panel->m_apButtons[2]);
    EXPECT_EQ(document->m_apMatches[3]->m_iOverbetting, 2);
    EXPECT_EQ(countlogged(line), before + 1);
    closeall();
}

TEST(OverbettingFrame, TheAllSliderMovesEveryMatchAndDefaultPutsThemBack) {
    PoolsDocument* document = openround();
    OverbettingFrame* frame = openoverbetting(document);
    ASSERT_NE(frame, nullptr);
    OverbettingPanel* panel = frame->getpanel();
    // Nothing to reset: apply stays off.
    click(panel->m_apButtons[3]);
    EXPECT_FALSE(panel->m_apButtons[2]->IsEnabled());

    slide(panel->m_pAllSlider, 3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(panel->m_apSliders[i]->GetValue(), 3) << i;
    EXPECT_EQ(panel->m_apSliders[4]->gettext(), wxT("(3)"));
    EXPECT_TRUE(panel->m_apButtons[2]->IsEnabled());
    click(panel->m_apButtons[3]);
    EXPECT_EQ(panel->m_pAllSlider->GetValue(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(panel->m_apSliders[i]->GetValue(), 0) << i;

    // A step by the keys reaches the panel, so o&k stores it.
    panel->m_pEnable->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, panel->m_pEnable->GetId());
    panel->m_pEnable->GetEventHandler()->ProcessEvent(check);
    ASSERT_TRUE(activate(frame));
    panel->m_apSliders[2]->SetFocus();
    pumpuntil([panel] { return wxWindow::FindFocus() == panel->m_apSliders[2]; });
    presskey(WXK_LEFT);
    EXPECT_EQ(panel->m_apSliders[2]->GetValue(), -1);
    EXPECT_EQ(panel->m_aiValue[2], -1);
    click(panel->m_apButtons[0]);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pOverbettingFrame == nullptr; }));
    EXPECT_EQ(document->m_apMatches[2]->m_iOverbetting, -1);
    EXPECT_TRUE(document->m_bOverbetting);
    closeall();
}

namespace {

// Escape closes the window without a question; nothing is stored.
void expectescapecloseswithoutstoring(PoolsDocument* document) {
    OverbettingFrame* frame = openoverbetting(document);
    ASSERT_NE(frame, nullptr);
    slide(frame->getpanel()->m_apSliders[0], 4);
    ASSERT_TRUE(activate(frame));
    // Active is not yet focused: on a busy desktop a key pressed at once may go nowhere.
    wxWindow* enable = frame->getpanel()->m_pEnable;
    enable->SetFocus();
    ASSERT_TRUE(pumpuntil([enable] { return gtkreadback::focusinside(enable); }));
    dialogs().clear();
    presskey(WXK_ESCAPE);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pOverbettingFrame == nullptr; }))
        << "Escape closes the window";
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(document->m_apMatches[0]->m_iOverbetting, 0);
}

} // namespace

TEST(OverbettingFrame, EscapeClosesWithoutStoring) {
    expectescapecloseswithoutstoring(openround());
    closeall();
}

// A window closed while its menu is open never hears that menu close; Escape still closes the
// next window.
TEST(OverbettingFrame, EscapeClosesAfterAWindowWentWithItsMenuOpen) {
    PoolsDocument* document = openround();
    const wxWeakRef<OverbettingFrame> first(openoverbetting(document));
    ASSERT_TRUE(first);
    ASSERT_TRUE(activate(first.get()));
    // F10 opens the window's menu; the menu, not the window, has the key's release.
    presskey(WXK_F10);
    ASSERT_TRUE(pumpuntil([] { return MenuLoopWatch::m_menuisopen; }));
    // The window closes (as it does when its document goes), the menu still open.
    ASSERT_TRUE(first);
    first->Close();
    ASSERT_TRUE(pumpuntil([&first] { return !first && destroyedwindowsgone(); }));
    ASSERT_EQ(document->m_pOverbettingFrame, nullptr);
    expectescapecloseswithoutstoring(document);
    closeall();
}
