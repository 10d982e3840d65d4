#pragma once
// Scroll bars that stand beside the content: GTK otherwise lays them over it and shows them only
// while the pointer moves there, so that nothing tells a user that a window holds more.

class wxWindow;

// For a window made with wxHSCROLL or wxVSCROLL; the bars still show only where the content is
// larger than the window.
void keepscrollbarsbeside(wxWindow* window);
