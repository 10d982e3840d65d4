#include "windowregistry.h"

#include <gtest/gtest.h>
#include <wx/object.h>

#include <memory>

// A kind no library registered gives no window; a registered factory is told the request, and
// registering again replaces it.
TEST(WindowRegistry, CreatesOnlyWhatWasRegisteredAndKeepsTheLatestFactory) {
    const WindowKind kind = WindowKind::Statistics;
    registerwindowfactory(kind, {});
    EXPECT_FALSE(haswindowfactory(kind));
    EXPECT_EQ(createwindow(kind, WindowRequest{}), nullptr);

    wxWindow* const parent = reinterpret_cast<wxWindow*>(0x10);
    const wxWindow* seenparent = nullptr;
    int made = 0;
    registerwindowfactory(kind, [&](const WindowRequest& request) -> wxObject* {
        seenparent = request.parent;
        ++made;
        return new wxObject;
    });
    std::unique_ptr<wxObject> first(createwindow(kind, WindowRequest{nullptr, parent}));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(seenparent, parent);

    registerwindowfactory(kind, [](const WindowRequest&) -> wxObject* { return nullptr; });
    EXPECT_EQ(createwindow(kind, WindowRequest{}), nullptr);
    EXPECT_EQ(made, 1);
    registerwindowfactory(kind, {});
}
