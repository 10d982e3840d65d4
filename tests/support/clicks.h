#pragma once
// Clicks as the controls tell their windows: a radio button chosen, a check box changed, a button
// pressed. One set for every GUI test program, whatever else its helpers bring.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

inline void click(wxRadioButton* button) {
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
}

inline void click(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// A button pressed, or a control of ours that tells its window as a button does (a check box
// drawn from bitmaps).
inline void click(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// The button of that id below the window pressed.
inline void clickbutton(wxWindow* window, int id) {
    ASSERT_NE(window, nullptr);
    click(window->FindWindow(id));
}
