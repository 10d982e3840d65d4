#pragma once
// Helpers for the tests of the conditions window: the built-in example opened through the main
// frame, the windows opened through their commands, and the user's edits of the pages.

#include "commandids.h"
#include "conditionlimitspanel.h"
#include "conditionsframe.h"
#include "conditionspanel.h"
#include "duplicatespanel.h"
#include "editordocuments.h"
#include "optionstest.h"
#include "probabilitypanel.h"
#include "valueslider.h"

#include <gtest/gtest.h>
#include <wx/button.h>

inline ConditionsFrame* documentwindow(PoolsDocument* document) {
    return dynamic_cast<ConditionsFrame*>(document->m_pConditionsFrame);
}

// The document's Conditions command, as the menu runs it.
inline ConditionsFrame* openconditions(PoolsDocument* document) {
    wxCommandEvent event(wxEVT_MENU, ID_CONDITIONS);
    document->ProcessEvent(event);
    pumpuntil([document] { return documentwindow(document) != nullptr; });
    return documentwindow(document);
}

inline ConditionsFrame* opendefaults() {
    g_frame->ProcessCommand(ID_DEFAULTCONDITIONS);
    pumpuntil([] { return g_frame->m_pDefaultConditionsFrame != nullptr; });
    return dynamic_cast<ConditionsFrame*>(g_frame->m_pDefaultConditionsFrame);
}

inline ConditionsNotebook* notebookof(ConditionsFrame* frame) {
    return frame->getconditionsnotebook();
}

// A move of the slider by the user: the value and the slider's event.
inline void slide(wxSlider* slider, int value) {
    slider->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
    event.SetEventObject(slider);
    event.SetInt(value);
    slider->GetEventHandler()->ProcessEvent(event);
}

// Text put into an entry as typing or pasting puts it.
inline void typetext(wxTextCtrl* text, const wxString& value) {
    text->SetValue(value);
    // What the entry's change leaves for idle time runs; the caller checks what it did.
    settle();
}

inline bool isapplyenabled(OptionsPanel* page) {
    return page->getbutton(2)->IsEnabled();
}
