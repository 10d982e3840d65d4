/*
 * Shows, for each number 0 to 20, how many lines fall in each of up to three columns, as a count
 * text and a bar 100 pixels wide, with arrow buttons on decimation pages that remove or return
 * those lines. CountChartsPanel holds the shared grid. It keeps totals and working ("active")
 * counts in [3][21] arrays, creates rows lazily, sizes columns to the widest text and draws the
 * bars. TipsPerLineChartsPanel fills the grid from the tips per line and marks the condition's
 * limits and the final results. EqualsChartsPanel fills two columns with pairs of lines by their
 * number of equal tips. Both keep their counts current through onlinechanged as lines leave or
 * return.
 */
#include "chartspages.h"
#include "commandids.h"

#include "chartsdata.h"
#include "chartsframe.h"
#include "chartsgeometry.h"
#include "decimationcounts.h"
#include "enginehost.h"
#include "numbers.h"
#include "poolsdocument.h"
#include "statictexts.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/stattext.h>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// The grid of three columns

CountChartsPanel::CountChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : ChartsPanel(parent, id, pos, size, style, name) {
    // Every cell starts as not loaded, which later keeps its bar length 0, disables its arrows and
    // makes onlinechanged leave it alone.
    std::fill_n(&m_allTotal[0][0], 3 * 21, kChartsNotLoaded);
    std::fill_n(&m_allActive[0][0], 3 * 21, kChartsNotLoaded);
    // A value of -1 means the column has no range bracket for drawbars to draw.
    std::fill_n(&m_aiRangeRows[0][0], 3 * 2, -1);
}

void CountChartsPanel::makerows(int maximum) {
    // The rows are made when a round first needs them: most rounds have fewer than 20 matches,
    // and the equals page never shows a third column.
    for (int c = 0; c < (m_bEqualsPage ? 2 : 3); ++c)
        for (int count = 0; count <= std::min(maximum, 20); ++count) {
            if (m_apLabels[c][count])
                continue;
            m_apLabels[c][count] = maketext(wxString::Format(wxT("%d:"), count), wxALIGN_RIGHT);
            m_apCountTexts[c][count] = maketext(wxString(), wxALIGN_RIGHT);
            if (m_bDecimation) {
                // Each cell takes four consecutive ids, and higher counts get lower ids. For
                // example, column 1 and count 3 give index 21 + 17 = 38, so ids base + 152 to base
                // + 155. onarrow reverses this mapping.
                makearrows(m_apArrows[c][count], ID_CHARTS_FIRSTARROW + 4 * (21 * c + 20 - count));
                m_apRemainingTexts[c][count] = maketext(wxString(), wxALIGN_RIGHT);
            }
        }
}

// The header is kept in a member so the returned reference stays valid after the call. A hidden
// header reads as empty.
const wxString& CountChartsPanel::getheader(int column) const {
    m_strHeader = m_apTexts[1 + column]->IsShown() ? m_apTexts[1 + column]->GetLabel() : wxString();
    return m_strHeader;
}

wxString CountChartsPanel::getcounttext(int column, int count) const {
    return m_apCountTexts[column][count] ? m_apCountTexts[column][count]->GetLabel() : wxString();
}

wxString CountChartsPanel::getremainingtext(int column, int count) const {
    return m_apRemainingTexts[column][count] ? m_apRemainingTexts[column][count]->GetLabel()
                                             : wxString();
}

// Only column 0 is checked, because it is the column every page shows.
bool CountChartsPanel::isrowshown(int count) const {
    return count <= m_iRows && m_apLabels[0][count] && m_apLabels[0][count]->IsShown();
}

// Every column has the same pitch, so a wider count or label text moves all later columns. For
// example, without decimation and with no extra width, column 2 starts at 15 + 2 * 193 = 401.
int CountChartsPanel::columnx(int column) const {
    const int pitch = m_bDecimation ? 223 + iMF_BMPSZm4 + m_iLabelExtra + 2 * m_iCountExtra
                                    : 193 + m_iLabelExtra + m_iCountExtra;
    return 15 + column * pitch;
}

