#pragma once
// The documents of the analysis windows' tests: every test starts from the built-in example,
// calculated under the fixed seed, with nothing else open.

#include "commandids.h"
#include "docmanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"

#include <wx/menu.h>

inline PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(wxGetApp().getdocmanager()->GetCurrentDocument());
}

inline void closeall() {
    dialogs().clear();
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocuments().empty() && destroyedwindowsgone();
    });
}

inline PoolsDocument* openexample() {
    closeall();
    wxGetApp().options().bFixedRandomSeedActive = true;
    g_frame->ProcessCommand(ID_EXAMPLE);
    // The menus are brought up to date as they open, not when a document comes: an earlier
    // test may have left them showing another document's state.
    g_frame->GetMenuBar()->UpdateMenus();
    return current();
}
