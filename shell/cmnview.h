#pragma once
// The base of the view of a pools document: it shows the document in the main frame's canvas
// (one document at a time) or in a child frame of its own (multi-window mode), logs the
// document's creation and opening, enables Save and Save As, and leads the exports as a text
// file and as a PDF document through their file dialogs.

#include <wx/docview.h>

class FrameCanvas;
class wxDC;
class wxMenuBar;

class CmnView : public wxView {
    wxDECLARE_ABSTRACT_CLASS(CmnView);

public:
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deletewindow) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnDraw(wxDC* dc) override;
    // What the concrete view prints; none here.
    wxPrintout* OnCreatePrintout() override { return nullptr; }

    // The text export: writes the chosen file type.
    virtual void exporttextfile(const wxString&, int) {}
    // True stops the text export before its file dialog (the user declined a reduced export).
    virtual bool askexportreducedtext() { return false; }
    // After the text export's dialog: exported, or cancelled.
    virtual void textexportfinished(bool) {}
    // The file types of the text export, with the one to preselect; empty for the plain ones.
    virtual wxString gettextexportfilter(int&) { return wxString(); }
    // True stops the PDF export before its file dialog.
    virtual bool askexportreducedpdf() { return false; }
    // What the concrete view draws, on screen (dc none: only measure) or on a printed page.
    virtual void drawcontents(wxDC* dc, bool printing, int page);
    // Enables a command of the frame's menu bar; true when the id was handled.
    virtual bool updatemenuitem(wxMenuBar* bar, int id);
    // The document changed in a way the drawing must follow: the next drawing computes its
    // contents and lays its pages out again, with no line highlighted; measurelabels also
    // measures the labels again.
    virtual void restartdrawing(bool measurelabels) { (void)measurelabels; }
    // The next drawing measures the title and the table again and fits the frame to them.
    virtual void fitframeonnextdrawing() {}
    // Takes the application's default representation of the tips.
    virtual void takedisplaymode() {}
    // The view shows only the lines not removed (the current distribution).
    virtual bool showscurrentdistribution() const { return false; }
    // After the lines were sorted again: back to the first line, nothing highlighted.
    virtual void resetpaging() {}
    // The view shows the favourite kinds of the tips rather than the tips.
    virtual bool showsfavourites() const { return false; }
    void refreshmenuitem(int id);

    // Save as Text File (7443) and Create a PDF document (7452).
    void onsaveastextfile(wxCommandEvent& event);
    void oncreatepdf(wxCommandEvent& event);

    FrameCanvas* getcanvas() const { return m_pCanvas; }
    void setcanvas(FrameCanvas* canvas) { m_pCanvas = canvas; }

protected:
    FrameCanvas* m_pCanvas = nullptr;
    bool m_bExportGuard = false;

    wxDECLARE_EVENT_TABLE();
};

// True when nothing is at the path or the user agrees to replace it. Save dialogs ask here, about
// the name that is written: the library's file chooser on this desktop adds the extension of the
// chosen file type after its own question was asked about the name as typed.
bool askreplacefile(const wxString& path, const wxString& caption, wxWindow* parent);

// The frame of one document in multi-window mode: 7458 for a pools document, 7459 for text.
class DocumentChildFrame : public wxDocChildFrame {
public:
    DocumentChildFrame(wxDocument* document, wxView* view, wxFrame* parent, wxWindowID id,
                       const wxString& title, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name);

private:
    void onactivate(wxActivateEvent& event);
    void onclosewindow(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
