// The texts of the translated program as a user meets them: menus whose shortcuts work and whose
// help names the shortcuts as the menu shows them; menus, windows and dialogs whose mnemonics are
// unambiguous; and questions and dialogs whose buttons speak the language of the program even where
// the system has no locale of it.
#include "langtest.h"

#include "docmanager.h"
#include "enginehost.h"
#include "formateditor.h"
#include "gtkreadback.h"
#include "pdfexportui.h"
#include "poolsdocument.h"
#include "progressdialog.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "windowregistry.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <algorithm>
#include <dlfcn.h>
#include <initializer_list>
#include <set>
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

// The problems of a frame's menus, and the titles of its menu bar that share a mnemonic: Alt with
// the letter opens the menus of one bar in turn.
std::vector<std::string> menuproblems(wxFrame* frame) {
    std::vector<std::string> problems;
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar) {
        problems.push_back("no menu bar");
        return problems;
    }
    wxMenu titles;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        collectproblems(bar->GetMenu(m), bar->GetMenuLabel(m), problems);
        titles.Append(wxID_ANY, bar->GetMenuLabel(m));
    }
    collectproblems(&titles, wxT("the menu bar"), problems);
    return problems;
}

// A window still standing shown, and not on its way out: a closed frame goes at the next idle
// time.
bool shown(const wxWindow* window) {
    return window && !window->IsBeingDeleted() &&
           !wxPendingDelete.Member(const_cast<wxWindow*>(window)) && window->IsShown();
}

// The labels shown in the window at once that share a mnemonic (Alt with the letter then only
// moves between them), its menu bar's titles among them; each page of a notebook in turn.
void collectsharedmnemonics(wxTopLevelWindow* window, std::set<std::string>& problems) {
    const wxWeakRef<wxTopLevelWindow> top(window);
    auto collect = [&top, &problems] {
        if (!top)
            return;
        const std::vector<gtkreadback::Mnemonic> found = gtkreadback::shownmnemonics(top);
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = i + 1; j < found.size(); ++j)
                if (found[i].key == found[j].key)
                    problems.insert((top->GetTitle() + wxT(": \"") + found[i].label +
                                     wxT("\" and \"") + found[j].label + wxT("\""))
                                        .utf8_string());
    };
    pumpuntil([&top] { return !top || gtkreadback::mapped(top); });
    collect();
    std::vector<wxBookCtrlBase*> found;
    if (top)
        found = windowsbelow<wxBookCtrlBase>(top);
    const std::vector<wxWeakRef<wxBookCtrlBase>> books(found.begin(), found.end());
    for (const wxWeakRef<wxBookCtrlBase>& book : books)
        for (size_t page = 0; book && page < book->GetPageCount(); ++page) {
            book->ChangeSelection(page);
            pumpuntil([&book, page] {
                return !book || page >= book->GetPageCount() ||
                       gtkreadback::mapped(book->GetPage(page));
            });
            collect();
        }
}

// The menus and labels of every window shown, each problem named with the window's title.
void collectshownwindows(std::set<std::string>& problems) {
    std::vector<wxWeakRef<wxTopLevelWindow>> windows;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && shown(top))
            windows.emplace_back(top);
    for (const wxWeakRef<wxTopLevelWindow>& top : windows) {
        if (!top || !shown(top))
            continue;
        auto* frame = dynamic_cast<wxFrame*>(top.get());
        if (frame && frame->GetMenuBar())
            for (const std::string& problem : menuproblems(frame))
                problems.insert(frame->GetTitle().utf8_string() + ": " + problem);
        collectsharedmnemonics(top, problems);
    }
}

// Runs a menu command of the frame as a user chooses it, checks every window shown once the
// window the command opened is, and closes that window.
void checkwindowof(wxFrame* frame, int command, std::set<std::string>& problems) {
    // The event loop runs from here on: every window is held as a weak reference.
    std::vector<wxWeakRef<wxWindow>> before;
    for (wxWindow* window : wxTopLevelWindows)
        if (shown(window))
            before.emplace_back(window);
    const auto known = [&before](const wxWindow* window) {
        return std::any_of(before.begin(), before.end(),
                           [window](const wxWeakRef<wxWindow>& was) { return was == window; });
    };
    ASSERT_TRUE(processcommand(frame, command)) << command;
    wxWeakRef<wxTopLevelWindow> opened;
    ASSERT_TRUE(pumpuntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (shown(window) && !known(window))
                opened = dynamic_cast<wxTopLevelWindow*>(window);
        return opened.get() != nullptr;
    })) << command;
    collectshownwindows(problems);
    if (opened)
        opened->Close(true);
    pumpuntil([&opened] { return !shown(opened); });
}

