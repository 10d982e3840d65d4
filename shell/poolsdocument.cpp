/*
 * Ties a pools round to the document/view framework: menu commands open or raise tool windows
 * through the window registry, and the document keeps one pointer per open window. Each pointer is
 * cleared when its window is closed, queried away or destroyed, so no slot outlives its window. A
 * change made in one tool window is spread by refreshframes, which reloads the other windows and
 * redraws the views. Close asks the editing windows first and closes the rest by force, and
 * refuses while a calculation runs. oncalculate checks the inputs, creates or replaces the
 * calculation window, and runs the rounds with other windows disabled; after each turn of the
 * event loop it reaches what it uses only through weak references.
 */
#include "poolsdocument.h"
#include "commandids.h"

#include "calculationwindow.h"
#include "cmnapp.h"
#include "cmnview.h"
#include "docmanager.h"
#include "documenttoolwindow.h"
#include "filterset.h"
#include "framemanager.h"
#include "leastsize.h"
#include "mainframe.h"
#include "modalsafety.h"
#include "random.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "textexport.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>

// Lets the document manager create a PoolsDocument from its class info with the default
// constructor; CmnDocument is named as the base for the runtime type checks.
wxIMPLEMENT_DYNAMIC_CLASS(PoolsDocument, CmnDocument);

// The range entry at the end covers every id that lies numerically between ID_INPUT and
// ID_PROFESSIONALFILTER, so it depends on the order of the ids in commandids.h.
BEGIN_EVENT_TABLE(PoolsDocument, CmnDocument)
EVT_MENU(ID_CALCULATE, PoolsDocument::oncalculate)
EVT_MENU(ID_INPUT, PoolsDocument::oninput)
EVT_MENU(ID_OPTIONS, PoolsDocument::onoptions)
EVT_MENU(ID_STATISTICS, PoolsDocument::onstatistics)
EVT_MENU(ID_OVERBETTING, PoolsDocument::onoverbetting)
EVT_MENU(ID_POOLING, PoolsDocument::onpooling)
EVT_MENU(ID_CONDITIONS, PoolsDocument::onconditions)
EVT_MENU(ID_CHARTS, PoolsDocument::oncharts)
EVT_MENU(ID_STANDARDFILTER, PoolsDocument::onstandardfilter)
EVT_MENU(ID_PROFESSIONALFILTER, PoolsDocument::onprofessionalfilter)
EVT_MENU(ID_DECIMATE, PoolsDocument::ondecimate)
EVT_MENU(ID_POTENTIAL, PoolsDocument::onpotential)
EVT_UPDATE_UI(ID_CALCULATE, PoolsDocument::onupdatecalculate)
EVT_UPDATE_UI(ID_CHARTS, PoolsDocument::onupdateanalysis)
EVT_UPDATE_UI(ID_DECIMATE, PoolsDocument::onupdateanalysis)
EVT_UPDATE_UI(ID_POTENTIAL, PoolsDocument::onupdateanalysis)
EVT_UPDATE_UI_RANGE(ID_INPUT, ID_PROFESSIONALFILTER, PoolsDocument::onupdatetoolwindow)
END_EVENT_TABLE()

namespace {

// The window kind each tool-window command opens.
WindowKind kindofcommand(int id) {
    // Count stands for "no tool window" here; haswindow tests for it before it asks the registry.
    switch (id) {
    case ID_CALCULATE:
        return WindowKind::Calculation;
    case ID_CHARTS:
        return WindowKind::Charts;
    case ID_POTENTIAL:
        return WindowKind::Potential;
    case ID_INPUT:
        return WindowKind::Input;
    case ID_OPTIONS:
        return WindowKind::Options;
    case ID_OVERBETTING:
        return WindowKind::OverUnderbetting;
    case ID_POOLING:
        return WindowKind::Pooling;
    case ID_CONDITIONS:
        return WindowKind::Conditions;
    case ID_STATISTICS:
        return WindowKind::Statistics;
    case ID_STANDARDFILTER:
        return WindowKind::StandardFilter;
    case ID_PROFESSIONALFILTER:
        return WindowKind::ProfessionalFilter;
    case ID_DECIMATE:
        return WindowKind::Decimation;
    default:
        return WindowKind::Count;
    }
}

// A command is enabled only when its id maps to a window kind and a library registered a factory
// for that kind; Count never reaches the factory lookup.
bool haswindow(int id) {
    const WindowKind kind = kindofcommand(id);
    return kind != WindowKind::Count && haswindowfactory(kind);
}

// Null when there is no CmnApp; every caller checks the result before using it.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

// The height of the grid editors: a row per match under their tool bar and column labels.
int grideditorheight(int matches) {
    // For example, 13 matches give 19 * 13 + 140 = 387 pixels. The input and both filter editors
    // use this height.
    return 19 * matches + 140;
}

} // namespace

