#include "viewprintout.h"

#include "cmnview.h"
#include "printrange.h"

#include <wx/docview.h>
#include <wx/math.h>

namespace {

constexpr double kScreenDotsPerInch = 96.0;

wxString printouttitle(CmnView* view) {
    wxDocument* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetUserReadableName() : wxString();
}

} // namespace

bool scaletoscreenpixels(wxPrintout& printout) {
    wxDC* dc = printout.GetDC();
    if (!dc || !dc->IsOk())
        return false;
    int printerx = 0, printery = 0;
    printout.GetPPIPrinter(&printerx, &printery);
    int pagewidth = 0, pageheight = 0;
    printout.GetPageSizePixels(&pagewidth, &pageheight);
    int dcwidth = 0, dcheight = 0;
    dc->GetSize(&dcwidth, &dcheight);
    if (pagewidth <= 0 || printerx <= 0 || dcwidth <= 0)
        return false;
    // The preview draws into a bitmap smaller than the printer's page; the first factor makes
    // up for that. A landscape page keeps the same scale down as across, so that an X stays
    // square and a millimetre stays a millimetre.
    const double scale = static_cast<double>(dcwidth) / pagewidth * printerx / kScreenDotsPerInch;
    dc->SetUserScale(scale, scale);
    return true;
}

void shiftpageorigin(wxPrintout& printout, double acrossmm, double downmm) {
    wxDC* dc = printout.GetDC();
    double scalex = 1, scaley = 1;
    dc->GetUserScale(&scalex, &scaley);
    const double unitspermm = kScreenDotsPerInch / 25.4;
    dc->SetDeviceOrigin(wxRound(acrossmm * unitspermm * scalex),
                        wxRound(downmm * unitspermm * scaley));
}

ViewPrintout::ViewPrintout(CmnView* view) : wxPrintout(printouttitle(view)), m_pView(view) {}

void ViewPrintout::OnPreparePrinting() {
    cancelemptypagerange(*this);
}

bool ViewPrintout::OnPrintPage(int page) {
    if (!m_pView || !scaletoscreenpixels(*this))
        return false;
    // The drawing keeps 15 mm from the edges of the paper, which printers cannot reach.
    shiftpageorigin(*this, 15, 15);
    m_pView->drawcontents(GetDC(), true, page - 1);
    return true;
}

void ViewPrintout::GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) {
    *minpage = *maxpage = *frompage = *topage = 1;
}
