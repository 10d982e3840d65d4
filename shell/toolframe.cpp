#include "toolframe.h"

#include "cmnapp.h"
#include "firstshow.h"
#include "framemanager.h"
#include "leastsize.h"
#include "scrolledcontent.h"
#include "shellhelpers.h"

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>

bool MenuLoopWatch::m_menuisopen = false;

void keepclientsize(wxTopLevelWindow* window) {
    if (!window || window->IsShown())
        return;
    // A window never sized has no client size of its own yet (GTK answers its 1 x 1 pixels).
    const wxSize client = window->GetClientSize();
    if (client.x <= 1 || client.y <= 1)
        return;
    // Setting the client size is what tells wx to show the window at once, framed around it.
    window->SetClientSize(client);
}

namespace {

// The one child that fills the window, as wx finds it: not a window of its own, not a bar;
// nullptr when there are none or several.
wxWindow* fillingchild(wxTopLevelWindow* window) {
    const auto* frame = dynamic_cast<const wxFrame*>(window);
    wxWindow* only = nullptr;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() ||
            (frame && (child == frame->GetMenuBar() || child == frame->GetToolBar() ||
                       child == frame->GetStatusBar())))
            continue;
        if (only)
            return nullptr;
        only = child;
    }
    return only;
}

// Content that scrolls when the window is smaller than it: a scrolled window (a panel of ours,
// a canvas), content of ours around one, or a notebook of scrolled pages.
bool scrollscontent(const wxWindow* child) {
    if (dynamic_cast<const wxScrollHelperBase*>(child) || dynamic_cast<const WholeContent*>(child))
        return true;
    const auto* book = dynamic_cast<const wxBookCtrlBase*>(child);
    if (!book || book->GetPageCount() == 0)
        return false;
    for (size_t p = 0; p < book->GetPageCount(); ++p)
        if (!dynamic_cast<const wxScrollHelperBase*>(book->GetPage(p)))
            return false;
    return true;
}

} // namespace

wxSize leastclientsize(wxTopLevelWindow* window) {
    if (!window)
        return wxDefaultSize;
    if (wxSizer* sizer = window->GetSizer())
        return sizer->GetMinSize();
    wxWindow* only = fillingchild(window);
    if (!only || !only->IsShown())
        return wxDefaultSize;
    // What the program set as the child's least size, what its sizer needs, or for a notebook
    // its largest page with the tabs. A plain window's best size is only the size it has, which
    // would hold a window at any size it was once made.
    wxSize least = only->GetMinSize();
    // Scroll bars it shows now are no part of what it needs.
    if (const auto* whole = dynamic_cast<const WholeContent*>(only))
        least.IncTo(whole->contentsize());
    else if (wxSizer* inner = only->GetSizer())
        least.IncTo(only->ClientToWindowSize(inner->GetMinSize()));
    else if (dynamic_cast<const wxBookCtrlBase*>(only))
        least.IncTo(only->GetBestSize());
    return least;
}

wxSize leastcanvassize(const wxWindow* canvas) {
    // Scroll bars shorter than a few of their own widths leave GTK no room for their slider.
    const wxSize breadths = scrollbarbreadths(canvas);
    const int bar = std::max({breadths.x, breadths.y, 16});
    return canvas->FromDIP(wxSize(160, 100)) + wxSize(bar, bar);
}

wxRect workarea(const wxWindow* window) {
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

wxRect withinarea(wxRect rect, const wxRect& area) {
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
    rect.x = std::clamp(rect.x, area.x, area.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, area.y, area.GetBottom() + 1 - rect.height);
    return rect;
}

wxSize clientroom(wxTopLevelWindow* window) {
    // The decorations as wx knows them now: the window manager's frame once it told it,
    // otherwise the frame of the windows before; the menu, tool and status bars.
    const wxSize probe(400, 300);
    const wxSize around = window->ClientToWindowSize(probe) - probe;
    wxSize room = workarea(window).GetSize() - around;
    room.IncTo(wxSize(1, 1));
    return room;
}

ScrollDirections scrolldirections(const wxSize& content, const wxSize& room, const wxSize& bars) {
    // One pass suffices: the horizontal bar makes a vertical one needed only where the content is
    // wider than the room. The client width is the room's then and the virtual width the
    // content's whichever way down comes out, and no height depends on down.
    ScrollDirections scrolls;
    scrolls.down = content.y > room.y;
    scrolls.across = content.x + (scrolls.down ? bars.x : 0) > room.x;
    return scrolls;
}

wxSize scrollbarbreadths(const wxWindow* window) {
    return wxSize(std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window), 0),
                  std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window), 0));
}

