/*
 * A gauge that paints itself in full, in either a smooth mode or in blocks of 10 px. Large ranges
 * are divided by a divisor so that positions and range are kept on a smaller scale. setvaluelater
 * and setcolourlater only record a change and mark it as pending when what would be drawn differs;
 * flush turns a pending change into one repaint, and SetValue does both and then repaints at once.
 * The paint handler clears the whole surface, then draws either the filled rectangle or the lit
 * blocks, using the precomputed result when one is waiting.
 */
#include "mygauge.h"

#include <wx/dcclient.h>

BEGIN_EVENT_TABLE(MyGauge, wxGaugeBase)
EVT_PAINT(MyGauge::OnPaint)
END_EVENT_TABLE()

MyGauge::MyGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& pos, const wxSize& size,
                 long style, const wxValidator& validator, const wxString& name) {
    Init();
    Create(parent, id, range, pos, size, style, validator, name);
}

void MyGauge::Init() {
    m_rangeMax = 0;
    m_gaugePos = 0;
    m_bDirty = false;
    m_iDrawnBlocks = -1;
    m_iNewBlocks = 0;
    m_rectDrawn = wxRect(-1, -1, 0, 0);
    m_rectNew = wxRect(0, 0, 0, 0);
    m_iDivisor = 1;
}

bool MyGauge::Create(wxWindow* parent, wxWindowID id, int range, const wxPoint& pos,
                     const wxSize& size, long style, const wxValidator& validator,
                     const wxString& name) {
    // Everything is painted here: no background of the desktop's theme in between.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxGaugeBase::Create(parent, id, range, pos, size, style, validator, name))
        return false;
    SetInitialSize(size);
    return true;
}

// For example, a range of 100000 is above 65535, so the divisor is 15 and the stored range is
// 6666.
int MyGauge::divisorofrange(int range) {
    if (range > 268435455)
        return 65535;
    if (range > 16777215)
        return 4095;
    if (range > 1048575)
        return 255;
    if (range > 65535)
        return 15;
    // A small range after a large one must not be divided down to nothing.
    return 1;
}

void MyGauge::SetRange(int range) {
    m_iDivisor = divisorofrange(range);
    // Values are divided by the same divisor when drawn, so value and range stay on one scale.
    m_rangeMax = range / m_iDivisor;
    Refresh(true);
}

void MyGauge::SetValue(int value) {
    setvaluelater(value);
    // Drawn at once, through the paint handler: a client DC draws nothing on this desktop.
    if (flush())
        Update();
}

void MyGauge::setvaluelater(int value) {
    m_gaugePos = value;
    if (issmooth()) {
        m_rectNew = getfilledrect(value, m_iDivisor, m_rangeMax, GetClientSize(), GetWindowStyle());
        // An unchanged fill, or an unchanged number of blocks, leaves nothing pending, so no
        // repaint is asked for.
        if (m_rectNew == m_rectDrawn)
            return;
    } else {
        m_iNewBlocks = getlitblocks(value, m_iDivisor, m_rangeMax, length(), GetWindowStyle());
        if (m_iNewBlocks == m_iDrawnBlocks)
            return;
    }
    m_bDirty = true;
    m_bPending = true;
}

void MyGauge::setcolourlater(const wxColour& colour) {
    if (GetForegroundColour() == colour)
        return;
    SetForegroundColour(colour);
    m_bPending = true;
}

// Returns whether a repaint was queued; the pending flag is cleared first so that a second flush
// does nothing.
bool MyGauge::flush() {
    if (!m_bPending)
        return false;
    m_bPending = false;
    Refresh(false);
    return true;
}

int MyGauge::length() const {
    const wxSize size = GetClientSize();
    return HasFlag(wxGA_VERTICAL) ? size.y : size.x;
}

wxRect MyGauge::getfilledrect(int value, int divisor, int range, const wxSize& size, long style) {
    if (range == 0)
        return wxRect(-1, -1, 0, 0);
    const bool vertical = (style & wxGA_VERTICAL) != 0;
    const int length = vertical ? size.y : size.x;
    const int rest = range - value / divisor;
    // cut is the unfilled length. With range 100, value 25 and width 101: rest is 75 and cut is
    // 100 * 75 / 100 = 75, so 26 px are filled. The 64-bit product keeps length times rest from
    // overflowing.
    const int cut = static_cast<int>(static_cast<int64_t>(length - 1) * rest / range);
    const bool reverse = (style & MYGAUGE_REVERSE) != 0;
    // MYGAUGE_REVERSE anchors the fill at the far end of the bar instead of the near one.
    if (vertical)
        return reverse ? wxRect(0, 0, size.x, size.y - cut) : wxRect(0, cut, size.x, size.y - cut);
    return reverse ? wxRect(cut, 0, size.x - cut, size.y) : wxRect(0, 0, size.x - cut, size.y);
}

int MyGauge::getlitblocks(int value, int divisor, int range, int length, long style) {
    if (range == 0)
        return -1;
    const int v = value / divisor;
    if ((style & MYGAUGE_FIRSTBLOCK) && range > 5)
        return v <= 1 ? v
                      : static_cast<int>(
                            static_cast<int64_t>(v - 1) * ((length - 3) / 10) / (range - 1) + 1);
    // The bar holds (length - 1) / 10 + 1 blocks, e.g. 11 for 101 px, so 50 of 100 lights 5
    // blocks.
    return static_cast<int>(static_cast<int64_t>((length - 1) / 10 + 1) * v / range);
}

void MyGauge::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    drawgauge(dc);
}

void MyGauge::drawgauge(wxDC& dc) {
    ++m_iDrawCount;
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // A paint always starts on an empty surface here, so the empty part is drawn every time.
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, -2, size.x, size.y + 2);
    if (m_rangeMax == 0) {
        m_bDirty = false;
        return;
    }
    dc.SetBrush(wxBrush(GetForegroundColour()));
    const long style = GetWindowStyle();
    if (issmooth()) {
        const wxRect filled =
            m_bDirty ? m_rectNew : getfilledrect(m_gaugePos, m_iDivisor, m_rangeMax, size, style);
        dc.DrawRectangle(filled);
        m_bDirty = false;
        m_rectDrawn = filled;
        return;
    }
    const int blocks =
        m_bDirty ? m_iNewBlocks : getlitblocks(m_gaugePos, m_iDivisor, m_rangeMax, length(), style);
    m_iDrawnBlocks = blocks;
    m_bDirty = false;
    const bool vertical = HasFlag(wxGA_VERTICAL);
    // Vertical blocks grow up from the bottom and horizontal ones go right from x = -1; each lit
    // block is inset 1 px on both sides, e.g. the first horizontal cell gives x = 0 and width 8.
    wxRect cell = vertical ? wxRect(0, size.y - 11, size.x, 10) : wxRect(-1, 0, 10, size.y);
    for (int b = 0; b < blocks; ++b) {
        wxRect lit = cell;
        if (vertical) {
            // A vertical block reaching past the top is cut so that it starts at y = 1.
            if (lit.y < 1) {
                lit.height += lit.y - 1;
                lit.y = 1;
            }
            lit.y += 1;
            lit.height -= 2;
            cell.y -= 10;
        } else {
            // The last horizontal block is cut so that it ends 1 px before the right edge.
            if (lit.x > size.x - 10)
                lit.width = size.x - 1 - lit.x;
            lit.x += 1;
            lit.width -= 2;
            cell.x += 10;
        }
        if (lit.width > 0 && lit.height > 0)
            dc.DrawRectangle(lit);
    }
}
