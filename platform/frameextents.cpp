#include "frameextents.h"

#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <set>

namespace {

#ifdef __WXGTK__
// GDK's and Xlib's types as far as the filter needs them; the program is built without their
// headers, and wx has loaded GTK.
using AddFilter = void (*)(void*, int (*)(void*, void*, void*), void*);
using GetWindow = void* (*)(void*);
using GetXid = unsigned long (*)(void*);
using GetMapped = int (*)(void*);
using AtomByName = unsigned long (*)(const char*);
using GetDisplay = void* (*)();
using DisplayType = unsigned long (*)();
using IsA = int (*)(void*, unsigned long);

// The start of every event of the window system that the filter looks at: XPropertyEvent,
// XMapEvent and XDestroyWindowEvent. A property event names its window in the first window
// field, the others in the second.
struct WindowEvent {
    int type;
    unsigned long serial;
    int sendevent;
    void* display;
    unsigned long window;
    unsigned long atomorwindow;
};

constexpr int kDestroyNotify = 17;
constexpr int kMapNotify = 19;
constexpr int kPropertyNotify = 28;
constexpr int kFilterContinue = 0;
constexpr int kFilterRemove = 2;

unsigned long g_extentsatom = 0;

// The windows the window manager has framed and shown since they were made: a window that was
// never shown waits for its first report (wx holds its first show back until it comes).
std::set<unsigned long>& shownwindows() {
    static std::set<unsigned long> windows;
    return windows;
}

// Whether GTK has the top-level window of the X window hidden; also when wx no longer has it.
bool hidden(unsigned long xid) {
    static const auto gdkwindow = gtkfunction<GetWindow>("gtk_widget_get_window");
    static const auto getxid = gtkfunction<GetXid>("gdk_x11_window_get_xid");
    static const auto mapped = gtkfunction<GetMapped>("gtk_widget_get_mapped");
    for (wxWindow* window : wxTopLevelWindows) {
        void* widget = window->GetHandle();
        void* own = widget ? gdkwindow(widget) : nullptr;
        if (own && getxid(own) == xid)
            return !mapped(widget);
    }
    return true;
}

// Runs on every event of the window system before GDK hands it on, and so before wx reads it.
int filter(void* xevent, void*, void*) {
    const auto* event = static_cast<const WindowEvent*>(xevent);
    switch (event->type) {
    case kMapNotify:
        shownwindows().insert(event->atomorwindow);
        return kFilterContinue;
    case kDestroyNotify:
        shownwindows().erase(event->atomorwindow);
        return kFilterContinue;
    case kPropertyNotify:
        // What the window manager says of a window it shows, or is yet to show, goes to wx.
        if (event->atomorwindow != g_extentsatom || !shownwindows().count(event->window) ||
            !hidden(event->window))
            return kFilterContinue;
        return kFilterRemove;
    default:
        return kFilterContinue;
    }
}
#endif

} // namespace

void ignoreleavingframeextents() {
#ifdef __WXGTK__
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    constexpr const char* kHook = "decorations of a window going away";
    const auto addfilter = gtkfunction<AddFilter>("gdk_window_add_filter");
    const auto atombyname = gtkfunction<AtomByName>("gdk_x11_get_xatom_by_name");
    if (!addfilter || !atombyname || !gtkfunction<GetWindow>("gtk_widget_get_window") ||
        !gtkfunction<GetXid>("gdk_x11_window_get_xid") ||
        !gtkfunction<GetMapped>("gtk_widget_get_mapped")) {
        reporthookfailure(kHook, wxT("GDK's X11 functions were not found"));
        return;
    }
    // Only an X11 display has frame extents to report.
    const auto display = gtkfunction<GetDisplay>("gdk_display_get_default");
    const auto x11type = gtkfunction<DisplayType>("gdk_x11_display_get_type");
    const auto isa = gtkfunction<IsA>("g_type_check_instance_is_a");
    if (!display || !x11type || !isa || !display() || !isa(display(), x11type()))
        return;
    g_extentsatom = atombyname("_NET_FRAME_EXTENTS");
    addfilter(nullptr, filter, nullptr);
#endif
}
