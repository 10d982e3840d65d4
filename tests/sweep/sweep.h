#pragma once
// The sweep: runs every enabled command of a frame's menu bar and tool bar, as a user who tries
// everything would, and every command of the frames they open, in every document state. A command
// that asks a modal question is run again with the question accepted, the question answered once
// its dialog runs modally; a window a command opens is closed, opened a second time (after its
// twin is gone) and closed again, and opened once more and closed at once, before the next idle
// time (the calculation window also while its round runs). After every command every shown
// window is checked for its layout, once it is shown and idle; each kind of resizable window is
// also made as small as it allows and then large, and checked at both sizes.

#include "commandids.h"
#include "docmanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "potentialframe.h"
#include "printtofile.h"
#include "windowlayout.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

// A command the sweep leaves out, with the reason.
struct SweepExemption {
    const char* window; // the class of the frame or window; "" any
    int command;
    const char* reason;
    bool longwork = false; // left out only where long work is not run
};

struct SweepFigures {
    std::set<wxString> windows;                  // the classes of the windows seen
    std::set<std::pair<wxString, int>> commands; // the commands run, by frame class
    int runs = 0;                                // commands run, counting repeats
    int printed = 0;                             // prints to a PDF file
    std::set<wxString> leftout;                  // "frame: command - reason"
    std::set<wxString> shrunk;                   // the kinds made small and large, once per run
    std::set<wxString> quickclosed;              // the kinds closed at once, in some state
    std::set<wxString> reported;                 // the layout faults reported, by state
};

inline SweepFigures& sweepfigures() {
    static SweepFigures figures;
    return figures;
}

class Sweep {
public:
    // The state names the document state in the messages; long work (a calculation, a potential
    // search) runs only where it is allowed.
    Sweep(const wxString& state, bool longwork, const std::vector<SweepExemption>& leftout)
        : m_state(state), m_longwork(longwork), m_leftout(leftout) {}

    // Checks the frame and runs its commands and those of the frames they open.
    void walk(wxFrame* frame) {
        checkwindow(frame);
        walkcommands(frame);
    }

    // Every layout finding of a shown window fails the test.
    void checkwindow(wxTopLevelWindow* window) {
        // A window raised while Minimize All had iconized it: the user restores it to look.
        if (alive(window) && window->IsIconized())
            window->Iconize(false);
        // Placed and settled: a new window starts at the toolkit's default place until the window
        // manager moves it, a moment after it is mapped, which a busy machine can hold up for
        // seconds. One that never settles is judged all the same, as a user would see it: the
        // window a command opened may lie off the work area, which is itself a finding; the
        // cause the wait gave goes with whatever is found.
        ::testing::AssertionResult placed = ::testing::AssertionSuccess();
        if (alive(window))
            placed = windowlayout::awaitsettled(window, 30000);
        waitidle();
        // A window still iconized shows nothing to judge (wx gives it an empty client area).
        if (!alive(window) || !window->IsShown() || window->IsIconized() ||
            window->GetClientSize() == wxSize(0, 0))
            return;
        const wxString kind = classname(window);
        sweepfigures().windows.insert(kind);
        report(window, checklayout(window), wxString(),
               placed ? std::string() : std::string(placed.message()));
        if (window->HasFlag(wxRESIZE_BORDER) && sweepfigures().shrunk.insert(kind).second)
            smallandlarge(window);
    }

    // Shown, and mapped by the window manager: only then does the window have its place on the
    // display. (The program is built without GTK's headers; wx has loaded GTK.)
    static bool ondisplay(wxTopLevelWindow* window) {
        using GetWindow = void* (*)(void*);
        using IsViewable = int (*)(void*);
        static const auto getwindow =
            reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
        static const auto isviewable =
            reinterpret_cast<IsViewable>(dlsym(RTLD_DEFAULT, "gdk_window_is_viewable"));
        if (!window->IsShownOnScreen())
            return false;
        if (!getwindow || !isviewable)
            return true;
        void* gdkwindow = getwindow(window->GetHandle());
        return gdkwindow && isviewable(gdkwindow);
    }

