/*
 * Drives number entries and their dialog as a user would. Most tests build fresh entries, show the
 * dialog through runmodal and let a driver act once the dialog is modal, then check labels, field
 * text, spin values and the modal result. A value with decimals is kept as a scaled integer, so
 * 1250 with two decimals and divisor 100 reads 12.50. The dialogs() record and the comma option
 * are process-wide state: most tests clear the record first, and DecimalComma restores the option
 * when it goes out of scope.
 */
#include "clicks.h"
#include "commandids.h"
#include "guitest.h"
#include "keys.h"
#include "labelmnemonics.h"
#include "mainframe.h"
#include "numberentry.h"
#include "numberentrydialog.h"
#include "poolsapp.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

namespace {

// Shows the dialog modally and lets the driver act in it as the user; answers the modal result.
int runmodal(NumberEntryDialog& dialog, const std::function<void()>& drive) {
    // The dialog is captured by reference. It lives in the caller's frame for the whole ShowModal
    // call below, so the reference stays valid while the driver runs.
    dialogs().answers.push_back([&dialog, drive](wxDialog*) {
        dialogs().whenmodal(&dialog, [&dialog, drive] {
            activate(&dialog);
            drive();
            // A driver that returns with the dialog still open ends it with -99. This keeps the
            // modal loop from hanging the test, and the caller sees a result no button gives.
            if (dialog.IsModal())
                dialog.EndModal(-99); // the driver forgot to close it
        });
        // This is only the queued answer's own return value; the dialog's outcome comes from
        // ShowModal.
        return static_cast<int>(wxID_NONE);
    });
    return dialog.ShowModal();
}

// Rounds 1..1000 and a factor 0.00..50.00 kept in hundredths.
struct TwoEntries {
    // Value 100 in the range 1..1000, with an arrow step of 1 and a page step of 25. It has no
    // decimals and divisor 1. True adds the range to the label.
    NumberEntry rounds{100,
                       wxT("&Rounds"),
                       1,
                       1000,
                       1,
                       25,
                       0,
                       1,
                       true,
                       wxString(),
                       wxSP_VERTICAL | wxSP_ARROW_KEYS};
    // 1250 hundredths is shown as 12.50. The arrow step of 5 moves it by 0.05 and the page step of
    // 100 by 1.00, as KeysStepTheFocusedEntryOnly traces.
    NumberEntry factor{1250,
                       wxT("&Factor"),
                       0,
                       5000,
                       5,
                       100,
                       2,
                       100,
                       true,
                       wxString(),
                       wxSP_VERTICAL | wxSP_ARROW_KEYS};
    // Array order is row order in the dialog. The index also offsets each row's control ids, so
    // the second row gets ID_NUMBERENTRY_SPIN + 1.
    NumberEntry* entries[2] = {&rounds, &factor};
};

// The decimal comma for the life of the object.
class DecimalComma {
public:
    // The old setting is saved before it is overwritten, so the destructor can put it back even
    // when an assertion ends the test early.
    explicit DecimalComma(bool on) : m_old(wxGetApp().options().bDecimalComma) {
        wxGetApp().options().bDecimalComma = on;
    }
    ~DecimalComma() { wxGetApp().options().bDecimalComma = m_old; }

private:
    bool m_old;
};

} // namespace

// With true, the range is appended to the label, formatted with the entry's decimals. With false,
// the label stays as given. m_strValueText is filled only by valuetotext, which reads the comma
// option at call time; that is why the second call yields 12,50.
TEST(NumberEntry, LabelShowsTheRangeAndTheValueItsDecimals) {
    TwoEntries two;
    EXPECT_EQ(two.rounds.m_strLabel, wxT("&Rounds (1 - 1000)"));
    EXPECT_EQ(two.factor.m_strLabel, wxT("&Factor (0.00 - 50.00)"));
    NumberEntry plain(3, wxT("Plain"), 0, 9, 1, 1, 0, 1, false, wxT(" mm"), 0);
    EXPECT_EQ(plain.m_strLabel, wxT("Plain"));
    two.factor.valuetotext();
    EXPECT_EQ(two.factor.m_strValueText, wxT("12.50"));
    // The guard comes after the point checks and restores the option when the test returns.
    DecimalComma comma(true);
    two.factor.valuetotext();
    EXPECT_EQ(two.factor.m_strValueText, wxT("12,50"));
}

