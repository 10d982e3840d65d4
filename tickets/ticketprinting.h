#pragma once
// Tickets on paper: the drawing of one ticket put on a device context, and the printout of a
// pools document, which prints its report or, while tickets are printed, one ticket per page.

#include "ticketdrawing.h"
#include "viewprintout.h"

class PoolsView;
class wxDC;

// Draws the marks and the number of a ticket with a black pen two units wide.
void drawticketdrawing(wxDC& dc, const TicketDrawing& drawing);

// Scales a ticket page to the units of the ticket drawing and puts its origin where the marks
// are measured from. False when the page cannot be drawn on.
bool prepareticketpage(wxPrintout& printout);

class DistributionPrintout : public ViewPrintout {
public:
    explicit DistributionPrintout(PoolsView* view);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) override;
    // The pages: the report's, or one per ticket while tickets are printed.
    int pagecount() const;

private:
    PoolsView* m_pPoolsView;
};
