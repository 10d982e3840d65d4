/*
 * Assembles the conditions window: a notebook of five pages in a frame tied either to one document
 * or, with none, to the default conditions. The page getters rely on the insertion order, and each
 * returns null when the page at its index has another type. commit and logchange both choose their
 * target by whether the frame has a document: either the document is marked and logs the change,
 * or the other default windows are refreshed and the general log gets the line. The frame passes
 * its step buttons on to the probabilities page and detaches itself from its owner when it closes.
 */
#include "conditionsframe.h"
#include "commandids.h"

#include "cmnapp.h"
#include "conditionlimitspanel.h"
#include "conditionspanel.h"
#include "duplicatespanel.h"
#include "mainframe.h"
#include "poolsdocument.h"
#include "probabilitypanel.h"
#include "resources.h"
#include "shellhost.h"
#include "statictexts.h"
#include "tipmask.h"

// ---------------------------------------------------------------------------------------------
// The notebook

ConditionsNotebook::ConditionsNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style, const wxString& name)
    : PanelNotebook(parent, id, pos, size, style, name) {
    const long pagestyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    auto* duplicates = new DuplicatesPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           pagestyle, wxT("panel"));
    // The duplicates page is inserted at index 0 and selected.
    InsertPage(0, duplicates, wxGetTranslation(*pstrCondsChartsPanel[0]), true);

    // The caption keeps the notation the document had when the window opened.
    auto* frame = dynamic_cast<MyNotebookFrame*>(parent);
    // If the parent is not a MyNotebookFrame, no document is used and the notation comes from the
    // application options.
    PoolsDocument* document = frame ? frame->getdocument() : nullptr;
    wxString tipscaption = wxGetTranslation(*pstrCondsChartsPanel[1]);
    replace102(tipscaption, document ? document->m_iNotation : getcmnapp()->options().iNotation,
               true);
    // The two TipRangePanel pages differ only in their first argument, 0 here and 1 below.
    auto* tips = new TipRangePanel(0, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pagestyle,
                                   wxT("panel"));
    AddPage(tips, tipscaption, false);
    auto* favourites = new TipRangePanel(1, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         pagestyle, wxT("panel"));
    AddPage(favourites, wxGetTranslation(*pstrCondsChartsPanel[2]), false);
    auto* probability = new ProbabilityRangePanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                  pagestyle, wxT("panel"));
    // Adding this page as selected moves the selection; SetSelection(0) below returns to the
    // duplicates page.
    AddPage(probability, _("Probabilities"), true);
    auto* limits = new ConditionLimitsPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            pagestyle, wxT("panel"));
    AddPage(limits, _("Limits"), false);

    // The three pages with rows share one label width, known once all of them exist.
    tips->layoutrows();
    favourites->layoutrows();
    // The frame is fitted only after the row pages have their shared widths.
    fitframe(this);

    SetSelection(0);
    duplicates->SetFocus();
    duplicates->updatebuttons(true);
    rememberframesize();
    layoutpages();
}

DuplicatesPanel* ConditionsNotebook::getduplicatespage() const {
    // dynamic_cast yields null if the page at index 0 is not a DuplicatesPanel; the other getters
    // use the constructor's page order in the same way.
    return dynamic_cast<DuplicatesPanel*>(getpage(0));
}

TipRangePanel* ConditionsNotebook::gettipspage() const {
    return dynamic_cast<TipRangePanel*>(getpage(1));
}

TipRangePanel* ConditionsNotebook::getfavouritespage() const {
    return dynamic_cast<TipRangePanel*>(getpage(2));
}

ProbabilityRangePanel* ConditionsNotebook::getprobabilitypage() const {
    return dynamic_cast<ProbabilityRangePanel*>(getpage(3));
}

ConditionLimitsPanel* ConditionsNotebook::getlimitspage() const {
    return dynamic_cast<ConditionLimitsPanel*>(getpage(4));
}

