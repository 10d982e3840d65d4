#pragma once
// The statistics window of a pools document: one painted page with the chances and tip counts of
// every match, the lines over the probability classes with the markers of the result, and the
// lines per number of correct tips. It only shows; it changes nothing in the document. All texts
// are built in reload; the first paint after a reload measures them, later paints only draw.

#include "documenttoolwindow.h"
#include "pixelscroll.h"
#include "toolframe.h"

#include <wx/scrolwin.h>

#include <cstdint>

class PoolsDocument;
class StatisticsFrame;

class StatisticsPanel : public ContentScrolled<wxScrolledWindow> {
public:
    StatisticsPanel(StatisticsFrame* frame, PoolsDocument* document);

    void reload();
    // The size of the content last drawn, which the scroll bars reach.
    void setcontentsize(const wxSize& size);
    const wxSize& getcontentsize() const { return m_contentsize; }

    // The texts as shown, for those who check them.
    wxString gettabletext(int row, int column) const { return m_astrTable[row][column]; }
    wxString getsummarytext(int row, int column) const { return m_astrSummary[row][column]; }
    wxString getcorrecttitle() const { return m_strCorrectTitle; }
    wxString getcorrecttext(int tips) const { return m_astrCorrect[tips]; }
    wxString gettabletitle() const { return m_strTableTitle; }
    wxString getcolumntitle(int column) const { return m_astrColumnTitles[column]; }
    bool drawsall() const { return m_bDrawAll; }
    int getunit() const { return m_iUnit; }

private:
    void onpaint(wxPaintEvent& event);
    void measure(wxDC& dc);
    void layout();
    int rowy(int row) const;

    StatisticsFrame* m_pFrame;
    PoolsDocument* m_pDocument;
    int m_iMatches = -1;
    bool m_bTipsValid = false;
    bool m_bPooling = false;
    bool m_bDrawAll = false;
    bool m_bImported = false;
    int m_aiChances[20][3] = {};
    int m_aiCounts[20][4] = {};
    int m_aiResult[20] = {};
    bool m_abOverbetting[20] = {};
    bool m_abDefaultName[20] = {};
    int64_t m_allSums[3][3] = {};
    bool m_abSumValid[3] = {};
    int64_t m_llLargestSum = 0;
    // The probability chart.
    int m_iLowest = 0, m_iHighest = 0;
    int64_t m_llLargestClass = 0;
    int m_aiClassCounts[16] = {};
    int m_aiClassBounds[16] = {};
    int m_aiMarkers[5] = {};
    int m_aiMarkerClasses[5] = {};
    int m_aiMarkerY[5] = {};
    int m_aiLabelY[5] = {};
    bool m_abMarkerShown[5] = {};
    int m_iHighestCorrect = -1;
    int m_iCorrectEntries = 0;
    // Texts.
    wxString m_astrTable[20][9];
    wxString m_astrSummary[3][7];
    wxString m_astrColumnTitles[7];
    wxString m_astrProbability[7];
    wxString m_strCorrectTitle;
    wxString m_astrCorrect[21];
    wxString m_strTableTitle;
    wxString m_astrNames[20];
    // Measuring and layout.
    bool m_bMeasure = true;
    int m_iUnit = 100;
    int m_iPitch = 42;
    int m_iChancePitch = 42;
    int m_iPercentWidth = 0;
    int m_iTextHeight = 0;
    int m_iLabelWidth = 0;
    int m_iCountField = 50;
    int m_iChartX = 0;
    wxSize m_contentsize;

    wxDECLARE_EVENT_TABLE();
};

class StatisticsFrame : public ToolFrame, public DocumentToolWindow {
public:
    StatisticsFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos, const wxSize& size);

    // The title always names the document.
    void SetTitle(const wxString& title) override;
    void reload() override;
    void aftercalculation() override { m_bFitToContent = true; }
    // Once after construction, a change of the match count and a calculation: the window takes
    // the size of its content.
    void fittocontent(int width, int height);

    StatisticsPanel* getpanel() const { return m_pPanel; }
    void setfittocontent() { m_bFitToContent = true; }

private:
    void onhelp(wxCommandEvent& event);
    void onclose(wxCloseEvent& event);

    PoolsDocument* m_pDocument;
    StatisticsPanel* m_pPanel = nullptr;
    bool m_bFitToContent = true;

    wxDECLARE_EVENT_TABLE();
};
