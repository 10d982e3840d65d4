#include "scrollbars.h"

#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/window.h>

void keepscrollbarsbeside(wxWindow* window) {
#ifdef __WXGTK__
    // wx makes a window with scroll bars a GtkScrolledWindow around its area.
    using SetOverlay = void (*)(void*, int);
    using IsA = int (*)(void*, unsigned long);
    using TypeOf = unsigned long (*)();
    static const auto setoverlay =
        gtkfunction<SetOverlay>("gtk_scrolled_window_set_overlay_scrolling");
    static const auto isa = gtkfunction<IsA>("g_type_check_instance_is_a");
    static const auto scrolledtype = gtkfunction<TypeOf>("gtk_scrolled_window_get_type");
    if (!setoverlay || !isa || !scrolledtype) {
        reporthookfailure("scroll bars beside",
                          wxT("GTK's scrolled window functions were not found"));
        return;
    }
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (widget && isa(widget, scrolledtype()))
        setoverlay(widget, 0);
#else
    (void)window;
#endif
}
