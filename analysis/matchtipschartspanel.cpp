/*
 * Lists up to 20 matches as rows, each with a number, a name, three tip chances, tip counts and a
 * stacked bar of how the current lines split over the tips. reload reads the document, creates any
 * missing rows, fills the texts, measures how far each column must widen and turns the tip counts
 * into bar widths, then calls colourresults and updatechangemarks. updatechangemarks works out how
 * much of each bar segment is still active and lays the rows out again only when a measured width
 * differs from the last layout. In decimation mode each tip of each row has four arrow buttons
 * whose ids encode tip, row and button; onarrow decodes them to remove or return lines. drawbars
 * paints the bars from the widths kept by the other methods.
 */
#include "chartspages.h"
#include "commandids.h"

#include "chartsdata.h"
#include "chartsframe.h"
#include "chartsgeometry.h"
#include "decimationcounts.h"
#include "poolsdocument.h"
#include "statictexts.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/stattext.h>

#include <algorithm>

MatchTipsChartsPanel::MatchTipsChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
    : ChartsPanel(parent, id, pos, size, style, name) {
    // Tip t takes colour entry 2t+1, so tips 0, 1 and 2 use entries 1, 3 and 5; the hatched brush
    // of the same colour marks a tip that lost once a result is known.
    for (int t = 0; t < 3; ++t) {
        const wxColour colour = wxTheColourDatabase->Find(astrBrushColours[2 * t + 1]);
        m_abrSolid[t] = wxBrush(colour);
        m_abrHatched[t] = wxBrush(colour, wxBRUSHSTYLE_CROSSDIAG_HATCH);
    }
    m_brGrey2 = wxBrush(wxTheColourDatabase->Find(wxT("GRAY")));
    m_penThick = wxPen(*wxBLACK, 3);
    m_fontNormal = GetFont();
    m_fontItalic = m_fontNormal.Italic();
    m_apTexts[0]->SetLabel(m_bDecimation ? _("Remove lines depending on the tips for the matches:")
                                         : _("This panel shows the number of tips for the "
                                             "matches."));
    m_apTexts[0]->SetSize(m_apTexts[0]->GetBestSize());
    for (int t = 0; t < 3; ++t)
        m_apChanceHeaders[t] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                                wxSize(30, 22), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    // -1 matches the "no result" value of m_aiResult, so colourresults leaves a row alone until it
    // gets a result.
    std::fill_n(m_aiColoured, 20, -1);
    finishcreation();
}

void MatchTipsChartsPanel::makerows(int rows) {
    // A row is made when a round first has that match: most rounds have fewer than 20.
    for (int r = 0; r < std::min(rows, 20); ++r) {
        // Rows are only ever added, never destroyed; a reload with fewer rows hides the extra ones
        // instead.
        if (m_apLabels[r])
            continue;
        m_apLabels[r] = maketext(wxString::Format(wxT("%d:"), r + 1), wxALIGN_RIGHT);
        m_apNames[r] = maketext(wxString(), wxALIGN_LEFT);
        m_apNames[r]->SetSize(150, m_iTextHeight);
        for (int t = 0; t < 3; ++t) {
            m_apChances[r][t] = maketext(wxString(), wxALIGN_RIGHT);
            m_apCounts[r][t][0] = maketext(wxString(), wxALIGN_RIGHT);
            if (m_bDecimation) {
                // The id block is 4 * (20t + r) past the first arrow id, e.g. tip 1 of row 2
                // starts at +88; onarrow reverses this with / 4 and % 4.
                makearrows(m_apArrows[r][t], ID_CHARTS_FIRSTARROW + 4 * (20 * t + r));
                m_apCounts[r][t][1] = maketext(wxString(), wxALIGN_RIGHT);
            }
        }
        // A new row has not been placed yet, so the next updatechangemarks must lay out again.
        m_iLaidLabelExtra = -1;
    }
}

