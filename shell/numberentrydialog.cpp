#include "numberentrydialog.h"
#include "commandids.h"

#include "modalsafety.h"
#include "numberentry.h"
#include "scrolledcontent.h"
#include "shellhelpers.h"
#include "statictexts.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textwrapper.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>

BEGIN_EVENT_TABLE(NumberEntryDialog, MyDialog)
EVT_BUTTON(wxID_OK, NumberEntryDialog::onok)
EVT_BUTTON(wxID_CANCEL, NumberEntryDialog::oncancel)
EVT_SPIN_UP(wxID_ANY, NumberEntryDialog::onspinup)
EVT_SPIN_DOWN(wxID_ANY, NumberEntryDialog::onspindown)
// The keys reach the hidden buttons through accelerators, which send menu commands.
EVT_MENU(ID_KEY_STEPUP, NumberEntryDialog::onstepup)
EVT_MENU(ID_KEY_STEPDOWN, NumberEntryDialog::onstepdown)
EVT_MENU(ID_KEY_PAGEUP, NumberEntryDialog::onpageup)
EVT_MENU(ID_KEY_PAGEDOWN, NumberEntryDialog::onpagedown)
EVT_MENU(ID_KEY_CLOSE, NumberEntryDialog::ondummyclosebutton)
END_EVENT_TABLE()

NumberEntryDialog::NumberEntryDialog(const wxString& message, const wxString& caption, int count,
                                     NumberEntry** entries, wxWindow* parent,
                                     const wxPoint& position)
    : m_iCount(count), m_ppEntries(entries) {
    wxBusyCursor busy;
    Create(parent, wxID_ANY, caption, position, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           wxT("dialog"));
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);

    // The rows follow the caller (one per match of a ticket format, say) and may be more than
    // the work area holds: they scroll, OK and Cancel stay in view below them.
    SetAutoLayout(true);
    m_pContent = new ContentWithButtons(this);
    auto* rows = new ScrolledContent(m_pContent);
    m_pContent->setcontent(rows);

    auto* top = new wxBoxSizer(wxVERTICAL);
    wxTextSizerWrapper lines(rows);
    top->Add(CreateTextSizer(message, lines), 0, wxALL, 10);

    int labelwidth = 30;
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        for (int i = 0; i < count; ++i) {
            wxString shown = entries[i]->m_strLabel;
            shown.Replace(wxT("&"), wxString());
            labelwidth = std::max(labelwidth, dc.GetTextExtent(shown).GetWidth());
        }
    }

    for (int i = 0; i < count; ++i) {
        NumberEntry* entry = entries[i];
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        if (!entry->m_strLabel.empty())
            row->Add(new wxStaticText(rows, wxID_ANY, entry->m_strLabel, wxDefaultPosition,
                                      wxSize(labelwidth, 22), 0, wxT("staticText")),
                     1, wxALIGN_CENTER_VERTICAL);
        entry->valuetotext();
        delete entry->m_pValidator;
        entry->m_pValidator =
            new wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, &entry->m_strValueText);
        entry->m_pValidator->SetIncludes(entry->m_iDecimals > 0 ? FloatValidatorIncludeList
                                                                : IntegerValidatorIncludeList);
        entry->m_pText = new NumberEntryText(
            entry, rows, ID_NUMBERENTRY_TEXT + i, entry->m_strValueText, wxDefaultPosition,
            wxDefaultSize, wxTE_RIGHT, *entry->m_pValidator, wxT("text"));
        row->Add(entry->m_pText, 0, wxALIGN_CENTER_VERTICAL);
        // GTK draws its spin buttons no narrower than its theme allows: they keep their own size.
        entry->m_pSpin = new wxSpinButton(rows, ID_NUMBERENTRY_SPIN + i, wxDefaultPosition,
                                          wxDefaultSize, entry->m_lStyle, wxT("wxSpinButton"));
        entry->m_pSpin->SetRange(entry->m_iMinimum, entry->m_iMaximum);
        entry->m_pSpin->SetValue(entry->m_iValue);
        row->Add(entry->m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
        top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    }
    rows->SetSizer(top);

    // The line under the rows stays in view with the buttons where the rows scroll.
    auto* foot = new wxBoxSizer(wxVERTICAL);
    foot->Add(new wxStaticLine(m_pContent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLI_HORIZONTAL, wxT("staticLine")),
              0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(m_pContent, wxID_OK);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(m_pContent, wxID_CANCEL));
    buttons->Realize();
    ok->SetDefault();
    foot->Add(buttons, 0, wxEXPAND | wxALL, 10);
    m_pContent->setbuttons(foot);

    // Hidden beside the buttons: everything the dialog holds lies in its one child.
    const int keys[5] = {WXK_UP, WXK_DOWN, WXK_PAGEUP, WXK_PAGEDOWN, 'W'};
    wxAcceleratorEntry accel[5];
    for (int i = 0; i < 5; ++i) {
        m_apKeyButtons[i] =
            new wxButton(m_pContent, ID_KEY_STEPUP + i, wxString(), wxDefaultPosition,
                         wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
        m_apKeyButtons[i]->Hide();
        accel[i].Set(i == 4 ? wxACCEL_CTRL : wxACCEL_NORMAL, keys[i], ID_KEY_STEPUP + i);
    }
    SetAcceleratorTable(wxAcceleratorTable(5, accel));

    // Reckoned with an earlier window's decorations, the size is set right once the dialog's own
    // arrive: its least size, within the work area (layoutwhole).
    sizetocontent(this, m_pContent->contentsize());
    Layout();
    CentreOnScreen(wxBOTH);
    if (count > 0 && entries[0]->m_pText)
        entries[0]->m_pText->SetFocus();
}

