#include "toolframe.h"

#include "cmnapp.h"
#include "firstshow.h"
#include "framemanager.h"
#include "shellhelpers.h"

#include <wx/menu.h>
#include <wx/sizer.h>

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

bool layoutwhole(wxTopLevelWindow* window) {
    if (!window || window->IsBeingDeleted())
        return false;
    const wxSize client = window->GetClientSize();
    const auto atleast = [client](const wxSize& least) {
        return wxSize(std::max(client.x, least.x), std::max(client.y, least.y));
    };
    if (wxSizer* sizer = window->GetSizer()) {
        sizer->SetDimension(wxPoint(0, 0), atleast(sizer->GetMinSize()));
        return true;
    }
    // The one child that fills the window, as wx finds it: not a window of its own, not a bar.
    const auto* frame = dynamic_cast<const wxFrame*>(window);
    wxWindow* only = nullptr;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() ||
            (frame && (child == frame->GetMenuBar() || child == frame->GetToolBar() ||
                       child == frame->GetStatusBar())))
            continue;
        if (only)
            return false;
        only = child;
    }
    if (!only || !only->IsShown())
        return false;
    wxSize least = only->GetMinSize();
    if (wxSizer* inner = only->GetSizer())
        least.IncTo(only->ClientToWindowSize(inner->GetMinSize()));
    only->SetSize(wxRect(wxPoint(0, 0), atleast(least)));
    return true;
}

BEGIN_EVENT_TABLE(ToolFrame, wxFrame)
EVT_ACTIVATE(ToolFrame::onactivate)
END_EVENT_TABLE()

ToolFrame::ToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name) {}

bool ToolFrame::Show(bool show) {
    if (show)
        keepclientsize(this);
    return wxFrame::Show(show);
}

bool ToolFrame::Layout() {
    return layoutwhole(this);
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
}

int MenuLoopWatch::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN) {
        ++m_iDepth;
        m_menuisopen = true;
    } else if (type == wxEVT_MENU_CLOSE && m_iDepth > 0) {
        m_menuisopen = --m_iDepth > 0;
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
