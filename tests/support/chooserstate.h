#pragma once
// What the desktop's file chooser shows, read from GTK. The program is built without GTK's
// headers; wx has loaded GTK.
//
// The chooser builds its path bar (a button for each folder of the path) in the background, and
// fetches the icon of the home folder's button in the background too: when the button is made,
// and again whenever the path bar's look changes (the chooser gains or loses the focus). GTK does
// not cancel that fetch when the button goes, which it does when the chooser moves to a folder
// outside the buttons it shows or moves on before its path bar is built: the icon then lands on
// a freed button, and GTK aborts on its own assertion (or, under the sanitizers' allocator,
// logs criticals about a GtkImage). A user never acts that fast; a test acts on a chooser only
// once it has settled: its path bar shows the folder the chooser is in, and every icon of the
// path bar has arrived.

#include <dlfcn.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>

namespace chooserstate {

struct Gtk {
    using Callback = void (*)(void* widget, void* data);
    using WeakNotify = void (*)(void* data, void* gone);
    const char* (*type_name)(void* instance) = nullptr;
    int (*is_a)(void* instance, unsigned long type) = nullptr;
    unsigned long (*container_type)() = nullptr;
    unsigned long (*toggle_type)() = nullptr;
    unsigned long (*label_type)() = nullptr;
    void (*forall)(void* container, Callback callback, void* data) = nullptr;
    int (*image_storage)(void* image) = nullptr;
    int (*toggle_active)(void* button) = nullptr;
    const char* (*label_text)(void* label) = nullptr;
    char* (*current_folder)(void* chooser) = nullptr;
    void (*release)(void* memory) = nullptr;
    unsigned long (*connect)(void* instance, const char* signal, void* handler, void* data,
                             void* destroy, int flags) = nullptr;
    void (*weak_ref)(void* object, WeakNotify notify, void* data) = nullptr;

    template <typename Function> static void find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    }
    Gtk() {
        find(type_name, "g_type_name_from_instance");
        find(is_a, "g_type_check_instance_is_a");
        find(container_type, "gtk_container_get_type");
        find(toggle_type, "gtk_toggle_button_get_type");
        find(label_type, "gtk_label_get_type");
        find(forall, "gtk_container_forall");
        find(image_storage, "gtk_image_get_storage_type");
        find(toggle_active, "gtk_toggle_button_get_active");
        find(label_text, "gtk_label_get_text");
        find(current_folder, "gtk_file_chooser_get_current_folder");
        find(release, "g_free");
        find(connect, "g_signal_connect_data");
        find(weak_ref, "g_object_weak_ref");
    }
    bool ok() const {
        return type_name && is_a && container_type && toggle_type && label_type && forall &&
               image_storage && toggle_active && label_text && current_folder && release &&
               connect && weak_ref;
    }
};

inline const Gtk& gtk() {
    static const Gtk functions;
    return functions;
}

inline bool named(void* widget, std::string_view name) {
    const char* type = gtk().type_name(widget);
    return type && std::string_view(type) == name;
}

// The icons of the path bars whose fetch is under way although the image still shows one: a
// fetch that the path bar started again when its look changed. Each path bar and image is known
// here until it is finalized (its address may be reused).
struct Fetches {
    std::set<void*> watchedbars;
    std::set<void*> knownimages; // told of their every new icon
    std::set<void*> awaited;
};

inline Fetches& fetches() {
    static Fetches state;
    return state;
}

// One button of the path bar as the walk meets it.
struct Button {
    bool active = false;
    bool labelled = false;
    std::string label;
    void* image = nullptr;
};

template <typename Visit> void eachbutton(void* pathbar, Visit visit) {
    struct Walk {
        Button* button;
        static void inside(void* widget, void* data) {
            const Gtk& g = gtk();
            Button& button = *static_cast<Walk*>(data)->button;
            if (named(widget, "GtkImage"))
                button.image = widget;
            else if (g.is_a(widget, g.label_type())) {
                button.labelled = true;
                button.label = g.label_text(widget) ? g.label_text(widget) : "";
            } else if (g.is_a(widget, g.container_type()))
                g.forall(widget, inside, data);
        }
    };
    struct Outer {
        Visit* visit;
        static void child(void* widget, void* data) {
            const Gtk& g = gtk();
            if (!g.is_a(widget, g.toggle_type()))
                return; // the scrolling arrows
            Button button;
            button.active = g.toggle_active(widget) != 0;
            Walk walk{&button};
            g.forall(widget, Walk::inside, &walk);
            (*static_cast<Outer*>(data)->visit)(button);
        }
    };
    Outer outer{&visit};
    gtk().forall(pathbar, Outer::child, &outer);
}

