#pragma once
// Frame base of the tool windows, the dialog base that may refuse Escape, and the process-wide
// flag that tells key handlers a menu is pulled down.

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/weakref.h>

// Tells the window manager which tool window is active, and keeps the keyboard focus in the window
// (keepfocus).
class ToolFrame : public wxFrame {
public:
    ToolFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);

    // The first show keeps the client size the window was given (keepclientsize).
    bool Show(bool show = true) override;
    // The content is never laid out smaller than it needs (layoutwhole).
    bool Layout() override;
    // A window made insensitive (while another window runs modally, or a calculation) loses its
    // keyboard focus; sensitive again, it gets it back (keepfocus).
    bool Enable(bool enable = true) override;

protected:
    // The menu bar of a tool window: the window list, then a Help menu of one entry (F1).
    void createhelpmenubar(int helpid, const wxString& helplabel);

    void onactivate(wxActivateEvent& event);

private:
    void onchildfocus(wxChildFocusEvent& event);
    // The toolkit forgets the control with the focus of a window that is made insensitive, and of
    // one whose focused control is hidden or disabled while another window is active; the window
    // would come back active with no control that takes a key, so that neither Escape nor a
    // window's own keys reach it. Active again (or sensitive again while active) with no control
    // given the focus, the window gives it back to the control that had it last, or where that is
    // gone, hidden or disabled, to the default button.
    void keepfocus();

    wxWeakRef<wxWindow> m_pLastFocus; // the last control of the window that had the focus
    // A control got the focus since the window was last inactive or insensitive.
    bool m_bFocusArrived = false;

    wxDECLARE_EVENT_TABLE();
};

// Before a window's first show: the client size the program gave it is the size it is shown at,
// with whatever decorations the window manager puts around it. A window last sized as a whole
// (or not at all) is otherwise shown by wx only once the window manager has told its
// decorations: wx realizes it at 2 x 1 pixels meanwhile and then keeps the outer size, so that
// decorations it had not foreseen (an earlier window's, or none right after one closed) come off
// the client area, and GTK lays the content out squeezed, or first at those 2 x 1 pixels.
// Nothing once the window is shown, nor for a window never sized (its client size is GTK's 1 x 1
// pixels then). A window shown at once is first allocated GTK's 1 x 1 pixels unless it was
// realized at its own size (preparefirstshow): a dialog needs both.
void keepclientsize(wxTopLevelWindow* window);

// Lays a window's content out at the client size, but never smaller than the content needs: its
// sizer's, or its one child's. GTK hands a window the size it had before for a moment while the
// window manager has not yet granted the one the program asked for (a dialog that turns to a
// larger page, a window right after its first show, a busy machine); content laid out at that
// older, smaller size squeezes its buttons and boxes to slivers that stay when no later size
// comes (and GTK warns of negative content sizes). Clipped for that moment instead, the content
// is whole once the size arrives. Otherwise as wx's own layout of a window: nothing while it is
// being deleted, nor when it has neither a sizer nor exactly one child; false then.
bool layoutwhole(wxTopLevelWindow* window);

// Watches every menu of the program open and close. Dialogs and option pages leave Escape and
// Enter alone while a menu is pulled down, so that the key closes only the menu.
class MenuLoopWatch : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override;

    // True while a menu of any window is open.
    static bool m_menuisopen;

private:
    int m_iDepth = 0; // submenus open and close inside their menu
};

// The program's dialogs: Escape emulates Cancel (or the escape id) as the library does, except
// while a menu is open or while the dialog answers HinderEscapeClose (a drop-down list is open).
class MyDialog : public wxDialog {
public:
    using wxDialog::wxDialog;
    virtual bool HinderEscapeClose() const { return false; }
    // The first show keeps the client size the dialog was given, realized at that size.
    bool Show(bool show = true) override;
    // The content is never laid out smaller than it needs (layoutwhole).
    bool Layout() override;

protected:
    bool IsEscapeKey(const wxKeyEvent& event) override;
};
