#include "ticketformatview.h"

#include "cmnapp.h"
#include "commandids.h"
#include "dimensionlayout.h"
#include "docmanager.h"
#include "extramarksselection.h"
#include "formateditor.h"
#include "framemanager.h"
#include "mainframe.h"
#include "numbers.h"
#include "printrange.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "ticketdrawing.h"
#include "ticketformatdocument.h"
#include "ticketprinting.h"

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <algorithm>
#include <optional>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(TicketFormatView, wxView);

BEGIN_EVENT_TABLE(TicketFormatView, wxView)
EVT_MENU(ID_FE_TESTPRINT, TicketFormatView::onprint)
EVT_MENU(ID_FE_TESTPRINTPREVIEW, TicketFormatView::onprintpreview)
END_EVENT_TABLE()

namespace {

// One pixel of the drawing is 0.35 mm; the ticket's left edge stands 6 mm right of the origin.
constexpr int scale = 35;
constexpr int leftofticket = 600;
int iTopOfTicket = 3500;
int iMindestTopOfTicket = 3500;

int px(int units) {
    return units / scale;
}

wxString withoutampersand(const wxString& text, bool all) {
    wxString result = text;
    result.Replace(wxT("&"), wxString(), all);
    return result;
}

bool usepoint() {
    CmnApp* app = getcmnapp();
    return !(app && app->options().bDecimalComma);
}

} // namespace

int currentnotation() {
    CmnApp* app = getcmnapp();
    return app ? app->options().iNotation : 0;
}

namespace {

wxString millimetres(int value, bool withunit) {
    wxString text;
    int2stringwithunit(text, static_cast<unsigned>(std::abs(value)),
                       withunit ? wxString(wxT(" mm")) : wxString(), 2, 100, usepoint());
    return text;
}

// The text of a horizontal dimension arrow.
wxString horizontaltext(const wxString& label, int value, bool withunit) {
    wxString text = label;
    if (!text.empty())
        text << wxT(": ");
    text << millimetres(value, withunit);
    return withoutampersand(text, true);
}

wxRect drawfeitems(wxDC& dc, const wxString& text, const wxRect& previous) {
    const wxString shown = withoutampersand(text, false);
    const wxSize extent = dc.GetTextExtent(shown);
    const wxRect rect(previous.GetRight() + 1 + 11, previous.y, extent.x, extent.y);
    dc.DrawText(shown, rect.x, rect.y);
    return rect;
}

// A small arrow of 16 x 16 pixels pointing up (0), right, down or left (3): the side with which
// the ticket goes into the printer.
void drawdirection(wxDC& dc, int x, int y, int direction) {
    const wxPen old = dc.GetPen();
    dc.SetPen(wxPen(wxColour(0, 160, 0), 2));
    const wxPoint centre(x + 8, y + 8);
    static const wxPoint tips[4] = {{0, -7}, {7, 0}, {0, 7}, {-7, 0}};
    const wxPoint tip = centre + tips[direction & 3];
    const wxPoint tail = centre - tips[direction & 3];
    dc.DrawLine(tail, tip);
    const wxPoint side(tips[direction & 3].y / 2, -tips[direction & 3].x / 2);
    const wxPoint back((tip.x + centre.x) / 2, (tip.y + centre.y) / 2);
    dc.DrawLine(tip, back + side);
    dc.DrawLine(tip, back - side);
    dc.SetPen(old);
}

// Three short bars left, centred or right in a box of 16 x 16: where the ticket lies in the
// printer's paper path.
void drawjustification(wxDC& dc, int x, int y, int justification) {
    const wxPen old = dc.GetPen();
    dc.SetPen(wxPen(wxColour(0, 160, 0), 2));
    dc.DrawLine(x + 1, y + 15, x + 15, y + 15);
    const int start = x + 1 + std::clamp(justification, 0, 2) * 4;
    for (int row = 0; row < 3; ++row)
        dc.DrawLine(start, y + 3 + 4 * row, start + 6, y + 3 + 4 * row);
    dc.SetPen(old);
}

void drawx(wxDC& dc, int cx, int cy, int size) {
    const int h = size / 2;
    dc.DrawLine(px(cx - h), px(cy - h), px(cx + h), px(cy + h));
    dc.DrawLine(px(cx - h), px(cy + h), px(cx + h), px(cy - h));
}

// The X's of the cells in one pen: the editor redraws hundreds of them after every change, which
// the toolkit strokes far quicker as one path than line by line.
class XBatch {
public:
    explicit XBatch(wxDC& dc) : m_dc(dc) {}
    ~XBatch() { flush(); }
    XBatch(const XBatch&) = delete;
    XBatch& operator=(const XBatch&) = delete;

