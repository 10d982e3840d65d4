#pragma once
// Opens a kind of window as a user does, by its command in the main frame's menu, and finds the
// window it shows.

#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "shellhelpers.h"
#include "sweep.h"
#include "windowregistry.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <set>

namespace openwindow {

// The dialog of an export's PDF settings, made by the registry as the export makes it, but shown
// without its modal loop, so that a test can look at it and resize it.
constexpr int kDialog = -1;

// The shown window the command opened: one that was not shown before; the main frame for command
// 0. None when the command is not enabled or opened nothing.
inline wxTopLevelWindow* opened(int command) {
    if (command == 0)
        return g_frame;
    if (command == kDialog) {
        WindowRequest request;
        request.document =
            dynamic_cast<CmnDocument*>(wxGetApp().getdocmanager()->GetCurrentDocument());
        request.parent = g_frame;
        request.title = wxT("PDF");
        auto* dialog = createwindowas<wxDialog>(WindowKind::PdfFormat, request);
        if (dialog)
            dialog->Show();
        return dialog;
    }
    std::set<wxWindow*> before;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            before.insert(window);
    // As a user finds the command in the menu, enabled once the menus are up to date.
    if (!processcommand(g_frame, command))
        return nullptr;
    wxTopLevelWindow* found = nullptr;
    pumpuntil(
        [&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->IsShown() && !before.count(window) && Sweep::alive(window))
                    found = dynamic_cast<wxTopLevelWindow*>(window);
            return found != nullptr;
        },
        30000);
    return found;
}

} // namespace openwindow
