#pragma once
// The options of the XML ticket file, asked before each such export: jokers per ticket (one to
// three, or none) and the maximal number of jokers. "&Save" stores them in the document.

#include <wx/dialog.h>
#include <wx/panel.h>

#include <memory>

class NumberEntry;
class PoolsDocument;
class wxRadioBox;
class wxSpinEvent;
class wxStaticText;

class JokerOptionsPanel : public wxPanel {
public:
    JokerOptionsPanel(PoolsDocument* document, wxWindow* parent);
    ~JokerOptionsPanel() override;

    // Takes the choice and the maximum into the document.
    void store();
    // Up, Down, Page Up and Page Down step the maximum while its entry has the focus.
    bool handlekey(wxKeyEvent& event);

    wxRadioBox* m_pJokers = nullptr;
    wxStaticText* m_pMaximumLabel = nullptr;
    std::unique_ptr<NumberEntry> m_pMaximum;

private:
    // The maximum counts only with jokers.
    void enablemaximum();
    void onjokers(wxCommandEvent& event);
    void onspinup(wxSpinEvent& event);
    void onspindown(wxSpinEvent& event);

    PoolsDocument* m_pDocument;

    wxDECLARE_EVENT_TABLE();
};

class AustrianSystemChampionDialog : public wxDialog {
public:
    AustrianSystemChampionDialog(PoolsDocument* document, wxWindow* parent);

    JokerOptionsPanel* getpanel() const { return m_pPanel; }

private:
    void onsave(wxCommandEvent& event);
    void oncharhook(wxKeyEvent& event);

    JokerOptionsPanel* m_pPanel;

    wxDECLARE_EVENT_TABLE();
};
