/*
 * Document managers of the application and their helpers. Each file and print command sets a guard
 * flag and drops commands that arrive while it is set. Opening a file lifts the library's limit of
 * open documents. The document's PendingView then creates the view only after the file was read,
 * and it calls makeroomfor to close older documents against the remembered limit. Printing keeps
 * the print dialog's data between jobs, and each document reuses its one preview frame. The pools
 * and format managers add batch updates over pools documents and a single-document manager that
 * leaves the library's current manager in place.
 */
#include "docmanager.h"
#include "commandids.h"

#include "cmnapp.h"
#include "cmndocument.h"
#include "cmnview.h"
#include "commandline.h"
#include "framemanager.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "previewframe.h"
#include "safeprinting.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include <vector>

#include <algorithm>
#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(DocumentManager, wxDocManager);
wxIMPLEMENT_DYNAMIC_CLASS(PoolsDocumentManager, DocumentManager);
wxIMPLEMENT_DYNAMIC_CLASS(FormatDocumentManager, DocumentManager);

BEGIN_EVENT_TABLE(DocumentManager, wxDocManager)
EVT_MENU(wxID_OPEN, DocumentManager::OnFileOpen)
EVT_MENU(wxID_NEW, DocumentManager::OnFileNew)
EVT_MENU(wxID_CLOSE, DocumentManager::onfileclose)
EVT_MENU(wxID_PRINT, DocumentManager::OnPrint)
EVT_MENU(wxID_PREVIEW, DocumentManager::onprintpreview)
EVT_UPDATE_UI(wxID_SAVE, DocumentManager::OnUpdateFileSave)
EVT_UPDATE_UI(wxID_PRINT, DocumentManager::onupdateprinting)
EVT_UPDATE_UI(wxID_PREVIEW, DocumentManager::onupdateprinting)
END_EVENT_TABLE()

// Initialised only here, so that the library calls our file history's factory.
DocumentManager::DocumentManager() : wxDocManager(0, false) {
    Initialize();
}

void DocumentManager::OnFileNew(wxCommandEvent& event) {
    // A command that arrives while another guarded command is still on the stack, for example
    // through a modal dialog's loop, is dropped, not queued.
    if (m_bCommandGuard)
        return;
    ScopedGuard guard(m_bCommandGuard);
    wxDocManager::OnFileNew(event);
}

void DocumentManager::OnFileOpen(wxCommandEvent& event) {
    if (m_bCommandGuard)
        return;
    ScopedGuard guard(m_bCommandGuard);
    wxDocManager::OnFileOpen(event);
}

void DocumentManager::onfileclose(wxCommandEvent& event) {
    if (m_bCommandGuard)
        return;
    ScopedGuard guard(m_bCommandGuard);
    wxDocManager::OnFileClose(event);
}

wxDocument* DocumentManager::CreateDocument(const wxString& path, long flags) {
    // New documents, and calls made while an opening is already under way (the pending limit is 0
    // or more), go straight to the library. Otherwise the limit is remembered and raised to int's
    // maximum, so the library closes nothing before the file is read. It is restored afterwards
    // and the pending value is reset to -1.
    if ((flags & wxDOC_NEW) || m_iPendingLimit >= 0)
        return wxDocManager::CreateDocument(path, flags);
    m_iPendingLimit = GetMaxDocsOpen();
    SetMaxDocsOpen(std::numeric_limits<int>::max());
    wxDocument* document = wxDocManager::CreateDocument(path, flags);
    SetMaxDocsOpen(m_iPendingLimit);
    m_iPendingLimit = -1;
    return document;
}

