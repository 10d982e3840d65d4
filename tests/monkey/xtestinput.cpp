#include "xtestinput.h"

#include <wx/defs.h>

#include <dlfcn.h>

// Xlib's macros (None, Bool, Status) clash with wx's and GoogleTest's names: only here.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <iterator>
#include <utility>

namespace {

Display* xdisplay(void* display) {
    return static_cast<Display*>(display);
}

// Whether the window manager names the atom among the hints it supports.
bool supported(Display* display, Atom hint) {
    const Atom list = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) != Success ||
        !data)
        return false;
    bool found = false;
    if (type == XA_ATOM && format == 32)
        for (unsigned long n = 0; n < count && !found; ++n)
            found = reinterpret_cast<const Atom*>(data)[n] == hint;
    XFree(data);
    return found;
}

// A round trip on the program's own connection: what the server sent it waits in its queue.
void syncprogram() {
    using Default = void* (*)();
    using Sync = void (*)(void*);
    static const auto display =
        reinterpret_cast<Default>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    static const auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "gdk_display_sync"));
    if (display && sync)
        if (void* program = display())
            sync(program);
}

// The X symbol of a wx key code: a letter as its key (lowercase; Shift comes with the
// modifiers), other characters of ASCII as themselves, named keys as X names them.
KeySym symbolof(int code) {
    static const std::pair<int, KeySym> named[] = {
        {WXK_BACK, XK_BackSpace},
        {WXK_TAB, XK_Tab},
        {WXK_RETURN, XK_Return},
        {WXK_ESCAPE, XK_Escape},
        {WXK_SPACE, XK_space},
        {WXK_DELETE, XK_Delete},
        {WXK_CANCEL, XK_Cancel},
        {WXK_CLEAR, XK_Clear},
        {WXK_SHIFT, XK_Shift_L},
        {WXK_ALT, XK_Alt_L},
        {WXK_CONTROL, XK_Control_L},
        {WXK_MENU, XK_Menu},
        {WXK_PAUSE, XK_Pause},
        {WXK_CAPITAL, XK_Caps_Lock},
        {WXK_END, XK_End},
        {WXK_HOME, XK_Home},
        {WXK_LEFT, XK_Left},
        {WXK_UP, XK_Up},
        {WXK_RIGHT, XK_Right},
        {WXK_DOWN, XK_Down},
        {WXK_SELECT, XK_Select},
        {WXK_PRINT, XK_Print},
        {WXK_EXECUTE, XK_Execute},
        {WXK_SNAPSHOT, XK_Print},
        {WXK_INSERT, XK_Insert},
        {WXK_HELP, XK_Help},
        {WXK_MULTIPLY, XK_KP_Multiply},
        {WXK_ADD, XK_KP_Add},
        {WXK_SEPARATOR, XK_KP_Separator},
        {WXK_SUBTRACT, XK_KP_Subtract},
        {WXK_DECIMAL, XK_KP_Decimal},
        {WXK_DIVIDE, XK_KP_Divide},
        {WXK_NUMLOCK, XK_Num_Lock},
        {WXK_SCROLL, XK_Scroll_Lock},
        {WXK_PAGEUP, XK_Prior},
        {WXK_PAGEDOWN, XK_Next},
        {WXK_NUMPAD_SPACE, XK_KP_Space},
        {WXK_NUMPAD_TAB, XK_KP_Tab},
        {WXK_NUMPAD_ENTER, XK_KP_Enter},
        {WXK_NUMPAD_F1, XK_KP_F1},
        {WXK_NUMPAD_F2, XK_KP_F2},
        {WXK_NUMPAD_F3, XK_KP_F3},
        {WXK_NUMPAD_F4, XK_KP_F4},
        {WXK_NUMPAD_HOME, XK_KP_Home},
        {WXK_NUMPAD_LEFT, XK_KP_Left},
        {WXK_NUMPAD_UP, XK_KP_Up},
        {WXK_NUMPAD_RIGHT, XK_KP_Right},
        {WXK_NUMPAD_DOWN, XK_KP_Down},
        {WXK_NUMPAD_PAGEUP, XK_KP_Prior},
        {WXK_NUMPAD_PAGEDOWN, XK_KP_Next},
        {WXK_NUMPAD_END, XK_KP_End},
        {WXK_NUMPAD_BEGIN, XK_KP_Begin},
        {WXK_NUMPAD_INSERT, XK_KP_Insert},
        {WXK_NUMPAD_DELETE, XK_KP_Delete},
        {WXK_NUMPAD_EQUAL, XK_KP_Equal},
        {WXK_NUMPAD_MULTIPLY, XK_KP_Multiply},
        {WXK_NUMPAD_ADD, XK_KP_Add},
        {WXK_NUMPAD_SEPARATOR, XK_KP_Separator},
        {WXK_NUMPAD_SUBTRACT, XK_KP_Subtract},
        {WXK_NUMPAD_DECIMAL, XK_KP_Decimal},
        {WXK_NUMPAD_DIVIDE, XK_KP_Divide},
        {WXK_WINDOWS_LEFT, XK_Super_L},
        {WXK_WINDOWS_RIGHT, XK_Super_R},
        {WXK_WINDOWS_MENU, XK_Menu},
    };
    for (const auto& [wx, x] : named)
        if (wx == code)
            return x;
    if (code >= WXK_F1 && code <= WXK_F24)
        return XK_F1 + static_cast<KeySym>(code - WXK_F1);
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return XK_KP_0 + static_cast<KeySym>(code - WXK_NUMPAD0);
    if (code >= 'A' && code <= 'Z')
        return XK_a + static_cast<KeySym>(code - 'A');
    // The symbols of ASCII's printable characters are the characters.
    if (code > ' ' && code < 0x7f)
        return static_cast<KeySym>(code);
    return NoSymbol;
}

} // namespace

