/*
 * Provides a page of option controls with a row of four buttons (ok, Cancel, apply, default), and
 * the notebook that holds such pages. An enabled apply button means there are unapplied changes:
 * apply is then the default button and carries the " *" mark; otherwise ok is the default and
 * carries the mark. Check and radio box changes refresh the marks and buttons. Apply or ok on any
 * page applies every page of the notebook, which logs the change once per notebook and commits
 * only when m_bChanged is set. Subclasses build their controls into m_pContent and then call
 * finishcreation.
 */
#include "optionspanel.h"
#include "commandids.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "notebookframe.h"
#include "poolsdocument.h"
#include "preferences.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "toolframe.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

BEGIN_EVENT_TABLE(OptionsPanel, ScrolledContent)
EVT_CHECKBOX(wxID_ANY, OptionsPanel::onchange)
EVT_RADIOBOX(wxID_ANY, OptionsPanel::onchange)
EVT_BUTTON(ID_OPTIONS_OK, OptionsPanel::onok)
EVT_BUTTON(ID_OPTIONS_APPLY, OptionsPanel::onapplyevent)
EVT_BUTTON(wxID_CANCEL, OptionsPanel::oncancel)
EVT_BUTTON(ID_OPTIONS_DEFAULT, OptionsPanel::ondefaultevent)
EVT_CHAR(OptionsPanel::oncharevent)
END_EVENT_TABLE()

OptionsPanel::OptionsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : ScrolledContent(parent, id, pos, size, style, name) {
    // The index of each label is the index the other methods use: 0 ok, 1 Cancel, 2 apply, 3
    // default.
    m_astrLabels[0] = _("o&k");
    m_astrLabels[1] = _("Cancel");
    m_astrLabels[2] = _("a&pply");
    m_astrLabels[3] = _("&default");
    // The ids are in the same order as the labels.
    const int ids[4] = {ID_OPTIONS_OK, wxID_CANCEL, ID_OPTIONS_APPLY, ID_OPTIONS_DEFAULT};
    const wxString tips[4] = {_("applies all changes, closes the window"),
                              wxGetTranslation(strEscapeHelpS), _("applies all changes"),
                              _("resets the options of this panel to the default values")};
    // The buttons stand side by side in a row of their own below the page's controls, so a
    // longer label or a larger font never lets them overlap.
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pContent = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pContent, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 4; ++i) {
        // Made under another id and given its own after: made with the Cancel id and the English
        // label, it would be the toolkit's stock button, whose label carries the toolkit's own
        // mnemonic, which the pages' labels use ("with &colours").
        m_apButtons[i] = new wxButton(this, ids[i] == wxID_CANCEL ? wxID_ANY : ids[i],
                                      m_astrLabels[i], wxPoint(20 + 90 * i, 212), wxSize(82, 22), 0,
                                      wxDefaultValidator, wxT("button"));
        // Giving the button back the Cancel id lets EVT_BUTTON(wxID_CANCEL) reach oncancel.
        m_apButtons[i]->SetId(ids[i]);
        m_apButtons[i]->SetToolTip(tips[i]);
        // There is an 8 pixel gap before every button but the first.
        row->Add(m_apButtons[i], 0, i > 0 ? wxLEFT : 0, 8);
    }
    // The row is not expanded, so it stays at its own width with a 20 pixel margin on each side.
    top->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 20);
    SetSizer(top);
    // The marked labels are built from the labels set above.
    makemarkedlabels();
}

// Each marked label is the plain label with " *" appended, for example "a&pply *".
void OptionsPanel::makemarkedlabels() {
    m_strMarkedOk = m_astrLabels[0] + wxT(" *");
    m_strMarkedApply = m_astrLabels[2] + wxT(" *");
}

