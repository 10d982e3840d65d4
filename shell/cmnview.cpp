/*
 * Shows a document either in the main frame's one shared canvas or, when the application's
 * multi-window option is on, in a DocumentChildFrame with a canvas of its own, and undoes that
 * when the view closes. The text and PDF export handlers run their file dialogs under
 * m_bExportGuard, which a WeakScopedGuard holds set for the handler's run. The concrete view
 * supplies the filters, the questions about reduced exports and the writing itself through virtual
 * hooks. The PDF handler passes the chosen path to the document's createpdf and calls it again
 * until it reports done. DocumentChildFrame passes activation on to its view and the frame
 * manager, and closes through the view.
 */
#include "cmnview.h"
#include "commandids.h"

#include "cmnapp.h"
#include "cmndocument.h"
#include "commandline.h"
#include "docmanager.h"
#include "framemanager.h"
#include "leastsize.h"
#include "mainframe.h"
#include "modalsafety.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

wxIMPLEMENT_ABSTRACT_CLASS(CmnView, wxView);

BEGIN_EVENT_TABLE(CmnView, wxView)
EVT_MENU(ID_SAVEASTEXTFILE, CmnView::onsaveastextfile)
EVT_MENU(ID_CREATEPDF, CmnView::oncreatepdf)
END_EVENT_TABLE()

namespace {

// False when there is no application object, so the single-frame path is taken.
bool multiwindowmode() {
    CmnApp* app = getcmnapp();
    return app && app->options().bMultiWindowActive;
}

} // namespace

// In multi-window mode the view gets a new frame and canvas; otherwise it takes the main frame's
// single canvas and points that canvas at this view. The log line names the built-in example by
// its display name rather than by the bare path the document manager gave it.
bool CmnView::OnCreate(wxDocument* document, long) {
    MainFrameBase* main = getmainframe_cmn();
    if (multiwindowmode()) {
        wxFrame* frame = getcmnapp()->createchildframe(document, this, true);
        m_pCanvas = main->CreateCanvas(this, frame);
        SetFrame(frame);
        frame->Show(true);
    } else {
        m_pCanvas = main->getcanvas();
        m_pCanvas->setview(this);
        SetFrame(main);
        Activate(true);
    }
    const wxString name = document->GetFilename();
    if (name.empty()) {
        logmessage(wxT("%s"), _("New document created"));
    } else {
        auto* cmn = dynamic_cast<CmnDocument*>(document);
        const bool example = cmn && cmn->isexamplepath(name);
        logmessage(_("File %s opened"), example ? strDocExampleFilename : name);
    }
    return true;
}

// The document is closed first, and if it refuses, the view stays and false is returned. In
// single-frame mode the shared canvas outlives the view, so it is cleared and detached and the
// main title is reset. In multi mode the frame leaves the frame manager's list and, when
// deletewindow asks for it, is destroyed only after SetFrame(nullptr), so the view keeps no
// pointer to it.
bool CmnView::OnClose(bool deletewindow) {
    if (GetDocument() && !GetDocument()->Close())
        return false;
    MainFrameBase* main = getmainframe_cmn();
    const bool multi = multiwindowmode();
    if (!multi && m_pCanvas) {
        m_pCanvas->ClearBackground();
        m_pCanvas->Refresh();
        m_pCanvas->setview(nullptr);
        m_pCanvas = nullptr;
        if (main)
            main->SetTitle(strDocProgramName);
    }
    Activate(false);
    FrameManager* manager = getcmnapp() ? getcmnapp()->getframemanager() : nullptr;
    if (multi) {
        wxWindow* frame = GetFrame();
        if (manager)
            manager->removeframe(dynamic_cast<wxFrame*>(frame));
        if (deletewindow && frame) {
            SetFrame(nullptr);
            frame->Destroy();
        }
    } else if (manager) {
        manager->updatewindowmenus(0);
    }
    return true;
}

void CmnView::OnUpdate(wxView*, wxObject*) {
    if (m_pCanvas)
        m_pCanvas->Refresh(true);
}

void CmnView::OnDraw(wxDC* dc) {
    // Drawing on screen: printing false, page 0.
    drawcontents(dc, false, 0);
}

void CmnView::drawcontents(wxDC*, bool, int) {}

// Only Save and Save As are handled here: Save follows cansavedocument, and Save As needs only a
// document. Any other id returns false, telling the caller it was not handled.
bool CmnView::updatemenuitem(wxMenuBar* bar, int id) {
    wxMenuItem* item = bar->FindItem(id);
    if (!item)
        return false;
    wxDocument* document = GetDocument();
    switch (id) {
    case wxID_SAVE:
        item->Enable(cansavedocument(document));
        return true;
    case wxID_SAVEAS:
        item->Enable(document != nullptr);
        return true;
    default:
        return false;
    }
}

