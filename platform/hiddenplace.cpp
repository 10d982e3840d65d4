#include "hiddenplace.h"

#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/toplevel.h>

void askhiddenplace(wxTopLevelWindow* window) {
#ifdef __WXGTK__
    using Move = void (*)(void*, int, int);
    static const auto move = gtkfunction<Move>("gtk_window_move");
    if (!move) {
        reporthookfailure("hidden place", wxT("gtk_window_move was not found"));
        return;
    }
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (!widget || window->IsShown())
        return;
    // wx hands GTK the same coordinates when it moves a top-level window itself.
    const wxPoint place = window->GetPosition();
    move(widget, place.x, place.y);
#else
    (void)window;
#endif
}