// The buttons are measured with the marked labels on them, and the labels that were showing are
// put back afterwards.
void OptionsPanel::fitbuttons() {
    // Wide enough for the marked labels, so that the mark never resizes a button.
    const wxString okshown = m_apButtons[0]->GetLabel();
    const wxString applyshown = m_apButtons[2]->GetLabel();
    m_apButtons[0]->SetLabel(m_strMarkedOk);
    m_apButtons[2]->SetLabel(m_strMarkedApply);
    for (wxButton* button : m_apButtons) {
        button->InvalidateBestSize();
        const wxSize best = button->GetBestSize();
        // After an earlier fit the min size is fully specified and serves as the base; before
        // that, the actual size is used.
        const wxSize current =
            button->GetMinSize().IsFullySpecified() ? button->GetMinSize() : button->GetSize();
        // For example, a best width of 96 over a current width of 82 adds 14, so the button
        // becomes 96 wide; a button is never shrunk.
        const int addwidth = std::max(0, best.GetWidth() - current.GetWidth());
        const int addheight = std::max(0, best.GetHeight() - current.GetHeight());
        if (addwidth > 0 || addheight > 0) {
            const wxSize fitted(current.GetWidth() + addwidth, current.GetHeight() + addheight);
            button->SetMinSize(fitted);
            button->SetSize(fitted);
        } else {
            button->SetMinSize(current);
        }
        // Widening is summed over all buttons and across every call, while the extra height keeps
        // only the largest value.
        m_iWideningSoFar += addwidth;
        m_iExtraButtonHeight = std::max(m_iExtraButtonHeight, addheight);
    }
    m_apButtons[0]->SetLabel(okshown);
    m_apButtons[2]->SetLabel(applyshown);
    Layout();
}

// The marked labels are rebuilt before the refit, so the new label's marked width is the one
// measured.
void OptionsPanel::setbuttonlabel(int index, const wxString& label) {
    m_astrLabels[index] = label;
    m_apButtons[index]->SetLabel(label);
    makemarkedlabels();
    fitbuttons();
}

void OptionsPanel::updatechangemarks(int) {}

// This passes 0, the same argument that onchange and ondefault use.
void OptionsPanel::refreshchangemarks() {
    updatechangemarks(0);
}

// The buttons' state is only read here, from whether apply is enabled; with focus set, the focus
// goes to the button that becomes the default.
void OptionsPanel::updatebuttons(bool focus) {
    if (m_apButtons[2]->IsEnabled()) {
        m_apButtons[2]->SetDefault();
        m_apButtons[2]->SetLabel(m_strMarkedApply);
        m_apButtons[0]->SetLabel(m_astrLabels[0]);
    } else {
        m_apButtons[0]->SetDefault();
        m_apButtons[0]->SetLabel(m_strMarkedOk);
        m_apButtons[2]->SetLabel(m_astrLabels[2]);
    }
    m_apButtons[0]->Refresh();
    m_apButtons[2]->Refresh();
    if (focus)
        m_apButtons[m_apButtons[2]->IsEnabled() ? 2 : 0]->SetFocus();
}

// Unlike updatebuttons, this enables apply itself.
void OptionsPanel::markchanged() {
    m_apButtons[2]->Enable();
    m_apButtons[2]->SetDefault();
    m_apButtons[2]->SetLabel(m_strMarkedApply);
    m_apButtons[0]->SetLabel(m_astrLabels[0]);
    m_apButtons[0]->Refresh();
    m_apButtons[2]->Refresh();
}

void OptionsPanel::markallpageschanged() {
    if (PanelNotebook* notebook = getnotebook())
        notebook->markallpageschanged();
}

// The focus moves to ok before apply is disabled, so it is not left on a disabled button.
void OptionsPanel::apply() {
    if (FindFocus() == m_apButtons[2])
        m_apButtons[0]->SetFocus();
    m_apButtons[2]->Disable();
    m_apButtons[0]->SetDefault();
    m_apButtons[0]->SetLabel(m_strMarkedOk);
    m_apButtons[2]->SetLabel(m_astrLabels[2]);
    m_apButtons[0]->Refresh();
    m_apButtons[2]->Refresh();
}

// afterlayout runs only once the sizers have placed the controls.
void OptionsPanel::layoutbuttons() {
    Layout();
    afterlayout();
}

void OptionsPanel::finishcreation() {
    SetBackgroundColour(GetBackgroundColour());
    // Apply is disabled after reload, so the values just loaded count as unchanged; the buttons
    // are fitted last.
    reload();
    m_apButtons[2]->Disable();
    fitbuttons();
}