wxSize scrolledclientsize(const wxSize& content, const wxSize& room, const wxSize& bars) {
    const ScrollDirections scrolls = scrolldirections(content, room, bars);
    return wxSize(std::min(content.x + (scrolls.down ? bars.x : 0), room.x),
                  std::min(content.y + (scrolls.across ? bars.y : 0), room.y));
}

wxSize reachableclientsize(wxTopLevelWindow* window, const wxSize& content) {
    if (!window)
        return content;
    return scrolledclientsize(content, clientroom(window), scrollbarbreadths(window));
}

void holdleastsize(wxTopLevelWindow* window, const wxSize& client) {
    // A minimized window reports no client area: its decorations would read as the whole window,
    // and the least size held as large as the work area, to which it would come back grown.
    if (!window || window->IsBeingDeleted() || window->IsIconized() || client.x <= 0 ||
        client.y <= 0)
        return;
    // Never more than the work area: a larger content scrolls (or where it cannot, is clipped),
    // the window stays on the display. Reckoned from the content, never from the size the
    // window manager gave the window.
    wxSize least = window->ClientToWindowSize(reachableclientsize(window, client));
    least.DecTo(workarea(window).GetSize());
    if (window->GetMinSize() != least)
        window->SetMinSize(least);
}

void holdleastsizeonresize(wxTopLevelWindow* window) {
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) {
        event.Skip();
        const wxSize least = leastclientsize(window);
        if (least.IsFullySpecified())
            holdleastsize(window, least);
    });
}

namespace {

// A window sized before the window manager told its decorations was reckoned with those of the
// window shown before. After a dialog without a resize border, whose frame is thinner, a window
// sized to the work area comes out taller than the area once its own decorations arrive; after a
// window with a thicker frame, a dialog comes out lower than its least size, which no window
// manager holds for a window the user cannot resize. The rectangle that brings it to its least
// size and within the area; the one it has where it needs neither.
wxRect leastwithinarea(const wxTopLevelWindow* window) {
    const wxRect now(window->GetPosition(), window->GetSize());
    if (!window->IsShown() || window->IsMaximized() || window->IsFullScreen() ||
        window->IsIconized())
        return now;
    const wxRect area = workarea(window);
    if (area.IsEmpty())
        return now;
    wxRect rect = now;
    rect.SetSize(wxSize(std::max(rect.width, window->GetMinSize().x),
                        std::max(rect.height, window->GetMinSize().y)));
    rect = withinarea(rect, area);
    return rect.GetSize() != now.GetSize() ? rect : now;
}

// Such a window is brought to its least size and within the area; what no longer fits scrolls.
// Asked for once the size change that told of the decorations has been handled: a size asked for
// while GTK hands the window its size is lost, the display keeps the window as it was, and wx the
// size asked.
void keepleastwithinarea(wxTopLevelWindow* window) {
    if (leastwithinarea(window) == wxRect(window->GetPosition(), window->GetSize()))
        return;
    window->CallAfter([later = wxWeakRef<wxTopLevelWindow>(window)] {
        if (!later)
            return;
        const wxRect rect = leastwithinarea(later);
        if (rect != wxRect(later->GetPosition(), later->GetSize()))
            later->SetSize(rect);
    });
}

} // namespace

bool layoutwhole(wxTopLevelWindow* window) {
    if (!window || window->IsBeingDeleted())
        return false;
    wxSizer* sizer = window->GetSizer();
    wxWindow* only = sizer ? nullptr : fillingchild(window);
    if (!sizer && (!only || !only->IsShown()))
        return false;
    // A minimized window reports no client area and its whole size as its decorations: content
    // laid out from them would be squeezed to the few pixels the work area seems to leave, and
    // GTK would allocate it so as the window comes back. The content keeps its layout; wx lays
    // the window out anew once it is mapped again.
    if (window->IsIconized())
        return true;
    const wxSize least = leastclientsize(window);
    // What the content needs is also the least the window manager lets a user make the window:
    // smaller, the content would be clipped out of reach and GTK would squeeze its controls.
    if (least.IsFullySpecified())
        holdleastsize(window, least);
    keepleastwithinarea(window);
    // Content that scrolls needs no more than the least size held; content that cannot is laid
    // out whole and clipped.
    const wxSize floor = !sizer && least.IsFullySpecified() && scrollscontent(only)
                             ? reachableclientsize(window, least)
                             : least;
    const wxSize client = window->GetClientSize();
    const wxSize whole(std::max(client.x, floor.x), std::max(client.y, floor.y));
    if (sizer)
        sizer->SetDimension(wxPoint(0, 0), whole);
    else
        only->SetSize(wxRect(wxPoint(0, 0), whole));
    return true;
}

