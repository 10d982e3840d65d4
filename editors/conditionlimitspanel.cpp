/*
 * Builds and runs the limits page of the conditions notebook: five rows, one per condition kind,
 * each with a name, a choice for the equals limit and a radio button that selects the row for the
 * arrow buttons. The values come from the document, or from the default options when there is
 * none. They live in arrays indexed by kind, while m_aiOrder maps each visible row to its kind.
 * Every edit, move and reload passes through updatechangemarks, which reads the choices back into
 * the working limits, sets the arrows' state and decides whether the other pages learn of a
 * change. apply writes the limits and the order back where they differ.
 */
#include "conditionlimitspanel.h"
#include "commandids.h"

#include "choicestate.h"
#include "cmnapp.h"
#include "mnemonics.h"
#include "poolsdocument.h"
#include "resources.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>

// A click on any radio button, whatever its id, lands in onrowselected.
BEGIN_EVENT_TABLE(ConditionLimitsPanel, ConditionsPanel)
EVT_CHOICE(ID_CONDITIONS_LIMITCHOICE, ConditionLimitsPanel::onlimitchosen)
EVT_RADIOBUTTON(wxID_ANY, ConditionLimitsPanel::onrowselected)
EVT_BUTTON(ID_CONDITIONS_MOVEUP, ConditionLimitsPanel::onmoveup)
EVT_BUTTON(ID_CONDITIONS_MOVEDOWN, ConditionLimitsPanel::onmovedown)
END_EVENT_TABLE()

