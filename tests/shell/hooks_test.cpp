// Our hooks into the toolkit, each checked by what GTK shows or does rather than by what wx
// stores: a hook that stops taking effect fails its test here. (The close request of a disabled
// frame is checked by the main frame's tests, the translated buttons by the language tests.)
#include "choicestate.h"
#include "firstshow.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "hookreport.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "printrange.h"
#include "printtofile.h"
#include "scrollbars.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using gtkreadback::function;

// A printout of one page that counts what the print asked of it.
class CountingPrintout : public wxPrintout {
public:
    CountingPrintout() : wxPrintout(wxT("hook test")) {}

    void OnPreparePrinting() override {
        ++prepared;
        cancelemptypagerange(*this);
    }
    void GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) override {
        *minpage = *frompage = 1;
        *maxpage = *topage = 1;
    }
    bool HasPage(int page) override { return page == 1; }
    bool OnPrintPage(int) override {
        ++printed;
        return true;
    }

    int prepared = 0;
    int printed = 0;
};

// What the desktop's print dialog hands the job when the user chooses "Pages" and leaves the
// range empty: it is set on the job's settings as the job begins, before wx reads them.
struct EmptyRangeChoice {
    using Hook = int (*)(void*, unsigned, const void*, void*);
    using AddHook = unsigned long (*)(unsigned, unsigned, Hook, void*, void (*)(void*));
    using RemoveHook = void (*)(unsigned, unsigned long);

    EmptyRangeChoice() {
        const auto lookup = function<unsigned (*)(const char*, unsigned long)>("g_signal_lookup");
        const auto type = function<unsigned long (*)()>("gtk_print_operation_get_type");
        const auto add = function<AddHook>("g_signal_add_emission_hook");
        // The signals of a class are known once the class is.
        const auto classref = function<void* (*)(unsigned long)>("g_type_class_ref");
        if (lookup && type && add && classref) {
            classref(type());
            signal = lookup("begin-print", type());
            if (signal != 0)
                id = add(signal, 0, onbeginprint, nullptr, nullptr);
        }
    }
    ~EmptyRangeChoice() {
        if (const auto remove = function<RemoveHook>("g_signal_remove_emission_hook");
            remove && id != 0)
            remove(signal, id);
    }

    static int onbeginprint(void*, unsigned count, const void* values, void*) {
        const auto object = function<void* (*)(const void*)>("g_value_get_object");
        const auto settingsof =
            function<void* (*)(void*)>("gtk_print_operation_get_print_settings");
        const auto setpages = function<void (*)(void*, int)>("gtk_print_settings_set_print_pages");
        const auto setranges =
            function<void (*)(void*, void*, int)>("gtk_print_settings_set_page_ranges");
        void* operation = count > 0 && object ? object(values) : nullptr;
        void* settings = operation && settingsof ? settingsof(operation) : nullptr;
        if (settings && setpages && setranges) {
            setpages(settings, 2); // GTK_PRINT_PAGES_RANGES
            setranges(settings, nullptr, 0);
        }
        return 1;
    }

    unsigned signal = 0;
    unsigned long id = 0;
};

wxString sessionlogtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

} // namespace

// A frame is realized at the size GTK gives it, its decorations left out, and laid out as it is
// shown. Realized at its whole size, it had to be made smaller through the window manager first,
// and GTK laid nothing out until the window manager answered: a busy one left the frame empty,
// its client area at GTK's unplaced (-1,-1).
TEST(ToolkitHooks, AFrameIsRealizedAtItsOwnSizeAndLaidOutAsItIsShown) {
    // Until the window manager has shown one frame and reported its decorations, wx holds a
    // frame's first show back; it knows them once that frame is mapped.
    auto* first = new wxFrame(g_frame, wxID_ANY, wxT("decorations"));
    first->Show();
    ASSERT_TRUE(pumpuntil([first] { return gtkreadback::mapped(first); }));
    first->Destroy();

    auto* frame =
        new wxFrame(g_frame, wxID_ANY, wxT("first show"), wxDefaultPosition, wxSize(420, 310));
    createbars(frame, 1);
    realizetoolbar();
    EXPECT_EQ(gtkreadback::allocation(frame), gtkreadback::windowsize(frame))
        << "what GTK allocated";
    frame->Centre();
    frame->Show();
    // Before anything came back from the window manager.
    EXPECT_EQ(gtkreadback::clientallocation(frame), frame->GetClientSize()) << "laid out";
    EXPECT_TRUE(pumpuntil([frame] { return gtkreadback::mapped(frame); }));
    frame->Destroy();
    EXPECT_TRUE(pumpuntil(destroyedwindowsgone));
}