PoolsDocument::PoolsDocument() = default;
PoolsDocument::~PoolsDocument() = default;

// Forwards the override from the document side to the round's own version.
void PoolsDocument::refreshderiveddata() {
    PoolsRound::refreshderiveddata();
}

namespace {

// A function-local static is built on first use, so setpdfexporter works whatever order the
// start-up code runs in; it holds an empty function until one is set.
PdfExporter& pdfexporter() {
    static PdfExporter exporter;
    return exporter;
}

} // namespace

// A later call replaces the exporter installed before.
void setpdfexporter(PdfExporter exporter) {
    pdfexporter() = std::move(exporter);
}

// With an exporter installed, its own answer is returned.
bool PoolsDocument::exportpdf(const wxString& path, wxOutputStream& stream, wxWindow* parent) {
    // True without an exporter: the command is done, there is nothing to show again.
    return !pdfexporter() || pdfexporter()(*this, path, stream, parent);
}

// A pooled sub-document reloads nothing. A source id of -1 means there is no change to propagate.
void PoolsDocument::refreshframes() {
    if (m_bPooledSubDocument || m_iSourceWindowId == -1)
        return;
    const int source = m_iSourceWindowId;
    // The source id is captured by value, and the window whose id equals it is skipped, so the
    // window that made the change keeps what it shows.
    auto reload = [source](DocumentToolWindow* window, int id) {
        if (window && id != source)
            window->reload();
    };
    // Ignores the source id: these windows reload even when they made the change themselves.
    auto always = [](DocumentToolWindow* window) {
        if (window)
            window->reload();
    };
    // The options window reloads only its sorting controls; the analysis windows always
    // reload: no change is made in them that they would show already.
    reload(m_pOptionsFrame, ID_OPTIONSFRAME);
    reload(m_pInputFrame, ID_INPUTFRAME);
    always(m_pStatisticsFrame);
    reload(m_pConditionsFrame, ID_CONDITIONSFRAME);
    reload(m_pOverbettingFrame, ID_OVERBETTINGFRAME);
    reload(m_pPoolingFrame, ID_POOLINGFRAME);
    reload(m_pStdFilterFrame, ID_STANDARDFILTERFRAME);
    reload(m_pProFilterFrame, ID_PROFESSIONALFILTERFRAME);
    reload(m_pDecimationFrame, ID_DECIMATIONFRAME);
    always(m_pChartsFrame);
    always(m_pPotentialFrame);
    // The views are redrawn after every tool window has reloaded.
    UpdateAllViews();
    // An open preview shows the pages as they are now, at the zoom the user chose.
    if (getpreviewframe())
        if (auto* manager = dynamic_cast<DocumentManager*>(GetDocumentManager()))
            manager->printpreview(true, GetFirstView());
    // 0 rather than -1, so the next call runs again.
    m_iSourceWindowId = 0;
}

