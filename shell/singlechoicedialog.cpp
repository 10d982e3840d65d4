#include "singlechoicedialog.h"
#include "modalsafety.h"
#include "radiobox.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

SingleChoiceDialog::SingleChoiceDialog(wxWindow* parent, const wxString& message,
                                       const wxString& caption, const wxString& label, int n,
                                       const wxString* choices, long style)
    : wxSingleChoiceDialog(parent, message, caption, n, choices, nullptr, style,
                           wxDefaultPosition) {
    Bind(wxEVT_CHAR_HOOK, &SingleChoiceDialog::oncharhook, this);
    Bind(wxEVT_SHOW, &SingleChoiceDialog::onshow, this);
    if (label.empty() || n <= 0 || !m_listbox || !GetSizer())
        return;
    // The list stays, hidden, and follows the radio buttons: the library's OK reads the list.
    m_pRadioBox = new RadioBox(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, n, choices,
                               1, wxRA_SPECIFY_COLS);
    GetSizer()->Replace(m_listbox, m_pRadioBox, true);
    m_listbox->Hide();
    m_pRadioBox->Bind(wxEVT_RADIOBOX, &SingleChoiceDialog::onradio, this);
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    if (style & wxCENTRE)
        Centre(wxBOTH);
    m_pRadioBox->SetFocus();
}

void SingleChoiceDialog::setselection(int index) {
    if (index < 0 || index >= static_cast<int>(m_listbox->GetCount()))
        return;
    SetSelection(index);
    if (m_pRadioBox)
        m_pRadioBox->SetSelection(index);
}

int SingleChoiceDialog::getselection() const {
    return GetSelection();
}

void SingleChoiceDialog::oncharhook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'W' || key == 'w')) {
        endmodal(this, wxID_CANCEL);
        return;
    }
    event.Skip();
}

void SingleChoiceDialog::EndModal(int code) {
    // Enter in the list ends the dialog twice: wx's list box sends its double click, on which the
    // library's dialog ends, and then presses the default button as well.
    if (IsModal())
        wxSingleChoiceDialog::EndModal(code);
}

void SingleChoiceDialog::onshow(wxShowEvent& event) {
    event.Skip();
    // The focus given before the first show does not hold when it is the first dialog of the
    // session: wx then shows it only once the window manager has told its decorations, and by
    // then GTK has put the focus on the first button, OK, on which the arrow keys choose nothing.
    // Given again once the dialog is shown, it is where the choices are.
    if (event.IsShown() && m_pRadioBox)
        m_pRadioBox->SetFocus();
}

void SingleChoiceDialog::onradio(wxCommandEvent& event) {
    m_listbox->SetSelection(event.GetSelection());
}