BEGIN_EVENT_TABLE(ToolFrame, wxFrame)
EVT_ACTIVATE(ToolFrame::onactivate)
EVT_CHILD_FOCUS(ToolFrame::onchildfocus)
END_EVENT_TABLE()

ToolFrame::ToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name) {
    // Every size change lays the content out through Layout, a window of one child too, so that
    // its least size is held as it changes.
    SetAutoLayout(true);
}

bool ToolFrame::Show(bool show) {
    if (show)
        keepclientsize(this);
    return wxFrame::Show(show);
}

bool ToolFrame::Layout() {
    return layoutwhole(this);
}

bool ToolFrame::Enable(bool enable) {
    const bool changed = wxFrame::Enable(enable);
    if (!changed)
        return false;
    // Insensitive, the window has no control with the focus any more.
    if (!enable)
        m_bFocusArrived = false;
    else if (IsActive())
        CallAfter(&ToolFrame::keepfocus);
    return true;
}

namespace {

// A control of the window that can take the focus now.
bool focusable(const wxWindow* control, const wxWindow* window) {
    return control && control != window && window->IsDescendant(const_cast<wxWindow*>(control)) &&
           control->IsShownOnScreen() && control->IsEnabled() && control->CanAcceptFocus();
}

} // namespace

void ToolFrame::keepfocus() {
    // A control that got the focus since the window was last inactive or insensitive has it.
    if (IsBeingDeleted() || !IsActive() || !IsEnabled() || m_bFocusArrived)
        return;
    wxWindow* target = m_pLastFocus;
    if (!focusable(target, this))
        target = GetDefaultItem();
    if (focusable(target, this))
        target->SetFocus();
}

void ToolFrame::onchildfocus(wxChildFocusEvent& event) {
    event.Skip();
    m_pLastFocus = event.GetWindow();
    m_bFocusArrived = true;
}

void ToolFrame::createhelpmenubar(int helpid, const wxString& helplabel) {
    auto* bar = new wxMenuBar;
    auto* help = new wxMenu;
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager()) {
            manager->addframe(this, bar, true, 0);
            manager->updatewindowmenus(0);
        }
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
    // The entry goes into this menu only, never onto another window's tool bar.
    wxMenu* previousmenu = global_pMenu;
    wxToolBar* previousbar = global_pToolBar;
    global_pToolBar = nullptr;
    setmenu(help);
    setmenuitem(helpid, helplabel, wxString(), wxT("F1"), wxString(), wxString());
    setmenu(previousmenu);
    global_pToolBar = previousbar;
}

void ToolFrame::onactivate(wxActivateEvent& event) {
    event.Skip();
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->markactiveframe(event.GetActive() ? this : nullptr);
    // The toolkit gives the window's focused control the focus again as it activates the window,
    // before wx tells of the activation; without one, the window gives it (keepfocus).
    if (event.GetActive())
        CallAfter(&ToolFrame::keepfocus);
    else
        m_bFocusArrived = false;
}

int MenuLoopWatch::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN) {
        ++m_iDepth;
        m_menuisopen = true;
    } else if (type == wxEVT_MENU_CLOSE && m_iDepth > 0) {
        m_menuisopen = --m_iDepth > 0;
    } else if (type == wxEVT_DESTROY && m_iDepth > 0) {
        // A window closed while its menu was open never hears that menu close; left counted,
        // Escape would close no dialog or tool frame for the rest of the session.
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (window && window->IsTopLevel()) {
            m_iDepth = 0;
            m_menuisopen = false;
        }
    }
    return Event_Skip;
}

bool MyDialog::Show(bool show) {
    if (show) {
        keepclientsize(this);
        preparefirstshow(this);
    }
    return wxDialog::Show(show);
}

bool MyDialog::Layout() {
    return layoutwhole(this);
}

bool MyDialog::IsEscapeKey(const wxKeyEvent& event) {
    if (MenuLoopWatch::m_menuisopen || HinderEscapeClose())
        return false;
    return wxDialog::IsEscapeKey(event);
}