// This base version accepts no control, so in onchar only a control named "check" turns Enter into
// okorclose.
bool OptionsPanel::ctrldoesnothandleenter(wxWindow*) const {
    return false;
}

// This returns nullptr when the panel is not inside a PanelNotebook, and the getters below then
// give nullptr or -1.
PanelNotebook* OptionsPanel::getnotebook() const {
    return dynamic_cast<PanelNotebook*>(GetParent());
}

MyNotebookFrame* OptionsPanel::getframe() const {
    PanelNotebook* notebook = getnotebook();
    return notebook ? notebook->getframe() : nullptr;
}

PoolsDocument* OptionsPanel::getdocument() const {
    MyNotebookFrame* frame = getframe();
    return frame ? frame->getdocument() : nullptr;
}

int OptionsPanel::getframeid() const {
    MyNotebookFrame* frame = getframe();
    return frame ? frame->GetId() : -1;
}

void OptionsPanel::onchange(wxCommandEvent&) {
    updatechangemarks(0);
    updatebuttons(false);
}

void OptionsPanel::ondefault(wxCommandEvent&) {
    setdefaults();
    updatechangemarks(0);
    updatebuttons(true);
}

// Every page of the notebook is applied, not only this one.
void OptionsPanel::onapply(wxCommandEvent&) {
    if (PanelNotebook* notebook = getnotebook())
        notebook->applyallpages();
    updatebuttons(true);
}

// Changes are applied only when apply is enabled; either way the frame is asked to close, and
// Close(false) lets its handlers refuse.
void OptionsPanel::onok(wxCommandEvent&) {
    MyNotebookFrame* frame = getframe();
    if (m_apButtons[2]->IsEnabled()) {
        // The document's refresh then spares this window, which is about to close.
        PoolsDocument* document = getdocument();
        const int frameid = getframeid();
        // A value of -1 is left alone; otherwise the field holds this frame's id during the apply
        // and is reset to 0 afterwards, unless the apply changed it.
        if (document && document->m_iSourceWindowId != -1)
            document->m_iSourceWindowId = frameid;
        if (PanelNotebook* notebook = getnotebook())
            notebook->applyallpages();
        if (document && document->m_iSourceWindowId == frameid)
            document->m_iSourceWindowId = 0;
    }
    if (frame)
        frame->Close(false);
}

void OptionsPanel::oncancel(wxCommandEvent&) {
    if (MyNotebookFrame* frame = getframe())
        frame->Close(false);
}

// Cases that return swallow the key; every other key falls through to the focus check and is
// skipped on.
void OptionsPanel::onchar(wxKeyEvent& event) {
    PanelNotebook* notebook = getnotebook();
    MyNotebookFrame* frame = getframe();
    const int shift = getshift(event, 0);
    const int key = event.GetKeyCode();
    switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Enter does nothing special while a menu is open.
        if (!MenuLoopWatch::m_menuisopen) {
            wxWindow* focus = FindFocus();
            if (focus && (focus->GetName() == wxT("check") || ctrldoesnothandleenter(focus))) {
                if (notebook)
                    notebook->okorclose();
                return;
            }
        }
        break;
    case WXK_ESCAPE:
        // Escape closes the frame only with no modifier, no open control and no open menu.
        if (shift == 0 && !hasopencontrol() && !MenuLoopWatch::m_menuisopen) {
            if (frame)
                frame->Close(false);
            return;
        }
        break;
    case WXK_F1:
        if (shift == 0) {
            if (frame)
                frame->showhelp();
            return;
        }
        break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        if (notebook && notebook->GetPageCount() > 0) {
            const int count = static_cast<int>(notebook->GetPageCount());
            const bool down = key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN;
            // The page cycles: with 3 pages, Page Down from page 2 gives (2+1)%3 = 0, and Page Up
            // from page 0 gives (0+2)%3 = 2; adding count-1 keeps the sum from going negative.
            const int page = (notebook->GetSelection() + (down ? 1 : count - 1)) % count;
            notebook->SetSelection(page);
            notebook->updatebuttonsofpage(page);
            return;
        }
        break;
    default:
        break;
    }
    // The current page takes the focus unless the focus is already on it or inside it.
    if (notebook)
        if (wxWindow* page = notebook->GetCurrentPage())
            if (!page->HasFocus() && !page->IsDescendant(FindFocus()))
                page->SetFocus();
    event.Skip();
}

