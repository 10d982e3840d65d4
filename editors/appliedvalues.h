#pragma once
// The editors whose values take effect only when applied (pooling, over- and underbetting): o&k
// stores the working values and closes the window, Cancel closes it and drops them, a&pply
// stores them, &default puts the values of new documents into the controls. A store that changed
// something logs its line once in the window's life. The panel base holds what both panels
// share (the four buttons and their marks, the check box, the keys); the frame base is the tool
// window around such a panel, which never asks when it closes.

#include "documenttoolwindow.h"
#include "scrolledcontent.h"
#include "toolframe.h"

class PoolsDocument;
class wxButton;
class wxCheckBox;
class wxSizer;

class AppliedValuesPanel : public ScrolledContent {
public:
    // For o&k the document (none for the defaults) learns that the values come from the window
    // sourceid. The panel holds the rows; its buttons stand below it in view.
    AppliedValuesPanel(ContentWithButtons* parent, PoolsDocument* document, int sourceid);

    // Rows, names and layout from the document; the working values stay.
    virtual void reload() = 0;
    virtual void storevalues() = 0;
    // The default values into the controls; nothing is stored.
    virtual void resetvalues() = 0;
    virtual void loadvalues() = 0;
    virtual void logchange() = 0;
    virtual wxString helpcommand() const = 0;

    virtual void createcontrols() = 0;
    // The working values follow the controls; with marks the panel shows that it has changes.
    virtual void updatecontrols(bool changemarks) = 0;
    // Escape and F2 of the frame; answers whether the key was used up.
    virtual bool onkey(wxKeyEvent& event) = 0;

    void markchanged();
    void clearchangemarks();

    bool m_bChanged = false;
    bool m_bLogged = false;
    // The document was an imported text file when the window loaded its values.
    bool m_bCurrentStatus_IsAnImportedTextfile = false;

    bool m_bEnabled = false;
    int m_iRows = 0;
    int m_iLines = 0;
    int m_iNotation = 0;

    wxCheckBox* m_pEnable = nullptr;
    wxButton* m_apButtons[4] = {}; // o&k, Cancel, a&pply, &default

protected:
    // The four buttons, each as wide as the widest label a button can show, so that a mark never
    // resizes one. The caller puts them into its sizer and hands it to setbuttonrow.
    void createbuttons();
    // The buttons' sizer as the row below the rows, with a margin of 10 pixels around it.
    void setbuttonrow(wxSizer* buttons);
    // a&pply marked as the default button, o&k without its marks.
    void showchangemarks();
    // The check box's label: the text, and the note of an imported text file while it holds.
    wxString enablelabel(const wxString& text) const;
    // The frame's keys belong to the panel only without modifiers and while no menu is open.
    static bool iswindowkey(const wxKeyEvent& event);
    // A store into the document that changed it: an imported text file becomes the program's own
    // document unless it already was one when the window loaded.
    void leaveimportedtext() const;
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

    PoolsDocument* m_pDocument;

private:
    ContentWithButtons* m_pContent; // the parent: the rows above, the buttons below
};

class AppliedValuesFrame : public ToolFrame, public DocumentToolWindow {
public:
    // The frame with its Help menu (the entry helpid) and icon; the subclass gives it its panel.
    AppliedValuesFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       PoolsDocument* document, int helpid, const wxString& helplabel);

    void reload() override;
    // Follows the panel's size as far as the work area allows (the rest scrolls); the new size
    // is the zoom size.
    void fitpanel();

protected:
    // The panel creates its controls and the frame takes its size.
    void setpanel(AppliedValuesPanel* panel);
    // The owner forgets the window before it goes.
    virtual void forgetframe();

    // The panel's parent: the rows above, the buttons below.
    ContentWithButtons* m_pContent;
    AppliedValuesPanel* m_pPanel = nullptr;
    PoolsDocument* m_pDocument;

private:
    void OnCloseWindow(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
