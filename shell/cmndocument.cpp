#include "cmndocument.h"

#include "cmnapp.h"
#include "cmnview.h"
#include "commandline.h"
#include "docmanager.h"
#include "exampledocument.h"
#include "framemanager.h"
#include "mainframe.h"
#include "safefilewriter.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "windowregistry.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/wfstream.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(CmnDocument, wxDocument);

namespace {

FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

void refreshwindowmenus() {
    if (FrameManager* manager = framemanager())
        manager->updatewindowmenus(0);
}

} // namespace

CmnDocument::CmnDocument() {
    resetpdfformat();
}

CmnDocument::~CmnDocument() = default;

void CmnDocument::resetpdfformat() {
    if (m_bOwnPdfFormat)
        return;
    // Without an application object (tools, tests) the factory values stand in for its defaults.
    if (CmnApp* app = getcmnapp())
        m_PdfFormat.copy(app->pdfformat());
    else
        sethardcodedpdfvalues(&m_PdfFormat, -1);
    m_bPdfFormatTaken = true;
}

void CmnDocument::clearpdfpassword() {
    // Overwritten before it is dropped: the password is typed for one export only.
    for (auto it = m_strPdfPassword.begin(); it != m_strPdfPassword.end(); ++it)
        *it = wxT('\0');
    m_strPdfPassword.clear();
}

bool CmnDocument::commitpdffile() {
    return !m_pPdfFile || m_pPdfFile->commit();
}

wxString CmnDocument::pdffilefailure() const {
    return m_pPdfFile ? m_pPdfFile->failuremessage() : wxString();
}

bool CmnDocument::createpdf(const wxString& path, bool usedefaults) {
    clearpdfpassword();
    wxView* view = GetFirstView();
    // The settings dialog and the export's progress run the event loop: the frame is used
    // after them only while it stands, the document only while it is open.
    wxWeakRef<wxWindow> frame = view ? view->GetFrame() : nullptr;
    wxWeakRef<CmnDocument> self(this);
    // A file that cannot be written is refused before the settings, where a password may be
    // typed for nothing.
    SafeFileWriter file(path);
    if (!file.isok()) {
        wxMessageBox(withcause(_("Sorry, could not open this file for saving."), file),
                     strDocProgramName, wxOK | wxICON_WARNING, frame);
        return true;
    }
    if (usedefaults) {
        m_bOwnPdfFormat = false;
        resetpdfformat();
    } else {
        WindowRequest request;
        request.document = this;
        request.parent = frame;
        request.title = _("PDF-File Format");
        auto* dialog = createwindowas<wxDialog>(WindowKind::PdfFormat, request);
        if (!dialog) {
            wxMessageBox(_("internal error while creating PDF-Setting-Dialog"), _("Message"), wxOK,
                         frame);
        } else {
            m_pPdfFormatDialog = dialog;
            MainFrameBase::modalDialog = dialog;
            const int result = dialog->ShowModal();
            if (MainFrameBase::modalDialog == dialog)
                MainFrameBase::modalDialog = nullptr;
            dialog->Destroy();
            // The program's close ends the dialog: the document may have gone with it.
            if (!self)
                return true;
            m_pPdfFormatDialog = nullptr;
            if (result == -1) {
                clearpdfpassword();
                return true;
            }
        }
    }
    // A protection that asks for a password and got none would write the file unprotected:
    // nothing is written, and the settings open again on their security page.
    const int method = std::clamp(m_PdfFormat.iEncryption, 0, PDF_ENCRYPTIONS - 1);
    if (EncMeth[method].encrypts && m_strPdfPassword.empty()) {
        wxMessageBox(_("Error, no password is used."), _("Message"), wxOK, frame);
        return false;
    }
    m_bOwnPdfFormat = true;
    m_pPdfFile = &file;
    wxBeginBusyCursor();
    const bool result = exportpdf(path, file.stream(), frame);
    // The export ends the busy cursor when it shows its progress or its message.
    if (wxIsBusy())
        wxEndBusyCursor();
    if (!self)
        return result;
    m_pPdfFile = nullptr;
    clearpdfpassword();
    return result;
}

bool CmnDocument::isexamplepath(const wxString& path) const {
    if (path != strDocExampleRecognizeName)
        return false;
    auto* manager = dynamic_cast<DocumentManager*>(GetDocumentManager());
    return manager && manager->isopeningexample();
}

bool CmnDocument::Save() {
    if (m_bNeedsNewName)
        return SaveAs();
    if (m_bSaveGuard)
        return false;
    ScopedGuard guard(m_bSaveGuard);
    return wxDocument::Save();
}

bool CmnDocument::SaveAs() {
    if (m_bSaveAsGuard)
        return false;
    bool saved;
    {
        ScopedGuard guard(m_bSaveAsGuard);
        saved = saveasnewname(*this);
    }
    if (saved)
        m_bNeedsNewName = false;
    if (FrameManager* manager = framemanager()) {
        manager->updatewindowmenus(0);
        manager->refreshtitles();
    }
    return saved;
}

