#include "duplicatespanel.h"
#include "commandids.h"

#include "cmnapp.h"
#include "poolsdocument.h"
#include "shellhelpers.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <algorithm>

BEGIN_EVENT_TABLE(DuplicatesPanel, ConditionsPanel)
EVT_CHECKBOX(ID_CONDITIONS_MATCHBOX, DuplicatesPanel::onmatchclicked)
END_EVENT_TABLE()

DuplicatesPanel::DuplicatesPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
    : ConditionsPanel(parent, id, pos, size, style, name) {
    m_iRowsPerColumn = duplicatesrowspercolumn(matchcount());
    loadflags();
    m_iPageIndex = 0;
    m_pExplanation = new wxStaticText(this, ID_CONDITIONS_EXPLANATION,
                                      _("Check the matches that should have no duplicate tips."),
                                      wxPoint(20, 52), wxDefaultSize, 0, wxT("staticText"));

    for (int i = 0; i < 20; ++i) {
        const bool first = i < m_iRowsPerColumn;
        m_apNumberLabels[i] = new wxStaticText(
            this, wxID_ANY, wxString::Format(wxT("%d:"), i + 1), wxPoint(first ? 5 : 245, 0),
            wxSize(30, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE, wxT("staticText"));
        // A box is made with the label it shows until a match has a name: the platform wants
        // more height for a box with a label than for one without.
        m_apBoxes[i] = new wxCheckBox(this, ID_CONDITIONS_MATCHBOX, defaultlabel(i),
                                      wxPoint(first ? 45 : 285, 0), wxSize(195, 16), 0,
                                      wxDefaultValidator, wxT("check"));
        m_apBoxes[i]->SetValue(m_abFlags[i]);
    }
    placerows();
    finishcreation();
}

wxString DuplicatesPanel::defaultlabel(int match) {
    return wxString::Format(_("Match %d"), match + 1);
}

bool DuplicatesPanel::placerows() {
    // Every row as high as the tallest box or label wants to be, as labelled now.
    int boxheight = 0;
    int labelheight = 0;
    for (int i = 0; i < 20; ++i) {
        m_apBoxes[i]->InvalidateBestSize();
        boxheight = std::max(boxheight, m_apBoxes[i]->GetBestSize().GetHeight());
        labelheight = std::max(labelheight, m_apNumberLabels[i]->GetBestSize().GetHeight());
    }
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        const bool first = i < m_iRowsPerColumn;
        const DuplicatesRow row =
            duplicatesrow(first ? i : i - m_iRowsPerColumn, boxheight, labelheight);
        const wxRect box(first ? 45 : 285, row.y, 195, row.height);
        const wxRect label(first ? 5 : 245, row.labely, 30, row.labelheight);
        if (placed(m_apBoxes[i]) != box || placed(m_apNumberLabels[i]) != label)
            moved = true;
        place(m_apBoxes[i], box);
        place(m_apNumberLabels[i], label);
    }
    return moved;
}

int DuplicatesPanel::matchcount() const {
    const int n = m_pDocument ? m_pDocument->m_iMatches : conditionsoptions().iMatches;
    return std::clamp(n, 0, 20);
}

void DuplicatesPanel::loadflags() {
    for (int i = 0; i < 20; ++i)
        m_abFlags[i] = m_pDocument ? m_pDocument->m_apMatches[i]->m_bNoDuplicates
                                   : conditionsoptions().abNoDuplicates[i];
}

void DuplicatesPanel::reload() {
    const int n = matchcount();
    bool changed = false;
    const bool recounted = n != m_iShownCount;
    if (recounted) {
        for (int i = 0; i < 20; ++i) {
            m_apNumberLabels[i]->Show(i < n);
            m_apBoxes[i]->Show(i < n);
        }
        m_iShownCount = n;
        changed = true;
    }
    for (int i = 0; i < n; ++i) {
        bool relabel = m_apBoxes[i]->GetLabel().empty();
        if (m_pDocument) {
            const wxString& name = m_pDocument->m_apMatches[i]->m_strName;
            if (name != m_astrShownNames[i]) {
                m_astrShownNames[i] = name;
                relabel = true;
            }
        }
        if (relabel) {
            const wxString label =
                m_astrShownNames[i].empty() ? defaultlabel(i) : m_astrShownNames[i];
            setwindowlabelwithmaxlength(m_apBoxes[i], label);
            changed = true;
        }
    }
    // A name may want a taller box than the label it replaced; the page grows with the rows
    // and with the shown matches.
    if (placerows() || (recounted && n > 14))
        fitcontent(0, 0);
    updatechangemarks(changed ? 1 : 0);
}

void DuplicatesPanel::updatechangemarks(int force) {
    bool enablechanged = false;
    if (m_pEnableBox && m_pEnableBox->GetValue() != m_bEnabled) {
        m_bEnabled = m_pEnableBox->GetValue();
        enablechanged = true;
        m_pExplanation->Enable(m_bEnabled);
        for (int i = 0; i < 20; ++i) {
            m_apNumberLabels[i]->Enable(m_bEnabled);
            m_apBoxes[i]->Enable(m_bEnabled);
        }
    }
    bool flagschanged = false;
    for (int i = 0; i < 20; ++i)
        if (m_apBoxes[i]->GetValue() != m_abFlags[i]) {
            m_abFlags[i] = m_apBoxes[i]->GetValue();
            flagschanged = true;
        }
    if (force != 0) {
        Refresh();
        if (enablechanged || flagschanged)
            updatebuttons(false);
        return;
    }
    if (enablechanged)
        Refresh();
    if (enablechanged || flagschanged) {
        markallpageschanged();
        updatebuttons(false);
    }
}

void DuplicatesPanel::apply() {
    bool written = false;
    if (m_pDocument) {
        written = m_pDocument->setduplicatesconditions(m_bEnabled, m_abFlags);
        if (written)
            m_pDocument->m_bEqualsNeedRecomputing = true;
    } else {
        AppOptions& o = conditionsoptions();
        if (o.abConditionsOn[0] != m_bEnabled) {
            o.abConditionsOn[0] = m_bEnabled;
            written = true;
        }
        for (int i = 0; i < 20; ++i)
            if (o.abNoDuplicates[i] != m_abFlags[i]) {
                o.abNoDuplicates[i] = m_abFlags[i];
                written = true;
            }
    }
    if (written)
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    OptionsPanel::apply();
}

void DuplicatesPanel::setdefaults() {
    const AppOptions& o = conditionsoptions();
    if (m_pEnableBox)
        m_pEnableBox->SetValue(m_pDocument ? o.abConditionsOn[0] : false);
    for (int i = 0; i < 20; ++i)
        m_apBoxes[i]->SetValue(m_pDocument ? o.abNoDuplicates[i] : true);
}

void DuplicatesPanel::onmatchclicked(wxCommandEvent&) {
    updatechangemarks(0);
}