    void add(int cx, int cy, int size) {
        const int h = size / 2;
        segment(px(cx - h), px(cy - h), px(cx + h), px(cy + h));
        segment(px(cx - h), px(cy + h), px(cx + h), px(cy - h));
    }
    void flush() {
        if (m_begins.empty())
            return;
        if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) {
            gc->SetPen(m_dc.GetPen());
            gc->StrokeLines(m_begins.size(), m_begins.data(), m_ends.data());
        } else {
            for (size_t i = 0; i < m_begins.size(); ++i)
                m_dc.DrawLine(wxRound(m_begins[i].m_x), wxRound(m_begins[i].m_y),
                              wxRound(m_ends[i].m_x), wxRound(m_ends[i].m_y));
        }
        m_begins.clear();
        m_ends.clear();
    }

private:
    void segment(int x1, int y1, int x2, int y2) {
        m_begins.emplace_back(x1, y1);
        m_ends.emplace_back(x2, y2);
    }

    wxDC& m_dc;
    std::vector<wxPoint2DDouble> m_begins;
    std::vector<wxPoint2DDouble> m_ends;
};

} // namespace

FormatHit findhit(const FormatHitRects& rects, const wxPoint& point, int matches, int lines) {
    for (int i = 0; i < 6; ++i)
        if (rects.header[i].Contains(point))
            return {i + 1, 0};
    if (rects.xsize.Contains(point))
        return {7, 0};
    if (rects.xspace.Contains(point))
        return {8, 0};
    if (rects.totallength.Contains(point) || rects.totalheight.Contains(point))
        return {-1, 0};
    for (int i = 0; i < 4; ++i)
        if (rects.side[i].Contains(point))
            return {10, i};
    for (int i = 0; i < matches - 1 && i < 19; ++i)
        if (rects.matchspace[i].Contains(point))
            return {12, i};
    for (int j = 0; j < lines - 1 && j < 13; ++j)
        if (rects.linespace[j].Contains(point))
            return {14, j};
    return {};
}

void drawIhoriz(wxDC& dc, int x, int y, int length, int tick, wxRect& rect, const wxString& label,
                int alignment, bool withunit, int value) {
    const int end = x + length / scale;
    dc.DrawLine(x, y, end, y);
    dc.DrawLine(x, y - tick, x, y + tick);
    dc.DrawLine(end, y - tick, end, y + tick);
    const wxString text = horizontaltext(label, value >= 0 ? value : std::abs(length), withunit);
    const wxSize extent = dc.GetTextExtent(text);
    int tx = std::min(x, end) + (std::abs(end - x) - extent.x) / 2;
    if (alignment < 0)
        tx = std::min(x, end) + 2;
    else if (alignment > 0)
        tx = std::max(x, end) - extent.x - 2;
    tx = std::max(tx, 0);
    const int ty = length >= 0 ? y - tick - extent.y : y + tick;
    dc.DrawText(text, tx, ty);
    rect = wxRect(tx, ty, extent.x, extent.y);
}