// A second call after a successful close answers true at once. While the rounds run, the close is
// refused with a bell and no window is touched.
bool PoolsDocument::Close() {
    if (m_bClosed)
        return true;
    if (m_bCalculationRunning) {
        enginehost().bell();
        return false;
    }
    // The questions below and the save run the event loop: a command that would open a tool
    // window meanwhile is refused, as the window would outlive the document.
    WeakScopedGuard<PoolsDocument> closing(this, &PoolsDocument::m_bClosing);
    // The calculation window is closed by force; nothing in it needs asking.
    closetoolwindow(m_pCalculationFrame);
    // The input editor is asked first; when the user cancels there, nothing else is closed or
    // asked.
    bool allowed = querytoolwindow(m_pInputFrame);
    if (allowed) {
        closetoolwindow(m_pOptionsFrame);
        closetoolwindow(m_pConditionsFrame);
        closetoolwindow(m_pChartsFrame);
        // Short-circuit: the professional filter is asked only after the standard filter agreed.
        allowed = querytoolwindow(m_pStdFilterFrame) && querytoolwindow(m_pProFilterFrame);
    }
    // On refusal the document stays open. A source id of -1 would keep refreshframes from ever
    // running again, so it becomes 0.
    if (!allowed) {
        if (m_iSourceWindowId == -1)
            m_iSourceWindowId = 0;
        return false;
    }
    // These windows hold nothing that needs asking and are closed by force.
    closetoolwindow(m_pStatisticsFrame);
    closetoolwindow(m_pDecimationFrame);
    closetoolwindow(m_pOverbettingFrame);
    closetoolwindow(m_pPoolingFrame);
    closetoolwindow(m_pPotentialFrame);
    // The base close may ask about saving and runs the event loop while it does.
    const bool closed = CmnDocument::Close();
    if (closed)
        // A window a raise or a calculation left open while the document was saved goes too.
        for (DocumentToolWindow** slot :
             {&m_pInputFrame, &m_pOptionsFrame, &m_pConditionsFrame, &m_pChartsFrame,
              &m_pDecimationFrame, &m_pCalculationFrame, &m_pStatisticsFrame, &m_pStdFilterFrame,
              &m_pProFilterFrame, &m_pPotentialFrame, &m_pPoolingFrame, &m_pOverbettingFrame})
            closetoolwindow(*slot);
    // The status text is cleared whether or not the document closed.
    clearstatustext();
    return closed;
}

// The flag behind the "distribution is not saved" warning is cleared only when the base save
// succeeded, so after a failed save oncalculate still warns.
bool PoolsDocument::OnSaveDocument(const wxString& path) {
    clearstatustext();
    if (!CmnDocument::OnSaveDocument(path))
        return false;
    m_bUnsavedCalculatedDistribution = false;
    return true;
}

// With the immediate compliance option set, every CmnView starts drawing again before the change
// is reported.
void PoolsDocument::markconditionschanged() {
    if (enginehost().options().bComplianceImmediately)
        for (wxView* view : GetViewsVector())
            if (auto* cmn = dynamic_cast<CmnView*>(view))
                cmn->restartdrawing(true);
    documentchanged();
}

// Visits at most 20 matches and none for a negative count: 25 matches visit indexes 0 to 19.
void PoolsDocument::updateoverbettingchances() {
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        m_apMatches[m]->updateoverbettingchances();
    documentchanged();
}

// Only kinds 0 to 3 are known. A recheck is requested only when that kind was checked and the
// immediate compliance option is on; kind 3 asks with request 7, the others with 6.
void PoolsDocument::requestcompliancecheck(int index) {
    if (index < 0 || index > 3)
        return;
    if (m_abPotentialChecks[index] && enginehost().options().bComplianceImmediately) {
        m_bRecheckRequested = true;
        m_iPotentialRequest = index == 3 ? 7 : 6;
    }
}

// Both marks are reset together, so the change is logged only once per imported document.
void PoolsDocument::converttonativesource() {
    if (!m_bCurrentStatus_IsAnImportedTextfile || m_iImportedTextState == 0)
        return;
    m_bCurrentStatus_IsAnImportedTextfile = false;
    m_iImportedTextState = 0;
    logchange(_("Source changed from imported text file to normal Quintiplex file"));
}

// The status bar is written only when this document put text there; the flag is cleared even when
// no status bar was found.
void PoolsDocument::clearstatustext() {
    if (m_bStatusText) {
        wxView* view = GetFirstView();
        auto* frame = view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
        if (wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
            bar->SetStatusText(wxString(), 0);
    }
    m_bStatusText = false;
}

// The window kept before is destroyed unless it is the new one. Passing null destroys the kept
// window and keeps none.
void PoolsDocument::setcalculationobject(DocumentToolWindow* object) {
    if (m_pCalculationObject && m_pCalculationObject != object)
        m_pCalculationObject->destroywindow();
    m_pCalculationObject = object;
    tracktoolwindow(object);
}

// All thirteen slots are scanned, so a window held in two slots, such as the calculation frame and
// the calculation object, is cleared from both.
void PoolsDocument::forgettoolwindow(DocumentToolWindow* window) {
    if (!window)
        return;
    for (DocumentToolWindow** slot :
         {&m_pInputFrame, &m_pOptionsFrame, &m_pConditionsFrame, &m_pChartsFrame,
          &m_pDecimationFrame, &m_pCalculationFrame, &m_pStatisticsFrame, &m_pStdFilterFrame,
          &m_pProFilterFrame, &m_pPotentialFrame, &m_pPoolingFrame, &m_pOverbettingFrame,
          &m_pCalculationObject})
        if (*slot == window)
            *slot = nullptr;
}

// A tool that is not a wxWindow cannot be bound and is left untracked.
void PoolsDocument::tracktoolwindow(DocumentToolWindow* tool) {
    auto* window = dynamic_cast<wxWindow*>(tool);
    if (!window)
        return;
    // The window may also outlive the document.
    wxWeakRef<PoolsDocument> document(this);
    // The weak reference makes the handler do nothing once the document is gone. Skip lets other
    // handlers of the destruction still run, and destroy events whose object is another window are
    // ignored.
    window->Bind(wxEVT_DESTROY, [document, tool, window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == window && document)
            document->forgettoolwindow(tool);
    });
}

