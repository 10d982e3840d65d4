#include "toolframe.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "shellhelpers.h"

#include <wx/menu.h>

bool MenuLoopWatch::m_menuisopen = false;

void keepclientsize(wxTopLevelWindow* window) {
    if (!window || window->IsShown())
        return;
    // Setting the client size is what tells wx to show the window at once, framed around it.
    window->SetClientSize(window->GetClientSize());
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

bool MyDialog::IsEscapeKey(const wxKeyEvent& event) {
    if (MenuLoopWatch::m_menuisopen || HinderEscapeClose())
        return false;
    return wxDialog::IsEscapeKey(event);
}