void drawIvert(wxDC& dc, int x, int y, int length, int tick, wxRect& rect, const wxString& label,
               int halign, int valign, int value, std::optional<int> texty) {
    const int end = y + length / scale;
    dc.DrawLine(x, y, x, end);
    dc.DrawLine(x - tick, y, x + tick, y);
    dc.DrawLine(x - tick, end, x + tick, end);
    const wxString text =
        withoutampersand(wxString::Format(wxT("%s: %s"), label,
                                          millimetres(value >= 0 ? value : std::abs(length), true)),
                         true);
    const wxSize extent = dc.GetTextExtent(text);
    int tx = x - extent.x / 2;
    if (halign == -1)
        tx = x - tick;
    else if (halign == 1)
        tx = x + tick - extent.x;
    else if (halign == 2)
        tx = x + tick + 3;
    int ty = std::min(y, end) + (std::abs(end - y) - extent.y) / 2;
    if (valign < 0)
        ty = std::min(y, end) - extent.y;
    else if (valign > 0)
        ty = std::max(y, end);
    if (texty)
        ty = *texty;
    tx = std::max(tx, 0);
    dc.DrawText(text, tx, ty);
    rect = wxRect(tx, ty, extent.x, extent.y);
}

TicketFormatDocument* TicketFormatView::format() const {
    return dynamic_cast<TicketFormatDocument*>(GetDocument());
}

bool TicketFormatView::OnCreate(wxDocument* document, long) {
    MainFrame* main = GetMainFrame();
    m_pEditor = main ? dynamic_cast<FormatEditor*>(main->m_pFormatEditor) : nullptr;
    if (m_pEditor) {
        SetFrame(m_pEditor);
        m_pEditor->getpanel()->setview(this);
    }
    Activate(true);
    if (m_pEditor && document->GetCommandProcessor()) {
        document->GetCommandProcessor()->SetEditMenu(m_pEditor->geteditmenu());
        document->GetCommandProcessor()->Initialize();
    }
    if (document->GetFilename().empty())
        logmessage(_("New format document created"));
    else
        logmessage(_("Format file %s opened for editing"), document->GetFilename());
    return true;
}

void TicketFormatView::OnChangeFilename() {
    if (!m_pEditor || !GetDocument())
        return;
    m_pEditor->SetTitle(
        wxString::Format(wxT("%s - %s"), _("Format Editor"), GetDocument()->GetUserReadableName()));
    if (CmnApp* app = getcmnapp())
        if (FrameManager* frames = app->getframemanager())
            frames->updatewindowmenus(0);
}

void TicketFormatView::OnUpdate(wxView*, wxObject*) {
    if (m_pEditor)
        m_pEditor->getpanel()->Refresh(true);
}

bool TicketFormatView::OnClose(bool) {
    TicketFormatDocument* document = format();
    if (document && !document->Close())
        return false;
    if (m_pEditor) {
        if (document && document->wassaved())
            m_pEditor->askforprintformat(document->GetFilename());
        TicketDrawingPanel* panel = m_pEditor->getpanel();
        panel->clearhits();
        panel->setview(nullptr);
        panel->Refresh(true);
        m_pEditor->SetTitle(wxGetTranslation(strFeFrameTitle));
        m_pEditor = nullptr;
    }
    SetFrame(nullptr);
    Activate(false);
    if (CmnApp* app = getcmnapp())
        if (FrameManager* frames = app->getframemanager())
            frames->updatewindowmenus(0);
    return true;
}

