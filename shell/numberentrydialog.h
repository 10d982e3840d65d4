#pragma once
// Asks for one or more numbers in a modal dialog: a message, one row per entry with its label,
// text box and spin button, and OK and Cancel. Rows more than the work area holds scroll, the
// buttons stay in view below them. The keys step the entry that has the focus; OK checks every
// entry. The modal result is the number of entries whose checked value differs from their value,
// or -1 for Cancel, Ctrl+W and the close box.

#include "toolframe.h"

class ContentWithButtons;
class NumberEntry;
class wxButton;
class wxSpinEvent;

class NumberEntryDialog : public MyDialog {
public:
    NumberEntryDialog(const wxString& message, const wxString& caption, int count,
                      NumberEntry** entries, wxWindow* parent, const wxPoint& position);

    // The rows and buttons too, whether the dialog's size changed or not.
    bool Layout() override;

private:
    void onok(wxCommandEvent& event);
    void oncancel(wxCommandEvent& event);
    void onspinup(wxSpinEvent& event);
    void onspindown(wxSpinEvent& event);
    void onstepup(wxCommandEvent& event);
    void onstepdown(wxCommandEvent& event);
    void onpageup(wxCommandEvent& event);
    void onpagedown(wxCommandEvent& event);
    void ondummyclosebutton(wxCommandEvent& event);
    // The entry whose text box has the focus, none elsewhere.
    NumberEntry* focusedentry() const;
    void stepfocused(wxCommandEvent& event, int count, bool page);
    void stepspin(wxSpinEvent& event, int count);

    int m_iCount;
    NumberEntry** m_ppEntries; // owned by the caller
    wxButton* m_apKeyButtons[5] = {};
    ContentWithButtons* m_pContent = nullptr;

    wxDECLARE_EVENT_TABLE();
};
