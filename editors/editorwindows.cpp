#include "editorwindows.h"

#include "inputframe.h"
#include "poolsdocument.h"
#include "windowregistry.h"

void registereditorwindows() {
    registerwindowfactory(WindowKind::Input, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        auto* frame = new InputFrame(document, request.parent, request.id, request.title,
                                     request.position, request.size);
        frame->loadgrid();
        return frame;
    });
}
