#pragma once
// The window in which a calculation of the distribution runs: the bars and texts through which
// the calculation shows its rounds, tries and scores, and the commands that freeze the display
// or stop a round or the whole calculation. The commands only set flags; the calculation reads
// them whenever it lets the event loop run. The bars and texts take what the calculation sets at
// once and show it when the window is drawn (updatenow), which the host paces by the clock. After
// the calculation the window stays with the final picture and offers Calculate, Close and Help.

#include "calculationlayout.h"
#include "calculationwindow.h"
#include "scrolledcontent.h"
#include "toolframe.h"

#include <wx/scrolwin.h>
#include <wx/window.h>

#include <map>
#include <vector>

class CalculationFrame;
class MyGauge;
class PoolsDocument;
class wxAnimationCtrl;
class wxStaticText;

// The drawing area that fills the window: it draws the group boxes and carries the bars and
// texts at their fixed places, which follow its scroll.
class CalculationCanvas : public ChildrenFollowScroll<wxScrolled<wxWindow>> {
public:
    CalculationCanvas(CalculationFrame* frame, const wxPoint& pos, const wxSize& size, long style);

private:
    void onpaint(wxPaintEvent& event);

    CalculationFrame* m_pFrame;

    wxDECLARE_EVENT_TABLE();
};

class CalculationFrame : public ToolFrame, public CalculationWindow {
public:
    CalculationFrame(PoolsDocument* document, unsigned listposition, wxWindow* parent,
                     wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size);
    ~CalculationFrame() override;

    // The title always names the document: a new name or language gives the right one.
    void SetTitle(const wxString& title) override;

    CalculationFlags& getflags() override { return m_flags; }
    wxFrame* getframe() override { return this; }
    void fitwidth() override;
    void enablemenuitem(int id, bool enable) override;
    void enabletool(int id, bool enable) override;
    void setgauge(CalcGauge gauge, int index, int value, CalcColour colour) override;
    void setlabel(CalcLabel label, int index, const wxString& text) override;
    int gettextwidth(const wxString& text) override;
    void updatenow() override;
    void redraw() override;
    void startanimation() override;
    void stopanimation() override;

    // The group boxes and their titles, on the canvas's paint.
    void drawbackground(wxDC& dc);
    // The bodies of the three stop commands.
    void stopcalculation();
    void stopround();
    void nomorerounds();

    void setroundsbar(int value);
    void setunsuccessfulbar(int value);
    void setextratriesbar(int value);
    void settriesbar(int value);
    void setpooledbar(int value);
    void setcurrentequalsbar(int j, int value);
    void setbestequalsbar(int j, int value);
    void setcurrentconditionbar(int kind, int value);
    void setbestconditionbar(int kind, int value);

    // What the window shows, for those who check it: a gauge or text of the calculation (none
    // where the window has none), the layout it was built with.
    MyGauge* findgauge(CalcGauge gauge, int index) const;
    wxStaticText* findtext(CalcLabel label, int index) const;
    const CalculationLayout& getlayout() const { return m_layout; }
    wxAnimationCtrl* getanimation() const { return m_pAnimation; }
    // How many times the window drew what the calculation had changed.
    int getdrawcount() const { return m_iDrawCount; }

    PoolsDocument* m_pDocument;
    CalculationCanvas* m_pCanvas = nullptr;
    CalculationFlags m_flags;
    wxString m_strConditionsSummary;

private:
    void createprogress();
    void createanimation();
    wxStaticText* addtext(const wxString& text, const wxRect& rect, long style);
    MyGauge* addgauge(int range, const wxRect& rect, long style, const wxColour& filled,
                      const wxColour& empty);
    void setbar(MyGauge* gauge, int value);
    // The client size that shows all the window draws: the boxes, the table's frame and every
    // bar and text with the room its content takes, with the margin below and beside them.
    wxSize contentsize() const;
    // Grows the window to its content; it never shrinks it, so nothing jumps under the user.
    void growtocontent();
    // The content's size is the least size of the canvas and of the window.
    void holdcontent(const wxSize& content);
    // The drawing area fills the client area: the toolkit can change the client area as the
    // bars get their real heights without a size event, which would leave the area behind.
    void fillclientarea();
    // Hands what was set since the last drawing to the bars and texts; true when anything changed.
    bool flush();
    // Puts a text into a field of the status bar at once, in place of one still to be shown.
    void showstatus(int index, const wxString& text);
    void enable(int id, bool enable);

    void onfreeze(wxCommandEvent& event);
    void onthaw(wxCommandEvent& event);
    void onclosecommand(wxCommandEvent& event);
    void oncalculate(wxCommandEvent& event);
    void onnomorerounds(wxCommandEvent& event);
    void onstopround(wxCommandEvent& event);
    void onstopcalculation(wxCommandEvent& event);
    void onhelp(wxCommandEvent& event);
    void onclose(wxCloseEvent& event);
    void onidle(wxIdleEvent& event);
    void onshow(wxShowEvent& event);

    CalculationLayout m_layout;
    MyGauge* m_pRoundsBar = nullptr;
    wxStaticText* m_pRoundsText = nullptr;
    MyGauge* m_pExtraBar = nullptr;
    MyGauge* m_pUnsuccessfulBar = nullptr;
    MyGauge* m_pTriesBar = nullptr;
    wxStaticText* m_pTriesText = nullptr;
    MyGauge* m_pPooledBar = nullptr;
    wxStaticText* m_pPooledText = nullptr;
    MyGauge* m_apBestConditionBars[5] = {};
    MyGauge* m_apCurrentConditionBars[5] = {};
    wxStaticText* m_apConditionLabels[5] = {};
    wxStaticText* m_apBestConditionTexts[5] = {};
    wxStaticText* m_apCurrentConditionTexts[5] = {};
    MyGauge* m_apBestEqualsBars[21] = {};
    MyGauge* m_apCurrentEqualsBars[21] = {};
    wxStaticText* m_apBestEqualsTexts[21] = {};
    wxStaticText* m_apCurrentEqualsTexts[21] = {};
    wxStaticText* m_pBestHeader = nullptr;
    wxStaticText* m_pCurrentHeader = nullptr;
    wxStaticText* m_pDifferenceText = nullptr;
    wxStaticText* m_pHeadline = nullptr;
    wxStaticText* m_pSummary = nullptr;
    wxAnimationCtrl* m_pAnimation = nullptr;
    std::vector<MyGauge*> m_gauges;
    // The texts set and not yet shown.
    std::map<wxStaticText*, wxString> m_pendingtexts;
    // The status texts set and not yet shown, by field.
    std::map<int, wxString> m_pendingstatus;
    int m_iDrawCount = 0;
    int m_iFittedWidth = 0; // the client width the labels asked for

    wxDECLARE_EVENT_TABLE();
};
