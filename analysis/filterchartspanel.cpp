/*
 * Lists the filter sequences with their lines complying and not complying, up to 16 rows per page
 * with page buttons. On decimation pages, arrows remove or return those lines. reload takes the
 * sequences and picks a state: 0 for normal, 1 for no filter, 2 for ignored. showrows then sets
 * the texts, computebars the counts and bar parts, and layoutrows the positions that drawbars
 * uses. onarrow loads the lines of one row with loadlists before it moves them, and onlinechanged
 * passes every moved line on to the sequences' counts.
 */
#include "chartspages.h"
#include "commandids.h"

#include "chartsdata.h"
#include "chartsframe.h"
#include "chartsgeometry.h"
#include "decimationcounts.h"
#include "poolsdocument.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <unordered_map>

FilterChartsPanel::FilterChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : ChartsPanel(parent, id, pos, size, style, name) {
    // Entries 0 to 3 go with the complying column and entries 4 to 7 with the not complying
    // column, one per arrow button. Each takes the sequence name.
    m_astrTips[0] = _("Remove lines complying with %s");
    m_astrTips[1] = _("Remove one line complying with %s");
    m_astrTips[2] = _("Return one line complying with %s");
    m_astrTips[3] = _("Return lines complying with %s");
    m_astrTips[4] = _("Remove lines NOT complying with %s");
    m_astrTips[5] = _("Remove one line NOT complying with %s");
    m_astrTips[6] = _("Return one line NOT complying with %s");
    m_astrTips[7] = _("Return lines NOT complying with %s");
    wxSizer* row = getbutton(3)->GetContainingSizer();
    const int ids[2] = {ID_FILTERCHARTS_PREVIOUS, ID_FILTERCHARTS_NEXT};
    const wxChar* const labels[2] = {wxT("<"), wxT(">")};
    for (int b = 0; b < 2; ++b) {
        m_apPageButtons[b] = new wxButton(this, ids[b], labels[b], wxDefaultPosition,
                                          wxSize(82, 22), 0, wxDefaultValidator, wxT("button"));
        m_apPageButtons[b]->SetMinSize(wxSize(82, -1));
        if (row)
            row->Add(m_apPageButtons[b], 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
        m_apPageButtons[b]->Hide();
    }
    const wxString headers[3] = {wxT("+"), wxT("-"), _("Res.")};
    for (int h = 0; h < 3; ++h) {
        m_apHeaders[h] = new wxStaticText(this, wxID_ANY, headers[h], wxPoint(0, m_iHeaderY));
        m_apTexts[1 + h]->Hide();
    }
    m_apTexts[0]->SetLabel(m_bDecimation ? _("Remove lines depending on their compliance with "
                                             "the filter conditions:")
                                         : _("This panel shows the compliance with the filter "
                                             "conditions."));
    m_apTexts[0]->SetSize(m_apTexts[0]->GetBestSize());
    finishcreation();
}

void FilterChartsPanel::makerows(int rows) {
    // A row is made when a filter first needs it.
    for (int r = 0; r < std::min(rows, 16); ++r) {
        if (m_apLabels[r])
            continue;
        m_apLabels[r] = maketext(wxString(), wxALIGN_LEFT);
        m_apItems[r] = maketext(wxString(), wxALIGN_LEFT);
        m_apResults[r] = maketext(wxString(), wxALIGN_CENTRE_HORIZONTAL);
        for (int c = 0; c < 2; ++c)
            for (int t = 0; t < m_iCountTexts; ++t)
                m_apCounts[r][c][t] = maketext(wxString(), wxALIGN_RIGHT);
        if (m_bDecimation)
            for (int c = 0; c < 2; ++c)
                makearrows(m_apArrows[r][c], ID_CHARTS_FIRSTARROW + 8 * r + 4 * c);
    }
}

wxString FilterChartsPanel::getlabel(int row) const {
    return m_apLabels[row] ? m_apLabels[row]->GetLabel() : wxString();
}

wxString FilterChartsPanel::getitems(int row) const {
    return m_apItems[row] ? m_apItems[row]->GetLabel() : wxString();
}

wxString FilterChartsPanel::getcount(int row, int column, int text) const {
    return m_apCounts[row][column][text] ? m_apCounts[row][column][text]->GetLabel() : wxString();
}

FilterSequence* FilterChartsPanel::sequenceofrow(int row) const {
    const size_t index = static_cast<size_t>(m_iFirst + row);
    // An index past the last sequence gives null.
    return index < m_aSequences.size() ? m_aSequences[index] : nullptr;
}

void FilterChartsPanel::reload() {
    ChartsPanel::reload();
    PoolsDocument& doc = *m_pDocument;
    m_iLines = linecount();
    m_iListsOf = -1;
    m_aSequences = chartsequences(doc);
    if (m_bFirstLoad) {
        // On the first load only, the working counts start from the kept counts.
        for (FilterSequence* sequence : m_aSequences)
            std::copy_n(sequence->m_aiKept, 2, sequence->m_aiRemaining);
        m_bFirstLoad = false;
    }
    const int count = static_cast<int>(m_aSequences.size());
    // A first row past the end, for example after filters were removed, brings the page back to
    // the start.
    if (m_iFirst >= count)
        m_iFirst = 0;
    m_iPageRows = std::min(count - m_iFirst, 16);
    m_iState = count == 0 ? 1 : 0;
    // A failure count below 0 marks the filters as ignored, as the PDF report reads it too.
    if (m_iState == 0 && doc.m_aiFilterFailures[0] < 0) {
        m_iState = 2;
        m_iPageRows = m_iFirst = 0;
    }
    if (m_iState != 0)
        m_iPageRows = m_iFirst = 0;
    // At least one row is made, because row 0's label carries the text for the states without a
    // filter list.
    makerows(std::max(1, m_iPageRows));
    showrows(false);
    computebars(true);
    updatechangemarks(0);
}

void FilterChartsPanel::showrows(bool) {
    m_iLabelWidth = 60;
    m_iItemsWidth = 60;
    for (int r = 0; r < m_iPageRows; ++r) {
        FilterSequence* sequence = sequenceofrow(r);
        // Text widths start from 60 pixels and grow to the widest label and item text on the page.
        wxString label = sequence->getlabel(nullptr);
        m_apLabels[r]->SetLabel(label);
        wxString items = sequence->getitemstext();
        // Item texts wider than 190 pixels are cut down until they fit. Two more characters are
        // then removed to make room for "...".
        if (GetTextExtent(items).GetWidth() > 190) {
            while (items.length() > 3 && GetTextExtent(items).GetWidth() > 190)
                items.RemoveLast();
            items.RemoveLast(std::min<size_t>(2, items.length()));
            items += wxT("...");
        }
        m_apItems[r]->SetLabel(items);
        m_apResults[r]->SetLabel(sequence->m_bResultsComply ? wxT("+") : wxT("-"));
        m_iLabelWidth = std::max(m_iLabelWidth, GetTextExtent(label).GetWidth());
        m_iItemsWidth = std::max(m_iItemsWidth, GetTextExtent(items).GetWidth());
        if (m_bDecimation) {
            wxString name = label;
            name.Trim();
            // A trailing colon is dropped so the name reads well inside the tooltips.
            if (name.EndsWith(wxT(":")))
                name.RemoveLast().Trim();
            for (int c = 0; c < 2; ++c) {
                wxString tips[4];
                for (int b = 0; b < 4; ++b)
                    tips[b] = wxString::Format(m_astrTips[4 * c + b], name);
                ChartsPanel::settooltips(m_apArrows[r][c], tips);
            }
        }
    }
    const bool results = m_pDocument->m_bAllResultsFinal;
    for (int r = 0; r < 16; ++r) {
        if (!m_apLabels[r])
            continue;
        const bool shown = m_iState == 0 && r < m_iPageRows;
        // In states 1 and 2, row 0's label stays visible to show the state text. Everything else
        // in the rows is hidden.
        m_apLabels[r]->Show(shown || (r == 0 && m_iState != 0));
        m_apItems[r]->Show(shown);
        // The result marks and their header are shown only when every result is final.
        m_apResults[r]->Show(shown && results);
        for (auto& column : m_apCounts[r])
            for (wxStaticText* text : column)
                if (text)
                    text->Show(shown);
        if (m_bDecimation)
            for (auto& column : m_apArrows[r])
                showarrows(column, shown);
    }
    for (int h = 0; h < 2; ++h)
        m_apHeaders[h]->Show(m_iState == 0);
    m_apHeaders[2]->Show(m_iState == 0 && results);
    if (m_iState != 0)
        m_apLabels[0]->SetLabel(m_iState == 1 ? _("No filter") : _("Filter is ignored."));
}

void FilterChartsPanel::computebars(bool forcelayout) {
    const int64_t n = linecount();
    // The count width only grows from its current value, so columns do not shift back while counts
    // fall.
    int width = m_iCountWidth;
    for (int r = 0; r < m_iPageRows; ++r) {
        const FilterSequence* sequence = sequenceofrow(r);
        const int64_t totals[2] = {sequence->m_aiLines[0], sequence->m_aiLines[1]};
        // Decimation pages show the working counts. Other pages show the kept counts.
        const int64_t remaining[2] = {
            m_bDecimation ? sequence->m_aiRemaining[0] : sequence->m_aiKept[0],
            m_bDecimation ? sequence->m_aiRemaining[1] : sequence->m_aiKept[1]};
        m_aParts[r] = filterbarparts(n, totals, remaining);
        for (int c = 0; c < 2; ++c) {
            wxString texts[2];
            if (m_bDecimation) {
                // Decimation shows the total and the working count for each column. Both show "-"
                // when the column has no lines.
                texts[0] = totals[c] == 0 ? wxString(wxT("-")) : number(totals[c]);
                texts[1] = totals[c] == 0 ? wxString(wxT("-")) : number(remaining[c]);
            } else {
                texts[0] = number(remaining[c]);
            }
            for (int t = 0; t < m_iCountTexts; ++t) {
                m_apCounts[r][c][t]->SetLabel(texts[t]);
                width = std::max(width, GetTextExtent(texts[t]).GetWidth());
            }
        }
    }
    // A layout is needed only when the count width changed or the caller asks for one, as reload
    // does.
    if (width != m_iCountWidth || forcelayout) {
        m_iCountWidth = width;
        layoutrows();
    }
}

void FilterChartsPanel::updatechangemarks(int) {
    updatelinecount();
    updatepagebuttons();
    computebars(false);
    if (m_bDecimation)
        updatearrowbuttons();
    Refresh();
}

void FilterChartsPanel::layoutrows() {
    if (m_iState != 0) {
        // Without a filter list, only the state text in row 0 is placed.
        fittext(m_apLabels[0], 15, rowtop(0) + textoffset());
        return;
    }
    const int lw = m_iLabelWidth, iw = m_iItemsWidth, cw = m_iCountWidth, b = iMF_BMPSZm4;
    int lastcount = 0;
    for (int r = 0; r < 16; ++r) {
        const int top = rowtop(r);
        placetext(m_apLabels[r], 15, top, lw);
        placetext(m_apItems[r], lw + 20, top, iw);
        for (int c = 0; c < 2; ++c) {
            if (m_bDecimation) {
                // Each decimation column holds a total, the arrows and a working count. For
                // example, with lw = iw = 60 and cw = 30, column 0 starts at 160.
                const int start = lw + iw + 40 + c * (b + 2 * cw + 25);
                placetext(m_apCounts[r][c][0], start, top, cw);
                placearrows(m_apArrows[r][c], start + cw + 5, top);
                placetext(m_apCounts[r][c][1], start + b + cw + 10, top, cw);
                lastcount = start + b + cw + 10;
            } else {
                // Without decimation, columns are one count wide plus 5 pixels. For example, with
                // lw = iw = 60 and cw = 30, the columns start at 160 and 195, which puts the bars
                // at 195 + 30 + 24 = 249.
                const int x = lw + iw + 40 + c * (cw + 5);
                placetext(m_apCounts[r][c][0], x, top, cw);
                lastcount = x;
            }
        }
    }
    m_iBarOrigin = lastcount + cw + 24;
    for (int r = 0; r < 16; ++r)
        placetext(m_apResults[r], m_iBarOrigin + 219, rowtop(r), 10);
    for (int c = 0; c < 2; ++c) {
        int x;
        if (m_bDecimation)
            x = lw + iw + 40 + c * (b + 2 * cw + 25) + cw + 5 + 2 * iMF_BMPSZ - 3;
        else
            x = lw + iw + 40 + c * (cw + 5) + cw - 13;
        fittext(m_apHeaders[c], x, m_iHeaderY);
    }
    // The result header is sized first so that its width can centre it near the results column.
    fittext(m_apHeaders[2], 0, m_iHeaderY);
    place(m_apHeaders[2],
          wxPoint(m_iBarOrigin + 224 - m_apHeaders[2]->GetSize().GetWidth() / 2, m_iHeaderY));
    ensureframesize(placed(m_apHeaders[2]).GetRight() + 20, rowtop(16));
    Refresh();
}

void FilterChartsPanel::updatepagebuttons() {
    const int count = static_cast<int>(m_aSequences.size());
    // The page buttons appear only when the sequences fill more than one page of 16.
    const bool paged = m_iState == 0 && count > 16;
    bool changed = false;
    for (wxButton* button : m_apPageButtons)
        if (button->IsShown() != paged) {
            button->Show(paged);
            changed = true;
        }
    m_apPageButtons[0]->Enable(m_iFirst > 0);
    m_apPageButtons[1]->Enable(m_iFirst + 16 < count);
    // The panel is laid out again only when a page button appeared or disappeared.
    if (changed)
        Layout();
}

void FilterChartsPanel::layoutbuttons() {
    ChartsPanel::layoutbuttons();
}

void FilterChartsPanel::turnpage(int id) {
    const int count = static_cast<int>(m_aSequences.size());
    // The first row moves a page back or forward and stays within 0 to count - 1. The next button
    // is disabled once a page reaches the end.
    m_iFirst = std::clamp(m_iFirst + (id == ID_FILTERCHARTS_PREVIOUS ? -16 : 16), 0,
                          std::max(0, count - 1));
    m_iPageRows = std::min(count - m_iFirst, 16);
    makerows(m_iPageRows);
    showrows(false);
    layoutrows();
    // Focus moves to the first button, away from the page button, which may now be disabled.
    getbutton(0)->SetFocus();
    updatechangemarks(0);
}

void FilterChartsPanel::loadlists() {
    // The walks need line numbers; the sequences hold the lines' records.
    const int n = static_cast<int>(linecount());
    std::unordered_map<const LineRecord*, int> index;
    // Records are mapped to their line numbers once per load. Records not among the first n lines
    // are left out of the lists.
    index.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        index.emplace(m_pDocument->m_ppLines[i], i);
    for (int c = 0; c < 2; ++c) {
        m_aLists[c].clear();
        // m_iListsOf holds the sequence's absolute index, set by onarrow, so the row on the
        // current page is that index minus m_iFirst.
        for (const LineRecord* line : sequenceofrow(m_iListsOf - m_iFirst)->m_aLineLists[c]) {
            auto found = index.find(line);
            if (found != index.end())
                m_aLists[c].push_back(found->second);
        }
    }
}

void FilterChartsPanel::onlinechanged(int line, bool returned) {
    countlinefilters(m_aSequences, line, returned);
}

void FilterChartsPanel::updatearrowbuttons() {
    if (m_iState != 0)
        return;
    for (int r = 0; r < m_iPageRows; ++r) {
        const FilterSequence* sequence = sequenceofrow(r);
        for (int c = 0; c < 2; ++c) {
            const int total = sequence->m_aiLines[c], working = sequence->m_aiRemaining[c];
            // Remove buttons need lines in the column and some still in place. Return buttons need
            // some removed.
            m_apArrows[r][c][0]->Enable(total != 0 && working != 0);
            m_apArrows[r][c][1]->Enable(total != 0 && working != 0);
            m_apArrows[r][c][2]->Enable(working != total);
            m_apArrows[r][c][3]->Enable(working != total);
        }
    }
}

void FilterChartsPanel::onarrow(int id) {
    // The page buttons are handled before the arrow ids are decoded.
    if (id == ID_FILTERCHARTS_PREVIOUS || id == ID_FILTERCHARTS_NEXT) {
        turnpage(id);
        return;
    }
    if (!m_bDecimation || id < ID_CHARTS_FIRSTARROW || m_iState != 0)
        return;
    const int row = (id - ID_CHARTS_FIRSTARROW) / 8;
    // For example, id - base = 21 gives row 2, column 5 % 2 = 1 and button 1.
    const int column = (id - ID_CHARTS_FIRSTARROW) / 4 % 2;
    const int button = (id - ID_CHARTS_FIRSTARROW) % 4;
    if (row >= m_iPageRows)
        return;
    m_iListsOf = m_iFirst + row;
    loadlists();
    const FilterSequence* sequence = sequenceofrow(row);
    removeorreturnlines(m_aLists[column], sequence->m_aiLines[column],
                        sequence->m_aiRemaining[column], button);
    focusafter(m_apArrows[row][column], button);
}

void FilterChartsPanel::drawbars(wxDC& dc) {
    if (m_iState != 0)
        return;
    dc.SetPen(m_penBlack);
    for (int r = 0; r < m_iPageRows; ++r) {
        const FilterBarParts& parts = m_aParts[r];
        int x = m_iBarOrigin;
        const int top = rowtop(r);
        for (int c = 0; c < 2; ++c) {
            // The bar parts run left to right. Complying lines come first in green, then not
            // complying lines in red, and each part is greyed from its kept length to its full
            // length.
            const int full = parts.full[c], kept = parts.remaining[c];
            if (full <= 0)
                continue;
            if (kept > 0) {
                dc.SetBrush(c == 0 ? m_brGreen : m_brRed);
                dc.DrawRectangle(x, top, kept, m_iBarHeight);
            }
            if (kept < full) {
                // The grey part overlaps the outline of the part before it.
                const int overlap = kept > 0 ? 1 : 0;
                dc.SetBrush(m_brGrey);
                dc.DrawRectangle(x + kept - overlap, top, full - kept + overlap, m_iBarHeight);
            }
            // The next part starts where this part's full length ends.
            x += full;
        }
    }
}
