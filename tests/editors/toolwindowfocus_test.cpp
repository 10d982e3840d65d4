// A tool window keeps the keyboard through what the toolkit makes it forget: made insensitive by a
// long work while it stays active, it takes the keys again in the control that had them; its
// focused control hidden while another window was active, it comes back with the keys at its
// default button.
#include "documentoptionspanel.h"
#include "editortest.h"
#include "gtkreadback.h"
#include "keys.h"
#include "optionsframe.h"
#include "overbettingframe.h"
#include "windowlayout.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/weakref.h>

#include <string>

namespace {

OverbettingFrame* openoverbetting(PoolsDocument* document) {
    command(ID_OVERBETTING);
    return dynamic_cast<OverbettingFrame*>(document->m_pOverbettingFrame);
}

// The control with the focus, as a failure tells it.
std::string focustext() {
    const wxWindow* focus = wxWindow::FindFocus();
    return focus ? windowlayout::describe(focus).utf8_string() : std::string("none");
}

// The control has the keys: wx names it, and GTK gives it the keys.
bool haskeys(const wxWindow* control) {
    return control && wxWindow::FindFocus() == control && gtkreadback::hasfocus(control);
}

} // namespace

// A long work makes every window insensitive while the one the user works in stays active, and
// the toolkit forgets that window's focused control; sensitive again, the control has the keys
// again: Space ticks the box the user was on.
TEST(ToolWindowFocus, SensitiveAgainWhileActiveTheControlThatHadTheKeysHasThem) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    const wxWeakRef<OverbettingFrame> frame = openoverbetting(document);
    ASSERT_TRUE(frame);
    const wxWeakRef<wxCheckBox> enable = frame->getpanel()->m_pEnable;
    ASSERT_TRUE(activate(frame));
    ASSERT_TRUE(enable);
    enable->SetFocus();
    ASSERT_TRUE(pumpuntil([&enable] { return haskeys(enable); }));
    settle();
    {
        const wxWindowDisabler busy;
        ASSERT_TRUE(pumpuntil([&enable] { return !gtkreadback::hasfocus(enable); }))
            << "the toolkit kept the focus of an insensitive window";
    }
    ASSERT_TRUE(frame && frame->IsActive()) << "the window did not stay active";
    EXPECT_TRUE(pumpuntil([&enable] { return haskeys(enable); }))
        << "the focus is on " << focustext();
    const bool ticked = enable->GetValue();
    presskey(WXK_SPACE);
    ASSERT_TRUE(enable);
    EXPECT_NE(enable->GetValue(), ticked) << "Space did not reach the box";
    closeall();
}

// The slider of the last match has the keys when the options window, active over the editor,
// makes the round one match smaller: the slider's row is hidden. The editor brought to the front
// again has the keys at its default button, and Escape closes it.
TEST(ToolWindowFocus, AControlHiddenWhileAnotherWindowWasActiveLeavesTheKeysToTheDefaultButton) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    const int matches = document->m_iMatches;
    ASSERT_GT(matches, 1);
    const wxWeakRef<OverbettingFrame> frame = openoverbetting(document);
    ASSERT_TRUE(frame);
    OverbettingPanel* panel = frame->getpanel();
    click(panel->m_pEnable);
    const wxWeakRef<wxWindow> last = panel->m_apSliders[matches - 1];
    ASSERT_TRUE(activate(frame));
    ASSERT_TRUE(last);
    last->SetFocus();
    ASSERT_TRUE(pumpuntil([&last] { return haskeys(last); }));
    settle();

    command(ID_OPTIONS);
    const wxWeakRef<OptionsFrame> options = dynamic_cast<OptionsFrame*>(document->m_pOptionsFrame);
    ASSERT_TRUE(options);
    ASSERT_TRUE(activate(options));
    ASSERT_TRUE(options);
    DocumentOptionsPanel* page = options->getpage();
    wxChoice* list = page->getmatcheslist();
    list->SetSelection(20 - (matches - 1));
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(chosen);
    click(page->getokbutton());
    ASSERT_TRUE(pumpuntil([document] { return document->m_pOptionsFrame == nullptr; }));
    ASSERT_EQ(document->m_iMatches, matches - 1);
    ASSERT_TRUE(frame && last);
    EXPECT_FALSE(last->IsShown());

    ASSERT_TRUE(activate(frame));
    const wxWeakRef<wxWindow> button = frame->GetDefaultItem();
    ASSERT_TRUE(button);
    EXPECT_TRUE(pumpuntil([&button] { return haskeys(button); }))
        << "the focus is on " << focustext();
    // Return would press the default button from anywhere in the window, GTK's own key; Escape
    // reaches the window only through a control with the focus.
    presskey(WXK_ESCAPE);
    EXPECT_TRUE(pumpuntil([document] { return document->m_pOverbettingFrame == nullptr; }))
        << "Escape left the window open";
    closeall();
}
