#pragma once
// The potential window of a pools document: which outcomes of every match the search goes
// through, which conditions each result is checked against, the table of results by their best
// correct tips, and the buttons that search, apply and log. How long a search would take is
// measured on every reload, and decides whether it runs at once, under the busy cursor, or with
// a progress dialog that can cancel it.

#include "documenttoolwindow.h"
#include "resultselection.h"
#include "scrolledcontent.h"
#include "toolframe.h"

#include <wx/timer.h>

class BmpCheckBox;
class PoolsDocument;
class PotentialFrame;
class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxStaticText;

// The status texts of the window, by the document's status code 0..8 (untranslated).
extern const wxString strGuaranteeStatusText[9];

class PotentialPanel : public ScrolledContent {
public:
    // The panel holds the options and the table; its buttons stand below it in view.
    PotentialPanel(PotentialFrame* frame, ContentWithButtons* parent, PoolsDocument* document);

    void createcontrols();
    // Follows the document; with showstart the controls take the start options again.
    void reload(bool showstart);
    void search();
    // Reads the controls and stores the way a search of them runs: 1, 2 or 3.
    int choosesearchmode();
    void updatestate();
    void updatebuttons();
    void readoptions(PotentialSearchOptions& options) const;
    // Puts the start options into the controls; answers whether they differ from before.
    bool showoptions();
    void writelog();
    void apply();
    void resettodefault();

    // What the user sees, for those who check it.
    int getmode() const { return m_iMode; }
    bool searching() const { return m_bSearching; }
    unsigned getspeed() const { return m_uSpeed; }
    unsigned getresults() const { return m_uResults; }
    int getrows() const { return m_iRows; }
    bool resultsvalid() const { return m_bResultsValid; }
    bool changespending() const { return m_bChangesPending; }
    const wxString& getstatustext() const { return m_strStatus; }
    BmpCheckBox* gettick(int match, int tip) const { return m_apTicks[match][tip]; }
    wxCheckBox* getconditionbox(int kind) const { return m_apConditionBoxes[kind]; }
    wxCheckBox* getincluderemovedbox() const { return m_pIncludeRemoved; }
    wxCheckBox* getincludenoncomplyingbox() const { return m_pIncludeNonComplying; }
    wxButton* getbutton(int index) const { return m_apButtons[index]; }
    wxStaticText* getamountlabel() const { return m_pAmount; }
    wxStaticText* getnamelabel(int match) const { return m_apNameLabels[match]; }
    wxStaticText* getclicksearchlabel() const { return m_pClickSearch; }
    wxStaticText* getpoolingnotice() const { return m_pPoolingNotice; }
    wxStaticText* getcorrectheading() const { return m_pCorrectHeading; }
    // Row 0 the sum, rows 1..21 for 0..20 correct tips; the text as shown.
    wxStaticText* gettablecell(int row, int column) const { return m_apTable[row][column]; }
    // Replaces the measured speed from now on (0 measures again): a slow machine made to order.
    void forcespeed(unsigned speed) { m_uForcedSpeed = speed; }

private:
    void initoptions();
    void correctstartvalues();
    void estimatespeed();
    void layoutcontrols();
    // The frame takes the size the panel needs (fitframetocontent); with onlygrow it never
    // shrinks.
    void fitframe(bool onlygrow);
    void setdefaultbutton(wxButton* button);
    void setstatus(const wxString& text);
    // A click, a box or &default changed what is searched: the search follows at once when it
    // is quick, otherwise the state shows that one is needed.
    void searchorupdate();

    void ontick(wxCommandEvent& event);
    void oncondition(wxCommandEvent& event);
    void oninclude(wxCommandEvent& event);
    void onok(wxCommandEvent& event);
    void oncancel(wxCommandEvent& event);
    void onapply(wxCommandEvent& event);
    void ondefault(wxCommandEvent& event);
    void onsearch(wxCommandEvent& event);
    void onlog(wxCommandEvent& event);
    void onprogresstimer(wxTimerEvent& event);
    void onpaint(wxPaintEvent& event);

    PotentialFrame* m_pFrame;
    ContentWithButtons* m_pContent;
    PoolsDocument* m_pDocument;
    PotentialSearchOptions m_psoStart;
    PotentialSearchOptions m_psoLastSearch;
    int m_iMatches = 0;
    int m_iRows = 0;
    wxString m_astrLogLabels[20];
    wxString m_strIncludeRemoved, m_strExcludeRemoved;
    wxString m_strIncludeNonComplying, m_strExcludeNonComplying;
    wxString m_astrButtonLabels[6];
    wxString m_strMarkedSearch, m_strMarkedOk, m_strMarkedApply;
    unsigned m_uResults = 0;
    unsigned m_uSpeed = 0;
    unsigned m_uForcedSpeed = 0;
    int m_iMode = 1;
    wxString m_strStatus;
    wxString m_astrTable[23][5];
    int m_aiColumnWidths[5] = {};

    bool m_bResultsOutdated = true;
    bool m_bChangesPending = false;
    bool m_bResultsValid = false;
    bool m_bSearchNeeded = false;
    bool m_bFirstUpdate = true;
    bool m_bFocusDefault = false;
    bool m_bLogLabelsPadded = false;
    bool m_bChangeLogged = false;
    bool m_bShowNonComplying = false, m_bCompareNonComplying = false;
    bool m_bShowRemoved = false, m_bCompareRemoved = false;
    bool m_bConditionsChanged = false;
    bool m_bDecimationChanged = false;
    bool m_bFirstDefault = true;
    bool m_bSearching = false;

    wxStaticText* m_pHeading = nullptr;
    wxStaticText* m_pResultsHeading = nullptr;
    wxStaticText* m_apColumnHeaders[3] = {};
    wxStaticText* m_apNumberLabels[20] = {};
    wxStaticText* m_apNameLabels[20] = {};
    BmpCheckBox* m_apTicks[20][3] = {};
    wxStaticText* m_pAmount = nullptr;
    wxStaticText* m_pConditionHeading = nullptr;
    wxStaticText* m_pPoolingNotice = nullptr;
    wxCheckBox* m_apConditionBoxes[4] = {};
    wxCheckBox* m_pIncludeNonComplying = nullptr;
    wxCheckBox* m_pIncludeRemoved = nullptr;
    wxStaticText* m_pClickSearch = nullptr;
    wxStaticText* m_pCorrectHeading = nullptr;
    wxStaticText* m_apTable[23][5] = {}; // row 22: the "+" and "-" headers
    wxButton* m_apButtons[6] = {};
    wxFlexGridSizer* m_pMatchSizer = nullptr;
    wxFlexGridSizer* m_pTableSizer = nullptr;
    wxTimer m_ProgressTimer;

    wxDECLARE_EVENT_TABLE();
};

class PotentialFrame : public ToolFrame, public DocumentToolWindow {
public:
    PotentialFrame(const wxString& title, wxWindow* parent, PoolsDocument* document,
                   const wxPoint& pos);

    // The title always names the document.
    void SetTitle(const wxString& title) override;
    void reload() override;

    PotentialPanel* getpanel() const { return m_pPanel; }
    PoolsDocument* getdocument() const { return m_pDocument; }

private:
    void onhelp(wxCommandEvent& event);
    void onclose(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);

    PoolsDocument* m_pDocument;
    PotentialPanel* m_pPanel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
