/*
 * Supplies the shared wiring of the applied-value editors. The panel binds its four buttons to the
 * subclass's storevalues and resetvalues, gives the buttons one common width and moves the change
 * marks between o&k and a&pply. The frame holds one such panel and passes Help and key presses on
 * to it. Both the help handler and the key hook go through m_pPanel, so setpanel must run before
 * either can fire. A close always ends in Destroy.
 */
#include "appliedvalues.h"

#include "cmnapp.h"
#include "commandids.h"
#include "framemanager.h"
#include "mainframe.h"
#include "poolsdocument.h"
#include "resources.h"
#include "shellhelpers.h"
#include "statictexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// Returns null when no application object exists, and OnCloseWindow then skips the frame manager.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// AppliedValuesPanel

AppliedValuesPanel::AppliedValuesPanel(ContentWithButtons* parent, PoolsDocument* document,
                                       int sourceid)
    : ScrolledContent(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, wxT("panel")),
      m_pDocument(document), m_pContent(parent) {
    // The parent takes this panel as its content before any button exists; createbuttons later
    // creates the buttons in that same parent.
    parent->setcontent(this);
    Bind(
        wxEVT_BUTTON,
        [this, sourceid](wxCommandEvent&) {
            // A source id of -1 in the document is left as it is; any other value is replaced by
            // sourceid, so the store runs while the document names this window as the source.
            PoolsDocument* owner = m_pDocument;
            if (owner && owner->m_iSourceWindowId != -1)
                owner->m_iSourceWindowId = sourceid;
            storevalues();
            // The id goes back to 0 only if it still reads sourceid after the store; a -1, or a
            // value set during the store, stays.
            if (owner && owner->m_iSourceWindowId == sourceid)
                owner->m_iSourceWindowId = 0;
            wxGetTopLevelParent(this)->Close();
        },
        ID_OPTIONS_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { wxGetTopLevelParent(this)->Close(); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { storevalues(); }, ID_OPTIONS_APPLY);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { resetvalues(); }, ID_OPTIONS_DEFAULT);
}

void AppliedValuesPanel::createbuttons() {
    const int ids[4] = {ID_OPTIONS_OK, wxID_CANCEL, ID_OPTIONS_APPLY, ID_OPTIONS_DEFAULT};
    const wxString labels[4] = {_("o&k"), _("Cancel"), _("a&pply"), _("&default")};
    const wxString tips[4] = {_("applies all changes, closes the window"),
                              wxGetTranslation(strEscapeHelpS), _("applies all changes"),
                              wxGetTranslation(strDefaultHelpS)};
    for (int b = 0; b < 4; ++b) {
        m_apButtons[b] = new wxButton(m_pContent, ids[b], labels[b]);
        m_apButtons[b]->SetToolTip(tips[b]);
    }
    // Only o&k and a&pply are ever marked.
    int buttonwidth = 0;
    // Each of these two buttons is measured with the marked label "* label *" and then given its
    // plain label back, so the width covers both states of o&k and a&pply.
    for (int b : {0, 2}) {
        m_apButtons[b]->SetLabel(wxT("* ") + labels[b] + wxT(" *"));
        buttonwidth = std::max(buttonwidth, m_apButtons[b]->GetBestSize().GetWidth());
        m_apButtons[b]->SetLabel(labels[b]);
    }
    // The plain labels of all four buttons are measured too, which brings in Cancel and &default.
    for (wxButton* button : m_apButtons)
        buttonwidth = std::max(buttonwidth, button->GetBestSize().GetWidth());
    // All four buttons share one minimum width; -1 leaves the height to the platform.
    for (wxButton* button : m_apButtons)
        button->SetMinSize(wxSize(buttonwidth, -1));
}

void AppliedValuesPanel::setbuttonrow(wxSizer* buttons) {
    auto* row = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 10);
    m_pContent->setbuttons(row);
}

void AppliedValuesPanel::showchangemarks() {
    m_apButtons[2]->SetLabel(wxT("* ") + _("a&pply") + wxT(" *"));
    m_apButtons[2]->Enable();
    m_apButtons[2]->SetDefault();
    m_apButtons[0]->SetLabel(_("o&k"));
}

