#pragma once
// What GTK shows, read from the toolkit itself rather than from what wx stores: the tests of our
// hooks into the toolkit check through these that a hook still takes effect. The program is
// built without GTK's headers; wx has loaded GTK.

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

#include <dlfcn.h>

namespace gtkreadback {

template <typename Function> Function function(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

inline void* widget(const wxWindow* window) {
    return window ? static_cast<void*>(window->GetHandle()) : nullptr;
}

inline wxString text(const char* utf8) {
    return utf8 ? wxString::FromUTF8(utf8) : wxString(wxT("(none)"));
}

// GTK's response ids.
constexpr int kResponseAccept = -3;
constexpr int kResponseOk = -5;
constexpr int kResponseCancel = -6;
constexpr int kResponseYes = -8;
constexpr int kResponseNo = -9;

// The label a GtkButton shows; a stock button answers its stock id ("gtk-cancel").
inline wxString buttonlabel(void* button) {
    static const auto get = function<const char* (*)(void*)>("gtk_button_get_label");
    return get && button ? text(get(button)) : wxString(wxT("(none)"));
}

inline wxString buttonlabel(const wxWindow* button) {
    return buttonlabel(widget(button));
}

// The label of the button of a GtkDialog (a desktop message box) that gives the response.
inline wxString dialogbuttonlabel(const wxWindow* dialog, int response) {
    static const auto find = function<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
    void* button = find && widget(dialog) ? find(widget(dialog), response) : nullptr;
    return buttonlabel(button);
}

inline void respond(const wxWindow* dialog, int response) {
    static const auto send = function<void (*)(void*, int)>("gtk_dialog_response");
    if (send && widget(dialog))
        send(widget(dialog), response);
}

// The text a GtkLabel shows, its mnemonic mark taken out: of the widget itself or of the label
// inside it (a check box, a button, a menu item).
inline wxString labeltext(void* widget) {
    static const auto labeltype = function<unsigned long (*)()>("gtk_label_get_type");
    static const auto bintype = function<unsigned long (*)()>("gtk_bin_get_type");
    static const auto isa = function<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    static const auto child = function<void* (*)(void*)>("gtk_bin_get_child");
    static const auto get = function<const char* (*)(void*)>("gtk_label_get_text");
    if (!labeltype || !bintype || !isa || !child || !get)
        return wxT("(none)");
    while (widget && !isa(widget, labeltype()) && isa(widget, bintype()))
        widget = child(widget);
    return widget && isa(widget, labeltype()) ? text(get(widget)) : wxString(wxT("(none)"));
}

inline wxString labeltext(const wxWindow* window) {
    return labeltext(widget(window));
}

inline wxString windowtitle(const wxWindow* window) {
    static const auto get = function<const char* (*)(void*)>("gtk_window_get_title");
    return get && widget(window) ? text(get(widget(window))) : wxString(wxT("(none)"));
}

// Hands the window the window system's report that it was mapped, as GTK hands it on.
inline void reportmapped(const wxWindow* window) {
    static const auto create = function<void* (*)(int)>("gdk_event_new");
    static const auto release = function<void (*)(void*)>("gdk_event_free");
    static const auto emit = function<void (*)(void*, const char*, ...)>("g_signal_emit_by_name");
    if (!create || !release || !emit || !widget(window))
        return;
    void* event = create(14); // GDK_MAP
    int handled = 0;
    emit(widget(window), "map-event", event, &handled);
    release(event);
}

inline bool mapped(const wxWindow* window) {
    static const auto get = function<int (*)(void*)>("gtk_widget_get_mapped");
    return get && widget(window) && get(widget(window)) != 0;
}

// The 32-bit values of a property the window manager set on a top-level window; empty when it
// has not set it (or the window is not realized).
inline std::vector<long> windowproperty(const wxWindow* window, const char* name) {
    static const auto get = function<void* (*)(void*)>("gtk_widget_get_window");
    static const auto intern = function<void* (*)(const char*, int)>("gdk_atom_intern");
    static const auto property =
        function<int (*)(void*, void*, void*, unsigned long, unsigned long, int, void**, int*, int*,
                         unsigned char**)>("gdk_property_get");
    static const auto release = function<void (*)(void*)>("g_free");
    void* gdkwindow = get && widget(window) ? get(widget(window)) : nullptr;
    if (!gdkwindow || !intern || !property || !release)
        return {};
    void* type = nullptr;
    int format = 0, length = 0;
    unsigned char* data = nullptr;
    if (!property(gdkwindow, intern(name, 0), nullptr, 0, 16, 0, &type, &format, &length, &data))
        return {};
    std::vector<long> values;
    if (data && format == 32)
        values.assign(reinterpret_cast<const long*>(data),
                      reinterpret_cast<const long*>(data) + length / sizeof(long));
    release(data);
    return values;
}

// Whether the window manager has taken the top-level window up and shows it: it marks a window
// it manages with the state "normal" (WM_STATE), having placed it, and takes the mark away when
// the window is hidden. GTK's own state changes as soon as the program asks.
inline bool managed(const wxWindow* window) {
    constexpr long kNormal = 1;
    const std::vector<long> state = windowproperty(window, "WM_STATE");
    return !state.empty() && state[0] == kNormal;
}

// Whether wx has taken the decorations the window manager told for the top-level window (its
// frame extents): until then it reckons with those of an earlier window, and the window's size
// changes once more when they arrive. For a window without menu, tool or status bar.
inline bool decorationstaken(const wxWindow* window) {
    const std::vector<long> extents = windowproperty(window, "_NET_FRAME_EXTENTS");
    if (extents.size() < 4)
        return false;
    const wxSize around(static_cast<int>(extents[0] + extents[1]),
                        static_cast<int>(extents[2] + extents[3]));
    return window->GetSize() - window->GetClientSize() == around;
}

// Whether the window manager shows the top-level window minimized: its state "iconic" (WM_STATE).
inline bool iconic(const wxWindow* window) {
    constexpr long kIconic = 3;
    const std::vector<long> state = windowproperty(window, "WM_STATE");
    return !state.empty() && state[0] == kIconic;
}

// Whether the program asked for the top-level window to be mapped minimized: the initial state
// of its WM_HINTS, which GTK writes as it maps the window.
inline bool mappedminimized(const wxWindow* window) {
    constexpr long kStateHint = 1L << 1;
    constexpr long kIconic = 3;
    const std::vector<long> hints = windowproperty(window, "WM_HINTS");
    return hints.size() >= 3 && (hints[0] & kStateHint) != 0 && hints[2] == kIconic;
}

// Whether the window manager has told the size of the decorations it frames the window with
// (_NET_FRAME_EXTENTS); until then GTK and wx reckon the frame without them.
inline bool framed(const wxWindow* window) {
    return windowproperty(window, "_NET_FRAME_EXTENTS").size() == 4;
}

// Sets the size of the decorations around a top-level window (_NET_FRAME_EXTENTS: left, right,
// top, bottom) as the window manager does: as it lets go of a hidden window, it sets them to
// nothing before it takes them away.
inline void reportframeextents(const wxWindow* window, long left, long right, long top,
                               long bottom) {
    static const auto get = function<void* (*)(void*)>("gtk_widget_get_window");
    static const auto intern = function<void* (*)(const char*, int)>("gdk_atom_intern");
    static const auto change =
        function<void (*)(void*, void*, void*, int, int, const unsigned char*, int)>(
            "gdk_property_change");
    void* gdkwindow = get && widget(window) ? get(widget(window)) : nullptr;
    if (!gdkwindow || !intern || !change)
        return;
    const long extents[] = {left, right, top, bottom};
    constexpr int kReplace = 0;
    change(gdkwindow, intern("_NET_FRAME_EXTENTS", 0), intern("CARDINAL", 0), 32, kReplace,
           reinterpret_cast<const unsigned char*>(extents), 4);
}

// Whether GTK gives the window the keys: its widget is the focus of a toplevel that has the
// desktop's focus. wx may name a window as focused before GTK has moved the focus to it.
inline bool hasfocus(const wxWindow* window) {
    static const auto has = function<int (*)(void*)>("gtk_widget_has_focus");
    void* own = window
                    ? static_cast<void*>(window->m_wxwindow ? window->m_wxwindow : window->m_widget)
                    : nullptr;
    return has && own && has(own) != 0;
}

// Whether GTK's focus of the window's toplevel is the window's widget or inside it: the focus of
// a list box of choices is its inner button, which wx does not see.
inline bool focusinside(const wxWindow* window) {
    static const auto focus = function<void* (*)(void*)>("gtk_window_get_focus");
    static const auto ancestor = function<int (*)(void*, void*)>("gtk_widget_is_ancestor");
    const wxWindow* top = window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
    void* now = top && focus ? focus(top->m_widget) : nullptr;
    return now && ancestor && (now == window->m_widget || ancestor(now, window->m_widget) != 0);
}

// GTK's GtkAllocation.
struct Allocation {
    int x, y, width, height;
};

inline wxSize allocation(const wxWindow* window) {
    static const auto get = function<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    Allocation area{};
    if (get && widget(window))
        get(widget(window), &area);
    return wxSize(area.width, area.height);
}

// The size GTK gives a top-level window itself, its decorations left out: before the window is
// shown, the size it is going to be shown at.
inline wxSize windowsize(const wxWindow* window) {
    static const auto get = function<void (*)(void*, int*, int*)>("gtk_window_get_size");
    int width = 0, height = 0;
    if (get && widget(window))
        get(widget(window), &width, &height);
    return wxSize(width, height);
}

// Where the window system has a top-level window, with the window manager's decorations around
// it: what the user sees, whatever wx has been told or has asked for. Empty before it is realized.
inline wxRect framerect(const wxWindow* window) {
    static const auto gdkwindow = function<void* (*)(void*)>("gtk_widget_get_window");
    static const auto extents =
        function<void (*)(void*, Allocation*)>("gdk_window_get_frame_extents");
    Allocation area{};
    void* shown = gdkwindow && widget(window) ? gdkwindow(widget(window)) : nullptr;
    if (extents && shown)
        extents(shown, &area);
    return wxRect(area.x, area.y, area.width, area.height);
}

// The area GTK has given the window's client area: 1 x 1 until GTK first lays it out.
inline wxSize clientallocation(const wxWindow* window) {
    static const auto get = function<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    Allocation area{};
    if (get && window && window->m_wxwindow)
        get(window->m_wxwindow, &area);
    return wxSize(area.width, area.height);
}

// Whether GTK lays a scrolled window's bars over its content, showing them only while the pointer
// moves there (1), rather than beside it (0); -1 where it cannot be read. For a window made with
// scroll bars (a GtkScrolledWindow).
inline int overlayscrolling(const wxWindow* window) {
    static const auto get = function<int (*)(void*)>("gtk_scrolled_window_get_overlay_scrolling");
    if (!get || !widget(window))
        return -1;
    return get(widget(window)) != 0 ? 1 : 0;
}

// The area GTK gives the window's own widget inside its parent's: for a frame's child, the part
// of the frame's client area that GTK shows.
inline wxSize parentallocation(const wxWindow* window) {
    static const auto parent = function<void* (*)(void*)>("gtk_widget_get_parent");
    static const auto get = function<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    void* container = parent && widget(window) ? parent(widget(window)) : nullptr;
    Allocation area{};
    if (get && container)
        get(container, &area);
    return wxSize(area.width, area.height);
}

// Where GTK shows a scrolled window's vertical bar and the area that scrolls. A bar beside the
// area is placed in the same coordinates; one laid over the content stands in a window of its own
// and is placed in that. The bar is empty while GTK does not show it.
struct ScrolledParts {
    wxRect area;
    wxRect bar;
};

inline ScrolledParts scrolledparts(const wxWindow* window) {
    static const auto vertical = function<void* (*)(void*)>("gtk_scrolled_window_get_vscrollbar");
    static const auto ismapped = function<int (*)(void*)>("gtk_widget_get_mapped");
    static const auto get = function<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    ScrolledParts parts;
    if (!vertical || !ismapped || !get || !widget(window) || !window->m_wxwindow)
        return parts;
    Allocation area{};
    get(window->m_wxwindow, &area);
    parts.area = wxRect(area.x, area.y, area.width, area.height);
    if (void* bar = vertical(widget(window)); bar && ismapped(bar)) {
        Allocation shown{};
        get(bar, &shown);
        parts.bar = wxRect(shown.x, shown.y, shown.width, shown.height);
    }
    return parts;
}

// A mnemonic GTK takes in a window: the letter's key, in lower case, and the label that has it.
struct Mnemonic {
    unsigned key;
    wxString label;
};

// The mnemonics of every label shown in the window: its menu bar's titles, and those of labels,
// buttons, check boxes, radio buttons, box titles and notebook tabs alike. A label not shown
// (on another page, in a menu not open) takes no key.
inline std::vector<Mnemonic> shownmnemonics(const wxWindow* window) {
    using Callback = void (*)(void* widget, void* data);
    static const auto forall = function<void (*)(void*, Callback, void*)>("gtk_container_forall");
    static const auto isa = function<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    static const auto containertype = function<unsigned long (*)()>("gtk_container_get_type");
    static const auto labeltype = function<unsigned long (*)()>("gtk_label_get_type");
    static const auto keyval = function<unsigned (*)(void*)>("gtk_label_get_mnemonic_keyval");
    static const auto ismapped = function<int (*)(void*)>("gtk_widget_get_mapped");
    static const auto label = function<const char* (*)(void*)>("gtk_label_get_label");
    static const auto lower = function<unsigned (*)(unsigned)>("gdk_keyval_to_lower");
    std::vector<Mnemonic> found;
    if (!forall || !isa || !containertype || !labeltype || !keyval || !ismapped || !label ||
        !lower || !widget(window))
        return found;
    struct Walk {
        static void visit(void* child, void* data) {
            if (!ismapped(child))
                return;
            auto& mnemonics = *static_cast<std::vector<Mnemonic>*>(data);
            constexpr unsigned kVoidSymbol = 0xffffff;
            if (isa(child, labeltype()) && keyval(child) != kVoidSymbol)
                mnemonics.push_back({lower(keyval(child)), text(label(child))});
            else if (isa(child, containertype()))
                forall(child, visit, data);
        }
    };
    Walk::visit(widget(window), &found);
    return found;
}

// A label as Pango lays it out: its text, its lines, and the glyphs drawn beyond its text's own
// (a hyphen Pango adds at a break between letters is one), counted against the same text laid
// out on one line.
struct LaidOutLabel {
    wxString text;
    int lines = 0;
    int addedglyphs = 0;
};

// Every label shown in the window, as laid out now.
inline std::vector<LaidOutLabel> laidoutlabels(const wxWindow* window) {
    using Callback = void (*)(void* widget, void* data);
    static const auto forall = function<void (*)(void*, Callback, void*)>("gtk_container_forall");
    static const auto isa = function<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    static const auto containertype = function<unsigned long (*)()>("gtk_container_get_type");
    static const auto labeltype = function<unsigned long (*)()>("gtk_label_get_type");
    static const auto ismapped = function<int (*)(void*)>("gtk_widget_get_mapped");
    static const auto gettext = function<const char* (*)(void*)>("gtk_label_get_text");
    static const auto getlayout = function<void* (*)(void*)>("gtk_label_get_layout");
    static const auto copy = function<void* (*)(void*)>("pango_layout_copy");
    static const auto setwidth = function<void (*)(void*, int)>("pango_layout_set_width");
    static const auto count = function<int (*)(void*)>("pango_layout_get_line_count");
    static const auto getlines =
        function<const void* (*)(void*)>("pango_layout_get_lines_readonly");
    static const auto unref = function<void (*)(void*)>("g_object_unref");
    std::vector<LaidOutLabel> found;
    if (!forall || !isa || !containertype || !labeltype || !ismapped || !gettext || !getlayout ||
        !copy || !setwidth || !count || !getlines || !unref || !widget(window))
        return found;
    struct Walk {
        // As Pango's structures begin: GSList, PangoLayoutLine, PangoGlyphItem, PangoGlyphString.
        struct List {
            void* data;
            List* next;
        };
        struct Line {
            void* layout;
            int start;
            int length;
            List* runs;
        };
        struct Run {
            void* item;
            int* glyphs; // its first member: the number of glyphs
        };
        static int glyphs(void* layout) {
            int total = 0;
            for (auto* line = static_cast<const List*>(getlines(layout)); line; line = line->next)
                for (List* run = static_cast<Line*>(line->data)->runs; run; run = run->next)
                    total += *static_cast<Run*>(run->data)->glyphs;
            return total;
        }
        static void visit(void* child, void* data) {
            if (!ismapped(child))
                return;
            if (isa(child, labeltype())) {
                void* layout = getlayout(child);
                void* oneline = copy(layout);
                setwidth(oneline, -1);
                static_cast<std::vector<LaidOutLabel>*>(data)->push_back(
                    {text(gettext(child)), count(layout), glyphs(layout) - glyphs(oneline)});
                unref(oneline);
            } else if (isa(child, containertype())) {
                forall(child, visit, data);
            }
        }
    };
    Walk::visit(widget(window), &found);
    return found;
}

// Closes the list of a GtkComboBox (a wxChoice) as Escape would.
inline void hidelist(const wxWindow* choice) {
    static const auto popdown = function<void (*)(void*)>("gtk_combo_box_popdown");
    if (popdown && widget(choice))
        popdown(widget(choice));
}

// The pixels of the window's client area as the window system shows them now: what the user
// sees, whatever the window would draw if asked. Empty when they cannot be read.
inline wxImage shownpixels(const wxWindow* window) {
    static const auto grab =
        function<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window");
    static const auto pixels = function<unsigned char* (*)(void*)>("gdk_pixbuf_get_pixels");
    static const auto stride = function<int (*)(void*)>("gdk_pixbuf_get_rowstride");
    static const auto channels = function<int (*)(void*)>("gdk_pixbuf_get_n_channels");
    static const auto unref = function<void (*)(void*)>("g_object_unref");
    const wxSize size = window ? window->GetClientSize() : wxSize();
    void* drawing = window ? static_cast<void*>(window->GTKGetDrawingWindow()) : nullptr;
    if (!grab || !pixels || !stride || !channels || !unref || !drawing || size.x <= 0 ||
        size.y <= 0)
        return wxImage();
    void* pixbuf = grab(drawing, 0, 0, size.x, size.y);
    if (!pixbuf)
        return wxImage();
    wxImage image(size.x, size.y, false);
    const unsigned char* from = pixels(pixbuf);
    const int step = channels(pixbuf);
    const int rowstride = stride(pixbuf);
    unsigned char* to = image.GetData();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x, to += 3)
            std::copy_n(from + y * rowstride + x * step, 3, to);
    unref(pixbuf);
    return image;
}

} // namespace gtkreadback
