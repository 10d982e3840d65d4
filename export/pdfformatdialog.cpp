/*
 * Hosts the PDF format pages in two places: the modal dialog of one export, which writes the
 * values into its document, and a panel in a tool frame, which writes them into the application's
 * defaults. Both read the current page before storing anything. The dialog will not close while an
 * encrypting method has an empty password and shows page 3 instead. The panel resets the format of
 * the open pools documents after storing the defaults, and the frame clears the main frame's
 * pointer to it when it closes or is destroyed.
 */
#include "pdfformatdialog.h"
#include "commandids.h"

#include "cmnapp.h"
#include "cmndocument.h"
#include "docmanager.h"
#include "framemanager.h"
#include "mainframe.h"
#include "resources.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Null when there is no application object, so every caller checks it.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The dialog of an export

PdfFormatDialog::PdfFormatDialog(const wxString& title, wxWindow* parent, CmnDocument* document,
                                 bool defaults, const wxPoint& position)
    : MyDialog(parent, wxID_ANY, title, position, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, wxT("dialog")),
      PdfFormatPages(document, defaults) {
    Bind(wxEVT_CHAR_HOOK, &PdfFormatDialog::oncharhook, this);
    // GTK gives the controls their final sizes only once the dialog is on the screen; the page
    // is fitted again then.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CallAfter([this] { fittopage(); });
    });
}

// True only when the chosen method encrypts, a document exists and its password is empty; page 3
// is then selected.
bool PdfFormatDialog::selectpasswordpage() {
    const bool encrypts =
        EncMeth[std::clamp(m_Format.iEncryption, 0, PDF_ENCRYPTIONS - 1)].encrypts;
    if (!encrypts || !m_pDocument || !m_pDocument->m_strPdfPassword.empty())
        return false;
    selectpage(3);
    return true;
}

void PdfFormatDialog::applyandclose() {
    if (!readpage(m_iCurrentPage))
        return;
    if (m_pDocument) {
        // The document takes the format and password before the password check, so it keeps them
        // even when closing is refused.
        m_pDocument->m_PdfFormat.copy(m_Format);
        m_pDocument->m_strPdfPassword = getpassword();
    }
    if (selectpasswordpage()) {
        wxMessageBox(wxString::Format(_("Please enter a password\nor choose \"%s\"\nfor \"%s\""),
                                      _("No Encryption"), _("Document Open Password")),
                     strDocProgramName, wxOK | wxICON_ERROR, this);
        return;
    }
    doonclose(1);
}

void PdfFormatDialog::setpagedefaults() {
    CmnApp* app = getcmnapp();
    const PDFFORMAT defaults = app ? app->pdfformat() : PDFFORMAT();
    // Only the current page is reset, from the application's defaults or from a default PDFFORMAT
    // without an application; page 1 also rebuilds its margin entries.
    PDFFORMATcpypage(&m_Format, &defaults, m_iCurrentPage);
    if (m_iCurrentPage == 1)
        setupmarginentries();
    showvalues();
    m_pOk->SetFocus();
}

void PdfFormatDialog::doonclose(int result) {
    // EndModal is called only for a modal dialog.
    if (IsModal())
        EndModal(result);
}

void PdfFormatDialog::oncharhook(wxKeyEvent& event) {
    onkey(event);
}

// ---------------------------------------------------------------------------------------------
// The window of the default settings

DefaultPdfFormatPanel::DefaultPdfFormatPanel(DefaultPdfFormatFrame* frame)
    : wxPanel(frame, ID_DEFAULTPDFFORMATPANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              wxT("panel")),
      PdfFormatPages(nullptr, true), m_pFrame(frame) {}

wxTopLevelWindow* DefaultPdfFormatPanel::getthistop() {
    return m_pFrame;
}

bool DefaultPdfFormatPanel::storedefaults() {
    if (!readpage(m_iCurrentPage))
        return false;
    CmnApp* app = getcmnapp();
    if (!app)
        return false;
    app->pdfformat().copy(m_Format);
    // The change is logged once for each panel, however often Apply is used.
    if (!m_bLogged) {
        logmessage(wxT("%s"), _("Default PDF-File Format changed"));
        m_bLogged = true;
    }
    // Only open documents whose template has the document name strDocTypeName get their format
    // reset to the new defaults.
    if (wxDocManager* manager = app->getdocmanager())
        for (wxDocument* document : manager->GetDocumentsVector())
            if (auto* cmn = dynamic_cast<CmnDocument*>(document))
                if (cmn->GetDocumentTemplate() &&
                    cmn->GetDocumentTemplate()->GetDocumentName() == strDocTypeName)
                    cmn->resetpdfformat();
    m_pOk->SetFocus();
    return true;
}

