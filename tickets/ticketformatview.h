#pragma once
// The view of a ticket format in the format editor: a schematic drawing of the ticket at about
// real size whose labels step their values by mouse clicks.

#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/print.h>
#include <wx/weakref.h>

#include <optional>

class FormatEditor;
class TicketFormatDocument;
class wxDC;

// Where a label of the drawing stands; a click into it steps its value.
struct FormatHitRects {
    wxRect header[6]; // direction, justification, ratio, matches, lines, tips order
    wxRect side[4];   // top, right, bottom, left
    wxRect matchspace[19];
    wxRect linespace[13];
    wxRect xsize, xspace, totallength, totalheight;
    void clear() { *this = FormatHitRects(); }
};

// What a click at the point does: the kind (0 none, -1 the totals' explanation), the index.
struct FormatHit {
    int kind = 0;
    int index = 0;
};
FormatHit findhit(const FormatHitRects& rects, const wxPoint& point, int matches, int lines);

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

    wxDECLARE_EVENT_TABLE();
};

// The notation of the tips that the format editor's texts show: the application's.
int currentnotation();

// Draws a horizontal dimension arrow with its text and answers the text's rectangle.
void drawIhoriz(wxDC& dc, int x, int y, int length, int tick, wxRect& rect, const wxString& label,
                int alignment, bool withunit, int value = -1);
// A given text y overrides the vertical alignment.
void drawIvert(wxDC& dc, int x, int y, int length, int tick, wxRect& rect, const wxString& label,
               int halign, int valign, int value = -1, std::optional<int> texty = std::nullopt);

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
