#pragma once
// The document of one pools round as the document/view framework sees it: the round's data and
// engine (PoolsRound) behind the document base of the shell. The two share the document fields
// through their common virtual base. The document opens its tool windows through the window
// registry, reloads them when one of them changed it, and closes them when it closes.

#include "cmndocument.h"
#include "poolsround.h"
#include "windowregistry.h"

#include <functional>

class DocumentToolWindow;
class PoolsDocument;

// The PDF export lives in a library the shell does not link: it installs itself here from the
// program's start-up code. Without one, nothing is written.
using PdfExporter = std::function<bool(PoolsDocument& document, const wxString& path,
                                       wxOutputStream& stream, wxWindow* parent)>;
void setpdfexporter(PdfExporter exporter);
class wxCommandEvent;
class wxUpdateUIEvent;

class PoolsDocument : public CmnDocument, public PoolsRound {
    wxDECLARE_DYNAMIC_CLASS(PoolsDocument);

public:
    PoolsDocument();
    ~PoolsDocument() override;

    bool createlines() override { return PoolsRound::createlines(); }
    void refreshderiveddata() override;
    int writefile(wxOutputStream& stream) override { return PoolsRound::writefile(stream); }
    int readfile(wxInputStream& stream) override { return PoolsRound::readfile(stream); }
    void doaftercreationofexamplefile() override { PoolsRound::doaftercreationofexamplefile(); }
    bool exportpdf(const wxString& path, wxOutputStream& stream, wxWindow* parent) override;
    // Reloads every open tool window but the one whose change is propagated, then redraws the
    // view; nothing while the source id is -1.
    void refreshframes() override;

    bool Close() override;
    bool OnSaveDocument(const wxString& path) override;

    bool openingexample() const override;
    void showstatustext(const wxString& text) override;
    wxString getdocumentfilename() const override;
    wxString getdocumentname() const override { return getprintablename(); }
    void markmodified() override { Modify(true); }
    void decimationchanged() override { documentchanged(); }

    // With compliance shown at once the view checks its lines again; then the document changed.
    void markconditionschanged();
    // The betting chances of every match again, then the document changed.
    void updateoverbettingchances();
    // A condition kind of the potential search changed (0 tips, 1 favourites, 2 probabilities,
    // 3 filter): the search is asked to recheck when it checked that kind.
    void requestcompliancecheck(int index);
    // A document imported from a text file becomes a document of its own once it was changed.
    void converttonativesource();
    // The text import; a file that was read is the kind the import dialog offers next time.
    int importtextfile(wxInputStream& stream) override;
    // The options dialog of the XML ticket file: false when it was cancelled.
    bool showpcsoptions();
    void clearstatustext();
    // Deletes the window the running calculation owns and keeps the new one (or none).
    void setcalculationobject(DocumentToolWindow* object);
    // A tool window closes: every pointer of the document to it is cleared.
    void forgettoolwindow(DocumentToolWindow* window);
    // The document forgets the window also when it is destroyed without closing first (with
    // its parent, say), so that no pointer outlives the window.
    void tracktoolwindow(DocumentToolWindow* tool);

    // Calculate: checks the inputs, opens (or renews) the calculation window, runs the
    // calculation with every other window disabled and reports the time it took.
    void oncalculate(wxCommandEvent& event);
    // "time spent: 1:02:03,45" for a calculation of that many milliseconds.
    static wxString calculationtimetext(int64_t milliseconds);

    // The commands that open or raise the tool windows.
    void oninput(wxCommandEvent& event);
    void onoptions(wxCommandEvent& event);
    void onconditions(wxCommandEvent& event);
    void onstandardfilter(wxCommandEvent& event);
    void onprofessionalfilter(wxCommandEvent& event);
    void onpooling(wxCommandEvent& event);
    void onoverbetting(wxCommandEvent& event);
    void onstatistics(wxCommandEvent& event);
    void oncharts(wxCommandEvent& event);
    void ondecimate(wxCommandEvent& event);
    void onpotential(wxCommandEvent& event);
    void onupdatecalculate(wxUpdateUIEvent& event);
    void onupdateanalysis(wxUpdateUIEvent& event);
    // A command whose window no library has registered stays disabled.
    void onupdatetoolwindow(wxUpdateUIEvent& event);

    // The open tool windows, none when closed.
    DocumentToolWindow* m_pInputFrame = nullptr;
    DocumentToolWindow* m_pOptionsFrame = nullptr;
    DocumentToolWindow* m_pConditionsFrame = nullptr;
    DocumentToolWindow* m_pChartsFrame = nullptr;
    DocumentToolWindow* m_pDecimationFrame = nullptr;
    DocumentToolWindow* m_pCalculationFrame = nullptr;
    DocumentToolWindow* m_pStatisticsFrame = nullptr;
    DocumentToolWindow* m_pStdFilterFrame = nullptr;
    DocumentToolWindow* m_pProFilterFrame = nullptr;
    DocumentToolWindow* m_pPotentialFrame = nullptr;
    DocumentToolWindow* m_pPoolingFrame = nullptr;
    DocumentToolWindow* m_pOverbettingFrame = nullptr;
    // The calculation window a new calculation replaced, kept hidden until the new one goes.
    DocumentToolWindow* m_pCalculationObject = nullptr;
    // Window creation runs the event loop: a second command must not open a second window.
    bool m_bToolWindowGuard = false;
    // Close is under way: no tool window opens, no calculation starts.
    bool m_bClosing = false;
    wxString m_strLastCalculation; // the time the last calculation took

    // As the view shows the lines; the current distribution while there is no view.
    bool showscurrentdistribution() const override;

protected:
    void relayoutview() override;
    void resetviewhighlight() override;

private:
    // Raises the window when it is open; answers whether it was.
    static bool raisetoolwindow(DocumentToolWindow* window);
    // Creates the window of the kind through the registry and shows it; none when no library
    // registered the kind.
    DocumentToolWindow* opentoolwindow(DocumentToolWindow*& window, WindowKind kind,
                                       WindowRequest request);
    // Closes the window by force and forgets it.
    static void closetoolwindow(DocumentToolWindow*& window);
    // Asks the window whether the document may close; false when the user cancelled.
    static bool querytoolwindow(DocumentToolWindow*& window);
    // The frame of the document's view, or the main frame: the parent of its tool windows.
    wxWindow* viewframe() const;

    wxDECLARE_EVENT_TABLE();
};
