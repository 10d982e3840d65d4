#include "hyperlinklabel.h"

#include "steadyclock.h"

#include <wx/settings.h>
#include <wx/utils.h>

namespace {

// A press on one label and the release on the same label make a click; shared by all labels,
// because the release may come after the mouse has left and come back.
bool g_bPressed = false;
int64_t g_llPressTime = 0;
wxWindowID g_iPressId = wxID_NONE;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(HyperlinkLabel, wxGenericStaticText);

wxBEGIN_EVENT_TABLE(HyperlinkLabel,
                    wxGenericStaticText) EVT_ENTER_WINDOW(HyperlinkLabel::OnActivate)
    EVT_LEAVE_WINDOW(HyperlinkLabel::OnDeActivate) EVT_LEFT_DOWN(HyperlinkLabel::OnClick)
        EVT_LEFT_UP(HyperlinkLabel::OnClick) wxEND_EVENT_TABLE()

            HyperlinkLabel::HyperlinkLabel(wxWindow* parent, wxWindowID id, const wxString& url,
                                           const wxString& label, const wxColour& colour,
                                           const wxColour& hovercolour, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name) {
    Create(parent, id, url, label, colour, hovercolour, pos, size, style, name);
}

bool HyperlinkLabel::Create(wxWindow* parent, wxWindowID id, const wxString& url,
                            const wxString& label, const wxColour& colour,
                            const wxColour& hovercolour, const wxPoint& pos, const wxSize& size,
                            long style, const wxString& name) {
    m_strURL = url;
    if (!wxGenericStaticText::Create(parent, id, label, pos, size, style, name))
        return false;
    SetCursor(wxCursor(wxCURSOR_HAND));
    if (!hovercolour.IsOk())
        SetForegroundColour(colour);
    else
        SetColour(colour, hovercolour);
    m_bHovering = false;
    SetURL(url, label);
    return true;
}

void HyperlinkLabel::SetURL(const wxString& url, const wxString& label) {
    SetLabel(label.empty() ? url : label);
    m_strURL = url;
}

void HyperlinkLabel::GetURL(wxString& url, wxString& label) const {
    url = m_strURL;
    label = GetLabel();
}

bool HyperlinkLabel::SetColour(const wxColour& normal, const wxColour& hover) {
    m_colNormal = normal;
    m_colHover = hover;
    return wxGenericStaticText::SetForegroundColour(m_colNormal);
}

bool HyperlinkLabel::SetForegroundColour(const wxColour& colour) {
    const wxColour normal = colour.IsOk() ? colour : *wxBLUE;
    const wxColour hover(CallcColour(normal.Red()), CallcColour(normal.Green()),
                         CallcColour(normal.Blue()), 255);
    return SetColour(normal, hover);
}

unsigned char HyperlinkLabel::CallcColour(unsigned char c) {
    if (c == 0)
        return 0;
    return static_cast<unsigned char>(c >= 128 ? c - 100 : c + 100);
}

void HyperlinkLabel::SetUnderline(bool underline, bool permanent) {
    m_bUnderline = underline;
    m_bPermanentUnderline = permanent;
    if (permanent)
        setunderlined(underline);
    else if (!m_bHovering)
        setunderlined(false);
}

bool HyperlinkLabel::GetUnderline() const {
    return m_bPermanentUnderline ? m_bUnderline : false;
}

void HyperlinkLabel::OnActivate(wxMouseEvent& event) {
    sethovering(true);
    event.Skip();
}

void HyperlinkLabel::OnDeActivate(wxMouseEvent& event) {
    sethovering(false);
    event.Skip();
}

void HyperlinkLabel::OnClick(wxMouseEvent& event) {
    if (event.LeftDown()) {
        g_bPressed = true;
        g_llPressTime = clickclock();
        g_iPressId = GetId();
    } else if (event.LeftUp() && g_bPressed) {
        g_bPressed = false;
        if (g_iPressId == GetId() && clickclock() - g_llPressTime <= 1249)
            openurl(m_strURL);
    }
    event.Skip();
}

int64_t HyperlinkLabel::clickclock() const {
    return steadymillis();
}

void HyperlinkLabel::openurl(const wxString& url) {
    wxLaunchDefaultBrowser(url);
}

void HyperlinkLabel::sethovering(bool hovering) {
    if (m_bUnderline && !m_bPermanentUnderline)
        setunderlined(hovering);
    wxGenericStaticText::SetForegroundColour(hovering ? m_colHover : m_colNormal);
    Refresh();
    m_bHovering = hovering;
}

void HyperlinkLabel::setunderlined(bool underlined) {
    wxFont font = GetFont();
    if (font.GetUnderlined() == underlined)
        return;
    font.SetUnderlined(underlined);
    SetFont(font);
    Refresh();
}