bool saveasnewname(wxDocument& document) {
    wxDocTemplate* docTemplate = document.GetDocumentTemplate();
    if (!docTemplate)
        return false;
    const wxString filter = filetype(docTemplate->GetDescription(), docTemplate->GetFileFilter());
    wxString folder = docTemplate->GetDirectory();
    if (folder.empty()) {
        folder = wxPathOnly(document.GetFilename());
        if (folder.empty())
            folder = document.GetDocumentManager()->GetLastDirectory();
    }
    wxWindow* window = document.GetDocumentWindow();
    wxString path = wxFileSelector(_("Save As"), folder, wxFileNameFromPath(document.GetFilename()),
                                   docTemplate->GetDefaultExtension(), filter, wxFD_SAVE, window);
    if (path.empty() || MainFrameBase::m_frameWasClosed)
        return false;
    // Asked once, about the name that is written: the desktop's file chooser adds the extension
    // of the chosen type only after it would have asked about the name as typed. A file of
    // another extension would not be listed by the program's own Open.
    path = withextension(path, docTemplate->GetDefaultExtension());
    if (!askreplacefile(path, _("Save As"), window))
        return false;
    if (!document.OnSaveDocument(path))
        return false;
    document.SetTitle(wxFileNameFromPath(path));
    document.SetFilename(path, true);
    if (docTemplate->FileMatchesTemplate(path))
        document.GetDocumentManager()->AddFileToHistory(path);
    return true;
}

bool CmnDocument::DoSaveDocument(const wxString& path) {
    // Written beside the old file and renamed over it only when everything was written.
    SafeFileWriter file(path);
    if (!file.isok()) {
        logsavefailure(file,
                       wxString::Format(_("File \"%s\" could not be opened for writing."), path));
        return false;
    }
    const bool written = writefile(file.stream()) == 0 && file.commit();
    // The name the file is written to: on Save As the document still has its old one.
    logmessage(written ? wxGetTranslation(strLogSavedOk) : wxGetTranslation(strLogSavedErr), path);
    if (!written)
        logsavefailure(file,
                       wxString::Format(_("Failed to save document to the file \"%s\"."), path));
    return written;
}

bool CmnDocument::DoOpenDocument(const wxString& path) {
    if (isexamplepath(path))
        return readexample();
    // A save that did not finish may have left the file mixed from old and new bytes.
    tellleftcopies(path);
    wxFileInputStream stream(path);
    if (!stream.IsOk()) {
        wxLogError(_("File \"%s\" could not be opened for reading."), path);
        return false;
    }
    // A refused file was reported by the reader; one message is enough.
    return loadobject(stream);
}

bool CmnDocument::loadobject(wxInputStream& stream) {
    int result;
    {
        wxBusyCursor busy;
        result = readfile(stream);
    }
    if (result != 0)
        return false;
    m_bLoaded = true;
    refreshderiveddata();
    refreshframes();
    return true;
}

bool CmnDocument::readexample() {
    wxMemoryInputStream stream(g_aucExampleDocument, g_stExampleDocumentSize);
    if (stream.IsOk() && loadobject(stream)) {
        const wxStreamError error = stream.GetLastError();
        if (error == wxSTREAM_NO_ERROR || error == wxSTREAM_EOF) {
            SetTitle(strDocExampleFilename);
            return true;
        }
    }
    wxLogError(_("Sorry, error opening the example file"));
    return false;
}

bool CmnDocument::OnCreate(const wxString&, long flags) {
    return m_pendingview.create(this, flags);
}

bool CmnDocument::OnOpenDocument(const wxString& path) {
    const bool example = isexamplepath(path);
    // On failure the document has no window yet and the library deletes it unseen.
    if (!wxDocument::OnOpenDocument(path))
        return false;
    if (example)
        SetFilename(strDocExampleFilename, false);
    if (!m_pendingview.show(this))
        return false;
    refreshframes(); // a view made just now shows the document
    refreshwindowmenus();
    return true;
}

bool CmnDocument::OnNewDocument() {
    if (!wxDocument::OnNewDocument() || !createlines()) {
        logmessage(wxT("%s"), _("No new documented was created."));
        return false;
    }
    refreshwindowmenus();
    m_bLoaded = true;
    for (wxView* view : GetViewsVector())
        if (auto* cmn = dynamic_cast<CmnView*>(view); cmn && cmn->getcanvas())
            cmn->getcanvas()->Refresh();
    refreshframes();
    return true;
}

bool CmnDocument::Close() {
    if (m_bClosed)
        return true;
    m_iSourceWindowId = -1;
    if (wxFrame* preview = getpreviewframe())
        preview->Close(true);
    const bool closed = wxDocument::Close();
    if (m_iSourceWindowId == -1)
        m_iSourceWindowId = 0;
    // Imported lines have no file until they are saved: they are named as their windows are.
    if (closed)
        logmessage(_("File %s closed"), GetFilename().empty() ? getprintablename() : GetFilename());
    m_bClosed = closed;
    return closed;
}

void CmnDocument::documentchanged() {
    Modify(true);
    refreshderiveddata();
    refreshframes();
}

wxString CmnDocument::getprintablename() const {
    return GetUserReadableName();
}

void CmnDocument::lognamed(const wxString& format) const {
    logmessage(format, getprintablename());
}

void CmnDocument::logchange(const wxString& what) const {
    // "name: text" is a translated form: French sets its colon apart.
    logmessage(_("%s: %s"), getprintablename(), what);
}

wxString CmnDocument::makewindowtitle(const wxString& suffix) const {
    return getprintablename() + suffix;
}