wxDocTemplate* DocumentManager::SelectDocumentPath(wxDocTemplate** templates, int count,
                                                   wxString& path, long, bool) {
    wxString wildcard;
    for (int i = 0; i < count; ++i)
        if (templates[i]->IsVisible())
            wildcard << (wildcard.empty() ? wxT("") : wxT("|"))
                     << filetype(templates[i]->GetDescription(), templates[i]->GetFileFilter());
    const wxString chosen = wxFileSelectorEx(_("Open File"), GetLastDirectory(), wxString(),
                                             nullptr, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty result means the dialog was cancelled: null is returned and path is left unchanged.
    if (chosen.empty())
        return nullptr;
    SetLastDirectory(wxPathOnly(chosen));
    path = chosen;
    // path is set even when no template matches; only the null return tells the caller the format
    // is unknown.
    wxDocTemplate* found = FindTemplateForPath(chosen);
    if (!found)
        wxMessageBox(_("Sorry, the format for this file is unknown."), _("Open File"),
                     wxOK | wxICON_EXCLAMATION | wxCENTRE,
                     GetCurrentView() ? GetCurrentView()->GetFrame() : wxTheApp->GetTopWindow());
    return found;
}

bool DocumentManager::makeroomfor(wxDocument* document) {
    // While a file is being opened the live limit is raised to the maximum, so the remembered one
    // applies; a limit of 0 or less counts as 1. Example: limit 3 with four documents, the new one
    // included, closes the first other document in the list and stops at three.
    const size_t limit =
        static_cast<size_t>(std::max(1, m_iPendingLimit >= 0 ? m_iPendingLimit : GetMaxDocsOpen()));
    while (GetDocumentsVector().size() > limit) {
        wxDocument* oldest = nullptr;
        for (wxDocument* open : GetDocumentsVector())
            if (open != document) {
                oldest = open;
                break;
            }
        // CloseDocument fails when the user keeps a modified document, and the whole room-making
        // then fails.
        if (!oldest || !CloseDocument(oldest))
            return false;
    }
    return true;
}

bool PendingView::create(wxDocument* document, long flags) {
    // A document opened from a file only records its flags here; show later creates the view with
    // them.
    if (!(flags & wxDOC_NEW)) {
        m_bPending = true;
        m_lFlags = flags;
        return true;
    }
    wxDocTemplate* docTemplate = document->GetDocumentTemplate();
    return docTemplate && docTemplate->CreateView(document, flags);
}

bool PendingView::show(wxDocument* document) {
    if (!m_bPending)
        return true;
    // The flag is cleared before the steps that can fail, so a second call returns true without
    // doing anything.
    m_bPending = false;
    auto* manager = dynamic_cast<DocumentManager*>(document->GetDocumentManager());
    if (manager && !manager->makeroomfor(document))
        return false;
    wxDocTemplate* docTemplate = document->GetDocumentTemplate();
    if (!docTemplate || !docTemplate->CreateView(document, m_lFlags))
        return false;
    document->OnChangeFilename(true); // the view's frame takes the document's name
    return true;
}

bool cansavedocument(const wxDocument* document) {
    if (!document)
        return false;
    // The built-in example was never a file of the user's: Save asks for a name.
    const auto* cmn = dynamic_cast<const CmnDocument*>(document);
    if (cmn && cmn->m_bNeedsNewName)
        return true;
    // Otherwise Save is enabled only for a document that was never saved or has changes.
    return !document->GetDocumentSaved() || document->IsModified();
}

void DocumentManager::OnUpdateFileSave(wxUpdateUIEvent& event) {
    event.Enable(cansavedocument(GetCurrentDocument()));
}

void DocumentManager::onupdateprinting(wxUpdateUIEvent& event) {
    event.Enable(GetCurrentView() != nullptr);
}

void DocumentManager::OnPrint(wxCommandEvent&) {
    if (m_bCommandGuard)
        return;
    ScopedGuard guard(m_bCommandGuard);
    wxView* view = GetCurrentView();
    if (!view)
        return;
    if (wxPrintout* printout = view->OnCreatePrintout()) {
        // The printer starts from the stored dialog data, so the previous job's choices appear
        // again.
        wxPrinter printer(&m_PrintDialogData);
        {
            // m_bPrinting is set only for the duration of the print call, which isprinting
            // reports.
            ScopedGuard printing(m_bPrinting);
            printsafely(view->GetFrame(),
                        [&] { return printer.Print(view->GetFrame(), printout, true); });
        }
        m_PrintDialogData = printer.GetPrintDialogData();
        // The desktop's dialog hands its choices (printer, output file) to the printer's own
        // settings only; taken over here, the next dialog opens with them again.
        m_PrintDialogData.GetPrintData().ConvertFromNative();
        // The printout is deleted here after the job.
        delete printout;
    }
    // afterprint runs even when the view created no printout.
    afterprint();
}

void DocumentManager::onprintpreview(wxCommandEvent&) {
    if (m_bCommandGuard)
        return;
    ScopedGuard guard(m_bCommandGuard);
    printpreview(false);
}

void DocumentManager::printpreview(bool refresh, wxView* view) {
    if (!view)
        view = GetCurrentView();
    if (!view)
        return;
    wxDocument* document = view->GetDocument();
    // Every kind of document keeps its one preview: a pools document and a ticket format alike.
    auto* keeper = dynamic_cast<PreviewKeeper*>(document);
    auto* frame = keeper ? dynamic_cast<PreviewFrame*>(keeper->getpreviewframe()) : nullptr;
    if (frame && !refresh) {
        putframetofront(frame);
        return;
    }
    // A refresh keeps the existing preview's zoom; a new frame starts at 100.
    const int zoom = frame && frame->getpreview() ? frame->getpreview()->GetZoom() : 100;

    wxPrintout* shown = view->OnCreatePrintout();
    if (!shown)
        return;
    // Two printouts are created: the first is shown in the preview and the second is used to print
    // from it.
    wxPrintout* printed = view->OnCreatePrintout();
    auto* preview = new PrintingPreview(shown, printed, &m_PrintDialogData);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox(_("Sorry, print preview needs a printer to be installed."), _("Message"), wxOK,
                     frame ? static_cast<wxWindow*>(frame) : view->GetFrame());
        return;
    }
    preview->SetZoom(zoom);
    // The old preview goes only now that a usable new one exists: a refresh that fails leaves
    // the frame showing what it showed.
    if (frame) {
        frame->setpreview(preview);
        return;
    }
    // A new frame is parented to the application's top window.
    frame =
        new PreviewFrame(document, preview, wxTheApp->GetTopWindow(), _("Print Preview"),
                         wxPoint(100, 100), wxSize(600, 650), wxDEFAULT_FRAME_STYLE, wxT("frame"));
    frame->Centre(wxBOTH);
    frame->Initialize();
    if (CmnApp* app = getcmnapp(); app && app->getframemanager())
        app->getframemanager()->setzoomsize(frame);
    frame->Show(true);
}

