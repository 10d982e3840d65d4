/*
 * Turns key events into command ids through one fixed table and runs the command in a frame.
 * shortcutkey reduces an event to a key and a modifier code, shortcutcommand finds that pair in
 * the table, and runshortcut joins the two: only the F12 rows are searched for the base or a
 * plain-text frame, and the pools view's menu item is refreshed before the command runs through
 * processcommand.
 */
#include "shortcuts.h"
#include "commandids.h"

#include "cmnapp.h"
#include "cmnview.h"
#include "docmanager.h"
#include "shellhelpers.h"
#include "statictexts.h"

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/frame.h>

namespace {

// One table row: the key as shortcutkey gives it, the exact modifier code it must carry, and the
// command id it runs.
struct Shortcut {
    int key;
    int modifiers;
    int command;
};

// Modifiers are compared for equality, so CTRLALT (0x400 | 0x800 = 0xC00) matches only Ctrl and
// Alt together, with no Shift.
constexpr int NONE = 0;
constexpr int CTRL = SHORTCUT_CTRL;
constexpr int CTRLALT = SHORTCUT_CTRL | SHORTCUT_ALT;

// The F12 rows come first: they are the whole table of the base and of plain-text frames.
constexpr Shortcut g_aShortcuts[] = {
    {WXK_F12, CTRL, ID_FILE_OPEN},
    {WXK_F12, SHORTCUT_SHIFT, ID_FILE_SAVE},
    {WXK_F12, NONE, ID_FILE_SAVEAS},
    {'+', NONE, ID_NEXTTICKET},
    {'+', CTRL, ID_NEXTTICKET},
    {WXK_NUMPAD_ADD, NONE, ID_NEXTTICKET},
    {WXK_NUMPAD_ADD, CTRL, ID_NEXTTICKET},
    {'+', CTRLALT, ID_LASTTICKET},
    {WXK_NUMPAD_ADD, CTRLALT, ID_LASTTICKET},
    {'-', NONE, ID_PREVIOUSTICKET},
    {'-', CTRL, ID_PREVIOUSTICKET},
    {WXK_NUMPAD_SUBTRACT, NONE, ID_PREVIOUSTICKET},
    {WXK_NUMPAD_SUBTRACT, CTRL, ID_PREVIOUSTICKET},
    {'-', CTRLALT, ID_FIRSTTICKET},
    {WXK_NUMPAD_SUBTRACT, CTRLALT, ID_FIRSTTICKET},
    {WXK_END, NONE, ID_LASTTICKET},
    {WXK_HOME, NONE, ID_FIRSTTICKET},
    {WXK_RIGHT, NONE, ID_NEXTLINE},
    {WXK_DOWN, NONE, ID_NEXTLINE},
    // Space is the accelerator of Next Line, which GTK hands to the canvas' input method
    // instead of the menu.
    {WXK_SPACE, NONE, ID_NEXTLINE},
    {'.', NONE, ID_NEXTLINE},
    {'.', CTRL, ID_NEXTLINE},
    {WXK_LEFT, NONE, ID_PREVIOUSLINE},
    {WXK_UP, NONE, ID_PREVIOUSLINE},
    {',', NONE, ID_PREVIOUSLINE},
    {',', CTRL, ID_PREVIOUSLINE},
    {WXK_DELETE, NONE, ID_STOPHIGHLIGHTING},
    {WXK_DELETE, CTRL, ID_STOPHIGHLIGHTING},
    {WXK_ESCAPE, NONE, ID_STOPHIGHLIGHTING},
};
// Must equal the number of F12 rows at the head of the table, since f12only searches just the
// first F12_ROWS rows.
constexpr size_t F12_ROWS = 3;

// Only these four keys are matched by the character they produce; every other key goes by its key
// code.
bool ischaracterkey(int character) {
    return character == '+' || character == '-' || character == '.' || character == ',';
}

// The character the key produced. GTK tells it by the key symbol, which for printable ASCII is
// the character itself; the key code is that of the unshifted key ("=" for a shifted "+").
int producedcharacter(wxKeyEvent& event) {
#ifdef __WXGTK__
    const unsigned symbol = event.GetRawKeyCode();
    // Symbols 0x20 to 0x7E are printable ASCII; anything else answers 0, which no character key
    // matches, so the key code is used.
    return symbol >= 0x20 && symbol < 0x7f ? static_cast<int>(symbol) : 0;
#else
    const wxChar character = event.GetUnicodeKey();
    // A key without a character reports WXK_NONE, answered as 0.
    return character == WXK_NONE ? 0 : static_cast<int>(character);
#endif
}

} // namespace

ShortcutKey shortcutkey(wxKeyEvent& event) {
    ShortcutKey key;
    // Meta is not counted. Example: Ctrl with a Shift-typed "+" gives 0x400 | 0x300 = 0x700;
    // dropping Shift leaves 0x400, the CTRL row, ID_NEXTTICKET.
    key.modifiers = getshift(event, 0);
    const int character = producedcharacter(event);
    if (ischaracterkey(character)) {
        key.key = character;
        key.modifiers &= ~SHORTCUT_SHIFT;
    } else {
        // Other keys keep Shift, which is how Shift+F12 reaches the Save row.
        key.key = event.GetKeyCode();
    }
    return key;
}

int shortcutcommand(int key, int modifiers, bool f12only) {
    // The first matching row wins; a later row with the same key and modifiers is never reached.
    const size_t rows = f12only ? F12_ROWS : WXSIZEOF(g_aShortcuts);
    for (size_t i = 0; i < rows; ++i)
        if (g_aShortcuts[i].key == key && g_aShortcuts[i].modifiers == modifiers)
            return g_aShortcuts[i].command;
    return 0;
}

bool runshortcut(wxFrame* frame, wxKeyEvent& event, bool f12only) {
    const bool textframe = frame && frame->GetId() == ID_TEXTCHILDFRAME;
    const ShortcutKey key = shortcutkey(event);
    const int command = shortcutcommand(key.key, key.modifiers, f12only || textframe);
    if (command == 0)
        return false;
    // Only when the current view's template has the view name strDocViewName and the view is a
    // CmnView is the command's menu item brought up to date before it runs.
    if (!textframe) {
        CmnApp* app = getcmnapp();
        DocumentManager* manager = app ? app->getdocmanager() : nullptr;
        wxView* view = manager ? manager->GetCurrentView() : nullptr;
        wxDocTemplate* kind =
            view && view->GetDocument() ? view->GetDocument()->GetDocumentTemplate() : nullptr;
        if (kind && kind->GetViewName() == strDocViewName)
            if (auto* cmnview = dynamic_cast<CmnView*>(view))
                cmnview->refreshmenuitem(command);
    }
    // The result is ignored: a missing or disabled command still leaves the key counted as used.
    processcommand(frame, command);
    return true;
}
