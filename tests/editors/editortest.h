#pragma once
// Helpers for the tests of the editors: the built-in example opened through the main frame, its
// windows opened through their commands, and cells typed as a user types them.

#include "commandids.h"
#include "editordocuments.h"
#include "grideditorframe.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "sessionlog.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

inline wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

inline int countlogged(const wxString& text) {
    const wxString log = logtext();
    int count = 0;
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// Runs a command of the main frame's menus, as chosen by the user.
inline void command(int id) {
    g_frame->ProcessCommand(id);
    pumpfor(20);
}

// Types a text into a cell through the cell editor, as a user would, and ends the edit.
inline void typeincell(wxGrid* grid, int row, int column, const wxString& text) {
    grid->SetGridCursor(row, column);
    grid->EnableCellEditControl();
    wxGridCellEditor* editor = grid->GetCellEditor(row, column);
    if (auto* box = dynamic_cast<wxTextCtrl*>(editor->GetControl()))
        box->SetValue(text);
    editor->DecRef();
    grid->DisableCellEditControl();
}

// Runs a command of a tool window's menus when it is enabled.
inline bool menucommand(wxFrame* frame, int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    bar->UpdateMenus();
    wxMenuItem* item = bar->FindItem(id);
    if (!item || !item->IsEnabled())
        return false;
    return frame->ProcessCommand(id);
}

// The text the clipboard holds, empty when none.
inline wxString clipboardtext() {
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

inline void setclipboardtext(const wxString& text) {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    // The desktop announces the new owner a moment later.
    pumpfor(50);
}

// The cell texts of a grid row from a column on.
inline wxString celltext(const GridEditorFrame* frame, int row, int column) {
    return frame->getgrid()->GetCellValue(row, column);
}

// For people, not for assertions: with QPL_SHOTS naming a folder, the screen is saved there.
inline void screenshot(const wxString& name) {
    wxString folder;
    if (!wxGetEnv(wxT("QPL_SHOTS"), &folder) || folder.empty())
        return;
    pumpfor(300);
    wxExecute(wxT("import -window root ") + folder + wxT("/") + name + wxT(".png"), wxEXEC_SYNC);
}
