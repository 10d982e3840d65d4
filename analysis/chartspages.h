#pragma once
// The six pages of the charts and decimation window: probabilities and correct tips, the tips of
// every match, the 'equals' between lines, the tips and tip kinds per line, and the filter.

#include "chartsgeometry.h"
#include "chartspanel.h"
#include "filterset.h"
#include "tipmask.h"

#include <cstdint>
#include <vector>

class wxBitmapButton;
class wxButton;
class wxStaticText;

// A count that was not loaded yet: no count of lines or pairs can be negative.
constexpr int64_t kChartsNotLoaded = -1;

// The lines by probability class and by number of correct tips.
class ProbabilityChartsPanel : public ChartsPanel {
public:
    ProbabilityChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name);

    void reload() override;
    void updatechangemarks(int rebuilt) override;
    void onlinechanged(int line, bool returned) override;
    void updatearrowbuttons() override;
    void onarrow(int id) override;
    void drawbars(wxDC& dc) override;

    wxString getclasslabel(int k) const;
    wxString getcorrectcount(int k) const;
    int getcorrectmaximum() const { return m_iCorrectMaximum; }
    wxBitmapButton* getclassarrow(int k, int button) const { return m_apClassArrows[k][button]; }
    wxBitmapButton* getcorrectarrow(int count, int button) const;
    // The range of the probability condition: drawn at all, and in force as calculated (else
    // the bars are lime green).
    bool hasrange() const { return m_bRangeExists; }
    bool israngevalid() const { return m_bRangeValid; }

private:
    void layoutrows();
    int correctrow(int count) const { return m_iCorrectMaximum - count; }

    wxStaticText* m_apClassLabels[16] = {};
    wxStaticText* m_apClassCounts[16] = {};
    wxStaticText* m_apClassRemaining[16] = {};
    wxBitmapButton* m_apClassArrows[16][4] = {};
    int m_aiClassFull[16] = {};
    int m_aiClassRemaining[16] = {};
    bool m_abClassOutside[16] = {};
    std::vector<int> m_aClassLists[16];
    wxStaticText* m_apCorrectLabels[21] = {};
    wxStaticText* m_apCorrectCounts[21] = {};
    wxStaticText* m_apCorrectRemaining[21] = {};
    wxBitmapButton* m_apCorrectArrows[21][4] = {};
    int m_aiCorrectFull[21] = {};
    int m_aiCorrectRemaining[21] = {};
    std::vector<int> m_aCorrectLists[21];
    wxStaticText* m_pMarkerText = nullptr;
    int m_iCorrectMaximum = -1;
    int m_iClassOrigin = 0;
    int m_iCorrectOrigin = 0;
    int m_iMarkerY = -1;
    int m_aiRangeY[2] = {-1, -1};
    bool m_bRangeValid = false;
    bool m_bRangeExists = false;
    int m_iCorrectLabelExtra = 0;
    int m_iCorrectCountExtra = 0;
    int m_iResultRows = 1;
    bool m_bOpenTips = false;
    wxBrush m_brLime;
};

// The tips of every match: counts of tips 1, X, 2 and a stacked bar.
class MatchTipsChartsPanel : public ChartsPanel {
public:
    MatchTipsChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name);

    void reload() override;
    void updatechangemarks(int rebuilt) override;
    void onlinechanged(int line, bool returned) override;
    void updatearrowbuttons() override;
    void onarrow(int id) override;
    void drawbars(wxDC& dc) override;

    wxString getname(int row) const;
    wxStaticText* getnamelabel(int row) const { return m_apNames[row]; }
    wxString getcount(int row, int tip) const;
    const int* getsegments(int row) const { return m_aiFull[row]; }
    wxBitmapButton* getarrow(int row, int tip, int button) const {
        return m_apArrows[row][tip][button];
    }

private:
    void makerows(int rows);
    void layoutrows();
    void colourresults();

    wxStaticText* m_apLabels[20] = {};
    wxStaticText* m_apNames[20] = {};
    wxStaticText* m_apChances[20][3] = {};
    wxStaticText* m_apChanceHeaders[3] = {};
    wxStaticText* m_apCounts[20][3][2] = {};
    wxBitmapButton* m_apArrows[20][3][4] = {};
    std::vector<int> m_aLists[20][3];
    int m_aiResult[20] = {};
    // The colour and font each row's texts have now: GTK restyles a control at every change.
    int m_aiColoured[20];
    bool m_abItalic[20] = {};
    bool m_abHasTips[20] = {};
    int m_aiFull[20][4] = {};
    int m_aiRemaining[20][4] = {};
    int m_iChanceExtra = 0;
    int m_iLaidChanceExtra = -1;
    int m_iLaidRows = -1;
    int m_iBarOrigin = 0;
    wxBrush m_abrSolid[3], m_abrHatched[3], m_brGrey2;
    wxPen m_penThick;
    wxFont m_fontNormal, m_fontItalic;
};

