#pragma once
// Helpers for driving real windows from a test.

#include "chooserstate.h"
#include "deadline.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <vector>

// Runs the program's posted events and idle handlers and the toolkit's events at hand, once.
inline void pumponce() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    else
        wxTheApp->Yield(true);
}

// Runs the event loop until the condition holds or the time is up; answers the condition.
inline bool pumpuntil(const std::function<bool()>& condition, int timeoutms = 5000) {
    const Deadline end(timeoutms);
    while (!condition()) {
        if (end.passed())
            return false;
        pumponce();
        wxMilliSleep(5);
    }
    return true;
}

// Lets pending events and idle handlers run for a moment. Only where nothing can be awaited.
inline void pumpfor(int ms) {
    pumpuntil([] { return false; }, ms);
}

// Whether the toolkit holds events not yet handled; the tests' own code runs outside any loop.
inline bool toolkitpending() {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        return loop->Pending();
    wxGUIEventLoop outside;
    return outside.Pending();
}

// Runs what the program has queued until nothing is left: its posted events, its idle
// handlers, and the toolkit's events already at hand. True once the queues are empty.
inline bool settle(int timeoutms = 2000) {
    const Deadline end(timeoutms);
    for (;;) {
        pumponce();
        if (!wxTheApp->HasPendingEvents() && !toolkitpending())
            return true;
        if (end.passed())
            return false;
    }
}

// Every window of that kind below the window, at any depth, in the order they were made: what a
// dialog or panel holds, wherever its scrolled rows put it.
template <typename Kind> std::vector<Kind*> windowsbelow(const wxWindow* window) {
    std::vector<Kind*> found;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* kind = dynamic_cast<Kind*>(child))
            found.push_back(kind);
        for (Kind* inner : windowsbelow<Kind>(child))
            found.push_back(inner);
    }
    return found;
}

// Windows closed with Destroy() are deleted from idle time; true once every one of them is gone.
inline bool destroyedwindowsgone() {
    return wxPendingDelete.IsEmpty();
}

