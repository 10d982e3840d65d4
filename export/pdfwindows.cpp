#include "pdfwindows.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "pdfexport.h"
#include "pdfformatdialog.h"
#include "poolsdocument.h"
#include "windowregistry.h"

void registerpdfwindows() {
    setpdfexporter(exportpoolspdf);
    registerwindowfactory(WindowKind::PdfFormat, [](const WindowRequest& request) -> wxObject* {
        if (!request.document)
            return nullptr;
        auto* dialog = new PdfFormatDialog(request.title, request.parent, request.document, false,
                                           request.position);
        dialog->createpages();
        dialog->loadvalues();
        if (!dialog->selectpasswordpage())
            dialog->selectpage(0);
        dialog->Centre();
        return dialog;
    });
    registerwindowfactory(
        WindowKind::DefaultPdfFormat, [](const WindowRequest& request) -> wxObject* {
            auto* frame = new DefaultPdfFormatFrame(request.title, request.parent);
            frame->createpages();
            frame->loadvalues();
            frame->selectpage(0);
            frame->Show(true);
            if (CmnApp* app = getcmnapp())
                if (FrameManager* manager = app->getframemanager())
                    manager->setzoomsize(frame);
            return frame;
        });
}
