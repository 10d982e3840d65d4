#include "chartsframe.h"
#include "commandids.h"

#include "chartspages.h"
#include "chartspanel.h"
#include "cmnapp.h"
#include "decimationcounts.h"
#include "framemanager.h"
#include "leastsize.h"
#include "poolsdocument.h"
#include "resources.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <memory>

namespace {

// Only the running program has a cursor to show.
std::unique_ptr<wxBusyCursor> busycursor() {
    return getcmnapp() ? std::make_unique<wxBusyCursor>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The notebook

ChartsNotebook::ChartsNotebook(ChartsFrame* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : PanelNotebook(parent, id, pos, size, style, name), m_bDecimation(parent->isdecimation()) {
    PoolsDocument* document = getdocument();
    if (m_bDecimation) {
        static const wxChar* const directions[4] = {wxT("linksdoppelt"), wxT("links"),
                                                    wxT("rechts"), wxT("rechtsdoppelt")};
        // Normal, disabled, pressed, hover and focus: the hover pictures are the "focus" set,
        // the focus pictures the "selected" set.
        static const wxChar* const states[5] = {wxT(""), wxT("disabled"), wxT("winsel"),
                                                wxT("focus"), wxT("selected")};
        for (int s = 0; s < 5; ++s)
            for (int d = 0; d < 4; ++d)
                m_abmpArrows[4 * s + d] =
                    getresourcebitmap(wxString(directions[d]) + wxString(states[s]));
        if (document)
            document->begindecimation();
    }
    const long pagestyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    auto* probabilities = new ProbabilityChartsPanel(
        this, ID_CHARTS_PROBABILITYPAGE, wxDefaultPosition, wxDefaultSize, pagestyle, wxT("panel"));
    AddPage(probabilities, _("Probabilities"), true);
    AddPage(new MatchTipsChartsPanel(this, ID_CHARTS_TIPSPAGE, wxDefaultPosition, wxDefaultSize,
                                     pagestyle, wxT("panel")),
            _("Tips"), false);
    AddPage(new EqualsChartsPanel(this, ID_CHARTS_EQUALSPAGE, wxDefaultPosition, wxDefaultSize,
                                  pagestyle, wxT("panel")),
            wxGetTranslation(*pstrCondsChartsPanel[0]), false);
    wxString tipscaption = wxGetTranslation(*pstrCondsChartsPanel[1]);
    replace102(tipscaption, document ? document->m_iNotation : 0, true);
    AddPage(new TipsPerLineChartsPanel(0, this, ID_CHARTS_TIPSPERLINEPAGE, wxDefaultPosition,
                                       wxDefaultSize, pagestyle, wxT("panel")),
            tipscaption, false);
    AddPage(new TipsPerLineChartsPanel(1, this, ID_CHARTS_TIPSPERLINEPAGE, wxDefaultPosition,
                                       wxDefaultSize, pagestyle, wxT("panel")),
            wxGetTranslation(*pstrCondsChartsPanel[2]), false);
    AddPage(new FilterChartsPanel(this, ID_CHARTS_FILTERPAGE, wxDefaultPosition, wxDefaultSize,
                                  pagestyle, wxT("panel")),
            _("Filter"), false);
    SetSelection(0);
    probabilities->SetFocus();
    probabilities->updatebuttons(true);
    rememberframesize();
}

PoolsDocument* ChartsNotebook::getdocument() const {
    MyNotebookFrame* frame = getframe();
    return frame ? frame->getdocument() : nullptr;
}

ChartsPanel* ChartsNotebook::getchartspage(size_t index) const {
    return index < GetPageCount() ? dynamic_cast<ChartsPanel*>(GetPage(index)) : nullptr;
}

void ChartsNotebook::reloadpages() {
    auto busy = busycursor();
    PanelNotebook::reloadpages();
}

void ChartsNotebook::commit() {
    if (PoolsDocument* document = getdocument())
        document->commitdecimation();
}

void ChartsNotebook::onlinechanged(int line, bool returned) {
    if (PoolsDocument* document = getdocument())
        countlineremaining(*document, returned);
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (ChartsPanel* page = getchartspage(i))
            page->onlinechanged(line, returned);
}

void ChartsNotebook::refreshpages() {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (ChartsPanel* page = getchartspage(i))
            page->updatechangemarks(0);
    markallpageschanged();
    if (OptionsPanel* page = getpage(static_cast<size_t>(std::max(GetSelection(), 0))))
        page->updatebuttons(true);
}

void ChartsNotebook::setcountwidth(int width) {
    m_iCountWidth = width;
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (ChartsPanel* page = getchartspage(i))
            page->refreshtexts();
}

void ChartsNotebook::setscale(int index) {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (ChartsPanel* page = getchartspage(i))
            page->setscale(index);
}

bool ChartsNotebook::refusesapply() {
    PoolsDocument* document = getdocument();
    if (!m_bDecimation || !document || document->m_iLinesPresent <= 0 ||
        document->m_iRemainingLinesWorking > 0)
        return false;
    auto* frame = dynamic_cast<wxFrame*>(GetParent());
    wxMessageBox(_("The decimation would leave no line.\nReturn at least one line before "
                   "applying the decimation."),
                 frame ? frame->GetTitle() : wxString(), wxOK | wxICON_ERROR, frame);
    return true;
}

void ChartsNotebook::fitframe() {
    auto* frame = dynamic_cast<wxFrame*>(GetParent());
    if (!frame)
        return;
    // Reckoned from the frame's client size, which a minimized frame does not report.
    if (frame->IsIconized()) {
        fitwhenrestored(frame, [this] { fitframe(); });
        return;
    }
    wxSize page(0, 0);
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (ChartsPanel* chart = getchartspage(i))
            page.IncTo(chart->m_szNeeded);
    const wxSize client = CalcSizeFromPage(page);
    const wxSize current = frame->GetClientSize();
    if (client.GetWidth() <= current.GetWidth() && client.GetHeight() <= current.GetHeight())
        return;
    // Never beyond the work area: the rest of a page scrolls.
    wxSize grown = reachableclientsize(frame, client);
    grown.IncTo(current);
    if (grown == current)
        return;
    sizetocontent(frame, grown);
    layoutpages();
    rememberframesize();
}

// ---------------------------------------------------------------------------------------------
// The frame

ChartsFrame::ChartsFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                         const wxString& title, const wxPoint& pos, const wxSize& size,
                         bool decimation)
    : MyNotebookFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, wxT("MyNotebookFrame")),
      m_bDecimation(decimation) {
    m_pDocument = document;
    SetTitle(title);
    // Hundreds of controls are made at once: nothing is drawn until they all stand.
    Freeze();
    m_pNotebook = new ChartsNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxCLIP_CHILDREN, wxT("notebook"));
    Thaw();
    SetIcon(getresourceicon(wxT("fussball2")));
}

ChartsNotebook* ChartsFrame::getchartsnotebook() const {
    return dynamic_cast<ChartsNotebook*>(m_pNotebook);
}

void ChartsFrame::SetTitle(const wxString&) {
    if (m_pDocument)
        MyNotebookFrame::SetTitle(
            m_pDocument->makewindowtitle(m_bDecimation ? _(": Decimation") : _(": Charts")));
}

void ChartsFrame::showhelp() {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(m_bDecimation ? wxT("Decimation") : wxT("Charts"));
}

void ChartsFrame::onclosing() {
    auto busy = busycursor();
    if (m_pDocument) {
        if (m_bDecimation)
            m_pDocument->canceldecimation();
        m_pDocument->forgettoolwindow(this);
    }
}

void ChartsFrame::aftershow() {
    if (ChartsNotebook* notebook = getchartsnotebook()) {
        notebook->layoutpages();
        notebook->fitframe();
    }
}
