#include "firstshow.h"

#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <memory>

namespace {

// GTK's GtkAllocation; the program is built without GTK's headers, and wx has loaded GTK.
struct Allocation {
    int x;
    int y;
    int width;
    int height;
};
using SetAllocation = void (*)(void*, const Allocation*);
using GetAllocation = void (*)(void*, Allocation*);
using GetRealized = int (*)(void*);
using GetWindowSize = void (*)(void*, int*, int*);

constexpr const char* kHook = "first show";

} // namespace

void preparefirstshow(wxTopLevelWindow* window) {
#ifdef __WXGTK__
    static const auto setallocation = gtkfunction<SetAllocation>("gtk_widget_set_allocation");
    static const auto getallocation = gtkfunction<GetAllocation>("gtk_widget_get_allocation");
    static const auto realized = gtkfunction<GetRealized>("gtk_widget_get_realized");
    static const auto windowsize = gtkfunction<GetWindowSize>("gtk_window_get_size");
    if (!setallocation || !getallocation || !realized || !windowsize) {
        reporthookfailure(kHook, wxT("GTK's allocation functions were not found"));
        return;
    }
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (!widget || window->IsShown() || realized(widget))
        return;
    // The size GTK gives the window itself: the frame's size less the decorations wx knows of.
    // A dialog keeps its whole size: wx sizes it from a guess made before GTK's styles apply and
    // fits it again once shown, and laid out at that guess at once, a list in it is squeezed below
    // its scroll bar's minimum (a Gtk-CRITICAL).
    wxSize size = window->GetSize();
    if (!dynamic_cast<wxDialog*>(window))
        windowsize(widget, &size.x, &size.y);
    if (size.x <= 1 || size.y <= 1)
        return;
    const Allocation allocation{0, 0, size.x, size.y};
    setallocation(widget, &allocation);
    Allocation taken{};
    getallocation(widget, &taken);
    if (taken.width != size.x || taken.height != size.y)
        reporthookfailure(kHook, wxT("GTK did not take the frame's size as its allocation"));
#else
    (void)window;
#endif
}

void keepplaceoverfirstshow(wxTopLevelWindow* window) {
#ifdef __WXGTK__
    static const auto windowsize = gtkfunction<GetWindowSize>("gtk_window_get_size");
    if (!windowsize) {
        reporthookfailure("place over first show", wxT("gtk_window_get_size was not found"));
        return;
    }
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (!widget || window->IsShown())
        return;
    struct Place {
        wxRect wanted;
        // The size GTK gives the window itself, without decorations.
        wxSize toolkit;
        bool settled = false;
    };
    auto place = std::make_shared<Place>();
    place->wanted = window->GetRect();
    windowsize(widget, &place->toolkit.x, &place->toolkit.y);
    window->Bind(wxEVT_SIZE, [window, widget, place](wxSizeEvent& event) {
        event.Skip();
        if (place->settled)
            return;
        wxSize toolkit;
        windowsize(widget, &toolkit.x, &toolkit.y);
        // Until wx counts decorations, it knows none; a window manager that never tells them
        // leaves the window as it is.
        if (window->GetSize() == toolkit)
            return;
        place->settled = true;
        // Grown by decorations wx learnt of late: GTK's own size is still the one it showed the
        // window at, and the window stands where it was put. A user's move or resize changes one
        // of them.
        if (window->GetSize() != place->wanted.GetSize() && toolkit == place->toolkit &&
            window->GetPosition() == place->wanted.GetPosition()) {
            // Not from within wx's own size event, and only if nothing placed or sized the
            // window since.
            window->CallAfter([window, wanted = place->wanted, grown = window->GetRect()] {
                if (window->GetRect() == grown)
                    window->SetSize(wanted);
            });
        }
    });
#else
    (void)window;
#endif
}
