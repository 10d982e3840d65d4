#include "editorwindows.h"

#include "inputframe.h"
#include "overbettingframe.h"
#include "poolingframe.h"
#include "poolsdocument.h"
#include "profilterframe.h"
#include "statictexts.h"
#include "stdfilterframe.h"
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
    registerwindowfactory(
        WindowKind::StandardFilter, [](const WindowRequest& request) -> wxObject* {
            auto* document = dynamic_cast<PoolsDocument*>(request.document);
            if (!document)
                return nullptr;
            auto* frame = new StdFilterFrame(
                document, document->m_pStdFilterSet, 30, 0, wxGetTranslation(strAddFilter),
                wxGetTranslation(strAddFilterHelp), wxT("Standard Filter"),
                _("&Help (Standard Filter)"), _("displays help on standard filter"), request.parent,
                request.id, request.title, request.position, request.size);
            frame->loadgrid();
            return frame;
        });
    registerwindowfactory(
        WindowKind::ProfessionalFilter, [](const WindowRequest& request) -> wxObject* {
            auto* document = dynamic_cast<PoolsDocument*>(request.document);
            if (!document)
                return nullptr;
            auto* frame = new ProFilterFrame(
                document, document->m_pProFilterSet, 30, 0, wxGetTranslation(strAddFilter),
                wxGetTranslation(strAddFilterHelp), wxT("Professional Filter"),
                _("&Help (Professional Filter)"), _("displays help on professional filter"),
                request.parent, request.id, request.title, request.position, request.size);
            frame->loadgrid();
            return frame;
        });
    registerwindowfactory(WindowKind::Pooling, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        return new PoolingFrame(request.title, request.parent, document, false, request.position);
    });
    registerwindowfactory(
        WindowKind::DefaultPooling, [](const WindowRequest& request) -> wxObject* {
            return new PoolingFrame(request.title, request.parent, nullptr, true, request.position);
        });
    registerwindowfactory(
        WindowKind::OverUnderbetting, [](const WindowRequest& request) -> wxObject* {
            auto* document = dynamic_cast<PoolsDocument*>(request.document);
            if (!document)
                return nullptr;
            return new OverbettingFrame(request.title, request.parent, document, request.position);
        });
}
