/*
 * Shows a document's match statistics in a scrolled panel inside a tool frame. reload copies the
 * document's chances, tip counts, sums, probability classes and markers into the panel's own
 * arrays and strings, and sets m_bMeasure. The next paint then measures text widths, widens the
 * column pitches, shortens names and places the marker labels. Later paints only recompute the
 * chart's x position. Positions scale with m_iUnit, which comes from the text scale. Every paint
 * reports its content size to StatisticsFrame::fittocontent; the frame resizes itself only while
 * m_bFitToContent is set, which reload requests when the number of matches changes.
 */
#include "statisticsframe.h"
#include "commandids.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "leastsize.h"
#include "numbers.h"
#include "pixelscroll.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "resources.h"
#include "scrollbars.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "statisticsgeometry.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

// Null when there is no application object, so every caller checks before use.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

bool decimalcomma() {
    CmnApp* app = getcmnapp();
    return app && app->options().bDecimalComma;
}

// Values that fit 32 bits go through inttostring with the comma choice. Larger sums, which the
// 64-bit totals allow, are printed with plain %lld and ignore the comma setting.
wxString count64(int64_t value, bool comma) {
    if (value >= INT32_MIN && value <= INT32_MAX)
        return inttostring(static_cast<int>(value), comma, false);
    return wxString::Format(wxT("%lld"), static_cast<long long>(value));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Panel

BEGIN_EVENT_TABLE(StatisticsPanel, wxScrolledWindow)
EVT_PAINT(StatisticsPanel::onpaint)
END_EVENT_TABLE()

StatisticsPanel::StatisticsPanel(StatisticsFrame* frame, PoolsDocument* document)
    : ContentScrolled(frame, wxID_ANY, wxPoint(0, 0), wxSize(50, 50), wxHSCROLL | wxVSCROLL,
                      wxT("panel")),
      m_pFrame(frame), m_pDocument(document) {
    scrollbypixels(*this, *this, 30);
    keepscrollbarsbeside(this);
    SetOwnBackgroundColour(*wxWHITE);
    SetMinSize(leastcanvassize(this));
}

void StatisticsPanel::setcontentsize(const wxSize& size) {
    // The content alone, without room for scroll bars: the panel scrolls only where some of
    // it is hidden.
    if (size == m_contentsize)
        return;
    // Stored first so that the equality test skips SetVirtualSize on the many paints that report
    // the same size.
    m_contentsize = size;
    SetVirtualSize(size);
}

int StatisticsPanel::rowy(int row) const {
    // Half a unit of top margin, 17 % of a unit per row, and a tenth of a unit extra after every
    // three rows. With t = 100 and row 4 this gives 50 + 68 + 10 = 128.
    const int t = m_iUnit;
    return t / 2 + row * (17 * t / 100) + (row / 3) * (t / 10);
}

void StatisticsPanel::reload() {
    PoolsDocument& doc = *m_pDocument;
    const bool comma = decimalcomma();
    // The next paint runs measure again, because widths depend on the new strings.
    m_bMeasure = true;
    std::fill(std::begin(m_abDefaultName), std::end(m_abDefaultName), false);
    // The per-match arrays hold at most 20 rows.
    const int matches = std::clamp(doc.m_iMatches, 0, 20);
    m_bTipsValid = doc.m_bDistributionValid && doc.m_iLinesPresent > 0;
    m_bPooling = doc.m_bPooling;
    m_bImported = doc.m_bCurrentStatus_IsAnImportedTextfile;
    // The charts and the two extra summary rows appear only when no lines have been removed.
    m_bDrawAll = m_bTipsValid && doc.m_iRemainingLines == doc.m_iLinesPresent;
    for (auto& row : m_allSums)
        std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(m_abSumValid), std::end(m_abSumValid), true);

    for (int i = 0; i < matches; ++i) {
        const MatchRecord* match = doc.m_apMatches[i];
        const bool chances = match->haschances(true);
        if (chances) {
            m_aiChances[i][0] = match->getchance(0, true);
            m_aiChances[i][2] = match->getchance(2, true);
            // Chances are per mille, and the draw is whatever is left so the three add to 1000.
            // For example, 455 and 300 leave 245 for the draw. -1 marks a match without chances,
            // later shown as n.a.
            m_aiChances[i][1] = 1000 - m_aiChances[i][0] - m_aiChances[i][2];
        } else {
            std::fill_n(m_aiChances[i], 3, -1);
        }
        for (int k = 0; k < 3; ++k)
            m_aiCounts[i][k] = match->m_bHasTips ? match->m_aiTipCounts[k] : -1;
        // Index 3 holds the empty tips, kept only when the match has chances or was pooled.
        m_aiCounts[i][3] = chances || match->m_bPooled ? match->m_iEmptyTips : -1;
        for (int k = 0; k < 3; ++k)
            if (m_aiCounts[i][k] != -1)
                m_allSums[0][k] += m_aiCounts[i][k];
        m_aiResult[i] = match->getfinalresult();
        m_abOverbetting[i] = doc.m_bOverbetting && match->m_iOverbetting != 0;
        // Row 1 counts how often each result occurred. Row 2 adds the tips placed on the actual
        // result, that is the correct tips. A match with chances but a result outside 0..2 makes
        // both rows unavailable.
        if (chances && m_bTipsValid) {
            const int r = m_aiResult[i];
            if (r >= 0 && r <= 2) {
                ++m_allSums[1][r];
                if (m_aiCounts[i][r] > 0)
                    m_allSums[2][r] += m_aiCounts[i][r];
            } else {
                m_abSumValid[1] = m_abSumValid[2] = false;
            }
        }
    }

    m_iUnit = statisticsunit(gettextscale());
    // Both pitches start at 42 % of a unit; measure can only widen them.
    m_iPitch = 42 * m_iUnit / 100;
    m_iChancePitch = m_iPitch;
    m_llLargestSum = 0;
    for (const auto& row : m_allSums)
        for (int64_t value : row)
            m_llLargestSum = std::max(m_llLargestSum, value);
    // Compared before m_iMatches is overwritten; a change asks the frame to fit itself to the next
    // reported size.
    if (matches != m_iMatches)
        m_pFrame->setfittocontent();
    m_iMatches = matches;
    // Only marks the window for repainting; the paint runs later from the event loop, after the
    // remaining fields below are filled.
    Refresh(true);

    // The probability chart.
    m_iLowest = doc.m_iLowestBound;
    m_iHighest = doc.m_iHighestBound;
    m_llLargestClass = 0;
    for (int k = 0; k < 16; ++k) {
        // Negative class counts become 0. The largest class scales all bar lengths.
        m_aiClassCounts[k] = std::max(doc.m_aiClassCounts[k], 0);
        m_aiClassBounds[k] = doc.m_aiClassThresholds[k];
        m_llLargestClass = std::max<int64_t>(m_llLargestClass, m_aiClassCounts[k]);
    }
    for (int k = 0; k < 5; ++k) {
        m_aiMarkers[k] = doc.m_aiResultProbabilities[k];
        m_aiMarkerClasses[k] = doc.m_aiResultClasses[k];
    }
    if (!doc.m_bInterimTips)
        m_aiMarkerClasses[3] = m_aiMarkerClasses[4] = -2;
    m_iHighestCorrect = doc.m_aiHighestCorrect[0];

    // Column titles.
    for (int k = 0; k < 3; ++k) {
        m_astrColumnTitles[k] = doc.gettiplabel(k, true);
        // Chance and count columns carry the same labels. Title 6 heads the pooling column.
        m_astrColumnTitles[3 + k] = doc.gettiplabel(k, true);
    }
    m_astrColumnTitles[6] = m_bPooling ? wxString(wxT("-")) : wxString();

    // The match rows.
    const wxString na = _("n.a.%");
    for (int i = 0; i < matches; ++i) {
        const MatchRecord* match = doc.m_apMatches[i];
        // Row layout: 0 number, 1 name, 2..4 chances, 5..7 counts, 8 empty tips.
        wxString* row = m_astrTable[i];
        row[0] = wxString::Format(wxT("%d:"), i + 1);
        if (match->m_strName.empty()) {
            row[1] = wxString::Format(_("Match %d"), i + 1);
            // Default names are drawn in italics.
            m_abDefaultName[i] = true;
        } else {
            row[1] = match->m_strName;
        }
        m_astrNames[i] = row[1];
        for (int k = 0; k < 3; ++k) {
            if (m_aiChances[i][k] < 0) {
                row[2 + k] = na;
            } else {
                doc.formatpercent(row[2 + k], m_aiChances[i][k], 10, true);
                // Chances are drawn right-aligned, so the three blanks shift a zero's text to the
                // left of the other values.
                if (m_aiChances[i][k] == 0)
                    row[2 + k] += wxT("   ");
            }
        }
        for (int k = 0; k < 4; ++k) {
            const int value = m_aiCounts[i][k];
            // The empty-tips column stays blank without pooling. A missing count shows 0 for a
            // pooled match and "-" otherwise.
            if (k == 3 && !m_bPooling)
                row[5 + k].clear();
            else if (value >= 0)
                row[5 + k] = inttostring(value, comma, false);
            else
                row[5 + k] = match->m_bPooled ? wxString(wxT("0")) : wxString(wxT("-"));
        }
    }

    // Summary rows.
    const wxString labels[3] = {_("Sum"), _("Results"), _("Correct Tips")};
    for (int r = 0; r < 3; ++r) {
        // Summary row layout: 0 label, 1..3 counts, 4..6 shares of the row's total.
        wxString* row = m_astrSummary[r];
        row[0] = labels[r];
        const int64_t total = m_allSums[r][0] + m_allSums[r][1] + m_allSums[r][2];
        for (int k = 0; k < 3; ++k) {
            if (!m_abSumValid[r]) {
                row[1 + k] = _("n.a.");
                row[4 + k] = na;
                continue;
            }
            row[1 + k] = count64(m_allSums[r][k], comma);
            if (total == 0) {
                row[4 + k] = na;
            } else {
                // Per mille rounded half up, as (2000·s + total) / (2·total). With s = 2 and total
                // = 3 this gives 4003 / 6 = 667.
                const int share = static_cast<int>((m_allSums[r][k] * 1000 * 2 + total) /
                                                   (2 * total)); // rounded, 64 bits
                doc.formatpercent(row[4 + k], share, 10, true);
            }
        }
    }

    // Probability texts.
    doc.formatpercent(m_astrProbability[0], m_iLowest, 10, true);
    doc.formatpercent(m_astrProbability[1], m_iHighest, 10, true);
    for (int k = 0; k < 5; ++k)
        doc.formatpercent(m_astrProbability[2 + k], std::max(m_aiMarkers[k], 0), 10, true);

    // Correct tips.
    int withresult = 0;
    for (int i = 0; i < matches; ++i)
        if (m_aiResult[i] >= 0)
            ++withresult;
    // Entries 0..m_iCorrectEntries are filled and later ones are left empty. The count is the
    // widest line when pooling, otherwise the number of matches with chances.
    m_iCorrectEntries =
        std::clamp(m_bPooling ? doc.m_iWidestLine : doc.countmatcheswithchances(), 0, 20);
    m_strCorrectTitle =
        withresult == matches
            ? _("Correct Tips")
            : wxString::Format(_("Correct Tips (known Results: %d of %d)"), withresult, matches);
    for (int e = 0; e <= 20; ++e)
        m_astrCorrect[e] = e <= m_iCorrectEntries
                               ? inttostring(std::max(doc.m_aiCorrectTips[e], 0), comma, false)
                               : wxString();
    m_strTableTitle = _("Chances and Tips");
}

