#pragma once
// A horizontal slider with its value shown as "(%d)" in a text beside it, used by the pooling
// editor, the over- and underbetting editor and the probability page of the conditions.

#include <wx/slider.h>

class wxStaticText;

class ValueSlider : public wxSlider {
public:
    // The slider is 22 pixels narrower than the size given; the text stands in that room.
    ValueSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSL_HORIZONTAL, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxSliderNameStr);

    // Changes the value and its text when it differs.
    void SetValue(int value) override;
    // Moves the slider and keeps the text at the same offset.
    void MoveMySlider(int x, int y);
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;

    wxStaticText* gettextwindow() const { return m_pText; }
    const wxString& gettext() const { return m_strText; }

private:
    void onslider(wxCommandEvent& event);
    void onkeydown(wxKeyEvent& event);
    void refreshtext();

    wxStaticText* m_pText;
    wxString m_strText;
};