namespace {

// A stored order that is no permutation of the five kinds (a damaged file) is shown, and
// applied, as the natural order.
void takeorder(const int32_t stored[5], int order[5]) {
    // seen records each kind met so far; a value outside 0..4, or one met twice, ends the scan as
    // invalid. Example: {2,0,4,1,1} fails at the fifth entry, so the order becomes {0,1,2,3,4}.
    bool seen[5] = {};
    bool valid = true;
    for (int j = 0; j < 5 && valid; ++j) {
        valid = stored[j] >= 0 && stored[j] <= 4 && !seen[stored[j]];
        if (valid)
            seen[stored[j]] = true;
    }
    for (int j = 0; j < 5; ++j)
        order[j] = valid ? stored[j] : j;
}

wxBitmap arrow(const wxString& name) {
    const wxBitmap bitmap = getresourcebitmap(name);
    // A bitmap that failed to load is replaced by wxNullBitmap.
    return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

} // namespace

ConditionLimitsPanel::ConditionLimitsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
    : ConditionsPanel(parent, id, pos, size, style, name) {
    // Values are loaded before any control exists, because placenames, called from layoutrows,
    // reads m_aiOrder.
    loadvalues();
    m_pExplanation = new wxStaticText(
        this, ID_CONDITIONS_EXPLANATION,
        _("Using strict conditions in the calculation can result in a distribution with equal or "
          "almost equal lines.\nTo avoid this effect, the conditions are used in the calculation "
          "only if a distribution has\na maximum amount of equals. Specify the amount of equals "
          "as the limit for the use of conditions:"),
        wxPoint(20, 10), wxDefaultSize, 0, wxT("staticText"));
    // A short explanation keeps the fixed positions, and a taller one pushes the rows down by its
    // height. Example: h = 60 gives y0 = 90 and ordery = 215, while h = 40 gives 74 and 199.
    const int h = m_pExplanation->GetBestSize().GetHeight();
    const int y0 = h < 45 ? 74 : h + 30;
    const int ordery = h < 45 ? 199 : h + 155;

    auto* heading = new wxStaticText(this, wxID_ANY, _("&Limits for Conditions:"), wxPoint(20, y0),
                                     wxDefaultSize, 0, wxT("staticText"));
    // t, the heading's width, sets the indent of the first placement; layoutrows then moves the
    // controls into their final places.
    const int t = heading->GetBestSize().GetWidth();
    // The arrows up and down name what the row buttons do.
    const wxString rowlabel = wxString(wxUniChar(0x21C5)) + wxT(" ");
    for (int k = 0; k < 5; ++k) {
        m_apNames[k] = new wxStaticText(this, wxID_ANY, kindname(k), wxPoint(t + 40, y0 + 25 * k),
                                        wxDefaultSize, 0, wxT("staticText"));
        // The single sample item gives the choice the width that layoutrows reads, because
        // fillchoices only runs later, from reload.
        const wxString sizing = wxT("pPpP");
        m_apChoices[k] =
            new wxChoice(this, ID_CONDITIONS_LIMITCHOICE, wxPoint(t + 240, y0 + 25 * k),
                         wxDefaultSize, 1, &sizing, 0, wxDefaultValidator, wxT("choice"));
        // Row 0 starts the radio group; the row buttons carry the ids ID_CONDITIONS_FIRSTROW + k.
        m_apRowButtons[k] = new wxRadioButton(
            this, ID_CONDITIONS_FIRSTROW + k, rowlabel, wxPoint(t + 320, y0 + 25 * k),
            wxDefaultSize, k == 0 ? wxRB_GROUP : 0, wxDefaultValidator, wxT("radioButton"));
    }
    // updatechangemarks selects this hidden, off-screen button after a limit edit, in place of a
    // visible row.
    m_pNoRowButton = new wxRadioButton(this, ID_CONDITIONS_NOROW, wxString(), wxPoint(-100, -100),
                                       wxDefaultSize, 0, wxDefaultValidator, wxT("radioButton"));
    m_pNoRowButton->Hide();
    // Starting as if a limit had been edited keeps both arrows disabled until a row is picked.
    m_bLimitEdited = true;

    // The pressed, focus and disabled states each get their own image.
    m_pUpButton =
        new wxBitmapButton(this, ID_CONDITIONS_MOVEUP, arrow(wxT("arrow_up")), wxDefaultPosition,
                           wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, wxT("button"));
    m_pUpButton->SetBitmapPressed(arrow(wxT("arrow_up_selected")));
    m_pUpButton->SetBitmapFocus(arrow(wxT("arrow_up_focus")));
    m_pUpButton->SetBitmapDisabled(arrow(wxT("arrow_up_disabled")));
    m_pDownButton = new wxBitmapButton(this, ID_CONDITIONS_MOVEDOWN, arrow(wxT("arrow_down")),
                                       wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW,
                                       wxDefaultValidator, wxT("button"));
    m_pDownButton->SetBitmapPressed(arrow(wxT("arrow_down_selected")));
    m_pDownButton->SetBitmapFocus(arrow(wxT("arrow_down_focus")));
    m_pDownButton->SetBitmapDisabled(arrow(wxT("arrow_down_disabled")));
    m_pUpButton->SetToolTip(_("moves the selected condition up"));
    m_pDownButton->SetToolTip(_("moves the selected condition down"));

    m_pOrderText = new wxStaticText(
        this, wxID_ANY, _("The order of the limits determines the priority of the conditions."),
        wxPoint(20, ordery), wxDefaultSize, 0, wxT("staticText"));

    // Places every row control from its real size; it also moves m_pOrderText, so ordery only sets
    // that text's first position.
    layoutrows(t + 40, y0);
    // The heading stands in the first row, centred on it as the names are.
    const int choiceheight = m_apChoices[0]->GetSize().GetHeight();
    // Example: a choice 23 high and a heading 15 high put the heading at y0 + 4; a heading taller
    // than the choice stays at y0.
    heading->Move(20, y0 + std::max(0, (choiceheight - heading->GetSize().GetHeight()) / 2));
    finishcreation();
    linkmnemonics(this);
}

wxString ConditionLimitsPanel::kindname(int kind) const {
    // pStrAllConds is indexed by kind 0..4. Only kind 1 has its text adapted to the notation,
    // taken from the document or, without one, from the default options.
    wxString name = wxGetTranslation(*pstrAllConds[kind]);
    if (kind == 1)
        replace102(name, m_pDocument ? m_pDocument->m_iNotation : conditionsoptions().iNotation,
                   true);
    return name;
}

void ConditionLimitsPanel::loadvalues() {
    // 4 matches the page index that getlimitspage reads from the notebook.
    m_iPageIndex = 4;
    const AppOptions& o = conditionsoptions();
    const int32_t* limits = m_pDocument ? m_pDocument->m_aiLimitsOfEquals : o.aiLimitsOfEquals;
    // The order is validated, but the limits are taken as stored.
    takeorder(m_pDocument ? m_pDocument->m_aiPriorityOrder : o.aiPriorityOrder, m_aiOrder);
    for (int k = 0; k < 5; ++k)
        m_aiLimits[k] = m_aiShownLimits[k] = limits[k];
    m_bOrderChanged = false;
}

void ConditionLimitsPanel::layoutrows(int x, int y0) {
    int rowheight = 0;
    int widest = 0;
    for (int k = 0; k < 5; ++k) {
        // All five rows share one height: the tallest choice, name or radio button, so rows never
        // overlap.
        rowheight = std::max({rowheight, m_apChoices[k]->GetSize().GetHeight(),
                              m_apNames[k]->GetBestSize().GetHeight(),
                              m_apRowButtons[k]->GetBestSize().GetHeight()});
        widest = std::max(widest, m_apNames[k]->GetBestSize().GetWidth());
    }
    const int choiceheight = m_apChoices[0]->GetSize().GetHeight();
    const int nameheight = m_apNames[0]->GetBestSize().GetHeight();
    const int choicewidth = m_apChoices[0]->GetSize().GetWidth();
    int buttonsright = 0;
    for (int j = 0; j < 5; ++j) {
        // Positions are kept per row, not per kind, so placenames can put any kind's name in any
        // row after a move; each name is centred on its choice.
        m_aNamePositions[j] = wxPoint(x, y0 + (choiceheight - nameheight) / 2 + j * rowheight);
        m_apChoices[j]->Move(x + widest + 10, y0 + j * rowheight);
        const wxSize radio = m_apRowButtons[j]->GetBestSize();
        // Example: x = 140, widest = 90 and choicewidth = 60 put the choice at x 240 and the radio
        // button at x 315.
        m_apRowButtons[j]->SetSize(x + widest + 25 + choicewidth,
                                   y0 + j * rowheight + (rowheight - radio.GetHeight()) / 2,
                                   radio.GetWidth(), radio.GetHeight());
        buttonsright = std::max(buttonsright, x + widest + 25 + choicewidth + radio.GetWidth());
    }
    placenames();
    m_pOrderText->Move(20, y0 + 5 * rowheight + (choiceheight - nameheight) / 2 + 10);
    const wxSize up = m_pUpButton->GetBestSize();
    const wxSize down = m_pDownButton->GetBestSize();
    // The arrows stand stacked and centred on the five rows. Example: rowheight 25 and two buttons
    // 20 high give top = y0 + 42.
    const int top = y0 + (5 * rowheight - up.GetHeight() - down.GetHeight()) / 2;
    m_pUpButton->SetSize(buttonsright + 10, top, up.GetWidth(), up.GetHeight());
    m_pDownButton->SetSize(buttonsright + 10, top + up.GetHeight(), down.GetWidth(),
                           down.GetHeight());
}

void ConditionLimitsPanel::placenames() {
    // Row j receives the name of kind m_aiOrder[j], placed at the position stored for that row.
    for (int j = 0; j < 5; ++j)
        place(m_apNames[m_aiOrder[j]], m_aNamePositions[j]);
}

int ConditionLimitsPanel::selectedrow() const {
    // Returns -1 when none of the five row buttons is checked.
    for (int j = 0; j < 5; ++j)
        if (m_apRowButtons[j]->GetValue())
            return j;
    return -1;
}

void ConditionLimitsPanel::fillchoices() {
    // A negative count is treated as 0. Items read from n down to 0, so index i shows n - i, and
    // the limit is kept as the index. Example: n = 13 and a limit of 2 select the item reading 11.
    const int n = std::max(0, m_iShownCount);
    wxArrayString items;
    for (int i = 0; i <= n; ++i)
        items.Add(wxString::Format(wxT("%d"), n - i));
    for (int j = 0; j < 5; ++j) {
        m_apChoices[j]->Set(items);
        const int limit = m_aiShownLimits[m_aiOrder[j]];
        // A limit outside 0..n selects index n, the last item, which reads 0.
        m_apChoices[j]->SetSelection(limit < 0 || limit > n ? n : limit);
    }
}

void ConditionLimitsPanel::reload() {
    // The choices are rebuilt only when the match count changed, so a reload with the same count
    // keeps the user's selections.
    const int n = m_pDocument ? m_pDocument->m_iMatches : conditionsoptions().iMatches;
    const bool countchanged = n != m_iShownCount;
    if (countchanged) {
        m_iShownCount = n;
        fillchoices();
    }
    // Kind 1's name is relabelled each time because its text depends on the notation.
    m_apNames[1]->SetLabel(kindname(1));
    // A changed count forces the update, so selections that were only clamped are not taken as the
    // user's edits.
    updatechangemarks(countchanged ? 1 : 0);
}

void ConditionLimitsPanel::updatechangemarks(int force) {
    const int n = std::max(0, m_iShownCount);
    bool limitschanged = false;
    for (int j = 0; j < 5; ++j) {
        const int k = m_aiOrder[j];
        // Rows are read by position and stored by kind through m_aiOrder; a missing selection
        // counts as n.
        int selection = m_apChoices[j]->GetSelection();
        if (selection == wxNOT_FOUND)
            selection = n;
        if (selection != m_aiLimits[k]) {
            m_aiLimits[k] = selection;
            limitschanged = true;
        }
        // Under a forced update the shown limits keep their values. Example: shown limit 10, the
        // count drops to 5 and the working limit becomes 5; if the count later returns to 12,
        // fillchoices selects 10 again.
        if (force == 0)
            m_aiShownLimits[k] = selection;
    }

    // After a limit edit no row is selected and both arrows are off. Otherwise the arrows follow
    // the selected row: up is off at row 0 and down at row 4.
    if (m_bLimitEdited) {
        m_pNoRowButton->SetValue(true);
        m_pUpButton->Disable();
        m_pDownButton->Disable();
    } else if (const int row = selectedrow(); row >= 0) {
        m_pUpButton->Enable(row != 0);
        m_pDownButton->Enable(row != 4);
    }

    // A move re-places the names and tells the other pages unless the update is forced. A forced
    // update only repaints, and a changed limit both repaints and tells the other pages.
    if (m_bOrderChanged) {
        m_bOrderChanged = false;
        placenames();
        Refresh();
        if (force == 0)
            markallpageschanged();
    } else if (force != 0) {
        Refresh();
    } else if (limitschanged) {
        Refresh();
        markallpageschanged();
    }
}

void ConditionLimitsPanel::moverow(int direction) {
    const int row = selectedrow();
    if (row < 0)
        return;
    // The current selections travel with the rows through moveconditionrow; a negative target
    // means nothing moved.
    int selections[5];
    for (int j = 0; j < 5; ++j)
        selections[j] = m_apChoices[j]->GetSelection();
    const int target = moveconditionrow(m_aiOrder, selections, row, direction);
    if (target < 0)
        return;
    // Only the selected row and the target get their selections written back from the array.
    m_apChoices[row]->SetSelection(selections[row]);
    m_apChoices[target]->SetSelection(selections[target]);
    m_bOrderChanged = true;
    // The radio selection follows the moved row, so a further click moves the same condition on.
    m_apRowButtons[target]->SetValue(true);
    updatechangemarks(0);
}

void ConditionLimitsPanel::apply() {
    bool written = false;
    // Writes go to the document or, without one, to the default options.
    int32_t* limits =
        m_pDocument ? m_pDocument->m_aiLimitsOfEquals : conditionsoptions().aiLimitsOfEquals;
    int32_t* order =
        m_pDocument ? m_pDocument->m_aiPriorityOrder : conditionsoptions().aiPriorityOrder;
    for (int k = 0; k < 5; ++k)
        if (limits[k] != m_aiLimits[k]) {
            limits[k] = m_aiLimits[k];
            written = true;
        }
    if (!std::equal(m_aiOrder, m_aiOrder + 5, order)) {
        std::copy_n(m_aiOrder, 5, order);
        written = true;
    }
    // The notebook learns of a change only when something was written.
    if (written)
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    OptionsPanel::apply();
    // After apply, the next update clears the row selection and turns the arrows off.
    m_bLimitEdited = true;
}

void ConditionLimitsPanel::setdefaults() {
    const AppOptions& o = conditionsoptions();
    // The defaults window goes back to the natural order and a limit of 2 for every kind. A
    // document window takes the default options' validated order and their limits.
    int order[5] = {0, 1, 2, 3, 4};
    if (m_pDocument)
        takeorder(o.aiPriorityOrder, order);
    // A changed order sets m_bOrderChanged, so the next updatechangemarks moves the names and
    // reports the change.
    if (!std::equal(order, order + 5, m_aiOrder)) {
        std::copy_n(order, 5, m_aiOrder);
        m_bOrderChanged = true;
    }
    const int n = std::max(0, m_iShownCount);
    for (int j = 0; j < 5; ++j) {
        const int limit = m_pDocument ? o.aiLimitsOfEquals[m_aiOrder[j]] : 2;
        m_apChoices[j]->SetSelection(limit < 0 || limit > n ? n : limit);
    }
    m_bLimitEdited = true;
}

// True while any of the five choices has its list open.
bool ConditionLimitsPanel::hasopencontrol() const {
    for (wxChoice* choice : m_apChoices)
        if (isdroppeddown(choice))
            return true;
    return false;
}

void ConditionLimitsPanel::onmoveup(wxCommandEvent&) {
    moverow(1);
    // Once the row reaches the top the up arrow is disabled, so the focus moves to the down arrow
    // instead of staying on a disabled button.
    if (!m_pUpButton->IsEnabled())
        m_pDownButton->SetFocus();
}

void ConditionLimitsPanel::onmovedown(wxCommandEvent&) {
    moverow(-1);
    // The same as onmoveup, at the bottom row.
    if (!m_pDownButton->IsEnabled())
        m_pUpButton->SetFocus();
}

void ConditionLimitsPanel::onlimitchosen(wxCommandEvent&) {
    // Choosing a limit drops the row selection, so the arrows stay off until a row is picked
    // again.
    m_bLimitEdited = true;
    updatechangemarks(0);
}

void ConditionLimitsPanel::onrowselected(wxCommandEvent&) {
    // Picking a row enables the arrows that can move it.
    m_bLimitEdited = false;
    updatechangemarks(0);
}
