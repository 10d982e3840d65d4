#pragma once
// The content of a window that may be larger than the screen: it scrolls where the window has no
// room for all of it and otherwise looks and sizes as a plain panel. A window with buttons keeps
// them in a row below the scrolled part, in view whatever is scrolled.

#include "scrollbars.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>

class wxSizer;

// A scrolled window whose children stand at places of their own in its content: they follow every
// move of the scroll, also one that a new size makes. A range that shrinks past the position moves
// it; where the whole content then comes into view, the library sets the position to the start
// without moving the children, and where it moves them, it does so while GTK sizes the window,
// which draws them where they stood until they are laid out again.
template <typename Scrolled> class ChildrenFollowScroll : public Scrolled {
public:
    using Scrolled::Scrolled;

    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override {
        Scrolled::ScrollWindow(dx, dy, rect);
        m_ChildrenFrom -= wxPoint(dx, dy);
    }

    void AdjustScrollbars() override {
        const wxPoint before = this->GetViewStart();
        Scrolled::AdjustScrollbars();
        const wxPoint now = this->GetViewStart();
        if (now != m_ChildrenFrom)
            this->ScrollWindow(m_ChildrenFrom.x - now.x, m_ChildrenFrom.y - now.y);
        if (now != before && !m_bLayoutChildrenAsked) {
            m_bLayoutChildrenAsked = true;
            this->CallAfter([this] {
                m_bLayoutChildrenAsked = false;
                layoutchildrenagain(this);
            });
        }
    }

private:
    // The scroll position the children were last moved to; scrolled by single pixels.
    wxPoint m_ChildrenFrom;
    bool m_bLayoutChildrenAsked = false;
};

// Content that is laid out whole and scrolls where its window gives it less room.
class WholeContent {
public:
    virtual ~WholeContent() = default;
    // What the whole content needs, unscrolled.
    virtual wxSize contentsize() const = 0;
};

class ScrolledContent : public ChildrenFollowScroll<wxScrolled<wxPanel>>, public WholeContent {
public:
    ScrolledContent(wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL, const wxString& name = wxT("panel"));

    // Its sizer's minimum, whether it scrolls now or not.
    wxSize contentsize() const override;
    // Where a position the sizers gave lies in the whole content: the sizers lay the content
    // out from the part shown at the time, and it may have been scrolled since.
    wxPoint unscrolled(const wxPoint& laidout) const;
    // Children placed by hand and parts drawn anew: a child's place and a part to draw count
    // from the part shown, these take and tell them in the whole content, wherever it is
    // scrolled to. A width or height of -1 is the child's best, as with SetSize.
    void place(wxWindow* child, const wxRect& whole) const;
    void place(wxWindow* child, const wxPoint& whole) const;
    wxRect placed(const wxWindow* child) const;
    void refreshpart(const wxRect& whole);

    // The scroll ranges follow the content first: content that grew or shrank while the window
    // kept its size is laid out whole, and its range ends with it.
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
    wxPoint m_LaidOutFrom; // the scroll position of the last layout
    bool m_bFittingInside = false;
};

// Scrolled content above a row of buttons that stays in view: the content takes what the row
// leaves of the window. Made first, then the content with this as its parent and the buttons
// with this as theirs. The buttons act for the content: their clicks reach its handlers as if
// they were its own controls'.
class ContentWithButtons : public wxPanel, public WholeContent {
public:
    explicit ContentWithButtons(wxWindow* parent);

    void setcontent(ScrolledContent* content);
    ScrolledContent* getcontent() const { return m_pContent; }
    // The row's sizer, its margins included; its windows are children of this panel.
    void setbuttons(wxSizer* buttons);

    // The whole content above the row.
    wxSize contentsize() const override;
    bool Layout() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void onbutton(wxCommandEvent& event);

    ScrolledContent* m_pContent = nullptr;
};
