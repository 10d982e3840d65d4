#pragma once
// What a user sees of a window's layout, as findings; the sweep and the tests judge by these
// rules alone. Every shown control, laid out by a sizer or placed by hand:
// - "outside": it lies outside its parent's client area (a scrolled window's children lie on its
//   virtual area and are left alone);
// - "overlap": it covers a shown sibling (a group box and the controls wholly within it are no
//   collision; a line, the pages of a notebook and the overlays a caller names may overlap);
// - "squeezed": it is smaller than its minimum size in a direction its sizer fixes, or, laid out
//   or not, lower than its best height where its text or frame would be cut (buttons, check and
//   radio boxes, lists to choose from, text fields and labels), or a button narrower than its
//   best width while its minimum allows it;
// and the window itself:
// - "off the work area": a top-level window not wholly on its display's work area;
// - "unreachable": a shown control of a top-level window that the user can neither see nor
//   bring into view: scrolled into the view of every scrolled window it lies in, it still lies
//   off the work area, or it lies beyond a scrolled window's whole area. A window larger than the
//   work area leaves its controls within reach only where its content scrolls.
// And a busy machine for the tests that show windows: the first layout of a window must not
// depend on how quickly the program gets the processor.

#include "gtkreadback.h"
#include "guitest.h"
#include "leastsize.h"

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

// The class of a window as the program names it.
inline wxString classname(const wxObject* object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
    return wxString::FromUTF8(status == 0 && name ? name.get() : typeid(*object).name());
}

struct LayoutFinding {
    wxString check; // "outside", "overlap", "squeezed", "off the work area", "unreachable"
    wxString what;  // the controls, their labels and rectangles
};