    // Runs of long work end before the next command; the event queue empties.
    static void settle() {
        pumpuntil([] { return !longworkrunning(); }, 300000);
        waitidle();
    }

    static bool alive(const wxWindow* window) {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) !=
                   wxTopLevelWindows.end() &&
               !window->IsBeingDeleted() && !wxPendingDelete.Member(const_cast<wxWindow*>(window));
    }

    // Closes the window as a user would; one that stays is closed by force.
    static void close(wxTopLevelWindow* window) {
        auto gone = [window] { return !alive(window) || !window->IsShown(); };
        if (gone())
            return;
        window->Close();
        if (pumpuntil(gone, 3000))
            return;
        window->Close(true);
        if (!pumpuntil(gone, 3000))
            window->Destroy();
        pumpuntil(gone);
    }

private:
    void report(wxTopLevelWindow* window, const std::vector<LayoutFinding>& findings,
                const wxString& size, const std::string& unsettled = std::string()) const {
        // A fault fails the state's test where it is first seen; the same fault of the same
        // window after the next commands of the state is not written again.
        for (const LayoutFinding& finding : findings)
            if (sweepfigures()
                    .reported
                    .insert(m_state + classname(window) + size + finding.check + finding.what)
                    .second)
                ADD_FAILURE() << where() << classname(window) << " \"" << window->GetTitle()
                              << "\" " << size << finding.check << ": " << finding.what
                              << (unsettled.empty() ? "" : " (") << unsettled
                              << (unsettled.empty() ? "" : ")");
    }

    // The findings within the window, without its place on the work area and what that place
    // takes out of reach.
    static std::vector<LayoutFinding> withinwindow(std::vector<LayoutFinding> findings) {
        findings.erase(std::remove_if(findings.begin(), findings.end(),
                                      [](const LayoutFinding& finding) {
                                          return finding.check == wxT("off the work area") ||
                                                 (finding.check == wxT("unreachable") &&
                                                  finding.what.EndsWith(wxT("off the work area")));
                                      }),
                       findings.end());
        return findings;
    }

    // The window made as small as it allows, as a user drags its corner, and then as large as the
    // work area: nothing of it covers another control or leaves its place (a GTK message on the
    // way fails the test by itself). It gets its size back afterwards.
    void smallandlarge(wxTopLevelWindow* window) {
        const wxRect before = window->GetRect();
        // Without a minimum the window manager lets the client area shrink to a pixel.
        wxSize smallest = window->GetSize() - window->GetClientSize() + wxSize(1, 1);
        smallest.IncTo(window->GetMinSize());
        const wxRect area = workarea(window);
        for (const wxSize& size : {smallest, area.GetSize()}) {
            if (!alive(window) || !window->IsShown())
                return;
            if (size == area.GetSize())
                window->SetSize(wxRect(area.GetPosition(), size));
            else
                window->SetSize(size);
            // The window manager answers the new size a moment later (a size below the least it
            // refuses); GTK then lays the window out.
            const ::testing::AssertionResult resized = windowlayout::awaitsettled(window);
            waitidle();
            if (!alive(window))
                return;
            const wxString at =
                wxString::Format(wxT("at %dx%d: "), window->GetSize().x, window->GetSize().y);
            if (!resized)
                report(window, {{wxT("unsettled"), wxString::FromUTF8(resized.message())}}, at);
            else
                report(window, withinwindow(checklayout(window)), at);
        }
        // Its size back, where the window manager put it: a place of wx's own reckoning asked for
        // again would be kept by GTK for the window's next showing, off the display if the window
        // manager had not settled the decorations yet.
        if (alive(window)) {
            window->SetSize(before.GetSize());
            const ::testing::AssertionResult back = windowlayout::awaitsettled(window);
            if (!back && alive(window))
                report(window, {{wxT("unsettled"), wxString::FromUTF8(back.message())}},
                       wxT("given its size back: "));
            waitidle();
        }
    }

    static void waitidle() {
        pumpuntil([] { return !wxTheApp->HasPendingEvents() && !wxTheApp->Pending(); }, 3000);
        wxTheApp->ProcessIdle();
    }

    static bool longworkrunning() {
        for (wxDocument* document : wxGetApp().getdocmanager()->GetDocumentsVector())
            if (auto* pools = dynamic_cast<PoolsDocument*>(document))
                if (pools->m_bCalculationRunning)
                    return true;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* potential = dynamic_cast<PotentialFrame*>(window))
                if (potential->getpanel() && potential->getpanel()->searching())
                    return true;
        return false;
    }

    wxString where() const {
        wxString trail;
        for (const wxString& step : m_trail)
            trail += step + wxT(" > ");
        return wxString::Format(wxT("[%s, %s] "),
                                wxGetApp().languagecode(wxGetApp().getactivelanguage()), m_state) +
               trail;
    }

    static bool matches(const char* window, const wxString& kind) {
        return !*window || kind == wxString::FromUTF8(window);
    }
    const SweepExemption* findcommand(const std::vector<SweepExemption>& list, const wxString& kind,
                                      int id) const {
        for (const SweepExemption& entry : list)
            if (entry.command == id && matches(entry.window, kind))
                return &entry;
        return nullptr;
    }

    // Commands that replace or close the document or close the frame come last, so that the
    // others run in the state the sweep is for.
    static int order(int id) {
        static const std::vector<int> last = {ID_EXAMPLE,
                                              ID_IMPORTTEXTFILE,
                                              ID_FILE_OPEN,
                                              wxID_FILE1,
                                              wxID_FILE2,
                                              wxID_FILE3,
                                              wxID_FILE4,
                                              wxID_FILE5,
                                              wxID_FILE6,
                                              wxID_FILE7,
                                              wxID_FILE8,
                                              wxID_FILE9,
                                              ID_FE_OPEN,
                                              ID_FILE_NEW,
                                              ID_FE_NEW,
                                              ID_FILE_CLOSE,
                                              ID_FE_CLOSEFILE,
                                              ID_GRID_CLOSE,
                                              ID_GRID_APPLYANDCLOSE,
                                              ID_CLOSECALCULATIONWINDOW,
                                              wxID_HIGHEST + 3, // the session log's Close
                                              ID_WINDOW_CLOSE};
        const auto at = std::find(last.begin(), last.end(), id);
        return at == last.end() ? 0 : 1 + static_cast<int>(at - last.begin());
    }

    static void menuids(wxMenu* menu, std::vector<int>& ids) {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSubMenu())
                menuids(item->GetSubMenu(), ids);
            else if (!item->IsSeparator())
                ids.push_back(item->GetId());
        }
    }

    // The menu bar's commands, then the tools that no menu holds.
    static std::vector<int> commandsof(wxFrame* frame) {
        std::vector<int> ids;
        if (wxMenuBar* bar = frame->GetMenuBar())
            for (size_t m = 0; m < bar->GetMenuCount(); ++m)
                menuids(bar->GetMenu(m), ids);
        if (wxToolBar* tools = frame->GetToolBar())
            for (size_t t = 0; t < tools->GetToolsCount(); ++t) {
                const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(t));
                if (tool->IsButton() &&
                    std::find(ids.begin(), ids.end(), tool->GetId()) == ids.end())
                    ids.push_back(tool->GetId());
            }
        std::stable_sort(ids.begin(), ids.end(), [](int a, int b) { return order(a) < order(b); });
        return ids;
    }

    static wxString label(wxFrame* frame, int id) {
        if (wxMenuBar* bar = frame->GetMenuBar())
            if (wxMenuItem* item = bar->FindItem(id))
                return item->GetItemLabelText();
        if (wxToolBar* tools = frame->GetToolBar())
            if (wxToolBarToolBase* tool = tools->FindById(id))
                return wxT("tool ") + tool->GetShortHelp();
        return wxString::Format(wxT("%d"), id);
    }

    static bool enabled(wxFrame* frame, int id) {
        if (wxMenuBar* bar = frame->GetMenuBar())
            if (wxMenuItem* item = bar->FindItem(id)) {
                bar->UpdateMenus();
                return item->IsEnabled();
            }
        if (wxToolBar* tools = frame->GetToolBar())
            if (tools->FindById(id)) {
                frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
                return tools->GetToolEnabled(id);
            }
        return false;
    }

    // The command as the user gives it: from the menu, or a click on the tool.
    static void invoke(wxFrame* frame, int id) {
        if (wxMenuBar* bar = frame->GetMenuBar())
            if (bar->FindItem(id)) {
                frame->ProcessCommand(id);
                return;
            }
        if (wxToolBar* tools = frame->GetToolBar())
            if (wxToolBarToolBase* tool = tools->FindById(id)) {
                if (tool->CanBeToggled())
                    tools->ToggleTool(id, !tool->IsToggled());
                tools->OnLeftClick(id, tool->IsToggled());
            }
    }

    static std::vector<wxTopLevelWindow*> shownwindows() {
        std::vector<wxTopLevelWindow*> shown;
        for (wxWindow* window : wxTopLevelWindows)
            if (alive(window) && window->IsShown())
                if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
                    shown.push_back(top);
        return shown;
    }

    // A file in the test's home: the one a save is given, or the first one of the type an open
    // may choose; empty when there is none to open.
    static wxString homefile(wxFileDialog* files) {
        // The pattern of the dialog's first file type.
        const wxString pattern =
            files->GetWildcard().AfterFirst(wxT('|')).BeforeFirst(wxT('|')).BeforeFirst(wxT(';'));
        const wxString extension = pattern.AfterLast(wxT('.'));
        const wxString home = wxGetHomeDir();
        // A new name for every save: no question of the chooser's own about replacing a file.
        static int saved = 0;
        if (files->HasFlag(wxFD_SAVE))
            return home + wxString::Format(wxT("/sweep%d."), ++saved) +
                   (extension == wxT("*") ? wxString(wxT("txt")) : extension);
        wxDir folder(home);
        wxString name;
        if (folder.IsOpened() && folder.GetFirst(&name, pattern, wxDIR_FILES))
            return home + wxT("/") + name;
        return wxString();
    }

    // Answers a modal dialog with its accepting button, once it is shown and checked: a file
    // dialog gets a file in the test's home, a question Yes, a print dialog the file printer.
    // The page set-up is only ever cancelled.
    int accept(wxDialog* dialog) {
        if (dynamic_cast<wxPageSetupDialogBase*>(dialog))
            return wxID_CANCEL;
        if (auto* print = dynamic_cast<wxPrintDialogBase*>(dialog)) {
            choosefileprinter(print->GetPrintDialogData());
            m_printed = true;
            return m_printing.answer()(dialog);
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            const wxString path = homefile(files);
            if (path.empty())
                return wxID_CANCEL;
            dialogs().choosefile(path);
            auto answer = dialogs().answers.back();
            dialogs().answers.pop_back();
            return answer(dialog);
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        // Answered once it runs modally, as a user answers a dialog they see.
        dialogs().whenmodal(dialog, [this, dialog] {
            wxWeakRef<wxDialog> shown(dialog);
            m_trail.push_back(dialog->GetTitle());
            checkwindow(dialog);
            m_trail.pop_back();
            if (!shown)
                return;
            pressaccepting(dialog);
            if (!pumpuntil([shown] { return !shown || !shown->IsModal(); }) && shown)
                shown->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }

    static void pressaccepting(wxDialog* dialog) {
        const int ids[] = {
            dialog->GetAffirmativeId(), wxID_OK,       wxID_YES,       ID_LANGUAGEDIALOG_OK,
            ID_HELPLANGUAGEDIALOG_OK,   ID_OPTIONS_OK, ID_PDFFORMAT_OK};
        for (int id : ids)
            if (auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id))) {
                if (!button->IsEnabled())
                    break;
                wxCommandEvent press(wxEVT_BUTTON, id);
                press.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(press);
                return;
            }
        dialog->EndModal(dialog->GetAffirmativeId());
    }

    // The windows shown now that were not shown before.
    static std::vector<wxTopLevelWindow*> newwindows(const std::vector<wxTopLevelWindow*>& before) {
        std::vector<wxTopLevelWindow*> opened;
        for (wxTopLevelWindow* window : shownwindows())
            if (std::find(before.begin(), before.end(), window) == before.end())
                opened.push_back(window);
        return opened;
    }

    // Every shown window is checked after a command, not only those it opened: a command may
    // change a window that was open already. One that was open is placed and the command's events
    // are handled (settle()); it is judged as it stands, unless the command iconized it.
    void checkshown(const std::vector<wxTopLevelWindow*>& before) {
        for (wxTopLevelWindow* window : shownwindows()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) {
                checkwindow(window);
                continue;
            }
            // Iconized, raised or restored by the command, it may be on its way to its place: it is
            // judged once it is there, and not while it is iconized.
            const auto hidden = [window] {
                return !alive(window) || window->IsIconized() || !ondisplay(window) ||
                       window->GetClientSize() == wxSize(0, 0);
            };
            pumpuntil([window, hidden] {
                return hidden() || workarea(window).Contains(shownrect(window));
            });
            if (hidden())
                continue;
            // Its place on the work area was judged when it opened; where a window command (Zoom,
            // Next Window, Minimize All) moves it, the window manager decides, and may take its
            // time on a busy machine.
            report(window, withinwindow(checklayout(window)), wxString());
        }
    }

    // Runs the command with its questions cancelled, or accepted; true when it asked any.
    bool run(wxFrame* frame, int id, bool accepting) {
        dialogs().clear();
        if (accepting)
            for (int i = 0; i < 8; ++i)
                dialogs().answers.push_back([this](wxDialog* d) { return accept(d); });
        m_printed = false;
        invoke(frame, id);
        settle();
        ++sweepfigures().runs;
        const bool asked = !dialogs().shown.empty();
        dialogs().clear();
        if (accepting && m_printed) {
            if (m_printing.pages() > 0)
                ++sweepfigures().printed;
            else
                ADD_FAILURE() << where() << "printing to a file wrote no PDF";
        }
        return asked;
    }

    // Runs the command once more and closes each frame it opens at once, as a quick user does: in
    // the command's own turns of the event loop as soon as the frame is shown, or else as the
    // command returns, before the next idle time. With whilerunning the frame is closed only once
    // long work runs (the calculation window during its round). Every question is accepted: the
    // command's own, and whether to stop what the frame does, as a user who closes it means it.
    void quickclose(wxFrame* frame, int id, bool whilerunning) {
        if (!alive(frame) || !enabled(frame, id))
            return;
        const std::vector<wxTopLevelWindow*> before = shownwindows();
        // A frame that asks whether to stop is closed a second time once the user said yes.
        std::map<wxTopLevelWindow*, int> closes;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&before, &closes, whilerunning](wxTimerEvent&) {
            if (whilerunning && !longworkrunning())
                return;
            for (wxTopLevelWindow* window : newwindows(before))
                if (dynamic_cast<wxFrame*>(window) && closes[window]++ < 2)
                    window->Close();
        });
        watch.Start(1);
        dialogs().clear();
        for (int i = 0; i < 8; ++i)
            dialogs().answers.push_back([this](wxDialog* d) { return accept(d); });
        invoke(frame, id);
        watch.Stop();
        for (wxTopLevelWindow* window : newwindows(before))
            if (closes[window]++ == 0)
                window->Close();
        ++sweepfigures().runs;
        settle();
        dialogs().clear();
        for (wxTopLevelWindow* window : newwindows(before))
            close(window);
        settle();
    }

    // Runs the command, answering its questions with Cancel and then once more accepting them;
    // checks every shown window, sweeps a frame not yet swept in this state, closes what the
    // command opened and does it all a second time; and then opens it once more to close it at
    // once, once for each kind of window in each state.
    void runandclose(wxFrame* frame, int id) {
        for (int pass = 0; pass < 2; ++pass) {
            if (!alive(frame) || !enabled(frame, id))
                return;
            const std::vector<wxTopLevelWindow*> before = shownwindows();
            if (run(frame, id, false) && alive(frame) && enabled(frame, id))
                run(frame, id, true);
            const std::vector<wxTopLevelWindow*> opened = newwindows(before);
            checkshown(before);
            if (pass == 0)
                for (wxTopLevelWindow* window : opened)
                    if (auto* child = dynamic_cast<wxFrame*>(window))
                        if (alive(child) && (child->GetMenuBar() || child->GetToolBar()) &&
                            m_walked.insert(classname(child)).second)
                            walkcommands(child);
            bool fresh = false;
            bool calculation = false;
            for (wxTopLevelWindow* window : opened) {
                if (alive(window) && pass == 1) {
                    fresh = m_quickclosed.insert(classname(window)).second || fresh;
                    calculation = calculation || classname(window) == wxT("CalculationFrame");
                }
                close(window);
            }
            if (opened.empty())
                return;
            if (pass == 1 && fresh) {
                quickclose(frame, id, false);
                if (calculation)
                    quickclose(frame, id, true);
                for (const wxString& kind : m_quickclosed)
                    sweepfigures().quickclosed.insert(kind);
            }
        }
    }

    void walkcommands(wxFrame* frame) {
        const wxString kind = classname(frame);
        m_walked.insert(kind);
        m_trail.push_back(kind);
        for (int id : commandsof(frame)) {
            // A closed frame's commands are out of the user's reach; some frames only hide.
            if (!alive(frame) || !frame->IsShown())
                break;
            const wxString name = label(frame, id);
            const SweepExemption* out = findcommand(m_leftout, kind, id);
            if (out && (!out->longwork || !m_longwork)) {
                sweepfigures().leftout.insert(kind + wxT(": ") + name + wxT(" - ") + out->reason);
                continue;
            }
            if (!enabled(frame, id))
                continue;
            sweepfigures().commands.insert({kind, id});
            m_trail.push_back(name);
            const int64_t started = steadymillis();
            runandclose(frame, id);
            // SWEEPTRACE=1 in the environment writes each command and its time to stderr.
            if (getenv("SWEEPTRACE"))
                std::fprintf(stderr, "%s%lld ms\n", static_cast<const char*>(where().utf8_str()),
                             static_cast<long long>(steadymillis() - started));
            m_trail.pop_back();
            // Commands such as Minimize leave the frame iconized; the user would restore it.
            for (wxTopLevelWindow* window : shownwindows())
                if (window->IsIconized())
                    window->Iconize(false);
        }
        m_trail.pop_back();
    }

    wxString m_state;
    bool m_longwork;
    const std::vector<SweepExemption>& m_leftout;
    std::vector<wxString> m_trail;
    std::set<wxString> m_walked;      // the frames whose commands ran in this state
    std::set<wxString> m_quickclosed; // the kinds of window closed at once in this state
    PrintToFile m_printing{fileprinteroutput()};
    bool m_printed = false; // a print dialog was answered by printing
};