void StatisticsPanel::layout() {
    const int t = m_iUnit;
    // Count columns begin after the chance columns. They move right by three times any widening of
    // the chance pitch beyond its start of 42 % of a unit. With t = 100 and no widening, countbase
    // is 140 + 35 + 100 = 275, and without pooling the chart starts at 275 + 3·42 + 70 = 471.
    const int countbase = 140 * t / 100 + 35 * t / 100 + t + 3 * (m_iChancePitch - 42 * t / 100);
    m_iChartX = countbase + (m_bPooling ? 4 : 3) * m_iPitch + 70 * t / 100;
}

// Runs on the first paint after reload. It needs a device context to measure text, and its results
// hold until the next reload.
void StatisticsPanel::measure(wxDC& dc) {
    const int t = m_iUnit;
    m_iPercentWidth = dc.GetTextExtent(wxT("8%")).x;
    m_iTextHeight = dc.GetCharHeight();
    m_iCountField = t / 2;
    const int lines = std::max(m_pDocument->m_iLinesPresent, 0);
    // Above 10000 lines, the correct-tips count field grows to fit a placeholder of that many
    // digits whenever the default field leaves fewer than 10 pixels to spare.
    if (lines > 10000) {
        const int width = dc.GetTextExtent(createplaceholderstring(static_cast<unsigned>(lines))).x;
        if (width + 9 >= m_iCountField)
            m_iCountField = width + 10;
    }
    // A sum of 10000 or more sets the count pitch from its printed width. The loops below only
    // widen it further.
    if (m_llLargestSum >= 10000)
        m_iPitch = dc.GetTextExtent(count64(m_llLargestSum, decimalcomma())).x + t / 20;
    // The desktop's fonts are wider than the page was drawn for: a chance column is at least as
    // wide as its widest percentage and a small gap, so that neighbouring chances never touch;
    // a count column likewise with the shares below the counts.
    for (int i = 0; i < m_iMatches; ++i)
        for (int k = 0; k < 3; ++k)
            m_iChancePitch =
                std::max(m_iChancePitch, dc.GetTextExtent(m_astrTable[i][2 + k]).x + t / 20);
    for (const auto& row : m_astrSummary)
        for (int k = 1; k < 7; ++k)
            m_iPitch = std::max(m_iPitch, dc.GetTextExtent(row[k]).x + t / 20);
    layout();
    for (int i = 0; i < m_iMatches; ++i)
        m_astrNames[i] = shortenstring(&dc, m_astrTable[i][1], t);
    m_iLabelWidth = dc.GetTextExtent(wxT("20:")).x;
    const int chancebase = t / 20 + 35 * t / 100 + t;
    const int labeledge = 30 * t / 100;
    wxFont bold = dc.GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(bold);
    const int titlewidth = dc.GetTextExtent(_("Chances and Tips")).x;
    // Where the first chance title begins. The table title starts at labeledge − m_iLabelWidth,
    // exactly as onpaint draws it.
    const int firstcolumn =
        chancebase + m_iChancePitch - m_iPercentWidth - dc.GetTextExtent(m_astrColumnTitles[0]).x;
    // The long title only with a blank's room before the first column title, never touching it.
    const int blank = dc.GetTextExtent(wxT(" ")).x;
    m_strTableTitle = labeledge - m_iLabelWidth + titlewidth + blank < firstcolumn
                          ? _("Chances and Tips")
                          : _("Chances");

    // Markers: their lines, and labels that keep apart.
    const int chartrow = 12 * t / 100;
    // Markers below the first class sit 12 pixels above the first chart row; markers past class 15
    // sit below the last row.
    const int top = t / 2 + chartrow / 2 - 12 - m_iTextHeight / 2;
    const int bottom = t / 2 + 16 * chartrow + chartrow / 2 + m_iTextHeight / 2;
    for (int k = 0; k < 5; ++k) {
        const int c = m_aiMarkerClasses[k];
        m_abMarkerShown[k] = c != -2 && m_aiMarkers[k] >= 0;
        if (!m_abMarkerShown[k])
            continue;
        if (c < 0) {
            m_aiMarkerY[k] = top;
        } else if (c > 15) {
            m_aiMarkerY[k] = bottom;
        } else {
            // Inside a class, the marker's position between its lower and upper bound is turned
            // into an offset. Class 0 starts at the lowest bound and class 15 ends one past the
            // highest.
            const int lower = c == 0 ? m_iLowest : m_aiClassBounds[c];
            const int upper = c == 15 ? m_iHighest + 1 : m_aiClassBounds[c + 1];
            m_aiMarkerY[k] = t / 2 + c * chartrow +
                             statisticsmarkeroffset(m_aiMarkers[k], lower, upper - lower, chartrow);
        }
    }
    // Equal interim markers would draw two lines at one place, so marker 3 is dropped. The nudges
    // below keep each line one pixel off a marker it meets.
    if (m_abMarkerShown[3] && m_abMarkerShown[4] && m_aiMarkers[3] == m_aiMarkers[4])
        m_abMarkerShown[3] = false;
    if (m_abMarkerShown[3] && m_abMarkerShown[1] && m_aiMarkerY[3] == m_aiMarkerY[1])
        ++m_aiMarkerY[3];
    if (m_abMarkerShown[3] && m_abMarkerShown[2] && m_aiMarkerY[3] == m_aiMarkerY[2])
        --m_aiMarkerY[3];
    if (m_abMarkerShown[4] && m_abMarkerShown[2] && m_aiMarkerY[4] == m_aiMarkerY[2])
        --m_aiMarkerY[4];
    for (int k = 0; k < 5; ++k)
        m_aiLabelY[k] = m_aiMarkerY[k];
    // Labels are placed top to bottom in this order, each at least a text height plus one below
    // the previous one. If markers 1 and 3 share y = 100 with a gap of 15, label 3 moves to 115.
    const int order[4] = {1, 3, 4, 2};
    const int gap = m_iTextHeight + 1;
    int previous = INT32_MIN / 2;
    int last = -1;
    for (int k : order) {
        if (!m_abMarkerShown[k])
            continue;
        m_aiLabelY[k] = std::max(m_aiMarkerY[k], previous + gap);
        previous = m_aiLabelY[k];
        last = k;
    }
    // If the downward pass pushed the last label past the chart, labels are placed again from the
    // bottom upwards, each at most a gap above the next one.
    if (last >= 0 && m_aiLabelY[last] > bottom) {
        int next = INT32_MAX / 2;
        for (int j = 3; j >= 0; --j) {
            const int k = order[j];
            if (!m_abMarkerShown[k])
                continue;
            m_aiLabelY[k] = std::min(m_aiMarkerY[k], next - gap);
            next = m_aiLabelY[k];
        }
    }
}