inline void* findpathbar(void* widget) {
    struct Search {
        void* found = nullptr;
        static void visit(void* child, void* data) {
            const Gtk& g = gtk();
            auto& search = *static_cast<Search*>(data);
            if (search.found)
                return;
            if (named(child, "GtkPathBar"))
                search.found = child;
            else if (g.is_a(child, g.container_type()))
                g.forall(child, visit, data);
        }
    };
    Search search;
    Search::visit(widget, &search);
    return search.found;
}

inline void forgetimage(void*, void* gone) {
    fetches().knownimages.erase(gone);
    fetches().awaited.erase(gone);
}

inline void iconarrived(void* image, void*, void*) {
    fetches().awaited.erase(image);
}

inline void forgetbar(void*, void* gone) {
    fetches().watchedbars.erase(gone);
}

// The path bar's look changed; it has just fetched the icons of its buttons that show a folder's
// name beside an icon (the home folder's) again. The root's icon it sets at once.
inline void lookchanged(void* pathbar, void*) {
    const Gtk& g = gtk();
    eachbutton(pathbar, [&g](const Button& button) {
        if (!button.image || !button.labelled)
            return;
        Fetches& state = fetches();
        if (state.knownimages.insert(button.image).second) {
            g.connect(button.image, "notify::gicon", reinterpret_cast<void*>(iconarrived), nullptr,
                      nullptr, 0);
            g.weak_ref(button.image, forgetimage, nullptr);
        }
        state.awaited.insert(button.image);
    });
}

// Follows the chooser's path bar from now on; once for each chooser, before it is shown.
inline void watch(void* chooser) {
    const Gtk& g = gtk();
    if (!chooser || !g.ok())
        return;
    void* pathbar = findpathbar(chooser);
    if (!pathbar || !fetches().watchedbars.insert(pathbar).second)
        return;
    g.connect(pathbar, "style-updated", reinterpret_cast<void*>(lookchanged), nullptr, nullptr, 0);
    g.weak_ref(pathbar, forgetbar, nullptr);
}

// The folder the chooser is in; empty while it has none.
inline std::string currentfolder(void* chooser) {
    const Gtk& g = gtk();
    char* folder = g.current_folder(chooser);
    const std::string path = folder ? folder : "";
    g.release(folder);
    return path;
}

// True once the chooser has settled in its folder (in the folder given, when one is): its path
// bar shows that folder chosen, and no icon of the path bar is still on its way. True as well
// when GTK cannot be read.
inline bool settled(void* chooser, const std::string& folder = std::string()) {
    const Gtk& g = gtk();
    if (!chooser || !g.ok())
        return true;
    const std::string current = currentfolder(chooser);
    if (current.empty() || (!folder.empty() && current != folder))
        return false;
    void* pathbar = findpathbar(chooser);
    if (!pathbar)
        return true;
    // The button of a folder shows its name; the root's button shows only an icon.
    const std::string name = current == "/" ? "" : current.substr(current.find_last_of('/') + 1);
    bool shown = false;
    bool pending = false;
    eachbutton(pathbar, [&](const Button& button) {
        if (button.active && button.labelled == !name.empty() && button.label == name)
            shown = true;
        if (button.image && (g.image_storage(button.image) == 0 /* GTK_IMAGE_EMPTY */ ||
                             fetches().awaited.count(button.image) > 0))
            pending = true;
    });
    return shown && !pending;
}

// Whether the file type the chooser shows lists a file of this name: GTK's own filter is asked.
inline bool lists(void* chooser, const std::string& name) {
    struct Info {
        int contains; // GTK_FILE_FILTER_DISPLAY_NAME: the name is all the filter is told
        const char* filename;
        const char* uri;
        const char* displayname;
        const char* mimetype;
    };
    using GetFilter = void* (*)(void* chooser);
    using Filter = int (*)(void* filter, const Info* info);
    static const auto getfilter =
        reinterpret_cast<GetFilter>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filter"));
    static const auto filter =
        reinterpret_cast<Filter>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
    void* current = chooser && getfilter ? getfilter(chooser) : nullptr;
    if (!current || !filter)
        return false;
    const Info info{1 << 2, nullptr, nullptr, name.c_str(), nullptr};
    return filter(current, &info) != 0;
}

// When the test's file choosers were about: the choosers now open, and when one last came or went.
// The icons of a chooser's path bar arrive in the background, up to a few seconds after it closed.
struct Activity {
    int open = 0;
    std::chrono::steady_clock::time_point last{};
};

inline Activity& activity() {
    static Activity state;
    return state;
}

// A chooser came (shown for real or answered at once) or went.
inline void touched(int opened) {
    activity().open += opened;
    activity().last = std::chrono::steady_clock::now();
}

// True while a chooser of the test is open or was a moment ago.
inline bool recent() {
    return activity().open > 0 ||
           std::chrono::steady_clock::now() - activity().last < std::chrono::seconds(10);
}

} // namespace chooserstate
