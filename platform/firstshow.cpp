#include "firstshow.h"

#include <wx/toplevel.h>

#include <dlfcn.h>

namespace {

// GTK's GtkAllocation; the program is built without GTK's headers, and wx has loaded GTK.
struct Allocation {
    int x;
    int y;
    int width;
    int height;
};
using SetAllocation = void (*)(void*, const Allocation*);
using GetRealized = int (*)(void*);

template <typename Function> Function gtkfunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

void preparefirstshow(wxTopLevelWindow* window) {
#ifdef __WXGTK__
    static const auto setallocation = gtkfunction<SetAllocation>("gtk_widget_set_allocation");
    static const auto realized = gtkfunction<GetRealized>("gtk_widget_get_realized");
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (!setallocation || !realized || !widget || window->IsShown() || realized(widget))
        return;
    const wxSize size = window->GetSize();
    if (size.x <= 1 || size.y <= 1)
        return;
    const Allocation allocation{0, 0, size.x, size.y};
    setallocation(widget, &allocation);
#else
    (void)window;
#endif
}
