// The option pages and their notebook as the windows built on them use them: a notebook frame
// of its own with two pages of one check box each.
#include "guitest.h"
#include "mainframe.h"
#include "notebookframe.h"
#include "optionspanel.h"
#include "optionstest.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>

namespace {

// Counts logchange and commit calls in place of their real effects, so a test can tell how often
// applying pages reaches them.
class CountingNotebook : public PanelNotebook {
public:
    using PanelNotebook::PanelNotebook;
    void logchange() override { ++logs; }
    void commit() override { ++commits; }
    int logs = 0;
    int commits = 0;
};

// One stored flag behind one check box.
class FlagPage : public OptionsPanel {
public:
    // m_stored refers to the caller's flag, which must outlive the page. m_working is the
    // unapplied copy that the check box edits. A non-empty label replaces that of button 0, the OK
    // button. finishcreation runs after the contents and the label are in place.
    FlagPage(PanelNotebook* notebook, bool& stored, const wxString& oklabel)
        : OptionsPanel(notebook, wxID_ANY), m_stored(stored), m_working(stored) {
        m_box = new wxCheckBox(this, wxID_ANY, wxT("Flag"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, wxT("check"));
        contentsizer()->Add(m_box, 0, wxALL, 20);
        m_box->SetValue(m_working);
        if (!oklabel.empty())
            setbuttonlabel(0, oklabel);
        finishcreation();
    }
    void reload() override { updatechangemarks(0); }
    // The box's state is copied into m_working only when they differ. Only with rebuilt 0 are all
    // pages marked changed, which enables the apply button on every page.
    void updatechangemarks(int rebuilt) override {
        if (m_box->GetValue() != m_working) {
            m_working = m_box->GetValue();
            if (rebuilt == 0)
                markallpageschanged();
        }
    }
    // The caller's flag is written, and m_bChanged set, only when the working value differs. The
    // second test shows that an apply without a change commits nothing.
    void apply() override {
        if (m_working != m_stored) {
            m_stored = m_working;
            getnotebook()->m_bChanged = true;
        }
        OptionsPanel::apply();
    }
    // Only the control changes; the stored flag keeps its applied value until apply runs.
    void setdefaults() override { m_box->SetValue(false); }
    wxCheckBox* box() const { return m_box; }

private:
    bool& m_stored;
    bool m_working;
    wxCheckBox* m_box;
};

class FlagsFrame : public MyNotebookFrame {
public:
    // stored must point at two flags, one per page, in page order.
    FlagsFrame(bool* stored, const wxString& oklabel)
        : MyNotebookFrame(g_frame, wxID_ANY, wxT("Flags")) {
        m_pNotebook = notebook = new CountingNotebook(this, wxID_ANY);
        first = new FlagPage(notebook, stored[0], oklabel);
        notebook->AddPage(first, wxT("First"), true);
        second = new FlagPage(notebook, stored[1], wxString());
        notebook->AddPage(second, wxT("Second"));
        SetClientSize(notebook->GetBestSize());
        first->updatebuttons(true);
        notebook->layoutpages();
    }
    void showhelp() override { ++helps; }
    void onclosing() override { ++closings; }

    CountingNotebook* notebook;
    FlagPage* first;
    FlagPage* second;
    int helps = 0;
    int closings = 0;
};

} // namespace

// A label longer than OK widens the first button, as m_iWideningSoFar records. All four buttons
// stay in one row that starts 20 pixels from the left, with no overlap. The trailing asterisk
// marks the default button.
TEST(OptionPages, ALongerOkLabelKeepsTheButtonsSideBySide) {
    bool stored[2] = {false, false};
    auto* frame = new FlagsFrame(stored, wxT("o&k and close this window"));
    frame->Show();
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    const wxButton* ok = frame->first->getbutton(0);
    EXPECT_EQ(ok->GetLabel(), wxT("o&k and close this window *")) << "o&k is the default";
    EXPECT_GE(ok->GetSize().GetWidth(), ok->GetBestSize().GetWidth());
    EXPECT_GT(frame->first->m_iWideningSoFar, 0);
    EXPECT_EQ(ok->GetPosition().x, 20) << "no gap at the left";
    for (int b = 1; b < 4; ++b) {
        const wxRect left = frame->first->getbutton(b - 1)->GetRect();
        const wxRect right = frame->first->getbutton(b)->GetRect();
        EXPECT_GT(right.GetLeft(), left.GetRight()) << b;
        EXPECT_EQ(right.GetTop(), left.GetTop()) << b;
    }
    frame->Close(true);
    // Close(true) deletes the frame later, so the test pumps until the destroyed windows are gone
    // before the next test runs.
    pumpuntil(destroyedwindowsgone);
}

// Ticking the box on the second page enables apply on the first, and applying from the first page
// stores the second page's flag. Two applies with changes log once but commit twice.
TEST(OptionPages, TheNotebookLogsItsFirstChangeAndCommitsEveryChange) {
    bool stored[2] = {false, false};
    auto* frame = new FlagsFrame(stored, wxString());
    frame->Show();
    click(frame->second->box());
    EXPECT_TRUE(frame->first->getbutton(2)->IsEnabled()) << "all pages are marked changed";
    EXPECT_FALSE(stored[1]);
    click(frame->first->getbutton(2));
    EXPECT_TRUE(stored[1]);
    click(frame->first->box());
    click(frame->second->getbutton(2));
    EXPECT_TRUE(stored[0]);
    EXPECT_EQ(frame->notebook->logs, 1);
    EXPECT_EQ(frame->notebook->commits, 2);
    click(frame->first->getbutton(2));
    EXPECT_EQ(frame->notebook->commits, 2) << "an apply without change commits nothing";

    // &default changes only the controls; Cancel drops what was not applied.
    click(frame->first->getbutton(3));
    // Default cleared the box, yet stored[0] still holds the applied true.
    EXPECT_FALSE(frame->first->box()->GetValue());
    EXPECT_TRUE(stored[0]);
    EXPECT_TRUE(frame->second->getbutton(2)->IsEnabled());
    // Button 1 is Cancel: onclosing runs once and the unapplied default is dropped.
    click(frame->first->getbutton(1));
    EXPECT_EQ(frame->closings, 1) << "the owner forgot the window first";
    pumpuntil(destroyedwindowsgone);
    EXPECT_TRUE(stored[0]);
}
