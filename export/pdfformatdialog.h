#pragma once
// The two hosts of the PDF settings pages: the modal dialog that edits a document's settings
// before an export (and takes the password of that export only), and the window of the default
// settings, whose panel hands new defaults to the open documents without settings of their own.

#include "mainframe.h"
#include "pdfformatpages.h"
#include "toolframe.h"

#include <wx/panel.h>

class CmnDocument;
class DefaultPdfFormatFrame;

class PdfFormatDialog : public MyDialog, public PdfFormatPages {
public:
    PdfFormatDialog(const wxString& title, wxWindow* parent, CmnDocument* document, bool defaults,
                    const wxPoint& position);

    // With an encrypting method and no password: shows the security page; true then.
    bool selectpasswordpage();
    bool HinderEscapeClose() const override { return isdropdownopen(); }

    void applyandclose() override;
    void setpagedefaults() override;
    void doonclose(int result) override;
    wxWindow* getthiswin() override { return this; }
    wxTopLevelWindow* getthistop() override { return this; }

private:
    void oncharhook(wxKeyEvent& event);
};

class DefaultPdfFormatPanel : public wxPanel, public PdfFormatPages {
public:
    DefaultPdfFormatPanel(DefaultPdfFormatFrame* frame);

    // The working record becomes the application's default; the documents without settings of
    // their own take it. False when a margin is invalid.
    bool storedefaults();

    void applyandclose() override;
    void apply() override;
    void setpagedefaults() override;
    void enableapply() override;
    void doonclose(int result) override;
    wxWindow* getthiswin() override { return this; }
    wxTopLevelWindow* getthistop() override;
    void pageswitched() override;

private:
    DefaultPdfFormatFrame* m_pFrame;
    bool m_bLogged = false; // the change was written to the session log from this window
};

class DefaultPdfFormatFrame : public ToolFrame, public DefaultPdfWindow {
public:
    DefaultPdfFormatFrame(const wxString& title, wxWindow* parent);
    ~DefaultPdfFormatFrame() override;

    void createpages() { m_pPanel->createpages(); }
    void loadvalues() { m_pPanel->loadvalues(); }
    void selectpage(int page) { m_pPanel->selectpage(page); }
    // The margins follow a new choice of the decimal separator.
    void updatedecimalpoint() override;
    DefaultPdfFormatPanel* getpanel() const { return m_pPanel; }

private:
    void onhelp(wxCommandEvent& event);
    void onclosewindow(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);
    void onsize(wxSizeEvent& event);

    DefaultPdfFormatPanel* m_pPanel;
};
