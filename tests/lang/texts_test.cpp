// The texts of the translated program as a user meets them: menus whose shortcuts work and whose
// mnemonics are unambiguous, whose help names the shortcuts as the menu shows them, and questions
// and dialogs whose buttons speak the language of the program even where the system has no locale
// of it.
#include "langtest.h"

#include "docmanager.h"
#include "formateditor.h"
#include "gtkreadback.h"
#include "shellhelpers.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <dlfcn.h>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The letter after the mnemonic's "&", lower case; none when the label has no mnemonic.
wxString mnemonic(const wxString& label) {
    const wxString text = label.BeforeFirst(wxT('\t'));
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        if (text[i] != wxT('&'))
            continue;
        if (text[i + 1] == wxT('&')) {
            ++i;
            continue;
        }
        return wxString(text[i + 1]).Lower();
    }
    return wxString();
}

// What GTK's menus show for a shortcut, asked of GTK itself; empty for a key it is not asked
// about here.
wxString gtkshortcut(const wxAcceleratorEntry& accel) {
    using GetLabel = char* (*)(unsigned, unsigned);
    using Free = void (*)(void*);
    static const auto getlabel =
        reinterpret_cast<GetLabel>(dlsym(RTLD_DEFAULT, "gtk_accelerator_get_label"));
    static const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    const int code = accel.GetKeyCode();
    unsigned symbol = 0;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        symbol = static_cast<unsigned>(code);
    else if (code >= WXK_F1 && code <= WXK_F12)
        symbol = 0xffbe + static_cast<unsigned>(code - WXK_F1);
    else
        for (const auto& [key, keysymbol] :
             std::initializer_list<std::pair<int, unsigned>>{{WXK_PAGEDOWN, 0xff56},
                                                             {WXK_PAGEUP, 0xff55},
                                                             {WXK_SPACE, 0x20},
                                                             {WXK_DELETE, 0xffff},
                                                             {WXK_ESCAPE, 0xff1b}})
            if (code == key)
                symbol = keysymbol;
    if (!getlabel || !release || symbol == 0)
        return wxString();
    unsigned mask = 0;
    if (accel.GetFlags() & wxACCEL_SHIFT)
        mask |= 1u << 0;
    if (accel.GetFlags() & wxACCEL_CTRL)
        mask |= 1u << 2;
    if (accel.GetFlags() & wxACCEL_ALT)
        mask |= 1u << 3;
    char* text = getlabel(symbol, mask);
    const wxString label = wxString::FromUTF8(text);
    release(text);
    return label;
}

void collectproblems(wxMenu* menu, const wxString& where, std::vector<std::string>& problems) {
    std::vector<std::pair<wxString, wxString>> seen; // mnemonic, label
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabel();
        if (item->GetSubMenu())
            collectproblems(item->GetSubMenu(), where + wxT(" > ") + label, problems);
        // A shortcut the library cannot read is shown nowhere and does nothing.
        if (!label.AfterFirst(wxT('\t')).empty()) {
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (!accel)
                problems.push_back(
                    (where + wxT(": unreadable shortcut in ") + label).utf8_string());
            // The status bar names the shortcut as the menu shows it, in GTK's words and order.
            const wxString shown = accel ? gtkshortcut(*accel) : wxString();
            const wxString help = item->GetHelp();
            if (!shown.empty() && help.Contains(wxT(" (")) &&
                !help.Contains(wxT("(") + shown + wxT(")")) &&
                !help.Contains(wxT("(") + shown + wxT(",")) &&
                !help.Contains(wxT(" ") + shown + wxT(",")) &&
                !help.Contains(wxT(" ") + shown + wxT(")")))
                problems.push_back((where + wxT(": ") + label + wxT(" is ") + shown +
                                    wxT(" in the menu, but its help says ") + help)
                                       .utf8_string());
        }
        const wxString letter = mnemonic(label);
        if (letter.empty())
            continue;
        for (const auto& [other, otherlabel] : seen)
            if (other == letter)
                problems.push_back((where + wxT(": ") + otherlabel + wxT(" and ") + label +
                                    wxT(" share ") + letter)
                                       .utf8_string());
        seen.emplace_back(letter, label);
    }
}

