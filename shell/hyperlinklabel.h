#pragma once
// A label that looks and acts like a link: it changes colour under the mouse and opens its
// address in the default browser when clicked.

#include <wx/generic/stattextg.h>

#include <cstdint>

// Built on the generic static text: a GTK label has no window of its own and never sees the
// mouse.
class HyperlinkLabel : public wxGenericStaticText {
public:
    HyperlinkLabel() = default;
    HyperlinkLabel(wxWindow* parent, wxWindowID id, const wxString& url,
                   const wxString& label = wxEmptyString, const wxColour& colour = wxNullColour,
                   const wxColour& hovercolour = wxNullColour,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxT("HyperlinkLabel"));

    bool Create(wxWindow* parent, wxWindowID id, const wxString& url,
                const wxString& label = wxEmptyString, const wxColour& colour = wxNullColour,
                const wxColour& hovercolour = wxNullColour, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxT("HyperlinkLabel"));

    // Shows the label, or the address when the label is empty.
    void SetURL(const wxString& url, const wxString& label);
    void GetURL(wxString& url, wxString& label) const;
    bool SetColour(const wxColour& normal, const wxColour& hover);
    // The normal colour (the stock blue for the null colour) and a hover colour made from it.
    bool SetForegroundColour(const wxColour& colour) override;
    // A colour channel of the hover colour: 0 stays, from 128 down by 100, else up by 100.
    static unsigned char CallcColour(unsigned char c);
    // Permanent: underlined exactly when underline is set; otherwise only while hovering.
    void SetUnderline(bool underline, bool permanent);
    bool GetUnderline() const;

    void OnActivate(wxMouseEvent& event);
    void OnDeActivate(wxMouseEvent& event);
    void OnClick(wxMouseEvent& event);

    wxString m_strURL;
    wxColour m_colNormal;
    wxColour m_colHover;
    bool m_bUnderline = false;
    bool m_bPermanentUnderline = false;
    bool m_bHovering = false;

protected:
    // Milliseconds of the clock the clicks are timed with.
    virtual int64_t clickclock() const;
    // Hands the address to the default browser.
    virtual void openurl(const wxString& url);

private:
    void sethovering(bool hovering);
    void setunderlined(bool underlined);

    wxDECLARE_DYNAMIC_CLASS(HyperlinkLabel);
    wxDECLARE_EVENT_TABLE();
};
