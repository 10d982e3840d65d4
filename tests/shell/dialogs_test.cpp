/*
 * Exercises the program's dialogs and window helpers in real windows: a top-level window asked to
 * shrink below its content keeps what the content needs, Escape ends a dialog only when no open
 * menu or drop-down holds it, input arriving after a dialog has ended does nothing, and the menu,
 * tool bar and label helpers build what they are asked. Inputs are sent as events straight to a
 * window's handler rather than through the display. Tests that change shared state
 * (MenuLoopWatch::m_menuisopen, the builder's global menu, tool bar and position, the dialogs()
 * harness) put it back before they return, through BuilderState or by hand.
 */
#include "commandids.h"
#include "guitest.h"
#include "languagedialogs.h"
#include "mainframe.h"
#include "numberentry.h"
#include "numberentrydialog.h"
#include "poolsapp.h"
#include "shellhelpers.h"
#include "singlechoicedialog.h"
#include "toolframe.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <functional>
#include <memory>

namespace {

// A bare MyDialog whose HinderEscapeClose answer is fixed by the test; the Cancel button is
// optional so the case of no button can be tested.
class EscapeDialog : public MyDialog {
public:
    EscapeDialog(bool cancelbutton, bool hinder)
        : MyDialog(g_frame, wxID_ANY, wxT("Escape")), m_bHinder(hinder) {
        if (cancelbutton)
            new wxButton(this, wxID_CANCEL, wxT("Cancel"));
    }
    bool HinderEscapeClose() const override { return m_bHinder; }

private:
    bool m_bHinder;
};

// Shows the dialog, presses Escape in it and answers whether it is still shown.
bool staysafterescape(bool cancelbutton, bool hinder, bool menuopen) {
    // Shown without a modal loop so its state can be read right after the key, and destroyed by
    // hand for that reason.
    auto* dialog = new EscapeDialog(cancelbutton, hinder);
    dialog->Show();
    // Set only around the key and cleared at once, so a leftover open-menu flag cannot hold Escape
    // in a later test.
    MenuLoopWatch::m_menuisopen = menuopen;
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog);
    // Escape goes in as a char-hook event, the form in which wx hands keys to a dialog before its
    // controls.
    dialog->GetEventHandler()->ProcessEvent(key);
    MenuLoopWatch::m_menuisopen = false;
    const bool shown = dialog->IsShown();
    dialog->Destroy();
    return shown;
}

// Restores the menu builder's state after a test used it.
class BuilderState {
public:
    // Snapshots the three globals that setmenu, createbars and inserttoolseparator change; the
    // destructor puts them back even when an ASSERT ends the test early, since that returns from
    // the test function.
    BuilderState() : m_menu(global_pMenu), m_tools(global_pToolBar), m_pos(global_iCtToolBarPos) {}
    ~BuilderState() {
        global_pMenu = m_menu;
        global_pToolBar = m_tools;
        global_iCtToolBarPos = m_pos;
    }

private:
    wxMenu* m_menu;
    wxToolBar* m_tools;
    int m_pos;
};

// A column of buttons and a check box, in a window of the program's own kinds: a frame or a dialog
// whose sizer holds them, or a frame whose one panel does.
enum class Holder { FrameSizer, FramePanel, DialogSizer };

// Builds the four buttons and the check box in order into controls and sets the client size to the
// sizer's minimum, so that size is exactly what the content needs; with FramePanel the panel is
// the frame's only child.
wxTopLevelWindow* columnwindow(Holder holder, std::vector<wxWindow*>& controls) {
    wxTopLevelWindow* window = nullptr;
    wxWindow* parent = nullptr;
    if (holder == Holder::DialogSizer) {
        window = new MyDialog(g_frame, wxID_ANY, wxT("Column"));
        parent = window;
    } else {
        window = new ToolFrame(g_frame, wxID_ANY, wxT("Column"));
        parent = window;
        if (holder == Holder::FramePanel)
            parent = new wxPanel(window);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const wxChar* label : {wxT("o&k"), wxT("Cancel"), wxT("apply"), wxT("default")}) {
        controls.push_back(new wxButton(parent, wxID_ANY, label));
        column->Add(controls.back(), 0, wxEXPAND | wxALL, 4);
    }
    controls.push_back(new wxCheckBox(parent, wxID_ANY, wxT("Charts of the tips")));
    column->Add(controls.back(), 0, wxALL, 4);
    parent->SetSizer(column);
    window->SetClientSize(column->GetMinSize());
    return window;
}

} // namespace