// ---------------------------------------------------------------------------------------------
// Opening the tool windows

bool PoolsDocument::raisetoolwindow(DocumentToolWindow* window) {
    if (!window)
        return false;
    // Brings the open window to the front; the caller then opens nothing.
    window->raisewindow();
    return true;
}

// Refused while the document closes or is closed. The caller's slot is written only on success and
// stays as it was otherwise.
DocumentToolWindow* PoolsDocument::opentoolwindow(DocumentToolWindow*& window, WindowKind kind,
                                                  WindowRequest request) {
    if (m_bClosing || m_bClosed)
        return nullptr;
    request.document = this;
    if (!request.parent)
        request.parent = viewframe();
    // Null when no library registered the kind; that is no error.
    wxObject* made = createwindow(kind, request);
    auto* tool = dynamic_cast<DocumentToolWindow*>(made);
    if (!tool) {
        // A factory must make a document tool window; anything else cannot be tracked.
        wxASSERT_MSG(!made, wxT("the factory made no document tool window"));
        if (auto* stray = dynamic_cast<wxWindow*>(made))
            stray->Destroy();
        else
            delete made;
        return nullptr;
    }
    // The window is stored and tracked before it is shown, so a destruction while it shows already
    // clears the slot.
    window = tool;
    tracktoolwindow(tool);
    tool->showwindow();
    tool->aftershow();
    return tool;
}

void PoolsDocument::closetoolwindow(DocumentToolWindow*& window) {
    // The slot is cleared before closewindow, so the destroy handler and any re-entrant call find
    // it already empty.
    if (DocumentToolWindow* closing = window) {
        window = nullptr;
        closing->closewindow();
    }
}

// An empty slot counts as agreement. When the window refuses, the slot keeps it.
bool PoolsDocument::querytoolwindow(DocumentToolWindow*& window) {
    if (!window)
        return true;
    if (!window->queryclose())
        return false;
    window = nullptr;
    return true;
}

// Only an import that returns 0 sets the import type the app offers next time.
int PoolsDocument::importtextfile(wxInputStream& stream) {
    const int code = PoolsRound::importtextfile(stream);
    if (CmnApp* app = getcmnapp(); app && code == 0)
        app->settextfileimport(getimporttypename(m_iImportType));
    return code;
}

// Any result other than wxID_CANCEL counts as accepted. The dialog is destroyed before its result
// is used.
bool PoolsDocument::showpcsoptions() {
    WindowRequest request;
    request.document = this;
    request.parent = viewframe();
    auto* dialog = createwindowas<wxDialog>(WindowKind::AustrianSystemChampion, request);
    if (!dialog)
        return false;
    // Closed by its close box or Escape, the dialog ends as Cancel does.
    const int result = dialog->ShowModal();
    dialog->Destroy();
    return result != wxID_CANCEL;
}

// Falls back to the main frame when there is no view or the view has no frame; the result is null
// when there is no app either.
wxWindow* PoolsDocument::viewframe() const {
    wxView* view = GetFirstView();
    if (view && view->GetFrame())
        return view->GetFrame();
    CmnApp* app = getcmnapp();
    return app ? app->getmainframe() : nullptr;
}

