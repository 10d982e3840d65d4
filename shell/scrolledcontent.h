#pragma once
// The content of a window that may be larger than the screen: it scrolls where the window has no
// room for all of it and otherwise looks and sizes as a plain panel.

#include <wx/panel.h>
#include <wx/scrolwin.h>

class ScrolledContent : public wxScrolled<wxPanel> {
public:
    ScrolledContent(wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL, const wxString& name = wxT("panel"));

    // What the whole content needs: its sizer's minimum, whether it scrolls now or not.
    wxSize contentsize() const;
    // Where a position the sizers gave lies in the whole content: the sizers lay the content
    // out from the part shown at the time, and it may have been scrolled since.
    wxPoint unscrolled(const wxPoint& laidout) const;

    bool Layout() override;
    // Scrolls with its hidden controls too (HiddenChildrenMovable).
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

protected:
    // The whole content, as a plain panel's: a window sized to it shows no scroll bar, and a
    // sizer or notebook around it learns what it needs unscrolled.
    wxSize DoGetBestSize() const override;
    // The content, or the part of the window beside the scroll bars where that is larger:
    // reckoned from the window's whole size, so that a bar that comes or goes leaves no
    // room to scroll across in the other direction.
    wxSize GetBestVirtualSize() const override;

private:
    void onwheel(wxMouseEvent& event);

    int m_iWheelRotation = 0;
    wxPoint m_LaidOutFrom; // the scroll position of the last layout
};
