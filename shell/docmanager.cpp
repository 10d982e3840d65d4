#include "docmanager.h"

#include "cmndocument.h"
#include "shellhelpers.h"
#include "statictexts.h"

#include <wx/filehistory.h>

#include <algorithm>
#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(DocumentManager, wxDocManager);
wxIMPLEMENT_DYNAMIC_CLASS(PoolsDocumentManager, DocumentManager);

BEGIN_EVENT_TABLE(DocumentManager, wxDocManager)
EVT_MENU(wxID_OPEN, DocumentManager::OnFileOpen)
EVT_MENU(wxID_NEW, DocumentManager::OnFileNew)
EVT_MENU(wxID_CLOSE, DocumentManager::onfileclose)
EVT_UPDATE_UI(wxID_SAVE, DocumentManager::OnUpdateFileSave)
EVT_UPDATE_UI(wxID_PRINT, DocumentManager::onupdateprinting)
EVT_UPDATE_UI(wxID_PREVIEW, DocumentManager::onupdateprinting)
END_EVENT_TABLE()

// Initialised only here, so that the library calls our file history's factory.
DocumentManager::DocumentManager() : wxDocManager(0, false) {
    Initialize();
}

void DocumentManager::OnFileNew(wxCommandEvent& event) {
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
    if ((flags & wxDOC_NEW) || m_iPendingLimit >= 0)
        return wxDocManager::CreateDocument(path, flags);
    m_iPendingLimit = GetMaxDocsOpen();
    SetMaxDocsOpen(std::numeric_limits<int>::max());
    wxDocument* document = wxDocManager::CreateDocument(path, flags);
    SetMaxDocsOpen(m_iPendingLimit);
    m_iPendingLimit = -1;
    return document;
}

bool DocumentManager::makeroomfor(wxDocument* document) {
    const size_t limit =
        static_cast<size_t>(std::max(1, m_iPendingLimit >= 0 ? m_iPendingLimit : GetMaxDocsOpen()));
    while (GetDocumentsVector().size() > limit) {
        wxDocument* oldest = nullptr;
        for (wxDocument* open : GetDocumentsVector())
            if (open != document) {
                oldest = open;
                break;
            }
        if (!oldest || !CloseDocument(oldest))
            return false;
    }
    return true;
}

bool cansavedocument(const wxDocument* document) {
    if (!document)
        return false;
    // The built-in example was never a file of the user's: Save asks for a name.
    const auto* cmn = dynamic_cast<const CmnDocument*>(document);
    if (cmn && cmn->m_bNeedsNewName)
        return true;
    return !document->GetDocumentSaved() || document->IsModified();
}

void DocumentManager::OnUpdateFileSave(wxUpdateUIEvent& event) {
    event.Enable(cansavedocument(GetCurrentDocument()));
}

void DocumentManager::onupdateprinting(wxUpdateUIEvent& event) {
    event.Enable(false);
}

wxFileHistory* DocumentManager::OnCreateFileHistory() {
    return new wxFileHistory(4, 5051);
}

void DocumentManager::AddFileToHistory(const wxString& path) {
    if (GetCurrentDocument() && m_bHistoryEnabled)
        wxDocManager::AddFileToHistory(path);
}

void DocumentManager::openexample() {
    m_bOpeningExample = true;
    m_bHistoryEnabled = false;
    wxDocument* document = CreateDocument(strDocExampleRecognizeName, wxDOC_SILENT);
    m_bHistoryEnabled = true;
    if (auto* cmn = dynamic_cast<CmnDocument*>(document)) {
        cmn->m_bNeedsNewName = true;
        cmn->doaftercreationofexamplefile();
    }
    m_bOpeningExample = false;
}