// ---------------------------------------------------------------------------------------------

void LabelledOptionsPanel::addlabelledcontrol(wxWindow* control) {
    // At most 10 controls are kept; any further ones are ignored.
    if (m_iLabelledControls < 10)
        m_apLabelledControls[m_iLabelledControls++] = control;
}

void LabelledOptionsPanel::finishcreation() {
    int width = 0;
    for (int i = 0; i < m_iLabelledControls; ++i)
        width = std::max(width, m_apLabelledControls[i]->GetBestSize().GetWidth());
    // For example, a widest best width of 180 becomes 220; the notebook's required width is only
    // raised, never lowered, and its height is kept.
    width += 40;
    if (auto* notebook = dynamic_cast<PreferencesNotebook*>(getnotebook())) {
        notebook->m_iRequiredWidth = std::max(notebook->m_iRequiredWidth, width);
        notebook->m_iRequiredHeight = std::max(notebook->m_iRequiredHeight, 0);
    }
    OptionsPanel::finishcreation();
}

// ---------------------------------------------------------------------------------------------

BEGIN_EVENT_TABLE(PanelNotebook, wxNotebook)
EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, PanelNotebook::onpagechanged)
END_EVENT_TABLE()

PanelNotebook::PanelNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxNotebook(parent, id, pos, size, style, name) {}

// This returns nullptr for an index out of range or for a page that is no OptionsPanel.
OptionsPanel* PanelNotebook::getpage(size_t index) const {
    return index < GetPageCount() ? dynamic_cast<OptionsPanel*>(GetPage(index)) : nullptr;
}

MyNotebookFrame* PanelNotebook::getframe() const {
    return dynamic_cast<MyNotebookFrame*>(GetParent());
}

void PanelNotebook::reloadpages() {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (OptionsPanel* page = getpage(i))
            page->reload();
}

void PanelNotebook::applyallpages() {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (OptionsPanel* page = getpage(i))
            page->apply();
    // m_bLogged stays set, so the change is logged at most once per notebook, while a commit
    // follows each apply that finds m_bChanged set.
    if (m_bChanged) {
        if (!m_bLogged) {
            logchange();
            m_bLogged = true;
        }
        commit();
        m_bChanged = false;
    }
}

void PanelNotebook::refreshchangemarks() {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (OptionsPanel* page = getpage(i))
            page->refreshchangemarks();
}

void PanelNotebook::markallpageschanged() {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (OptionsPanel* page = getpage(i))
            page->markchanged();
}

void PanelNotebook::layoutpages() {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (OptionsPanel* page = getpage(i))
            page->layoutbuttons();
}

void PanelNotebook::rememberframesize() {
    CmnApp* app = getcmnapp();
    FrameManager* manager = app ? app->getframemanager() : nullptr;
    // The size is recorded only when a manager exists and the parent is a wxFrame.
    if (auto* frame = dynamic_cast<wxFrame*>(GetParent()); manager && frame)
        manager->setzoomsize(frame);
}

void PanelNotebook::updatebuttonsofpage(int index) {
    if (OptionsPanel* page = getpage(static_cast<size_t>(index)))
        page->updatebuttons(true);
}

// The first page's apply button stands for all pages. When it is enabled, Enter applies and the
// window stays open; otherwise the window is asked to close.
void PanelNotebook::okorclose() {
    OptionsPanel* first = getpage(0);
    if (first && first->getbutton(2)->IsEnabled()) {
        applyallpages();
        return;
    }
    if (wxWindow* frame = GetParent())
        frame->Close(false);
}

void PanelNotebook::onpagechanged(wxBookCtrlEvent& event) {
    const int selection = event.GetSelection();
    // A negative selection means no page is selected, so there are no buttons to update.
    if (selection >= 0)
        updatebuttonsofpage(selection);
    event.Skip();
}