bool CountChartsPanel::updaterows() {
    PoolsDocument& doc = *m_pDocument;
    bool rowschanged = false;
    // The number of rows is the number of matches with tips, limited to 0 to 20, so rows run over
    // the counts 0 to m_iRows.
    const int rows = std::clamp(doc.m_iMatchesInTips, 0, 20);
    if (rows != m_iRows) {
        m_iRows = rows;
        rowschanged = true;
    }
    const int lines = static_cast<int>(linecount());
    const int remaining = static_cast<int>(remaininglines());
    // The line counts are compared with those of the last call, so the line count text is updated
    // only when they changed.
    const bool linecountchanged = lines != m_iLoadedLines || remaining != m_iLoadedRemaining;
    m_iLoadedLines = lines;
    m_iLoadedRemaining = remaining;
    if (m_bEqualsPage) {
        int marked = 0;
        m_ullMarked = chartsmarkedmatches(doc, &marked);
        // -1 stands for no marked match, so a change between none and some also counts as a change
        // of rows.
        const int d = marked > 0 ? marked : -1;
        const bool condition = doc.isconditionactive(0);
        if (d != m_iMarked || condition != m_bCondition)
            rowschanged = true;
        m_iMarked = d;
        m_bCondition = condition;
    }
    if (linecountchanged)
        updatelinecount();
    if (rowschanged) {
        // Rows are created before they are shown, so a round with more matches than before gets
        // its missing labels first.
        makerows(m_iRows);
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v <= 20; ++v) {
                if (!m_apLabels[c][v])
                    continue;
                // A cell is shown only if its count is within this round's rows and the page shows
                // that column for that count.
                const bool shown = v <= m_iRows && columnshown(c, v);
                m_apLabels[c][v]->Show(shown);
                m_apCountTexts[c][v]->Show(shown);
                if (m_apRemainingTexts[c][v])
                    m_apRemainingTexts[c][v]->Show(shown);
                if (!shown && m_bDecimation)
                    showarrows(m_apArrows[c][v], false);
            }
        m_iLaidLabelExtra = -1;
        layoutrows();
    }
    return rowschanged;
}

int64_t CountChartsPanel::shownvalue(int column, int count) const {
    return m_bDecimation ? m_allTotal[column][count] : m_allActive[column][count];
}

void CountChartsPanel::refreshtexts() {
    // The extra widths only grow here, starting from their current values, so a column never
    // narrows while the page is open.
    int countextra = m_iCountExtra;
    int labelextra = m_iLabelExtra;
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v <= 20; ++v) {
            if (!m_apLabels[c][v])
                continue;
            const int64_t value = shownvalue(c, v);
            // Zero, or any other value not above zero, shows as "-".
            const wxString text = value <= 0 ? wxString(wxT("-")) : number(value);
            m_apCountTexts[c][v]->SetLabel(text);
            if (v <= m_iRows) {
                // Only the rows in use count towards the width. The extras are measured beyond the
                // base widths of 20 pixels for counts and 18 pixels for labels.
                countextra = std::max(countextra, GetTextExtent(text).GetWidth() - 20);
                labelextra = std::max(labelextra,
                                      GetTextExtent(m_apLabels[c][v]->GetLabel()).GetWidth() - 18);
            }
            if (m_bDecimation)
                showarrows(m_apArrows[c][v],
                           v <= m_iRows && columnshown(c, v) && m_allTotal[c][v] > 0);
        }
    if (m_bDecimation)
        settooltips();
    m_iCountExtra = countextra;
    m_iLabelExtra = labelextra;
    // The two tips-per-line pages share their count width.
    if (!m_bEqualsPage)
        if (ChartsNotebook* notebook = chartsnotebook()) {
            // The wider of this page and the notebook wins. This page either raises the notebook's
            // width or takes it on itself.
            if (notebook->m_iCountWidth < m_iCountExtra)
                notebook->setcountwidth(m_iCountExtra);
            else
                m_iCountExtra = notebook->m_iCountWidth;
        }
    // The page is laid out again only if an extra width differs from the one it was last laid out
    // with.
    if (m_iLaidLabelExtra != m_iLabelExtra || m_iLaidCountExtra != m_iCountExtra)
        layoutrows();
    // Bar lengths are scaled against the largest total over all cells, so the fullest cell has the
    // longest bar.
    m_llLargest = 0;
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v <= 20; ++v)
            m_llLargest = std::max(m_llLargest, m_allTotal[c][v]);
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v <= 20; ++v)
            m_aiFull[c][v] = chartsfulllength(m_allTotal[c][v], m_llLargest, 8);
}