// The guard refuses a second open command while creation runs the event loop; ScopedGuard clears
// it again when the handler returns.
void PoolsDocument::oninput(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pInputFrame))
        return;
    // The bookmakers are counted before the input window is created, as the window loads from the
    // document.
    countbookmakers();
    // The window makes its title and loads its grid from the document.
    opentoolwindow(m_pInputFrame, WindowKind::Input,
                   {nullptr, nullptr, ID_INPUTFRAME, wxString(), wxDefaultPosition,
                    wxSize(770, grideditorheight(m_iMatches))});
}

void PoolsDocument::onoptions(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pOptionsFrame))
        return;
    // A fixed position and size; the window makes its own title from the document.
    opentoolwindow(
        m_pOptionsFrame, WindowKind::Options,
        {nullptr, nullptr, ID_OPTIONSFRAME, wxString(), wxPoint(100, 50), wxSize(665, 303)});
}

void PoolsDocument::onconditions(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pConditionsFrame))
        return;
    // The title is the document's name followed by the given suffix.
    opentoolwindow(m_pConditionsFrame, WindowKind::Conditions,
                   {nullptr, nullptr, ID_CONDITIONSFRAME, makewindowtitle(_(": Conditions")),
                    wxPoint(100, 50), wxSize(782, 332)});
}

void PoolsDocument::onstandardfilter(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pStdFilterFrame))
        return;
    // The editor of the kind knows its set, its columns, texts and help topic.
    opentoolwindow(m_pStdFilterFrame, WindowKind::StandardFilter,
                   {nullptr, nullptr, ID_STANDARDFILTERFRAME,
                    makewindowtitle(_(": Standard Filter")), wxPoint(100, 50),
                    wxSize(770, grideditorheight(m_iMatches))});
}

void PoolsDocument::onprofessionalfilter(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pProFilterFrame))
        return;
    opentoolwindow(m_pProFilterFrame, WindowKind::ProfessionalFilter,
                   {nullptr, nullptr, ID_PROFESSIONALFILTERFRAME,
                    makewindowtitle(_(": Professional Filter")), wxPoint(130, 80),
                    wxSize(770, grideditorheight(m_iMatches))});
}

void PoolsDocument::onpooling(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pPoolingFrame))
        return;
    // The parent is passed explicitly, and position and size keep the request's defaults.
    opentoolwindow(m_pPoolingFrame, WindowKind::Pooling,
                   {nullptr, viewframe(), ID_POOLINGFRAME, makewindowtitle(_(": Pooling"))});
}

void PoolsDocument::onoverbetting(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pOverbettingFrame))
        return;
    opentoolwindow(m_pOverbettingFrame, WindowKind::OverUnderbetting,
                   {nullptr, viewframe(), ID_OVERBETTINGFRAME,
                    makewindowtitle(_(": Over- and Underbetting"))});
}

void PoolsDocument::onstatistics(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pStatisticsFrame))
        return;
    // The client area is 760 by 480 plus the breadth of the scroll bars.
    const wxSize size = wxSize(760, 480) + scrollbarbreadths(nullptr);
    DocumentToolWindow* window =
        opentoolwindow(m_pStatisticsFrame, WindowKind::Statistics,
                       {nullptr, nullptr, ID_STATISTICSFRAME, wxString(), wxDefaultPosition, size});
    // When no window was made, the dynamic_cast of null yields null and no zoom size is set.
    if (FrameManager* manager = framemanager())
        if (auto* frame = dynamic_cast<wxFrame*>(window))
            manager->setzoomsize(frame);
}

void PoolsDocument::oncharts(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pChartsFrame))
        return;
    // 13 pixels per match with chances plus 255: 12 such matches give 411.
    opentoolwindow(m_pChartsFrame, WindowKind::Charts,
                   {nullptr, nullptr, ID_CHARTSFRAME, makewindowtitle(_(": Charts")),
                    wxPoint(100, 50), wxSize(612, 13 * countmatcheswithchances() + 255)});
}

void PoolsDocument::ondecimate(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pDecimationFrame))
        return;
    // Building the decimation pages takes a moment; only the running program has a cursor.
    std::unique_ptr<wxBusyCursor> busy;
    // The cursor is set back when busy goes out of scope, after the window was made.
    if (getcmnapp())
        busy = std::make_unique<wxBusyCursor>();
    opentoolwindow(m_pDecimationFrame, WindowKind::Decimation,
                   {nullptr, nullptr, ID_DECIMATIONFRAME, makewindowtitle(_(": Decimation")),
                    wxPoint(100, 50), wxSize(858, 13 * countmatcheswithchances() + 255)});
}

