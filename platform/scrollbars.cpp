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
    constexpr const char* kHook = "scroll bars beside";
    if (!setoverlay || !isa || !scrolledtype) {
        reporthookfailure(kHook, wxT("GTK's scrolled window functions were not found"));
        return;
    }
    // Said, not passed over: a window made without scroll bars, or a wx that no longer wraps a
    // scrolled window in GTK's, would leave the bars over the content unnoticed.
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (!widget || !isa(widget, scrolledtype())) {
        reporthookfailure(kHook, wxT("the window is no GTK scrolled window"));
        return;
    }
    setoverlay(widget, 0);
#else
    (void)window;
#endif
}

void layoutchildrenagain(wxWindow* scrolled) {
#ifdef __WXGTK__
    using QueueResize = void (*)(void*);
    static const auto queueresize = gtkfunction<QueueResize>("gtk_widget_queue_resize");
    if (!queueresize) {
        reporthookfailure("children laid out after a scroll",
                          wxT("GTK's gtk_widget_queue_resize was not found"));
        return;
    }
    if (!scrolled)
        return;
    for (wxWindow* child : scrolled->GetChildren())
        if (void* widget = child->GetHandle())
            queueresize(widget);
#else
    (void)scrolled;
#endif
}

#ifdef __WXGTK__
namespace {

struct WidgetVisibility {
    using Get = int (*)(void*);
    using Set = void (*)(void*, int);
    using Callback = void (*)(void*, void*);
    using ForAll = void (*)(void*, Callback, void*);
    using IsA = int (*)(void*, unsigned long);
    using TypeOf = unsigned long (*)();
    Get getvisible = gtkfunction<Get>("gtk_widget_get_visible");
    Set setvisible = gtkfunction<Set>("gtk_widget_set_visible");
    Get getchildvisible = gtkfunction<Get>("gtk_widget_get_child_visible");
    Set setchildvisible = gtkfunction<Set>("gtk_widget_set_child_visible");
    ForAll forall = gtkfunction<ForAll>("gtk_container_forall");
    IsA isa = gtkfunction<IsA>("g_type_check_instance_is_a");
    TypeOf containertype = gtkfunction<TypeOf>("gtk_container_get_type");

    bool found() const {
        return getvisible && setvisible && getchildvisible && setchildvisible && forall && isa &&
               containertype;
    }
};

const WidgetVisibility& widgetvisibility() {
    static const WidgetVisibility functions;
    return functions;
}

} // namespace
#endif

HiddenChildrenMovable::HiddenChildrenMovable(wxWindow* scrolled) {
#ifdef __WXGTK__
    const WidgetVisibility& gtk = widgetvisibility();
    if (!gtk.found()) {
        reporthookfailure("hidden children scrolled",
                          wxT("GTK's widget visibility functions were not found"));
        return;
    }
    if (void* area = scrolled ? static_cast<void*>(scrolled->GetHandle()) : nullptr)
        gtk.forall(area, &HiddenChildrenMovable::keepmovable, this);
#else
    (void)scrolled;
#endif
}

void HiddenChildrenMovable::keepmovable(void* widget, void* self) {
#ifdef __WXGTK__
    // wx moves every widget inside the scrolled area, the parts of GTK's own widgets too.
    const WidgetVisibility& gtk = widgetvisibility();
    auto* movable = static_cast<HiddenChildrenMovable*>(self);
    if (!gtk.getvisible(widget)) {
        const bool childvisible = gtk.getchildvisible(widget) != 0;
        // Unmapped first, so that being shown maps nothing.
        gtk.setchildvisible(widget, 0);
        gtk.setvisible(widget, 1);
        movable->m_aHidden.push_back({widget, childvisible});
    }
    if (gtk.isa(widget, gtk.containertype()))
        gtk.forall(widget, &HiddenChildrenMovable::keepmovable, self);
#else
    (void)widget;
    (void)self;
#endif
}

HiddenChildrenMovable::~HiddenChildrenMovable() {
#ifdef __WXGTK__
    const WidgetVisibility& gtk = widgetvisibility();
    for (auto hidden = m_aHidden.rbegin(); hidden != m_aHidden.rend(); ++hidden) {
        gtk.setvisible(hidden->widget, 0);
        gtk.setchildvisible(hidden->widget, hidden->childvisible ? 1 : 0);
    }
#endif
}
