/*
 * Registers factories for the distribution view and the format editor with the shell. It also
 * hooks the format document's save so that the app drops its print format when the saved file is
 * the one it prints with.
 */
#include "ticketwindows.h"

#include "docmanager.h"
#include "formateditor.h"
#include "poolsapp.h"
#include "poolsview.h"
#include "ticketformatdocument.h"
#include "windowregistry.h"

#include <wx/filename.h>

void registerticketwindows() {
    registerwindowfactory(WindowKind::DistributionView,
                          [](const WindowRequest&) -> wxObject* { return new PoolsView; });
    // A saved print format is read again at the next print.
    TicketFormatDocument::setonsaved([](const wxString& path) {
        PoolsApp* app = getpoolsapp();
        // Paths are compared as files with SameAs, not as strings, and an empty format file name
        // never matches.
        if (app && !app->getticketformatfile().empty() &&
            wxFileName(path).SameAs(wxFileName(app->getticketformatfile())))
            app->dropprintformat();
    });
    registerwindowfactory(WindowKind::FormatEditor, [](const WindowRequest& request) -> wxObject* {
        auto* manager = dynamic_cast<FormatDocumentManager*>(request.manager);
        // The editor needs a FormatDocumentManager; any other manager yields no window.
        if (!manager)
            return nullptr;
        // A parent that is not a wxFrame reaches the editor as null.
        return new FormatEditor(manager, dynamic_cast<wxFrame*>(request.parent), request.id,
                                request.title, request.position, request.size);
    });
}