void PoolsDocument::onpotential(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    ScopedGuard guard(m_bToolWindowGuard);
    if (raisetoolwindow(m_pPotentialFrame))
        return;
    // No frame id is given, which matters little here: refreshframes reloads this window every
    // time.
    opentoolwindow(m_pPotentialFrame, WindowKind::Potential,
                   {nullptr, viewframe(), wxID_ANY, makewindowtitle(_(": Potential"))});
}

void PoolsDocument::onupdatecalculate(wxUpdateUIEvent& event) {
    // Disabled while a calculation runs, even when the calculation window is registered.
    event.Enable(!m_bCalculationRunning && haswindow(event.GetId()));
}

void PoolsDocument::onupdateanalysis(wxUpdateUIEvent& event) {
    // The analysis windows stay disabled until an analysis is available.
    event.Enable(m_bAnalysisAvailable && haswindow(event.GetId()));
}

void PoolsDocument::onupdatetoolwindow(wxUpdateUIEvent& event) {
    event.Enable(haswindow(event.GetId()));
}

// ---------------------------------------------------------------------------------------------
// Calculate

namespace {

// The document's calculation counts as running, for the document and the main frame, while the
// mark lives or until it is ended.
class CalculationMark {
public:
    // The document is marked as running, and the main frame, when there is one, points at it.
    explicit CalculationMark(PoolsDocument& document)
        : m_document(&document), m_main(GetMainFrame()) {
        document.m_bCalculationRunning = true;
        if (m_main)
            m_main->m_pCalculatingDocument = &document;
    }
    ~CalculationMark() { end(); }
    CalculationMark(const CalculationMark&) = delete;
    CalculationMark& operator=(const CalculationMark&) = delete;

    // The mark ends once, whether through end or the destructor. Weak references keep it from
    // touching a document or frame that has gone.
    void end() {
        if (m_ended)
            return;
        m_ended = true;
        if (m_document)
            m_document->m_bCalculationRunning = false;
        // Cleared only while the main frame still points at this document, so another document's
        // mark stays.
        if (m_main && m_main->m_pCalculatingDocument == m_document.get())
            m_main->m_pCalculatingDocument = nullptr;
    }

private:
    wxWeakRef<PoolsDocument> m_document;
    wxWeakRef<MainFrame> m_main;
    bool m_ended = false;
};

} // namespace