// Runs a menu command of the frame that shows a modal dialog and checks the dialog's labels; the
// dialog is cancelled.
void checkdialogof(wxFrame* frame, int command, std::set<std::string>& problems) {
    bool checked = false;
    whenshown([&](wxDialog* dialog) {
        collectsharedmnemonics(dialog, problems);
        checked = true;
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(processcommand(frame, command)) << command;
    EXPECT_TRUE(checked) << command;
    dialogs().clear();
}

// A dialog of the registry checks its labels shown without its modal loop, as its owner makes it.
void checkdialogofkind(WindowKind kind, std::set<std::string>& problems) {
    WindowRequest request;
    request.document = dynamic_cast<CmnDocument*>(wxGetApp().getdocmanager()->GetCurrentDocument());
    request.parent = g_frame;
    request.title = wxT("Dialog");
    const wxWeakRef<wxDialog> dialog = createwindowas<wxDialog>(kind, request);
    ASSERT_TRUE(dialog);
    dialog->Show();
    collectsharedmnemonics(dialog, problems);
    if (dialog)
        dialog->Destroy();
    pumpuntil(destroyedwindowsgone);
}

// The menus and labels of the main frame without a document and with one, and of every window and
// dialog its commands open: the session log, the format editor and its value dialog, the windows
// of the defaults, the language and about dialogs, then the windows and dialogs of a document,
// the calculation window and the windows of the calculated lines.
void expectsoundmenus() {
    std::set<std::string> problems;
    collectshownwindows(problems);
    for (int command : {ID_LOG, ID_DEFAULTOPTIONS, ID_MOREOPTIONS, ID_DEFAULTCONDITIONS,
                        ID_DEFAULTPOOLING, ID_DEFAULTPDFOPTIONS})
        checkwindowof(g_frame, command, problems);
    for (int command : {ID_LANGUAGE, ID_HELPLANGUAGE, ID_HELP_ABOUT})
        if (hasmenuitem(command))
            checkdialogof(g_frame, command, problems);

    ASSERT_TRUE(processcommand(g_frame, ID_FORMATEDITOR));
    auto* editor = dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(processcommand(editor, ID_FE_NEW));
    ASSERT_TRUE(pumpuntil([editor] { return editor->currentdocument() != nullptr; }));
    collectshownwindows(problems);
    checkdialogof(editor, ID_FE_LINES, problems);
    editor->Close(true);
    pumpuntil([] { return g_frame->m_pFormatEditor == nullptr; });

    g_frame->ProcessCommand(ID_EXAMPLE);
    auto* document = dynamic_cast<PoolsDocument*>(wxGetApp().getdocmanager()->GetCurrentDocument());
    ASSERT_NE(document, nullptr);
    collectshownwindows(problems);
    for (int command : {ID_INPUT, ID_STANDARDFILTER, ID_PROFESSIONALFILTER, ID_OPTIONS,
                        ID_CONDITIONS, ID_POOLING, ID_OVERBETTING})
        checkwindowof(g_frame, command, problems);
    for (WindowKind kind : {WindowKind::PdfFormat, WindowKind::AustrianSystemChampion})
        checkdialogofkind(kind, problems);

    // One round is enough for the windows of the calculated lines.
    document->m_iRounds = 1;
    ASSERT_TRUE(processcommand(g_frame, ID_CALCULATE));
    ASSERT_TRUE(pumpuntil([document] { return !document->m_bCalculationRunning; }, 300000));
    ASSERT_TRUE(document->m_bAnalysisAvailable);
    collectshownwindows(problems);
    for (int command : {ID_STATISTICS, ID_CHARTS, ID_DECIMATE, ID_POTENTIAL})
        checkwindowof(g_frame, command, problems);
    EXPECT_EQ(problems, std::set<std::string>{});

    std::vector<wxWeakRef<wxWindow>> open;
    for (wxWindow* window : wxTopLevelWindows)
        if (window != g_frame && shown(window))
            open.emplace_back(window);
    for (const wxWeakRef<wxWindow>& window : open)
        if (shown(window)) {
            window->Close(true);
            pumpuntil([&window] { return !shown(window); });
        }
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

// A progress dialog shows without a modal loop, and the library makes its Cancel button: that of
// a long search (the potential search's, the statistics') and that of a PDF export.
void expectprogresscancel(const wxString& expected) {
    const auto cancel = [] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<MyProgressDialog*>(window))
                return gtkreadback::buttonlabel(progress->FindWindow(wxID_CANCEL));
        return wxString(wxT("(no progress dialog)"));
    };
    enginehost().openprogress(_("Searching..."), 1000);
    EXPECT_EQ(cancel(), expected) << "a search";
    enginehost().closeprogress();
    pdfexportui().openprogress(strDocProgramName, _("Creating document"), 100);
    EXPECT_EQ(cancel(), expected) << "a PDF export";
    pdfexportui().closeprogress();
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

TEST(German, ProgressDialogsHaveAGermanCancel) {
    expectprogresscancel(wxT("Abbre_chen"));
}

TEST(French, ProgressDialogsHaveAFrenchCancel) {
    expectprogresscancel(wxT("Ann_uler"));
}
