#pragma once
// A button that shows a weight from 0 to 10 as a bitmap; clicked, a drop-down list of the
// weights "0" to "100" takes its place until a weight is chosen.

#include <wx/bmpbuttn.h>
#include <wx/choice.h>

class WeightButton;

// The drop-down list of a weight button.
class WeightChoice : public wxChoice {
public:
    WeightChoice(wxWindow* parent, WeightButton* button);

    WeightButton* m_pButton;

private:
    // A choice left for any other window hands its selection back to its button.
    void onkillfocus(wxFocusEvent& event);
    wxDECLARE_EVENT_TABLE();
};

class WeightButton : public wxBitmapButton {
public:
    WeightButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0, const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = wxT("WeightButton"));

    // Shows the weight's picture for 0 to 10; any other value is only stored.
    virtual void SetSelection(int weight);
    // Button and choice take the wider of their best widths.
    void layout();
    wxSize getbestsize() const;
    // The choice stands in for the button and drops its list down.
    void showchoice();
    // The button comes back with the weight chosen in the choice.
    void hidechoice();
    void closechoice();
    bool ischoiceshown() const;

    WeightChoice* m_pChoice;
    int m_iCommonWidth = 0;
    int m_iWeight = -1;
    bool m_bChoiceShown = false;

protected:
    // Opens the choice's list, as Alt+Down typed by the user would.
    virtual void dropdownchoice();
};