// What a top-level window shows, on the screen: the window manager places the decorations around
// it, and the position the toolkit reports for the whole frame lags behind its moves.
inline wxRect shownrect(const wxTopLevelWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

namespace windowlayout {

// Overlays stand over other controls by design (a notice in a table's place) and may overlap.
using Overlays = std::vector<const wxWindow*>;

inline wxString describe(const wxWindow* window) {
    const wxRect r = window->GetRect();
    wxString label = window->GetLabel();
    if (label.length() > 30)
        label = label.Left(30) + wxT("...");
    return wxString::Format(wxT("%s \"%s\" (%d,%d %dx%d)"), classname(window), label, r.x, r.y,
                            r.width, r.height);
}

// The controls whose height a layout must never cut: their text or frame would be clipped. A
// text of many lines scrolls; its best height is that of all its lines.
inline bool keepsitsheight(const wxWindow* window) {
    const auto* text = dynamic_cast<const wxTextCtrl*>(window);
    return dynamic_cast<const wxAnyButton*>(window) || dynamic_cast<const wxCheckBox*>(window) ||
           dynamic_cast<const wxRadioButton*>(window) || dynamic_cast<const wxChoice*>(window) ||
           dynamic_cast<const wxComboBox*>(window) || dynamic_cast<const wxSpinCtrl*>(window) ||
           (text && !text->IsMultiLine()) || dynamic_cast<const wxStaticText*>(window);
}

// The directions the item's sizer fixes: the main direction of a box unless the item takes a
// share of the rest, the other one unless it expands; in a grid both unless it expands.
inline void fixeddirections(const wxSizerItem* item, const wxSizer* sizer, bool& width,
                            bool& height) {
    const bool expands = (item->GetFlag() & wxEXPAND) != 0;
    if (const auto* box = dynamic_cast<const wxBoxSizer*>(sizer)) {
        const bool horizontal = box->GetOrientation() == wxHORIZONTAL;
        const bool shares = item->GetProportion() > 0;
        width = horizontal ? !shares : !expands;
        height = horizontal ? !expands : !shares;
        return;
    }
    width = height = !expands;
}

inline void squeezed(const wxWindow* child, std::vector<LayoutFinding>& findings) {
    const wxSize size = child->GetSize();
    if (wxSizer* sizer = child->GetContainingSizer())
        if (const wxSizerItem* item = sizer->GetItem(const_cast<wxWindow*>(child))) {
            bool width = false, height = false;
            fixeddirections(item, sizer, width, height);
            const wxSize minimum = child->GetEffectiveMinSize();
            if ((width && size.x < minimum.x) || (height && size.y < minimum.y)) {
                findings.push_back(
                    {wxT("squeezed"), describe(child) + wxString::Format(wxT(", minimum %dx%d"),
                                                                         minimum.x, minimum.y)});
                return;
            }
        }
    const wxSize best = child->GetBestSize();
    if (keepsitsheight(child) && size.y < best.y)
        findings.push_back(
            {wxT("squeezed"), describe(child) + wxString::Format(wxT(", best height %d"), best.y)});
    else if (dynamic_cast<const wxAnyButton*>(child) && size.x < best.x &&
             child->GetMinSize().x <= size.x)
        findings.push_back(
            {wxT("squeezed"), describe(child) + wxString::Format(wxT(", best width %d"), best.x)});
}

inline bool overlaid(const wxWindow* window, const Overlays& overlays) {
    return dynamic_cast<const wxStaticLine*>(window) ||
           std::find(overlays.begin(), overlays.end(), window) != overlays.end();
}

// A frame's menu bar, tool bar and status bar lie beside its client area, not in it.
inline bool framebar(const wxWindow* parent, const wxWindow* child) {
    const auto* frame = dynamic_cast<const wxFrame*>(parent);
    return frame && (child == frame->GetMenuBar() || child == frame->GetToolBar() ||
                     child == frame->GetStatusBar());
}

inline void checkchildren(const wxWindow* parent, const Overlays& overlays,
                          std::vector<LayoutFinding>& findings) {
    // Of a notebook's pages only the selected one is seen; the others keep the size they last
    // had until they are selected again.
    const auto* book = dynamic_cast<const wxBookCtrlBase*>(parent);
    const auto hiddenpage = [book](const wxWindow* child) {
        return book && child != book->GetCurrentPage() && book->FindPage(child) != wxNOT_FOUND;
    };
    std::vector<const wxWindow*> shown;
    for (const wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && child->IsShown() && !framebar(parent, child) &&
            !hiddenpage(child))
            shown.push_back(child);
    // A scrolled window's children lie on its virtual area, not its client area.
    const bool scrolled = dynamic_cast<const wxScrollHelperBase*>(parent) != nullptr;
    // A notebook's pages lie on one another; each is judged within.
    const bool pages = dynamic_cast<const wxBookCtrlBase*>(parent) != nullptr;
    const wxRect client(wxPoint(0, 0), parent->GetClientSize());
    for (const wxWindow* child : shown) {
        const wxRect r = child->GetRect();
        if (!scrolled && !pages && !r.IsEmpty() && !client.Contains(r))
            findings.push_back(
                {wxT("outside"),
                 describe(child) + wxString::Format(wxT(" in %s, client %dx%d"), describe(parent),
                                                    client.width, client.height)});
        squeezed(child, findings);
    }
    if (!pages)
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const wxRect a = shown[i]->GetRect(), b = shown[j]->GetRect();
                if (a.Intersect(b).IsEmpty() || overlaid(shown[i], overlays) ||
                    overlaid(shown[j], overlays))
                    continue;
                // A group box holds the controls drawn wholly within it.
                if ((dynamic_cast<const wxStaticBox*>(shown[i]) && a.Contains(b)) ||
                    (dynamic_cast<const wxStaticBox*>(shown[j]) && b.Contains(a)))
                    continue;
                findings.push_back(
                    {wxT("overlap"), describe(shown[i]) + wxT(" and ") + describe(shown[j])});
            }
    for (const wxWindow* child : shown)
        checkchildren(child, overlays, findings);
}

// A window that scrolls its own content: its children lie on its virtual area. (A grid or list
// scrolls an inner window, whose children do not move.)
inline const wxScrollHelperBase* scrollsitself(const wxWindow* window) {
    const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(window);
    return scrolled && scrolled->GetTargetWindow() == window ? scrolled : nullptr;
}

// Where the control would show on the screen once every scrolled window around it has scrolled it
// into view as far as it can; empty, with the cause, when it lies beyond a scrolled window's whole
// area. Reckoned from each window's place in its parent, as the other checks are: the places on
// the screen that the toolkit reports lag behind a window's moves. (A control cut off by a window
// around it that does not scroll is "outside" that window.)
inline wxRect inview(const wxWindow* control, wxString& cause) {
    wxRect shown = control->GetRect();
    for (const wxWindow* around = control->GetParent(); around; around = around->GetParent()) {
        const wxSize client = around->GetClientSize();
        if (const wxScrollHelperBase* scrolled = scrollsitself(around)) {
            const wxRect onwhole(scrolled->CalcUnscrolledPosition(shown.GetPosition()),
                                 shown.GetSize());
            const wxRect whole(wxPoint(0, 0), around->GetVirtualSize());
            if (!whole.Contains(onwhole)) {
                cause = wxString::Format(wxT("beyond the scrolled area %dx%d of %s"), whole.width,
                                         whole.height, describe(around));
                return wxRect();
            }
            // Scrolled as little as brings it into the view; a control larger than the view
            // shows its start.
            shown.width = std::min(shown.width, client.x);
            shown.height = std::min(shown.height, client.y);
            shown.x = std::clamp(shown.x, 0, client.x - shown.width);
            shown.y = std::clamp(shown.y, 0, client.y - shown.height);
        }
        if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(around))
            return wxRect(shownrect(top).GetPosition() + shown.GetPosition(), shown.GetSize());
        shown.Offset(around->GetPosition() + around->GetClientAreaOrigin());
    }
    return wxRect();
}

