#pragma once
// The general options of one pools document: matches, lines, lines per ticket, notation, the
// sorting of the lines and the four numbers that steer the calculation. The same page edits the
// defaults of new documents. Its own four buttons, keys and apply protocol: the controls are
// checked and copied into a set of new values, and only then stored.

#include "scrolledcontent.h"

#include <cstdint>

class PoolsDocument;
class wxButton;
class wxChoice;
class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

class DocumentOptionsPanel : public ScrolledContent {
public:
    // The entries, in the order of their texts, spins and strings.
    enum Entry { LINES, ROUNDS, UNSUCCESSFULTRIES, UPTODIFFERENCE, EXTRATRIES, ENTRIES };

    DocumentOptionsPanel(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // Fills the controls from the document.
    virtual void reload();
    // Selects the sorting from the document, then refreshsorting.
    virtual void reloadsorting();
    // Writes the new values into the document.
    virtual void store();
    // The default values into the controls; true when any control changed.
    virtual bool setdefaults();
    virtual wxString helpcommand() const;
    virtual void oncancel(wxCommandEvent& event);
    // The owner forgets its options window.
    virtual void forgetframe();
    virtual int getlinesperticket() const;

    // The options window passes every key here.
    void oncharhook(wxKeyEvent& event);
    // Relabels the sorting for the chosen notation and tip order and shows the detail list of
    // the checked sort mode.
    void refreshsorting();
    // Checks the entries and stores; true on an error (the user has been told).
    bool applychanges();

    PoolsDocument* getdocument() const { return m_pDocument; }
    wxTextCtrl* getentrytext(int entry) const { return m_apEntryTexts[entry]; }
    wxSpinButton* getentryspin(int entry) const { return m_apEntrySpins[entry]; }
    wxChoice* getmatcheslist() const { return m_pMatchesList; }
    wxChoice* getlinesperticketlist() const { return m_pLinesPerTicketList; }
    wxChoice* getnotationlist() const { return m_pNotationList; }
    wxChoice* getdetaillist(int mode) const { return m_apDetailLists[mode]; }
    wxRadioButton* getsortradio(int mode) const { return m_apSortRadios[mode]; }
    int getradiocount() const { return m_iRadioCount; }
    int getvisibledetaillist() const { return m_iVisibleDetailList; }
    wxButton* getokbutton() const { return m_pOk; }
    wxButton* getapplybutton() const { return m_pApply; }
    wxButton* getdefaultbutton() const { return m_pDefault; }
    wxButton* getcancelbutton() const { return m_pCancel; }

protected:
    // Values a page compares and writes.
    struct Values {
        int32_t matches, lines, linesperticket, rounds, unsuccessfultries, uptodifference,
            extratries, sortmode, sortkeys[4], notation;
    };
    // Puts the values into the controls; sortmode only when checkradio.
    void showvalues(const Values& values, bool checkradio);
    // The lines beyond the entry's range that a document with imported lines also accepts; 0
    // on the defaults page.
    int speciallines() const;
    void selectsortmode(int mode);
    int checkedradio() const;
    void movestringsintotexts();
    void movetextsintostrings();
    // Checks the five entry strings; true on an error (not quiet: the user has been told).
    bool checkentries(bool quiet);
    bool setdefaultsfrom(const Values& defaults);

    PoolsDocument* m_pDocument;
    int32_t m_iNewMatches = 0;
    int32_t m_iNewLines = 0;
    int32_t m_iNewLinesPerTicket = 0;
    int32_t m_iNewRounds = 0;
    int32_t m_iNewUnsuccessfulTries = 0;
    int32_t m_iNewUpToDifference = 0;
    int32_t m_iNewExtraTries = 0;
    int32_t m_iNewSortMode = 0;
    int32_t m_iNewNotation = 0;
    int32_t m_iVisibleDetailList = 0;
    int32_t m_iShownTipOrder = 0;
    int32_t m_aiNewSortKeys[4] = {};
    bool m_bHasUnsortedRadio;
    int32_t m_iRadioCount;
    bool m_bChangeLogged = false;
    int32_t m_iShownNotation = 0;
    bool m_bRefreshForced = true;

private:
    void build();
    void createnumberentry(wxSizer* sizer, int entry, const wxString& label, int labelwidth,
                           int minimum, int maximum, const wxString& tooltip);
    void stepentry(int entry, int direction);
    void steplines(int direction);
    // Key stepping of a list: true when the focus was on one.
    bool steplist(wxChoice* list, int direction);
    bool handlearrowkey(int keycode);
    void enableapply();

    void onok(wxCommandEvent& event);
    void onapply(wxCommandEvent& event);
    void ondefault(wxCommandEvent& event);
    void oncancelevent(wxCommandEvent& event) { oncancel(event); }
    void onselection(wxCommandEvent& event);
    void ontextchanged(wxCommandEvent& event);
    void onspinup(wxSpinEvent& event);
    void onspindown(wxSpinEvent& event);
    void onkey(wxCommandEvent& event);

    wxTextCtrl* m_apEntryTexts[ENTRIES] = {};
    wxSpinButton* m_apEntrySpins[ENTRIES] = {};
    wxButton* m_apKeyButtons[4] = {};
    wxChoice* m_pMatchesList = nullptr;
    wxChoice* m_pLinesPerTicketList = nullptr;
    wxRadioButton* m_apSortRadios[4] = {};
    wxChoice* m_apDetailLists[4] = {};
    wxChoice* m_pNotationList = nullptr;
    wxString m_astrEntries[ENTRIES];
    wxButton* m_pOk = nullptr;
    wxButton* m_pDefault = nullptr;
    wxButton* m_pCancel = nullptr;
    wxButton* m_pApply = nullptr;
    int32_t m_iEntryWidth = -1;

    wxDECLARE_EVENT_TABLE();
};

// The same page for the default options of new documents.
class DefaultDocumentOptionsPanel : public DocumentOptionsPanel {
public:
    DefaultDocumentOptionsPanel(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                                const wxPoint& pos, const wxSize& size, long style,
                                const wxString& name);

    void reload() override;
    void reloadsorting() override;
    void store() override;
    bool setdefaults() override;
    wxString helpcommand() const override;
    void forgetframe() override;
    int getlinesperticket() const override;
};
