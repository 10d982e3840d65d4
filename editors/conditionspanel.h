#pragma once
// The pages of the conditions window share an enable box, the document they edit (none in the
// defaults window) and one column width for their row labels. The tip pages edit the allowed
// numbers of tips 1, X and 2, or of favourites, neutrals and outsiders, per line: a minimum and
// a maximum per tip in the range scale (tolerances, sliders) or in the numbers scale (matches,
// drop-down lists), drawn as bars over the matches of a line.

#include "conditionsgeometry.h"
#include "optionspanel.h"

#include <wx/brush.h>

#include <cstdint>

struct AppOptions;
class PoolsDocument;
class ValueSlider;
class wxCheckBox;
class wxChoice;
class wxControl;
class wxSizerItem;
class wxStaticText;

class ConditionsPanel : public OptionsPanel {
public:
    ConditionsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style, const wxString& name);

    // The enable box (kinds 0 to 3), then the base's finishing, then the window made large
    // enough for the page.
    void finishcreation() override;

    // The widest row label of the tip and probability pages: their columns line up.
    static int iMaxLabelLength;

    bool m_bEnabled = false;
    PoolsDocument* m_pDocument = nullptr;
    int m_iShownCount = -1;
    wxCheckBox* m_pEnableBox = nullptr;
    wxStaticText* m_pExplanation = nullptr;

protected:
    // The enable flag of the page's kind as stored in the document or the defaults.
    bool storedenabled() const;
    // Makes the page hold its controls and its drawing up to right and bottom (the controls
    // themselves are measured), and the window grow when the notebook needs more room.
    void fitcontent(int right, int bottom);

private:
    wxSizerItem* m_pRoom;
};

// The application's options: the defaults the defaults window edits.
AppOptions& conditionsoptions();
// The window grows, never shrinks, until its notebook has the room its pages ask for.
void fitframe(PanelNotebook* notebook);

class TipRangePanel : public ConditionsPanel {
public:
    // kind 0 tips 1, X and 2; kind 1 favourites, neutrals and outsiders.
    TipRangePanel(int kind, PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                  const wxSize& size, long style, const wxString& name);

    // Places the rows after both tip pages and the probability page exist, then finishes.
    void layoutrows();
    void reload() override;
    void updatechangemarks(int force) override;
    void apply() override;
    void setdefaults() override;
    bool hasopencontrol() const override;
    // Fills the lists of the numbers scale with the matches of a line.
    void fillnumberchoices();

    bool isnumbersscale() const { return m_bNumbers; }
    int getvalue(int tip, int m) const { return m_aiValues[tip][m]; }
    int getlimit(int tip, int m) const { return m_aiLimits[tip][m]; }
    float getaverage(int tip) const { return m_afAverages[tip]; }
    ValueSlider* getslider(int tip, int m) const { return m_apSliders[tip][m]; }
    wxChoice* getchoice(int tip, int m) const { return m_apChoices[tip][m]; }
    wxStaticText* getvaluetext(int tip, int m) const { return m_apValueTexts[tip][m]; }
    wxStaticText* getrowlabel(int tip) const { return m_apRowLabels[tip]; }
    wxStaticText* gettipslabel() const { return m_pTipsLabel; }
    // The bars as they are drawn, with their colours.
    std::vector<ColouredRect> getbars() const;
    wxColour getbarcolour(int index) const { return m_aBrushes[index].GetColour(); }

private:
    void onvaluechanged(wxCommandEvent& event);
    void onpaint(wxPaintEvent& event);
    int32_t (*storedpairs() const)[2];
    int rowy(int tip) const;
    int drawingx() const;
    void centretipslabel();
    void setbrushes();
    void fit();

    int m_iKind;
    bool m_bNumbers;
    bool m_bChoicesFilled = false;
    int m_iShownNotation = -1;
    int m_iShownLines = -1;
    int64_t m_llShownTipTotal = -1;
    float m_afAverages[3] = {-1, -1, -1};
    int m_iExtraRowHeight = 0;
    int m_iRowInset = 0; // texts and bars sit centred on the taller controls
    int m_aiValues[3][2] = {};
    int m_aiLimits[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    int m_iOffset = 0;
    int m_iShift = 0;
    int m_iValueTextExtra = 0; // what the platform's digits need beyond 25 and 20 pixels
    int m_iShownEffectiveMatches = -1;
    wxStaticText* m_apColumnHeaders[2] = {};
    wxStaticText* m_apRowLabels[3] = {};
    wxStaticText* m_pTipsLabel = nullptr;
    wxStaticText* m_apValueTexts[3][2] = {};
    wxStaticText* m_pAverageLabel = nullptr;
    ValueSlider* m_apSliders[3][2] = {};
    wxChoice* m_apChoices[3][2] = {};
    wxControl* m_apControls[3][2] = {};
    wxBrush m_aBrushes[6];

    wxDECLARE_EVENT_TABLE();
};