XTestInput::XTestInput() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        m_fault = "the display ($DISPLAY) does not open";
        return;
    }
    m_display = display;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        m_fault = "the display has no XTEST extension";
        return;
    }
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!supported(display, request))
        return;
    m_request = request;
    m_extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    m_probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, m_probe, PropertyChangeMask);
}

XTestInput::~XTestInput() {
    if (m_probe)
        XDestroyWindow(xdisplay(m_display), m_probe);
    if (m_display)
        XCloseDisplay(xdisplay(m_display));
}

void XTestInput::move(int x, int y) {
    if (m_fault)
        return;
    XTestFakeMotionEvent(xdisplay(m_display), -1, x, y, CurrentTime);
    deliver();
}

void XTestInput::click(int button) {
    if (m_fault)
        return;
    XTestFakeButtonEvent(xdisplay(m_display), static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(xdisplay(m_display), static_cast<unsigned>(button), False, CurrentTime);
    deliver();
}

bool XTestInput::key(int code, int modifiers) {
    const KeySym symbol = symbolof(code);
    return symbol != NoSymbol && press(symbol, modifiers);
}

bool XTestInput::text(const char* ascii) {
    bool typed = true;
    for (const char* c = ascii; *c; ++c)
        typed = press(static_cast<unsigned char>(*c), wxMOD_NONE) && typed;
    return typed;
}

void XTestInput::keyevent(unsigned keycode, bool down) {
    XTestFakeKeyEvent(xdisplay(m_display), keycode, down ? True : False, CurrentTime);
}

bool XTestInput::press(unsigned long symbol, int modifiers) {
    if (m_fault)
        return false;
    Display* display = xdisplay(m_display);
    const KeyCode keycode = XKeysymToKeycode(display, symbol);
    if (keycode == 0)
        return false;
    // The symbol on the key's shifted level only (uppercase letters, '+' above '=') needs Shift.
    if (XkbKeycodeToKeysym(display, keycode, 0, 0) != symbol &&
        XkbKeycodeToKeysym(display, keycode, 0, 1) == symbol)
        modifiers |= wxMOD_SHIFT;
    static const std::pair<int, KeySym> holds[] = {{wxMOD_CONTROL, XK_Control_L},
                                                   {wxMOD_ALT, XK_Alt_L},
                                                   {wxMOD_SHIFT, XK_Shift_L},
                                                   {wxMOD_META, XK_Super_L}};
    KeyCode held[std::size(holds)] = {};
    size_t count = 0;
    for (const auto& [modifier, hold] : holds)
        if ((modifiers & modifier) == modifier)
            if (const KeyCode code = XKeysymToKeycode(display, hold))
                held[count++] = code;
    for (size_t n = 0; n < count; ++n)
        keyevent(held[n], true);
    keyevent(keycode, true);
    keyevent(keycode, false);
    while (count > 0)
        keyevent(held[--count], false);
    deliver();
    return true;
}

// The server handles the test extension's input within the request that gives it, so a round
// trip on this connection returns once the events it caused are sent; a round trip on the
// program's connection then reads them into its queue (without handling any). The window
// manager gets the question after the input, and handles its events in turn.
void XTestInput::deliver() {
    Display* display = xdisplay(m_display);
    if (m_request) {
        XEvent question{};
        question.xclient.type = ClientMessage;
        question.xclient.window = m_probe;
        question.xclient.message_type = m_request;
        question.xclient.format = 32;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &question);
        ++m_asked;
    }
    XSync(display, False);
    syncprogram();
}

bool XTestInput::windowmanagercaughtup() {
    if (m_fault || m_answered >= m_asked)
        return true;
    Display* display = xdisplay(m_display);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify && event.xproperty.window == m_probe &&
            event.xproperty.atom == m_extents && event.xproperty.state == PropertyNewValue)
            ++m_answered;
    }
    if (m_answered < m_asked)
        return false;
    // What the window manager let through, and its own requests to the program (a close), went
    // out before its answer.
    syncprogram();
    return true;
}
