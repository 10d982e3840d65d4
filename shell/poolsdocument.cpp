#include "poolsdocument.h"
#include "commandids.h"

#include "docmanager.h"
#include "optionsframe.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "windowregistry.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

wxIMPLEMENT_DYNAMIC_CLASS(PoolsDocument, CmnDocument);

BEGIN_EVENT_TABLE(PoolsDocument, CmnDocument)
EVT_MENU(ID_OPTIONS, PoolsDocument::onoptions)
END_EVENT_TABLE()

PoolsDocument::PoolsDocument() = default;
PoolsDocument::~PoolsDocument() = default;

void PoolsDocument::refreshderiveddata() {
    buildnoduplicatesmask();
}

bool PoolsDocument::exportpdf(const wxString&, wxOutputStream&, wxWindow*) {
    return false;
}

void PoolsDocument::refreshframes() {
    if (m_bPooledSubDocument || m_iSourceWindowId == -1)
        return;
    if (m_pOptionsFrame && m_iSourceWindowId != ID_OPTIONSFRAME)
        m_pOptionsFrame->reload();
    UpdateAllViews();
    m_iSourceWindowId = 0;
}

bool PoolsDocument::openingexample() const {
    auto* manager = dynamic_cast<DocumentManager*>(GetDocumentManager());
    return manager && manager->isopeningexample();
}

void PoolsDocument::showstatustext(const wxString& text) {
    wxView* view = GetFirstView();
    wxFrame* frame = view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar)
        return;
    bar->SetStatusText(text, 0);
    m_bStatusText = !text.empty();
}

wxString PoolsDocument::getdocumentfilename() const {
    return isexamplepath(GetFilename()) ? strDocExampleFilename : GetFilename();
}

void PoolsDocument::relayoutview() {
    UpdateAllViews();
}

bool PoolsDocument::Close() {
    if (!m_bClosed && m_pOptionsFrame) {
        OptionsFrame* options = m_pOptionsFrame;
        m_pOptionsFrame = nullptr;
        options->Close(true);
    }
    return CmnDocument::Close();
}

void PoolsDocument::converttonativesource() {
    if (!m_bCurrentStatus_IsAnImportedTextfile || m_iImportedTextState == 0)
        return;
    m_bCurrentStatus_IsAnImportedTextfile = false;
    m_iImportedTextState = 0;
    logmessage(wxT("%s: %s"), getdocumentfilename(),
               _("Source changed from imported text file to normal Quintiplex file"));
}

void PoolsDocument::clearstatustext() {
    if (m_bStatusText) {
        wxView* view = GetFirstView();
        auto* frame = view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
        if (wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
            bar->SetStatusText(wxString(), 0);
    }
    m_bStatusText = false;
}

void PoolsDocument::onoptions(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (m_pOptionsFrame) {
        putframetofront(m_pOptionsFrame);
        return;
    }
    wxView* view = GetFirstView();
    m_pOptionsFrame = createwindowas<OptionsFrame>(
        WindowKind::Options, WindowRequest{this, view ? view->GetFrame() : nullptr});
    if (m_pOptionsFrame)
        m_pOptionsFrame->Show(true);
}
