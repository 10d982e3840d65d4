#include "ticketwindows.h"

#include "formateditor.h"
#include "poolsview.h"
#include "windowregistry.h"

#include "docmanager.h"

void registerticketwindows() {
    registerwindowfactory(WindowKind::DistributionView,
                          [](const WindowRequest&) -> wxObject* { return new PoolsView; });
    registerwindowfactory(WindowKind::FormatEditor, [](const WindowRequest& request) -> wxObject* {
        auto* manager = dynamic_cast<FormatDocumentManager*>(request.manager);
        if (!manager)
            return nullptr;
        return new FormatEditor(manager, dynamic_cast<wxFrame*>(request.parent), request.id,
                                request.title, request.position, request.size);
    });
}