wxFileHistory* DocumentManager::OnCreateFileHistory() {
    return new wxFileHistory(4, 5051);
}

void DocumentManager::AddFileToHistory(const wxString& path) {
    // Paths are added only while a current document exists; openexample switches the history off
    // while it runs.
    if (GetCurrentDocument() && m_bHistoryEnabled)
        wxDocManager::AddFileToHistory(path);
}

void DocumentManager::openexample() {
    // isopeningexample returns true only between this line and the final reset, and the history
    // stays off while the example is created.
    m_bOpeningExample = true;
    m_bHistoryEnabled = false;
    // wxDOC_SILENT without wxDOC_NEW takes the file-opening path of CreateDocument, with its
    // deferred view.
    wxDocument* document = CreateDocument(strDocExampleRecognizeName, wxDOC_SILENT);
    m_bHistoryEnabled = true;
    if (auto* cmn = dynamic_cast<CmnDocument*>(document)) {
        cmn->m_bNeedsNewName = true;
        cmn->doaftercreationofexamplefile();
    }
    m_bOpeningExample = false;
}

int DocumentManager::importtextfile(const wxString& path, int filterindex) {
    // A new pools document, without the choice of a document type that multi-window mode would
    // otherwise offer.
    wxDocTemplate* pools = nullptr;
    // When several visible templates match the type name, the last one wins.
    for (wxDocTemplate* candidate : GetTemplatesVector())
        if (candidate->GetDocumentName() == strDocTypeName && candidate->IsVisible())
            pools = candidate;
    if (!pools)
        return 1;
    // Named as the document manager names the documents it makes: the pools documents are
    // found by their type name. Made without its window: the file is read first, and only a
    // file that was read makes room for its document, as File > Open does; a refused file
    // leaves the open documents, and their changes, as they were.
    auto* document = dynamic_cast<CmnDocument*>(pools->GetDocClassInfo()->CreateObject());
    if (!document)
        return 1;
    document->SetDocumentName(pools->GetDocumentName());
    if (!pools->InitDocument(document, wxString(), 0))
        return 1;
    if (!document->OnNewDocument()) {
        document->DeleteAllViews();
        return 1;
    }
    // The type is stored one higher than the dialog's index: filter 0 is stored as 1.
    document->m_iImportType = filterindex + 1;
    document->m_strImportFileName = path;
    // A file that cannot be read closes the new document's views and returns 3; the open documents
    // stay untouched.
    if (!document->OnOpenDocument(path)) {
        document->DeleteAllViews();
        return 3;
    }
    // Imported lines are a new document: Save asks for a name.
    document->SetDocumentSaved(false);
    // Clearing the name as well as the saved flag makes Save ask for a name instead of writing
    // over the text file.
    document->SetFilename(wxString(), true);
    logmessage(_("Imported data of %s"), path);
    return 0;
}

