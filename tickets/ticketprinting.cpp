/*
 * Puts tickets on a printer's device context. drawticketdrawing strokes a ticket's segments and
 * number, and prepareticketpage scales and shifts a page for it. DistributionPrintout counts the
 * pages and sends each one either to the base printout or, while the app prints tickets, to the
 * view's drawcontents with page - 1.
 */
#include "ticketprinting.h"

#include "poolsapp.h"
#include "poolsview.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

void drawticketdrawing(wxDC& dc, const TicketDrawing& drawing) {
    // Keeps the context's pen when it is valid so its other settings survive, then forces width 2
    // and black.
    wxPen pen = dc.GetPen().IsOk() ? dc.GetPen() : *wxBLACK_PEN;
    pen.SetWidth(2);
    pen.SetColour(*wxBLACK);
    dc.SetPen(pen);
    for (const TicketSegment& s : drawing.segments)
        dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
    if (!drawing.number.shown)
        return;
    wxFont font = *wxNORMAL_FONT;
    font.SetPointSize(drawing.number.points);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    if (drawing.number.angle == 0)
        dc.DrawText(drawing.number.text, drawing.number.x, drawing.number.y);
    else
        dc.DrawRotatedText(drawing.number.text, drawing.number.x, drawing.number.y,
                           drawing.number.angle);
}

bool prepareticketpage(wxPrintout& printout) {
    if (!scaletoscreenpixels(printout))
        return false;
    // The marks are measured from a printable area that starts 3.30 mm across and 0.60 mm down
    // from the paper's corner; a page here starts at the corner itself.
    shiftpageorigin(printout, 3.30, 0.60);
    return true;
}

DistributionPrintout::DistributionPrintout(PoolsView* view)
    : ViewPrintout(view), m_pPoolsView(view) {}

int DistributionPrintout::pagecount() const {
    const TicketPaging& paging = m_pPoolsView->paging();
    // Without tips or lines there is still one page.
    if (paging.m_iDisplayedLines <= 0 || paging.m_iLinesPerTicket <= 0)
        return 1;
    const PoolsApp* app = getpoolsapp();
    // Ticket printing puts one ticket on each page. Otherwise the view's tickets per page, at
    // least 1, divide the tickets: 10 lines, 4 per ticket and 2 per page give 9 / 4 / 2 + 1 = 2
    // pages.
    const int perpage =
        app && app->isprintingtickets() ? 1 : std::max(m_pPoolsView->getticketsperpage(), 1);
    return (paging.m_iDisplayedLines - 1) / paging.m_iLinesPerTicket / perpage + 1;
}

bool DistributionPrintout::HasPage(int page) {
    return page >= 1 && page <= pagecount();
}

void DistributionPrintout::GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) {
    *minpage = *frompage = 1;
    *maxpage = *topage = pagecount();
}

bool DistributionPrintout::OnPrintPage(int page) {
    const PoolsApp* app = getpoolsapp();
    // Outside ticket printing, the base printout prints the page.
    if (!app || !app->isprintingtickets())
        return ViewPrintout::OnPrintPage(page);
    if (!prepareticketpage(*this))
        return false;
    // Pages count from 1; the drawing's index counts from 0.
    m_pPoolsView->drawcontents(GetDC(), true, page - 1);
    return true;
}