// The reverse of showchangemarks: o&k carries the marks and takes the default role and the focus,
// and a&pply stays disabled until changes are shown again.
void AppliedValuesPanel::clearchangemarks() {
    m_apButtons[0]->SetLabel(wxT("* ") + _("o&k") + wxT(" *"));
    m_apButtons[0]->SetDefault();
    m_apButtons[0]->SetFocus();
    m_apButtons[2]->SetLabel(_("a&pply"));
    m_apButtons[2]->Disable();
}

// Sets the flag that endstore tests, then lets the subclass refresh with the marks shown.
void AppliedValuesPanel::markchanged() {
    m_bChanged = true;
    updatecontrols(true);
}

wxString AppliedValuesPanel::enablelabel(const wxString& text) const {
    wxString label = text;
    // The note needs three things: the document is an imported text file now, its import state is
    // nonzero, and the panel's own flag says it already was one at load. Without a document no
    // note is added.
    if (m_pDocument && m_pDocument->m_bCurrentStatus_IsAnImportedTextfile &&
        m_pDocument->m_iImportedTextState != 0 && m_bCurrentStatus_IsAnImportedTextfile)
        label << wxT("     (") << wxGetTranslation(strSourceImportedTextFile) << wxT(")");
    return label;
}

bool AppliedValuesPanel::iswindowkey(const wxKeyEvent& event) {
    // With any modifier, or while a menu loop is open, the key is left to the frame's normal
    // handling.
    return event.GetModifiers() == wxMOD_NONE && !MenuLoopWatch::m_menuisopen;
}

void AppliedValuesPanel::leaveimportedtext() const {
    // Converts only if the document became an imported text file after this panel loaded.
    // m_pDocument must not be null here.
    if (m_pDocument->m_bCurrentStatus_IsAnImportedTextfile &&
        !m_bCurrentStatus_IsAnImportedTextfile)
        m_pDocument->converttonativesource();
}

// ---------------------------------------------------------------------------------------------
// AppliedValuesFrame

BEGIN_EVENT_TABLE(AppliedValuesFrame, ToolFrame)
EVT_CLOSE(AppliedValuesFrame::OnCloseWindow)
EVT_CHAR_HOOK(AppliedValuesFrame::oncharhook)
END_EVENT_TABLE()

AppliedValuesFrame::AppliedValuesFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, PoolsDocument* document, int helpid,
                                       const wxString& helplabel)
    : ToolFrame(parent, id, title, pos, wxDefaultSize, wxDEFAULT_FRAME_STYLE, wxT("frame")),
      m_pContent(new ContentWithButtons(this)), m_pDocument(document) {
    // The help entry's handler asks m_pPanel for its command, so it relies on setpanel having run.
    createhelpmenubar(helpid, helplabel);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (CmnApp* app = getcmnapp())
                app->ShowHelp(m_pPanel->helpcommand());
        },
        helpid);
    SetIcon(getresourceicon(wxT("fussball2")));
}

void AppliedValuesFrame::setpanel(AppliedValuesPanel* panel) {
    m_pPanel = panel;
    // The controls come first because fitpanel measures the content they fill.
    m_pPanel->createcontrols();
    fitpanel();
}

void AppliedValuesFrame::fitpanel() {
    if (m_pPanel)
        fitframetocontent(this);
}

void AppliedValuesFrame::reload() {
    m_pPanel->reload();
}

void AppliedValuesFrame::forgetframe() {
    // The document is not told once the main frame has been closed, and without a document there
    // is no owner to tell.
    if (m_pDocument && !MainFrameBase::m_frameWasClosed)
        m_pDocument->forgettoolwindow(this);
}

void AppliedValuesFrame::OnCloseWindow(wxCloseEvent&) {
    // Unapplied values are dropped without a question.
    forgetframe();
    // The frame leaves the manager before Destroy; the close is never vetoed.
    if (FrameManager* manager = framemanager())
        manager->removeframe(this);
    Destroy();
}

void AppliedValuesFrame::oncharhook(wxKeyEvent& event) {
    // Keys the panel did not use are skipped on, so the frame's other handlers still get them.
    // m_pPanel must already be set.
    if (!m_pPanel->onkey(event))
        event.Skip();
}