wxString MatchTipsChartsPanel::getname(int row) const {
    return m_apNames[row] ? m_apNames[row]->GetLabelText() : wxString();
}

wxString MatchTipsChartsPanel::getcount(int row, int tip) const {
    // In decimation mode the second count text is read, which updatechangemarks fills with the
    // working count.
    wxStaticText* text = m_apCounts[row][tip][m_bDecimation ? 1 : 0];
    return text ? text->GetLabel() : wxString();
}

void MatchTipsChartsPanel::reload() {
    ChartsPanel::reload();
    PoolsDocument& doc = *m_pDocument;
    const int n = static_cast<int>(linecount());
    const bool lines = n > 0 && doc.m_bAnalysisAvailable;
    // No rows are shown without lines or without an analysis, and never more than the 20 that the
    // arrays hold.
    const int rows = lines ? std::clamp(doc.m_iMatchesInTips, 0, 20) : 0;
    m_iRows = rows;
    m_iLines = n;
    makerows(rows);
    // The tip headers depend only on the notation, so they are rebuilt just when it changes.
    if (doc.m_iNotation != m_iNotation) {
        m_iNotation = doc.m_iNotation;
        for (int t = 0; t < 3; ++t) {
            const wxString symbol = doc.gettiplabel(t, true);
            m_apChanceHeaders[t]->SetLabel(symbol);
            wxString header = wxGetTranslation(*pstrModCondVar[t]);
            replace102(header, doc.m_iNotation, true);
            m_apTexts[1 + t]->SetLabel(m_bDecimation ? header : symbol);
        }
    }
    // The widths start from the stored values and only grow through std::max, so a column widens
    // but never shrinks again during a reload.
    int labelextra = m_iLabelExtra, chanceextra = m_iChanceExtra, countextra = m_iCountExtra;
    for (int r = 0; r < 20; ++r) {
        const bool shown = r < rows;
        // The match pointer is read for all 20 slots but dereferenced only for shown rows, since
        // && stops first.
        MatchRecord* match = doc.m_apMatches[r];
        m_abHasTips[r] = shown && match->m_bHasTips;
        if (!m_apLabels[r])
            continue;
        m_apLabels[r]->Show(shown);
        m_apNames[r]->Show(shown);
        for (int t = 0; t < 3; ++t) {
            m_apChances[r][t]->Show(shown);
            for (wxStaticText* text : m_apCounts[r][t])
                if (text)
                    text->Show(shown);
            if (m_bDecimation)
                showarrows(m_apArrows[r][t], m_abHasTips[r]);
        }
        if (!shown)
            continue;
        // Each width is kept as the excess over the column's base width, here 18 px for the row
        // number.
        labelextra = std::max(labelextra, GetTextExtent(m_apLabels[r]->GetLabel()).GetWidth() - 18);
        wxString name =
            match->m_strName.empty() ? wxString::Format(_("Match %d"), r + 1) : match->m_strName;
        // A name wider than its column ends in an ellipsis.
        if (GetTextExtent(name).GetWidth() > 150) {
            const wxString ellipsis(wxT("\u2026"));
            // Characters are dropped from the end until name plus ellipsis fits in 150 px, keeping
            // at least one character.
            while (name.length() > 1 && GetTextExtent(name + ellipsis).GetWidth() > 150)
                name.RemoveLast();
            name += ellipsis;
        }
        m_apNames[r]->SetLabelText(name);
        const int result = match->getfinalresult();
        // Only a final result 0 to 2 on a match with tips counts; anything else becomes -1 and
        // marks no tip.
        m_aiResult[r] = m_abHasTips[r] && result >= 0 && result <= 2 ? result : -1;
        // Italic chances flag a nonzero calculated overbetting, and only outside decimation mode.
        const bool italic = !m_bDecimation && doc.m_bOverbettingAsCalculated &&
                            match->m_iOverbettingAsCalculated != 0;
        for (int t = 0; t < 3; ++t) {
            wxString chance = _("n.a.%");
            wxString count = wxT("-");
            if (m_abHasTips[r]) {
                const int value = match->getchance(t, false);
                if (value >= 0)
                    doc.formatpercent(chance, value, 10, true);
                // Decimation mode shows the full tip count here, and its working count goes in the
                // second column; otherwise the committed count is shown.
                const int shownvalue =
                    m_bDecimation ? match->m_aiTipCounts[t] : match->m_aiDecimateCommitted[t];
                if (shownvalue > 0)
                    count = number(shownvalue);
            }
            m_apChances[r][t]->SetLabel(chance);
            m_apCounts[r][t][0]->SetLabel(count);
            // Chance texts have a 30 px base width and counts 20 px; only the excess is kept.
            chanceextra = std::max(chanceextra, GetTextExtent(chance).GetWidth() - 30);
            countextra = std::max(countextra, GetTextExtent(count).GetWidth() - 20);
        }
        // Fonts are only set when the italic state flips, to avoid restyling every text on each
        // reload.
        if (italic != m_abItalic[r]) {
            m_abItalic[r] = italic;
            for (wxStaticText* chance : m_apChances[r])
                chance->SetFont(italic ? m_fontItalic : m_fontNormal);
        }
        // The stacked bar of the match.
        int64_t counts[4] = {0, 0, 0, 0};
        if (m_abHasTips[r]) {
            int64_t sum = 0;
            for (int t = 0; t < 3; ++t)
                sum += counts[t] = match->m_aiTipCounts[t];
            // The fourth segment holds lines with no tip for the match, e.g. 100 lines with tips
            // 40, 30 and 20 leave 10; it is clamped at 0.
            counts[3] = std::max<int64_t>(0, n - sum);
        }
        // A row without tips passes a total of 0 along with all-zero counts.
        matchtipssegments(counts, m_abHasTips[r] ? n : 0, m_aiFull[r]);
    }
    // Hidden rows get zero widths so that no stale bar is kept for them.
    for (int r = rows; r < 20; ++r)
        std::fill_n(m_aiFull[r], 4, 0);
    m_iLabelExtra = labelextra;
    m_iCountExtra = countextra;
    m_iChanceExtra = chanceextra;
    colourresults();

    if (m_bDecimation) {
        // The line lists filled here are what onarrow removes lines from or returns them to.
        buildmatchtiplists(doc, m_aLists);
        for (int r = 0; r < m_iRows; ++r)
            for (int t = 0; t < 3; ++t) {
                const wxString symbol = doc.gettiplabel(t, true);
                wxString tips[4] = {
                    wxString::Format(_("Remove lines with a tip %s for match no. %d"), symbol,
                                     r + 1),
                    wxString::Format(_("Remove one line with a tip %s for match no. %d"), symbol,
                                     r + 1),
                    wxString::Format(_("Return one line with a tip %s for match no. %d"), symbol,
                                     r + 1),
                    wxString::Format(_("Return lines with a tip %s for match no. %d"), symbol,
                                     r + 1)};
                // The four tooltips follow the arrow order: remove all, remove one, return one,
                // return all.
                ChartsPanel::settooltips(m_apArrows[r][t], tips);
            }
    }
    // updatechangemarks only compares the label and count widths, so a change in row count or
    // chance width must force the layout by clearing the laid label width.
    if (rows != m_iLaidRows || m_iChanceExtra != m_iLaidChanceExtra)
        m_iLaidLabelExtra = -1;
    updatechangemarks(0);
}

