#pragma once
// Random input, as a user who tries anything: keys (the program's shortcuts among them) and
// clicks through the X server's test extension, menu commands, typing into grids, closes by Escape,
// Alt+F4 and the window manager's close request, and modal dialogs answered at random. Each action
// is chosen by a generator seeded once, from what the program shows at that moment, and logged on
// one line.
//
// The actions run from a chain of one-shot timers, a new timer for each: a timer fires in any
// event loop, so input goes on while a modal dialog or a pop-up menu runs its own loop, and GLib
// does not run a timer inside its own callback, so each action arms the next one first.

#include "gtkreadback.h"
#include "guitest.h"
#include "mainframe.h"
#include "printtofile.h"
#include "sweep.h"
#include "xtestinput.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/fontdlg.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class Monkey {
public:
    explicit Monkey(uint64_t seed) : m_random(seed) { m_chooserhook.Register(); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;
    ~Monkey() {
        m_timers.clear();
        m_chooserhook.Unregister();
    }

    // A number below n from the generator.
    int draw(int n) { return n <= 1 ? 0 : static_cast<int>(m_random() % static_cast<uint64_t>(n)); }

    // Starts the input: this many actions, then the dialogs left running are closed.
    void start(int actions) {
        m_actions = actions;
        refillanswers();
        arm(1);
    }
    // True once the actions are done and no dialog of the program runs modally, or the main
    // frame is gone. While the monkey lives it goes on closing a dialog that input it gave opens
    // only later (the program may take a while to handle it).
    bool finished() const { return m_stopped; }
    int done() const { return m_done; }
    // Null when the monkey can give input, else why not.
    const char* inputfault() const { return m_input.fault(); }

private:
    using Clock = std::chrono::steady_clock;

    struct Key {
        int code;
        int modifiers;
        const char* name;
    };

    static void log(const wxString& text) {
        std::printf("%s\n", static_cast<const char*>(text.utf8_str()));
        std::fflush(stdout);
    }

    void arm(int ms) {
        // Timers whose callback is over and that no longer run are dropped.
        m_timers.remove_if([this](const std::unique_ptr<wxTimer>& timer) {
            return !timer->IsRunning() &&
                   std::find(m_inside.begin(), m_inside.end(), timer.get()) == m_inside.end();
        });
        auto timer = std::make_unique<wxTimer>();
        wxTimer* self = timer.get();
        timer->Bind(wxEVT_TIMER, [this, self](wxTimerEvent&) {
            m_inside.push_back(self);
            tick();
            m_inside.erase(std::find(m_inside.begin(), m_inside.end(), self));
        });
        timer->StartOnce(ms);
        m_timers.push_back(std::move(timer));
    }

    // Whether the program still has events to handle.
    static bool busy() { return wxTheApp->HasPendingEvents() || toolkitpending(); }

    // Whether events the server sent the program (the monkey's input among them) wait in its
    // queue, not yet taken.
    static bool inputwaiting() {
        static const auto pending = gtkreadback::function<int (*)()>("gdk_events_pending");
        return pending && pending();
    }

    // A dialog of the desktop that the dialog recorder is answering (a file chooser, the print
    // dialog): input into it could send a file elsewhere, so the monkey waits. A chooser is
    // waited for until it is gone, not only while it is shown: the recorder lets a cancelled one
    // settle for a moment before it returns, when the user could not reach the windows behind it.
    // (The desktop's chooser is not among wx's top-level windows.)
    bool desktopdialogup() const {
        return (m_chooser && !m_chooserhook.done) || printdialog() != nullptr;
    }

    // Tells when the chooser's ShowModal is over; the program may keep the object a while longer
    // (while it asks more with a dialog of its own).
    struct ChooserHook : wxModalDialogHook {
        wxDialog* chooser = nullptr;
        bool done = true;
        int Enter(wxDialog*) override { return wxID_NONE; }
        void Exit(wxDialog* dialog) override {
            if (dialog == chooser)
                done = true;
        }
    };

    static std::vector<wxTopLevelWindow*> shownwindows() {
        std::vector<wxTopLevelWindow*> shown;
        for (wxWindow* window : wxTopLevelWindows)
            if (Sweep::alive(window) && window->IsShown())
                if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
                    if (!top->IsIconized())
                        shown.push_back(top);
        // An order that does not depend on when the windows were made.
        std::stable_sort(shown.begin(), shown.end(), [](wxTopLevelWindow* a, wxTopLevelWindow* b) {
            const wxString ka = classname(a) + wxT("\t") + a->GetTitle();
            const wxString kb = classname(b) + wxT("\t") + b->GetTitle();
            return ka < kb;
        });
        return shown;
    }

    // A window that takes all input while it is shown (the help window, opened from a modal
    // dialog, runs a loop of its own until it is closed), if any.
    static wxTopLevelWindow* grabbingwindow() {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
                if (Sweep::alive(top) && top->IsShown() && top->IsGrabbed())
                    return top;
        return nullptr;
    }

    // The innermost dialog that runs modally, if any.
    static wxDialog* modaldialog() {
        wxDialog* found = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window))
                if (Sweep::alive(dialog) && dialog->IsModal())
                    found = dialog;
        return found;
    }

    static wxString describe(wxWindow* window) {
        if (!window)
            return wxT("-");
        wxString text = classname(window);
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
            text += wxT(" \"") + top->GetTitle() + wxT("\"");
        else if (!window->GetLabel().empty())
            text += wxT(" \"") + window->GetLabel() + wxT("\"");
        return text;
    }

    void tick() {
        if (m_over)
            return;
        // A main frame on its way out ends the input, as the program ends with it.
        if (!g_frame || !Sweep::alive(g_frame)) {
            log(wxT("monkey: the main frame is closed"));
            m_stopped = m_over = true;
            return;
        }
        if (desktopdialogup()) {
            // A second click meanwhile would have gone to the desktop's dialog, which the monkey
            // leaves alone.
            m_secondclick = false;
            if (!m_paused)
                m_paused = Clock::now();
            else if (Clock::now() - *m_paused > std::chrono::minutes(1))
                enddesktopdialogs();
            arm(50);
            return;
        }
        m_paused.reset();
        // An action still under way in this same loop (a command that lets the loop run while it
        // works) ends before the next one comes, unless it takes long; one that runs a loop of its
        // own (a modal dialog) gets the next actions there.
        if (!m_acting.empty() && m_acting.back().loop == wxEventLoopBase::GetActive() &&
            Clock::now() - m_acting.back().since < std::chrono::seconds(2)) {
            arm(20);
            return;
        }
        // Input the window manager takes first reaches the program once the window manager has
        // handled it; a busy one holds the keyboard or the pointer meanwhile. One that does not
        // answer for five seconds is not waited for. The program's second counts from then.
        if (!m_input.windowmanagercaughtup() && Clock::now() - m_last < std::chrono::seconds(5)) {
            m_windowmanagerlate = true;
            arm(20);
            return;
        }
        if (m_windowmanagerlate)
            m_last = Clock::now();
        m_windowmanagerlate = false;
        // The input of the last action waits in the program's queue when the action is over. The
        // next action comes once the program has taken it, as a user's next input comes after it
        // (a command run at once would jump the queue), and unless the user is quick this time,
        // once the program has handled what it set off; a program that stays busy gets the next
        // action after a second. The end comes only after the last input was handled: a dialog
        // it opens is closed then. A double click's second click always waits for the first to
        // be handled, as a user's does: GTK took both clicks queued at once for a click on the
        // popup that the first opened (a choice's list) and handed events to a window it had not
        // yet made.
        const bool ending = m_done >= m_actions;
        if ((inputwaiting() || ((!m_quick || ending || m_secondclick) && busy())) &&
            Clock::now() - m_last < std::chrono::seconds(1)) {
            arm(20);
            return;
        }
        if (m_secondclick) {
            m_input.click(kLeftButton);
            m_secondclick = false;
            m_last = Clock::now();
            arm(1);
            return;
        }
        if (ending) {
            closedialogs();
            return;
        }
        ++m_done;
        m_quick = draw(8) == 0;
        arm(m_quick ? 1 : 30);
        m_acting.push_back({wxEventLoopBase::GetActive(), Clock::now()});
        act();
        m_acting.pop_back();
        m_last = Clock::now();
    }

    // The dialog recorder answers a chooser or print dialog within seconds; one that stays a
    // minute is a fault, and is cancelled so that the run goes on.
    void enddesktopdialogs() {
        ADD_FAILURE() << "a dialog of the desktop stayed open for a minute";
        log(wxT("monkey: a dialog of the desktop stayed open for a minute; cancelled"));
        if (m_chooser && m_chooser->IsModal())
            m_chooser->EndModal(wxID_CANCEL);
        const auto respond = gtkreadback::function<void (*)(void*, int)>("gtk_dialog_response");
        if (void* print = printdialog(); print && respond)
            respond(print, gtkreadback::kResponseCancel);
        m_paused.reset();
    }

    // After the last action: the windows that hold the input are closed, and the dialogs still
    // running are closed with Escape, and ended when they stay.
    void closedialogs() {
        // The dialog below such a window ends only once it is closed, as the user closes it.
        if (wxTopLevelWindow* grabbing = grabbingwindow()) {
            log(wxT("monkey end: close ") + describe(grabbing));
            grabbing->Close();
            arm(100);
            return;
        }
        wxDialog* dialog = modaldialog();
        if (!dialog) {
            m_stopped = true;
            arm(100);
            return;
        }
        if (++m_closetries > 20) {
            log(wxT("monkey end: EndModal ") + describe(dialog));
            dialog->EndModal(wxID_CANCEL);
            m_closetries = 0;
        } else {
            log(wxT("monkey end: Escape in ") + describe(dialog));
            m_input.key(WXK_ESCAPE, wxMOD_NONE);
        }
        m_last = Clock::now();
        arm(100);
    }

    void act() {
        const std::vector<wxTopLevelWindow*> shown = shownwindows();
        wxDialog* modal = modaldialog();
        std::vector<wxTopLevelWindow*> targets;
        if (modal)
            targets.push_back(modal);
        else
            targets = shown;
        const wxString head = wxString::Format(wxT("monkey %d: "), m_done);
        if (targets.empty()) {
            log(head + wxT("key Escape (no window shown)"));
            m_input.key(WXK_ESCAPE, wxMOD_NONE);
            return;
        }
        // The kinds of action and their weights.
        const int choice = draw(100);
        if (choice < 22)
            presskey(head);
        else if (choice < 37)
            pressshortcut(head, targets);
        else if (choice < 50)
            runcommand(head, targets);
        else if (choice < 75)
            clickcontrol(head, targets);
        else if (choice < 80)
            clickpoint(head, targets);
        else if (choice < 92)
            typeintogrid(head, targets);
        else
            closewindow(head, targets);
    }

    void presskey(const wxString& head) {
        static const Key keys[] = {
            {WXK_ESCAPE, wxMOD_NONE, "Escape"},
            {WXK_RETURN, wxMOD_NONE, "Enter"},
            {WXK_TAB, wxMOD_NONE, "Tab"},
            {WXK_TAB, wxMOD_SHIFT, "Shift+Tab"},
            {WXK_UP, wxMOD_NONE, "Up"},
            {WXK_DOWN, wxMOD_NONE, "Down"},
            {WXK_LEFT, wxMOD_NONE, "Left"},
            {WXK_RIGHT, wxMOD_NONE, "Right"},
            {WXK_SPACE, wxMOD_NONE, "Space"},
            {WXK_HOME, wxMOD_NONE, "Home"},
            {WXK_END, wxMOD_NONE, "End"},
            {WXK_PAGEUP, wxMOD_NONE, "PageUp"},
            {WXK_PAGEDOWN, wxMOD_NONE, "PageDown"},
            {WXK_DELETE, wxMOD_NONE, "Delete"},
            {WXK_BACK, wxMOD_NONE, "Backspace"},
            {WXK_F10, wxMOD_SHIFT, "Shift+F10"},
            {WXK_F4, wxMOD_CONTROL, "Ctrl+F4"},
            {WXK_TAB, wxMOD_CONTROL, "Ctrl+Tab"},
            {'1', wxMOD_NONE, "1"},
            {'2', wxMOD_NONE, "2"},
            {'0', wxMOD_NONE, "0"},
            {'X', wxMOD_NONE, "x"},
            {'V', wxMOD_CONTROL, "Ctrl+V"},
            {'C', wxMOD_CONTROL, "Ctrl+C"},
            {'A', wxMOD_CONTROL, "Ctrl+A"},
        };
        const int count = static_cast<int>(std::size(keys));
        const int pick = draw(count + 12 + 26);
        if (pick < count) {
            const Key& key = keys[pick];
            log(head + wxT("key ") + key.name);
            m_input.key(key.code, key.modifiers);
        } else if (pick < count + 12) {
            const int f = pick - count + 1;
            log(head + wxString::Format(wxT("key F%d"), f));
            m_input.key(WXK_F1 + f - 1, wxMOD_NONE);
        } else {
            // A mnemonic: Alt and a letter.
            const char letter = static_cast<char>('A' + pick - count - 12);
            log(head + wxString::Format(wxT("key Alt+%c"), letter));
            m_input.key(letter, wxMOD_ALT);
        }
    }

    static wxFrame* framewithmenus(wxTopLevelWindow* window) {
        auto* frame = dynamic_cast<wxFrame*>(window);
        return frame && frame->GetMenuBar() ? frame : nullptr;
    }

    static void menuitems(wxMenu* menu, std::vector<wxMenuItem*>& items) {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSubMenu())
                menuitems(item->GetSubMenu(), items);
            else if (!item->IsSeparator())
                items.push_back(item);
        }
    }

    static std::vector<wxMenuItem*> menuitems(wxFrame* frame) {
        std::vector<wxMenuItem*> items;
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t m = 0; m < bar->GetMenuCount(); ++m)
            menuitems(bar->GetMenu(m), items);
        return items;
    }

    // A shortcut of the menus of the active frame, pressed as keys.
    void pressshortcut(const wxString& head, const std::vector<wxTopLevelWindow*>& targets) {
        wxFrame* frame = nullptr;
        for (wxTopLevelWindow* window : targets)
            if (window->IsActive())
                frame = framewithmenus(window);
        std::vector<std::pair<wxString, wxAcceleratorEntry>> shortcuts;
        if (frame)
            for (wxMenuItem* item : menuitems(frame))
                if (std::unique_ptr<wxAcceleratorEntry> accel{item->GetAccel()})
                    if (accel->IsOk())
                        shortcuts.emplace_back(item->GetItemLabelText(), *accel);
        if (shortcuts.empty()) {
            presskey(head);
            return;
        }
        const auto& [label, accel] = shortcuts[draw(static_cast<int>(shortcuts.size()))];
        log(head + wxT("shortcut ") + accel.ToString() + wxT(" (") + label + wxT(") in ") +
            describe(frame));
        m_input.key(accel.GetKeyCode(), accel.GetFlags() & wxMOD_ALL);
    }

    // An enabled menu command of a frame, as the menu gives it.
    void runcommand(const wxString& head, const std::vector<wxTopLevelWindow*>& targets) {
        std::vector<wxFrame*> frames;
        for (wxTopLevelWindow* window : targets)
            if (wxFrame* frame = framewithmenus(window))
                frames.push_back(frame);
        if (frames.empty()) {
            presskey(head);
            return;
        }
        wxFrame* frame = frames[draw(static_cast<int>(frames.size()))];
        frame->GetMenuBar()->UpdateMenus();
        std::vector<wxMenuItem*> items;
        for (wxMenuItem* item : menuitems(frame))
            if (item->IsEnabled())
                items.push_back(item);
        if (items.empty()) {
            presskey(head);
            return;
        }
        wxMenuItem* item = items[draw(static_cast<int>(items.size()))];
        log(head + wxT("command \"") + item->GetItemLabelText() +
            wxString::Format(wxT("\" (%d) in "), item->GetId()) + describe(frame));
        // Run at once, as a menu runs it: a queued command could run later inside a dialog's
        // loop, where the user could not have given it.
        frame->ProcessCommand(item->GetId());
    }

    static void controlsof(wxWindow* window, std::vector<wxWindow*>& controls) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShownOnScreen())
                continue;
            const wxSize size = child->GetSize();
            if (child->IsEnabled() && size.x > 0 && size.y > 0)
                controls.push_back(child);
            controlsof(child, controls);
        }
    }

    void click(const wxString& head, const wxPoint& at, const wxString& what) {
        static const char* const kinds[] = {"right click", "double click", "click"};
        const int kind = std::min(draw(10), 2);
        log(head + wxString::Format(wxT("%s at %d,%d on "), kinds[kind], at.x, at.y) + what);
        m_input.move(at.x, at.y);
        m_input.click(kind == 0 ? kRightButton : kLeftButton);
        if (kind == 1)
            m_secondclick = true;
    }

    wxPoint pointin(const wxRect& rect) {
        const int x = draw(rect.width);
        const int y = draw(rect.height);
        return wxPoint(rect.x + x, rect.y + y);
    }

    // A click at a random point of a control of a window.
    void clickcontrol(const wxString& head, const std::vector<wxTopLevelWindow*>& targets) {
        wxTopLevelWindow* window = targets[draw(static_cast<int>(targets.size()))];
        std::vector<wxWindow*> controls;
        controlsof(window, controls);
        if (controls.empty()) {
            clickpoint(head, {window});
            return;
        }
        wxWindow* control = controls[draw(static_cast<int>(controls.size()))];
        click(head, pointin(control->GetScreenRect()),
              describe(control) + wxT(" in ") + describe(window));
    }

    // A click at a random point of a window's client area.
    void clickpoint(const wxString& head, const std::vector<wxTopLevelWindow*>& targets) {
        wxTopLevelWindow* window = targets[draw(static_cast<int>(targets.size()))];
        const wxRect client(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        click(head, pointin(client), describe(window));
    }

    static void gridsof(wxWindow* window, std::vector<wxGrid*>& grids) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShownOnScreen())
                continue;
            if (auto* grid = dynamic_cast<wxGrid*>(child))
                grids.push_back(grid);
            gridsof(child, grids);
        }
    }

    // A click into a cell of a grid, a few characters typed and the cell left.
    void typeintogrid(const wxString& head, const std::vector<wxTopLevelWindow*>& targets) {
        std::vector<wxGrid*> grids;
        for (wxTopLevelWindow* window : targets)
            gridsof(window, grids);
        if (grids.empty()) {
            clickcontrol(head, targets);
            return;
        }
        wxGrid* grid = grids[draw(static_cast<int>(grids.size()))];
        const int rows = grid->GetNumberRows();
        const int cols = grid->GetNumberCols();
        const int row = draw(rows);
        const int col = draw(cols);
        static const char characters[] = "0123456789012X012X -+,.aZ";
        wxString text;
        for (int n = 1 + draw(4); n > 0; --n)
            text += characters[draw(static_cast<int>(std::size(characters)) - 1)];
        static const Key leave[] = {{WXK_RETURN, wxMOD_NONE, "Enter"},
                                    {WXK_TAB, wxMOD_NONE, "Tab"},
                                    {WXK_ESCAPE, wxMOD_NONE, "Escape"},
                                    {WXK_DOWN, wxMOD_NONE, "Down"}};
        const Key& last = leave[draw(static_cast<int>(std::size(leave)))];
        wxPoint at = grid->GetGridWindow()->GetScreenRect().GetPosition();
        if (rows > 0 && cols > 0) {
            grid->MakeCellVisible(row, col);
            const wxRect cell = grid->CellToRect(row, col);
            at = grid->GetGridWindow()->ClientToScreen(
                grid->CalcScrolledPosition(cell.GetPosition()) +
                wxSize(cell.width / 2, cell.height / 2));
        }
        log(head +
            wxString::Format(wxT("type \"%s\" %s into cell %d,%d of "), text, last.name, row, col) +
            describe(grid) + wxT(" in ") + describe(wxGetTopLevelParent(grid)));
        m_input.move(at.x, at.y);
        m_input.click(kLeftButton);
        m_input.text(text.utf8_str());
        m_input.key(last.code, last.modifiers);
    }

    // Escape or Alt+F4 into the window that has the focus, or the window manager's close request
    // to a window.
    void closewindow(const wxString& head, const std::vector<wxTopLevelWindow*>& targets) {
        const int kind = draw(3);
        wxTopLevelWindow* window = targets[draw(static_cast<int>(targets.size()))];
        if (kind == 0) {
            log(head + wxT("close: Escape"));
            m_input.key(WXK_ESCAPE, wxMOD_NONE);
        } else if (kind == 1) {
            log(head + wxT("close: Alt+F4"));
            m_input.key(WXK_F4, wxMOD_ALT);
        } else {
            // What the window manager's close button sends: GTK's delete event.
            using Close = void (*)(void*);
            static const auto close =
                reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
            log(head + wxT("close: window manager request to ") + describe(window));
            if (close)
                close(window->GetHandle());
        }
    }

    // Every modal dialog is answered by the monkey; a few answers wait in the recorder's queue.
    void refillanswers() {
        while (dialogs().answers.size() < 4)
            dialogs().answers.push_back([this](wxDialog* dialog) { return answer(dialog); });
    }

    // A file in the test's home for a file dialog: a new one for a save, one of the type for an
    // open; empty when there is none to open.
    wxString homefile(wxFileDialog* files) {
        const wxString pattern =
            files->GetWildcard().AfterFirst(wxT('|')).BeforeFirst(wxT('|')).BeforeFirst(wxT(';'));
        const wxString extension = pattern.AfterLast(wxT('.'));
        const wxString home = wxGetHomeDir();
        if (files->HasFlag(wxFD_SAVE))
            return home + wxString::Format(wxT("/monkey%d."), ++m_saved) +
                   (extension == wxT("*") || extension.empty() ? wxString(wxT("txt")) : extension);
        std::vector<wxString> names;
        wxDir folder(home);
        wxString name;
        for (bool more = folder.IsOpened() && folder.GetFirst(&name, pattern, wxDIR_FILES); more;
             more = folder.GetNext(&name))
            names.push_back(name);
        std::sort(names.begin(), names.end());
        return names.empty() ? wxString()
                             : home + wxT("/") + names[draw(static_cast<int>(names.size()))];
    }

    int answer(wxDialog* dialog) {
        refillanswers();
        const wxString head =
            wxString::Format(wxT("monkey %d: dialog "), m_done) + describe(dialog);
        if (dynamic_cast<wxFileDialog*>(dialog) || dynamic_cast<wxDirDialog*>(dialog)) {
            m_chooser = dialog;
            m_chooserhook.chooser = dialog;
            m_chooserhook.done = false;
        }
        if (dynamic_cast<wxPageSetupDialogBase*>(dialog) || dynamic_cast<wxDirDialog*>(dialog)) {
            log(head + wxT(" cancelled"));
            return wxID_CANCEL;
        }
        if (auto* print = dynamic_cast<wxPrintDialogBase*>(dialog)) {
            // Never a real printer: the file printer, into the home, or Cancel.
            if (draw(2) == 0) {
                log(head + wxT(" cancelled"));
                return wxID_CANCEL;
            }
            log(head + wxT(" printed to a file"));
            choosefileprinter(print->GetPrintDialogData());
            return m_printing.answer()(dialog);
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            const wxString path = homefile(files);
            if (path.empty() || draw(3) == 0) {
                log(head + wxT(" cancelled"));
                return wxID_CANCEL;
            }
            log(head + wxT(" given ") + path);
            dialogs().choosefile(path);
            auto given = dialogs().answers.back();
            dialogs().answers.pop_back();
            return given(dialog);
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            std::vector<std::pair<int, const char*>> buttons;
            const long style = box->GetMessageDialogStyle();
            if (style & wxYES_NO) {
                buttons.emplace_back(wxID_YES, "Yes");
                buttons.emplace_back(wxID_NO, "No");
            } else {
                buttons.emplace_back(wxID_OK, "OK");
            }
            if (style & wxCANCEL)
                buttons.emplace_back(wxID_CANCEL, "Cancel");
            const auto& [id, name] = buttons[draw(static_cast<int>(buttons.size()))];
            log(head + wxT(" \"") + box->GetMessage().BeforeFirst(wxT('\n')) + wxT("\" answered ") +
                name);
            return id;
        }
        if (dynamic_cast<wxColourDialog*>(dialog) || dynamic_cast<wxFontDialog*>(dialog)) {
            const bool ok = draw(2) == 0;
            log(head + (ok ? wxT(" answered OK") : wxT(" cancelled")));
            return ok ? wxID_OK : wxID_CANCEL;
        }
        // A dialog of the program: shown, for the monkey's input, or now and then cancelled
        // before it shows.
        if (draw(5) == 0) {
            log(head + wxT(" cancelled"));
            return wxID_CANCEL;
        }
        log(head + wxT(" shown"));
        return wxID_NONE;
    }

    struct Acting {
        wxEventLoopBase* loop; // the loop that ran when the action began
        Clock::time_point since;
    };

    // X's buttons.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 3;

    std::mt19937_64 m_random;
    int m_actions = 0;
    int m_done = 0;
    int m_closetries = 0;
    int m_saved = 0;
    bool m_quick = false;
    bool m_secondclick = false; // a double click's first click was given
    bool m_stopped = false;
    bool m_over = false;              // the main frame is gone: no more input
    bool m_windowmanagerlate = false; // the last input waited for the window manager
    Clock::time_point m_last;
    std::optional<Clock::time_point> m_paused; // since a dialog of the desktop holds the input
    std::list<std::unique_ptr<wxTimer>> m_timers;
    std::vector<wxTimer*> m_inside; // the timers whose callback runs
    std::vector<Acting> m_acting;   // the actions under way, the innermost last
    wxWeakRef<wxDialog> m_chooser;  // the last file or folder chooser answered, while it lives
    ChooserHook m_chooserhook;
    PrintToFile m_printing{fileprinteroutput()};
    XTestInput m_input;
};
