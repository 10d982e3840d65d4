#include "documenttoolwindow.h"

#include "shellhelpers.h"

#include <wx/toplevel.h>

namespace {

wxTopLevelWindow* toplevel(DocumentToolWindow* window) {
    return dynamic_cast<wxTopLevelWindow*>(window);
}

} // namespace

DocumentToolWindow::~DocumentToolWindow() = default;

bool DocumentToolWindow::queryclose() {
    closewindow();
    return true;
}

void DocumentToolWindow::showwindow() {
    if (wxTopLevelWindow* window = toplevel(this))
        window->Show(true);
}

void DocumentToolWindow::raisewindow() {
    putframetofront(toplevel(this));
}

void DocumentToolWindow::closewindow() {
    if (wxTopLevelWindow* window = toplevel(this))
        window->Close(true);
}

void DocumentToolWindow::destroywindow() {
    if (wxTopLevelWindow* window = toplevel(this))
        window->Destroy();
}
