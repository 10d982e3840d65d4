#include "viewprintout.h"

#include "cmnview.h"

#include <wx/docview.h>
#include <wx/math.h>

namespace {

wxString printouttitle(CmnView* view) {
    wxDocument* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetUserReadableName() : wxString();
}

} // namespace

ViewPrintout::ViewPrintout(CmnView* view) : wxPrintout(printouttitle(view)), m_pView(view) {}

bool ViewPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !m_pView)
        return false;
    MapScreenSizeToPage();
    // The drawing keeps 15 mm from the edges of the paper, which printers cannot reach.
    int ppix = 0, ppiy = 0;
    GetPPIScreen(&ppix, &ppiy);
    OffsetLogicalOrigin(wxRound(ppix * 15 / 25.4), wxRound(ppiy * 15 / 25.4));
    m_pView->drawcontents(dc, true, page - 1);
    return true;
}

void ViewPrintout::GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) {
    *minpage = *maxpage = *frompage = *topage = 1;
}
