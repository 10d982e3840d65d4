#include "helpcontroller.h"

#include "cmnapp.h"
#include "framemanager.h"

#include <wx/html/helpwnd.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(HelpFrame, wxHtmlHelpFrame);

BEGIN_EVENT_TABLE(HelpFrame, wxHtmlHelpFrame)
EVT_ACTIVATE(HelpFrame::onactivate)
EVT_CLOSE(HelpFrame::onclose)
END_EVENT_TABLE()

namespace {

FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

} // namespace

void HelpFrame::registerframe() {
    FrameManager* manager = framemanager();
    if (m_bRegistered || !manager)
        return;
    manager->addframe(this, nullptr, true, 0);
    manager->setwindowmenulabel(this, _("Help"));
    manager->updatewindowmenus(0);
    manager->setzoomsize(this);
    manager->markactiveframe(this);
    m_bRegistered = true;
}

void HelpFrame::onactivate(wxActivateEvent& event) {
    if (FrameManager* manager = framemanager())
        manager->markactiveframe(event.GetActive() ? this : nullptr);
    // The library's own handling gives the page the keyboard focus.
    wxHtmlHelpFrame::OnActivate(event);
}

void HelpFrame::onclose(wxCloseEvent& event) {
    if (m_bRegistered)
        if (FrameManager* manager = framemanager())
            manager->removeframe(this);
    m_bRegistered = false;
    // The library stores the window's place and lets the controller forget it.
    wxHtmlHelpFrame::OnCloseWindow(event);
}

wxHtmlHelpFrame* HelpController::CreateHelpFrame(wxHtmlHelpData* data) {
    auto* frame = new HelpFrame(data);
    frame->SetController(this);
    frame->SetTitleFormat(m_titleFormat);
    frame->Create(m_parentWindow, wxID_ANY, wxEmptyString, m_FrameStyle, m_Config, m_ConfigRoot);
    frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
    m_helpFrame = frame;
    return frame;
}

wxWindow* HelpController::CreateHelpWindow() {
    wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
    if (HelpFrame* frame = gethelpframe())
        frame->registerframe();
    return window;
}
