#pragma once
// What the dialogs of the format editor's fields share (the ticket numbers, the extra marks):
// Escape closes the dialog unless a drop-down list is open, which it closes instead; F1 shows
// the dialog's help topic; Tab first stores the field it leaves (a refused value keeps the
// focus there), then redraws the ticket.

#include "toolframe.h"

class TicketFormatDocument;
class wxCommandEvent;
class wxKeyEvent;

class FormatFieldDialog : public MyDialog {
public:
    FormatFieldDialog(TicketFormatDocument* document, const wxString& helptopic);

    bool HinderEscapeClose() const override { return m_bListOpen; }

protected:
    // The field Tab leaves into the working values: false when its value is refused.
    virtual bool storeleftfield() = 0;

    TicketFormatDocument* m_pDocument;
    bool m_bListOpen = false;

private:
    void onlistshown(wxCommandEvent& event);
    void onlisthidden(wxCommandEvent& event);
    void oncharhook(wxKeyEvent& event);

    wxString m_strHelpTopic;
};