void StatisticsPanel::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PrepareDC(dc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // layout still runs when nothing is measured, since the chart's x depends on the stored
    // pitches.
    if (m_bMeasure)
        measure(dc);
    else
        layout();

    const int t = m_iUnit;
    const int rowpitch = 17 * t / 100;
    const int groupgap = t / 10;
    const int labeledge = 30 * t / 100;
    const int namex = 35 * t / 100;
    const int chancebase = t / 20 + 35 * t / 100 + t;
    const int countbase = 140 * t / 100 + 35 * t / 100 + t + 3 * (m_iChancePitch - 42 * t / 100);
    const int columns = m_bPooling ? 4 : 3;
    const int chartrow = 12 * t / 100;
    const int barlength = 215 * t / 100;
    const int chartwidth = 280 * t / 100;
    const int correcty = 288 * t / 100;
    const int chartx = m_iChartX;
    const wxFont normal = GetFont();
    wxFont bold = normal;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    wxFont italic = normal;
    italic.SetStyle(wxFONTSTYLE_ITALIC);

    // The page ends with what it draws: without the charts (no calculated tips, or lines removed)
    // with the table's last column, else with the charts, or with a translated title of the
    // correct tips where that is wider than them.
    int contentright = countbase + columns * m_iPitch;
    if (m_bDrawAll) {
        dc.SetFont(bold);
        contentright =
            std::max(chartx + chartwidth, chartx + dc.GetTextExtent(m_strCorrectTitle).x);
        dc.SetFont(normal);
    }

    // Draws text so that it ends at x.
    auto right = [&dc](const wxString& text, int x, int y) {
        dc.DrawText(text, x - dc.GetTextExtent(text).x, y);
    };

    // Column titles and the table title.
    dc.SetFont(bold);
    dc.SetTextForeground(*wxBLACK);
    // Column titles sit one row and one group gap above the first match row.
    const int titley = rowy(0) - rowpitch - groupgap;
    for (int k = 0; k < 3; ++k)
        right(m_astrColumnTitles[k], chancebase + (k + 1) * m_iChancePitch - m_iPercentWidth,
              titley);
    for (int k = 0; k < columns; ++k)
        right(m_astrColumnTitles[3 + k], countbase + (k + 1) * m_iPitch, titley);
    dc.DrawText(m_strTableTitle, labeledge - m_iLabelWidth, titley);

    // Match rows.
    for (int i = 0; i < m_iMatches; ++i) {
        const int y = rowy(i);
        dc.SetFont(normal);
        dc.SetTextForeground(*wxBLACK);
        right(m_astrTable[i][0], labeledge, y);
        dc.SetFont(m_abDefaultName[i] ? italic : normal);
        dc.DrawText(m_astrNames[i], namex, y);
        for (int k = 0; k < 3; ++k) {
            // The chance of the actual result is red; overbetting shows the chances in italics.
            dc.SetTextForeground(m_aiResult[i] == k ? *wxRED : *wxBLACK);
            dc.SetFont(m_abOverbetting[i] ? italic : normal);
            right(m_astrTable[i][2 + k], chancebase + (k + 1) * m_iChancePitch, y);
            dc.SetFont(normal);
            right(m_astrTable[i][5 + k], countbase + (k + 1) * m_iPitch, y);
        }
        if (m_bPooling) {
            dc.SetTextForeground(*wxBLACK);
            dc.SetFont(italic);
            right(m_astrTable[i][8], countbase + 4 * m_iPitch, y);
        }
    }
    dc.SetFont(normal);
    dc.SetTextForeground(*wxBLACK);

    // Summary rows.
    int y = rowy(std::max(m_iMatches - 1, 0)) + rowpitch + groupgap;
    int lastline = rowy(std::max(m_iMatches - 1, 0));
    const int summaries = m_bDrawAll ? 3 : 1;
    for (int r = 0; r < summaries; ++r) {
        // Without the charts, a sum row that totals zero is left out.
        if (!m_bDrawAll && m_allSums[0][0] + m_allSums[0][1] + m_allSums[0][2] == 0)
            break;
        dc.DrawText(m_astrSummary[r][0], namex, y);
        for (int k = 0; k < 3; ++k) {
            right(m_astrSummary[r][1 + k], countbase + (k + 1) * m_iPitch, y);
            right(m_astrSummary[r][4 + k], countbase + (k + 1) * m_iPitch, y + rowpitch);
        }
        lastline = y + rowpitch;
        y += 2 * rowpitch + groupgap;
    }
    if (!m_bDrawAll) {
        // Adds half a name indent of margin on the right and a row below the last line.
        m_pFrame->fittocontent(contentright + (35 * t / 100) / 2, lastline + rowpitch);
        m_bMeasure = false;
        return;
    }
    if (m_bImported) {
        dc.DrawText(strSourceImportedTextFile, namex, y);
        lastline = y;
    }

    // The probability chart.
    dc.SetFont(bold);
    dc.DrawText(_("Probabilities"), chartx, titley);
    dc.SetFont(normal);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(chartx, t / 2 - chartrow / 2, chartwidth, 17 * chartrow);
    // -3 matches no class, so no bar is highlighted when marker 0 is hidden.
    const int markedclass = m_abMarkerShown[0] ? m_aiMarkerClasses[0] : -3;
    for (int k = 0; k < 16; ++k) {
        const int length = statisticsbarlength(m_aiClassCounts[k], m_llLargestClass, barlength);
        // Empty classes draw no bar at all.
        if (length == 0)
            continue;
        if (k == markedclass) {
            dc.SetPen(*wxRED_PEN);
            dc.SetBrush(*wxGREEN_BRUSH);
        } else {
            dc.SetPen(*wxLIGHT_GREY_PEN);
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        }
        dc.DrawRectangle(chartx, t / 2 + k * chartrow, length, chartrow);
    }
    // Bound labels end 9 pixels left of the chart, raised 7 pixels to sit on their row.
    right(m_astrProbability[0], chartx - 9, t / 2 - 7);
    right(m_astrProbability[1], chartx - 9, t / 2 + 16 * chartrow - 7);

    // Markers.
    const int labelx = chartx + chartwidth - 5;
    for (int k = 0; k < 5; ++k) {
        if (!m_abMarkerShown[k])
            continue;
        // Markers 0..2 are red and reach 15 pixels past the bars; 3 and 4 are blue and reach 11.
        // Only marker 0 is solid and two pixels thick.
        const wxColour colour = k <= 2 ? *wxRED : *wxBLUE;
        const int width = k <= 2 ? barlength + 15 : barlength + 11;
        dc.SetPen(wxPen(colour, 1, k == 0 ? wxPENSTYLE_SOLID : wxPENSTYLE_DOT));
        dc.DrawLine(chartx, m_aiMarkerY[k], chartx + width, m_aiMarkerY[k]);
        if (k == 0)
            dc.DrawLine(chartx, m_aiMarkerY[k] + 1, chartx + width, m_aiMarkerY[k] + 1);
        dc.SetTextForeground(colour);
        right(m_astrProbability[2 + k], labelx, m_aiLabelY[k] - 7);
    }
    // A dotted vertical line joins the ends of markers 1 and 2, and of markers 3 and 4, when both
    // in a pair are shown.
    for (int pair : {1, 3}) {
        if (!m_abMarkerShown[pair] || !m_abMarkerShown[pair + 1])
            continue;
        const int x = chartx + (pair == 1 ? barlength + 15 : barlength + 11);
        dc.SetPen(wxPen(pair == 1 ? *wxRED : *wxBLUE, 1, wxPENSTYLE_DOT));
        dc.DrawLine(x, m_aiMarkerY[pair], x, m_aiMarkerY[pair + 1] + 1);
    }
    dc.SetTextForeground(*wxBLACK);
    dc.SetPen(*wxBLACK_PEN);

    // Correct tips.
    dc.SetFont(bold);
    dc.DrawText(m_strCorrectTitle, chartx, correcty - rowpitch - groupgap);
    // The box has half the matches, rounded up, plus one row. Nine matches give 5 rows.
    const int rows = (m_iMatches + 2) / 2;
    const int frameheight = rows * rowpitch + 3 * groupgap;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(chartx, correcty, chartwidth, frameheight);
    // Entries fill two columns from the bottom upwards, right column first. With 13 entries
    // (0..13), entryrows is 7: 0..6 go right and 7..13 go left, with 0 and 7 at the bottom.
    const int entryrows = (m_iCorrectEntries + 2) / 2;
    const int basey = correcty + rows * rowpitch;
    for (int e = 0; e <= m_iCorrectEntries; ++e) {
        const int x = e < entryrows ? chartx + chartwidth / 2 + 50 : chartx + 50;
        const int ey = basey - (e % entryrows) * rowpitch;
        const bool highest = e == m_iHighestCorrect;
        dc.SetFont(highest ? bold : normal);
        dc.SetTextForeground(highest ? *wxRED : *wxBLACK);
        right(wxString::Format(wxT("%d:"), e), x, ey);
        right(m_astrCorrect[e], x + m_iCountField, ey);
    }
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(normal);

    // The page ends below whichever is lower, the summaries or the correct-tips box.
    const int bottom = std::max(lastline + rowpitch, correcty + frameheight + rowpitch);
    m_pFrame->fittocontent(contentright + (35 * t / 100) / 2, bottom);
    m_bMeasure = false;
}

