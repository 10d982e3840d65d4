#include "formatfielddialog.h"

#include "cmnapp.h"
#include "ticketformatdocument.h"

#include <wx/combobox.h>

FormatFieldDialog::FormatFieldDialog(TicketFormatDocument* document, const wxString& helptopic)
    : m_pDocument(document), m_strHelpTopic(helptopic) {
    Bind(wxEVT_COMBOBOX_DROPDOWN, &FormatFieldDialog::onlistshown, this);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &FormatFieldDialog::onlisthidden, this);
    Bind(wxEVT_CHAR_HOOK, &FormatFieldDialog::oncharhook, this);
}

void FormatFieldDialog::onlistshown(wxCommandEvent& event) {
    m_bListOpen = true;
    event.Skip();
}

void FormatFieldDialog::onlisthidden(wxCommandEvent& event) {
    m_bListOpen = false;
    event.Skip();
}

void FormatFieldDialog::oncharhook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (key == WXK_F1 && modifiers == wxMOD_NONE) {
        if (CmnApp* app = getcmnapp())
            app->ShowHelp(m_strHelpTopic);
        return;
    }
    if (key == WXK_TAB &&
        (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT || modifiers == wxMOD_ALT)) {
        if (!storeleftfield())
            return;
        m_pDocument->refreshdisplay();
    }
    event.Skip();
}