// A window manager that lets go of a hidden or closed frame may set its decorations to nothing
// first. wx keeps one figure of the decorations for all frames of a kind: taken from that report,
// it put the main frame a border and a title bar off from where it stands after its next move.
TEST(ToolkitHooks, AHiddenFrameLeavesTheMainFramesPlaceAsShown) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("decorations"));
    frame->Show();
    ASSERT_TRUE(pumpuntil([frame] { return gtkreadback::managed(frame); }));
    // wx takes a report that the frame was mapped, even one that comes after it was hidden, as
    // the frame shown.
    settle();
    frame->Hide();
    ASSERT_TRUE(pumpuntil([frame] { return !gtkreadback::managed(frame); }));
    // The window manager's last word on the hidden frame.
    gtkreadback::reportframeextents(frame, 0, 0, 0, 0);
    settle();

    const wxPoint place = g_frame->GetPosition() + wxPoint(13, 17);
    g_frame->Move(place);
    // Moved on the display, and what the window manager told of it handled: a frame wx has a
    // border and a title bar off from where the display shows it never settles.
    EXPECT_TRUE(windowlayout::awaitsettled(g_frame));
    EXPECT_EQ(gtkreadback::framerect(g_frame).GetPosition(), place);
    const wxPoint wx = g_frame->GetPosition();
    const wxPoint shown = gtkreadback::framerect(g_frame).GetPosition();
    EXPECT_EQ(wx, shown) << "wx has " << wx.x << "," << wx.y << ", the display " << shown.x << ","
                         << shown.y;
    frame->Destroy();
    EXPECT_TRUE(pumpuntil(destroyedwindowsgone));
}

// What the window manager tells of a frame it still shows reaches wx: only the report of a frame
// that is hidden by then is held back. A shown frame whose decorations change is reckoned with its
// new ones.
TEST(ToolkitHooks, AShownFramesNewDecorationsReachWx) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("decorations"));
    frame->Show();
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    const std::vector<long> told = gtkreadback::windowproperty(frame, "_NET_FRAME_EXTENTS");
    ASSERT_EQ(told.size(), 4u);
    const wxSize client = frame->GetClientSize();
    // Thicker decorations, as a window manager's new theme would give them.
    const long left = told[0] + 3, right = told[1] + 4, top = told[2] + 5, bottom = told[3] + 6;
    gtkreadback::reportframeextents(frame, left, right, top, bottom);
    const wxSize wanted =
        client + wxSize(static_cast<int>(left + right), static_cast<int>(top + bottom));
    // Only wx's reckoning is awaited: the display never draws the decorations made up here.
    EXPECT_TRUE(pumpuntil([&] { return frame->GetSize() == wanted; }))
        << "wx has the frame " << frame->GetSize().x << "x" << frame->GetSize().y << " around "
        << frame->GetClientSize().x << "x" << frame->GetClientSize().y << ", not " << wanted.x
        << "x" << wanted.y;
    // The window manager's own figures again, for the frames after it.
    gtkreadback::reportframeextents(frame, told[0], told[1], told[2], told[3]);
    const wxSize back =
        client + wxSize(static_cast<int>(told[0] + told[1]), static_cast<int>(told[2] + told[3]));
    pumpuntil([&] { return frame->GetSize() == back; });
    frame->Destroy();
    EXPECT_TRUE(pumpuntil(destroyedwindowsgone));
}

// Escape closes only an open list: the program asks GTK whether the list is shown.
TEST(ToolkitHooks, TellsWhetherTheListOfAChoiceIsShown) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("list"));
    auto* choice = new wxChoice(frame, wxID_ANY);
    choice->Append(wxT("one"));
    choice->Append(wxT("two"));
    choice->SetSelection(0);
    // As the program's frames are: a frame shown at once is otherwise first allocated GTK's 1 x 1
    // pixels, and its only child with it.
    preparefirstshow(frame);
    frame->Show();
    ASSERT_TRUE(pumpuntil([choice] { return gtkreadback::mapped(choice); }));
    EXPECT_FALSE(isdroppeddown(choice));
    // The click goes where the list stands once the window manager has placed the frame.
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    wxUIActionSimulator mouse;
    mouse.MouseMove(choice->GetScreenRect().GetLeftTop() + wxPoint(10, 10));
    mouse.MouseClick();
    EXPECT_TRUE(pumpuntil([choice] { return isdroppeddown(choice); })) << "list shown";
    gtkreadback::hidelist(choice);
    EXPECT_TRUE(pumpuntil([choice] { return !isdroppeddown(choice); })) << "list hidden";
    frame->Destroy();
    EXPECT_TRUE(pumpuntil(destroyedwindowsgone));
}