// Reading accepts either separator whatever the option says: 12.5 and 12,5 both become 1250.
TEST(NumberEntryDialog, BuildsOneRowPerEntryAndReadsEitherSeparator) {
    dialogs().clear();
    TwoEntries two;
    NumberEntryDialog dialog(wxT("How many?"), wxT("Numbers"), 2, two.entries, g_frame,
                             wxDefaultPosition);
    const int rc = runmodal(dialog, [&] {
        std::vector<wxString> labels;
        // The first static text is the dialog's prompt, followed by one label per entry;
        // GetLabelText drops the mnemonic ampersands.
        for (const wxStaticText* label : windowsbelow<wxStaticText>(&dialog))
            labels.push_back(label->GetLabelText());
        const std::vector<wxString> expected = {wxT("How many?"), wxT("Rounds (1 - 1000)"),
                                                wxT("Factor (0.00 - 50.00)")};
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(two.rounds.m_pText->GetId(), ID_NUMBERENTRY_TEXT);
        EXPECT_EQ(two.factor.m_pSpin->GetId(), ID_NUMBERENTRY_SPIN + 1);
        EXPECT_EQ(two.factor.m_pText->GetValue(), wxT("12.50"));
        // The focus starts in the first entry's field.
        EXPECT_EQ(wxWindow::FindFocus(), two.rounds.m_pText);
        for (const char* typed : {"12.5", "12,5"}) {
            two.factor.m_pText->SetValue(typed);
            bool error = true;
            // The flag starts true, so the EXPECT_FALSE below shows that GetValue wrote false for
            // a valid reading.
            EXPECT_EQ(two.factor.GetValue(&error), 1250) << typed;
            EXPECT_FALSE(error);
            EXPECT_EQ(two.factor.m_pSpin->GetValue(), 1250) << "typing moves the spin button";
        }
        clickbutton(&dialog, wxID_OK);
    });
    // The result follows the edits: 0 here with nothing changed, 2 in the stepping test after both
    // entries changed. A record holding only the dialog itself means no error box appeared.
    EXPECT_EQ(rc, 0) << "OK without a change";
    EXPECT_TRUE(dialogs().shown.size() == 1) << "no message";
}

// The field's first text follows the comma option as it stands when the dialog is built, so the
// guard comes before the dialog.
TEST(NumberEntryDialog, ShowsTheDecimalCommaWhenChosen) {
    dialogs().clear();
    DecimalComma comma(true);
    TwoEntries two;
    NumberEntryDialog dialog(wxT("How many?"), wxT("Numbers"), 2, two.entries, g_frame,
                             wxDefaultPosition);
    runmodal(dialog, [&] {
        EXPECT_EQ(two.factor.m_pText->GetValue(), wxT("12,50"));
        clickbutton(&dialog, wxID_CANCEL);
    });
}

// PageDown takes the factor from 12.50 by 100 hundredths to 11.50, and Up adds 5 to make 11.55;
// rounds stays at 100. Down on rounds then gives 99 in both the text and the spin. After OK,
// m_iCheckedValue holds each entry's accepted value.
TEST(NumberEntryDialog, KeysStepTheFocusedEntryOnly) {
    dialogs().clear();
    TwoEntries two;
    NumberEntryDialog dialog(wxT("How many?"), wxT("Numbers"), 2, two.entries, g_frame,
                             wxDefaultPosition);
    const int rc = runmodal(dialog, [&] {
        two.factor.m_pText->SetFocus();
        // Focus arrives through the event loop, so the keys wait for it; pressed earlier, they
        // would reach the previous field.
        pumpuntil([&] { return wxWindow::FindFocus() == two.factor.m_pText; });
        presskey(WXK_PAGEDOWN);
        EXPECT_EQ(two.factor.m_pText->GetValue(), wxT("11.50"));
        EXPECT_EQ(two.rounds.m_pText->GetValue(), wxT("100"));
        presskey(WXK_UP);
        EXPECT_EQ(two.factor.m_pText->GetValue(), wxT("11.55"));
        two.rounds.m_pText->SetFocus();
        pumpuntil([&] { return wxWindow::FindFocus() == two.rounds.m_pText; });
        presskey(WXK_DOWN);
        EXPECT_EQ(two.rounds.m_pText->GetValue(), wxT("99"));
        EXPECT_EQ(two.rounds.m_pSpin->GetValue(), 99);
        clickbutton(&dialog, wxID_OK);
    });
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(two.rounds.m_iCheckedValue, 99);
    EXPECT_EQ(two.factor.m_iCheckedValue, 1155);
}

// The bad text goes into rounds while the focus is in factor, which shows that the error sends the
// focus back to the field that failed.
TEST(NumberEntryDialog, OkWithAValueOutOfRangeKeepsTheDialogAndTheFocus) {
    dialogs().clear();
    TwoEntries two;
    NumberEntryDialog dialog(wxT("How many?"), wxT("Numbers"), 2, two.entries, g_frame,
                             wxDefaultPosition);
    const int rc = runmodal(dialog, [&] {
        // Typed digits, and pasted texts that would wrap or fall below the range.
        for (const char* bad : {"1001", "99999999999", "-5"}) {
            // The record is cut back to the number dialog alone, so each pass expects exactly one
            // new error box.
            dialogs().shown.resize(1);
            two.factor.m_pText->SetFocus();
            two.rounds.m_pText->SetValue(bad);
            clickbutton(&dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsModal()) << bad;
            ASSERT_EQ(dialogs().shown.size(), 2u) << bad;
            EXPECT_EQ(dialogs().shown[1].title, wxT("Error"));
            EXPECT_EQ(dialogs().shown[1].message, wxT("Entry of \"Rounds (1 - 1000)\" is invalid!\n"
                                                      "Valid entries are numbers from 1 to 1000"));
            EXPECT_EQ(wxWindow::FindFocus(), two.rounds.m_pText) << bad;
        }
        bool error = false;
        // After the last pass the field holds -5, which reads as the minimum 1 with the error flag
        // raised.
        EXPECT_EQ(two.rounds.GetValue(&error), 1) << "clamped, never wrapped";
        EXPECT_TRUE(error);
        presskey('w', wxMOD_CONTROL);
    });
    EXPECT_EQ(rc, -1) << "Ctrl+W closes like Cancel";
}