void CountChartsPanel::updateremaining() {
    int countextra = m_iCountExtra;
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v <= 20; ++v) {
            // The remaining part of a bar is scaled like its full length, using the same largest
            // total and the cell's full length.
            const int64_t total = m_allTotal[c][v], active = m_allActive[c][v];
            m_aiRemaining[c][v] =
                active == kChartsNotLoaded
                    ? 0
                    : chartsremaininglength(active, total, m_llLargest, m_aiFull[c][v], 3, 4);
            if (m_apRemainingTexts[c][v]) {
                const wxString text = active <= 0 ? wxString(wxT("-")) : number(active);
                m_apRemainingTexts[c][v]->SetLabel(text);
                if (v <= m_iRows)
                    countextra = std::max(countextra, GetTextExtent(text).GetWidth() - 20);
            }
        }
    // If a working count text is wider than any before, refreshtexts runs again with the new
    // width. It then lays out the page again, because the laid-out width differs.
    if (countextra != m_iCountExtra) {
        m_iCountExtra = countextra;
        refreshtexts();
    }
    if (m_bDecimation)
        updatearrowbuttons();
    Refresh();
}

// The laid-out widths are recorded first, so that refreshtexts can tell later whether a new layout
// is needed.
void CountChartsPanel::layoutrows() {
    m_iLaidLabelExtra = m_iLabelExtra;
    m_iLaidCountExtra = m_iCountExtra;
    const int xl = m_iLabelExtra, xc = m_iCountExtra, b = iMF_BMPSZm4;
    for (int c = 0; c < 3; ++c) {
        const int x = columnx(c);
        // The header spans the texts before the bar, plus the bar's 100 pixels.
        const int headerwidth = m_bDecimation ? 88 + b + xl + 2 * xc + 100 : 58 + xl + xc + 100;
        wxStaticText* header = m_apTexts[1 + c];
        header->InvalidateBestSize();
        const wxSize best = header->GetBestSize();
        const int width = std::max(headerwidth, best.GetWidth());
        // A header of two lines stands higher, so that it keeps clear of the first row.
        const int height = std::max(22, best.GetHeight());
        place(header, wxRect(x, std::min(m_iHeaderY, m_iFirstRowY - 4 - height), width, height));
        for (int v = 0; v <= 20; ++v) {
            // Count 0 sits on the lowest row and count m_iRows on the top row. For example, with
            // 13 rows, count 13 uses rowtop(0) and count 0 uses rowtop(13). Counts above m_iRows
            // share the top row, but they are hidden.
            const int top = rowtop(std::max(0, m_iRows - v));
            placetext(m_apLabels[c][v], x, top, 18 + xl);
            placetext(m_apCountTexts[c][v], x + 28 + xl, top, 20 + xc);
            if (m_bDecimation) {
                placearrows(m_apArrows[c][v], x + 53 + xl + xc, top);
                placetext(m_apRemainingTexts[c][v], x + 58 + b + xl + xc, top, 20 + xc);
            }
        }
    }
    // The frame must reach past column 2's bar of 100 pixels plus a margin of 10, and down below
    // the last row.
    ensureframesize(columnx(2) + (m_bDecimation ? 88 + b + xl + 2 * xc : 58 + xl + xc) + 110,
                    rowtop(m_iRows + 1));
    ensureminimumsize();
    Refresh();
}