void DefaultPdfFormatPanel::applyandclose() {
    if (storedefaults())
        m_pFrame->Close();
}

void DefaultPdfFormatPanel::apply() {
    if (storedefaults())
        m_pApply->Enable(false);
}

void DefaultPdfFormatPanel::setpagedefaults() {
    // The margin texts are kept before the reset, because the entries can show different text even
    // when the formats compare equal; Apply is enabled only if either changed.
    wxString texts[4];
    for (int i = 0; i < 4; ++i)
        texts[i] = m_apMargins[i]->m_pText->GetValue();
    const PDFFORMAT before = m_Format;
    sethardcodedpdfvalues(&m_Format, m_iCurrentPage);
    setupmarginentries();
    showvalues();
    bool changed = !arePDFFORMATsequal(&m_Format, &before);
    for (int i = 0; i < 4 && !changed; ++i)
        changed = texts[i] != m_apMargins[i]->m_pText->GetValue();
    if (changed)
        enableapply();
    m_pOk->SetFocus();
}

void DefaultPdfFormatPanel::enableapply() {
    if (m_pApply)
        m_pApply->Enable(true);
}

void DefaultPdfFormatPanel::doonclose(int) {
    m_pFrame->Close();
}

void DefaultPdfFormatPanel::pageswitched() {
    // After a page switch the frame manager sizes the frame again.
    if (FrameManager* manager = framemanager())
        manager->setzoomsize(m_pFrame);
}

DefaultPdfFormatFrame::DefaultPdfFormatFrame(const wxString& title, wxWindow* parent)
    : ToolFrame(parent, ID_DEFAULTPDFFORMATFRAME, title, wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_FRAME_STYLE, wxT("frame")) {
    SetIcon(getresourceicon(wxT("fussball2")));
    createhelpmenubar(ID_DEFAULTPDFFORMAT_HELP, _("&Help"));
    m_pPanel = new DefaultPdfFormatPanel(this);
    Bind(wxEVT_MENU, &DefaultPdfFormatFrame::onhelp, this, ID_DEFAULTPDFFORMAT_HELP);
    Bind(wxEVT_CLOSE_WINDOW, &DefaultPdfFormatFrame::onclosewindow, this);
    Bind(wxEVT_CHAR_HOOK, &DefaultPdfFormatFrame::oncharhook, this);
    Bind(wxEVT_SIZE, &DefaultPdfFormatFrame::onsize, this);
}

DefaultPdfFormatFrame::~DefaultPdfFormatFrame() {
    // The destructor clears the main frame's pointer too, for a frame destroyed without a close
    // event.
    if (MainFrameBase* main = getmainframe_cmn())
        if (main->m_pDefaultPdfFormatFrame == this)
            main->m_pDefaultPdfFormatFrame = nullptr;
}

void DefaultPdfFormatFrame::updatedecimalpoint() {
    for (PdfMarginEntry* entry : m_pPanel->m_apMargins)
        if (entry)
            entry->makelabel();
}

void DefaultPdfFormatFrame::onhelp(wxCommandEvent&) {
    m_pPanel->showhelp();
}

void DefaultPdfFormatFrame::onclosewindow(wxCloseEvent& event) {
    if (FrameManager* manager = framemanager())
        manager->removeframe(this);
    if (MainFrameBase* main = getmainframe_cmn())
        if (main->m_pDefaultPdfFormatFrame == this)
            main->m_pDefaultPdfFormatFrame = nullptr;
    // Skip leaves the closing itself to the default handling.
    event.Skip();
}

void DefaultPdfFormatFrame::oncharhook(wxKeyEvent& event) {
    m_pPanel->onkey(event);
}

void DefaultPdfFormatFrame::onsize(wxSizeEvent& event) {
    // Skip lets the default size handling run before the layout here.
    event.Skip();
    if (!m_pPanel)
        return;
    Layout();
    if (m_pPanel->getcurrentpage() != 1)
        return;
    // The fields show the end of their text after the window changed its size.
    for (PdfMarginEntry* entry : m_pPanel->m_apMargins)
        if (entry && entry->m_pText)
            entry->m_pText->SetInsertionPointEnd();
}