// The three columns of counts 0..20 of the two tips-per-line pages and the equals page.
class CountChartsPanel : public ChartsPanel {
public:
    CountChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name);

    void refreshtexts() override;
    void updatearrowbuttons() override;
    void onarrow(int id) override;
    void drawbars(wxDC& dc) override;
    virtual void removeorreturnrow(int column, int count, int button) = 0;
    virtual void settooltips() = 0;
    virtual void ensureminimumsize() {}

    wxString getcounttext(int column, int count) const;
    wxString getremainingtext(int column, int count) const;
    bool isrowshown(int count) const;
    bool isoutside(int column, int count) const { return m_abOutside[column][count]; }
    int64_t gettotal(int column, int count) const { return m_allTotal[column][count]; }
    int64_t getactive(int column, int count) const { return m_allActive[column][count]; }
    int getfull(int column, int count) const { return m_aiFull[column][count]; }
    int getremaining(int column, int count) const { return m_aiRemaining[column][count]; }
    wxBitmapButton* getarrow(int column, int count, int button) const {
        return m_apArrows[column][count][button];
    }
    const wxString& getheader(int column) const;

protected:
    // Rows and line count from the document; true when the rows changed.
    bool updaterows();
    // The controls of the rows up to that count.
    void makerows(int maximum);
    void layoutrows();
    void updateremaining();
    int columnx(int column) const;
    virtual bool columnshown(int column, int count) const = 0;
    // The count a row shows: the total in the decimation window, else the active count.
    virtual int64_t shownvalue(int column, int count) const;

    int64_t m_allTotal[3][21];
    int64_t m_allActive[3][21];
    std::vector<int> m_aLists[3][21];
    bool m_abOutside[3][21] = {};
    int m_aiFull[3][21] = {};
    int m_aiRemaining[3][21] = {};
    wxStaticText* m_apLabels[3][21] = {};
    wxStaticText* m_apCountTexts[3][21] = {};
    wxStaticText* m_apRemainingTexts[3][21] = {};
    wxBitmapButton* m_apArrows[3][21][4] = {};
    int m_aiRangeRows[3][2];
    int m_aiResultCounts[3] = {-1, -1, -1};
    int64_t m_llLargest = 0;
    int m_iLoadedLines = -1;
    int m_iLoadedRemaining = -1;
    int m_iMarked = -1;        // equals page: marked matches, -1 none
    bool m_bCondition = false; // equals page: the duplicates condition is in force
    bool m_bEquals = false;
    bool m_bDuplicates = false;
    bool m_bEqualsPage = false;
    TipMask m_ullMarked = 0; // equals page: the marked matches
    mutable wxString m_strHeader;
};

class TipsPerLineChartsPanel : public CountChartsPanel {
public:
    // Kind 0: tips 1, X, 2 per line; kind 1: favourites, neutrals, outsiders.
    TipsPerLineChartsPanel(int kind, PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name);

    void reload() override;
    void updatechangemarks(int rebuilt) override;
    void onlinechanged(int line, bool returned) override;
    void removeorreturnrow(int column, int count, int button) override;
    void settooltips() override;
    void ensureminimumsize() override;
    int getresultcount(int column) const { return m_aiResultCounts[column]; }
    int getkind() const { return m_iKind; }

protected:
    bool columnshown(int, int) const override { return true; }

private:
    wxString kindname(int column) const;
    int m_iKind;
};

class EqualsChartsPanel : public CountChartsPanel {
public:
    EqualsChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style, const wxString& name);

    void reload() override;
    void updatechangemarks(int rebuilt) override;
    void onlinechanged(int line, bool returned) override;
    void removeorreturnrow(int column, int count, int button) override;
    void settooltips() override;

protected:
    bool columnshown(int column, int count) const override;
    int64_t shownvalue(int column, int count) const override;

private:
    void setconditionheader();
};

// The compliance of the lines with every filter sequence, 16 sequences a page.
class FilterChartsPanel : public ChartsPanel {
public:
    FilterChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style, const wxString& name);

    void reload() override;
    void updatechangemarks(int rebuilt) override;
    void onlinechanged(int line, bool returned) override;
    void updatearrowbuttons() override;
    void onarrow(int id) override;
    void drawbars(wxDC& dc) override;
    void layoutbuttons() override;

    int getstate() const { return m_iState; }
    int getfirst() const { return m_iFirst; }
    int getrowsonpage() const { return m_iPageRows; }
    wxString getlabel(int row) const;
    wxString getitems(int row) const;
    wxString getcount(int row, int column, int text) const;
    wxButton* getpagebutton(int index) const { return m_apPageButtons[index]; }
    wxBitmapButton* getarrow(int row, int column, int button) const {
        return m_apArrows[row][column][button];
    }
    const FilterBarParts& getparts(int row) const { return m_aParts[row]; }

private:
    void makerows(int rows);
    void turnpage(int id);
    void showrows(bool keeplabels);
    void computebars(bool forcelayout);
    void layoutrows();
    void updatepagebuttons();
    void loadlists();
    FilterSequence* sequenceofrow(int row) const;

    ArrayOfFilterSequences m_aSequences;
    std::vector<int> m_aLists[2];
    int m_iListsOf = -1;
    int m_iFirst = 0;
    int m_iPageRows = 0;
    int m_iState = 1;
    bool m_bFirstLoad = true;
    wxStaticText* m_apLabels[16] = {};
    wxStaticText* m_apItems[16] = {};
    wxStaticText* m_apResults[16] = {};
    wxStaticText* m_apCounts[16][2][2] = {};
    wxBitmapButton* m_apArrows[16][2][4] = {};
    wxStaticText* m_apHeaders[3] = {};
    wxButton* m_apPageButtons[2] = {};
    wxString m_astrTips[8];
    int m_iLabelWidth = 60;
    int m_iItemsWidth = 60;
    int m_iCountWidth = 20;
    int m_iBarOrigin = 0;
    FilterBarParts m_aParts[16];
};