// ---------------------------------------------------------------------------------------------
// Frame

BEGIN_EVENT_TABLE(StatisticsFrame, ToolFrame)
EVT_MENU(ID_STATISTICS_HELP, StatisticsFrame::onhelp)
EVT_CLOSE(StatisticsFrame::onclose)
END_EVENT_TABLE()

StatisticsFrame::StatisticsFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                                 const wxString&, const wxPoint& pos, const wxSize& size)
    : ToolFrame(parent, id, wxString(), pos, size, wxDEFAULT_FRAME_STYLE, wxT("frame")),
      m_pDocument(document) {
    SetTitle(wxString());
    SetBackgroundColour(*wxWHITE);
    SetIcon(getresourceicon(wxT("fussball2")));

    createhelpmenubar(ID_STATISTICS_HELP, _("&Help (Statistics)"));

    m_pPanel = new StatisticsPanel(this, document);
    // A size to scroll over until the first paint reports the real content size.
    m_pPanel->SetVirtualSize(GetClientSize());
    m_pPanel->reload();
}

void StatisticsFrame::SetTitle(const wxString&) {
    // The passed title is ignored; it is always built from the document.
    ToolFrame::SetTitle(m_pDocument ? m_pDocument->makewindowtitle(_(": Statistics")) : wxString());
}

void StatisticsFrame::reload() {
    m_pPanel->reload();
}

void StatisticsFrame::fittocontent(int width, int height) {
    // The window is fitted only now and then; content that grows in between (pooling's column
    // of empty tips, a longer title) is reached by scrolling.
    m_pPanel->setcontentsize(wxSize(width, height));
    // Fits at most once per request; later size changes are reached by scrolling.
    if (!m_bFitToContent)
        return;
    m_bFitToContent = false;
    // Room for scroll bars is added so that the fitted content shows without scrolling.
    fitwindowtocontent(this, wxSize(width, height) + scrollbarbreadths(this));
    if (FrameManager* manager = framemanager())
        manager->setzoomsize(this);
}

void StatisticsFrame::onhelp(wxCommandEvent&) {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(wxT("Statistics"));
}

void StatisticsFrame::onclose(wxCloseEvent& event) {
    // Unregisters from the document and the frame manager before Skip lets the default close
    // handling go on.
    m_pDocument->forgettoolwindow(this);
    if (FrameManager* manager = framemanager())
        manager->removeframe(this);
    event.Skip();
}
