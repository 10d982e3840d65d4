// The shared small controls and the progress dialog of long work, in real windows.
#include "bmpcheckbox.h"
#include "commandids.h"
#include "controlbitmaps.h"
#include "guitest.h"
#include "hyperlinklabel.h"
#include "mainframe.h"
#include "progressdialog.h"
#include "weightbutton.h"

#include "bell.h"
#include "enginehost.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A frame of its own for the controls of one test, gone after it.
class ControlsTest : public ::testing::Test {
protected:
    // Made anew in SetUp for every test and the parent of nothing but panel, so whatever a test
    // builds is removed with it in TearDown.
    wxFrame* frame = nullptr;
    // Parent of every control a test makes; the tests never delete their controls themselves, they
    // go with the frame.
    wxPanel* panel = nullptr;

    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Controls"), wxPoint(40, 40), wxSize(400, 300));
        panel = new wxPanel(frame);
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        // Destroy on a top-level window only queues it for deletion, so the events are pumped
        // until it is really gone and the next test's frame does not meet it among the top-level
        // windows.
        pumpuntil(destroyedwindowsgone);
    }
};

// Compares two bitmaps by their RGB bytes after converting both to images; an invalid bitmap or a
// difference in size answers false, so a missing picture never counts as equal to another missing
// one.
bool samepicture(const wxBitmap& first, const wxBitmap& second) {
    if (!first.IsOk() || !second.IsOk() || first.GetSize() != second.GetSize())
        return false;
    const wxImage a = first.ConvertToImage();
    const wxImage b = second.ConvertToImage();
    // Three bytes a pixel is wxImage's RGB data, with alpha kept apart, so transparency is not
    // compared; both images hold this many bytes because their sizes matched above.
    const int bytes = a.GetWidth() * a.GetHeight() * 3;
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

// A label with a clock the test sets and a browser that only counts.
class TestLabel : public HyperlinkLabel {
public:
    // Every label of this kind points at the same address, which the click test expects to find in
    // opened.
    TestLabel(wxWindow* parent, wxWindowID id)
        : HyperlinkLabel(parent, id, wxT("https://example.org/")) {}
    // The time the label reads at press and release; a test sets it before each event, e.g. 0 at
    // the press and 1249 at the release.
    int64_t millis = 0;
    std::vector<wxString> opened;

protected:
    int64_t clickclock() const override { return millis; }
    void openurl(const wxString& url) override { opened.push_back(url); }
};

// Delivers a bare mouse event of the given type straight to the window's handler, with no position
// or buttons set, so only the reaction to the event type is tested.
void send(wxWindow* window, wxEventType type) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// A weight button whose list stays closed: the list of a real drop-down would hold the
// keyboard of the whole test display.
class TestWeightButton : public WeightButton {
public:
    using WeightButton::WeightButton;
    int dropdowns = 0;

protected:
    void dropdownchoice() override { ++dropdowns; }
};

} // namespace

TEST(ProgressDialog, TheCountFollowsTheOpenDialogsAndHoldsTheMainFrameOpen) {
    // The count is static and shared across tests, so every check is made relative to its value on
    // entry.
    const int32_t before = MyProgressDialog::iCtOpenProgressDlgs;
    auto first =
        std::make_unique<MyProgressDialog>(wxT("Quintiplex"), wxT("Working"), 100, g_frame, 0x5F);
    // A dialog without a parent counts as well: the count is of every open progress dialog, not
    // only of those over the main frame.
    auto second = std::make_unique<MyProgressDialog>(wxT("Quintiplex"), wxT("Still working"), 10,
                                                     nullptr, 0x5F);
    EXPECT_EQ(MyProgressDialog::iCtOpenProgressDlgs, before + 2);

    const int bells = bellcount();
    // While any progress dialog is open, closing the main frame is refused and rings the bell
    // exactly once.
    EXPECT_FALSE(g_frame->Close());
    EXPECT_EQ(bellcount(), bells + 1);
    // The refused close leaves nothing to come: once the queues are empty, nothing did.
    settle();
    // The frame still existing and shown after the queues were emptied shows that no deferred
    // close or destruction was queued by the refusal.
    ASSERT_NE(g_frame, nullptr);
    EXPECT_TRUE(g_frame->IsShown());

    // Deleting a dialog lowers the count at once; with one still open the close is refused again.
    second.reset();
    EXPECT_EQ(MyProgressDialog::iCtOpenProgressDlgs, before + 1);
    EXPECT_FALSE(g_frame->Close()) << "one dialog is still open";
    first.reset();
    EXPECT_EQ(MyProgressDialog::iCtOpenProgressDlgs, before);
}