void CountChartsPanel::updatearrowbuttons() {
    if (!m_bDecimation)
        return;
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v <= std::min(m_iRows, 20); ++v) {
            // Arrows that were never made, or that are hidden, are skipped.
            if (!m_apArrows[c][v][0] || !m_apArrows[c][v][0]->IsShown())
                continue;
            if (m_allActive[c][v] == kChartsNotLoaded)
                for (wxBitmapButton* arrow : m_apArrows[c][v])
                    arrow->Disable();
            else
                enablearrows(m_apArrows[c][v], m_allTotal[c][v], m_allActive[c][v]);
        }
}

void CountChartsPanel::onarrow(int id) {
    if (!m_bDecimation || id < ID_CHARTS_FIRSTARROW)
        return;
    // This reverses the ids of makerows. For example, id - base = 155 gives index 38 and button 3,
    // so column 38 / 21 = 1 and count 20 - 38 % 21 = 3.
    const int index = (id - ID_CHARTS_FIRSTARROW) / 4;
    const int button = (id - ID_CHARTS_FIRSTARROW) % 4;
    // There are 3 columns of 21 counts, so index 63 and above belong to no cell.
    if (index >= 63)
        return;
    const int c = index / 21, count = 20 - index % 21;
    removeorreturnrow(c, count, button);
    focusafter(m_apArrows[c][count], button);
}

