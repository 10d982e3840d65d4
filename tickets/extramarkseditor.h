#pragma once
// The dialog of the format editor in which the groups of extra marks are made, named, ordered
// and placed. It works on a copy of the groups that the drawing shows while it is open; the
// editor turns the result into one undoable command when it closes.

#include "ticketnumbersdialog.h"

class wxWindow;

// Removes the groups without marks and tells the user which, in one message.
void EMG_removeemptygroups(ArrayOfEMGs& groups, wxWindow* parent);

// The text box of a name or value field of the extra marks editor.
using ExtraMarkTextCtrl = TicketNumbersTextCtrl;

class ExtraMarksEditorDialog : public FormatFieldDialog {
public:
    static constexpr int none = -1;

    ExtraMarksEditorDialog(const wxString& title, wxWindow* parent, TicketFormatDocument* document,
                           const wxPoint& position);
    ~ExtraMarksEditorDialog() override;

    // The working groups: the drawing shows them while the dialog is open.
    ArrayOfEMGs m_aGroups;
    int m_iGroup = none;
    int m_iMark = none;

    wxStaticText* m_pGroupLabel = nullptr;
    wxComboBox* m_pGroupChoice = nullptr;
    wxButton* m_apGroupButtons[4] = {}; // ++ -- << >>
    wxStaticText* m_pGroupNameLabel = nullptr;
    wxTextCtrl* m_pGroupName = nullptr;
    wxCheckBox* m_pOnlyOne = nullptr;
    wxStaticText* m_pMarkLabel = nullptr;
    wxComboBox* m_pMarkChoice = nullptr;
    wxButton* m_apMarkButtons[4] = {}; // + - < >
    wxStaticText* m_pMarkNameLabel = nullptr;
    wxTextCtrl* m_pMarkName = nullptr;
    std::unique_ptr<NumberEntry> m_apEntries[3]; // vertical, horizontal, size
    wxStaticText* m_apEntryLabels[3] = {};

private:
    ArrayOfExtraMarks* marks() const;
    void refillmarkchoice();
    void loadcontrols(bool withbuttons);
    bool validatevalues();
    bool storecontrols(bool skipmark, bool keepselection);
    void selectentry(wxComboBox* choice, int& index, bool isgroup);
    void donew();
    void confirm() override;
    void apply() override;

    void ongroupchoice(wxCommandEvent& event);
    void onmarkchoice(wxCommandEvent& event);
    void onnewgroup(wxCommandEvent& event);
    void ondeletegroup(wxCommandEvent& event);
    void ongroupup(wxCommandEvent& event);
    void ongroupdown(wxCommandEvent& event);
    void movegroup(int to);
    void ononlyone(wxCommandEvent& event);
    void onnewmark(wxCommandEvent& event);
    void ondeletemark(wxCommandEvent& event);
    void onmarkup(wxCommandEvent& event);
    void onmarkdown(wxCommandEvent& event);
    void movemark(int to);
    bool storeleftfield() override;
    std::vector<wxComboBox*> steppedlists() const override;
    std::vector<NumberEntry*> steppedfields() const override;
    void onliststep(wxComboBox* list, int selection) override;
    void onfieldstep() override;
    void ontextchanged(wxCommandEvent& event);

    const ArrayOfExtraMarks* m_pFilledMarks = nullptr; // the marks the mark choice shows
    wxString m_strGroupName;                           // the name fields as last loaded
    wxString m_strMarkName;

    wxDECLARE_EVENT_TABLE();
};