// Restyles the chance and count texts of each row whose result changed since it was last coloured:
// red for the result tip, black otherwise.
void MatchTipsChartsPanel::colourresults() {
    for (int r = 0; r < m_iRows; ++r) {
        if (m_aiColoured[r] == m_aiResult[r])
            continue;
        // Only the tips whose colour changes are restyled.
        for (int t = 0; t < 3; ++t) {
            // Only the old and the new result tip change colour, e.g. a move from 0 to 2 blackens
            // tip 0, reddens tip 2 and leaves tip 1.
            if (m_aiColoured[r] != t && m_aiResult[r] != t)
                continue;
            const wxColour colour = m_aiResult[r] == t ? *wxRED : *wxBLACK;
            m_apChances[r][t]->SetForegroundColour(colour);
            for (wxStaticText* text : m_apCounts[r][t])
                if (text)
                    text->SetForegroundColour(colour);
        }
        m_aiColoured[r] = m_aiResult[r];
    }
}

// Recounts the lines, then derives for each segment how much of its width stays active and
// refreshes the working counts shown in decimation mode.
void MatchTipsChartsPanel::updatechangemarks(int) {
    updatelinecount();
    PoolsDocument& doc = *m_pDocument;
    const int64_t n = linecount();
    int countextra = m_iCountExtra;
    for (int r = 0; r < m_iRows; ++r) {
        const MatchRecord* match = doc.m_apMatches[r];
        for (int t = 0; t < 3; ++t) {
            const int64_t total = m_abHasTips[r] ? match->m_aiTipCounts[t] : 0;
            const int64_t active = m_abHasTips[r]
                                       ? (m_bDecimation ? match->m_aiDecimateWorking[t]
                                                        : match->m_aiDecimateCommitted[t])
                                       : 0;
            // The active part is the working count in decimation mode and the committed one
            // otherwise, scaled by matchtipsremaining against the segment's full width.
            m_aiRemaining[r][t] = matchtipsremaining(active, total, n, m_aiFull[r][t]);
            if (m_bDecimation) {
                const wxString text =
                    m_abHasTips[r] && total > 0 && active > 0 ? number(active) : wxString(wxT("-"));
                m_apCounts[r][t][1]->SetLabel(text);
                countextra = std::max(countextra, GetTextExtent(text).GetWidth() - 20);
            }
        }
        // The no-tip segment always stays at full width.
        m_aiRemaining[r][3] = m_aiFull[r][3];
    }
    m_iCountExtra = countextra;
    // A layout happens only when a measured width differs from the one last laid out.
    if (m_iLaidLabelExtra != m_iLabelExtra || m_iLaidCountExtra != m_iCountExtra)
        layoutrows();
    if (m_bDecimation)
        updatearrowbuttons();
    Refresh();
}

