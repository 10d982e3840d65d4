#pragma once
// The keys that act besides the menus' accelerators: F12 with Ctrl, Shift or alone for Open, Save
// and Save As in every frame, and the keys that walk the tickets and lines of the distribution.

class wxFrame;
class wxKeyEvent;

// Modifier codes as getshift gives them.
constexpr int SHORTCUT_SHIFT = 0x300;
constexpr int SHORTCUT_CTRL = 0x400;
constexpr int SHORTCUT_ALT = 0x800;

// A key as the table knows it: "+", "-", "." and "," by the character they produce, with the
// Shift that some layouts need for them left out (the main "+" is Shift and "=" on many); every
// other key by the library's key code, with all its modifiers.
struct ShortcutKey {
    int key = 0;
    int modifiers = 0;
};
ShortcutKey shortcutkey(wxKeyEvent& event);

// The command of a key, 0 for none. With f12only only the F12 rows count: the application base,
// and the frame of a plain-text document.
int shortcutcommand(int key, int modifiers, bool f12only);

// Runs the command of the key in the frame: Save and Save As first follow the state of the
// current pools document (not in a plain-text frame). False when the key has no command; a
// command that is missing or disabled does nothing, yet the key counts as used.
bool runshortcut(wxFrame* frame, wxKeyEvent& event, bool f12only);
