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
    wxTopLevelWindow* window = toplevel(this);
    if (!window)
        return;
    // A frame that closed just before can leave wx believing that frames have no decorations
    // (the window manager takes them away as it hides the frame). A new frame would then be
    // sized for no decorations and squeezed when the real ones arrive, which GTK's layout
    // refuses; the parent's decorations are the ones this frame gets.
    const auto& own = window->m_decorSize;
    if (own.left == 0 && own.right == 0 && own.top == 0 && own.bottom == 0)
        if (auto* parent =
                dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window->GetParent()))) {
            const auto& known = parent->m_decorSize;
            if (known.left || known.right || known.top || known.bottom) {
                const wxSize size = window->GetSize();
                window->m_decorSize = known;
                window->SetSize(size);
            }
        }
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
