#pragma once
// The two dialogs that choose a language: the interface language (all languages beside the
// program) and the help language (those with a help book). Laid out by hand, one column of
// radio buttons under the question and "o&k" under them; Escape and Ctrl+W close without a
// choice.

#include "toolframe.h"

#include <vector>

class wxButton;
class wxRadioBox;

class LanguageDialogBase : public MyDialog {
public:
    wxRadioBox* getradiobox() const { return m_pRadioBox; }
    wxButton* getokbutton() const { return m_pOkButton; }

protected:
    LanguageDialogBase(wxWindow* parent, const wxString& title, const wxPoint& position,
                       const wxSize& size);
    void layout(const wxString& message, int radioid, const wxString& radiolabel,
                const wxArrayString& labels, int okid, int selection);

private:
    void oncharhook(wxKeyEvent& event);
    void oncancelkey(wxCommandEvent& event);

    wxRadioBox* m_pRadioBox = nullptr;
    wxButton* m_pOkButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class LanguageDialog : public LanguageDialogBase {
public:
    LanguageDialog(int initial, wxWindow* parent, const wxString& title, const wxPoint& position,
                   const wxSize& size = wxDefaultSize);

private:
    void onok(wxCommandEvent& event);

    int m_iInitial;

    wxDECLARE_EVENT_TABLE();
};

class HelpLanguageDialog : public LanguageDialogBase {
public:
    HelpLanguageDialog(int initial, wxWindow* parent, const wxString& title,
                       const wxPoint& position, const wxSize& size = wxDefaultSize);

    // The list index of each entry.
    const std::vector<int>& getlistindexes() const { return m_aiListIndex; }

private:
    void onok(wxCommandEvent& event);

    std::vector<int> m_aiListIndex;

    wxDECLARE_EVENT_TABLE();
};
