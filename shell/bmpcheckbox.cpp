#include "bmpcheckbox.h"

#include "controlbitmaps.h"

BmpCheckBox::BmpCheckBox(wxWindow* parent, wxWindowID id, bool value, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator)
    : wxBitmapButton(parent, id, wxNullBitmap, pos, size, style, validator, wxT("BmpCheckBox")),
      m_bState(!value) {
    SetValue(value);
}

void BmpCheckBox::SetValue(bool value) {
    if (value == m_bState)
        return;
    m_bState = value;
    const int state = value ? 1 : 0;
    wxBitmap* bitmaps = m_aBitmaps[state];
    if (!m_abLoaded[state]) {
        const wxString base = value ? wxT("checked") : wxT("unchecked");
        bitmaps[0] = getcontrolbitmap(base);
        bitmaps[1] = getcontrolbitmap(base + wxT("focus"));
        bitmaps[2] = getcontrolbitmap(base + wxT("selected"));
        bitmaps[3] = getcontrolbitmap(base + wxT("disabled"));
        m_abLoaded[state] = true;
    }
    SetBitmapLabel(bitmaps[0]);
    SetBitmapFocus(bitmaps[2]);
    SetBitmapCurrent(bitmaps[1]);
    SetBitmapDisabled(bitmaps[3]);
    Refresh();
}
