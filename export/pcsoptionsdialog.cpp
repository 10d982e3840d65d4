/*
 * Builds the joker options dialog: a panel with a four-way radio box, a numeric maximum with its
 * own text control and spin button, and Save and Cancel buttons. The panel owns the NumberEntry
 * that holds the maximum's state, and the text control built here gets a pointer back to that
 * entry. The dialog wraps the panel and passes key presses to it through a char hook. On Save it
 * copies the choice and the maximum into the document before ending the modal loop.
 */
#include "pcsoptionsdialog.h"
#include "commandids.h"

#include "modalsafety.h"
#include "numberentry.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "radiobox.h"
#include "statictexts.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <algorithm>

BEGIN_EVENT_TABLE(JokerOptionsPanel, wxPanel)
EVT_RADIOBOX(ID_PCS_JOKERS, JokerOptionsPanel::onjokers)
EVT_SPIN_UP(ID_PCS_MAXIMUMSPIN, JokerOptionsPanel::onspinup)
EVT_SPIN_DOWN(ID_PCS_MAXIMUMSPIN, JokerOptionsPanel::onspindown)
END_EVENT_TABLE()

JokerOptionsPanel::JokerOptionsPanel(PoolsDocument* document, wxWindow* parent)
    : wxPanel(parent, ID_PCS_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              wxT("panel")),
      m_pDocument(document) {
    // Selections 0 to 2 mean one to three jokers per ticket and 3 means none; store writes this
    // index into the document unchanged.
    wxString choices[4];
    for (int i = 0; i < 3; ++i)
        choices[i] = wxString::Format(_("Yes - &%d Joker per Ticket"), i + 1);
    choices[3] = _("&No");
    m_pJokers = new RadioBox(this, ID_PCS_JOKERS, wxT("Joker"), wxDefaultPosition, wxDefaultSize, 4,
                             choices, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, wxT("radioBox"));
    // The panel starts at No whatever the document last stored, so the maximum starts disabled.
    m_pJokers->SetSelection(3);

    // The spin button below repeats this range of 1 to 65000 and this start of 50, and store falls
    // back to 50 as well; changing one of them alone lets them disagree.
    m_pMaximum = std::make_unique<NumberEntry>(50, _("&Maximal amount of Jokers"), 1, 65000, 1, 10,
                                               0, 1, false, wxString(), wxSP_VERTICAL);
    m_pMaximumLabel = new wxStaticText(this, wxID_ANY, m_pMaximum->m_strLabel, wxDefaultPosition,
                                       wxDefaultSize, 0, wxT("staticText"));
    // valuetotext runs before the validator and the text control are built from m_strValueText.
    m_pMaximum->valuetotext();
    m_pMaximum->m_pValidator =
        new wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, &m_pMaximum->m_strValueText);
    m_pMaximum->m_pValidator->SetIncludes(IntegerValidatorIncludeList);
    // Half the text scale, as wide as five digits need at least.
    int width = 50;
    // Without a PoolsApp instance the start of 50 stands before the five-digit check.
    if (auto* app = dynamic_cast<PoolsApp*>(wxApp::GetInstance()))
        width = app->gettextscale() / 2;
    {
        // The DC takes the panel's font, so the five zeros are measured in the font the panel
        // uses; the larger of the two widths wins.
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        width = std::max(width, dc.GetTextExtent(wxT("00000")).GetWidth() + 16);
    }
    m_pMaximum->m_pText = new NumberEntryText(
        m_pMaximum.get(), this, ID_PCS_MAXIMUMTEXT, m_pMaximum->m_strValueText, wxDefaultPosition,
        wxSize(width, -1), wxTE_RIGHT, *m_pMaximum->m_pValidator, wxT("text"));
    m_pMaximum->m_pSpin = new wxSpinButton(this, ID_PCS_MAXIMUMSPIN, wxDefaultPosition,
                                           wxDefaultSize, wxSP_VERTICAL, wxT("wxSpinButton"));
    m_pMaximum->m_pSpin->SetRange(1, 65000);
    m_pMaximum->m_pSpin->SetValue(50);

    // Without a document the label stays empty.
    auto* lines =
        new wxStaticText(this, wxID_ANY, document ? document->getlinesperticketlabel() : wxString(),
                         wxDefaultPosition, wxDefaultSize, 0, wxT("staticText"));
    auto* save = new wxButton(this, ID_PCS_SAVE, _("&Save"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxT("button"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxT("button"));

    // One column as wide as the widest of its parts: the entry ends at the radio box's right
    // edge, the two buttons share the width.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_pJokers, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pMaximumLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The stretch spacer pushes the text and spin to the end of the row, which the column
    // stretches to the radio box's width.
    row->AddStretchSpacer(1);
    row->Add(m_pMaximum->m_pText, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_pMaximum->m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxEXPAND | wxTOP, 6);
    column->Add(lines, 0, wxTOP, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save, 1);
    buttons->AddSpacer(8);
    buttons->Add(cancel, 1);
    column->Add(buttons, 0, wxEXPAND | wxTOP, 10);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 20);
    SetSizer(outer);

    // Save is the default button, so Enter triggers it, and it also starts with the focus.
    save->SetDefault();
    save->SetFocus();
    // Runs after every control exists, since it touches both the radio box and the entry.
    enablemaximum();
}

