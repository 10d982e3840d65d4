#pragma once
// The base of the view of a pools document: it shows the document in the main frame's canvas
// (one document at a time) or in a child frame of its own (multi-window mode), logs the
// document's creation and opening, and enables Save and Save As.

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

    // What the concrete view draws, on screen (dc none: only measure) or on a printed page.
    virtual void drawcontents(wxDC* dc, bool printing, int page);
    // Enables a command of the frame's menu bar; true when the id was handled.
    virtual bool updatemenuitem(wxMenuBar* bar, int id);
    // The document changed in a way the drawing must follow: the next drawing computes its
    // contents and lays its pages out again, with no line highlighted; measurelabels also
    // measures the labels again.
    virtual void restartdrawing(bool measurelabels) { (void)measurelabels; }
    // Takes the application's default representation of the tips.
    virtual void takedisplaymode() {}
    // The view shows only the lines not removed (the current distribution).
    virtual bool showscurrentdistribution() const { return false; }
    // After the lines were sorted again: back to the first line, nothing highlighted.
    virtual void resetpaging() {}
    // The view shows the favourite kinds of the tips rather than the tips.
    virtual bool showsfavourites() const { return false; }
    // Asked before a PDF export: true when the export is not to be made.
    virtual bool askexportreducedpdf() const { return false; }
    // Command 7452: the file, then the document's PDF command until it has done its work.
    void oncreatepdf(wxCommandEvent& event);
    void refreshmenuitem(int id);

    FrameCanvas* getcanvas() const { return m_pCanvas; }
    void setcanvas(FrameCanvas* canvas) { m_pCanvas = canvas; }

protected:
    FrameCanvas* m_pCanvas = nullptr;
    bool m_bExportGuard = false;

    wxDECLARE_EVENT_TABLE();
};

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
