#pragma once
// The over- and underbetting editor of one document: per match a value from -10 to +10 that
// pushes its chances towards the favourite or towards an even spread, shown beside the current
// chances and tip counts with those the value produces. Closing never asks.

#include "appliedvalues.h"
#include "documenttoolwindow.h"
#include "toolframe.h"

#include <wx/panel.h>

class PoolsDocument;
class ValueSlider;
class wxButton;
class wxCheckBox;
class wxStaticText;

class OverbettingPanel : public wxPanel, public AppliedValues {
public:
    OverbettingPanel(wxWindow* parent, PoolsDocument* document);

    // Rows, names, chances and counts from the document; the working values stay.
    virtual void reload();
    void storevalues() override;
    // Everything off and 0 in the controls; nothing is stored.
    void resetvalues() override;
    virtual void loadvalues();
    void logchange() override;
    virtual wxString helpcommand() const;

    void createcontrols();
    void updatecontrols(bool changemarks);
    void markchanged();
    void clearchangemarks();
    // Every match slider takes the value of the All slider.
    void applyallslider();
    // Escape and F2 of the frame; answers whether the key was used.
    bool onkey(wxKeyEvent& event);

    bool m_bEnabled = false;
    int m_aiValue[21] = {};
    int m_iRows = 0;
    int m_iLines = 0;
    int m_iNotation = 0;
    int m_aiChances[20][3] = {};
    int m_aiCounts[20][3] = {};
    int m_aiBettingChances[20][3] = {};
    int m_aiBettingCounts[20][3] = {};

    wxCheckBox* m_pEnable = nullptr;
    ValueSlider* m_apSliders[20] = {};
    ValueSlider* m_pAllSlider = nullptr;
    // Per row: number, name, chances, counts, betting chances, betting counts.
    wxStaticText* m_apTexts[20][14] = {};
    wxButton* m_apButtons[4] = {}; // o&k, Cancel, a&pply, &default

private:
    void afterreset(bool changed);
    wxString enablelabel() const;
    wxString countext(int count, bool chances) const;
    void oncheckbox(wxCommandEvent& event);
    void onslider(wxCommandEvent& event);

    PoolsDocument* m_pDocument;
    wxFont m_NormalFont, m_ItalicFont;
    wxStaticText* m_apHeaders[12] = {};
    wxStaticText* m_pAllLabel = nullptr;
    int m_iNameWidth = 0;

    wxDECLARE_EVENT_TABLE();
};

class OverbettingFrame : public ToolFrame, public DocumentToolWindow {
public:
    OverbettingFrame(const wxString& title, wxWindow* parent, PoolsDocument* document,
                     const wxPoint& pos = wxDefaultPosition);

    void SetTitle(const wxString& title) override;
    void reload() override;
    // Follows the panel's size; the new size is the zoom size.
    void fitpanel();

    OverbettingPanel* getpanel() const { return m_pPanel; }

private:
    void onhelp(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);

    OverbettingPanel* m_pPanel = nullptr;
    PoolsDocument* m_pDocument;

    wxDECLARE_EVENT_TABLE();
};
