#include "choicestate.h"

#include <wx/choice.h>

#ifdef __WXGTK__
#include <dlfcn.h>

#include <cstring>
#endif

bool isdroppeddown(const wxChoice* choice) {
#ifdef __WXGTK__
    // The toolkit's combo box tells it as a property. Its object library is loaded with the GUI
    // library; the program looks the reader up there rather than building against the
    // toolkit's headers.
    using PropertyReader = void (*)(void*, const char*, ...);
    static const PropertyReader read = [] {
        PropertyReader found = nullptr;
        if (void* symbol = dlsym(RTLD_DEFAULT, "g_object_get"))
            std::memcpy(&found, &symbol, sizeof found);
        return found;
    }();
    if (!choice || !read || !choice->GetHandle())
        return false;
    int shown = 0;
    read(choice->GetHandle(), "popup-shown", &shown, nullptr);
    return shown != 0;
#else
    (void)choice;
    return false;
#endif
}
