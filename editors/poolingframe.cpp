/*
 * Edits the pooling settings of one document, or the application's default pooling values when no
 * document is given: per match fix or pool with a weight from 0 to 10, a number of floating
 * matches and a 0 to 4 distribution of empty tips. Values move in a loop: loadvalues fills the
 * members from the document or options, showvalues puts them into the controls, updatecontrols
 * reads the controls back and recomputes counts and enabling, and storevalues writes the members
 * out. createcontrols runs this chain once. PoolingFrame picks the panel and sets its title.
 */
#include "poolingframe.h"
#include "commandids.h"

#include "chances.h"
#include "cmnapp.h"
#include "controlbitmaps.h"
#include "mainframe.h"
#include "numbers.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "tipmask.h"
#include "valueslider.h"
#include "weightbutton.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Read-only application options from the engine host, used for the line count, the matches, the
// notation, the decimal comma and the values a reset restores.
const AppOptions& appoptions() {
    return enginehost().options();
}

// The defaults are the application's own values; only the running program can change them.
AppOptions* editableoptions() {
    CmnApp* app = getcmnapp();
    return app ? &app->options() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PoolingPanel

BEGIN_EVENT_TABLE(PoolingPanel, AppliedValuesPanel)
EVT_CHECKBOX(ID_POOLING_ENABLE, PoolingPanel::oncheckbox)
EVT_RADIOBUTTON(ID_POOLING_RADIO, PoolingPanel::onradio)
EVT_RADIOBUTTON(ID_POOLING_ALLRADIO, PoolingPanel::onradio)
EVT_COMMAND_RANGE(ID_POOLING_WEIGHT, ID_POOLING_LASTWEIGHT, wxEVT_BUTTON,
                  PoolingPanel::onweightbutton)
EVT_CHOICE(ID_WEIGHTCHOICE, PoolingPanel::onweightchoice)
EVT_CHOICE(ID_POOLING_FLOATING, PoolingPanel::onfloating)
EVT_SLIDER(ID_POOLING_SLIDER, PoolingPanel::onslider)
END_EVENT_TABLE()

PoolingPanel::PoolingPanel(ContentWithButtons* parent, PoolsDocument* document)
    : AppliedValuesPanel(parent, document, ID_POOLINGFRAME) {
    // Every weight starts at the top value 10, the same value a reset gives, until loadvalues
    // replaces it.
    std::fill(std::begin(m_aiWeight), std::end(m_aiWeight), 10);
    std::fill(std::begin(m_aiSavedWeight), std::end(m_aiSavedWeight), 10);
}

void PoolingPanel::createcontrols() {
    // A null document means the defaults panel, which leaves out the four count columns and their
    // headers.
    const bool document = isdocument();
    m_bCurrentStatus_IsAnImportedTextfile =
        document && m_pDocument->m_bCurrentStatus_IsAnImportedTextfile;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pEnable = new wxCheckBox(this, ID_POOLING_ENABLE, enablelabel(_("&Enable Pooling")));
    top->Add(m_pEnable, 0, wxALL, 10);

    // Column widths from sample texts: the widest number, a long match name, the counts.
    int width = 0, height = 0;
    GetTextExtent(wxT("Austria Wien - Dynamo Dresden"), &width, &height);
    m_iNameWidth = width + 8;
    // The count columns are sized for a number as large as the requested lines, but never for less
    // than 10000, so small line counts keep the same width.
    GetTextExtent(createplaceholderstring(static_cast<unsigned>(std::max(
                      document ? m_pDocument->m_iLinesRequested : appoptions().iLines, 10000))),
                  &width, &height);
    const int countwidth = width + 8;
    GetTextExtent(wxT("20:"), &width, &height);
    const int numberwidth = width + 4;

    // Nine columns in a document are number, name, three tip counts, empty tips, fix, pool and
    // weight; without a document only number, name, fix, pool and weight remain.
    const int columns = document ? 9 : 5;
    // Columns stand 8 pixels apart; a row only ever has a border below it.
    m_pRows = new wxFlexGridSizer(columns, 0, 8);
    // The header: the notation's symbols above the count columns.
    m_pRows->AddSpacer(0);
    m_pRows->AddSpacer(0);
    // The header row puts spacers under number and name, four labels over the count columns, and
    // three spacers under fix, pool and weight, so it fills exactly one grid row.
    if (document)
        for (int k = 0; k < 4; ++k) {
            m_apHeaders[k] =
                new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                 wxSize(countwidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
            m_pRows->Add(m_apHeaders[k], 0, wxALIGN_CENTRE_VERTICAL);
        }
    m_pRows->AddSpacer(0);
    m_pRows->AddSpacer(0);
    m_pRows->AddSpacer(0);

    for (int i = 0; i < 20; ++i) {
        // Every third row gets a 6 pixel bottom border, so the rows fall into groups of three:
        // rows 3, 6, 9 and so on have the gap below them.
        const int border = i % 3 == 2 ? 6 : 0;
        m_apNumbers[i] =
            new wxStaticText(this, wxID_ANY, wxString::Format(wxT("%d:"), i + 1), wxDefaultPosition,
                             wxSize(numberwidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
        m_pRows->Add(m_apNumbers[i], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, border);
        m_apNames[i] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                        wxSize(m_iNameWidth, -1), wxST_NO_AUTORESIZE);
        m_pRows->Add(m_apNames[i], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, border);
        if (document)
            for (int k = 0; k < 4; ++k) {
                m_apCounts[i][k] =
                    new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                     wxSize(countwidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
                m_pRows->Add(m_apCounts[i][k], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, border);
            }
        // wxRB_GROUP on each fix button starts a new radio group, so the fix and pool of one row
        // exclude each other and never affect other rows.
        m_apFix[i] = new wxRadioButton(this, ID_POOLING_RADIO, _("fix"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
        m_pRows->Add(m_apFix[i], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, border);
        m_apPool[i] = new wxRadioButton(this, ID_POOLING_RADIO, _("pool"));
        m_pRows->Add(m_apPool[i], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, border);
        m_apWeight[i] =
            new WeightButton(this, ID_POOLING_WEIGHT + i, getcontrolbitmap(wxT("weight_10")));
        // A new button shows the top weight of 10 until showvalues sets the loaded one.
        m_apWeight[i]->SetSelection(10);
        m_apWeight[i]->layout();
        m_apWeight[i]->SetMinSize(m_apWeight[i]->getbestsize());
        m_pRows->Add(m_apWeight[i], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, border);
    }

    // The All row: its hidden third button takes the check when neither applies.
    m_pAllLabel = new wxStaticText(this, wxID_ANY, _("All") + wxT(" (F2)"));
    // The All row must fill the same number of grid cells as a match row, which is why it adds one
    // spacer for the name and four for the counts in a document.
    m_pRows->Add(m_pAllLabel, 0, wxALIGN_CENTRE_VERTICAL | wxTOP, 4);
    m_pRows->AddSpacer(0);
    if (document)
        for (int k = 0; k < 4; ++k)
            m_pRows->AddSpacer(0);
    m_pAllFix = new wxRadioButton(this, ID_POOLING_ALLRADIO, _("fix"), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    m_pRows->Add(m_pAllFix, 0, wxALIGN_CENTRE_VERTICAL | wxTOP, 4);
    m_pAllPool = new wxRadioButton(this, ID_POOLING_ALLRADIO, _("pool"));
    m_pRows->Add(m_pAllPool, 0, wxALIGN_CENTRE_VERTICAL | wxTOP, 4);
    // The hidden third button is checked when the rows are mixed, so neither visible All button
    // looks chosen.
    m_pAllNeither = new wxRadioButton(this, ID_POOLING_ALLRADIO, wxString());
    m_pAllNeither->Hide();
    m_pRows->Add(m_pAllNeither, 0, wxALIGN_CENTRE_VERTICAL);
    top->Add(m_pRows, 0, wxLEFT | wxRIGHT, 10);

    auto* floating = new wxBoxSizer(wxHORIZONTAL);
    m_pFloatingLabel = new wxStaticText(this, wxID_ANY, _("Number of Floating Matches"));
    floating->Add(m_pFloatingLabel, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
    m_pFloating = new wxChoice(this, ID_POOLING_FLOATING);
    m_pFloating->SetMinSize(wxSize(70, -1));
    floating->Add(m_pFloating, 0, wxALIGN_CENTRE_VERTICAL);
    top->Add(floating, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    m_pDistributionLabel = new wxStaticText(
        this, wxID_ANY,
        wxString::Format(_("Distribution of empty tips: 0: regular - %d: heuristic"), 4));
    top->Add(m_pDistributionLabel, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pDistribution =
        new ValueSlider(this, ID_POOLING_SLIDER, 0, 0, 4, wxDefaultPosition, wxSize(163, -1));
    m_pDistribution->SetLineSize(1);
    auto* slider = new wxBoxSizer(wxHORIZONTAL);
    slider->Add(m_pDistribution, 0, wxALIGN_CENTRE_VERTICAL);
    slider->Add(m_pDistribution->gettextwindow(), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
    top->Add(slider, 0, wxLEFT | wxRIGHT, 10);

    createbuttons();
    const int buttonwidth = m_apButtons[0]->GetMinSize().GetWidth();
    // The buttons stand in one row when the panel is wide enough, else in two rows of two.
    const int panelwidth = m_pRows->CalcMin().GetWidth() + 20;
    // Example: with buttons 90 pixels wide, one row needs a panel of at least 420 pixels; the
    // panel width adds the 10 pixel borders on both sides of the rows.
    auto* buttons = new wxGridSizer(panelwidth >= 4 * buttonwidth + 60 ? 4 : 2, 8, 8);
    for (wxButton* button : m_apButtons)
        buttons->Add(button, 0, wxEXPAND);
    setbuttonrow(buttons);
    SetSizer(top);

    // The order matters: members are loaded, shown in the controls, then reload reads them back
    // through updatecontrols, and only afterwards are the change marks cleared.
    loadvalues();
    showvalues();
    reload();
    clearchangemarks();
}

// Copies the members into the controls; m_iChosenFloating is reset here, so the floating count the
// user chose before is replaced by the loaded one.
void PoolingPanel::showvalues() {
    m_pEnable->SetValue(m_bEnabled);
    for (int i = 0; i < 20; ++i) {
        (m_abPooled[i] ? m_apPool[i] : m_apFix[i])->SetValue(true);
        m_apWeight[i]->SetSelection(m_aiWeight[i]);
    }
    m_iChosenFloating = m_iFloating;
    m_pFloating->Clear();
    // The choice lists 1 up to one less than the pooled matches: with 4 pooled matches it holds 1,
    // 2 and 3.
    for (int f = 1; f < m_iPooledCount; ++f)
        m_pFloating->Append(wxString::Format(wxT("%d"), f));
    // A floating count beyond the list is shown as its last entry: with 3 entries and a floating
    // count of 5, index 2 shows 3.
    if (m_pFloating->GetCount() > 0 && m_iFloating >= 1)
        m_pFloating->SetSelection(std::min(m_iFloating, static_cast<int>(m_pFloating->GetCount())) -
                                  1);
    m_pDistribution->SetValue(m_iDistribution);
}

void PoolingPanel::loadvalues() {
    PoolsDocument* document = m_pDocument;
    m_bEnabled = document->m_bPooling;
    for (int i = 0; i < 20; ++i) {
        const MatchRecord* match = document->m_apMatches[i];
        m_abPooled[i] = match->m_bPooled;
        // Weights outside 0 to 10 in the document are clamped, and the same value is kept as the
        // saved weight for later switches from fix to pool.
        m_aiWeight[i] = m_aiSavedWeight[i] = std::clamp(match->m_iWeight, 0, 10);
    }
    m_iFloating = document->m_iFloating;
    m_iDistribution = document->m_iEmptyTipHeuristic;
    const int matches = std::clamp(document->m_iMatches, 0, 20);
    int pooled = 0;
    // Only the first m_iMatches rows count as pooled, whatever the document's stored count says; a
    // mismatch is logged and the recount is used.
    for (int i = 0; i < matches; ++i)
        pooled += m_abPooled[i] ? 1 : 0;
    if (pooled != document->m_iPooledCount)
        logmessage(_("Pooling: Inconsistent values for number of pooled matches (%d vs %d), %d "
                     "will be used"),
                   pooled, document->m_iPooledCount, pooled);
    m_iPooledCount = pooled;
    // With two or more pooled matches the floating count is forced into 1 up to pooled less one:
    // with 3 pooled, 0 becomes 1 and 5 becomes 2. With fewer pooled matches there is nothing to
    // float, so it is 0.
    if (pooled > 1) {
        int repaired = m_iFloating;
        if (m_iFloating <= 0)
            repaired = 1;
        else if (m_iFloating >= pooled)
            repaired = pooled - 1;
        if (repaired != m_iFloating) {
            logmessage(_("Pooling: Inconsistent values for number of floating matches (%d vs %d), "
                         "%d will be used"),
                       m_iFloating, repaired, repaired);
            m_iFloating = repaired;
        }
    } else {
        m_iFloating = 0;
    }
    m_iChosenFloating = m_iFloating;
    m_iDistribution = std::clamp(m_iDistribution, 0, 4);
    // Clearing this makes the next updatecontrols record the loaded values as the initial ones
    // that the imported-file check compares with.
    m_bInitialKnown = false;
}

void PoolingPanel::reload() {
    PoolsDocument* document = m_pDocument;
    // Rows beyond the document's match count stay in the grid but are hidden by layoutrows.
    m_iRows = std::clamp(document->m_iMatches, 0, 20);
    m_iLines = document->m_iLinesRequested;
    m_iNotation = document->m_iNotation;
    for (int i = 0; i < m_iRows; ++i) {
        const MatchRecord* match = document->m_apMatches[i];
        const wxString name =
            match->m_strName.empty() ? wxString::Format(_("Match %d"), i + 1) : match->m_strName;
        // The name column width is reset before each label is set, so a long match name is fitted
        // to the fixed width.
        m_apNames[i]->SetSize(m_iNameWidth, -1);
        setwindowlabelwithmaxlength(m_apNames[i], name);
        for (int t = 0; t < 3; ++t)
            m_aiChances[i][t] = match->getbettingchance(t, true);
    }
    // The first three headers show the document's tip labels; the fourth, over the empty-tip
    // column, shows a dash.
    for (int k = 0; k < 3; ++k)
        m_apHeaders[k]->SetLabel(document->gettiplabel(k, false));
    m_apHeaders[3]->SetLabel(wxT("-"));
    layoutrows();
    updatecontrols(false);
}

void PoolingPanel::layoutrows() {
    for (int i = 0; i < 20; ++i) {
        const bool shown = i < m_iRows;
        m_apNumbers[i]->Show(shown);
        m_apNames[i]->Show(shown);
        for (wxStaticText* count : m_apCounts[i])
            if (count)
                count->Show(shown);
        m_apFix[i]->Show(shown);
        m_apPool[i]->Show(shown);
        // A weight button stays hidden while its choice list is open, even in a shown row.
        m_apWeight[i]->Show(shown && !m_apWeight[i]->ischoiceshown());
    }
    Layout();
    // Shown or hidden rows change the panel's size, so the hosting frame is refitted.
    if (auto* frame = dynamic_cast<AppliedValuesFrame*>(wxGetTopLevelParent(this)))
        frame->fitpanel();
}

int PoolingPanel::floatingofchoice() const {
    const int selection = m_pFloating->GetSelection();
    // No selection gives 0, and so does the first entry when the list has fewer than two entries.
    if (selection == wxNOT_FOUND || (selection == 0 && m_pFloating->GetCount() < 2))
        return 0;
    return selection + 1;
}

void PoolingPanel::updatecontrols(bool changemarks) {
    const bool document = isdocument();
    // 1. Imported state: any change of the values the file came with ends it.
    if (document) {
        m_bCurrentStatus_IsAnImportedTextfile = m_pDocument->m_bCurrentStatus_IsAnImportedTextfile;
        if (m_bInitialKnown && m_bCurrentStatus_IsAnImportedTextfile) {
            // Only the panel's own flag is cleared here; the document's flag is left for
            // storevalues, which leaves the imported state through leaveimportedtext.
            bool differs = floatingofchoice() != m_iInitialFloating ||
                           m_pEnable->GetValue() != m_bInitialEnabled ||
                           m_pDistribution->GetValue() != m_iInitialDistribution;
            for (int i = 0; i < m_iRows && !differs; ++i)
                differs = m_apPool[i]->GetValue() != m_abInitialPooled[i] ||
                          m_apWeight[i]->m_iWeight != m_aiInitialWeight[i];
            if (differs)
                m_bCurrentStatus_IsAnImportedTextfile = false;
        }
    }
    // 2. The values of the rows.
    m_bEnabled = m_pEnable->GetValue();
    for (int i = 0; i < 20; ++i) {
        const bool pooled = m_apPool[i]->GetValue();
        // A row that turns from fix to pool gets back the weight it had when it was last pooled;
        // one that turns to fix keeps its current weight as the saved one.
        if (pooled && !m_abPooled[i])
            m_apWeight[i]->SetSelection(m_aiSavedWeight[i]);
        else if (!pooled && m_abPooled[i])
            m_aiSavedWeight[i] = m_apWeight[i]->m_iWeight;
        m_abPooled[i] = pooled;
        m_aiWeight[i] = m_apWeight[i]->m_iWeight;
        // Weights can only be changed in a document, with pooling on, for a pooled row; the
        // defaults panel never enables them.
        m_apWeight[i]->Enable(document && m_bEnabled && pooled);
    }
    // 3. Counts of pooled and floating matches. No pooled match leaves no floating one.
    m_iPooledCount = 0;
    for (int i = 0; i < m_iRows; ++i)
        m_iPooledCount += m_abPooled[i] ? 1 : 0;
    // The floating count starts from the user's choice each time, so a temporarily lower pooled
    // count does not lose the chosen value.
    m_iFloating = std::max(
        0, normalizectpooledmatches(m_iChosenFloating, m_iPooledCount, m_iRows, m_abPooled));
    m_iDistribution = m_pDistribution->GetValue();
    // 4. The tip counts that result.
    if (document) {
        int empty[20] = {};
        // An imported file keeps the empty-tip counts it came with; otherwise they are computed
        // only while pooling is on, and stay 0 when it is off.
        if (m_pDocument->m_bCurrentStatus_IsAnImportedTextfile) {
            for (int i = 0; i < m_iRows; ++i)
                empty[i] = std::max(0, m_pDocument->m_apMatches[i]->m_iEmptyTipsCounted);
        } else if (m_bEnabled) {
            docalcntips(m_iRows, m_iLines, m_abPooled, m_aiWeight, m_aiChances, m_iFloating,
                        m_iDistribution, empty);
        }
        const bool comma = appoptions().bDecimalComma;
        for (int i = 0; i < m_iRows; ++i) {
            // Only the chances of the first and third tip are passed; the lines left after the
            // empty tips are split into the three tip counts.
            const int chances[2] = {m_aiChances[i][0], m_aiChances[i][2]};
            int counts[3];
            // Example: with 1000 lines and 120 empty tips in a row, its three tip counts are
            // computed from 880 lines and the fourth column shows 120.
            calctipcount(chances, counts, m_iLines - empty[i], m_pDocument->m_apMatches[i]);
            for (int k = 0; k < 3; ++k)
                m_aiCounts[i][k] = counts[k];
            m_aiCounts[i][3] = empty[i];
            for (int k = 0; k < 4; ++k)
                m_apCounts[i][k]->SetLabel(int32tostring(m_aiCounts[i][k], comma, false));
        }
    }
    // 5. The values of the load are the ones an imported file came with.
    if (!m_bInitialKnown) {
        // This runs once after each load, so the values compared in step 1 are those of the load,
        // not those of later edits.
        m_bInitialKnown = true;
        m_bInitialEnabled = m_bEnabled;
        m_iInitialFloating = floatingofchoice();
        m_iInitialDistribution = m_iDistribution;
        std::copy(std::begin(m_abPooled), std::end(m_abPooled), std::begin(m_abInitialPooled));
        std::copy(std::begin(m_aiWeight), std::end(m_aiWeight), std::begin(m_aiInitialWeight));
    }
    if (document && m_pDocument->m_bCurrentStatus_IsAnImportedTextfile)
        m_pEnable->SetLabel(enablelabel(_("&Enable Pooling")));
    // 6. The All row.
    bool none = true, all = m_iRows > 0;
    for (int i = 0; i < m_iRows; ++i) {
        none = none && !m_abPooled[i];
        all = all && m_abPooled[i];
    }
    (none ? m_pAllFix : all ? m_pAllPool : m_pAllNeither)->SetValue(true);
    // 7. The floating choice offers 1 up to the pooled matches less one.
    const int items = std::max(0, m_iPooledCount - 1);
    while (static_cast<int>(m_pFloating->GetCount()) > items)
        m_pFloating->Delete(m_pFloating->GetCount() - 1);
    while (static_cast<int>(m_pFloating->GetCount()) < items)
        m_pFloating->Append(wxString::Format(wxT("%d"), m_pFloating->GetCount() + 1));
    // The selection follows the normalized floating count, not the raw choice, so a clamped value
    // is shown as clamped.
    if (items > 0 && m_iFloating >= 1)
        m_pFloating->SetSelection(m_iFloating - 1);
    // 8. Enabling.
    for (int i = 0; i < 20; ++i) {
        m_apNumbers[i]->Enable(m_bEnabled);
        m_apNames[i]->Enable(m_bEnabled);
        for (wxStaticText* count : m_apCounts[i])
            if (count)
                count->Enable(m_bEnabled);
        m_apFix[i]->Enable(m_bEnabled);
        m_apPool[i]->Enable(m_bEnabled);
    }
    for (wxStaticText* header : m_apHeaders)
        if (header)
            header->Enable(m_bEnabled);
    m_pAllLabel->Enable(m_bEnabled);
    m_pAllFix->Enable(m_bEnabled);
    m_pAllPool->Enable(m_bEnabled);
    m_pDistributionLabel->Enable(m_bEnabled);
    m_pDistribution->Enable(m_bEnabled);
    // The floating controls are greyed while no floating count applies, which is whenever fewer
    // than two matches are pooled.
    m_pFloatingLabel->Enable(m_bEnabled && m_iFloating != 0);
    m_pFloating->Enable(m_bEnabled && m_iFloating != 0);
    // 9. The marks of unapplied changes.
    if (changemarks)
        showchangemarks();
}

void PoolingPanel::storevalues() {
    PoolsDocument* document = m_pDocument;
    document->m_bPooling = m_bEnabled;
    // All 20 rows are written, including the hidden ones beyond the match count.
    for (int i = 0; i < 20; ++i) {
        document->m_apMatches[i]->m_bPooled = m_abPooled[i];
        document->m_apMatches[i]->m_iWeight = m_aiWeight[i];
    }
    document->m_iFloating = m_iFloating;
    document->m_iEmptyTipHeuristic = m_iDistribution;
    clearchangemarks();
    // The document's imported state ends and its change notice is sent inside the call given to
    // endstore.
    endstore([&] {
        leaveimportedtext();
        document->documentchanged();
    });
}

void PoolingPanel::logchange() {
    m_pDocument->logchange(_("Pooling changed"));
}

wxString PoolingPanel::helpcommand() const {
    return wxT("Pooling");
}

void PoolingPanel::resetvalues() {
    const AppOptions& defaults = appoptions();
    // Nothing happens when every value already equals the defaults, so no change mark appears for
    // an empty reset.
    bool changed = m_bEnabled != defaults.bPoolingOn || m_iFloating != defaults.iFloating ||
                   m_iDistribution != defaults.iHeuristic;
    for (int i = 0; i < 20; ++i)
        changed = changed || m_abPooled[i] != defaults.abPooled[i] || m_aiWeight[i] != 10;
    if (!changed)
        return;
    m_bEnabled = defaults.bPoolingOn;
    for (int i = 0; i < 20; ++i) {
        m_abPooled[i] = defaults.abPooled[i];
        m_aiWeight[i] = m_aiSavedWeight[i] = 10;
    }
    m_iPooledCount = 0;
    // Only shown rows count towards the pooled count, the same rule loadvalues uses.
    for (int i = 0; i < m_iRows; ++i)
        m_iPooledCount += m_abPooled[i] ? 1 : 0;
    // The default floating count is taken unclamped; updatecontrols brings it within range through
    // normalizectpooledmatches.
    m_iFloating = defaults.iFloating;
    m_iDistribution = std::clamp(defaults.iHeuristic, 0, 4);
    showvalues();
    m_bChanged = true;
    updatecontrols(true);
    m_apButtons[2]->SetFocus();
}

bool PoolingPanel::onkey(wxKeyEvent& event) {
    if (!iswindowkey(event))
        return false;
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // While a weight choice list is open, Escape closes only that list; the window closes on a
        // later Escape when no list is open.
        for (WeightButton* button : m_apWeight)
            if (button->ischoiceshown()) {
                const int before = button->m_iWeight;
                button->closechoice();
                if (button->m_iWeight != before)
                    markchanged();
                return false;
            }
        if (wxWindow* frame = wxGetTopLevelParent(this))
            frame->Close();
    } else if (event.GetKeyCode() == WXK_F2) {
        (m_pAllFix->GetValue() ? m_pAllPool : m_pAllFix)->SetFocus();
    }
    // The key is not reported as handled in any case.
    return false;
}

void PoolingPanel::oncheckbox(wxCommandEvent&) {
    markchanged();
}

void PoolingPanel::onradio(wxCommandEvent& event) {
    if (event.GetId() == ID_POOLING_ALLRADIO) {
        const bool pool = m_pAllPool->GetValue();
        // A check of the hidden mixed button is ignored, so it never changes the rows.
        if (!pool && !m_pAllFix->GetValue())
            return;
        // Only shown rows follow the All buttons; rows beyond the match count keep their state.
        for (int i = 0; i < m_iRows; ++i)
            (pool ? m_apPool[i] : m_apFix[i])->SetValue(true);
    }
    markchanged();
}

void PoolingPanel::onweightbutton(wxCommandEvent& event) {
    const int index = event.GetId() - ID_POOLING_WEIGHT;
    if (index < 0 || index >= 20)
        return;
    // Only one weight choice list is open at a time; opening another closes the previous one.
    if (m_pOpenWeight && m_pOpenWeight != m_apWeight[index] && m_pOpenWeight->ischoiceshown())
        m_pOpenWeight->closechoice();
    m_pOpenWeight = m_apWeight[index];
    m_pOpenWeight->showchoice();
}

void PoolingPanel::onweightchoice(wxCommandEvent&) {
    if (m_pOpenWeight)
        m_pOpenWeight->closechoice();
    markchanged();
}

void PoolingPanel::onfloating(wxCommandEvent&) {
    // The choice index is one less than the count: index 0 means one floating match. The chosen
    // value is kept separately because updatecontrols may lower m_iFloating.
    m_iFloating = m_iChosenFloating = m_pFloating->GetSelection() + 1;
    markchanged();
}

void PoolingPanel::onslider(wxCommandEvent&) {
    // Moving the slider back to its stored value sets no change mark.
    if (m_pDistribution->GetValue() != m_iDistribution)
        markchanged();
}

// ---------------------------------------------------------------------------------------------
// DefaultPoolingPanel

DefaultPoolingPanel::DefaultPoolingPanel(ContentWithButtons* parent)
    : PoolingPanel(parent, nullptr) {}

// Unlike the document panel, the defaults count pooled matches over all 20 rows and keep weights
// at 10, since weights are not part of the options.
void DefaultPoolingPanel::loadvalues() {
    const AppOptions& defaults = appoptions();
    m_bEnabled = defaults.bPoolingOn;
    m_iPooledCount = 0;
    for (int i = 0; i < 20; ++i) {
        m_abPooled[i] = defaults.abPooled[i];
        m_aiWeight[i] = m_aiSavedWeight[i] = 10;
        m_iPooledCount += m_abPooled[i] ? 1 : 0;
    }
    m_iFloating = m_iChosenFloating = defaults.iFloating;
    m_iDistribution = std::clamp(defaults.iHeuristic, 0, 4);
    m_bInitialKnown = false;
}

void DefaultPoolingPanel::reload() {
    const AppOptions& defaults = appoptions();
    m_iRows = std::clamp(defaults.iMatches, 0, 20);
    m_iLines = defaults.iLines;
    m_iNotation = defaults.iNotation;
    // Names do not depend on the options, so they are set only on the first reload.
    if (m_bFirstReload) {
        m_bFirstReload = false;
        for (int i = 0; i < 20; ++i) {
            m_apNames[i]->SetSize(m_iNameWidth, -1);
            setwindowlabelwithmaxlength(m_apNames[i], wxString::Format(_("Match %d"), i + 1));
        }
    }
    // Chances of -1 and zero counts fill every row; the count labels are not built without a
    // document, so updatecontrols skips the count step.
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 4; ++k) {
            if (k < 3)
                m_aiChances[i][k] = -1;
            m_aiCounts[i][k] = 0;
        }
    layoutrows();
    updatecontrols(false);
}

void DefaultPoolingPanel::storevalues() {
    // Without a running application nothing is written, yet the change marks are still cleared
    // below.
    if (AppOptions* defaults = editableoptions()) {
        defaults->bPoolingOn = m_bEnabled;
        std::copy(std::begin(m_abPooled), std::end(m_abPooled), std::begin(defaults->abPooled));
        defaults->iFloating = m_iFloating;
        defaults->iHeuristic = m_iDistribution;
        defaults->iPooledCount = 0;
        // The stored pooled count covers only the first iMatches rows, while all 20 pooled flags
        // are copied.
        for (int i = 0; i < std::clamp(defaults->iMatches, 0, 20); ++i)
            defaults->iPooledCount += m_abPooled[i] ? 1 : 0;
    }
    clearchangemarks();
    endstore([] {
        // Other tool windows are refreshed after the store so those showing the defaults pick up
        // the new values.
        if (MainFrame* main = GetMainFrame())
            main->refreshtoolwindows(ID_DEFAULTPOOLINGFRAME);
    });
}

void DefaultPoolingPanel::resetvalues() {
    // Resetting the defaults means pooling off with nothing pooled; weights are not part of this
    // check and stay as they are.
    bool changed = m_bEnabled || m_iFloating != 0 || m_iDistribution != 0;
    for (int i = 0; i < 20; ++i)
        changed = changed || m_abPooled[i];
    if (!changed)
        return;
    m_bEnabled = false;
    std::fill(std::begin(m_abPooled), std::end(m_abPooled), false);
    m_iPooledCount = 0;
    m_iFloating = 0;
    m_iDistribution = 0;
    showvalues();
    m_bChanged = true;
    updatecontrols(true);
    m_apButtons[2]->SetFocus();
}

void DefaultPoolingPanel::logchange() {
    logmessage(wxT("%s"), _("Default Pooling values changed"));
}

wxString DefaultPoolingPanel::helpcommand() const {
    return wxT("Menu Preferences");
}

// ---------------------------------------------------------------------------------------------
// PoolingFrame

PoolingFrame::PoolingFrame(const wxString& title, wxWindow* parent, PoolsDocument* document,
                           bool defaults, const wxPoint& pos)
    : AppliedValuesFrame(parent, defaults ? ID_DEFAULTPOOLINGFRAME : ID_POOLINGFRAME, title, pos,
                         document, ID_POOLING_HELP,
                         defaults ? _("&Help (Pooling Default Values)") : _("&Help (Pooling)")),
      m_bDefaults(defaults) {
    // The title is set before the panel exists, which in a document replaces the given title by
    // one built from the document.
    SetTitle(title);
    setpanel(defaults ? new DefaultPoolingPanel(m_pContent)
                      : new PoolingPanel(m_pContent, document));
}

void PoolingFrame::SetTitle(const wxString& title) {
    // A defaults frame keeps its first title: later calls only set it while it is still empty.
    if (m_pDocument)
        ToolFrame::SetTitle(m_pDocument->makewindowtitle(_(": Pooling")));
    else if (!m_bDefaults || GetTitle().empty())
        ToolFrame::SetTitle(title);
}

void PoolingFrame::forgetframe() {
    AppliedValuesFrame::forgetframe();
    // A closing defaults frame clears the main frame's reference to it, but only if that reference
    // still points at this frame.
    if (m_bDefaults)
        if (MainFrame* main = GetMainFrame())
            if (main->m_pDefaultPoolingFrame == this)
                main->m_pDefaultPoolingFrame = nullptr;
}
