#include "toolframe.h"

#include "cmnapp.h"
#include "framemanager.h"

bool MenuLoopWatch::m_menuisopen = false;

BEGIN_EVENT_TABLE(ToolFrame, wxFrame)
EVT_ACTIVATE(ToolFrame::onactivate)
END_EVENT_TABLE()

ToolFrame::ToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name) {}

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
