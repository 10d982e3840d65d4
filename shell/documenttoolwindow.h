#pragma once
// What a pools document needs of each of its tool windows. The windows live in libraries the
// shell does not link; each implements this face beside its frame class, and the document
// keeps one pointer of this type per window. The window tells the document when it closes
// (PoolsDocument::forgettoolwindow) from its close handler, never from its destructor: the
// document may be gone by the time a closed frame is deleted.

class DocumentToolWindow {
public:
    virtual ~DocumentToolWindow();

    // Shows the document's values again after another window changed them.
    virtual void reload() = 0;
    // The document is closing: a window with unsaved input asks the user first and answers
    // false when the user cancels; otherwise the window closes and answers true.
    virtual bool queryclose();
    // After the document showed the new window (a notebook selects its start page here).
    virtual void aftershow() {}
    // A calculation of the document ended: figures are computed again before the next drawing.
    virtual void aftercalculation() {}

    // The window itself; the defaults act on the top-level window this object is.
    virtual void showwindow();
    virtual void raisewindow();
    // Closes by force: the window cannot refuse.
    virtual void closewindow();
    // Deletes a window that is no longer shown.
    virtual void destroywindow();
};
