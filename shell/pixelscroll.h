#pragma once
// Scroll ranges that end with the content. A scrolled window moves by whole scroll units: with a
// unit of n pixels, content that overhangs the window by one pixel scrolls a whole unit, and the
// rest of it is blank space. A window scrolled by the pixel ends exactly with its content; the
// mouse wheel and the arrow keys still move it by a line of the given height, as they did.

class wxScrollHelper;
class wxWindow;

// The window is the scroll helper's own window (a wxScrolledWindow or wxScrolledCanvas).
void scrollbypixels(wxScrollHelper& scrolled, wxWindow& window, int line);
