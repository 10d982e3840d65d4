#include "scrolledcontent.h"

#include "scrollbars.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

ScrolledContent::ScrolledContent(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
    : wxScrolled<wxPanel>(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, name) {
    // Scrolled by single pixels, each range ends with the content: scroll steps of several
    // pixels would round the range up and leave blank room past the last control.
    SetScrollRate(1, 1);
    keepscrollbarsbeside(this);
    Bind(wxEVT_MOUSEWHEEL, &ScrolledContent::onwheel, this);
}

wxSize ScrolledContent::contentsize() const {
    if (wxSizer* sizer = GetSizer())
        return sizer->GetMinSize();
    return wxPanel::DoGetBestSize();
}

wxPoint ScrolledContent::unscrolled(const wxPoint& laidout) const {
    return laidout + m_LaidOutFrom;
}

bool ScrolledContent::Layout() {
    // Scrolled by single pixels: the scroll position is in pixels.
    m_LaidOutFrom = GetViewStart();
    return wxScrolled<wxPanel>::Layout();
}

void ScrolledContent::ScrollWindow(int dx, int dy, const wxRect* rect) {
    const HiddenChildrenMovable movable(this);
    wxScrolled<wxPanel>::ScrollWindow(dx, dy, rect);
}

wxSize ScrolledContent::DoGetBestSize() const {
    return contentsize();
}

wxSize ScrolledContent::GetBestVirtualSize() const {
    const wxSize content = contentsize();
    const wxSize size = GetSize();
    const wxSize bars(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                      wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
    bool down = false;
    bool across = false;
    for (int pass = 0; pass < 2; ++pass) {
        down = content.y > size.y - (across ? bars.y : 0);
        across = content.x > size.x - (down ? bars.x : 0);
    }
    const wxSize view(size.x - (down ? bars.x : 0), size.y - (across ? bars.y : 0));
    return wxSize(std::max(view.x, content.x), std::max(view.y, content.y));
}

void ScrolledContent::onwheel(wxMouseEvent& event) {
    // GTK would move a pixel scroll range by three pixels a notch.
    const bool vertical = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
    const wxSize hidden = GetVirtualSize() - GetClientSize();
    if ((vertical ? hidden.y : hidden.x) <= 0 || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    m_iWheelRotation += event.GetWheelRotation();
    const int notches = m_iWheelRotation / event.GetWheelDelta();
    m_iWheelRotation -= notches * event.GetWheelDelta();
    const int step = notches * std::max(event.GetLinesPerAction(), 1) * FromDIP(10);
    wxPoint at = GetViewStart();
    if (vertical)
        at.y -= step;
    else
        at.x += step;
    Scroll(std::max(at.x, 0), std::max(at.y, 0));
}
