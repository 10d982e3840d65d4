// The arrow keys in our radio boxes choose, as they do in a radio group of the toolkit: pressed
// through the X server, into the box that has the focus.
#include "gtkreadback.h"
#include "keys.h"
#include "mainframe.h"
#include "radiobox.h"
#include "shellhelpers.h"
#include "singlechoicedialog.h"
#include "toolframe.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const wxString kChoices[4] = {wxT("north"), wxT("east"), wxT("south"), wxT("west")};

// This test program's own file, to start it again.
std::string programpath() {
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// Our box beside a column of the toolkit's own radio buttons with the same choices.
class TwoGroups : public MyDialog {
public:
    TwoGroups() : MyDialog(g_frame, wxID_ANY, wxT("Radio keys")) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box = new RadioBox(this, wxID_ANY, wxT("Box"), wxDefaultPosition, wxDefaultSize, 4,
                           kChoices, 1, wxRA_SPECIFY_COLS);
        row->Add(box, 0, wxALL, 8);
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (int i = 0; i < 4; ++i) {
            buttons.push_back(new wxRadioButton(this, wxID_ANY, kChoices[i], wxDefaultPosition,
                                                wxDefaultSize, i == 0 ? wxRB_GROUP : 0));
            column->Add(buttons.back(), 0, wxALL, 2);
        }
        row->Add(column, 0, wxALL, 8);
        SetSizerAndFit(row);
    }

    int native() const {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->GetValue())
                return static_cast<int>(i);
        return -1;
    }

    RadioBox* box = nullptr;
    std::vector<wxRadioButton*> buttons;
};

// Chooses the start in the window's group, gives it the focus and presses the keys; answers the
// choice the group shows then.
int afterkeys(wxWindow* focus, const std::function<void()>& start, const std::vector<int>& keys,
              const std::function<int()>& choice) {
    start();
    focus->SetFocus();
    pumpuntil([focus] {
        const wxWindow* now = wxWindow::FindFocus();
        return now == focus || (now && now->GetParent() == focus);
    });
    for (int key : keys)
        presskey(key);
    return choice();
}

struct ArrowCase {
    const char* what;
    int start;
    std::vector<int> keys;
    int chosen;
};

} // namespace

TEST(RadioKeys, ArrowsChooseInOurBoxAsInTheToolkitsGroup) {
    const std::vector<ArrowCase> cases = {
        {"Down chooses the next", 0, {WXK_DOWN}, 1},
        {"Up the one before", 2, {WXK_UP}, 1},
        {"two steps", 0, {WXK_DOWN, WXK_DOWN}, 2},
        {"Down at the bottom stays", 3, {WXK_DOWN}, 3},
        {"Up at the top stays", 0, {WXK_UP}, 0},
        {"Right in a column stays", 1, {WXK_RIGHT}, 1},
        {"Left in a column stays", 1, {WXK_LEFT}, 1},
        {"Tab leaves the choice", 1, {WXK_TAB}, 1},
    };
    auto* dialog = new TwoGroups;
    dialog->Show();
    ASSERT_TRUE(activate(dialog));
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int native = afterkeys(
            dialog->buttons[c.start], [&] { dialog->buttons[c.start]->SetValue(true); }, c.keys,
            [dialog] { return dialog->native(); });
        const int ours = afterkeys(
            dialog->box, [&] { dialog->box->SetSelection(c.start); }, c.keys,
            [dialog] { return dialog->box->GetSelection(); });
        EXPECT_EQ(native, c.chosen) << "the toolkit's group";
        EXPECT_EQ(ours, c.chosen) << "our box";
    }
    dialog->Destroy();
    settle();
}

// Insert Direction, Justification and Tips Order ask through the single-choice dialog: Down and
// Enter take the choice after the one offered, in the radio buttons as in the list, which the
// dialog leaves once.
TEST(RadioKeys, DownAndEnterTakeTheNextChoiceOfTheSingleChoiceDialog) {
    for (const wxString& label : {wxString(wxT("Direction")), wxString()}) {
        SCOPED_TRACE(label);
        dialogs().clear();
        dialogs().answers.push_back([](wxDialog* dialog) {
            dialogs().whenmodal(dialog, [dialog] {
                if (activate(dialog)) {
                    presskey(WXK_DOWN);
                    presskey(WXK_RETURN);
                }
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
            return static_cast<int>(wxID_NONE);
        });
        EXPECT_EQ(getsinglechoiceindex(wxT("Which way?"), wxT("Radio keys"), label, 4, kChoices,
                                       g_frame, 1, wxOK | wxCANCEL | wxCENTRE),
                  2);
    }
}

// A session's first single-choice dialog, as the format editor asks for the insert direction:
// once the window manager has made it active, Down and Enter take the choice after the one
// offered. Only a process that has shown no dialog yet shows this one for the first time, so the
// test runs in a process of its own (the test below).
TEST(RadioKeysFirstOpening, DISABLED_DownAndEnterTakeTheNextChoice) {
    // Asked from the active frame, as by a command of the user.
    ASSERT_TRUE(activate(g_frame));
    dialogs().answers.push_back([](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog] {
            // Waited for, not raised: as the user sees it.
            const bool active = pumpuntil([dialog] { return dialog->IsActive(); });
            EXPECT_TRUE(active) << "the window manager made the dialog active";
            if (active) {
                presskey(WXK_DOWN);
                presskey(WXK_RETURN);
            }
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
    EXPECT_EQ(getsinglechoiceindex(wxT("Which way?"), wxT("Radio keys"), wxT("Direction"), 4,
                                   kChoices, g_frame, 1, wxCHOICEDLG_STYLE),
              2);
}

TEST(RadioKeys, TheFirstSingleChoiceDialogOfASessionTakesTheArrowsToo) {
    const std::string command = std::string("'") + programpath() +
                                "' --gtest_filter=RadioKeysFirstOpening.* "
                                "--gtest_also_run_disabled_tests >&2";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The title's mnemonic of a radio box goes to its chosen button, as a labelled group of the
// toolkit does, whichever button is chosen then; Down from there takes the one after it. Asked
// through the single-choice dialog, as the format editor asks for the order of the tips.
TEST(RadioKeys, TheTitlesMnemonicGoesToTheChosenButton) {
    for (int chosen : {1, 2}) {
        SCOPED_TRACE(chosen);
        dialogs().clear();
        dialogs().answers.push_back([chosen](wxDialog* dialog) {
            dialogs().whenmodal(dialog, [dialog, chosen] {
                auto* choice = dynamic_cast<SingleChoiceDialog*>(dialog);
                wxWindow* ok = dialog->FindWindow(wxID_OK);
                if (choice && ok && activate(dialog)) {
                    choice->setselection(chosen);
                    ok->SetFocus();
                    pumpuntil([ok] { return gtkreadback::focusinside(ok); });
                    presskey('E', wxMOD_ALT);
                    EXPECT_TRUE(pumpuntil(
                        [choice] { return gtkreadback::focusinside(choice->getradiobox()); }));
                    presskey(WXK_DOWN);
                    presskey(WXK_RETURN);
                }
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
            return static_cast<int>(wxID_NONE);
        });
        EXPECT_EQ(getsinglechoiceindex(wxT("Which way?"), wxT("Radio keys"), wxT("Tips Ord&er"), 4,
                                       kChoices, g_frame, 0, wxOK | wxCANCEL | wxCENTRE),
                  chosen + 1);
    }
}
