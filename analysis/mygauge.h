#pragma once
// The bars of the calculation window: a gauge that paints itself in its own colours (the
// background colour for the empty part, the foreground colour for the filled part), either as
// blocks of 8 pixels with gaps of 2 or as a smooth bar that may fill from its far end. The
// calculation sets values very often; the gauge draws only when what it shows changes, and a
// window that paces its drawing takes the value now and draws it later.

#include <wx/gauge.h>

// Style bits of our own beside the library's wxGA_HORIZONTAL, wxGA_VERTICAL and wxGA_SMOOTH.
constexpr long MYGAUGE_REVERSE = 128;    // a smooth bar fills from the right, or from the top
constexpr long MYGAUGE_FIRSTBLOCK = 256; // blocks: the first lights at 1, the last at the end

class MyGauge : public wxGaugeBase {
public:
    MyGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxGA_HORIZONTAL,
            const wxValidator& validator = wxDefaultValidator,
            const wxString& name = wxT("MyGauge"));

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, int range, const wxPoint& pos, const wxSize& size,
                long style, const wxValidator& validator, const wxString& name);

    void SetRange(int range) override;
    // Takes the value and draws it at once when what the gauge shows changes.
    void SetValue(int value) override;
    // Takes the value without drawing it; flush() asks for the drawing.
    void setvaluelater(int value);
    // Takes a new colour of the filled part without drawing it.
    void setcolourlater(const wxColour& colour);
    // Asks for a drawing of what changed since the last one; false when nothing changed.
    bool flush();

    // The divisor between the range asked for and the range kept: large ranges are kept
    // divided, so that the arithmetic of the drawing stays within 32 bits.
    int getdivisor() const { return m_iDivisor; }
    static int divisorofrange(int range);
    // How many times the gauge drew itself: a value that changes nothing draws nothing.
    int getdrawcount() const { return m_iDrawCount; }

    // The filled part of a smooth bar of that size: none, (-1, -1, 0, 0), for a range of 0.
    static wxRect getfilledrect(int value, int divisor, int range, const wxSize& size, long style);
    // The lit blocks of a block bar of that length; -1 for a range of 0.
    static int getlitblocks(int value, int divisor, int range, int length, long style);

protected:
    wxBorder GetDefaultBorder() const override { return wxBORDER_STATIC; }

private:
    void OnPaint(wxPaintEvent& event);
    void drawgauge(wxDC& dc);
    bool issmooth() const { return HasFlag(wxGA_SMOOTH); }
    int length() const;

    bool m_bDirty = false;
    bool m_bPending = false; // taken, not yet asked to be drawn
    int m_iDrawnBlocks = -1;
    int m_iNewBlocks = 0;
    wxRect m_rectDrawn{-1, -1, 0, 0};
    wxRect m_rectNew{0, 0, 0, 0};
    int m_iDivisor = 1;
    int m_iDrawCount = 0;

    wxDECLARE_EVENT_TABLE();
};
