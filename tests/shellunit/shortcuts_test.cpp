// The keys beside the menus' accelerators, as a table of cases, and how a key event is read:
// "+", "-", "." and "," by the character they produce, whatever Shift the layout needs for them.
#include "commandids.h"
#include "shortcuts.h"

#include <gtest/gtest.h>
#include <wx/event.h>

namespace {

constexpr int SHIFT = SHORTCUT_SHIFT, CTRL = SHORTCUT_CTRL, ALT = SHORTCUT_ALT;

struct Case {
    int key;
    int modifiers;
    int documentframe; // the pools application in a document's frame
    int f12only;       // the application base, and the frame of a plain-text document
};

const Case g_aCases[] = {
    {WXK_F12, CTRL, ID_FILE_OPEN, ID_FILE_OPEN},
    {WXK_F12, SHIFT, ID_FILE_SAVE, ID_FILE_SAVE},
    {WXK_F12, 0, ID_FILE_SAVEAS, ID_FILE_SAVEAS},
    {WXK_F12, ALT, 0, 0},
    {WXK_F12, CTRL | SHIFT, 0, 0},
    {WXK_F12, CTRL | ALT, 0, 0},
    {WXK_F11, CTRL, 0, 0},
    {'+', 0, ID_NEXTTICKET, 0},
    {'+', CTRL, ID_NEXTTICKET, 0},
    {'+', CTRL | ALT, ID_LASTTICKET, 0},
    {'+', SHIFT, 0, 0},
    {'+', ALT, 0, 0},
    {WXK_NUMPAD_ADD, 0, ID_NEXTTICKET, 0},
    {WXK_NUMPAD_ADD, CTRL, ID_NEXTTICKET, 0},
    {WXK_NUMPAD_ADD, CTRL | ALT, ID_LASTTICKET, 0},
    {'-', 0, ID_PREVIOUSTICKET, 0},
    {'-', CTRL, ID_PREVIOUSTICKET, 0},
    {'-', CTRL | ALT, ID_FIRSTTICKET, 0},
    {WXK_NUMPAD_SUBTRACT, 0, ID_PREVIOUSTICKET, 0},
    {WXK_NUMPAD_SUBTRACT, CTRL | ALT, ID_FIRSTTICKET, 0},
    {WXK_END, 0, ID_LASTTICKET, 0},
    {WXK_END, CTRL, 0, 0},
    {WXK_HOME, 0, ID_FIRSTTICKET, 0},
    {WXK_RIGHT, 0, ID_NEXTLINE, 0},
    {WXK_DOWN, 0, ID_NEXTLINE, 0},
    {WXK_RIGHT, SHIFT, 0, 0},
    {WXK_SPACE, 0, ID_NEXTLINE, 0},
    {WXK_SPACE, SHIFT, 0, 0},
    {'.', 0, ID_NEXTLINE, 0},
    {'.', CTRL, ID_NEXTLINE, 0},
    {'.', CTRL | ALT, 0, 0},
    {WXK_LEFT, 0, ID_PREVIOUSLINE, 0},
    {WXK_UP, 0, ID_PREVIOUSLINE, 0},
    {WXK_UP, CTRL, 0, 0},
    {',', 0, ID_PREVIOUSLINE, 0},
    {',', CTRL, ID_PREVIOUSLINE, 0},
    {WXK_DELETE, 0, ID_STOPHIGHLIGHTING, 0},
    {WXK_DELETE, CTRL, ID_STOPHIGHLIGHTING, 0},
    {WXK_DELETE, SHIFT, 0, 0},
    {WXK_ESCAPE, 0, ID_STOPHIGHLIGHTING, 0},
    {WXK_ESCAPE, CTRL, 0, 0},
    {'A', 0, 0, 0},
};

wxKeyEvent keyevent(int keycode, unsigned rawcode, int modifiers) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keycode;
    event.m_rawCode = rawcode;
    event.SetShiftDown((modifiers & SHIFT) != 0);
    event.SetControlDown((modifiers & CTRL) != 0);
    event.SetAltDown((modifiers & ALT) != 0);
    return event;
}

} // namespace

TEST(Shortcuts, TableOfKeysModifiersAndFrames) {
    for (const Case& c : g_aCases) {
        EXPECT_EQ(shortcutcommand(c.key, c.modifiers, false), c.documentframe)
            << c.key << " with " << c.modifiers;
        EXPECT_EQ(shortcutcommand(c.key, c.modifiers, true), c.f12only)
            << c.key << " with " << c.modifiers << " (F12 keys only)";
    }
}

#ifdef __WXGTK__
// GTK reports the key of "+" on a US keyboard as "=" with Shift, and names the "+" produced in
// the raw key symbol; on a German keyboard "+" has a key of its own and Shift makes it "*".
TEST(Shortcuts, CharacterKeysAreKnownByWhatTheyProduce) {
    const struct {
        int keycode;
        unsigned rawcode;
        int modifiers;
        int key;
        int expectedmodifiers;
    } cases[] = {
        {'=', '+', SHIFT, '+', 0},                            // US "+"
        {'=', '+', SHIFT | CTRL | ALT, '+', CTRL | ALT},      // US Ctrl+Alt+"+"
        {'+', '+', 0, '+', 0},                                // German "+"
        {'+', '*', SHIFT, '+', SHIFT},                        // German Shift+"+" is "*"
        {'-', '-', 0, '-', 0},                                // "-"
        {'-', '_', SHIFT, '-', SHIFT},                        // US Shift+"-" is "_"
        {'.', '.', CTRL, '.', CTRL},                          // Ctrl+"."
        {',', ',', 0, ',', 0},                                // ","
        {WXK_NUMPAD_ADD, 0xffab, CTRL, WXK_NUMPAD_ADD, CTRL}, // the keypad's "+"
        {WXK_F12, 0xffc9, SHIFT, WXK_F12, SHIFT},             // Shift counts for other keys
    };
    for (const auto& c : cases) {
        wxKeyEvent event = keyevent(c.keycode, c.rawcode, c.modifiers);
        const ShortcutKey key = shortcutkey(event);
        EXPECT_EQ(key.key, c.key) << c.keycode << " / " << c.rawcode;
        EXPECT_EQ(key.modifiers, c.expectedmodifiers) << c.keycode << " / " << c.rawcode;
    }
}
#endif
