#pragma once
// A bounded number typed into a text box with a spin button beside it: the value is an integer
// shown after division by a divisor with a number of decimals (1250 over 100 reads 12.50). The
// windows that hold entries create the text box, the spin button and the validator themselves.

#include <wx/string.h>
#include <wx/textctrl.h>

#include <cstdint>

class NumberEntry;
class wxKeyEvent;
class wxSpinButton;
class wxTextValidator;

// Reads a typed number with either decimal separator and gives divisor x number, rounded half
// away from zero. False for a text that is no number; a number beyond the int range gives the
// nearest bound, never a value wrapped into range.
bool parseentrytext(const wxString& text, int divisor, int* value);

// The text box of an entry: keeps the spin button in step while the user types.
class NumberEntryText : public wxTextCtrl {
public:
    NumberEntryText(NumberEntry* entry, wxWindow* parent, wxWindowID id, const wxString& value,
                    const wxPoint& pos, const wxSize& size, long style,
                    const wxValidator& validator, const wxString& name);

    NumberEntry* m_pEntry;

private:
    void ontextchanged(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class NumberEntry {
public:
    NumberEntry(int value, const wxString& name, int minimum, int maximum, int step, int pagestep,
                int decimals, int divisor, bool showrange, const wxString& unit, long style);
    virtual ~NumberEntry();
    NumberEntry(const NumberEntry&) = delete;
    NumberEntry& operator=(const NumberEntry&) = delete;

    // The label: the name, with the range when it is shown; the text box follows the setting
    // of the decimal separator.
    void makelabel();
    // The value formatted for the text box.
    void valuetotext();
    // Enables text box and spin button; true when the text box's state changed.
    bool Enable(bool enable);
    // Shows v (clamped) as if typed; false when the text already reads v.
    bool SetValue(int v);
    // The text read and clamped; error when it is no number or out of range.
    int GetValue(bool* error) const;
    // Steps by count steps or page steps, clamped.
    void step(int count, bool page);
    // Up, Down, Page Up and Page Down without modifiers step; true when the key was used.
    virtual bool handlekey(wxKeyEvent& event);
    // After a step changed the text; pages mark themselves changed here.
    virtual void onvaluechanged() {}
    // The spin button takes the typed value when it is valid.
    bool synchronizespin();
    // The range check before an apply: the checked value, or the message and the focus.
    bool isok();
    // v / divisor with the entry's decimals and the user's decimal separator.
    wxString formatvalue(int v, bool withunit) const;

    NumberEntryText* m_pText = nullptr;
    wxSpinButton* m_pSpin = nullptr;
    wxTextValidator* m_pValidator = nullptr;
    int32_t m_iValue;
    int32_t m_iMinimum;
    int32_t m_iMaximum;
    int32_t m_iStep;
    int32_t m_iPageStep;
    int32_t m_iDecimals;
    int32_t m_iDivisor;
    long m_lStyle;
    bool m_bShowRange;
    wxString m_strLabel;
    wxString m_strName;
    wxString m_strUnit;
    wxString m_strValueText;
    int32_t m_iCheckedValue = 0;
};
