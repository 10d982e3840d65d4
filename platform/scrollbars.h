#pragma once
// Scroll bars that stand beside the content: GTK otherwise lays them over it and shows them only
// while the pointer moves there, so that nothing tells a user that a window holds more.

class wxWindow;

// For a window made with wxHSCROLL or wxVSCROLL; the bars still show only where the content is
// larger than the window.
void keepscrollbarsbeside(wxWindow* window);

#include <vector>

// Lays the controls of a scrolled window out anew where they stand. wx moves them by hand when the
// window scrolls and asks GTK to lay them out again, which GTK ignores while it is sizing the
// window: after a scroll that a size change made (a range that shrinks past the position), a
// label or a button kept drawing its text and frame where it stood before, off its place by the
// scroll. Asked once GTK has done sizing, it is heeded.
void layoutchildrenagain(wxWindow* scrolled);

// While it lives, GTK may move the hidden children of a scrolled window: wx shifts every child
// when the window scrolls, and GTK refuses to give a hidden widget a place (a critical message
// for each). They count as shown for that moment but stay unmapped, so none of them draws.
class HiddenChildrenMovable {
public:
    explicit HiddenChildrenMovable(wxWindow* scrolled);
    ~HiddenChildrenMovable();
    HiddenChildrenMovable(const HiddenChildrenMovable&) = delete;
    HiddenChildrenMovable& operator=(const HiddenChildrenMovable&) = delete;

private:
    // For each widget inside the scrolled area (GTK's callback of a container's children).
    static void keepmovable(void* widget, void* self);

    struct Hidden {
        void* widget;
        bool childvisible;
    };
    std::vector<Hidden> m_aHidden;
};