// A window asked for less room than its content needs stays at what the content needs: its
// content is never squeezed to slivers (and GTK warns of nothing), and it is whole again at its
// first size.
TEST(WindowLayout, ContentIsNeverSqueezedBelowWhatItNeeds) {
    for (Holder holder : {Holder::FrameSizer, Holder::FramePanel, Holder::DialogSizer}) {
        SCOPED_TRACE(static_cast<int>(holder));
        std::vector<wxWindow*> controls;
        wxTopLevelWindow* window = columnwindow(holder, controls);
        // The reference size: the content's minimum as set by columnwindow.
        const wxSize whole = window->GetClientSize();
        window->Show();
        // Shown at its size and placed; whether the window manager makes it the active window is
        // beside the point.
        ASSERT_TRUE(windowlayout::awaitsettled(window));
        ASSERT_EQ(window->GetClientSize(), whole);
        // Half the width and a third of the height, well under what the column needs.
        window->SetClientSize(wxSize(whole.x / 2, whole.y / 3));
        ASSERT_TRUE(windowlayout::awaitsettled(window));
        // The height must come back to at least the whole; the width is judged through each
        // control reaching its best width.
        EXPECT_GE(window->GetClientSize().y, whole.y);
        for (const wxWindow* control : controls) {
            EXPECT_GE(control->GetSize().y, control->GetBestSize().y)
                << windowlayout::describe(control);
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x)
                << windowlayout::describe(control);
        }
        window->SetClientSize(whole);
        ASSERT_TRUE(windowlayout::awaitsettled(window));
        EXPECT_EQ(window->GetClientSize(), whole);
        // faults must report nothing for the window once it is back at its size.
        EXPECT_EQ(windowlayout::faults(window), std::vector<std::string>());
        window->Destroy();
        // Lets the destroyed window go before the next holder builds its own.
        settle();
    }
}

TEST(EscapeHandling, EscapeClosesADialogOnlyWhenNothingHoldsIt) {
    EXPECT_FALSE(staysafterescape(true, false, false)) << "Escape clicks Cancel";
    EXPECT_TRUE(staysafterescape(true, false, true)) << "it closes only the open menu";
    EXPECT_TRUE(staysafterescape(true, true, false)) << "it closes only the drop-down list";
    EXPECT_TRUE(staysafterescape(false, false, false)) << "no Cancel and no affirmative button";
}

namespace {

// What reaches a dialog from the user: a click on one of its buttons, a key through its key
// hook, a menu command of its accelerators.
using Input = std::function<void(wxDialog&)>;

// Falls back to the dialog as sender when no window has the id, so the command still reaches the
// dialog's own handlers.
Input click(int id) {
    return [id](wxDialog& dialog) {
        wxWindow* button = dialog.FindWindow(id);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button ? button : &dialog);
        (button ? button : &dialog)->GetEventHandler()->ProcessEvent(event);
    };
}

// A control flag with 'W' stands for Ctrl+W; Escape is sent without it.
Input key(int code, bool control) {
    return [code, control](wxDialog& dialog) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        event.m_controlDown = control;
        event.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
}

// The menu command an accelerator of the dialog would send, such as wxID_CANCEL for Ctrl+W.
Input command(int id) {
    return [id](wxDialog& dialog) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
}

} // namespace

// Keys typed fast reach a dialog after the first of them ended it and before it is gone: they
// end nothing, change nothing and ask nothing (a second end of a dialog asserts in the library).
TEST(DialogEnd, WhatArrivesAfterTheDialogEndedDoesNothing) {
    const wxString choices[] = {wxT("one"), wxT("two")};
    NumberEntry entry(5, wxT("&Value"), 1, 9, 1, 2, 0, 1, false, wxString(), wxSP_VERTICAL);
    NumberEntry* entries[] = {&entry};
    struct Case {
        const char* name;
        std::function<wxDialog*()> make;
        Input first, second;
        int result;
        bool chooses; // the first input confirms a choice
    };
    auto language = [] {
        return new LanguageDialog(0, g_frame, wxT("Language"), wxDefaultPosition);
    };
    auto helplanguage = [] {
        return new HelpLanguageDialog(0, g_frame, wxT("Help"), wxDefaultPosition);
    };
    // Each case pairs an input that ends the dialog with a second that must do nothing; result is
    // what ShowModal returns, set by the first input alone.
    const std::vector<Case> cases = {
        {"language: ok, ok", language, click(ID_LANGUAGEDIALOG_OK), click(ID_LANGUAGEDIALOG_OK),
         wxID_OK, true},
        {"language: Escape, Escape", language, key(WXK_ESCAPE, false), key(WXK_ESCAPE, false),
         wxID_CANCEL, false},
        {"help language: ok, Escape", helplanguage, click(ID_HELPLANGUAGEDIALOG_OK),
         key(WXK_ESCAPE, false), wxID_OK, true},
        {"help language: Ctrl+W, ok", helplanguage, command(wxID_CANCEL),
         click(ID_HELPLANGUAGEDIALOG_OK), wxID_CANCEL, false},
        {"single choice: Ctrl+W, Ctrl+W",
         [&choices] {
             return new SingleChoiceDialog(g_frame, wxT("Choose"), wxT("Choice"), wxT("Label"), 2,
                                           choices, wxCHOICEDLG_STYLE);
         },
         key('W', true), key('W', true), wxID_CANCEL, false},
        {"number entry: Cancel, ok",
         [&entries] {
             return new NumberEntryDialog(wxT("Enter"), wxT("Numbers"), 1, entries, g_frame,
                                          wxDefaultPosition);
         },
         click(wxID_CANCEL), click(wxID_OK), -1, false},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        // Read before the dialog runs, to prove below that a dialog ended without a choice changed
        // neither language.
        const int languagebefore = wxGetApp().getselectedlanguage();
        const int helpbefore = wxGetApp().getselectedhelplanguage();
        std::unique_ptr<wxDialog> dialog(c.make());
        bool ended = false;
        // The answer runs when the harness sees the dialog shown; whenmodal sends both inputs once
        // the modal loop runs, and ended records whether the first already ended it before the
        // second arrives.
        dialogs().answers.push_back([&](wxDialog* shown) {
            dialogs().whenmodal(shown, [&, shown] {
                c.first(*shown);
                ended = !shown->IsModal();
                c.second(*shown);
            });
            return static_cast<int>(wxID_NONE);
        });
        EXPECT_EQ(dialog->ShowModal(), c.result) << c.name;
        EXPECT_TRUE(ended) << c.name;
        // A second entry would mean the late input asked something, such as a further dialog.
        EXPECT_EQ(dialogs().shown.size(), 1u) << c.name << ": nothing more was asked";
        // Cases that confirm a choice may change a language, so only the others are checked.
        if (!c.chooses) {
            EXPECT_EQ(wxGetApp().getselectedlanguage(), languagebefore) << c.name;
            EXPECT_EQ(wxGetApp().getselectedhelplanguage(), helpbefore) << c.name;
        }
        // The dialog is deleted and the queues emptied before the next case makes its own.
        dialog.reset();
        settle();
    }
    // Cleared so no leftover answer or record reaches a later test.
    dialogs().clear();
}

