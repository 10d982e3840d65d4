/*
 * Edits how the numbers of the tickets are printed: whether they are printed, their font size,
 * their format, and their distance from the top and left edges. Each distance is a NumberEntry
 * made of a TicketNumbersTextCtrl and a spin button; the text box passes Enter and mouse clicks on
 * to the owning FieldDialog. The dialog edits a copy, m_numbering, taken from the document. OK and
 * Apply write that copy into the document's m_workingNumbering. Most control changes read the
 * controls back into the copy and refresh the document's display, so the ticket behind the dialog
 * follows the edits.
 */
#include "ticketnumbersdialog.h"

#include "cmnapp.h"
#include "commandids.h"
#include "leastsize.h"
#include "modalsafety.h"
#include "statictexts.h"
#include "ticketformatdocument.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Fields

BEGIN_EVENT_TABLE(TicketNumbersTextCtrl, NumberEntryText)
EVT_KEY_DOWN(TicketNumbersTextCtrl::onkeydown)
EVT_LEFT_DOWN(TicketNumbersTextCtrl::onmousedown)
EVT_MIDDLE_DOWN(TicketNumbersTextCtrl::onmousedown)
EVT_RIGHT_DOWN(TicketNumbersTextCtrl::onmousedown)
END_EVENT_TABLE()

TicketNumbersTextCtrl::TicketNumbersTextCtrl(FieldDialog* dialog, NumberEntry* entry,
                                             wxWindow* parent, wxWindowID id, long style,
                                             const wxValidator& validator)
    : NumberEntryText(entry, parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style,
                      validator, wxT("text")),
      m_pDialog(dialog) {}

// Enter goes to the dialog's onenter and is not skipped, so the text box never handles it; every
// other key passes on.
void TicketNumbersTextCtrl::onkeydown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        m_pDialog->onenter();
        return;
    }
    event.Skip();
}

// The click proceeds only when onfieldclick, given this field's id, returns true.
void TicketNumbersTextCtrl::onmousedown(wxMouseEvent& event) {
    // A refused value keeps the focus in its own field.
    if (m_pDialog->onfieldclick(GetId()))
        event.Skip();
}

// Each field made here uses arrow-key spinning and no extra text; the two constants after pagestep
// are the same for every such field.
std::unique_ptr<NumberEntry> millimetrefield(int value, const wxString& name, int minimum,
                                             int maximum, int step, int pagestep) {
    return std::make_unique<NumberEntry>(value, name, minimum, maximum, step, pagestep, 2, 100,
                                         true, wxString(), wxSP_ARROW_KEYS);
}

void createfieldcontrols(FieldDialog* dialog, wxWindow* parent, NumberEntry* entry, int textid,
                         int spinid) {
    // The validator only filters keys: bound to no string, it never loads the field with a
    // change event.
    wxTextValidator filter(wxFILTER_INCLUDE_CHAR_LIST);
    filter.SetIncludes(FloatValidatorIncludeList);
    entry->m_pText = new TicketNumbersTextCtrl(dialog, entry, parent, textid, wxTE_RIGHT, filter);
    // GTK draws its spin buttons no smaller than its theme allows: they keep their own size.
    entry->m_pSpin = new wxSpinButton(parent, spinid, wxDefaultPosition, wxDefaultSize,
                                      entry->m_lStyle, wxT("wxSpinButton"));
    // The range is set before loadfield, because a spin button's default range of 0 to 100 would
    // clamp a value such as 2000.
    entry->m_pSpin->SetRange(entry->m_iMinimum, entry->m_iMaximum);
    loadfield(entry, entry->m_iValue);
}

// ChangeValue raises no text event, so loading a field never marks the dialog changed. The text
// shows the entry's formatted value; the spin gets the raw integer.
void loadfield(NumberEntry* entry, int v) {
    if (entry->m_pText)
        entry->m_pText->ChangeValue(entry->formatvalue(v, false));
    if (entry->m_pSpin)
        entry->m_pSpin->SetValue(v);
}

void enablefield(NumberEntry* entry, bool enable) {
    // Both, always: the entry's own Enable stops once the text box has changed its state.
    if (entry->m_pText)
        entry->m_pText->Enable(enable);
    if (entry->m_pSpin)
        entry->m_pSpin->Enable(enable);
}

