/*
 * Builds the options window for one pools document, or for the defaults of new documents when the
 * defaults flag is set. The constructor picks the page type from that flag, loads the page, sizes
 * the frame to the page's content and gives the resulting size to the frame manager. Help, keys
 * and closing all pass through the page, and closing also removes the frame from the manager.
 * registeroptionswindow lets the registry build the window only for requests whose document is a
 * PoolsDocument.
 */
#include "optionsframe.h"
#include "commandids.h"

#include "cmnapp.h"
#include "documentoptionspanel.h"
#include "framemanager.h"
#include "poolsdocument.h"
#include "resources.h"
#include "shellhelpers.h"
#include "windowregistry.h"

#include <wx/menu.h>

BEGIN_EVENT_TABLE(OptionsFrame, ToolFrame)
EVT_MENU(ID_OPTIONSFRAME_HELP, OptionsFrame::onhelp)
EVT_CLOSE(OptionsFrame::onclosewindow)
EVT_CHAR_HOOK(OptionsFrame::oncharhook)
END_EVENT_TABLE()

OptionsFrame::OptionsFrame(PoolsDocument* document, bool defaults, wxWindow* parent, wxWindowID id,
                           const wxString& title, const wxPoint& pos, const wxSize& size)
    : ToolFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, wxT("frame")),
      m_pDocument(document) {
    // This calls the override below, which replaces the passed title with one made from the
    // document's name.
    if (m_pDocument)
        SetTitle(title);
    createhelpmenubar(ID_OPTIONSFRAME_HELP,
                      defaults ? _("&Help (Default Options)") : _("&Help (Options)"));
    SetIcon(getresourceicon(wxT("fussball2")));

    // The defaults page gets no document.
    if (defaults)
        m_pPage =
            new DefaultDocumentOptionsPanel(nullptr, this, wxID_ANY, wxPoint(0, 0), wxSize(50, 50),
                                            wxTAB_TRAVERSAL, wxT("dialogBox"));
    else
        m_pPage = new DocumentOptionsPanel(document, this, wxID_ANY, wxPoint(0, 0), wxSize(50, 50),
                                           wxTAB_TRAVERSAL, wxT("dialogBox"));
    // The page is loaded before it is measured, so the frame fits the controls as they are filled.
    m_pPage->reload();
    // The page's sizers know what the platform's fonts need.
    sizetocontent(this, m_pPage->contentsize());
    Layout();
    CmnApp* app = getcmnapp();
    if (FrameManager* manager = app ? app->getframemanager() : nullptr)
        manager->setzoomsize(this);
    m_pPage->reloadsorting();
}

void OptionsFrame::SetTitle(const wxString& title) {
    ToolFrame::SetTitle(m_pDocument ? m_pDocument->makewindowtitle(_(": Options")) : title);
}

void OptionsFrame::reload() {
    m_pPage->reloadsorting();
}

void OptionsFrame::onhelp(wxCommandEvent&) {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(m_pPage->helpcommand());
}

// The page forgets the frame and the manager drops it first; Skip then lets the default close
// handling go on.
void OptionsFrame::onclosewindow(wxCloseEvent& event) {
    m_pPage->forgetframe();
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->removeframe(this);
    event.Skip();
}

// Every key the frame hooks goes to the page, which decides what to do with it.
void OptionsFrame::oncharhook(wxKeyEvent& event) {
    m_pPage->oncharhook(event);
}

void registeroptionswindow() {
    // A request whose document is no PoolsDocument yields nullptr, so no window is made for it.
    registerwindowfactory(WindowKind::Options, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        // The window makes its title from the document's name.
        return new OptionsFrame(document, false, request.parent, ID_OPTIONSFRAME, wxString(),
                                wxPoint(100, 50), wxSize(665, 303));
    });
}
