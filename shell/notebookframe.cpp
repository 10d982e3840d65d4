#include "notebookframe.h"
#include "commandids.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "optionspanel.h"
#include "shellhelpers.h"

#include <wx/menu.h>

BEGIN_EVENT_TABLE(MyNotebookFrame, ToolFrame)
EVT_MENU(ID_NOTEBOOKFRAME_HELP, MyNotebookFrame::onhelpcommand)
EVT_CLOSE(MyNotebookFrame::OnCloseWindow)
EVT_CHAR_HOOK(MyNotebookFrame::oncharhook)
END_EVENT_TABLE()

MyNotebookFrame::MyNotebookFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : ToolFrame(parent, id, title, pos, size, style, name) {
    createhelpmenubar(ID_NOTEBOOKFRAME_HELP, _("&Help"));
}

void MyNotebookFrame::reloadpages() {
    if (m_pNotebook)
        m_pNotebook->reloadpages();
}

void MyNotebookFrame::refreshchangemarks() {
    if (m_pNotebook)
        m_pNotebook->refreshchangemarks();
}

void MyNotebookFrame::focuscurrentpage() {
    if (wxWindow* page = m_pNotebook ? m_pNotebook->GetCurrentPage() : nullptr)
        page->SetFocus();
}

void MyNotebookFrame::onhelpcommand(wxCommandEvent&) {
    showhelp();
}

void MyNotebookFrame::OnCloseWindow(wxCloseEvent& event) {
    onclosing();
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->removeframe(this);
    event.Skip();
}

void MyNotebookFrame::oncharhook(wxKeyEvent& event) {
    // A notebook without a selected page swallows the keys.
    if (auto* page =
            m_pNotebook ? dynamic_cast<OptionsPanel*>(m_pNotebook->GetCurrentPage()) : nullptr)
        page->onchar(event);
}
