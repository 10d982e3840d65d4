#pragma once
// The editor of one record of PDF settings: a choice of seven pages, the controls of the chosen
// page and the buttons. It has no window of its own: it is the second base of its two hosts, the
// modal dialog of an export (document mode) and the panel of the window of the default settings
// (defaults mode), which give it the window, closing, apply and default actions.

#include "numberentry.h"
#include "pdfformat.h"

#include <wx/string.h>

#include <climits>
#include <vector>

class CmnDocument;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxControl;
class wxKeyEvent;
class wxSizer;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxTopLevelWindow;
class wxWindow;

// A margin in the unit the pages show; a change by its keys or spin button enables apply.
class PdfMarginEntry : public NumberEntry {
public:
    using NumberEntry::NumberEntry;
    void onvaluechanged() override;

    wxButton* m_pApplyButton = nullptr; // none in document mode
};

class PdfFormatPages {
public:
    static constexpr int kNoPage = INT_MAX;

    PdfFormatPages(CmnDocument* document, bool defaults);
    virtual ~PdfFormatPages();
    PdfFormatPages(const PdfFormatPages&) = delete;
    PdfFormatPages& operator=(const PdfFormatPages&) = delete;

    // What the hosts give.
    virtual void applyandclose() {}
    virtual void apply() {}
    virtual void setpagedefaults() {}
    virtual void enableapply() {}
    virtual void doonclose(int result) { (void)result; }
    virtual wxWindow* getthiswin() { return nullptr; }
    virtual wxTopLevelWindow* getthistop() { return nullptr; }
    // After a page was switched: the window of the defaults keeps its new size.
    virtual void pageswitched() {}

    // Builds every control of every page and the layout, and binds the events to the host.
    void createpages();
    // The record to edit: the application's defaults, or the document's own.
    void loadvalues();
    void selectpage(int page);
    // The controls of one page into the working record; only the margins can be refused.
    bool readpage(int page);
    void showhelp();
    void switchpage();
    // Sizes the window to the page shown.
    void fittopage();
    void showvalues();
    void setupmarginentries();
    // Checks and stores the margins: the entries whose value changed, or -1 when one is
    // invalid (its message was shown).
    int readmargins();
    void unitchanged();
    void headerchanged();
    void footerchanged();
    void applyfooterchoice();
    void updatefooterpreview();
    void updatesecuritypage();
    void pdf_doopdatecontentpage();
    // Whether a drop-down list of the visible page is open.
    bool isdropdownopen() const;
    void onkey(wxKeyEvent& event);

    int getcurrentpage() const { return m_iCurrentPage; }
    PDFFORMAT& getworkingformat() { return m_Format; }
    wxString getpassword() const;

    // The controls, for the hosts and the tests.
    wxChoice* m_pPageChoice = nullptr;
    wxChoice* m_apPaperChoices[4] = {}; // paper, orientation, font size, colour
    wxChoice* m_pUnitChoice = nullptr;
    PdfMarginEntry* m_apMargins[4] = {};
    wxCheckBox* m_pBestFit = nullptr;
    wxCheckBox* m_pEnglish = nullptr;
    wxChoice* m_pReplacementChoice = nullptr;
    wxStaticText* m_pSecurityLevel = nullptr;
    wxCheckBox* m_apAllow[4] = {};
    wxChoice* m_pSecurityChoice = nullptr;
    wxStaticText* m_pPasswordLabel = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    wxTextCtrl* m_apInfo[4] = {};
    wxChoice* m_pHeaderChoice = nullptr;
    wxChoice* m_pFooterChoice = nullptr;
    wxCheckBox* m_apFooterDetails[4] = {}; // file name, date, path and file name, date and time
    wxStaticText* m_pFooterPreview = nullptr;
    wxCheckBox* m_apContent[12] = {};
    wxButton* m_pOk = nullptr;
    wxButton* m_pCancel = nullptr;
    wxButton* m_pApply = nullptr;
    wxButton* m_pDefault = nullptr;

protected:
    void onpagechoice(wxCommandEvent& event);
    void onctrlsimple(wxCommandEvent& event);
    void onchoiceunits(wxCommandEvent& event);
    void oncheckboxsecurity(wxCommandEvent& event);
    void onchoicesecurity(wxCommandEvent& event);
    void onheaderchoice(wxCommandEvent& event);
    void onfooterchoice(wxCommandEvent& event);
    void onfooterdetail(wxCommandEvent& event);
    void onspin(wxSpinEvent& event, int count);
    void onkeybutton(wxCommandEvent& event);
    void ontextchanged(wxCommandEvent& event);

    CmnDocument* m_pDocument;
    bool m_bDefaults;
    bool m_bFilling = true; // the controls are being filled: their events change nothing
    bool m_bBusy = false;   // the busy cursor of the construction runs
    wxString m_strPreviewPath;
    wxString m_strPreviewName;
    wxString m_strPreviewDate;
    wxString m_strPreviewTime;
    bool m_bHasPath = true;
    PDFFORMAT m_Format;
    int m_iCurrentPage = kNoPage;
    int m_iRequestedPage = 0;
    std::vector<wxWindow*> m_aPageControls[PDF_PAGES];
    wxSizer* m_apPageSizers[PDF_PAGES] = {};
    wxSizer* m_pPageArea = nullptr;
    wxSizer* m_pMainSizer = nullptr;
    wxButton* m_apHiddenButtons[5] = {};

private:
    wxString getfooterpreview(bool* absent) const;
    // The entry whose text field has the focus, or none.
    PdfMarginEntry* focusedmargin() const;
    void addrow(int page, wxSizer* sizer, wxWindow* label, wxWindow* control);
    wxChoice* newchoice(int id, const wxArrayString& items);
    // The pieces of createpages: each page's controls and layout, the buttons, the events.
    void createsizepage(wxWindow* win);
    void createmarginspage(wxWindow* win);
    void createcharacterspage(wxWindow* win);
    void createsecuritypage(wxWindow* win);
    void createdescriptionpage(wxWindow* win);
    void createfooterpage(wxWindow* win);
    void createcontentspage(wxWindow* win);
    void createbuttons(wxWindow* win);
    void bindevents(wxWindow* win);
};