// Places every header and row text from the fixed base positions plus the measured extra widths,
// then puts the bars after the last count column.
void MatchTipsChartsPanel::layoutrows() {
    m_iLaidLabelExtra = m_iLabelExtra;
    m_iLaidCountExtra = m_iCountExtra;
    m_iLaidChanceExtra = m_iChanceExtra;
    m_iLaidRows = m_iRows;
    const int xl = m_iLabelExtra, xc = m_iCountExtra, xp = m_iChanceExtra, b = iMF_BMPSZm4;
    // With no extra widths and outside decimation mode: first = 307 and pitch = 32, so the count
    // columns start at 307, 339 and 371 and the bars at 371 + 20 + 24 = 415.
    const int first = 217 + xl + 3 * (30 + xp);
    const int pitch = m_bDecimation ? 62 + b + 2 * xc : 32 + xc;
    for (int t = 0; t < 3; ++t) {
        const int chancex = 191 + xl + t * (38 + xp);
        place(m_apChanceHeaders[t], wxRect(chancex, m_iHeaderY, 30 + xp, 22));
        const int column = first + t * pitch;
        if (m_bDecimation)
            place(m_apTexts[1 + t], wxRect(column, m_iHeaderY, 45 + b + 2 * xc, 22));
        else
            place(m_apTexts[1 + t], wxRect(column - 10, m_iHeaderY, 30 + xc, 22));
        m_apTexts[1 + t]->SetWindowStyleFlag(
            (m_bDecimation ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_RIGHT) | wxST_NO_AUTORESIZE);
    }
    for (int r = 0; r < 20; ++r) {
        const int top = rowtop(r);
        placetext(m_apLabels[r], 15, top, 18 + xl);
        placetext(m_apNames[r], 38 + xl, top, 150);
        for (int t = 0; t < 3; ++t) {
            placetext(m_apChances[r][t], 191 + xl + t * (38 + xp), top, 30 + xp);
            const int column = first + t * pitch;
            placetext(m_apCounts[r][t][0], column, top, 20 + xc);
            if (m_bDecimation) {
                placearrows(m_apArrows[r][t], column + 25 + xc, top);
                placetext(m_apCounts[r][t][1], column + 30 + xc + b, top, 20 + xc);
            }
        }
    }
    const int last = first + 2 * pitch;
    m_iBarOrigin = m_bDecimation ? last + 30 + 2 * xc + b + 20 + 24 : last + 20 + xc + 24;
    // The frame is sized to fit at least one row even when none is shown, plus 100 px of bar.
    ensureframesize(m_iBarOrigin + 100, rowtop(std::max(m_iRows, 1)));
    Refresh();
}