// Counts the paints a window receives, its own painting running as before: a test that needs a
// window drawn waits for the next paint instead of a while.
class PaintWatch {
public:
    explicit PaintWatch(wxWindow* window) : m_window(window) {
        if (window)
            window->Bind(wxEVT_PAINT, &PaintWatch::onpaint, this);
    }
    ~PaintWatch() {
        if (m_window)
            m_window->Unbind(wxEVT_PAINT, &PaintWatch::onpaint, this);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // The paints since the watch began.
    int count() const { return m_count; }
    // True once the window has painted after this call.
    bool next(int timeoutms = 5000) {
        const int before = m_count;
        return pumpuntil([this, before] { return m_count > before; }, timeoutms);
    }

private:
    void onpaint(wxPaintEvent& event) {
        ++m_count;
        event.Skip();
    }
    wxWeakRef<wxWindow> m_window;
    int m_count = 0;
};

// Has the window draw itself again and waits until it has: what it shows then is its present
// state, whether a paint was already due or not.
inline bool awaitpaint(wxWindow* window, int timeoutms = 5000) {
    PaintWatch paints(window);
    window->Refresh();
    return paints.next(timeoutms);
}

// The file name a file chooser is given starts the completion of its name field, which runs a
// moment later; a chooser closed before that leaves it to run on a destroyed list (Gtk-CRITICAL).
// A user is never that quick; a test waits for it before it closes a chooser. The chooser tells
// nothing of its completion, so this is a wait for a time.
inline void letchoosersettle() {
    const Deadline end(400);
    while (!end.passed()) {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        else
            wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// The chooser is left alone until it has settled in its folder (in the folder given, when one
// is): its path bar built and every icon there arrived, as a user sees it before acting.
inline bool waitforchooser(wxFileDialog* files, const wxString& folder = wxString()) {
    chooserstate::watch(files->m_widget);
    const std::string wanted(folder.utf8_str());
    return pumpuntil([files, &wanted] { return chooserstate::settled(files->m_widget, wanted); },
                     10000);
}

// The chooser gives the path it was given, but perhaps with the extension of its file type.
inline bool ischosen(const wxString& given, const wxString& wanted) {
    const wxFileName a(given), b(wanted);
    return a.GetPath() == b.GetPath() && a.GetName() == b.GetName();
}

struct ShownDialog {
    wxString title;
    wxString message; // the text of a message box, the heading of a file dialog
    // The window the program gave it, which it shows over; none leaves the choice to the
    // library. Its title as it was then: the window may be gone by the time a test looks.
    wxWeakRef<wxWindow> parent;
    wxString parenttitle;
};

// Every modal dialog of the program passes here instead of waiting for a user: it is recorded
// and answered by the next queued answer, or cancelled when none is queued.
class DialogRecorder : public wxModalDialogHook {
public:
    std::vector<ShownDialog> shown;
    std::deque<std::function<int(wxDialog*)>> answers;

    void clear() {
        shown.clear();
        answers.clear();
        // Waits for a dialog that never became modal end with the test; a running one (this
        // may be called from inside its action) stays until the next time.
        for (Wait& wait : m_waits)
            if (wait.state == Wait::Waiting) {
                wait.timer.Stop();
                wait.state = Wait::Done;
            }
        dropfinished();
    }
    // Runs the action once the dialog's own modal loop runs, as a user acts in a shown dialog.
    // The hook is called before the dialog is shown, and showing it may handle queued events: an
    // action queued from an answer could run then and end a dialog that is not yet modal.
    void whenmodal(wxDialog* dialog, std::function<void()> action) {
        dropfinished();
        Wait& wait = m_waits.emplace_back();
        wait.dialog = dialog;
        wait.outer = wxEventLoopBase::GetActive();
        wait.timer.Bind(wxEVT_TIMER, [&wait, work = std::move(action)](wxTimerEvent&) {
            if (!wait.dialog) {
                wait.timer.Stop();
                wait.state = Wait::Done;
                return;
            }
            if (!wait.dialog->IsModal() || wxEventLoopBase::GetActive() == wait.outer)
                return;
            wait.timer.Stop();
            wait.state = Wait::Running;
            work();
            wait.state = Wait::Done;
        });
        wait.timer.Start(2);
    }
    // Answers the next file dialog with this path, as if the user had chosen it, and with the
    // file type at that index when one is given. The desktop's file chooser tells its path only
    // while it is shown, so it is shown and then confirmed.
    void choosefile(const wxString& path, int filterindex = -1) {
        answers.push_back([this, path, filterindex](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return static_cast<int>(wxID_CANCEL);
            whenmodal(files, [files, path, filterindex] {
                const wxString folder = wxPathOnly(path);
                waitforchooser(files);
                files->SetPath(path);
                // Setting the path chooses the file type of its extension.
                if (filterindex >= 0)
                    files->SetFilterIndex(filterindex);
                // The chooser moves to the file's folder in the background.
                waitforchooser(files, folder);
                letchoosersettle();
                // A chooser of files to open may select the folder's first file when its list
                // arrives after the path was set; a user would see that and choose again.
                for (int again = 0; again < 3 && !ischosen(files->GetPath(), path); ++again) {
                    files->SetPath(path);
                    if (filterindex >= 0)
                        files->SetFilterIndex(filterindex);
                    waitforchooser(files, folder);
                    letchoosersettle();
                }
                waitforchooser(files, folder);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(files);
                files->GetEventHandler()->ProcessEvent(ok);
            });
            return static_cast<int>(wxID_NONE);
        });
    }

protected:
    int Enter(wxDialog* dialog) override {
        // A file dialog passes here twice, from its own ShowModal and from the dialog's.
        if (std::count(m_entered.begin(), m_entered.end(), dialog) > 0) {
            m_entered.push_back(dialog);
            return wxID_NONE;
        }
        const bool chooser = dynamic_cast<wxFileDialog*>(dialog) != nullptr;
        if (chooser) {
            chooserstate::touched(0);
            chooserstate::watch(dialog->m_widget);
        }
        ShownDialog record{dialog->GetTitle(), wxString(), dialog->GetParent(), wxString()};
        if (wxWindow* parent = dialog->GetParent())
            record.parenttitle = parent->GetLabel();
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            record.message = box->GetMessage();
        else if (auto* files = dynamic_cast<wxFileDialogBase*>(dialog))
            record.message = files->GetMessage();
        shown.push_back(record);
        int result = wxID_CANCEL;
        if (!answers.empty()) {
            auto answer = answers.front();
            answers.pop_front();
            result = answer(dialog);
        }
        if (result == wxID_NONE) {
            m_entered.push_back(dialog);
            if (chooser)
                chooserstate::touched(1);
        } else if (dynamic_cast<wxFileDialog*>(dialog))
            letchoosersettle();
        return result;
    }
    void Exit(wxDialog* dialog) override {
        auto found = std::find(m_entered.begin(), m_entered.end(), dialog);
        if (found == m_entered.end())
            return;
        m_entered.erase(found);
        if (dynamic_cast<wxFileDialog*>(dialog) &&
            std::find(m_entered.begin(), m_entered.end(), dialog) == m_entered.end())
            chooserstate::touched(-1);
    }

private:
    struct Wait {
        enum State { Waiting, Running, Done } state = Waiting;
        wxWeakRef<wxDialog> dialog;
        wxEventLoopBase* outer = nullptr; // the loop that was running when the dialog was shown
        wxTimer timer;
    };
    void dropfinished() {
        m_waits.remove_if([](const Wait& wait) { return wait.state == Wait::Done; });
    }

    std::vector<wxDialog*> m_entered; // shown for real, once per pass through the hook
    std::list<Wait> m_waits;          // actions waiting for their dialog's modal loop
};

// The recorder that the test program registers before the application starts.
inline DialogRecorder& dialogs() {
    static DialogRecorder recorder;
    return recorder;
}

// The print preview frames that are open and not about to go.
inline int previewframecount() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(window) && !wxTheApp->IsScheduledForDestruction(window))
            ++count;
    return count;
}

// A folder of its own for the files of one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        char path[] = "/tmp/qpl-files-XXXXXX";
        if (mkdtemp(path))
            m_path = path;
    }
    ~ScratchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    wxString file(const wxString& name) const { return m_path + wxT("/") + name; }
    const wxString& path() const { return m_path; }

private:
    wxString m_path;
};

// The bytes of a file, or "(no file)".
inline std::string filebytes(const wxString& path) {
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return "(no file)";
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    if (!bytes.empty())
        file.Read(bytes.data(), bytes.size());
    return bytes;
}