void ConditionsNotebook::commit() {
    MyNotebookFrame* frame = getframe();
    // A document window marks the document and stops there; only the defaults window goes on to
    // refresh the others.
    if (PoolsDocument* document = frame ? frame->getdocument() : nullptr) {
        document->markconditionschanged();
        return;
    }
    // The other windows of defaults show the new values; this one has them.
    if (MainFrame* main = GetMainFrame())
        main->refreshtoolwindows(frame ? frame->GetId() : ID_DEFAULTCONDITIONSFRAME);
}

void ConditionsNotebook::logchange() {
    MyNotebookFrame* frame = getframe();
    // A document window logs to its document. The defaults window writes to the general log
    // through a "%s" format, so the translated text is never read as a format.
    if (PoolsDocument* document = frame ? frame->getdocument() : nullptr)
        document->logchange(_("Conditions changed"));
    else
        logmessage(wxT("%s"), _("Default Conditions changed"));
}

// ---------------------------------------------------------------------------------------------
// The frame

BEGIN_EVENT_TABLE(ConditionsFrame, MyNotebookFrame)
EVT_BUTTON(ID_CONDITIONS_STEPUP, ConditionsFrame::onstepup)
EVT_BUTTON(ID_CONDITIONS_STEPDOWN, ConditionsFrame::onstepdown)
EVT_BUTTON(ID_CONDITIONS_CLOSE, ConditionsFrame::ondummyclosebutton)
END_EVENT_TABLE()

ConditionsFrame::ConditionsFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                                 const wxString& title, const wxPoint& pos, const wxSize& size)
    : MyNotebookFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, wxT("MyNotebookFrame")) {
    // m_pDocument is set before SetTitle, whose override reads it; without a document the title
    // given to the base constructor stays.
    m_pDocument = document;
    if (m_pDocument)
        SetTitle(title);
    // The notebook is built only after m_pDocument is set, because its constructor asks this frame
    // for the document.
    m_pNotebook = new ConditionsNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                         wxT("notebook"));
    SetIcon(getresourceicon(wxT("fussball2")));
}

ConditionsNotebook* ConditionsFrame::getconditionsnotebook() const {
    return dynamic_cast<ConditionsNotebook*>(m_pNotebook);
}

void ConditionsFrame::SetTitle(const wxString&) {
    // Whatever is asked, the document's window names the document as it is called now; the
    // defaults window keeps the title it was made with.
    if (m_pDocument)
        MyNotebookFrame::SetTitle(m_pDocument->makewindowtitle(_(": Conditions")));
}

void ConditionsFrame::showhelp() {
    // The help topic depends on whether the window edits a document or the defaults.
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(m_pDocument ? wxT("Conditions") : wxT("Menu Preferences"));
}

void ConditionsFrame::onclosing() {
    // A document window is forgotten by its document. The defaults window clears the main frame's
    // pointer only if it still points here.
    if (m_pDocument) {
        m_pDocument->forgettoolwindow(this);
        return;
    }
    if (MainFrame* main = GetMainFrame(); main && main->m_pDefaultConditionsFrame == this)
        main->m_pDefaultConditionsFrame = nullptr;
}

void ConditionsFrame::onstepup(wxCommandEvent& event) {
    // Both step handlers stop quietly if the notebook or the probabilities page is missing; 1 and
    // -1 give the direction.
    if (ConditionsNotebook* notebook = getconditionsnotebook())
        if (ProbabilityRangePanel* page = notebook->getprobabilitypage())
            page->step(event, 1, false);
}

void ConditionsFrame::onstepdown(wxCommandEvent& event) {
    if (ConditionsNotebook* notebook = getconditionsnotebook())
        if (ProbabilityRangePanel* page = notebook->getprobabilitypage())
            page->step(event, -1, false);
}

void ConditionsFrame::ondummyclosebutton(wxCommandEvent&) {
    // Close(false) lets a close handler veto the close.
    Close(false);
}
