#pragma once
// The life cycle of the editors whose values take effect only when applied (pooling, over- and
// underbetting): o&k stores the working values and closes the window, Cancel closes it and drops
// them, a&pply stores them, &default puts the values of new documents into the controls. A store
// that changed something logs its line once in the window's life.

class PoolsDocument;
class wxWindow;

class AppliedValues {
public:
    virtual ~AppliedValues() = default;

    virtual void storevalues() = 0;
    virtual void resetvalues() = 0;
    virtual void logchange() = 0;

    bool m_bChanged = false;
    bool m_bLogged = false;
    // The document was an imported text file when the window loaded its values.
    bool m_bCurrentStatus_IsAnImportedTextfile = false;

protected:
    // Binds o&k, Cancel, a&pply and &default of the panel. For o&k the document (none for the
    // defaults) learns that the values come from the window sourceid.
    void bindappliedbuttons(wxWindow* panel, PoolsDocument* document, int sourceid);
    // A store into the document that changed it: an imported text file becomes the program's own
    // document unless it already was one when the window loaded.
    void leaveimportedtext(PoolsDocument* document) const;
    // Ends a store: when the values had changed, what follows a change, then the log line once.
    template <typename AfterChange> void endstore(AfterChange&& afterchange) {
        if (!m_bChanged)
            return;
        afterchange();
        if (!m_bLogged) {
            logchange();
            m_bLogged = true;
        }
        m_bChanged = false;
    }
};
