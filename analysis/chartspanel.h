#pragma once
// The base of the six pages of the charts and decimation window: the description and line count
// texts, the column headers, the row geometry, the arrow buttons of the decimation window with
// their rules, the scale choice, the walks that remove or return the lines of one bar, and
// "restores all lines". The pages fill the rows, count the lines and draw the bars.

#include "optionspanel.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cstdint>
#include <vector>

class ChartsNotebook;
class PoolsDocument;
class wxBitmapButton;
class wxChoice;
class wxDC;
class wxSizerItem;
class wxStaticText;

class ChartsPanel : public OptionsPanel {
public:
    ChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name);

    // The scale choice again when the number of digits of the line count changed; the pages
    // load themselves after calling it.
    void reload() override;
    void refreshchangemarks() override {}
    void apply() override;
    // "restores all lines".
    void ondefault(wxCommandEvent& event) override;
    void setdefaults() override {}
    bool ctrldoesnothandleenter(wxWindow* focus) const override;
    void onchar(wxKeyEvent& event) override;

    // Writes the count texts of the rows and lays them out again.
    virtual void refreshtexts() {}
    // The page's working counts for one removed or returned line.
    virtual void onlinechanged(int line, bool returned) = 0;
    // Enables the arrow buttons from the counts.
    virtual void updatearrowbuttons() = 0;
    // An arrow button (or a button of the page's own) was pressed.
    virtual void onarrow(int id) = 0;
    virtual void drawbars(wxDC& dc) = 0;

    void setscale(int index);
    void restorealllines();
    void updatelinecount();

    wxChoice* getscalechoice() const { return m_pScaleChoice; }
    int64_t getscalestep() const { return m_iScaleStep; }
    wxString getlinecounttext() const;
    wxString getdescription() const;
    // The size the page's rows need; the notebook grows the frame to it.
    wxSize m_szNeeded;

    // Shared by all pages of all windows: the arrow button width and the row heights.
    static int iMF_BMPSZ;
    static int iMF_BMPSZm4;
    static int iChartsBalkenH;
    static int iDecimateBalkenH;

protected:
    ChartsNotebook* chartsnotebook() const;
    // The lines of one bar, front to back: "<<" and "<" remove from the front, ">" and ">>"
    // return from the back.
    void removeorreturnlines(const std::vector<int>& list, int64_t total, int64_t active,
                             int button, int64_t step = -1);
    wxBitmapButton* makearrow(int id, int button);
    void makearrows(wxBitmapButton* arrows[4], int firstid);
    void placearrows(wxBitmapButton* const arrows[4], int x, int top) const;
    static void showarrows(wxBitmapButton* const arrows[4], bool show);
    static void enablearrows(wxBitmapButton* const arrows[4], int64_t total, int64_t active);
    static void settooltips(wxBitmapButton* const arrows[4], const wxString tips[4]);
    // The focus stays on the pressed button while it is enabled, else it goes to its mirror.
    static void focusafter(wxBitmapButton* const arrows[4], int button);
    wxStaticText* maketext(const wxString& text, long align);
    void placetext(wxStaticText* text, int x, int rowtop, int width) const;
    int rowtop(int row) const { return m_iFirstRowY + row * m_iBarHeight; }
    int textoffset() const;
    // The page needs this much room; the frame grows when it has less.
    void ensureframesize(int width, int height);
    wxString number(int64_t value) const;
    // A page text that fits its content.
    void fittext(wxStaticText* text, int x, int y) const;
    int64_t linecount() const;
    int64_t remaininglines() const;

    PoolsDocument* m_pDocument = nullptr;
    int m_iCountTexts = 1;
    int m_iRows = -1;
    int64_t m_iLines = -1;
    int m_iNotation = -1;
    bool m_bDecimation = false;
    int64_t m_iScaleLines = -1;
    int m_iScaleDigits = -1;
    int m_iScaleIndex = 0;
    int64_t m_iScaleStep = -1;
    int m_iHeaderY = 55;
    int m_iFirstRowY = 82;
    int m_iLabelExtra = 0;
    int m_iCountExtra = 0;
    int m_iLaidLabelExtra = -1;
    int m_iLaidCountExtra = -1;
    int m_iBarHeight = 13;
    int m_iTextHeight = 13;
    wxStaticText* m_pLineCountText = nullptr;
    wxStaticText* m_apTexts[4] = {};
    wxBrush m_brBlack, m_brGreen, m_brRed, m_brGrey;
    wxPen m_penBlack, m_penRed, m_penGreen;
    wxChoice* m_pScaleChoice = nullptr;
    wxStaticText* m_pScaleLabel = nullptr;
    wxSizerItem* m_pRoom = nullptr;

private:
    void buildscalechoice();
    void onscalechoice(wxCommandEvent& event);
    void onpaint(wxPaintEvent& event);
    void onbutton(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
