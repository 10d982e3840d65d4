/*
 * Keeps one factory for each window kind, indexed by the enum's value. Registering replaces that
 * kind's entry, and creating calls it, or yields nullptr while the entry is empty.
 */
#include "windowregistry.h"

#include <array>
#include <utility>

namespace {

std::array<WindowFactory, static_cast<size_t>(WindowKind::Count)>& factories() {
    // The table is built on first use, so registrations from other files' start-up code find it
    // ready.
    static std::array<WindowFactory, static_cast<size_t>(WindowKind::Count)> table;
    return table;
}

} // namespace

void registerwindowfactory(WindowKind kind, WindowFactory factory) {
    factories()[static_cast<size_t>(kind)] = std::move(factory);
}

bool haswindowfactory(WindowKind kind) {
    return static_cast<bool>(factories()[static_cast<size_t>(kind)]);
}

wxObject* createwindow(WindowKind kind, const WindowRequest& request) {
    const WindowFactory& factory = factories()[static_cast<size_t>(kind)];
    return factory ? factory(request) : nullptr;
}