// A tool window open under way makes Calculate do nothing.
void PoolsDocument::oncalculate(wxCommandEvent&) {
    if (m_bToolWindowGuard)
        return;
    // Every wait for the user below runs the event loop; what runs then may close windows, and
    // what this function uses afterwards it reaches through weak references.
    wxWeakRef<PoolsDocument> self(this);
    // The guard holds m_bToolWindowGuard for the whole calculation, so every tool window command
    // returns at once until it ends.
    WeakScopedGuard<PoolsDocument> guard(this, &PoolsDocument::m_bToolWindowGuard);
    wxWeakRef<wxFrame> frame = dynamic_cast<wxFrame*>(viewframe());
    // Checked after the guards are set. A close under way or an unregistered calculation window
    // stops here.
    if (m_bCalculationRunning || m_bClosing || m_bClosed ||
        !haswindowfactory(WindowKind::Calculation))
        return;
    // The filter kind is set when the merged filter set has at least one sequence.
    m_bFilterKind = m_pMergedFilterSet && !m_pMergedFilterSet->m_aSequences.empty();

    const long information = wxOK | wxICON_INFORMATION | wxCENTRE;
    // More than 10000 requested lines are refused before anything is asked.
    if (m_iLinesRequested > 10000) {
        wxMessageBox(wxString::Format(
                         _("The maximum number of lines allowed for calculation is %d."), 10000),
                     strDocProgramName, information, frame);
        return;
    }
    wxString warning;
    const int withchances = countmatcheswithchances();
    // For example, 11 of 13 matches with chances add a warning; with 1 or 0, nothing is
    // calculated.
    if (withchances != m_iMatches) {
        if (withchances <= 1) {
            wxMessageBox(_("I cannot calculate the distribution because there are\nnot enough "
                           "matches with specified chances or odds."),
                         strDocProgramName, information, frame);
            return;
        }
        warning = wxString::Format(_("Chances or odds of only %d of %d matches are specified."),
                                   withchances, m_iMatches);
    }
    if (m_bPooling && !m_bPoolingEffective)
        warning << wxT("\n") << _("Entries for 'Pooling' cannot be utilized.");
    // The loss notes are added only when the last calculated distribution was not saved, each on a
    // line of its own.
    if (m_bUnsavedCalculatedDistribution) {
        wxString lost;
        if (!m_bDistributionValid)
            lost = _("The current distribution is not saved and will be lost.");
        else if (!areconditionsunchanged())
            lost = _("The current distribution is not saved. Since new conditions are set it may "
                     "be lost.");
        if (!lost.empty())
            warning << (warning.empty() ? wxString() : wxString(wxT("\n"))) << lost;
    }
    if (!warning.empty()) {
        warning << wxT("\n\n") << _("Calculate nevertheless?");
        // The message box runs the event loop; a document that was closed meanwhile is treated
        // like a No.
        if (wxMessageBox(warning, frame ? frame->GetTitle() : strDocProgramName,
                         wxYES_NO | wxICON_QUESTION | wxCENTRE, frame) != wxYES ||
            !self)
            return;
    }

    EngineHost& host = enginehost();
    // host.now counts milliseconds: the difference goes to calculationtimetext.
    const int64_t start = host.now();
    m_strLastCalculation.clear();
    lognamed(_("%s: Start of the calculation of the distribution"));
    showstatustext(_("Calculating, please wait ..."));

    // The calculation counts as running before the event loop first runs for it (the new
    // window's creation and first drawing, the first yield): a close of the main frame, the
    // document or the calculation window asks or is refused from then on, as during the rounds.
    CalculationMark running(*this);

    // A calculation started from a finished window takes that window's place in the window
    // lists and on the screen; the old window stays, hidden, until the new one goes.
    FrameManager* manager = framemanager();
    // A calculation window from an earlier run, finished or not.
    auto* previous = dynamic_cast<CalculationWindow*>(m_pCalculationFrame);
    WindowRequest request{this,       frame,         ID_CALCULATIONFRAME,
                          wxString(), wxPoint(0, 0), wxSize(100, m_bPooling ? 619 : 525)};
    wxSize zoom;
    // The new window takes the old one's place in the frame manager's list, its zoom size and its
    // position; the old frame is taken out of the list.
    if (previous) {
        wxFrame* old = previous->getframe();
        if (manager) {
            request.listposition = static_cast<unsigned>(manager->indexofframe(old));
            zoom = manager->getzoomsize(old);
            manager->removeframe(old);
        }
        request.position = old->GetPosition();
    }
    // When no window is made, the mark's destructor clears the running state on return.
    auto* window = dynamic_cast<CalculationWindow*>(createwindow(WindowKind::Calculation, request));
    if (!window)
        return;
    m_pCalculationFrame = window;
    tracktoolwindow(window);
    // Wherever the event loop ran, the window is used only while it still stands.
    wxWeakRef<wxFrame> calcframe = window->getframe();
    // The window pointer is handed out only while its frame still exists.
    auto shown = [&calcframe, window]() -> CalculationWindow* {
        return calcframe ? window : nullptr;
    };
    window->fitwidth();
    if (manager) {
        manager->updatewindowmenus(0);
        if (previous)
            manager->setzoomsize(calcframe, zoom);
        else
            manager->setzoomsize(calcframe);
    }
    window->showwindow();
    window->setlabel(CalcLabel::status, 1, _("Calculating..."));
    // The old frame is hidden and kept as the calculation object; setcalculationobject destroys
    // any window kept before it.
    if (previous) {
        previous->getframe()->Hide();
        setcalculationobject(previous);
    }
    // The new frame is painted before the event loop runs.
    calcframe->Update();
    host.yield();
    // Neither the document nor the window closes while the calculation runs; should either
    // have gone all the same, nothing is calculated.
    if (!self || !shown())
        return;
    window->startanimation();
    window->redraw();
    {
        // Only the calculation window answers the user while the rounds run.
        wxWindowDisabler disabler(calcframe.get());
        if (manager) {
            manager->Neutralize(calcframe);
            manager->FrameManager_Enable(false, calcframe);
        }
        // With a fixed seed the generator is not reseeded, so the run can repeat.
        if (!host.options().bFixedRandomSeedActive)
            c_randomize();
        auto* shellhost = dynamic_cast<ShellHost*>(&host);
        // The host reaches the window while calculatedistribution runs and forgets it afterwards.
        if (shellhost)
            shellhost->setcalculationwindow(window);
        calculatedistribution();
        if (shellhost)
            shellhost->setcalculationwindow(nullptr);
        if (!self)
            return;

        // The controls for steering the rounds are disabled, and those for closing or calculating
        // again are enabled.
        if (CalculationWindow* ended = shown()) {
            for (int id : {ID_FREEZE, ID_THAW, ID_NOMOREROUNDS, ID_STOPROUND, ID_STOPCALCULATION}) {
                ended->enablemenuitem(id, false);
                ended->enabletool(id, false);
            }
            for (int id : {ID_CLOSECALCULATIONWINDOW, ID_CALCULATIONWINDOW_CALCULATE}) {
                ended->enablemenuitem(id, true);
                ended->enabletool(id, true);
            }
            ended->enablemenuitem(ID_CALCULATIONWINDOW_HELP, true);
            // From now on the window may close without asking.
            ended->getflags().m_iStopCalculation = 1;
        }

        // Reloads the tool windows with the new distribution; the document may be gone afterwards.
        refreshframes();
        if (!self)
            return;
        if (manager) {
            manager->Readmit();
            manager->FrameManager_Enable(true, calcframe);
        }
        // Ended before the time is shown, so Calculate updates as available again from here on.
        running.end();

        // For example, 83450 ms give "time spent: 0:01:23,45".
        m_strLastCalculation = calculationtimetext(host.now() - start);
        showstatustext(wxString::Format(_("Last calculation: %s"), m_strLastCalculation));
        if (CalculationWindow* ended = shown())
            ended->setlabel(
                CalcLabel::result, 0,
                wxString::Format(_("Finished the calculation! %s"), m_strLastCalculation));
        for (wxView* view : GetViewsVector())
            if (auto* cmn = dynamic_cast<CmnView*>(view))
                cmn->restartdrawing(false);
        // The statistics window, when open, is told the calculation ended.
        if (m_pStatisticsFrame)
            m_pStatisticsFrame->aftercalculation();
        if (CalculationWindow* ended = shown()) {
            ended->setlabel(CalcLabel::status, 1, m_strLastCalculation);
            ended->redraw();
        }
        if (CalculationWindow* ended = shown())
            ended->stopanimation();
        logmessage(_("End of calculation, %s"), m_strLastCalculation);
    }
}