void TicketFormatView::OnDraw(wxDC* pdc) {
    TicketFormatDocument* f = format();
    if (!f || !pdc)
        return;
    wxDC& dc = *pdc;
    FormatHitRects rects;
    wxFont font = *wxSMALL_FONT;
    font.SetPointSize(font.GetPointSize() + 2);
    font.SetStyle(wxFONTSTYLE_NORMAL);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    wxPen pen = dc.GetPen();
    pen.SetWidth(2);
    pen.SetColour(*wxBLACK);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const int mode = f->getdisplay();
    const int sx = f->m_iXSpace;
    const wxColour tipcolours[3] = {*wxBLACK, *wxBLUE, wxColour(0, 160, 0)};
    const int order = std::clamp(f->m_iTipsOrder, 0, 5);

    // Header.
    wxRect orderrect;
    int samplesx = 0, samplesy = 0;
    if (mode == 0) {
        const int h = dc.GetCharHeight();
        wxString text = withoutampersand(_("Insert Directi&on"), false) + wxT(": ");
        int width = dc.GetTextExtent(text).x;
        dc.DrawText(text, 20, 20);
        rects.header[0] = wxRect(20, 20, width + 16, 16);
        drawdirection(dc, 20 + width, 20, f->m_iDirection);
        text = withoutampersand(_("&Justification"), false) + wxT(": ");
        width = dc.GetTextExtent(text).x;
        const int jx = rects.header[0].GetRight() + 1 + 11;
        dc.DrawText(text, jx, 20);
        rects.header[1] = wxRect(jx, 20, width + 16, 16);
        drawjustification(dc, jx + width, 20, f->m_iJustification);
        wxString percent;
        makeperzentstring(percent, f->m_iRatio, 10, false, usepoint(), 1);
        rects.header[2] = drawfeitems(
            dc, wxString::Format(wxT("%s: %s"), _("Output R&atio"), percent), rects.header[1]);
        rects.header[3] = drawfeitems(
            dc, wxString::Format(wxT("%s: %d"), _("&Matches"), f->m_iMatches), rects.header[2]);
        rects.header[4] = drawfeitems(dc, wxString::Format(wxT("%s: %d"), _("&Lines"), f->m_iLines),
                                      rects.header[3]);
        const wxString ordertext =
            withoutampersand(wxString::Format(wxT("%s: %s -> "), _("Tips Ord&er"),
                                              tipsorderlabel(order, currentnotation())),
                             false);
        const wxSize extent = dc.GetTextExtent(ordertext);
        orderrect = wxRect(rects.header[1].GetRight() + 1 + 11, 42, extent.x, extent.y);
        dc.DrawText(ordertext, orderrect.x, orderrect.y);
        samplesx = orderrect.GetRight() + 1;
        samplesy = 42 + extent.y / 2;
        orderrect.width += 3 * sx / scale;
        rects.header[5] = orderrect;
        iTopOfTicket = (82 + h) * scale;
        iMindestTopOfTicket = 105 * h + 3 * f->m_iXSize + 1470;
    }

    // The ticket.
    const int left = f->m_aiSide[3], top = f->m_aiSide[0];
    const int right = f->m_aiSide[1], bottom = f->m_aiSide[2];
    if (top + iTopOfTicket < iMindestTopOfTicket)
        iTopOfTicket = iMindestTopOfTicket;
    int cellswidth = 2 * sx;
    for (int i = 0; i < f->m_iLines - 1; ++i)
        cellswidth += 2 * sx + f->m_aiLineSpace[i];
    int cellsheight = 0;
    for (int i = 0; i < f->m_iMatches - 1; ++i)
        cellsheight += f->m_aiMatchSpace[i];
    const int W = left + cellswidth + right;
    const int H = top + cellsheight + bottom;
    const int x0 = leftofticket, y0 = iTopOfTicket;
    f->m_dialogAnchor = wxPoint(px(x0 + W), px(y0));
    dc.DrawRectangle(px(x0), px(y0), px(W), px(H));
    const int margin = f->m_iXSize / 2 + 55;
    dc.DrawRectangle(px(x0 + left - margin), px(y0 + top - margin), px(cellswidth + 2 * margin),
                     px(cellsheight + 2 * margin));
    {
        int x = x0 + left;
        for (int e = 0; e < f->m_iLines - 1; ++e) {
            const int middle = x + 2 * sx + f->m_aiLineSpace[e] / 2;
            dc.DrawLine(px(middle), px(y0 + top - margin), px(middle),
                        px(y0 + top + cellsheight + margin));
            x += 2 * sx + f->m_aiLineSpace[e];
        }
    }

    // Marks of every cell.
    for (int tip = 0; tip < 3; ++tip) {
        pen.SetColour(mode == 0 ? tipcolours[tip] : *wxLIGHT_GREY);
        dc.SetPen(pen);
        const int column = aiTipsOrder[order][tip];
        int y = y0 + top;
        XBatch cells(dc);
        for (int m = 0; m < f->m_iMatches; ++m) {
            int x = x0 + left;
            for (int e = 0; e < f->m_iLines; ++e) {
                cells.add(x + sx * column, y, f->m_iXSize);
                if (e < f->m_iLines - 1)
                    x += 2 * sx + f->m_aiLineSpace[e];
            }
            if (m < f->m_iMatches - 1)
                y += f->m_aiMatchSpace[m];
        }
        cells.flush();
        if (mode == 0)
            drawx(dc, (samplesx * scale) + sx * column + sx / 2, samplesy * scale, f->m_iXSize);
    }

    // Extra marks. The group and the mark the open editor works on come last, in their own
    // colours, so that the user sees which of the marks the fields hold.
    if (f->m_pDisplayGroups) {
        int selectedgroup = -1, selectedmark = -1;
        if (mode == 1 && m_pEditor && m_pEditor->m_pExtraMarksEditor) {
            selectedgroup = m_pEditor->m_pExtraMarksEditor->m_iGroup;
            selectedmark = m_pEditor->m_pExtraMarksEditor->m_iMark;
        } else if (mode == 2 && m_pEditor && m_pEditor->m_pSelectionDialog) {
            selectedgroup = m_pEditor->m_pSelectionDialog->getgroupchoice()->GetSelection();
        }
        const ArrayOfEMGs& groups = *f->m_pDisplayGroups;
        auto drawgroup = [&](int g, int skipmark) {
            const ArrayOfExtraMarks& marks = groups[static_cast<size_t>(g)]->m_aMarks;
            for (size_t m = 0; m < marks.size(); ++m) {
                if (static_cast<int>(m) == skipmark)
                    continue;
                const ExtraMark& mark = *marks[m];
                wxColour colour = *wxLIGHT_GREY;
                if (mode == 2 && g == selectedgroup)
                    colour = mark.m_ucCurrentState ? *wxRED : wxColour(238, 130, 238);
                else if (mode == 2 && mark.m_ucCurrentState)
                    colour = *wxBLACK;
                else if (mode == 1)
                    colour = g == selectedgroup ? wxColour(238, 130, 238) : wxColour(0, 160, 0);
                pen.SetColour(colour);
                dc.SetPen(pen);
                drawx(dc, x0 + mark.m_iHorizontal, y0 + mark.m_iVertical, mark.m_iSize);
            }
        };
        const int count = static_cast<int>(groups.size());
        for (int g = 0; g < count; ++g)
            if (g != selectedgroup)
                drawgroup(g, -1);
        if (selectedgroup >= 0 && selectedgroup < count) {
            const ArrayOfExtraMarks& marks = groups[static_cast<size_t>(selectedgroup)]->m_aMarks;
            drawgroup(selectedgroup, selectedmark);
            if (selectedmark >= 0 && selectedmark < static_cast<int>(marks.size())) {
                const ExtraMark& mark = *marks[static_cast<size_t>(selectedmark)];
                pen.SetColour(*wxRED);
                dc.SetPen(pen);
                drawx(dc, x0 + mark.m_iHorizontal, y0 + mark.m_iVertical, mark.m_iSize);
            }
        }
    }

    // Dimensions.
    if (mode == 0) {
        pen.SetColour(*wxRED);
        dc.SetPen(pen);
        dc.SetTextForeground(*wxRED);
        const int tick = 4;
        drawIvert(dc, orderrect.GetRight() + 8, samplesy - px(f->m_iXSize) / 2, f->m_iXSize, tick,
                  rects.xsize, _("Size of '&X'"), 2, 0);
        const int cellsbottom = px(y0 + top + cellsheight + margin) + 14;
        drawIhoriz(dc, px(x0 + left), cellsbottom + 14, sx, tick, rects.xspace,
                   _("Space &between 'X's"), -1, true);
        const int midx = px(x0 + W / 3);
        const int h = dc.GetCharHeight();
        // The side arrows stand below the cells, where no mark hides their texts; on a narrow
        // ticket the right one moves below the left one.
        const int rightstart = px(x0 + left + cellswidth);
        const int rightend = rightstart + right / scale;
        const SideArrowRows rows = sidearrowrows(
            cellsbottom + 36,
            px(x0) + 2 + dc.GetTextExtent(horizontaltext(_("Space to &Left"), left, true)).x,
            rightend - 2 - dc.GetTextExtent(horizontaltext(_("Space to &Right"), right, true)).x, h,
            tick);
        drawIhoriz(dc, rightstart, rows.righty, right, tick, rects.side[1], _("Space to &Right"), 1,
                   true);
        drawIhoriz(dc, px(x0), rows.lefty, left, tick, rects.side[3], _("Space to &Left"), -1,
                   true);
        // The arrows and texts below the cells, which the bottom side's text keeps clear of.
        const int busytop = rects.xspace.GetTop();
        const int busybottom = std::max(rows.lefty, rows.righty) + tick;
        const int bottomfrom = px(y0 + top + cellsheight);
        drawIvert(
            dc, midx, bottomfrom, bottom, tick, rects.side[2], _("Space to &Bottom"), 2, 0, -1,
            besidetexty(bottomfrom, bottomfrom + bottom / scale, h, busytop, busybottom, false));
        // The top side's arrow runs over a line's middle mark, clear of the line spaces'
        // dimensions between the lines; its text goes above the ticket when it would meet them.
        std::vector<int> middlemarks;
        {
            int x = x0 + left + sx;
            for (int e = 0; e < f->m_iLines; ++e) {
                middlemarks.push_back(px(x));
                if (e < f->m_iLines - 1)
                    x += 2 * sx + f->m_aiLineSpace[e];
            }
        }
        const int topx =
            middlemarknearest(middlemarks.data(), static_cast<int>(middlemarks.size()), midx);
        const int spacerow = px(y0 + top - margin) - 8;
        drawIvert(
            dc, topx, px(y0), top, tick, rects.side[0], _("Space to &Top"), 2, 0, -1,
            besidetexty(px(y0), px(y0) + top / scale, h, spacerow - tick, spacerow + tick, true));
        const int spacex = px(x0 + left + cellswidth + margin) + 8;
        int y = y0 + top;
        for (int m = 0; m < f->m_iMatches - 1; ++m) {
            const int space = f->m_aiMatchSpace[m];
            const wxFont saved = dc.GetFont();
            if (px(space) < dc.GetCharHeight()) {
                wxFont small = saved;
                small.SetPixelSize(wxSize(0, std::max(1, px(space))));
                dc.SetFont(small);
            }
            wxRect rect;
            drawIvert(dc, spacex, px(y), space, 2, rect,
                      wxString::Format(wxT("%d - %d"), m + 1, m + 2), 2, 0);
            rects.matchspace[m] = rect;
            dc.SetFont(saved);
            y += space;
        }
        int x = x0 + left;
        const int spacey = spacerow;
        for (int e = 0; e < f->m_iLines - 1; ++e) {
            const int from = x + 2 * sx;
            const int length = f->m_aiLineSpace[e];
            dc.DrawLine(px(from), spacey, px(from + length), spacey);
            dc.DrawLine(px(from), spacey - tick, px(from), spacey + tick);
            dc.DrawLine(px(from + length), spacey - tick, px(from + length), spacey + tick);
            rects.linespace[e] = wxRect(px(from), spacey - 6, std::max(4, px(length)), 12);
            x += 2 * sx + length;
        }
        pen.SetColour(*wxBLACK);
        dc.SetPen(pen);
        dc.SetTextForeground(*wxBLACK);
        // Below the ticket's edge and below everything drawn under the cells.
        int lowest = px(y0 + H);
        for (const wxRect& below : {rects.xspace, rects.side[1], rects.side[2], rects.side[3]})
            lowest = std::max(lowest, below.GetBottom() + 1);
        lowest = std::max(lowest, std::max(rows.lefty, rows.righty) + tick);
        drawIhoriz(dc, px(x0), totallengthy(lowest, h, tick), W, tick, rects.totallength,
                   _("Total Length"), 0, true, W);
        int heightx = px(x0 + W) + 14;
        for (int m = 0; m < f->m_iMatches - 1; ++m)
            heightx = std::max(heightx, rects.matchspace[m].GetRight() + 12);
        drawIvert(dc, heightx, px(y0), H, tick, rects.totalheight, _("Total Height"), 2, 0, H);
    }

    // The ticket number's sample.
    if (f->m_pDisplayNumbering && f->m_pDisplayNumbering->print) {
        const TicketNumberingData& numbering = *f->m_pDisplayNumbering;
        wxFont numberfont = *wxNORMAL_FONT;
        numberfont.SetPointSize(numbering.fontsize);
        dc.SetFont(numberfont);
        dc.SetTextForeground(mode == 0 ? *wxLIGHT_GREY : mode == 3 ? *wxRED : *wxBLACK);
        dc.DrawText(numbering.format == 1 ? wxT("123/456") : wxT("123"),
                    px(numbering.horizontal + x0), px(numbering.vertical + y0));
        dc.SetTextForeground(*wxBLACK);
    }
    dc.SetFont(font);

    if (mode == 0 && m_pEditor)
        m_pEditor->getpanel()->sethits(rects);
}

