#include "valueslider.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>

#include <algorithm>

BEGIN_EVENT_TABLE(ValueSlider, wxSlider)
EVT_SLIDER(wxID_ANY, ValueSlider::onslider)
EVT_KEY_DOWN(ValueSlider::onkeydown)
END_EVENT_TABLE()

namespace {

wxString valuetext(int value) {
    return wxString::Format(wxT("(%d)"), value);
}

// The width the text needs for any value of the range, and never less than the 20 pixels the
// slider leaves for it in a small font.
int textwidth(wxWindow* parent, int minimum, int maximum) {
    wxClientDC dc(parent);
    dc.SetFont(parent->GetFont());
    return std::max({20, dc.GetTextExtent(valuetext(minimum)).GetWidth(),
                     dc.GetTextExtent(valuetext(maximum)).GetWidth()});
}

} // namespace

ValueSlider::ValueSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum,
                         const wxPoint& pos, const wxSize& size, long, const wxValidator& validator,
                         const wxString& name) {
    // The text takes the right end of the given width; in a small font that is the last 20
    // pixels and the slider is 22 narrower, a larger font takes what its digits need.
    const int text = textwidth(parent, minimum, maximum);
    const int width = size.GetWidth() > 0 ? std::max(20, size.GetWidth() - text - 2) : -1;
    Create(parent, id, value, minimum, maximum, pos, wxSize(width, size.GetHeight()),
           wxSL_HORIZONTAL, validator, name);
    m_strText = valuetext(GetValue());
    m_pText = new wxStaticText(parent, wxID_ANY, m_strText, wxDefaultPosition, wxSize(text, -1), 0,
                               wxT("staticText"));
    const wxRect own = GetRect();
    const int textheight = m_pText->GetSize().GetHeight();
    m_pText->Move(own.GetRight() + 3,
                  own.GetTop() + std::max(0, (own.GetHeight() - textheight) / 2));
}

void ValueSlider::settext() {
    const wxString text = valuetext(GetValue());
    if (text == m_strText)
        return;
    m_strText = text;
    if (m_pText)
        m_pText->SetLabel(m_strText);
}

void ValueSlider::SetValue(int value) {
    if (value == GetValue())
        return;
    wxSlider::SetValue(value);
    settext();
}

bool ValueSlider::Show(bool show) {
    if (m_pText)
        m_pText->Show(show);
    return wxSlider::Show(show);
}

bool ValueSlider::Enable(bool enable) {
    if (m_pText)
        m_pText->Enable(enable);
    return wxSlider::Enable(enable);
}

void ValueSlider::MoveMySlider(int x, int y) {
    const wxPoint from = GetPosition();
    Move(x, y);
    if (m_pText) {
        const wxPoint text = m_pText->GetPosition();
        m_pText->Move(text.x + x - from.x, text.y + y - from.y);
    }
}

void ValueSlider::onslider(wxCommandEvent& event) {
    settext();
    event.Skip();
}

void ValueSlider::onkeydown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() != wxMOD_NONE || (key != WXK_LEFT && key != WXK_RIGHT)) {
        event.Skip();
        return;
    }
    const int before = GetValue();
    SetValue(std::clamp(before + (key == WXK_RIGHT ? 1 : -1), GetMin(), GetMax()));
    // The step is the user's change like any other: the owner learns it from the slider event,
    // or the value would not be stored until something else updated the owner.
    if (GetValue() != before) {
        wxCommandEvent changed(wxEVT_SLIDER, GetId());
        changed.SetEventObject(this);
        changed.SetInt(GetValue());
        ProcessWindowEvent(changed);
    }
}