namespace {

// The open pools documents, told apart from other documents by their type name.
std::vector<PoolsDocument*> poolsdocuments(wxDocManager& manager) {
    std::vector<PoolsDocument*> documents;
    // The type name is checked before the cast, so only documents of the pools type are returned.
    for (wxDocument* document : manager.GetDocumentsVector())
        if (document->GetDocumentName() == strDocTypeName)
            if (auto* pools = dynamic_cast<PoolsDocument*>(document))
                documents.push_back(pools);
    return documents;
}

} // namespace

void PoolsDocumentManager::updatealldocuments() {
    for (PoolsDocument* document : poolsdocuments(*this))
        document->refreshderiveddata();
}

void PoolsDocumentManager::redrawallviews() {
    for (PoolsDocument* document : poolsdocuments(*this))
        document->UpdateAllViews();
}

void PoolsDocumentManager::applydisplaysettings() {
    CmnApp* app = getcmnapp();
    if (!app)
        return;
    const AppOptions& options = app->options();
    // One of four commands: for example, coloured with favourites gives ID_TIPSNORMAL + 3, and
    // neither gives ID_TIPSNORMAL itself.
    const int command =
        ID_TIPSNORMAL + (options.bReprColoured ? 1 : 0) + (options.bReprFavourites ? 2 : 0);
    for (PoolsDocument* document : poolsdocuments(*this)) {
        for (wxView* view : document->GetViewsVector()) {
            auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
            if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr)
                if (wxMenuItem* item = bar->FindItem(command))
                    item->Check(true);
            if (auto* cmn = dynamic_cast<CmnView*>(view))
                cmn->takedisplaymode();
        }
        // Each document's frames are refreshed after all its views have taken the display mode.
        document->refreshframes();
    }
}

void PoolsDocumentManager::afterprint() {
    // The ticket-printing flag is cleared after every print command, including one that printed
    // nothing.
    if (auto* app = dynamic_cast<PoolsApp*>(wxApp::GetInstance()))
        app->m_bPrintingTickets = false;
}

FormatDocumentManager::FormatDocumentManager(wxDocManager* application) : m_pPrevious(application) {
    // Only one ticket format can be open at a time.
    SetMaxDocsOpen(1);
    // This manager becomes the library's current one when it is constructed, so the application's
    // manager is put back when one is given.
    if (application)
        sm_docManager = application;
}
