#pragma once
// A horizontal slider with its value shown as "(%d)" in a text at its right, used where a value
// of a few steps is chosen: the pooling editor, over- and underbetting and the condition pages.

#include <wx/slider.h>

class wxStaticText;

class ValueSlider : public wxSlider {
public:
    // The slider and its text share the given width; the style is always a plain horizontal
    // slider.
    ValueSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSL_HORIZONTAL, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxT("slider"));

    void SetValue(int value) override;
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    // Moves the slider and keeps its text at the same distance.
    void MoveMySlider(int x, int y);

    wxStaticText* gettextwindow() const { return m_pText; }
    const wxString& gettext() const { return m_strText; }

private:
    void settext();
    void onslider(wxCommandEvent& event);
    void onkeydown(wxKeyEvent& event);

    wxStaticText* m_pText = nullptr;
    wxString m_strText;

    wxDECLARE_EVENT_TABLE();
};