TEST(ProgressDialog, TheEngineOpensItThroughItsHostAndHearsTheStop) {
    const int32_t before = MyProgressDialog::iCtOpenProgressDlgs;
    // The dialog is opened with a range of 1000, which the update of 5000 below exceeds.
    enginehost().openprogress(wxT("Preparing"), 1000);
    ASSERT_EQ(MyProgressDialog::iCtOpenProgressDlgs, before + 1);
    // The first update after the opening always reaches the dialog; those that follow within a
    // drawing's interval only hear whether Cancel was pressed.
    EXPECT_TRUE(enginehost().updateprogress(5000)) << "a value beyond the range is kept in it";
    EXPECT_TRUE(enginehost().updateprogress(10));

    // The user presses Cancel: the next update answers stop.
    MyProgressDialog* dialog = nullptr;
    // The host does not hand its dialog to the test, so it is looked up among the top-level
    // windows; if several were open, the last one found would be used.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<MyProgressDialog*>(window))
            dialog = progress;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), wxT("Quintiplex"));
    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    // Cancel is pressed by sending its button event straight to the button, as a click would.
    wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
    press.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(enginehost().updateprogress(20));

    enginehost().closeprogress();
    EXPECT_EQ(MyProgressDialog::iCtOpenProgressDlgs, before);
    enginehost().closeprogress(); // nothing open: nothing happens
    EXPECT_EQ(MyProgressDialog::iCtOpenProgressDlgs, before);
}

