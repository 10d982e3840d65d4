#pragma once
// Free helpers every window of the shell uses: the menu and tool-bar builder, running a menu
// command as if chosen, bringing a frame to the front, a single-choice question, the modifier
// code of a key event and a label fitted into a fixed width.

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <functional>

class wxControl;
class wxFrame;
class wxKeyEvent;
class wxToolBar;
class wxTopLevelWindow;
class wxWindow;
class wxSize;

// The menu builder's state: the menu that items go into, the tool bar that tools go into (none
// when the frame has no tool bar) and the number of tools and separators added to it so far.
extern wxMenu* global_pMenu;
extern wxToolBar* global_pToolBar;
extern int global_iCtToolBarPos;

// Makes the menu current and answers it.
wxMenu* setmenu(wxMenu* menu);
// Gives the frame its tool bar (id 7112, "toolbar") and, with fields above 0, a status bar.
wxToolBar* createbars(wxFrame* frame, int fields);
// Appends an item to the current menu; a valid bitmap also makes it a tool.
wxMenuItem* setmenuitem(int id, const wxString& label, const wxString& modifier,
                        const wxString& key, const wxString& help, const wxString& shownaccel,
                        const wxBitmap& bitmap = wxNullBitmap,
                        const wxBitmap& bitmap2 = wxNullBitmap, wxItemKind kind = wxITEM_NORMAL);
// As setmenuitem; with extra the key words of the shown accelerator are translated as well.
wxMenuItem* setmenuitemex(int id, const wxString& label, const wxString& modifier,
                          const wxString& key, const wxString& help, const wxString& shownaccel,
                          bool extra, const wxBitmap& bitmap = wxNullBitmap,
                          const wxBitmap& bitmap2 = wxNullBitmap, wxItemKind kind = wxITEM_NORMAL);
// Adds only a tool.
void settoolitem(int id, const wxString& label, const wxString& help, const wxString& shownaccel,
                 const wxBitmap& bitmap);
// A tool separator at the current position; with inmenu a menu separator too.
void inserttoolseparator(bool inmenu);
// Lays out the tools of the current tool bar.
void realizetoolbar();

// "Ctrl+", "Alt+" and "Shift+" in their translations.
void translatemodifiers(wxString& text);
// The shortcuts of a help text (" (Ctrl+X, Shift+Del)") named as the menus of this desktop name
// them; with extra the words for keys no menu shows are translated too.
wxString menukeys(const wxString& shownaccel, bool extra);
// The key names of shown accelerators in their translations.
void translatemodifiersextra(wxString& text);

// Runs a menu command of the frame only when the item exists and is enabled after the frame's
// menus were brought up to date; answers whether it ran and was handled.
bool processcommand(wxFrame* frame, int id);
// Raises the window and restores it when it is iconized; nothing for none.
void putframetofront(wxTopLevelWindow* window);
// Gives the window the client size its content needs, as far as the work area of its display
// allows (reachableclientsize: a larger content scrolls), and moves it so that it lies wholly
// inside that area. A minimized window is fitted once it is restored (fitwhenrestored).
void fitwindowtocontent(wxTopLevelWindow* window, const wxSize& content);
// As fitwindowtocontent, but a window not yet shown keeps the place the program or the window
// manager gives it.
void sizetocontent(wxTopLevelWindow* window, const wxSize& content);
// Runs the fit of a window to its content now, or once the window is restored when it is
// minimized: a minimized window reports no client area, and a size reckoned from that would grow
// the window by its whole size. Of the fits asked for meanwhile, the last one runs. A fit that
// reckons from the window's client size asks through this as a whole.
void fitwhenrestored(wxTopLevelWindow* window, std::function<void()> fit);
// Fits a tool window to what its content needs (leastclientsize), as far as the work area allows
// (the rest scrolls), and makes that its zoom size; with onlygrow it never shrinks. Nothing when
// the window has that size already. A minimized window is fitted once it is restored
// (fitwhenrestored), as a whole when any of the fits asked for meanwhile was one.
void fitframetocontent(wxFrame* frame, bool onlygrow = false);
// The index chosen in a single-choice dialog, -1 when it was cancelled; a label shows the
// choices as radio buttons under that title instead of a list.
int getsinglechoiceindex(const wxString& message, const wxString& caption, const wxString& label,
                         int n, const wxString* choices, wxWindow* parent, int selection,
                         long style);
// 0x300 Shift, 0x400 Ctrl, 0x800 Alt and, with withmeta, 0x1000 Meta.
int getshift(wxKeyEvent& event, int withmeta);
// Sets the label cut from its end until it fits into the window's present width; the text shows
// as written, an "&" in it included.
void setwindowlabelwithmaxlength(wxControl* control, const wxString& text);
// A text of the user (a file or document name) as a menu item's label that shows it as written.
wxString menulabeltext(const wxString& text);

// Sets a re-entry guard for the duration of one command or call.
class ScopedGuard {
public:
    explicit ScopedGuard(bool& guard) : m_guard(guard) { m_guard = true; }
    ~ScopedGuard() { m_guard = false; }
    ScopedGuard(const ScopedGuard&) = delete;
    ScopedGuard& operator=(const ScopedGuard&) = delete;

private:
    bool& m_guard;
};

class wxDC;
// The text as it fits into the pixel width on the device context: unchanged when it fits, else
// cut from its end and closed with "...".
wxString shortenstring(wxDC* dc, const wxString& text, int width);