void CountChartsPanel::drawbars(wxDC& dc) {
    const int b = iMF_BMPSZm4, xl = m_iLabelExtra, xc = m_iCountExtra;
    dc.SetPen(m_penBlack);
    for (int c = 0; c < 3; ++c) {
        // The bar starts right after the last text of the column, whether that is a count text or
        // a remaining text.
        const int x = columnx(c) + (m_bDecimation ? 88 + b + xl + 2 * xc : 58 + xl + xc);
        for (int v = 0; v <= m_iRows; ++v) {
            if (!m_apLabels[c][v] || !m_apLabels[c][v]->IsShown())
                continue;
            const int top = rowtop(m_iRows - v);
            const int full = m_aiFull[c][v];
            if (full > 0) {
                // The coloured part covers the full length. Red marks a count outside the
                // condition. The removed share, from the remaining length up to the full length,
                // is then painted grey over it.
                dc.SetBrush(m_abOutside[c][v] ? m_brRed : m_brGreen);
                dc.DrawRectangle(x, top, full, m_iBarHeight);
                if (m_aiRemaining[c][v] < full) {
                    dc.SetBrush(m_brGrey);
                    dc.DrawRectangle(x + m_aiRemaining[c][v], top, full - m_aiRemaining[c][v],
                                     m_iBarHeight);
                }
            }
            // The rest of the 100 pixels is black. For example, full 60 and remaining 45 give
            // colour over 0 to 45, grey over 45 to 60 and black over 60 to 100.
            if (full < 100) {
                dc.SetBrush(m_brBlack);
                dc.DrawRectangle(x + full, top, 100 - full, m_iBarHeight);
            }
        }
        if (m_aiRangeRows[c][0] >= 0 && m_aiRangeRows[c][1] >= 0) {
            dc.SetPen(m_penRed);
            // The stored rows are row indices, not counts. The upper line runs along the bottom of
            // the first row, and the lower line along the top of the second. A vertical line at
            // the right joins them into a bracket.
            const int y0 = rowtop(m_aiRangeRows[c][0] + 1) - 1;
            const int y1 = rowtop(m_aiRangeRows[c][1]);
            dc.DrawLine(x - 7, y0, x + 107, y0);
            dc.DrawLine(x - 7, y1, x + 107, y1);
            dc.DrawLine(x + 107, y0, x + 107, y1 - 1);
            dc.SetPen(m_penBlack);
        }
        if (m_aiResultCounts[c] >= 0 && m_aiResultCounts[c] <= m_iRows) {
            dc.SetPen(m_penGreen);
            // The green line runs through the middle of the row whose count the final results
            // reached in this column.
            const int y = rowtop(m_iRows - m_aiResultCounts[c]) + m_iBarHeight / 2;
            dc.DrawLine(x - 7, y, x + 107, y);
            dc.SetPen(m_penBlack);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tips 1, X, 2 and favourites, neutrals, outsiders per line

TipsPerLineChartsPanel::TipsPerLineChartsPanel(int kind, PanelNotebook* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style,
                                               const wxString& name)
    : CountChartsPanel(parent, id, pos, size, style, name), m_iKind(kind) {
    // Shows per line how often each of three tip kinds occurs (the tips 1, X and 2, or favourites,
    // neutrals and outsiders, as kind selects), one kind per column.
    m_apTexts[0]->SetLabel(m_bDecimation ? _("Remove lines depending on the number of tips per "
                                             "line:")
                                         : _("This panel shows the number of tips per line."));
    m_apTexts[0]->SetSize(m_apTexts[0]->GetBestSize());
    for (int c = 0; c < 3; ++c) {
        // The header texts are stored three per kind, so kind 1 uses entries 3 to 5.
        wxString header = wxGetTranslation(*pstrModCondVar[3 * kind + c]);
        if (m_pDocument)
            replace102(header, m_pDocument->m_iNotation, true);
        m_apTexts[1 + c]->SetLabel(header);
    }
    finishcreation();
}

wxString TipsPerLineChartsPanel::kindname(int column) const {
    if (m_iKind == 0)
        return m_pDocument->gettiplabel(column, true);
    return wxGetTranslation(*pstrModCondVar[3 + column]);
}

void TipsPerLineChartsPanel::reload() {
    ChartsPanel::reload();
    PoolsDocument& doc = *m_pDocument;
    updaterows();
    const int n = static_cast<int>(linecount());
    // Without lines, or without analysis, every count is shown as zero rather than as a count
    // built from no data.
    const bool lines = n > 0 && doc.m_bAnalysisAvailable;
    buildtipsperline(doc, m_iKind, m_bDecimation, m_allTotal, m_allActive,
                     m_bDecimation ? m_aLists : nullptr);
    if (!lines) {
        std::fill_n(&m_allTotal[0][0], 3 * 21, 0);
        std::fill_n(&m_allActive[0][0], 3 * 21, 0);
    }
    refreshtexts();

    // The rows outside the condition.
    bool outside[3][21] = {};
    const int condition = m_iKind + 1;
    const bool immediately = enginehost().options().bComplianceImmediately;
    // Condition kind + 1 goes with this page's kind. Its limits are read now or as last
    // calculated, depending on the setting to show compliance immediately.
    const bool inforce = lines && doc.isconditionactive(condition);
    std::fill_n(&m_aiRangeRows[0][0], 3 * 2, -1);
    if (inforce)
        for (int c = 0; c < 3; ++c) {
            // The calculated limits lie in a flat array, six per kind and two per column. For
            // example, kind 1 and column 2 read entries 10 (minimum) and 11 (maximum).
            const int minimum = immediately ? doc.m_aiLimits[m_iKind][c][0]
                                            : doc.m_aiLimitsAsCalculated[m_iKind * 6 + c * 2];
            const int maximum = immediately ? doc.m_aiLimits[m_iKind][c][1]
                                            : doc.m_aiLimitsAsCalculated[m_iKind * 6 + c * 2 + 1];
            for (int v = 0; v <= 20; ++v)
                outside[c][v] = v < minimum || v > maximum;
            // Limits become row indices, because count v sits on row m_iRows - v. For example, 13
            // rows with limits 3 to 7 give rows 10 and 6, clamped at 0.
            m_aiRangeRows[c][0] = std::max(0, m_iRows - minimum);
            m_aiRangeRows[c][1] = std::max(0, m_iRows - maximum);
        }
    std::copy_n(&outside[0][0], 3 * 21, &m_abOutside[0][0]);

    // Only the headers of kind 0 name tips, and their text depends on the notation, so they are
    // rebuilt when the notation changes.
    if (m_iKind == 0 && doc.m_iNotation != m_iNotation) {
        m_iNotation = doc.m_iNotation;
        for (int c = 0; c < 3; ++c) {
            wxString header = wxGetTranslation(*pstrModCondVar[c]);
            replace102(header, doc.m_iNotation, true);
            m_apTexts[1 + c]->SetLabel(header);
        }
    }
    std::fill_n(m_aiResultCounts, 3, -1);
    // The result marks appear only when every result is final. Each match adds one to the column
    // its result falls in: the tip itself for kind 0, or that tip's rank for the other kinds.
    if (lines && doc.m_bAllResultsFinal) {
        std::fill_n(m_aiResultCounts, 3, 0);
        for (int m = 0; m < m_iRows; ++m) {
            const MatchRecord* match = doc.m_apMatches[m];
            const int result = match->getfinalresult();
            // Matches without tips, and results outside 0 to 2, add to no column.
            if (!match->m_bHasTips || result < 0 || result > 2)
                continue;
            const int c = m_iKind == 0 ? result : doc.m_aiRankOfTipAsCalculated[m][result];
            if (c >= 0 && c < 3)
                ++m_aiResultCounts[c];
        }
    }
    if (m_bDecimation && m_iKind == 0)
        settooltips();
    updatechangemarks(0);
}

void TipsPerLineChartsPanel::updatechangemarks(int) {
    updatelinecount();
    updateremaining();
}

void TipsPerLineChartsPanel::onlinechanged(int line, bool returned) {
    const LineRecord* record = m_pDocument->m_ppLines[line];
    for (int c = 0; c < 3; ++c) {
        // A line's count of each kind is limited to 20, the last row, just as the rows are.
        const int v = std::min<int>(record->m_aucTipCounts[3 * m_iKind + c], 20);
        if (m_allActive[c][v] != kChartsNotLoaded)
            m_allActive[c][v] += returned ? 1 : -1;
    }
}

void TipsPerLineChartsPanel::removeorreturnrow(int column, int count, int button) {
    removeorreturnlines(m_aLists[column][count], m_allTotal[column][count],
                        m_allActive[column][count], button);
}

void TipsPerLineChartsPanel::settooltips() {
    for (int c = 0; c < 3; ++c) {
        const wxString kind = kindname(c);
        for (int v = 0; v <= std::min(m_iRows, 20); ++v) {
            wxString tips[4];
            if (v == 0) {
                tips[0] = wxString::Format(_("Remove lines with no tip '%s'"), kind);
                tips[1] = wxString::Format(_("Remove one line with no tip '%s'"), kind);
                tips[2] = wxString::Format(_("Return one line with no tip '%s'"), kind);
                tips[3] = wxString::Format(_("Return lines with no tip '%s'"), kind);
            } else if (v == 1) {
                tips[0] = wxString::Format(_("Remove lines with one tip '%s'"), kind);
                tips[1] = wxString::Format(_("Remove one line with one tip '%s'"), kind);
                tips[2] = wxString::Format(_("Return one line with one tip '%s'"), kind);
                tips[3] = wxString::Format(_("Return lines with one tip '%s'"), kind);
            } else {
                tips[0] = wxString::Format(_("Remove lines with %d tips '%s'"), v, kind);
                tips[1] = wxString::Format(_("Remove one line with %d tips '%s'"), v, kind);
                tips[2] = wxString::Format(_("Return one line with %d tips '%s'"), v, kind);
                tips[3] = wxString::Format(_("Return lines with %d tips '%s'"), v, kind);
            }
            ChartsPanel::settooltips(m_apArrows[c][v], tips);
        }
    }
}

void TipsPerLineChartsPanel::ensureminimumsize() {}

// ---------------------------------------------------------------------------------------------
// Equals and duplicates

EqualsChartsPanel::EqualsChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : CountChartsPanel(parent, id, pos, size, style, name) {
    // Column 0 counts pairs over all matches and column 1 counts them over the marked matches
    // only. The third column is never used, so its header is hidden.
    m_bEqualsPage = true;
    m_apTexts[1]->SetLabel(_("All matches"));
    m_apTexts[3]->Hide();
    setconditionheader();
    finishcreation();
}

bool EqualsChartsPanel::columnshown(int column, int count) const {
    if (column == 0)
        return true;
    // Column 1 is shown only while the condition is active, and only for counts up to the number
    // of marked matches.
    if (column == 1)
        return m_bCondition && count <= m_iMarked;
    return false;
}

int64_t EqualsChartsPanel::shownvalue(int column, int count) const {
    if (column == 0 && !m_bEquals)
        return 0;
    // Without equals data, only pairs that agree on every marked match, the duplicates, are known.
    // So column 1 then shows only the count equal to the number of marked matches.
    if (column == 1 && (!m_bDuplicates || (!m_bEquals && count != m_iMarked)))
        return 0;
    return CountChartsPanel::shownvalue(column, count);
}

void EqualsChartsPanel::setconditionheader() {
    wxString header = wxGetTranslation(*pstrConds[0]);
    // The header gets a second line for the marked matches when some matches are marked but fewer
    // than all of them.
    if (m_pDocument && m_iMarked >= 0 && m_iMarked < m_iRows)
        header += wxT("\n") + _("Matches") + wxT(" ") +
                  m_pDocument->getnoduplicatesmatchestext(
                      enginehost().options().bComplianceImmediately, false);
    m_apTexts[2]->SetLabel(header);
    m_apTexts[2]->Show(m_bCondition);
    // Resetting the laid-out width makes the next refreshtexts lay out the page again, because the
    // header may now span two lines.
    m_iLaidLabelExtra = -1;
}

void EqualsChartsPanel::reload() {
    ChartsPanel::reload();
    PoolsDocument& doc = *m_pDocument;
    const bool lines = linecount() > 0 && doc.m_bAnalysisAvailable;
    // Equals data implies nothing about duplicates data, so each flag is checked on its own, and
    // both need lines and analysis.
    m_bEquals = lines && doc.m_bEqualsAvailable;
    m_bDuplicates = lines && doc.m_bDuplicatesAvailable;
    if (m_bEquals)
        m_apTexts[0]->SetLabel(m_bDecimation
                                   ? _("Remove lines depending on the 'equals' of the lines:")
                                   : _("This panel shows the 'equals' of the lines."));
    else if (m_bDuplicates)
        m_apTexts[0]->SetLabel(m_bDecimation ? _("Remove lines depending on the 'duplicates' (no "
                                                 "data about other 'equals' available):")
                                             : _("This panel shows the 'duplicates' (no data "
                                                 "about other 'equals' available)."));
    else
        m_apTexts[0]->SetLabel(_("No data about 'equals' available"));
    m_apTexts[0]->SetSize(m_apTexts[0]->GetBestSize());
    updaterows();
    setconditionheader();
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v <= 20; ++v) {
            const bool data = c == 0 ? m_bEquals : c == 1 && m_bDuplicates;
            // The document's working and fixed arrays are flat, with 21 entries per column, so
            // cell (c, v) is entry 21 * c + v.
            m_allTotal[c][v] = data ? doc.m_aiEqualsHistogram[c][v] : 0;
            const int32_t* active =
                m_bDecimation ? doc.m_aiDecimationEqualsWorking : doc.m_aiDecimationEquals;
            m_allActive[c][v] = data ? active[21 * c + v] : 0;
        }
    if (m_bDecimation) {
        for (auto& column : m_aLists)
            for (auto& list : column)
                list.clear();
        if (m_bDuplicates)
            buildequalslists(doc, m_bEquals, m_iMarked, m_aLists);
    }
    refreshtexts();
    std::fill_n(&m_abOutside[0][0], 3 * 21, false);
    std::fill_n(&m_aiRangeRows[0][0], 3 * 2, -1);
    // Only the count equal to the marked number lies outside the condition. The bracket spans rows
    // m_iRows to m_iRows - m_iMarked + 1, which covers the counts 0 to m_iMarked - 1. For example,
    // 5 marked matches in 13 rows give rows 13 and 9.
    if (m_bCondition && m_iMarked > 0 && m_bDuplicates) {
        m_abOutside[1][m_iMarked] = true;
        m_aiRangeRows[1][0] = m_iRows;
        m_aiRangeRows[1][1] = m_iRows - m_iMarked + 1;
    }
    updatechangemarks(0);
}

void EqualsChartsPanel::updatechangemarks(int) {
    updatelinecount();
    updateremaining();
}

void EqualsChartsPanel::onlinechanged(int line, bool returned) {
    // countlineequals fills only the changes for this line, so the changes can be added to the
    // cells still loaded.
    int32_t active[2][21] = {};
    countlineequals(*m_pDocument, line, returned, m_ullMarked, m_iMarked, active);
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v <= 20; ++v)
            if (m_allActive[c][v] != kChartsNotLoaded)
                m_allActive[c][v] += active[c][v];
}

void EqualsChartsPanel::removeorreturnrow(int column, int count, int button) {
    // The equals move at most 10 lines at a time, whatever the scale says: every line moves
    // many pairs.
    const int64_t step = button == 0 || button == 3 ? 10 : 1;
    ChartsNotebook* notebook = chartsnotebook();
    if (!notebook || column > 1)
        return;
    PoolsDocument& doc = *m_pDocument;
    const std::vector<int>& list = m_aLists[column][count];
    // A line counts as having partners here if some other remaining line shares exactly this count
    // of tips with it.
    auto partners = [&](int i) {
        const LineRecord* line = doc.m_ppLines[i];
        return (column == 0 ? line->m_aiEqualsRemaining
                            : line->m_aiDuplicatesEqualsRemaining)[count] > 0;
    };
    const int64_t total = m_allTotal[column][count], active = m_allActive[column][count];
    int64_t moved = 0;
    // Buttons 0 and 1 remove lines. At most the working count, and at most the step, are removed.
    // Lines already removed (bit 2) and lines without partners at this count are skipped.
    if (button < 2) {
        const int64_t limit = std::min<uint64_t>(
            static_cast<uint64_t>(std::max<int64_t>(active, 0)), static_cast<uint64_t>(step));
        for (auto it = list.begin(); it != list.end() && moved < limit; ++it) {
            LineRecord* line = doc.m_ppLines[*it];
            if ((line->m_ucRemoved & 2) || !partners(*it))
                continue;
            line->m_ucRemoved |= 2;
            // Each line is reported to the notebook as soon as it moves, so the partner counts
            // read by later steps of this loop already include it.
            notebook->onlinechanged(*it, false);
            ++moved;
        }
    } else {
        const int64_t limit =
            std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(total - active, 0)),
                               static_cast<uint64_t>(step));
        // Returns go through the list from its end. The first pass takes only removed lines with
        // partners at this count. The second pass takes any removed line, until the limit of
        // removed lines or of the step is reached.
        for (int pass = 0; pass < 2 && moved < limit; ++pass)
            for (auto it = list.rbegin(); it != list.rend() && moved < limit; ++it) {
                LineRecord* line = doc.m_ppLines[*it];
                if (!(line->m_ucRemoved & 2) || (pass == 0 && !partners(*it)))
                    continue;
                line->m_ucRemoved &= static_cast<uint8_t>(~2u);
                notebook->onlinechanged(*it, true);
                ++moved;
            }
    }
    notebook->refreshpages();
}

void EqualsChartsPanel::settooltips() {
    // Only columns 0 and 1 have arrows on this page.
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v <= std::min(m_iRows, 20); ++v) {
            wxString tips[4];
            if (v == 0) {
                tips[0] = _("Remove lines with no 'equal'");
                tips[1] = _("Remove one line with no 'equal'");
                tips[2] = _("Return one line with no 'equal''");
                tips[3] = _("Return lines with no 'equal'");
            } else if (v == 1) {
                tips[0] = _("Remove lines with one 'equal'");
                tips[1] = _("Remove one line with one 'equal'");
                tips[2] = _("Return one line with one 'equal'");
                tips[3] = _("Return lines with one 'equal'");
            } else {
                tips[0] = wxString::Format(_("Remove lines with %d 'equals'"), v);
                tips[1] = wxString::Format(_("Remove one line with %d 'equals'"), v);
                tips[2] = wxString::Format(_("Return one line with %d 'equals'"), v);
                tips[3] = wxString::Format(_("Return lines with %d 'equals'"), v);
            }
            ChartsPanel::settooltips(m_apArrows[c][v], tips);
        }
}
