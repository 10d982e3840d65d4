#pragma once
// Helpers for the tests of the editors: the built-in example opened through the main frame, its
// windows opened through their commands, and cells typed as a user types them.

#include "clicks.h"
#include "commandids.h"
#include "editordocuments.h"
#include "grideditorframe.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "keys.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "sessionlog.h"
#include "valueslider.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>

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
    // Commands leave different things for idle time; the caller checks what it expects.
    settle();
}

// Drags a slider to a value: the slider tells its panel as a drag does.
inline void slide(ValueSlider* slider, int value) {
    slider->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
    event.SetEventObject(slider);
    event.SetInt(value);
    slider->GetEventHandler()->ProcessEvent(event);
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
    pumpuntil([&text] { return clipboardtext() == text; });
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
    // A picture for people: the screen shows once the window system has painted, unannounced.
    pumpfor(300);
    wxExecute(wxT("import -window root ") + folder + wxT("/") + name + wxT(".png"), wxEXEC_SYNC);
}

// The Delete item is a real accelerator of the window, yet in an open cell editor it is the
// editor's key, whether the user presses Delete or chooses the item: it removes the selection or
// the character after the cursor, and the cell keeps the rest.
inline void expectdeleteeditstext(GridEditorFrame* frame, int row, int column) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_GRID_DELETE);
    ASSERT_NE(item, nullptr);
    const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_TRUE(accel);
    EXPECT_EQ(accel->GetKeyCode(), WXK_DELETE);
    EXPECT_EQ(accel->GetFlags(), wxACCEL_NORMAL);

    struct Case {
        const char* what;
        bool bymenu;
        long from, to; // the selection; equal for a cursor
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"key, cursor at the start", false, 0, 0, L"b2.5"},
        {"item, cursor at the start", true, 0, 0, L"b2.5"},
        {"key, selection", false, 1, 3, L"a.5"},
        {"item, selection", true, 1, 3, L"a.5"},
        {"key, cursor at the end", false, 5, 5, L"ab2.5"},
        {"item, cursor at the end", true, 5, 5, L"ab2.5"},
    };
    wxGrid* grid = frame->getgrid();
    ASSERT_TRUE(activate(frame));
    wxWindow* cells = grid->GetGridWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The focus that the last closed editor gave back arrives late; it would close the next.
        cells->SetFocus();
        ASSERT_TRUE(pumpuntil([frame] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && !dynamic_cast<wxTextEntry*>(focus) &&
                   wxGetTopLevelParent(focus) == frame;
        }));
        // GTK has the keys go to the grid, and wx has handled the focus moves it put off.
        ASSERT_TRUE(pumpuntil([cells] { return gtkreadback::hasfocus(cells); }));
        settle();
        grid->SetCellValue(row, column, wxT("ab2.5"));
        grid->SetGridCursor(row, column);
        grid->EnableCellEditControl();
        wxGridCellEditor* editor = grid->GetCellEditor(row, column);
        auto* box = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        ASSERT_TRUE(pumpuntil([box] { return wxWindow::FindFocus() == box; }));
        settle();
        box->SetSelection(c.from, c.to);
        if (c.bymenu)
            EXPECT_TRUE(menucommand(frame, ID_GRID_DELETE));
        else
            presskey(WXK_DELETE);
        EXPECT_EQ(box->GetValue().utf8_string(), wxString(c.expected).utf8_string());
        EXPECT_TRUE(grid->IsCellEditControlEnabled());
        grid->DisableCellEditControl();
        EXPECT_EQ(grid->GetCellValue(row, column).utf8_string(),
                  wxString(c.expected).utf8_string());
    }
    // Outside the editor the same key empties the cell.
    cells->SetFocus();
    grid->SetGridCursor(row, column);
    ASSERT_TRUE(pumpuntil([cells] { return gtkreadback::hasfocus(cells); }));
    settle();
    presskey(WXK_DELETE);
    EXPECT_EQ(grid->GetCellValue(row, column), wxString());
}