JokerOptionsPanel::~JokerOptionsPanel() = default;

void JokerOptionsPanel::enablemaximum() {
    // Index 3 is No; any of the three yes choices enables the maximum.
    const bool jokers = m_pJokers->GetSelection() != 3;
    m_pMaximumLabel->Enable(jokers);
    m_pMaximum->Enable(jokers);
}

void JokerOptionsPanel::onjokers(wxCommandEvent&) {
    enablemaximum();
}

void JokerOptionsPanel::onspinup(wxSpinEvent&) {
    // The spin's own value is not read; each click is passed to the entry as a step of +1, and a
    // click down as -1.
    m_pMaximum->step(1, false);
}

void JokerOptionsPanel::onspindown(wxSpinEvent&) {
    m_pMaximum->step(-1, false);
}

bool JokerOptionsPanel::handlekey(wxKeyEvent& event) {
    // Keys are consumed only while the maximum's text has the focus; a false result lets the
    // dialog skip the event on.
    return FindFocus() == m_pMaximum->m_pText && m_pMaximum->handlekey(event);
}

void JokerOptionsPanel::store() {
    // Without a document nothing is stored, though Save still closes the dialog.
    if (!m_pDocument)
        return;
    m_pDocument->m_iJokerChoice = m_pJokers->GetSelection();
    int maximum = 50;
    // Text that does not parse gives 50; a parsed value is clamped to 0 to 65000, so a typed 70000
    // is stored as 65000.
    if (parseentrytext(m_pMaximum->m_pText->GetValue(), 1, &maximum))
        maximum = std::clamp(maximum, 0, 65000);
    else
        maximum = 50;
    m_pDocument->m_iMaximumJokers = maximum;
}

// ---------------------------------------------------------------------------------------------

BEGIN_EVENT_TABLE(AustrianSystemChampionDialog, wxDialog)
EVT_BUTTON(ID_PCS_SAVE, AustrianSystemChampionDialog::onsave)
EVT_CHAR_HOOK(AustrianSystemChampionDialog::oncharhook)
END_EVENT_TABLE()

AustrianSystemChampionDialog::AustrianSystemChampionDialog(PoolsDocument* document,
                                                           wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Austrian System Champion"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, wxT("dialog")) {
    // The panel is a child window of the dialog and is destroyed with it; the dialog keeps only a
    // pointer to it.
    m_pPanel = new JokerOptionsPanel(document, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pPanel, 1, wxEXPAND);
    // The dialog fits to the panel before centring, so the centring uses the final size.
    SetSizerAndFit(sizer);
    CentreOnParent();
}

void AustrianSystemChampionDialog::onsave(wxCommandEvent&) {
    m_pPanel->store();
    endmodal(this, wxID_OK);
}

void AustrianSystemChampionDialog::oncharhook(wxKeyEvent& event) {
    // Keys the panel does not handle are skipped on and reach the default handling.
    if (!m_pPanel->handlekey(event))
        event.Skip();
}
