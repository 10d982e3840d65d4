#pragma once
// The probability page of the conditions window: the allowed range of a line's probability
// (the mean chance of its tips), on a scale from the lowest to the highest probability the
// matches allow, with the expected allocation of the lines drawn over it as a bell-shaped curve
// and the allowed range as a bracket. Minimum and maximum are per mille in number entries
// (numbers scale) or tolerances on sliders (range scale).

#include "conditionspanel.h"
#include "numberentry.h"

#include <wx/pen.h>

#include <memory>
#include <vector>

class ProbabilityRangePanel;
class wxSpinButton;
class wxSpinEvent;

// The text of a probability entry: Up and Down step the entry, Page Up and Page Down turn the
// page, everything else is typed.
class ProbabilityTextCtrl : public NumberEntryText {
public:
    ProbabilityTextCtrl(NumberEntry* entry, ProbabilityRangePanel* page, wxWindowID id,
                        const wxString& value, const wxPoint& pos, const wxSize& size,
                        const wxValidator& validator);

private:
    void OnChar(wxKeyEvent& event);

    ProbabilityRangePanel* m_pPage;

    wxDECLARE_EVENT_TABLE();
};

// A per-mille value shown as percent with one decimal (500 reads 50.0).
class ProbabilityEntry : public NumberEntry {
public:
    ProbabilityEntry(ProbabilityRangePanel* page, int value);

    void onvaluechanged() override;

private:
    ProbabilityRangePanel* m_pPage;
};

class ProbabilityRangePanel : public ConditionsPanel {
public:
    ProbabilityRangePanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                          const wxSize& size, long style, const wxString& name);
    ~ProbabilityRangePanel() override;

    void reload() override;
    void updatechangemarks(int force) override;
    void apply() override;
    void setdefaults() override;
    void onchar(wxKeyEvent& event) override;
    // Steps the entry that has the focus by count steps (or page steps); other events pass on.
    void step(wxCommandEvent& event, int count, bool page);

    bool isnumbersscale() const { return m_bNumbers; }
    int getvalue(int m) const { return m_aiValues[m]; }
    int getlimit(int m) const { return m_aiProbCondsProzentDisplayedOnRightSide[m]; }
    int getmarkerrow(int m) const { return m_aiProbCondsY[m]; }
    const ProbabilityReference& getreference() const { return m_Reference; }
    bool iserror() const { return m_bError; }
    wxString gettitle() const;
    wxString getlimitlabel(int m) const;
    ProbabilityEntry* getentry(int m) const { return m_apEntries[m].get(); }
    ValueSlider* getslider(int m) const { return m_apSliders[m]; }
    wxStaticText* getrowlabel() const { return m_pRowLabel; }
    // How often the scale was asked to draw itself again, wholly or in part.
    int getredraws() const { return m_iRedraws; }

    bool m_bReloading = false;
    bool m_bUserEdit = false;

private:
    void onspinup(wxSpinEvent& event);
    void onspindown(wxSpinEvent& event);
    void onslider(wxCommandEvent& event);
    void ontextchanged(wxCommandEvent& event);
    void onpaint(wxPaintEvent& event);
    void drawscale(wxDC& dc);
    void fillrows(wxDC& dc, int from, int to);
    void placelimitlabels();
    void placelabels();
    void setreferencelabels();
    int entryindex(int id) const;
    int scalex() const { return 467 + m_iOffset; }

    bool m_bNumbers;
    bool m_bError = false;
    bool m_bDecimalPoint = true;
    bool m_bCreated = false;
    bool m_bEnabledCopy = true;
    int m_aiValues[2] = {0, 0};
    ProbabilityReference m_Reference;
    bool m_bReferenceShown = false;
    int m_iShownMatches = -1;
    int m_iShownWithChances = -1;
    int m_iRange = 250;
    std::vector<int> m_aiCurve;
    int m_aiBandRows[3] = {0, 0, 0};
    int m_iTitleIndex = 3;
    int m_aiProbCondsProzentDisplayedOnRightSide[2] = {-1, -1};
    int m_aiProbCondsY[2] = {0, 0};
    int m_aiPreviousY[2] = {0, 0};
    int m_iOffset = 0;
    int m_iShift = 0;
    int m_iLabelWidth = 0;
    std::vector<int> m_aiWave;
    int m_iRedraws = 0;

    wxStaticText* m_pRowLabel = nullptr;
    wxStaticText* m_pTitle = nullptr;
    wxStaticText* m_apColumnHeaders[2] = {};
    wxStaticText* m_apLimitLabels[2] = {};
    wxStaticText* m_apScaleLabels[2] = {};
    wxStaticText* m_apBandLabels[2] = {};
    std::unique_ptr<ProbabilityEntry> m_apEntries[2];
    ProbabilityTextCtrl* m_apTexts[2] = {};
    wxSpinButton* m_apSpins[2] = {};
    ValueSlider* m_apSliders[2] = {};

    wxDECLARE_EVENT_TABLE();
};
