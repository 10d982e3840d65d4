#include "hiddenplace.h"

#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/toplevel.h>

void askhiddenplace(wxTopLevelWindow* window) {
#ifdef __WXGTK__
    using Move = void (*)(void*, int, int);
    using GetRealized = int (*)(void*);
    static const auto move = gtkfunction<Move>("gtk_window_move");
    static const auto realized = gtkfunction<GetRealized>("gtk_widget_get_realized");
    if (!move || !realized) {
        reporthookfailure("hidden place",
                          wxT("gtk_window_move or gtk_widget_get_realized was not found"));
        return;
    }
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    // A window never shown is not realized yet: the window manager places it the first time.
    if (!widget || window->IsShown() || !realized(widget))
        return;
    // wx hands GTK the same coordinates when it moves a top-level window itself.
    const wxPoint place = window->GetPosition();
    move(widget, place.x, place.y);
#else
    (void)window;
#endif
}