std::vector<std::string> menuproblems(wxFrame* frame) {
    std::vector<std::string> problems;
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar) {
        problems.push_back("no menu bar");
        return problems;
    }
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        collectproblems(bar->GetMenu(m), bar->GetMenuLabel(m), problems);
    return problems;
}

// The main frame's menus with a document open, and the format editor's.
void expectsoundmenus() {
    g_frame->ProcessCommand(ID_EXAMPLE);
    ASSERT_NE(wxGetApp().getdocmanager()->GetCurrentDocument(), nullptr);
    EXPECT_EQ(menuproblems(g_frame), std::vector<std::string>{});

    ASSERT_TRUE(processcommand(g_frame, ID_FORMATEDITOR));
    auto* editor = dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(menuproblems(editor), std::vector<std::string>{});
    editor->Close(true);
    pumpuntil([] { return g_frame->m_pFormatEditor == nullptr; });
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocuments().empty() && destroyedwindowsgone();
    });
}

struct Labels {
    wxString yes, no, cancel;
};

// The buttons of the question "save the changes?" that closing a changed document asks, and of
// the Cancel button of a one-value dialog of the format editor.
void readquestionlabels(Labels& question, wxString& valuecancel) {
    g_frame->ProcessCommand(ID_EXAMPLE);
    wxDocument* document = wxGetApp().getdocmanager()->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    dialogs().clear();
    // The desktop's message box is read as it shows, then cancelled.
    dialogs().answers.push_back([&question](wxDialog* dialog) {
        wxTheApp->CallAfter([dialog, &question] {
            pumpuntil([dialog] { return gtkreadback::mapped(dialog); });
            question = {gtkreadback::dialogbuttonlabel(dialog, gtkreadback::kResponseYes),
                        gtkreadback::dialogbuttonlabel(dialog, gtkreadback::kResponseNo),
                        gtkreadback::dialogbuttonlabel(dialog, gtkreadback::kResponseCancel)};
            gtkreadback::respond(dialog, gtkreadback::kResponseCancel);
        });
        return static_cast<int>(wxID_NONE);
    });
    g_frame->ProcessCommand(wxID_CLOSE);
    EXPECT_EQ(dialogs().shown.size(), 1u);
    document->Modify(false);
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocuments().empty() && destroyedwindowsgone();
    });

    ASSERT_TRUE(processcommand(g_frame, ID_FORMATEDITOR));
    auto* editor = dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(processcommand(editor, ID_FE_NEW));
    pumpuntil([editor] { return editor->currentdocument() != nullptr; });
    whenshown([&valuecancel](wxDialog* dialog) {
        if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL))
            valuecancel = gtkreadback::buttonlabel(cancel);
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(processcommand(editor, ID_FE_LINES));
    editor->Close(true);
    pumpuntil([] { return g_frame->m_pFormatEditor == nullptr; });
    dialogs().clear();
}

// GTK would label these from its own catalogs, in English where the system lacks the locale:
// the labels are read from the GTK buttons, as shown (a stock button answers "gtk-cancel").
void expectbuttons(const Labels& expected, const wxString& expectedvaluecancel) {
    Labels question;
    wxString valuecancel;
    readquestionlabels(question, valuecancel);
    EXPECT_EQ(question.yes, expected.yes);
    EXPECT_EQ(question.no, expected.no);
    EXPECT_EQ(question.cancel, expected.cancel);
    EXPECT_EQ(valuecancel, expectedvaluecancel);
}

} // namespace

TEST(English, MenusHaveWorkingShortcutsAndUnambiguousMnemonics) {
    expectsoundmenus();
}

TEST(German, MenusHaveWorkingShortcutsAndUnambiguousMnemonics) {
    expectsoundmenus();
}

TEST(French, MenusHaveWorkingShortcutsAndUnambiguousMnemonics) {
    expectsoundmenus();
}

TEST(German, QuestionsAndValueDialogsHaveGermanButtons) {
    expectbuttons({wxT("_Ja"), wxT("_Nein"), wxT("Abbre_chen")}, wxT("Abbre_chen"));
}

TEST(French, QuestionsAndValueDialogsHaveFrenchButtons) {
    expectbuttons({wxT("_Oui"), wxT("_Non"), wxT("Ann_uler")}, wxT("Ann_uler"));
}
