#pragma once
// The program's single-choice dialog: a list as the library shows it or, given a title, a group
// of radio buttons that shows every choice at once. Ctrl+W closes it like Cancel.

#include <wx/choicdlg.h>

class wxRadioBox;

class SingleChoiceDialog : public wxSingleChoiceDialog {
public:
    // An empty label keeps the list.
    SingleChoiceDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                       const wxString& label, int n, const wxString* choices, long style);

    void setselection(int index);
    int getselection() const;
    // The group of radio buttons, none when the choices are shown as a list.
    wxRadioBox* getradiobox() const { return m_pRadioBox; }

    void EndModal(int code) override;

private:
    void oncharhook(wxKeyEvent& event);
    void onshow(wxShowEvent& event);
    void onradio(wxCommandEvent& event);

    wxRadioBox* m_pRadioBox = nullptr;
};
