/*
 * Test doubles for the shell. RecordingView answers the printout and export hooks from static
 * switches and logs each text export and each finished one. RecordingDocument logs every PDF
 * request and refuses a set number of them. newrecordingdocument builds such a document through a
 * hidden template whose views are recording views. All this state is static and outlives each
 * test, so reset() must run between tests.
 */
#include "recordingview.h"

#include "docmanager.h"
#include "poolsapp.h"
#include "statictexts.h"
#include "windowregistry.h"

bool RecordingView::s_bFailPrintouts = false;
bool RecordingView::s_bDeclineReducedText = false;
bool RecordingView::s_bDeclineReducedPdf = false;
wxString RecordingView::s_strFilter;
int RecordingView::s_iSelected = 0;
std::vector<std::pair<wxString, int>> RecordingView::s_exported;
std::vector<bool> RecordingView::s_finished;

wxPrintout* RecordingView::OnCreatePrintout() {
    // A null printout stands for one that could not be made; otherwise the base view builds the
    // real printout.
    return s_bFailPrintouts ? nullptr : PoolsView::OnCreatePrintout();
}

void RecordingView::exporttextfile(const wxString& path, int type) {
    s_exported.emplace_back(path, type);
}

wxString RecordingView::gettextexportfilter(int& selected) {
    selected = s_iSelected;
    return s_strFilter;
}

void RecordingView::reset() {
    s_bFailPrintouts = s_bDeclineReducedText = s_bDeclineReducedPdf = false;
    s_strFilter.clear();
    s_iSelected = 0;
    s_exported.clear();
    s_finished.clear();
}

void registerrecordingview() {
    registerwindowfactory(WindowKind::DistributionView,
                          [](const WindowRequest&) { return new RecordingView; });
}

wxIMPLEMENT_DYNAMIC_CLASS(RecordingDocument, PoolsDocument);

int RecordingDocument::s_iRefusals = 0;
std::vector<std::pair<wxString, bool>> RecordingDocument::s_calls;

bool RecordingDocument::createpdf(const wxString& path, bool usedefaults) {
    // The call is logged before the refusal check, so refused calls are recorded too; with
    // s_iRefusals at 2 the answers run false, false, true.
    s_calls.emplace_back(path, usedefaults);
    if (s_iRefusals > 0) {
        --s_iRefusals;
        return false;
    }
    return true;
}

void RecordingDocument::reset() {
    s_iRefusals = 0;
    s_calls.clear();
}

namespace {

class RecordingTemplate : public wxDocTemplate {
public:
    using wxDocTemplate::wxDocTemplate;

protected:
    wxView* DoCreateView() override { return new RecordingView; }
};

} // namespace

RecordingDocument* newrecordingdocument() {
    // Being a function-local static, the template is built on the first call only and reused by
    // every later document.
    static wxDocTemplate* recording =
        new RecordingTemplate(wxGetApp().getdocmanager(), wxT("Recording"), wxT("*.rec"),
                              wxString(), wxT("rec"), strDocTypeName, strDocViewName,
                              wxCLASSINFO(RecordingDocument), nullptr, wxTEMPLATE_INVISIBLE);
    auto* document =
        dynamic_cast<RecordingDocument*>(recording->CreateDocument(wxString(), wxDOC_NEW));
    // A document whose OnNewDocument fails has its views removed and is reported as null, as is
    // one the cast could not take as a RecordingDocument.
    if (document && !document->OnNewDocument()) {
        document->DeleteAllViews();
        return nullptr;
    }
    return document;
}