bool NumberEntryDialog::Layout() {
    // GTK widens the buttons to their labels in the theme's font once it realizes them, while the
    // content keeps its size: laid out only when that changed, the row would squeeze them.
    const bool done = MyDialog::Layout();
    if (done && m_pContent)
        m_pContent->Layout();
    return done;
}

NumberEntry* NumberEntryDialog::focusedentry() const {
    const wxWindow* focus = FindFocus();
    for (int i = 0; i < m_iCount; ++i)
        if (focus && focus == m_ppEntries[i]->m_pText)
            return m_ppEntries[i];
    return nullptr;
}

void NumberEntryDialog::onok(wxCommandEvent&) {
    // A second Enter typed fast may come after the dialog ended.
    if (!IsModal())
        return;
    for (int i = 0; i < m_iCount; ++i)
        if (!m_ppEntries[i]->isok())
            return;
    int changed = 0;
    for (int i = 0; i < m_iCount; ++i)
        if (m_ppEntries[i]->m_iCheckedValue != m_ppEntries[i]->m_iValue)
            ++changed;
    endmodal(this, changed);
}

void NumberEntryDialog::oncancel(wxCommandEvent&) {
    endmodal(this, -1);
}

void NumberEntryDialog::ondummyclosebutton(wxCommandEvent&) {
    endmodal(this, -1);
}

void NumberEntryDialog::stepspin(wxSpinEvent& event, int count) {
    const int index = event.GetId() - ID_NUMBERENTRY_SPIN;
    if (index >= 0 && index < m_iCount)
        m_ppEntries[index]->step(count, false);
    else
        event.Skip();
}

void NumberEntryDialog::onspinup(wxSpinEvent& event) {
    stepspin(event, 1);
}

void NumberEntryDialog::onspindown(wxSpinEvent& event) {
    stepspin(event, -1);
}

void NumberEntryDialog::stepfocused(wxCommandEvent& event, int count, bool page) {
    if (NumberEntry* entry = focusedentry())
        entry->step(count, page);
    else
        event.Skip();
}

void NumberEntryDialog::onstepup(wxCommandEvent& event) {
    stepfocused(event, 1, false);
}

void NumberEntryDialog::onstepdown(wxCommandEvent& event) {
    stepfocused(event, -1, false);
}

void NumberEntryDialog::onpageup(wxCommandEvent& event) {
    stepfocused(event, 1, true);
}

void NumberEntryDialog::onpagedown(wxCommandEvent& event) {
    stepfocused(event, -1, true);
}
