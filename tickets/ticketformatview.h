#pragma once
// The view of a ticket format in the format editor: a schematic drawing of the ticket at about
// real size whose labels step their values by mouse clicks.

#include <wx/docview.h>
#include <wx/print.h>
#include <wx/weakref.h>

class FormatEditor;
class TicketFormatDocument;
class wxDC;

class TicketFormatView : public wxView {
    wxDECLARE_DYNAMIC_CLASS(TicketFormatView);

public:
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnChangeFilename() override;
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deletewindow = true) override;
    wxPrintout* OnCreatePrintout() override;
    // The test print: every mark of the format as it lands on paper.
    void drawtestprint(wxDC* dc);

    TicketFormatDocument* format() const;

private:
    void onprint(wxCommandEvent& event);
    void onprintpreview(wxCommandEvent& event);

    FormatEditor* m_pEditor = nullptr;
    bool m_bGuard = false;
    // The editor shows a format whole when it first draws it.
    bool m_bFirstDraw = true;

    wxDECLARE_EVENT_TABLE();
};

// The notation of the tips that the format editor's texts show: the application's.
int currentnotation();

// The test print of a format on one page.
class TicketFormatPrintout : public wxPrintout {
public:
    explicit TicketFormatPrintout(TicketFormatView* view);
    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) override;

private:
    // The preview may outlive the view.
    wxWeakRef<TicketFormatView> m_pView;
};
