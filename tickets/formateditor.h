#pragma once
// The format editor: a frame of its own with its own document manager, in which ticket formats
// are created, opened, changed value by value, test-printed and saved.

#include "extramarkseditor.h"
#include "formatlayout.h"
#include "pixelscroll.h"
#include "ticketformatview.h"

#include <wx/docview.h>
#include <wx/scrolwin.h>

class ExtraMarksSelectionDialog;
class FormatDocumentManager;
class TicketFormatDocument;
class NumberEntry;
class wxDocument;
class wxMenu;

// The schematic ticket drawing of the open format; the view of the format draws into it.
class TicketDrawingPanel : public ContentScrolled<wxScrolledWindow> {
public:
    explicit TicketDrawingPanel(wxWindow* parent);

    wxView* getview() const { return m_pView; }
    void setview(wxView* view) { m_pView = view; }
    const FormatHitRects& gethits() const { return m_hits; }
    void sethits(const FormatHitRects& hits) { m_hits = hits; }
    void clearhits() { m_hits = FormatHitRects(); }
    // A click at the point of the drawing: up steps the value up, else down.
    void hittest(const wxPoint& point, bool up);

private:
    void onpaint(wxPaintEvent& event);
    void onkeydown(wxKeyEvent& event);
    void onclick(wxMouseEvent& event);
    void onrightmousedown(wxMouseEvent& event);

    wxView* m_pView = nullptr;
    FormatHitRects m_hits;

    wxDECLARE_EVENT_TABLE();
};

class FormatEditor : public wxDocParentFrame {
public:
    FormatEditor(FormatDocumentManager* manager, wxFrame* parent, wxWindowID id,
                 const wxString& title, const wxPoint& pos, const wxSize& size);
    ~FormatEditor() override;

    TicketDrawingPanel* getpanel() const { return m_pPanel; }
    wxMenu* geteditmenu() const { return m_pEditMenu; }
    FormatDocumentManager* getformatmanager() const { return m_pFormatManager; }
    // The open format, none before New or Open.
    wxDocument* currentdocument() const;
    // Brings the Save or Save As item up to date at once, so that a key runs it only when allowed.
    void updatefileitem(int id);
    // Draws the open format again.
    void refreshdisplay();
    // After a saved format closes: offers it as the format that prints tickets.
    void askforprintformat(const wxString& path);
    // Grows the window, as far as the work area allows, until the drawing area shows a drawing
    // of this size whole; never makes it smaller.
    void showwhole(const wxSize& drawing);

private:
    void onnew(wxCommandEvent& event);
    void onopen(wxCommandEvent& event);
    void onsave(wxCommandEvent& event);
    void onsaveas(wxCommandEvent& event);
    void onclosefile(wxCommandEvent& event);
    void onhelp(wxCommandEvent& event);
    void ondirection(wxCommandEvent& event);
    void onjustification(wxCommandEvent& event);
    void ontipsorder(wxCommandEvent& event);
    void onratio(wxCommandEvent& event);
    void onmatches(wxCommandEvent& event);
    void onlines(wxCommandEvent& event);
    void onxsize(wxCommandEvent& event);
    void onxspace(wxCommandEvent& event);
    void onsides(wxCommandEvent& event);
    void onmatchspaces(wxCommandEvent& event);
    void onlinespaces(wxCommandEvent& event);
    void onticketnumbers(wxCommandEvent& event);
    void oneditextramarks(wxCommandEvent& event);
    // Where a dialog of the editor opens: beside the drawn ticket.
    wxPoint dialogposition(const TicketFormatDocument* document) const;
    // A choice of the format: the chosen index becomes the value of kind.
    void askchoice(const wxString& message, const wxString& label, const wxArrayString& choices,
                   int current, int kind);
    // Asks for the values of the entries and submits them as one command of kind; kinds 9, 11
    // and 13 take all entries as one array.
    void asknumbers(const wxString& message, const wxString& label, int kind, int count,
                    NumberEntry** entries);
    void onupdatesave(wxUpdateUIEvent& event);
    void onupdatesaveas(wxUpdateUIEvent& event);
    void onupdateclosefile(wxUpdateUIEvent& event);
    void onupdateformatcommands(wxUpdateUIEvent& event);
    void onupdatedefaultextramarks(wxUpdateUIEvent& event);
    void ondefaultextramarks(wxCommandEvent& event);
    void onclosewhileprinting(wxCloseEvent& event);
    void onclosewindow(wxCloseEvent& event);
    void onactivate(wxActivateEvent& event);

    FormatDocumentManager* m_pFormatManager;
    TicketDrawingPanel* m_pPanel = nullptr;
    wxMenu* m_pEditMenu = nullptr;
    bool m_bGuard = false;

public:
    // The dialog open at the moment, none otherwise.
    ExtraMarksEditorDialog* m_pExtraMarksEditor = nullptr;
    TicketNumbersDialog* m_pTicketNumbersDialog = nullptr;
    ExtraMarksSelectionDialog* m_pSelectionDialog = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