TEST(ShellHelpers, GetShiftCombinesTheModifierBits) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetShiftDown(true);
    key.SetControlDown(true);
    // Shift and Control give 0x700; adding Alt and Meta gives 0xF00, and a second argument of 1
    // adds 0x1000, giving 0x1F00.
    EXPECT_EQ(getshift(key, 0), 0x700);
    key.SetAltDown(true);
    key.SetMetaDown(true);
    EXPECT_EQ(getshift(key, 0), 0xF00);
    EXPECT_EQ(getshift(key, 1), 0x1F00);
}

TEST(ShellHelpers, AnItemWithoutModifierAndKeyHasNoAccelerator) {
    BuilderState restore;
    wxMenu menu;
    setmenu(&menu);
    // No tool bar, so the item goes into the menu only.
    global_pToolBar = nullptr;
    wxMenuItem* item = setmenuitem(7900, wxT("&Thing"), wxString(), wxString(), wxT("does it"),
                                   wxT(" (Ctrl+T)"), wxNullBitmap);
    // Empty modifier and key strings give no accelerator; the label stays as given and the help
    // text is the help joined with the suffix.
    EXPECT_EQ(item->GetAccel(), nullptr);
    EXPECT_EQ(item->GetItemLabel(), wxT("&Thing"));
    EXPECT_EQ(item->GetHelp(), wxT("does it (Ctrl+T)"));
}

TEST(ShellHelpers, ToolSeparatorsGoIntoTheMenuOnlyWhenAsked) {
    BuilderState restore;
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("bars"));
    wxMenu menu;
    setmenu(&menu);
    // Zero status fields give a tool bar but no status bar.
    createbars(frame, 0);
    ASSERT_NE(global_pToolBar, nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr) << "no fields, no status bar";
    // A valid bitmap makes the item a tool as well as a menu entry.
    setmenuitem(7901, wxT("One"), wxString(), wxString(), wxT("one"), wxString(), wxBitmap(16, 16));
    // false puts the separator on the tool bar only: the tool and the separator make two tools,
    // the menu keeps its one item.
    inserttoolseparator(false);
    EXPECT_EQ(global_pToolBar->GetToolsCount(), 2u);
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    // true adds a menu separator too; the position is 3 after the tool and the two separators.
    inserttoolseparator(true);
    EXPECT_EQ(global_iCtToolBarPos, 3);
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);

    // Without a tool bar the menu still gets its separator and the position stays at 3.
    global_pToolBar = nullptr;
    inserttoolseparator(true);
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(global_iCtToolBarPos, 3);
    frame->Destroy();
}

TEST(ShellHelpers, ALongLabelIsCutToTheWindowWidth) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("label"));
    // A fixed width of 120 that the label does not grow from when its text changes.
    auto* label = new wxStaticText(frame, wxID_ANY, wxT("x"), wxDefaultPosition, wxSize(120, -1),
                                   wxST_NO_AUTORESIZE);
    wxString text;
    // Forty words, far wider than 120 pixels.
    for (int i = 0; i < 40; ++i)
        text << wxT("word") << i << wxT(' ');
    // The label must show a prefix of the text that fits the window's width.
    setwindowlabelwithmaxlength(label, text);
    const wxString shown = label->GetLabel();
    EXPECT_TRUE(text.StartsWith(shown));
    EXPECT_LE(label->GetBestSize().GetWidth(), 120);
    // One character more than was shown must no longer fit, so the cut is the longest prefix that
    // does.
    label->SetLabel(text.Left(shown.length() + 1));
    label->InvalidateBestSize();
    EXPECT_GT(label->GetBestSize().GetWidth(), 120) << "one more character would not fit";
    frame->Destroy();
}
