#pragma once
// The limits page of the conditions window: per condition kind the limit of equals up to which
// the calculation uses it, and the priority order of the kinds, changed by moving a selected row
// up or down.

#include "conditionspanel.h"

class wxBitmapButton;
class wxRadioButton;

class ConditionLimitsPanel : public ConditionsPanel {
public:
    ConditionLimitsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name);

    void reload() override;
    void updatechangemarks(int force) override;
    void apply() override;
    void setdefaults() override;
    bool hasopencontrol() const override;
    void fillchoices();
    // Moves the selected row up (+1) or down (-1) with its name, limit and selection.
    void moverow(int direction);

    int getlimit(int kind) const { return m_aiLimits[kind]; }
    int getorder(int row) const { return m_aiOrder[row]; }
    wxChoice* getchoice(int row) const { return m_apChoices[row]; }
    wxRadioButton* getrowbutton(int row) const { return m_apRowButtons[row]; }
    wxRadioButton* getnorowbutton() const { return m_pNoRowButton; }
    wxStaticText* getname(int kind) const { return m_apNames[kind]; }
    wxBitmapButton* getupbutton() const { return m_pUpButton; }
    wxBitmapButton* getdownbutton() const { return m_pDownButton; }

private:
    void loadvalues();
    void layoutrows(int x, int y0);
    void placenames();
    int selectedrow() const;
    wxString kindname(int kind) const;
    void onmoveup(wxCommandEvent& event);
    void onmovedown(wxCommandEvent& event);
    void onlimitchosen(wxCommandEvent& event);
    void onrowselected(wxCommandEvent& event);

    int m_aiShownLimits[5] = {};
    int m_aiLimits[5] = {};
    int m_aiOrder[5] = {0, 1, 2, 3, 4};
    bool m_bOrderChanged = false;
    bool m_bLimitEdited = true;
    wxPoint m_aNamePositions[5];
    wxStaticText* m_apNames[5] = {};
    wxStaticText* m_pOrderText = nullptr;
    wxChoice* m_apChoices[5] = {};
    wxRadioButton* m_apRowButtons[5] = {};
    wxRadioButton* m_pNoRowButton = nullptr;
    wxBitmapButton* m_pUpButton = nullptr;
    wxBitmapButton* m_pDownButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
