#pragma once
// The least size of a window: what its content needs, held as the window's minimum size so that
// the window manager stops a user there.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The client size a window's content needs at least, as layoutwhole lays it out: its sizer's
// minimum, or what its one child needs (the least size the program gave it, its sizer's, a
// notebook's largest page); -1 where nothing tells, wxDefaultSize for content placed by hand.
wxSize leastclientsize(wxTopLevelWindow* window);

// The least size of a drawn, scrolled area (a view, a page preview): room for its scroll bars
// and a piece of what it draws; the rest scrolls.
wxSize leastcanvassize(const wxWindow* canvas);

// The work area of the window's display (the screen less its panels).
wxRect workarea(const wxWindow* window);

// A window's rectangle made no larger than the area and moved as little as puts it inside.
wxRect withinarea(wxRect rect, const wxRect& area);

// The largest client size the window can have on its work area: the area less the decorations
// and bars the window has now.
wxSize clientroom(wxTopLevelWindow* window);

// The directions in which content of that size scrolls in a room, the vertical bar taking room
// from the width. A vertical bar that only the horizontal one makes needed (content wider than
// the room and not quite as high as it) is not told: the room's height is all the view has then,
// and the client and virtual sizes reckoned from these directions come out the same with it or
// without. bars holds the breadth of a vertical bar in x, of a horizontal one in y.
struct ScrollDirections {
    bool across = false;
    bool down = false;
};
ScrollDirections scrolldirections(const wxSize& content, const wxSize& room, const wxSize& bars);

// The breadths of the window's scroll bars: a vertical one's in x, a horizontal one's in y.
wxSize scrollbarbreadths(const wxWindow* window);

// The client size for content of that size in a room: the content where it fits. Where it does
// not, a direction the content overruns is as large as the room (that direction scrolls), and
// the other direction takes the scroll bar's breadth besides the content, as far as the room
// allows. bars holds the breadth of a vertical bar in x, of a horizontal one in y.
wxSize scrolledclientsize(const wxSize& content, const wxSize& room, const wxSize& bars);

// scrolledclientsize for the window's room and its scroll bars.
wxSize reachableclientsize(wxTopLevelWindow* window, const wxSize& content);

// Makes what the content of that client size needs the window's minimum size, with the
// decorations and bars it has now: all of it where the work area has room, otherwise as much
// as the area holds (reachableclientsize; the rest scrolls). The window manager lets no user
// make the window smaller. Cheap when nothing changed; a window whose content is placed by hand
// calls it with what that needs.
void holdleastsize(wxTopLevelWindow* window, const wxSize& client);

// For a window that is no tool frame or dialog of ours: holds its least client size
// (leastclientsize) at every size change.
void holdleastsizeonresize(wxTopLevelWindow* window);
