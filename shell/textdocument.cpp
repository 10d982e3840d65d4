/*
 * Keeps a plain text file's contents in the text control of its view. Opening loads the file
 * straight into that control, and saving writes the control's text as UTF-8. A change counts as
 * unsaved when the document's flag is set or the control has edits, and clearing the flag also
 * discards the control's edits, so the two stay in step. Creating the view builds its child frame
 * and control. Closing the view closes the document first, then takes the frame off the frame
 * manager and may destroy it.
 */
#include "textdocument.h"
#include "commandids.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "leastsize.h"
#include "printrange.h"
#include "safefilewriter.h"
#include "shellhost.h"

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(TextDocument, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(TextView, wxView);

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

wxTextCtrl* TextDocument::gettextctrl() const {
    auto* view = dynamic_cast<TextView*>(GetFirstView());
    return view ? view->gettextctrl() : nullptr;
}

// m_bClosed makes a repeated call return true at once, without running the library's close or
// logging a second time.
bool TextDocument::Close() {
    if (m_bClosed)
        return true;
    if (!wxDocument::Close())
        return false;
    logmessage(_("File %s closed"), GetFilename());
    m_bClosed = true;
    return true;
}

bool TextDocument::OnNewDocument() {
    if (!wxDocument::OnNewDocument())
        return false;
    refreshwindowmenus();
    return true;
}

bool TextDocument::OnOpenDocument(const wxString& path) {
    // The text is loaded into the view's control, so with no view or control the open fails with
    // the same error as an unreadable file.
    wxTextCtrl* text = gettextctrl();
    if (!text || !text->LoadFile(path)) {
        wxLogError(_("File \"%s\" could not be opened for reading."), path);
        return false;
    }
    SetFilename(path, true);
    SetTitle(wxFileNameFromPath(path));
    // Through the override below, this also discards the edit flag the control may hold, so the
    // loaded text counts as unchanged.
    Modify(false);
    SetDocumentSaved(true);
    UpdateAllViews();
    refreshwindowmenus();
    return true;
}

bool TextDocument::OnSaveDocument(const wxString& path) {
    wxTextCtrl* text = gettextctrl();
    if (!text)
        return false;
    // Written beside the old file and renamed over it only when everything was written.
    SafeFileWriter file(path);
    if (!file.isok()) {
        logsavefailure(file,
                       wxString::Format(_("File \"%s\" could not be opened for writing."), path));
        return false;
    }
    const wxString value = text->GetValue();
    const wxScopedCharBuffer bytes = value.utf8_str();
    // The checks short-circuit in order: commit runs only after both the write and the stream
    // check succeeded.
    const bool written = file.stream().WriteAll(bytes.data(), bytes.length()) &&
                         file.stream().IsOk() && file.commit();
    if (!written) {
        logsavefailure(file,
                       wxString::Format(_("Failed to save document to the file \"%s\"."), path));
        return false;
    }
    Modify(false);
    SetDocumentSaved(true);
    refreshwindowmenus();
    return true;
}

void TextDocument::Modify(bool modified) {
    wxDocument::Modify(modified);
    if (!modified)
        if (wxTextCtrl* text = gettextctrl())
            text->DiscardEdits();
}

// Typing changes only the control's own flag, so the control is asked too whenever the document's
// flag is clear.
bool TextDocument::IsModified() const {
    if (wxDocument::IsModified())
        return true;
    wxTextCtrl* text = gettextctrl();
    return text && text->IsModified();
}

BEGIN_EVENT_TABLE(TextViewCtrl, wxTextCtrl)
EVT_KEY_DOWN(TextViewCtrl::onkeydown)
END_EVENT_TABLE()

TextViewCtrl::TextViewCtrl(TextView* view, wxWindow* parent)
    : wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, parent->GetClientSize(),
                 wxTE_MULTILINE | wxHSCROLL | wxVSCROLL),
      m_pView(view) {
    // The text scrolls; the least it needs is room for its scroll bars and a few lines, not the
    // size it starts at, which would hold the frame at its start size grown by the decorations.
    SetMinSize(leastcanvassize(this));
}

void TextViewCtrl::onkeydown(wxKeyEvent& event) {
    CmnApp* app = getcmnapp();
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    // A key the application takes as a shortcut stops here; any other key is skipped on so the
    // control handles it, and with no application every key goes on.
    if (!app || !app->handleshortcut(frame, event))
        event.Skip();
}

bool TextView::OnCreate(wxDocument* document, long) {
    CmnApp* app = getcmnapp();
    if (!app)
        return false;
    wxFrame* frame = app->createchildframe(document, this, false);
    // The control is a child of the frame, so destroying the frame also destroys the control.
    m_pTextCtrl = new TextViewCtrl(this, frame);
    SetFrame(frame);
    frame->Show(true);
    Activate(true);
    const wxString name = document->GetFilename();
    if (name.empty())
        logmessage(wxT("%s"), _("New document created"));
    else
        logmessage(_("File %s opened"), name);
    return true;
}

namespace {

// The library's printout of a view, which a print of an empty page range leaves alone.
class TextPrintout : public wxDocPrintout {
public:
    explicit TextPrintout(wxView* view) : wxDocPrintout(view) {}
    void OnPreparePrinting() override { cancelemptypagerange(*this); }
};

} // namespace

wxPrintout* TextView::OnCreatePrintout() {
    return new TextPrintout(this);
}

bool TextView::OnClose(bool deletewindow) {
    // If the document refuses to close, the view stays open with its frame.
    if (GetDocument() && !GetDocument()->Close())
        return false;
    Activate(false);
    wxWindow* frame = GetFrame();
    if (FrameManager* manager = framemanager())
        manager->removeframe(dynamic_cast<wxFrame*>(frame));
    if (deletewindow && frame) {
        // The view's frame and control pointers are cleared before the frame goes, so no later
        // call through the view reaches a destroyed window.
        SetFrame(nullptr);
        m_pTextCtrl = nullptr;
        frame->Destroy();
    }
    return true;
}
