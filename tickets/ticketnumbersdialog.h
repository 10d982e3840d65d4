#pragma once
// The dialog of the format editor that says whether and where each printed ticket receives its
// number. The drawing shows the dialog's numbering while it is open; the editor turns the result
// into one undoable command when it closes.

#include "formatfielddialog.h"
#include "numberentry.h"
#include "ticketformat.h"
#include "toolframe.h"

#include <memory>

class TicketFormatDocument;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxSpinEvent;
class wxStaticText;

// The text box of a field of these dialogs.
class TicketNumbersTextCtrl : public NumberEntryText {
public:
    TicketNumbersTextCtrl(FieldDialog* dialog, NumberEntry* entry, wxWindow* parent, wxWindowID id,
                          long style, const wxValidator& validator);

private:
    void onkeydown(wxKeyEvent& event);
    void onmousedown(wxMouseEvent& event);

    FieldDialog* m_pDialog;

    wxDECLARE_EVENT_TABLE();
};

// The number entries of these dialogs: millimetres with two decimals and the range in the label.
std::unique_ptr<NumberEntry> millimetrefield(int value, const wxString& name, int minimum,
                                             int maximum, int step, int pagestep);
// Creates the entry's text box and spin button on the dialog; the text box loads without a
// change event.
void createfieldcontrols(FieldDialog* dialog, wxWindow* parent, NumberEntry* entry, int textid,
                         int spinid);
// The entry shows v as if loaded: no change event.
void loadfield(NumberEntry* entry, int v);
void enablefield(NumberEntry* entry, bool enable);
// The dialog stands at the position once shown, inside the desktop.
void placebesideticket(wxDialog* dialog, const wxPoint& position);

class TicketNumbersDialog : public FormatFieldDialog {
public:
    TicketNumbersDialog(const wxString& title, wxWindow* parent, TicketFormatDocument* document,
                        const wxPoint& position);
    ~TicketNumbersDialog() override;

    // The numbering the controls edit and the drawing shows.
    TicketNumberingData m_numbering;

    wxCheckBox* m_pPrint = nullptr;
    wxComboBox* m_pFontSize = nullptr;
    wxComboBox* m_pFormat = nullptr;
    std::unique_ptr<NumberEntry> m_pVertical;
    std::unique_ptr<NumberEntry> m_pHorizontal;
    wxButton* m_pDefault = nullptr;

private:
    void loadcontrols();
    bool validatevalues();
    bool readcontrols();
    void enablecontrols();
    void docontrol();
    void confirm() override;
    void apply() override;
    void setdefaults();
    bool storeleftfield() override;
    std::vector<wxComboBox*> steppedlists() const override;
    std::vector<NumberEntry*> steppedfields() const override;
    void onliststep(wxComboBox* list, int selection) override;
    void onfieldstep() override;

    void oncontrol(wxCommandEvent& event);
    void ondefault(wxCommandEvent& event);
    void ontextchanged(wxCommandEvent& event);

    wxStaticText* m_apLabels[4] = {}; // font size, format, vertical, horizontal

    wxDECLARE_EVENT_TABLE();
};
