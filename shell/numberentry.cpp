#include "numberentry.h"

#include "cmnapp.h"
#include "numbers.h"

#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/valtext.h>

#include <climits>
#include <cmath>

namespace {

bool decimalcomma() {
    CmnApp* app = getcmnapp();
    return app && app->options().bDecimalComma;
}

int clampto(int v, int minimum, int maximum) {
    return v < minimum ? minimum : (v > maximum ? maximum : v);
}

} // namespace

bool parseentrytext(const wxString& text, int divisor, int* value) {
    double x = 0;
    if (!stringtodouble(text, &x) || std::isnan(x))
        return false;
    const double scaled = x * divisor;
    // A pasted run of digits must not wrap into the range by the conversion to int.
    if (scaled >= static_cast<double>(INT_MAX))
        *value = INT_MAX;
    else if (scaled <= static_cast<double>(INT_MIN))
        *value = INT_MIN;
    else
        *value = arrondir(scaled);
    return true;
}

// ---------------------------------------------------------------------------------------------

BEGIN_EVENT_TABLE(NumberEntryText, wxTextCtrl)
EVT_TEXT(wxID_ANY, NumberEntryText::ontextchanged)
END_EVENT_TABLE()

NumberEntryText::NumberEntryText(NumberEntry* entry, wxWindow* parent, wxWindowID id,
                                 const wxString& value, const wxPoint& pos, const wxSize& size,
                                 long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name), m_pEntry(entry) {}

void NumberEntryText::ontextchanged(wxCommandEvent& event) {
    if (m_pEntry)
        m_pEntry->synchronizespin();
    event.Skip();
}

// ---------------------------------------------------------------------------------------------

NumberEntry::NumberEntry(int value, const wxString& name, int minimum, int maximum, int step,
                         int pagestep, int decimals, int divisor, bool showrange,
                         const wxString& unit, long style)
    : m_iValue(value), m_iMinimum(minimum), m_iMaximum(maximum), m_iStep(step),
      m_iPageStep(pagestep), m_iDecimals(decimals), m_iDivisor(divisor), m_lStyle(style),
      m_bShowRange(showrange), m_strName(name), m_strUnit(unit) {
    if (m_bShowRange)
        makelabel();
    else
        m_strLabel = m_strName;
}

NumberEntry::~NumberEntry() {
    delete m_pValidator;
}

wxString NumberEntry::formatvalue(int v, bool withunit) const {
    wxString text;
    const wxString unit = withunit ? m_strUnit : wxString();
    const unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    int2stringwithunit(text, magnitude, unit, m_iDecimals, m_iDivisor, !decimalcomma());
    return v < 0 ? wxT("-") + text : text;
}

void NumberEntry::makelabel() {
    if (m_bShowRange)
        m_strLabel = wxString::Format(wxT("%s (%s - %s)"), m_strName, formatvalue(m_iMinimum, true),
                                      formatvalue(m_iMaximum, true));
    if (m_pText) {
        wxString text = m_pText->GetValue();
        if (changedecimalpoint(text, !decimalcomma()) > 0)
            m_pText->ChangeValue(text);
    }
}

void NumberEntry::valuetotext() {
    m_strValueText = formatvalue(m_iValue, false);
}

bool NumberEntry::Enable(bool enable) {
    bool changed = false;
    if (m_pText)
        changed = m_pText->Enable(enable);
    if (changed)
        return true;
    return m_pSpin ? m_pSpin->Enable(enable) : false;
}

bool NumberEntry::SetValue(int v) {
    v = clampto(v, m_iMinimum, m_iMaximum);
    if (!m_pText)
        return false;
    int shown = 0;
    if (parseentrytext(m_pText->GetValue(), m_iDivisor, &shown) && shown == v)
        return false;
    m_pText->SetValue(formatvalue(v, false));
    if (m_pSpin)
        m_pSpin->SetValue(v);
    return true;
}

int NumberEntry::GetValue(bool* error) const {
    int v = 0;
    bool bad = false;
    if (m_pText && parseentrytext(m_pText->GetValue(), m_iDivisor, &v)) {
        bad = v < m_iMinimum || v > m_iMaximum;
    } else {
        bad = true;
        v = m_pSpin ? m_pSpin->GetValue() : m_iValue;
    }
    if (error)
        *error = bad;
    return clampto(v, m_iMinimum, m_iMaximum);
}

void NumberEntry::step(int count, bool page) {
    if (!m_pText)
        return;
    bool error = false;
    const int v = GetValue(&error);
    const int64_t stepped =
        static_cast<int64_t>(v) + static_cast<int64_t>(count) * (page ? m_iPageStep : m_iStep);
    const int c = stepped < m_iMinimum   ? m_iMinimum
                  : stepped > m_iMaximum ? m_iMaximum
                                         : static_cast<int>(stepped);
    if (!error && c == v) {
        m_pText->SetFocus();
        return;
    }
    m_pText->ChangeValue(formatvalue(c, false));
    if (m_pSpin)
        m_pSpin->SetValue(c);
    m_pText->SetFocus();
    onvaluechanged();
}

bool NumberEntry::handlekey(wxKeyEvent& event) {
    if (event.GetModifiers() != wxMOD_NONE)
        return false;
    switch (event.GetKeyCode()) {
    case WXK_UP:
        step(1, false);
        return true;
    case WXK_DOWN:
        step(-1, false);
        return true;
    case WXK_PAGEUP:
        step(1, true);
        return true;
    case WXK_PAGEDOWN:
        step(-1, true);
        return true;
    default:
        return false;
    }
}

bool NumberEntry::synchronizespin() {
    bool error = false;
    const int v = GetValue(&error);
    if (error)
        return false;
    if (m_pSpin)
        m_pSpin->SetValue(v);
    return true;
}

bool NumberEntry::isok() {
    int v = 0;
    if (m_pText && parseentrytext(m_pText->GetValue(), m_iDivisor, &v) && v >= m_iMinimum &&
        v <= m_iMaximum) {
        m_iCheckedValue = v;
        return true;
    }
    wxString label = m_strLabel;
    label.Replace(wxT("&"), wxString());
    const wxString minimum = formatvalue(m_iMinimum, false);
    const wxString maximum = formatvalue(m_iMaximum, false);
    wxString message;
    if (!label.empty()) {
        wxString format =
            _("Entry of \"%s\" is invalid!\nValid entries are numbers from %.*f to %.*f");
        format.Replace(wxT("%.*f"), wxT("%s"));
        message = wxString::Format(format, label, minimum, maximum);
    } else {
        wxString format = _("Entry is invalid!\nValid entries are numbers from %.*f to %.*f");
        format.Replace(wxT("%.*f"), wxT("%s"));
        message = wxString::Format(format, minimum, maximum);
    }
    if (m_pText)
        m_pText->SetFocus();
    wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE,
                 m_pText ? wxGetTopLevelParent(m_pText) : nullptr);
    return false;
}
