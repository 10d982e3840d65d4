#pragma once
// The choice of the extra marks of a ticket format, group by group, as a grid of check boxes.
// In defaults mode it sets the default state of every mark (the format editor); in printing mode
// it chooses, ticket by ticket, which marks are printed, 20 tickets and 15 marks at a time.

#include "ticketformat.h"
#include "toolframe.h"

#include <vector>

class BmpCheckBox;
class TicketFormatDocument;
class wxButton;
class wxComboBox;
class wxStaticText;

class ExtraMarksSelectionDialog : public MyDialog {
public:
    static constexpr int visiblemarks = 15;
    static constexpr int visibletickets = 20;

    // groups: the caller's groups; in defaults mode they receive the result of OK. tickets: the
    // number of tickets printed (1 in defaults mode). document: drawn again after each click in
    // defaults mode, may be null in printing mode. Printing mode centres the dialog on parent.
    ExtraMarksSelectionDialog(const wxString& title, wxWindow* parent, ArrayOfEMGs* groups,
                              int tickets, TicketFormatDocument* document, bool defaults,
                              const wxPoint& position = wxDefaultPosition);
    ~ExtraMarksSelectionDialog() override;

    bool Show(bool show = true) override;
    bool HinderEscapeClose() const override { return m_bListShown; }

    // The copy of the groups the dialog works on; in printing mode each mark carries one state per
    // ticket (for two tickets or more) or its current state decides (one ticket).
    ArrayOfEMGs& workinggroups() { return m_aWorkingGroups; }

    // Controls, for the tests and the help of the window.
    wxComboBox* getgroupchoice() const { return m_pGroupChoice; }
    wxStaticText* getrowlabel(int row) const { return m_apRowLabels[static_cast<size_t>(row)]; }
    // Column 0 is "All", the others the visible tickets.
    wxStaticText* getcolumnlabel(int column) const;
    BmpCheckBox* getallbox(int row) const { return m_apAllBoxes[static_cast<size_t>(row)]; }
    BmpCheckBox* getcell(int row, int column) const;
    wxButton* getbutton(int id) const;
    int rows() const { return m_iRows; }
    int columns() const { return m_iColumns; }

    void resetstates();
    void storegridstates();
    void showgrid(bool store);

private:
    void doemchoicegroup();
    void confirm();
    void ongroupchoice(wxCommandEvent& event);
    void onlistshown(wxCommandEvent& event);
    void onlisthidden(wxCommandEvent& event);
    void onbutton(wxCommandEvent& event);
    void oncheckbox(int id);
    void oncharhook(wxKeyEvent& event);
    void pagemarks(int step);
    void pagetickets(int step);
    bool existsmark(int row) const { return m_iFirstMark + row < m_iMarks; }
    bool existsticket(int column) const { return m_iFirstTicket + column < m_iTickets; }
    ExtraMark* markofrow(int row) const;
    wxString fitlabel(const wxString& name) const;

    bool m_bDefaults;
    int m_iTickets;
    TicketFormatDocument* m_pDocument;
    ArrayOfEMGs* m_pGroups;
    wxPoint m_requestedPosition;
    ArrayOfEMGs m_aWorkingGroups;
    int m_iGroup = 0;
    ArrayOfExtraMarks* m_pMarks = nullptr;
    int m_iMarks = 0;
    int m_iFirstMark = 0;
    int m_iFirstTicket = 0;
    int m_iShownMark = -1;
    int m_iShownTicket = -1;
    int m_iRows = 0;
    int m_iColumns = 0;
    int m_iLabelLimit = 0;
    bool m_bNotYetShown = true;
    bool m_bListShown = false;

    wxStaticText* m_pGroupLabel = nullptr;
    wxComboBox* m_pGroupChoice = nullptr;
    std::vector<wxStaticText*> m_apRowLabels;
    std::vector<wxStaticText*> m_apColumnLabels;
    std::vector<BmpCheckBox*> m_apAllBoxes;
    std::vector<BmpCheckBox*> m_apCells; // row by row
    wxButton* m_pUp = nullptr;
    wxButton* m_pDown = nullptr;
    wxButton* m_pPrevious = nullptr;
    wxButton* m_pNext = nullptr;
    wxButton* m_pOk = nullptr;
};