wxPrintout* TicketFormatView::OnCreatePrintout() {
    return new TicketFormatPrintout(this);
}

void TicketFormatView::drawtestprint(wxDC* dc) {
    TicketFormatDocument* f = format();
    if (!f || !dc)
        return;
    TicketInput input;
    input.format = f;
    input.linesperticket = f->m_iLines;
    input.displayedlines = f->m_iLines;
    input.matchrows = f->m_iMatches;
    input.extramarks = f->m_pDisplayGroups;
    input.numbering = f->m_pDisplayNumbering;
    TicketDrawing drawing;
    paintqpx(input, drawing);
    drawticketdrawing(*dc, drawing);
}

void TicketFormatView::onprint(wxCommandEvent& event) {
    if (m_bGuard || !m_pEditor)
        return;
    ScopedGuard guard(m_bGuard);
    m_pEditor->getformatmanager()->OnPrint(event);
}

void TicketFormatView::onprintpreview(wxCommandEvent& event) {
    if (m_bGuard || !m_pEditor || !format())
        return;
    ScopedGuard guard(m_bGuard);
    // The manager raises the format's open preview or opens one, which registers itself with
    // the format and leaves it again as it closes.
    m_pEditor->getformatmanager()->onprintpreview(event);
}

TicketFormatPrintout::TicketFormatPrintout(TicketFormatView* view)
    : wxPrintout(_("Testprint")), m_pView(view) {}

void TicketFormatPrintout::GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) {
    *minpage = *frompage = 1;
    *maxpage = *topage = 1;
}

void TicketFormatPrintout::OnPreparePrinting() {
    cancelemptypagerange(*this);
}

bool TicketFormatPrintout::OnPrintPage(int page) {
    // As the tickets themselves, so that the test print shows where the marks will land.
    if (page != 1 || !m_pView || !prepareticketpage(*this))
        return false;
    m_pView->drawtestprint(GetDC());
    return true;
}
