#pragma once
// A bitmap button that behaves as a check box, for dialogs with many boxes in a grid.

#include <wx/bmpbuttn.h>

class BmpCheckBox : public wxBitmapButton {
public:
    BmpCheckBox(wxWindow* parent, wxWindowID id, bool value, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator);

    // Shows the bitmaps of the new state, loading them on the state's first use.
    void SetValue(bool value);
    void togglecheck() { SetValue(!m_bState); }

    bool m_bState;
    bool m_abLoaded[2] = {false, false}; // unchecked, checked
    // Per state (unchecked, checked): plain, focus, selected, disabled.
    wxBitmap m_aBitmaps[2][4];
};
