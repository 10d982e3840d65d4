#pragma once
// The pooling editor of one document, or of the defaults of new documents: whether pooling is
// on, which matches are fixed and which pooled, a weight per pooled match, the number of
// floating matches and how the empty tips are spread. For a document every row also shows the
// tip counts that result. Closing never asks: only o&k and a&pply keep the values.

#include "appliedvalues.h"

class PoolsDocument;
class ValueSlider;
class WeightButton;
class wxChoice;
class wxFlexGridSizer;
class wxRadioButton;
class wxStaticText;

class PoolingPanel : public AppliedValuesPanel {
public:
    PoolingPanel(ContentWithButtons* parent, PoolsDocument* document);

    void reload() override;
    void storevalues() override;
    // The values of new documents into the controls; nothing is stored.
    void resetvalues() override;
    void loadvalues() override;
    void logchange() override;
    wxString helpcommand() const override;

    void createcontrols() override;
    void updatecontrols(bool changemarks) override;
    // Escape closes an open weight choice, or else the window; F2 goes to the All row. Every
    // key passes on.
    bool onkey(wxKeyEvent& event) override;

    // What the panel holds, for the frame and for tests.
    bool m_abPooled[20] = {};
    int m_aiWeight[20] = {};
    int m_aiSavedWeight[20] = {};
    int m_iPooledCount = 0;
    int m_iFloating = 0;
    int m_iChosenFloating = 0;
    int m_iDistribution = 0;
    int m_aiChances[20][3] = {};
    int m_aiCounts[20][4] = {};

    wxRadioButton* m_apFix[20] = {};
    wxRadioButton* m_apPool[20] = {};
    WeightButton* m_apWeight[20] = {};
    wxStaticText* m_apCounts[20][4] = {};
    wxStaticText* m_apNames[20] = {};
    wxRadioButton* m_pAllFix = nullptr;
    wxRadioButton* m_pAllPool = nullptr;
    wxRadioButton* m_pAllNeither = nullptr;
    wxChoice* m_pFloating = nullptr;
    ValueSlider* m_pDistribution = nullptr;

protected:
    // The working values into the controls.
    void showvalues();
    void layoutrows();
    bool isdocument() const { return m_pDocument != nullptr; }

    int m_iNameWidth = 0;

    // Remembered on the first update after each load: the imported-file note compares with them.
    bool m_bInitialKnown = false;
    bool m_bInitialEnabled = false;
    int m_iInitialFloating = 0;
    int m_iInitialDistribution = 0;
    bool m_abInitialPooled[20] = {};
    int m_aiInitialWeight[20] = {};

private:
    void oncheckbox(wxCommandEvent& event);
    void onradio(wxCommandEvent& event);
    void onweightbutton(wxCommandEvent& event);
    void onweightchoice(wxCommandEvent& event);
    void onfloating(wxCommandEvent& event);
    void onslider(wxCommandEvent& event);
    // The floating count the choice shows: 0 without a useful selection.
    int floatingofchoice() const;

    wxStaticText* m_apHeaders[4] = {};
    wxStaticText* m_apNumbers[20] = {};
    wxStaticText* m_pAllLabel = nullptr;
    wxStaticText* m_pFloatingLabel = nullptr;
    wxStaticText* m_pDistributionLabel = nullptr;
    wxFlexGridSizer* m_pRows = nullptr;
    WeightButton* m_pOpenWeight = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The panel of the defaults: no counts, no weights, the application's values.
class DefaultPoolingPanel : public PoolingPanel {
public:
    explicit DefaultPoolingPanel(ContentWithButtons* parent);

    void reload() override;
    void storevalues() override;
    void resetvalues() override;
    void loadvalues() override;
    void logchange() override;
    wxString helpcommand() const override;

private:
    bool m_bFirstReload = true;
};

class PoolingFrame : public AppliedValuesFrame {
public:
    PoolingFrame(const wxString& title, wxWindow* parent, PoolsDocument* document, bool defaults,
                 const wxPoint& pos = wxDefaultPosition);

    void SetTitle(const wxString& title) override;

    PoolingPanel* getpanel() const { return static_cast<PoolingPanel*>(m_pPanel); }
    PoolsDocument* getdocument() const { return m_pDocument; }
    bool isdefaults() const { return m_bDefaults; }

private:
    void forgetframe() override;

    bool m_bDefaults;
};