// Hours are not wrapped: 90000000 ms gives 25:00:00,00. Milliseconds are cut to hundredths, so
// 59999 gives 0:00:59,99.
wxString PoolsDocument::calculationtimetext(int64_t t) {
    return wxString::Format(_("time spent: %d:%02d:%02ld,%02ld"), static_cast<int>(t / 3600000),
                            static_cast<int>(t / 60000 % 60), static_cast<long>(t / 1000 % 60),
                            static_cast<long>(t % 1000 / 10));
}

// ---------------------------------------------------------------------------------------------

bool PoolsDocument::openingexample() const {
    // False when the document manager is not the shell's DocumentManager.
    auto* manager = dynamic_cast<DocumentManager*>(GetDocumentManager());
    return manager && manager->isopeningexample();
}

// Nothing changes when the view's frame has no status bar, and the flag keeps its value. Empty
// text clears it.
void PoolsDocument::showstatustext(const wxString& text) {
    wxView* view = GetFirstView();
    wxFrame* frame = view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar)
        return;
    bar->SetStatusText(text, 0);
    m_bStatusText = !text.empty();
}

wxString PoolsDocument::getdocumentfilename() const {
    // A document opened from an example path is shown under the example file name.
    return isexamplepath(GetFilename()) ? strDocExampleFilename : GetFilename();
}

void PoolsDocument::relayoutview() {
    UpdateAllViews();
}

bool PoolsDocument::showscurrentdistribution() const {
    auto* view = dynamic_cast<const CmnView*>(GetFirstView());
    // Without a CmnView the current distribution is assumed.
    return !view || view->showscurrentdistribution();
}

void PoolsDocument::resetviewhighlight() {
    // Paging is reset in every CmnView of the document.
    for (wxView* view : GetViewsVector())
        if (auto* cmn = dynamic_cast<CmnView*>(view))
            cmn->resetpaging();
}
