#include "scrolledcontent.h"

#include "leastsize.h"
#include "pixelscroll.h"
#include "scrollbars.h"
#include "shellhelpers.h"

#include <wx/sizer.h>

#include <algorithm>

ScrolledContent::ScrolledContent(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
    : ChildrenFollowScroll(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, name) {
    // Scrolled by single pixels, each range ends with the content: scroll steps of several
    // pixels would round the range up and leave blank room past the last control. GTK would
    // move such a range by three pixels a notch of the wheel.
    SetScrollRate(1, 1);
    scrollbywheel(*this, *this, FromDIP(10));
    keepscrollbarsbeside(this);
}

wxSize ScrolledContent::contentsize() const {
    if (wxSizer* sizer = GetSizer())
        return sizer->GetMinSize();
    return wxPanel::DoGetBestSize();
}

wxPoint ScrolledContent::unscrolled(const wxPoint& laidout) const {
    return laidout + m_LaidOutFrom;
}

void ScrolledContent::place(wxWindow* child, const wxRect& whole) const {
    const wxPoint at = CalcScrolledPosition(whole.GetPosition());
    // A child scrolled just past the left or top edge stands at -1, which SetSize would take
    // for "where it is now".
    child->SetSize(at.x, at.y, whole.width, whole.height, wxSIZE_AUTO | wxSIZE_ALLOW_MINUS_ONE);
}

void ScrolledContent::place(wxWindow* child, const wxPoint& whole) const {
    child->Move(CalcScrolledPosition(whole), wxSIZE_USE_EXISTING | wxSIZE_ALLOW_MINUS_ONE);
}

wxRect ScrolledContent::placed(const wxWindow* child) const {
    const wxRect shown = child->GetRect();
    return wxRect(CalcUnscrolledPosition(shown.GetPosition()), shown.GetSize());
}

void ScrolledContent::refreshpart(const wxRect& whole) {
    RefreshRect(wxRect(CalcScrolledPosition(whole.GetPosition()), whole.GetSize()));
}

bool ScrolledContent::Layout() {
    // The library lays the sizer out over the virtual size it took at the last size change;
    // rows shown or hidden since would be squeezed into it, or leave a range past the content.
    // A new virtual size lays the content out again from within.
    if (GetSizer() && !m_bFittingInside) {
        const ScopedGuard fitting(m_bFittingInside);
        FitInside();
    }
    // Scrolled by single pixels: the scroll position is in pixels.
    m_LaidOutFrom = GetViewStart();
    return wxScrolled<wxPanel>::Layout();
}

void ScrolledContent::ScrollWindow(int dx, int dy, const wxRect* rect) {
    const HiddenChildrenMovable movable(this);
    ChildrenFollowScroll::ScrollWindow(dx, dy, rect);
}

wxSize ScrolledContent::DoGetBestSize() const {
    return contentsize();
}

wxSize ScrolledContent::GetBestVirtualSize() const {
    const wxSize content = contentsize();
    const wxSize size = GetSize();
    const wxSize bars = scrollbarbreadths(this);
    const ScrollDirections scrolls = scrolldirections(content, size, bars);
    const wxSize view(size.x - (scrolls.down ? bars.x : 0), size.y - (scrolls.across ? bars.y : 0));
    return wxSize(std::max(view.x, content.x), std::max(view.y, content.y));
}

ContentWithButtons::ContentWithButtons(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel")) {
    Bind(wxEVT_BUTTON, &ContentWithButtons::onbutton, this);
}

void ContentWithButtons::setcontent(ScrolledContent* content) {
    m_pContent = content;
}

void ContentWithButtons::setbuttons(wxSizer* buttons) {
    // The panel's sizer holds only the row, and is laid out by hand below the content.
    SetSizer(buttons);
}

wxSize ContentWithButtons::contentsize() const {
    const wxSize content = m_pContent ? m_pContent->contentsize() : wxSize(0, 0);
    const wxSize buttons = GetSizer() ? GetSizer()->GetMinSize() : wxSize(0, 0);
    return wxSize(std::max(content.x, buttons.x), content.y + buttons.y);
}

bool ContentWithButtons::Layout() {
    const wxSize client = GetClientSize();
    wxSizer* buttons = GetSizer();
    const int row = buttons ? buttons->GetMinSize().y : 0;
    const wxRect above(0, 0, client.x, std::max(client.y - row, 0));
    if (m_pContent) {
        if (m_pContent->GetRect() != above)
            m_pContent->SetSize(above);
        m_pContent->Layout();
    }
    // Laid out after the content, which may have moved the row's spacers to its columns.
    if (buttons)
        buttons->SetDimension(wxPoint(0, above.height), wxSize(client.x, row));
    return true;
}

wxSize ContentWithButtons::DoGetBestSize() const {
    return contentsize();
}

void ContentWithButtons::onbutton(wxCommandEvent& event) {
    auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (m_pContent && source && source->GetParent() == this) {
        // Handled where the content's own controls are; not sent on from there, or it would
        // come back here.
        const wxPropagationDisabler once(event);
        if (m_pContent->GetEventHandler()->ProcessEvent(event))
            return;
    }
    event.Skip();
}