TEST_F(ControlsTest, HyperlinkColours) {
    // The four pairs pin the channel mapping at zero and on either side of 128.
    EXPECT_EQ(HyperlinkLabel::CallcColour(0), 0);
    EXPECT_EQ(HyperlinkLabel::CallcColour(255), 155);
    EXPECT_EQ(HyperlinkLabel::CallcColour(128), 28);
    EXPECT_EQ(HyperlinkLabel::CallcColour(127), 227);

    auto* label = new HyperlinkLabel(panel, wxID_ANY, wxT("https://example.org/"));
    // The hover colour of the default blue is its blue channel through CallcColour: 255 gives 155.
    EXPECT_EQ(label->m_colNormal, wxColour(0, 0, 255)) << "the null colour gives the stock blue";
    EXPECT_EQ(label->m_colHover, wxColour(0, 0, 155));
    // Setting the foreground recomputes the hover colour: 100, 200 and 0 become 200, 100 and 0,
    // each channel as CallcColour maps it, while the colour shown stays the one set.
    label->SetForegroundColour(wxColour(100, 200, 0));
    EXPECT_EQ(label->m_colHover, wxColour(200, 100, 0));
    EXPECT_EQ(label->GetForegroundColour(), wxColour(100, 200, 0));

    // Entering swaps the shown colour to the hover colour and leaving swaps it back.
    send(label, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(label->m_bHovering);
    EXPECT_EQ(label->GetForegroundColour(), wxColour(200, 100, 0));
    send(label, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(label->m_bHovering);
    EXPECT_EQ(label->GetForegroundColour(), wxColour(100, 200, 0));

    // Colours given to the constructor are kept: the hover colour is the green passed in, not one
    // derived from the red.
    auto* given = new HyperlinkLabel(panel, wxID_ANY, wxT("https://example.org/"), wxT("Site"),
                                     *wxRED, *wxGREEN);
    EXPECT_EQ(given->m_colHover, *wxGREEN);
}

TEST_F(ControlsTest, HyperlinkTextAndUnderline) {
    auto* label = new HyperlinkLabel(panel, wxID_ANY, wxT("https://example.org/"));
    wxString url;
    wxString text;
    // GetURL answers through its two reference arguments.
    label->GetURL(url, text);
    EXPECT_EQ(url, wxT("https://example.org/"));
    EXPECT_EQ(text, wxT("https://example.org/")) << "no label: the address is shown";
    label->SetURL(wxT("https://example.net/"), wxT("Example"));
    label->GetURL(url, text);
    EXPECT_EQ(url, wxT("https://example.net/"));
    EXPECT_EQ(text, wxT("Example"));

    // With the second argument false the font is underlined only between entering and leaving, and
    // GetUnderline reports false.
    label->SetUnderline(true, true);
    EXPECT_TRUE(label->GetFont().GetUnderlined());
    EXPECT_TRUE(label->GetUnderline());
    label->SetUnderline(true, false);
    EXPECT_FALSE(label->GetFont().GetUnderlined()) << "only while the mouse is over it";
    EXPECT_FALSE(label->GetUnderline());
    send(label, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(label->GetFont().GetUnderlined());
    send(label, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(label->GetFont().GetUnderlined());

    // Creation by class name goes through wx's class information, so the class must be registered
    // as dynamic with a default constructor.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject(wxT("HyperlinkLabel")));
    EXPECT_NE(dynamic_cast<HyperlinkLabel*>(created.get()), nullptr);
}

TEST_F(ControlsTest, AClickIsAPressAndAReleaseOnTheSameLabelWithinAQuarterSecondMore) {
    auto* label = new TestLabel(panel, wxID_ANY);
    auto* other = new TestLabel(panel, wxID_ANY);
    // Pressed, dragged out and back, released after 1249 ms: opens.
    send(label, wxEVT_LEFT_DOWN);
    send(label, wxEVT_LEAVE_WINDOW);
    send(label, wxEVT_ENTER_WINDOW);
    label->millis = 1249;
    send(label, wxEVT_LEFT_UP);
    ASSERT_EQ(label->opened.size(), 1u);
    EXPECT_EQ(label->opened[0], wxT("https://example.org/"));

    // Released after 1250 ms: nothing.
    label->millis = 0;
    send(label, wxEVT_LEFT_DOWN);
    label->millis = 1250;
    send(label, wxEVT_LEFT_UP);
    EXPECT_EQ(label->opened.size(), 1u);

    // Pressed on one label, released on another: nothing; a release without a press neither.
    send(label, wxEVT_LEFT_DOWN);
    send(other, wxEVT_LEFT_UP);
    send(label, wxEVT_LEFT_UP);
    EXPECT_EQ(label->opened.size(), 1u);
    EXPECT_TRUE(other->opened.empty());
}

TEST_F(ControlsTest, BitmapCheckBoxLoadsEachStateOnce) {
    // Made checked, so only the checked set of pictures is loaded; the unchecked one waits until
    // first needed.
    auto* box = new BmpCheckBox(panel, wxID_ANY, true);
    EXPECT_EQ(box->GetName(), wxT("BmpCheckBox"));
    EXPECT_TRUE(box->m_bState);
    EXPECT_FALSE(box->m_abLoaded[0]);
    EXPECT_TRUE(box->m_abLoaded[1]);
    EXPECT_TRUE(samepicture(box->GetBitmapLabel(), getcontrolbitmap(wxT("checked"))));

    box->SetValue(true);
    EXPECT_FALSE(box->m_abLoaded[0]) << "the same state loads nothing";

    // Toggling flips the state and loads the unchecked set; as named, the focus bitmap is the
    // "selected" picture and the current one the "focus" picture.
    box->togglecheck();
    EXPECT_FALSE(box->m_bState);
    EXPECT_TRUE(box->m_abLoaded[0]);
    EXPECT_TRUE(samepicture(box->GetBitmapLabel(), getcontrolbitmap(wxT("unchecked"))));
    EXPECT_TRUE(samepicture(box->GetBitmapFocus(), getcontrolbitmap(wxT("uncheckedselected"))));
    EXPECT_TRUE(samepicture(box->GetBitmapCurrent(), getcontrolbitmap(wxT("uncheckedfocus"))));
    EXPECT_TRUE(samepicture(box->GetBitmapDisabled(), getcontrolbitmap(wxT("uncheckeddisabled"))));
    // Switching back sets the checked pictures again from the set already loaded.
    box->togglecheck();
    EXPECT_TRUE(samepicture(box->GetBitmapLabel(), getcontrolbitmap(wxT("checked"))));
}

TEST_F(ControlsTest, EveryPictureOfTheControlsExists) {
    // Eight check-box pictures: each state plain and in its three variants.
    for (const wxString state : {wxT("checked"), wxT("unchecked")})
        for (const wxString variant : {wxT(""), wxT("focus"), wxT("selected"), wxT("disabled")})
            EXPECT_TRUE(getcontrolbitmap(state + variant).IsOk()) << state + variant;
    // Weights 0 to 10 named with two digits, such as weight_03, each with a _mono variant.
    for (int weight = 0; weight <= 10; ++weight) {
        const wxString name = wxString::Format(wxT("weight_%02d"), weight);
        EXPECT_TRUE(getcontrolbitmap(name).IsOk()) << name;
        EXPECT_TRUE(getcontrolbitmap(name + wxT("_mono")).IsOk()) << name;
    }
    // Two neighbouring weights differ, so the pictures are not all one image.
    EXPECT_FALSE(
        samepicture(getcontrolbitmap(wxT("weight_03")), getcontrolbitmap(wxT("weight_04"))));
    // A name beyond the set gives an invalid bitmap rather than failing.
    EXPECT_FALSE(getcontrolbitmap(wxT("weight_11")).IsOk());
}

TEST_F(ControlsTest, WeightButtonShowsItsWeight) {
    auto* button =
        new TestWeightButton(panel, 100, getcontrolbitmap(wxT("weight_00")), wxPoint(20, 30));
    WeightChoice* choice = button->m_pChoice;
    // -1 is the weight before any selection.
    EXPECT_EQ(button->m_iWeight, -1);
    // The choice is a hidden sibling of the button, made under the same parent, not a child of the
    // button.
    EXPECT_EQ(choice->GetParent(), panel);
    EXPECT_EQ(choice->GetId(), ID_WEIGHTCHOICE);
    EXPECT_EQ(choice->GetName(), wxT("choice"));
    EXPECT_FALSE(choice->IsShown());
    // Eleven entries, the first "0" and the last "100".
    ASSERT_EQ(choice->GetCount(), 11u);
    EXPECT_EQ(choice->GetString(0), wxT("0"));
    EXPECT_EQ(choice->GetString(10), wxT("100"));

    button->SetSelection(5);
    EXPECT_TRUE(samepicture(button->GetBitmapLabel(), getcontrolbitmap(wxT("weight_05"))));
    EXPECT_TRUE(samepicture(button->GetBitmapDisabled(), getcontrolbitmap(wxT("weight_05_mono"))));
    // A weight outside 0 to 10 is stored as given but leaves the previous picture, here
    // weight_05's, in place.
    for (int outside : {11, -1}) {
        button->SetSelection(outside);
        EXPECT_EQ(button->m_iWeight, outside);
        EXPECT_TRUE(samepicture(button->GetBitmapLabel(), getcontrolbitmap(wxT("weight_05"))));
    }

    // The choice stands in for the button: both take one width, wide enough for either.
    button->layout();
    const int width = button->getbestsize().GetWidth();
    EXPECT_EQ(choice->GetSize().GetWidth(), width);
    EXPECT_EQ(button->GetSize().GetWidth(), width);
    EXPECT_GE(width, choice->GetBestSize().GetWidth());
}

TEST_F(ControlsTest, WeightChoiceStandsInForTheButton) {
    auto* first =
        new TestWeightButton(panel, 100, getcontrolbitmap(wxT("weight_00")), wxPoint(20, 30));
    auto* second =
        new TestWeightButton(panel, 101, getcontrolbitmap(wxT("weight_00")), wxPoint(20, 80));
    first->SetSelection(4);
    second->SetSelection(6);
    // showchoice hides the button, puts the choice at its position with the current weight
    // selected, and counts one drop-down instead of opening a real list.
    first->showchoice();
    EXPECT_TRUE(first->ischoiceshown());
    EXPECT_TRUE(first->m_bChoiceShown);
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(first->m_pChoice->GetPosition(), first->GetPosition());
    EXPECT_EQ(first->m_pChoice->GetSelection(), 4);
    EXPECT_EQ(first->dropdowns, 1);

    // A second button while the first choice is open: the first keeps what was chosen in it.
    first->m_pChoice->SetSelection(3);
    first->closechoice();
    second->showchoice();
    EXPECT_EQ(first->m_iWeight, 3);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(first->ischoiceshown());
    EXPECT_TRUE(second->ischoiceshown());

    // Leaving the choice for any other window hands its selection back as well.
    second->m_pChoice->SetSelection(9);
    // The loss of focus is sent straight to the choice as an event, without moving the real focus.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, second->m_pChoice->GetId());
    leave.SetEventObject(second->m_pChoice);
    second->m_pChoice->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(second->m_iWeight, 9);
    EXPECT_FALSE(second->ischoiceshown());
    EXPECT_FALSE(second->m_bChoiceShown);
    EXPECT_TRUE(second->IsShown());
}

TEST_F(ControlsTest, AWeightOutsideTheListSelectsNothingInTheChoice) {
    auto* button = new TestWeightButton(panel, 100, getcontrolbitmap(wxT("weight_00")));
    // 11 is outside the list, so the choice opens with no entry selected.
    button->SetSelection(11);
    button->showchoice();
    EXPECT_EQ(button->m_pChoice->GetSelection(), wxNOT_FOUND);
    button->closechoice();
    // Closing with nothing selected in the choice sets the weight to -1, not back to 11.
    EXPECT_EQ(button->m_iWeight, -1) << "nothing chosen: no weight";
}
