#include "conditionswindows.h"

#include "conditionsframe.h"
#include "poolsdocument.h"
#include "windowregistry.h"

void registerconditionswindows() {
    registerwindowfactory(WindowKind::Conditions, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        return new ConditionsFrame(document, request.parent, request.id, request.title,
                                   request.position, request.size);
    });
    registerwindowfactory(
        WindowKind::DefaultConditions, [](const WindowRequest& request) -> wxObject* {
            return new ConditionsFrame(nullptr, request.parent, request.id, request.title,
                                       request.position, request.size);
        });
}