// The shown controls below parent that the user cannot reach (see "unreachable" above). Only the
// innermost are judged: a panel may be larger than what shows of it while all it holds shows.
inline void unreachable(const wxWindow* parent, const wxRect& area,
                        std::vector<LayoutFinding>& findings) {
    const auto* book = dynamic_cast<const wxBookCtrlBase*>(parent);
    for (const wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || framebar(parent, child) ||
            (book && child != book->GetCurrentPage() && book->FindPage(child) != wxNOT_FOUND) ||
            child->GetSize().x <= 0 || child->GetSize().y <= 0)
            continue;
        const bool inner =
            std::none_of(child->GetChildren().begin(), child->GetChildren().end(),
                         [](const wxWindow* grandchild) {
                             return !grandchild->IsTopLevel() && grandchild->IsShown();
                         });
        if (!inner) {
            unreachable(child, area, findings);
            continue;
        }
        wxString cause;
        const wxRect shown = inview(child, cause);
        if (cause.empty() && !area.Contains(shown))
            cause = wxString::Format(wxT("at (%d,%d %dx%d) in view, off the work area"), shown.x,
                                     shown.y, shown.width, shown.height);
        if (!cause.empty())
            findings.push_back({wxT("unreachable"), describe(child) + wxT(" ") + cause});
    }
}

} // namespace windowlayout

// The findings of a shown window; a top-level one must be placed by the window manager first.
inline std::vector<LayoutFinding> checklayout(const wxWindow* window,
                                              const windowlayout::Overlays& overlays = {}) {
    std::vector<LayoutFinding> findings;
    windowlayout::checkchildren(window, overlays, findings);
    if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(window)) {
        const wxRect area = workarea(top);
        const wxRect rect = shownrect(top);
        if (!area.Contains(rect)) {
            // Where the display shows the whole frame tells a window the window manager put
            // there from a toolkit that reckons its place wrongly.
            const wxRect frame = gtkreadback::framerect(top);
            findings.push_back(
                {wxT("off the work area"),
                 wxString::Format(wxT("(%d,%d %dx%d) on a work area of (%d,%d %dx%d); the "
                                      "display shows the frame at (%d,%d %dx%d)"),
                                  rect.x, rect.y, rect.width, rect.height, area.x, area.y,
                                  area.width, area.height, frame.x, frame.y, frame.width,
                                  frame.height)});
        }
        windowlayout::unreachable(top, area, findings);
    }
    return findings;
}