// The handler skips the event so other show handlers still run, ignores hiding, and clamps the
// rectangle to the display's work area.
void placebesideticket(wxDialog* dialog, const wxPoint& position) {
    // Window managers centre a dialog on its parent, which would hide the ticket it edits: once
    // shown, it moves beside the ticket, as far as the work area of its display allows.
    dialog->Bind(wxEVT_SHOW, [dialog, position](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        dialog->CallAfter([dialog, position] {
            const wxRect rect(position, dialog->GetSize());
            dialog->Move(withinarea(rect, workarea(dialog)).GetPosition());
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Dialog

BEGIN_EVENT_TABLE(TicketNumbersDialog, FormatFieldDialog)
EVT_CHECKBOX(ID_TN_PRINT, TicketNumbersDialog::oncontrol)
EVT_COMBOBOX(ID_TN_FONTSIZE, TicketNumbersDialog::oncontrol)
EVT_COMBOBOX(ID_TN_FORMAT, TicketNumbersDialog::oncontrol)
EVT_BUTTON(ID_TN_DEFAULT, TicketNumbersDialog::ondefault)
EVT_TEXT(ID_TN_VERTICAL, TicketNumbersDialog::ontextchanged)
EVT_TEXT(ID_TN_HORIZONTAL, TicketNumbersDialog::ontextchanged)
END_EVENT_TABLE()

TicketNumbersDialog::TicketNumbersDialog(const wxString& title, wxWindow* parent,
                                         TicketFormatDocument* document, const wxPoint& position)
    : FormatFieldDialog(document, wxT("Ticket Numbers")) {
    // The busy cursor lasts for the whole construction.
    wxBusyCursor busy;
    Create(parent, wxID_ANY, title, position, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialog"));
    placebesideticket(this, position);
    // The working numbering starts equal to the format's own, and OK and Apply overwrite it later.
    m_numbering = document->m_numbering;
    document->m_workingNumbering = document->m_numbering;

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pPrint = new wxCheckBox(this, ID_TN_PRINT, _("&Print the numbers of the tickets."));
    top->Add(m_pPrint, 0, wxALL, 10);

    wxArrayString sizes, formats;
    // Six sizes, 7 to 12 pt: the list index is points minus 7, which loadcontrols and readcontrols
    // both rely on.
    for (int points = 7; points <= 12; ++points)
        sizes.Add(wxString::Format(wxT("%d pt"), points));
    // Index 0 is format 0; any other stored format loads as index 1.
    formats.Add(wxT("123"));
    formats.Add(wxT("123/456"));
    // Three columns: label, control, and spin button, with a spacer in the third column for the
    // two lists.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(1);
    m_apLabels[0] = new wxStaticText(this, wxID_ANY, _("Font &Size"));
    m_pFontSize = new wxComboBox(this, ID_TN_FONTSIZE, sizes[0], wxDefaultPosition, wxDefaultSize,
                                 sizes, wxCB_READONLY);
    m_apLabels[1] = new wxStaticText(this, wxID_ANY, _("&Format"));
    m_pFormat = new wxComboBox(this, ID_TN_FORMAT, formats[0], wxDefaultPosition, wxDefaultSize,
                               formats, wxCB_READONLY);
    grid->Add(m_apLabels[0], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pFontSize, 0, wxEXPAND);
    grid->AddSpacer(1);
    grid->Add(m_apLabels[1], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pFormat, 0, wxEXPAND);
    grid->AddSpacer(1);

    // Both distances range from 100 to 29400, stepping 10 per arrow and 50 per page.
    m_pVertical = millimetrefield(m_numbering.vertical, _("Space to &Top"), 100, 29400, 10, 50);
    m_pHorizontal =
        millimetrefield(m_numbering.horizontal, _("Space to &Left"), 100, 29400, 10, 50);
    NumberEntry* entries[2] = {m_pVertical.get(), m_pHorizontal.get()};
    for (int i = 0; i < 2; ++i) {
        m_apLabels[2 + i] = new wxStaticText(this, wxID_ANY, entries[i]->m_strLabel);
        // The text boxes get ID_TN_VERTICAL and the id after it; the spin buttons get
        // ID_NUMBERENTRY_SPIN and the id after it.
        createfieldcontrols(this, this, entries[i], ID_TN_VERTICAL + i, ID_NUMBERENTRY_SPIN + i);
        grid->Add(m_apLabels[2 + i], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(entries[i]->m_pText, 0, wxEXPAND);
        grid->Add(entries[i]->m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
    }
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    createbuttons(ID_TN_OK, ID_TN_APPLY);
    m_pDefault = new wxButton(this, ID_TN_DEFAULT, _("&default"));
    m_pDefault->SetToolTip(wxGetTranslation(strDefaultHelpS));
    // Two columns: OK and Cancel on the first row, Apply and default on the second.
    auto* buttons = new wxGridSizer(2, 6, 6);
    buttons->Add(m_pOk, 0, wxEXPAND);
    buttons->Add(m_pCancel, 0, wxEXPAND);
    buttons->Add(m_pApply, 0, wxEXPAND);
    buttons->Add(m_pDefault, 0, wxEXPAND);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();

    // Loading writes the fields without change events: the dialog opens unchanged.
    m_iLastField = -1;
    loadcontrols();
    m_bChanged = false;
    // m_bChanged is cleared before enablecontrols, so the updatebuttons call inside it sees an
    // unchanged dialog.
    m_bShown = true;
    enablecontrols();

    setstepkeys();
    m_pPrint->SetFocus();
}

TicketNumbersDialog::~TicketNumbersDialog() = default;

void TicketNumbersDialog::loadcontrols() {
    m_pPrint->SetValue(m_numbering.print != 0);
    // Out-of-range sizes are clamped: 15 shows as 12 pt and 3 as 7 pt. Reading the list back then
    // stores 12 or 7, not the old value.
    m_pFontSize->SetSelection(std::clamp(m_numbering.fontsize - 7, 0, 5));
    m_pFormat->SetSelection(m_numbering.format == 0 ? 0 : 1);
    loadfield(m_pVertical.get(), m_numbering.vertical);
    loadfield(m_pHorizontal.get(), m_numbering.horizontal);
}

bool TicketNumbersDialog::validatevalues() {
    return m_pVertical->isok() && m_pHorizontal->isok();
}

// If either distance fails its check, m_numbering keeps all its previous values. A list with no
// selection reads as index 0, that is 7 pt and format 0.
bool TicketNumbersDialog::readcontrols() {
    if (!validatevalues())
        return false;
    m_numbering.print = m_pPrint->GetValue() ? 1 : 0;
    m_numbering.fontsize = std::max(0, m_pFontSize->GetSelection()) + 7;
    m_numbering.format = std::max(0, m_pFormat->GetSelection());
    m_numbering.vertical = m_pVertical->m_iCheckedValue;
    m_numbering.horizontal = m_pHorizontal->m_iCheckedValue;
    return true;
}

// Every label, list and field follows the Print box, and the buttons are updated last.
void TicketNumbersDialog::enablecontrols() {
    const bool on = m_pPrint->GetValue();
    for (wxStaticText* label : m_apLabels)
        label->Enable(on);
    m_pFontSize->Enable(on);
    m_pFormat->Enable(on);
    enablefield(m_pVertical.get(), on);
    enablefield(m_pHorizontal.get(), on);
    updatebuttons();
}

// The result of readcontrols is not used here: when a field fails its check, m_numbering keeps its
// earlier values and the display refresh still runs.
void TicketNumbersDialog::docontrol() {
    m_bChanged = true;
    enablecontrols();
    readcontrols();
    m_pDocument->refreshdisplay();
}

// Values that fail the check leave the dialog open. Otherwise the modal loop ends with code 1.
void TicketNumbersDialog::confirm() {
    if (!readcontrols())
        return;
    m_pDocument->m_workingNumbering = m_numbering;
    endmodal(this, 1);
}

// Reloading the controls after the read shows each field in its entry's own formatting.
void TicketNumbersDialog::apply() {
    if (!readcontrols())
        return;
    if (FindFocus() == m_pApply)
        m_pOk->SetFocus();
    m_pDocument->m_workingNumbering = m_numbering;
    loadcontrols();
    m_bChanged = false;
    updatebuttons();
    m_pDocument->refreshdisplay();
}

// When no defaults are supplied the dialog stays as it was. Otherwise the defaults count as a
// change not yet applied.
void TicketNumbersDialog::setdefaults() {
    if (!setticketnumberingdefaultdata(&m_numbering, false))
        return;
    loadcontrols();
    m_bChanged = true;
    enablecontrols();
    m_pDocument->refreshdisplay();
}

void TicketNumbersDialog::oncontrol(wxCommandEvent&) {
    docontrol();
}

void TicketNumbersDialog::ondefault(wxCommandEvent&) {
    setdefaults();
}

// The lists that the step keys set up by setstepkeys can move.
std::vector<wxComboBox*> TicketNumbersDialog::steppedlists() const {
    return {m_pFontSize, m_pFormat};
}

// The two distance fields that the step keys can move.
std::vector<NumberEntry*> TicketNumbersDialog::steppedfields() const {
    return {m_pVertical.get(), m_pHorizontal.get()};
}

// While the list is open, a step only moves the selection. Otherwise it marks the dialog changed
// but neither reads the controls nor redraws the ticket.
void TicketNumbersDialog::onliststep(wxComboBox* list, int selection) {
    list->SetSelection(selection);
    if (!m_bListOpen) {
        m_bChanged = true;
        updatebuttons();
    }
}

void TicketNumbersDialog::onfieldstep() {
    docontrol();
}

// Typing only marks the dialog changed; the text is checked and read when the field is left or the
// dialog is confirmed.
void TicketNumbersDialog::ontextchanged(wxCommandEvent& event) {
    event.Skip();
    m_bChanged = true;
    updatebuttons();
}

// Leaving a field reads every control; false means a field failed its check.
bool TicketNumbersDialog::storeleftfield() {
    return readcontrols();
}