// Rounds has no decimals, so the letter, the minus and the point are refused and only 7 is
// appended to 100. Factor refuses only the letter and takes the comma as a separator although a
// point is already there, giving 12.50,5.
TEST(NumberEntryDialog, TypedCharactersOtherThanDigitsAreRefused) {
    dialogs().clear();
    TwoEntries two;
    NumberEntryDialog dialog(wxT("How many?"), wxT("Numbers"), 2, two.entries, g_frame,
                             wxDefaultPosition);
    runmodal(dialog, [&] {
        two.rounds.m_pText->SetFocus();
        two.rounds.m_pText->SetInsertionPointEnd();
        pumpuntil([&] { return wxWindow::FindFocus() == two.rounds.m_pText; });
        for (int key : {'a', '-', '.', '7'})
            presskey(key);
        EXPECT_EQ(two.rounds.m_pText->GetValue(), wxT("1007"));
        two.factor.m_pText->SetFocus();
        two.factor.m_pText->SetInsertionPointEnd();
        pumpuntil([&] { return wxWindow::FindFocus() == two.factor.m_pText; });
        for (int key : {'x', ',', '5'})
            presskey(key);
        EXPECT_EQ(two.factor.m_pText->GetValue(), wxT("12.50,5"));
        clickbutton(&dialog, wxID_CANCEL);
    });
}

// The entry is built by hand with a text field but no spin button, so onvaluechanged calls and
// text events can be counted separately. At the maximum of 1000, a step up changes nothing.
// SetValue answers false when the clamped value equals the shown one, and then sends no event.
// step(-1, true) from 7 lands on 1, which fits a page step of 25 clamped at the minimum.
TEST(NumberEntry, StepAtTheLimitOnlyFocusesAndSetValueOfTheShownValueSendsNothing) {
    struct CountingEntry : NumberEntry {
        using NumberEntry::NumberEntry;
        void onvaluechanged() override { ++changes; }
        int changes = 0;
    };
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("entry"));
    CountingEntry entry(1000, wxT("&Rounds"), 1, 1000, 1, 25, 0, 1, true, wxString(), 0);
    // The field is created from m_strValueText, so valuetotext must fill it with 1000 first.
    entry.valuetotext();
    entry.m_pText =
        new NumberEntryText(&entry, frame, wxID_ANY, entry.m_strValueText, wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, wxT("text"));
    int texts = 0;
    // Skip lets the entry's own text handling still run after the count.
    entry.m_pText->Bind(wxEVT_TEXT, [&texts](wxCommandEvent& event) {
        ++texts;
        event.Skip();
    });
    entry.step(1, false);
    EXPECT_EQ(entry.changes, 0);
    EXPECT_EQ(entry.m_pText->GetValue(), wxT("1000"));
    EXPECT_FALSE(entry.SetValue(1000));
    EXPECT_FALSE(entry.SetValue(5000)) << "clamped to the 1000 shown";
    EXPECT_EQ(texts, 0);
    EXPECT_TRUE(entry.SetValue(7));
    EXPECT_EQ(texts, 1) << "as a user change of the text";
    entry.step(-1, true);
    EXPECT_EQ(entry.m_pText->GetValue(), wxT("1"));
    EXPECT_EQ(entry.changes, 1);
    EXPECT_EQ(texts, 1) << "a step changes the text without an event";
    // The field dies with the frame, so the entry, which outlives the frame on the stack, must not
    // keep a pointer to it.
    entry.m_pText = nullptr;
    frame->Destroy();
}

// Alt with the underlined letter of an entry's label goes into its field: the toolkit would warn
// and do nothing.
TEST(NumberEntryDialog, TheMnemonicOfALabelGoesToItsField) {
    TwoEntries two;
    NumberEntryDialog dialog(wxT("How many?"), wxT("Numbers"), 2, two.entries, g_frame,
                             wxDefaultPosition);
    // Two presses are expected, one for &Rounds and one for &Factor. The driver ends the dialog
    // itself, so runmodal's -99 fallback is not used.
    int pressed = 0;
    runmodal(dialog, [&dialog, &pressed] {
        pressed = labelmnemonics::pressall(&dialog, wxT("numbers"));
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(pressed, 2);
}