void CmnView::onsaveastextfile(wxCommandEvent&) {
    // A second request that arrives while the dialogs of the first are still up is dropped.
    if (m_bExportGuard)
        return;
    // The file chooser and the questions run the event loop, in which the program may close.
    WeakScopedGuard<CmnView> guard(this, &CmnView::m_bExportGuard);
    if (askexportreducedtext())
        return;
    int selected = 0;
    wxString filter = gettextexportfilter(selected);
    // An empty filter from the concrete view gives three text types that differ only in their
    // labels. The application's text file format becomes the preselected index (0 without an
    // application), and the chosen index is later passed to exporttextfile.
    if (filter.empty()) {
        const wxString text = _("Text File");
        filter = text + wxT(" (*.txt) Windows|*.txt|") + text + wxT(" (*.txt) Unix|*.txt|") + text +
                 wxT(" (*.txt) Mac|*.txt");
        selected = getcmnapp() ? getcmnapp()->gettextfileformat() : 0;
    }
    // The view asks before it replaces a file, about the name it writes: the desktop's file
    // chooser adds the extension of the chosen type only after it would have asked about the
    // name as typed.
    wxFileDialog dialog(GetFrame(), _("Create a Text File"), wxString(), wxString(), filter,
                        wxFD_SAVE);
    dialog.SetFilterIndex(selected);
    // The program's close while the chooser is up deletes this view with its document.
    const wxWeakRef<CmnView> self(this);
    // A cancelled dialog or a closed main frame ends the export. textexportfinished(false) runs
    // only while the weak reference shows the view still exists.
    if (dialog.ShowModal() != wxID_OK || MainFrameBase::m_frameWasClosed) {
        if (self)
            textexportfinished(false);
        return;
    }
    exporttextfile(dialog.GetPath(), dialog.GetFilterIndex());
    textexportfinished(true);
}

void CmnView::oncreatepdf(wxCommandEvent&) {
    if (m_bExportGuard)
        return;
    WeakScopedGuard<CmnView> guard(this, &CmnView::m_bExportGuard);
    if (askexportreducedpdf())
        return;
    CmnApp* app = getcmnapp();
    // The type chosen for the previous export: 0 means the settings dialog, 1 means the default
    // settings, and any other value falls back to 0.
    int index = app ? app->m_iPdfFileTypeIndex : 0;
    if (index != 0 && index != 1)
        index = 0;
    wxString filter = _("PDF File (*.pdf)|*.pdf");
    // A protected default needs a password, which only the settings dialog asks for.
    if (app && app->pdfformat().iEncryption != 0)
        index = 0;
    else
        filter << wxT("|") << _("PDF File - Default Settings (*.pdf)|*.pdf");
    const wxString title = _("Create a PDF document");
    wxFileDialog dialog(GetFrame(), title, wxString(), wxString(), filter, wxFD_SAVE);
    dialog.SetFilterIndex(index);
    if (dialog.ShowModal() != wxID_OK || MainFrameBase::m_frameWasClosed)
        return;
    // Stored so that the next export preselects the same type.
    index = dialog.GetFilterIndex();
    if (app)
        app->m_iPdfFileTypeIndex = index;
    wxString path = dialog.GetPath();
    // Asked once, about the name that is written, extension included.
    if (!findextension(path).IsSameAs(wxT("pdf"), false))
        path = addextension(path, wxT("pdf"));
    // Declining the replace question ends the export before any file is touched.
    if (!askreplacefile(path, title, GetFrame()))
        return;
    // A view whose document is not a CmnDocument cannot create a PDF.
    auto* document = dynamic_cast<CmnDocument*>(GetDocument());
    if (!document)
        return;
    // Until it is written or given up, the settings dialog is shown again.
    bool done = document->createpdf(path, index == 1);
    // Only the first call can use the defaults: when type 1 returns false, the repeated calls pass
    // false, so the settings dialog appears.
    while (!done)
        done = document->createpdf(path, false);
}

// True without asking when no file is at path; otherwise true only when the user answers Yes in
// the warning box.
bool askreplacefile(const wxString& path, const wxString& caption, wxWindow* parent) {
    return !wxFileExists(path) ||
           wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), path),
                        caption, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

// Does nothing when the frame is not a wxFrame or has no menu bar.
void CmnView::refreshmenuitem(int id) {
    wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame());
    if (frame && frame->GetMenuBar())
        updatemenuitem(frame->GetMenuBar(), id);
}

BEGIN_EVENT_TABLE(DocumentChildFrame, wxDocChildFrame)
EVT_ACTIVATE(DocumentChildFrame::onactivate)
EVT_CLOSE(DocumentChildFrame::onclosewindow)
END_EVENT_TABLE()

// Created here rather than by the library's child frame, whose own activation and close
// handlers would come before ours; they do what the library's do and then ours.
DocumentChildFrame::DocumentChildFrame(wxDocument* document, wxView* view, wxFrame* parent,
                                       wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style, const wxString& name) {
    // The document part is bound before the window is created; the frame then gets the least-size
    // rule, its icon and its gadgets.
    wxDocChildFrameAnyBase::Create(document, view, this);
    wxFrame::Create(parent, id, title, pos, size, style, name);
    holdleastsizeonresize(this);
    seticon_frame(this, id);
    // Gadget set 1 for the pools document's frame id, 2 for any other id.
    creategadgets(id == ID_DOCUMENTCHILDFRAME ? 1 : 2, this);
    Centre(wxBOTH);
}

void DocumentChildFrame::onactivate(wxActivateEvent& event) {
    // Skip lets further handlers process the activation as well.
    event.Skip();
    if (m_childView)
        m_childView->Activate(event.GetActive());
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->markactiveframe(event.GetActive() ? this : nullptr);
    // Only the pools document's frame moves keyboard focus to its canvas.
    if (event.GetActive() && GetId() == ID_DOCUMENTCHILDFRAME)
        if (auto* view = dynamic_cast<CmnView*>(m_childView); view && view->getcanvas())
            view->getcanvas()->SetFocus();
}

void DocumentChildFrame::onclosewindow(wxCloseEvent& event) {
    // The frame is destroyed only when CloseView succeeds; otherwise the window stays open.
    if (CloseView(event))
        Destroy();
}