// GTK shows a message box untitled when its caption is wx's default "Message", ours too.
TEST(ToolkitHooks, AMessageBoxShowsTheTitleMessage) {
    dialogs().clear();
    wxString shown;
    dialogs().answers.push_back([&shown](wxDialog* dialog) {
        wxTheApp->CallAfter([dialog, &shown] {
            pumpuntil([dialog] {
                return gtkreadback::mapped(dialog) &&
                       gtkreadback::windowtitle(dialog) == wxT("Message");
            });
            shown = gtkreadback::windowtitle(dialog);
            gtkreadback::respond(dialog, gtkreadback::kResponseOk);
        });
        return static_cast<int>(wxID_NONE);
    });
    wxMessageBox(wxT("A text"), wxMessageBoxCaptionStr, wxOK, g_frame);
    EXPECT_EQ(shown, wxT("Message"));
    dialogs().clear();
}

// A message that names a file of the longest name the folder allows stays within the screen: the
// name breaks between letters where no blank lets it break, and shows to the letter, without a
// hyphen drawn at a break.
TEST(ToolkitHooks, AMessageBoxWithALongNameFitsTheScreenAndShowsTheNameAsItIs) {
    dialogs().clear();
    const wxString name = wxT("/tmp/") + wxString(wxT('n'), 255);
    wxSize shown;
    std::vector<gtkreadback::LaidOutLabel> labels;
    dialogs().answers.push_back([&shown, &labels](wxDialog* dialog) {
        wxTheApp->CallAfter([dialog, &shown, &labels] {
            pumpuntil([dialog] { return gtkreadback::mapped(dialog); });
            shown = gtkreadback::allocation(dialog);
            labels = gtkreadback::laidoutlabels(dialog);
            gtkreadback::respond(dialog, gtkreadback::kResponseOk);
        });
        return static_cast<int>(wxID_NONE);
    });
    wxMessageBox(
        wxString::Format(wxT("The file \"%s\" could not be saved: its name is too long."), name),
        wxT("Quintiplex"), wxOK, g_frame);
    ASSERT_GT(shown.x, 0);
    EXPECT_LE(shown.x, wxGetDisplaySize().x / 2);
    const auto named = std::find_if(labels.begin(), labels.end(), [&name](const auto& label) {
        return label.text.Contains(name);
    });
    ASSERT_NE(named, labels.end());
    EXPECT_GT(named->lines, 2) << "the name breaks";
    EXPECT_EQ(named->addedglyphs, 0) << "Pango's hyphens at the breaks";
    dialogs().clear();
}

// The user chose "Pages" with no range: the job ends before its first page, without GTK's
// complaint about a print of no pages (which fails the test) and without a page printed.
TEST(ToolkitHooks, APrintOfAnEmptyPageRangeEndsQuietly) {
    EmptyRangeChoice choice;
    ASSERT_NE(choice.id, 0u);
    wxPrintDialogData data;
    choosefileprinter(data);
    dialogs().clear();
    PrintToFile printing(fileprinteroutput());
    dialogs().answers.push_back(printing.answer());
    CountingPrintout printout;
    wxPrinter printer(&data);
    printer.Print(g_frame, &printout, true);
    EXPECT_EQ(printout.prepared, 1) << "the job began";
    EXPECT_EQ(printout.printed, 0);
    dialogs().clear();
}

// A hook that cannot take effect says so in the session log, once.
TEST(ToolkitHooks, AFailedHookIsReportedInTheSessionLogOnce) {
    const wxString line =
        wxT("Toolkit hook \"session log test\" does not take effect: no such signal");
    reporthookfailure("session log test", wxT("no such signal"));
    reporthookfailure("session log test", wxT("no such signal"));
    const wxString text = sessionlogtext();
    EXPECT_NE(text.find(line), wxString::npos);
    EXPECT_EQ(text.find(line), text.rfind(line)) << "once";
}

// Scroll bars kept beside the content need a window that GTK scrolls: one made without scroll
// bars is told of, not passed over.
TEST(ToolkitHooks, ScrollBarsBesideAWindowWithoutThemAreReported) {
    auto* plain = new wxPanel(g_frame);
    keepscrollbarsbeside(plain);
    plain->Destroy();
    EXPECT_TRUE(sessionlogtext().Contains(wxT("Toolkit hook \"scroll bars beside\" does not take "
                                              "effect: the window is no GTK scrolled window")));
}
