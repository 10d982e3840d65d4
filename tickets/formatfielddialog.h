#pragma once
// What the dialogs of the format editor's fields share (the ticket numbers, the extra marks):
// Escape closes the dialog unless a drop-down list is open, which it closes instead; F1 shows
// the dialog's help topic; Tab first stores the field it leaves (a refused value keeps the
// focus there), then redraws the ticket. The arrow and page keys and the spin buttons step the
// focused list or value field; OK, Cancel and Apply, with the asterisks on the button that
// Enter presses: Apply while something changed, else OK.

#include "toolframe.h"

#include <vector>

class NumberEntry;
class TicketFormatDocument;
class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxKeyEvent;
class wxSpinEvent;

// A dialog whose value fields hand Enter and mouse clicks to it.
class FieldDialog {
public:
    virtual ~FieldDialog() = default;
    // Enter in a field: Apply while there is something to apply, else OK.
    virtual void onenter() = 0;
    // A click into the field id: false keeps the focus where it is (a value was refused).
    virtual bool onfieldclick(int id) = 0;
};

class FormatFieldDialog : public MyDialog, public FieldDialog {
public:
    FormatFieldDialog(TicketFormatDocument* document, const wxString& helptopic);

    bool HinderEscapeClose() const override { return m_bListOpen; }
    void onenter() override;
    bool onfieldclick(int id) override;

    wxButton* m_pOk = nullptr;
    wxButton* m_pCancel = nullptr;
    wxButton* m_pApply = nullptr;

protected:
    // The field Tab leaves into the working values: false when its value is refused.
    virtual bool storeleftfield() = 0;
    // OK: the working values become the result and the dialog closes; Apply: they become the
    // result and the dialog stays.
    virtual void confirm() = 0;
    virtual void apply() = 0;
    // The lists and the value fields that the keys step while they have the focus; the fields in
    // the order of their spin buttons' ids.
    virtual std::vector<wxComboBox*> steppedlists() const = 0;
    virtual std::vector<NumberEntry*> steppedfields() const = 0;
    // A key stepped the list to the entry given; a key or spin button stepped a value field.
    virtual void onliststep(wxComboBox* list, int selection) = 0;
    virtual void onfieldstep() = 0;

    // Creates OK, Cancel and Apply with their tool tips; the dialog lays them out.
    void createbuttons(int okid, int applyid);
    // Up, Down, Page Up and Page Down step; Ctrl+W closes like Cancel.
    void setstepkeys();
    // Shows on OK and Apply whether something changed; nothing while locked.
    void updatebuttons();

    TicketFormatDocument* m_pDocument;
    bool m_bListOpen = false;
    bool m_bChanged = false;
    bool m_bShown = true; // what the buttons show
    bool m_bLock = false;
    int m_iLastField = -1;

private:
    void onlistshown(wxCommandEvent& event);
    void onlisthidden(wxCommandEvent& event);
    void oncharhook(wxKeyEvent& event);
    void onkeystep(wxCommandEvent& event);
    void onspin(wxSpinEvent& event);

    wxString m_strHelpTopic;
};
