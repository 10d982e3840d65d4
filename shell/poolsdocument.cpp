#include "poolsdocument.h"

#include "cmnview.h"
#include "docmanager.h"
#include "statictexts.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

wxIMPLEMENT_DYNAMIC_CLASS(PoolsDocument, CmnDocument);

PoolsDocument::PoolsDocument() = default;
PoolsDocument::~PoolsDocument() = default;

void PoolsDocument::refreshderiveddata() {
    PoolsRound::refreshderiveddata();
}

bool PoolsDocument::exportpdf(const wxString&, wxOutputStream&, wxWindow*) {
    return false;
}

void PoolsDocument::refreshframes() {
    if (m_bPooledSubDocument || m_iSourceWindowId == -1)
        return;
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

bool PoolsDocument::showscurrentdistribution() const {
    auto* view = dynamic_cast<const CmnView*>(GetFirstView());
    return !view || view->showscurrentdistribution();
}

void PoolsDocument::resetviewhighlight() {
    for (wxView* view : GetViewsVector())
        if (auto* cmn = dynamic_cast<CmnView*>(view))
            cmn->resetpaging();
}
