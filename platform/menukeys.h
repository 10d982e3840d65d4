#pragma once
// The names of shortcut keys as this desktop's menus show them. GTK draws a menu item's
// accelerator itself, in its own words and order ("Shift+Ctrl+Alt+") and in the language of the
// system, whatever language the program speaks; texts that name keys beside the menus use the
// same words.

#include <wx/string.h>

// The label a menu shows for the key (an X key symbol) with the modifiers (wxMOD_SHIFT,
// wxMOD_CONTROL, wxMOD_ALT). With key 0 only the modifiers' part, ending in its separator.
// Empty where GTK is not the toolkit.
wxString menukeylabel(unsigned key, int modifiers);