// Passes a changed line on to the shared tip counting, with whether it was returned or removed.
void MatchTipsChartsPanel::onlinechanged(int line, bool returned) {
    countlinetips(*m_pDocument, line, returned);
}

void MatchTipsChartsPanel::updatearrowbuttons() {
    for (int r = 0; r < m_iRows; ++r) {
        if (!m_abHasTips[r])
            continue;
        const MatchRecord* match = m_pDocument->m_apMatches[r];
        for (int t = 0; t < 3; ++t)
            enablearrows(m_apArrows[r][t], match->m_aiTipCounts[t], match->m_aiDecimateWorking[t]);
    }
}

// An id past the first arrow id by 89 gives index 22 and button 1, so tip 1 of row 2 with the
// "remove one" arrow.
void MatchTipsChartsPanel::onarrow(int id) {
    const int index = (id - ID_CHARTS_FIRSTARROW) / 4;
    const int button = (id - ID_CHARTS_FIRSTARROW) % 4;
    // Indexes 60 and above lie beyond three tips of 20 rows and are ignored.
    if (!m_bDecimation || id < ID_CHARTS_FIRSTARROW || index >= 60)
        return;
    const int t = index / 20, r = index % 20;
    if (r >= m_iRows || !m_abHasTips[r])
        return;
    const MatchRecord* match = m_pDocument->m_apMatches[r];
    removeorreturnlines(m_aLists[r][t], match->m_aiTipCounts[t], match->m_aiDecimateWorking[t],
                        button);
    focusafter(m_apArrows[r][t], button);
}

// Draws each row's segments from left to right, each as wide as its full width, skipping empty
// ones.
void MatchTipsChartsPanel::drawbars(wxDC& dc) {
    for (int r = 0; r < m_iRows; ++r) {
        if (!m_abHasTips[r])
            continue;
        int x = m_iBarOrigin;
        const int top = rowtop(r);
        for (int s = 0; s < 4; ++s) {
            const int full = m_aiFull[r][s];
            if (full <= 0)
                continue;
            // The result tip gets a thick outline; once a result is known the other tips are
            // hatched, and the no-tip segment is always grey.
            dc.SetPen(s < 3 && m_aiResult[r] == s ? m_penThick : m_penBlack);
            if (s == 3)
                dc.SetBrush(m_brGrey2);
            else
                dc.SetBrush(m_aiResult[r] < 0 || m_aiResult[r] == s ? m_abrSolid[s]
                                                                    : m_abrHatched[s]);
            dc.DrawRectangle(x, top, full, m_iBarHeight);
            // The part past the remaining width is covered in grey to show lines that were
            // removed.
            if (m_aiRemaining[r][s] < full) {
                dc.SetPen(m_penBlack);
                dc.SetBrush(m_brGrey);
                dc.DrawRectangle(x + m_aiRemaining[r][s], top, full - m_aiRemaining[r][s],
                                 m_iBarHeight);
            }
            x += full;
        }
    }
}