namespace windowlayout {

// Every finding of the window's layout, one line each; none when the layout is whole.
inline std::vector<std::string> faults(const wxWindow* window, const Overlays& overlays = {}) {
    std::vector<std::string> lines;
    for (const LayoutFinding& finding : checklayout(window, overlays))
        lines.push_back((finding.check + wxT(": ") + finding.what).utf8_string());
    return lines;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Shows a window and closes it again, as a user closes one: the next window opens while the
// window manager is still letting go of this one. False when it never came up.
inline bool showandclosewindow(wxWindow* parent) {
    auto* window = new wxFrame(parent, wxID_ANY, wxT("Window"));
    window->Show();
    if (!pumpuntil([window] { return window->IsActive(); }))
        return false;
    window->Destroy();
    return true;
}

// A window's place and size as the failures tell them.
inline std::string recttext(const wxRect& r) {
    return wxString::Format(wxT("(%d,%d %dx%d)"), r.x, r.y, r.width, r.height).utf8_string();
}

// Settled as the user sees it, its geometry final: shown and not minimized; taken up by the window
// manager and framed with the decorations it told, which wx counts too (the frame the display
// shows stands where wx has it and is as large: a size or place wx asked for and the display has
// not granted yet differs, and so does a size reckoned with an earlier window's decorations);
// wholly on the work area; and GTK has laid the client area out at the size wx tells.
// What keeps the window from having settled, in words; empty once it has.
inline std::string unsettled(const wxTopLevelWindow* window) {
    if (!window)
        return "no window";
    if (!window->IsShown())
        return "not shown";
    if (window->IsIconized())
        return "minimized";
    if (!gtkreadback::managed(window))
        return "not taken up by the window manager";
    if (!gtkreadback::framed(window))
        return "no decorations told by the window manager";
    const wxRect frame = gtkreadback::framerect(window);
    if (frame != window->GetRect())
        return "the display shows the frame at " + recttext(frame) + ", wx has it at " +
               recttext(window->GetRect());
    if (!workarea(window).Contains(frame))
        return "the frame " + recttext(frame) + " off the work area " + recttext(workarea(window));
    const wxSize allocated = gtkreadback::clientallocation(window);
    const wxSize client = window->GetClientSize();
    if (allocated != client)
        return wxString::Format(wxT("GTK lays the client area out at %dx%d, wx has %dx%d"),
                                allocated.x, allocated.y, client.x, client.y)
            .utf8_string();
    return std::string();
}

inline bool settled(const wxTopLevelWindow* window) {
    return unsettled(window).empty();
}

// Waits until the window has settled and still has once what was queued then has run: the
// program's posted events and idle handlers and the toolkit's events at hand (for a moment at
// most: a window that keeps asking for idle time never empties the queues). The one wait before
// a test reads a window's geometry. Fails, telling why, when the window never settled or went
// meanwhile (it is held by a weak reference while the event loop runs).
inline ::testing::AssertionResult awaitsettled(wxTopLevelWindow* window, int timeoutms = 20000) {
    const wxWeakRef<wxTopLevelWindow> shown(window);
    const Deadline end(timeoutms);
    for (;;) {
        const int left = end.left();
        if (left <= 0 || !pumpuntil([&shown] { return !shown || settled(shown); }, left))
            break;
        settle(std::min(left, 1000));
        if (!shown || settled(shown))
            break;
    }
    if (!shown)
        return ::testing::AssertionFailure() << "the window went";
    if (settled(shown))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << classname(shown) << " \"" << shown->GetTitle()
                                         << "\" never settled: " << unsettled(shown);
}

// Active and settled (awaitsettled): the keys go to it and its geometry is final.
inline ::testing::AssertionResult shownandidle(wxTopLevelWindow* window, int timeoutms = 20000) {
    const wxWeakRef<wxTopLevelWindow> shown(window);
    if (!pumpuntil([&shown] { return !shown || shown->IsActive(); }, timeoutms) || !shown)
        return ::testing::AssertionFailure() << (shown ? "never active" : "the window went");
    return awaitsettled(shown, timeoutms);
}

// Minimizes the window, runs meanwhile() while it is minimized and then restore(): the window must
// come back on the work area at the size it had, as wx has its client area and as the display
// shows its frame.
inline ::testing::AssertionResult comesbackasitwas(wxTopLevelWindow* window,
                                                   const std::function<void()>& meanwhile,
                                                   const std::function<void()>& restore) {
    // The event loop runs in between: a window closed meanwhile is never touched.
    const wxWeakRef<wxTopLevelWindow> shown(window);
    const auto gone = [] { return ::testing::AssertionFailure() << "the window is gone"; };
    if (const ::testing::AssertionResult up = awaitsettled(shown); !up)
        return shown ? ::testing::AssertionFailure() << "never up before: " << up.message()
                     : gone();
    const wxSize client = shown->GetClientSize();
    const wxSize frame = gtkreadback::framerect(shown).GetSize();
    shown->Iconize(true);
    if (!pumpuntil([&shown] { return !shown || shown->IsIconized(); }) || !shown)
        return shown ? ::testing::AssertionFailure() << "never minimized" : gone();
    meanwhile();
    restore();
    const ::testing::AssertionResult back = awaitsettled(shown);
    if (!shown)
        return gone();
    const wxRect now = gtkreadback::framerect(shown);
    if (back && shown->GetClientSize() == client && now.GetSize() == frame)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "came back at (" << now.x << "," << now.y << " " << now.width << "x" << now.height
           << "), client " << shown->GetClientSize().x << "x" << shown->GetClientSize().y
           << "; it had " << frame.x << "x" << frame.y << ", client " << client.x << "x" << client.y
           << (back ? "" : "; ") << (back ? "" : back.message());
}

} // namespace windowlayout

// Keeps every core busy for as long as it lives, as other work on a shared machine does.
class BusyMachine {
public:
    BusyMachine() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyMachine() {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};
