#pragma once
// The over- and underbetting editor of one document: per match a value from -10 to +10 that
// pushes its chances towards the favourite or towards an even spread, shown beside the current
// chances and tip counts with those the value produces. Closing never asks.

#include "appliedvalues.h"

class PoolsDocument;
class ValueSlider;
class wxStaticText;

class OverbettingPanel : public AppliedValuesPanel {
public:
    OverbettingPanel(ContentWithButtons* parent, PoolsDocument* document);

    void reload() override;
    void storevalues() override;
    // Everything off and 0 in the controls; nothing is stored.
    void resetvalues() override;
    void loadvalues() override;
    void logchange() override;
    wxString helpcommand() const override;

    void createcontrols() override;
    void updatecontrols(bool changemarks) override;
    // Every match slider takes the value of the All slider.
    void applyallslider();
    // Escape closes the window, F2 goes to the All slider.
    bool onkey(wxKeyEvent& event) override;

    int m_aiValue[21] = {};
    int m_aiChances[20][3] = {};
    int m_aiCounts[20][3] = {};
    int m_aiBettingChances[20][3] = {};
    int m_aiBettingCounts[20][3] = {};

    ValueSlider* m_apSliders[20] = {};
    ValueSlider* m_pAllSlider = nullptr;
    // Per row: number, name, chances, counts, betting chances, betting counts.
    wxStaticText* m_apTexts[20][14] = {};

private:
    void afterreset(bool changed);
    wxString countext(int count, bool chances) const;
    void oncheckbox(wxCommandEvent& event);
    void onslider(wxCommandEvent& event);

    wxFont m_NormalFont, m_ItalicFont;
    wxStaticText* m_apHeaders[12] = {};
    wxStaticText* m_pAllLabel = nullptr;
    int m_iNameWidth = 0;

    wxDECLARE_EVENT_TABLE();
};

class OverbettingFrame : public AppliedValuesFrame {
public:
    OverbettingFrame(const wxString& title, wxWindow* parent, PoolsDocument* document,
                     const wxPoint& pos = wxDefaultPosition);

    void SetTitle(const wxString& title) override;

    OverbettingPanel* getpanel() const { return static_cast<OverbettingPanel*>(m_pPanel); }
};
