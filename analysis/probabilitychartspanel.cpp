/*
 * Draws the probability chart of a pools document: bars of line counts in 16 probability classes
 * and in 0 to 20 correct tips, and, in decimation mode, arrows beside each row that remove or
 * return lines, plus a column of lines remaining. reload reads the document into labels, column
 * extras and full bar lengths, then calls updatechangemarks, which recomputes the remaining parts
 * and calls layoutrows once a column has grown. layoutrows places the controls and works out the
 * marker, the probability range and its colours, which drawbars paints from.
 */
#include "chartspages.h"
#include "commandids.h"

#include "chartsdata.h"
#include "chartsframe.h"
#include "chartsgeometry.h"
#include "decimationcounts.h"
#include "enginehost.h"
#include "poolsdocument.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

namespace {

// Pixel width of the text in the window's font; reload compares it with the fixed column widths of
// 60 and 20 to find how far a column must grow.
int textwidth(wxWindow* window, const wxString& text) {
    return window->GetTextExtent(text).GetWidth();
}

} // namespace

ProbabilityChartsPanel::ProbabilityChartsPanel(PanelNotebook* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style,
                                               const wxString& name)
    : ChartsPanel(parent, id, pos, size, style, name) {
    if (m_bDecimation)
        if (ChartsNotebook* notebook = chartsnotebook())
            notebook->m_iTextOffset = 0;
    m_brLime = wxBrush(wxTheColourDatabase->Find(wxT("LIME GREEN")));
    for (int k = 0; k < 16; ++k) {
        m_apClassLabels[k] = maketext(wxT("-"), wxALIGN_LEFT);
        m_apClassCounts[k] = maketext(wxString(), wxALIGN_RIGHT);
        if (m_bDecimation) {
            // Each class row takes four consecutive ids, one per arrow button: class k gets
            // ID_CHARTS_FIRSTARROW + 4k up to + 4k + 3, which onarrow divides back by 4.
            makearrows(m_apClassArrows[k], ID_CHARTS_FIRSTARROW + 4 * k);
            m_apClassRemaining[k] = maketext(wxString(), wxALIGN_RIGHT);
        }
    }
    // Rows run from 20 correct tips at the top down to 0, so row r holds count 20 - r; the arrays
    // are indexed by count, the arrow ids by row, e.g. row 0 (20 tips) starts at
    // ID_CHARTS_FIRSTARROW + 64.
    for (int row = 0; row < 21; ++row) {
        const int count = 20 - row;
        m_apCorrectLabels[count] = maketext(wxString::Format(wxT("%d:"), count), wxALIGN_RIGHT);
        m_apCorrectCounts[count] = maketext(wxString(), wxALIGN_RIGHT);
        if (m_bDecimation) {
            makearrows(m_apCorrectArrows[count], ID_CHARTS_FIRSTARROW + 4 * (16 + row));
            m_apCorrectRemaining[count] = maketext(wxString(), wxALIGN_RIGHT);
        }
    }
    // m_iBarHeight is the row height that every y computation in layoutrows and drawbars
    // multiplies by.
    m_iBarHeight = m_bDecimation ? iDecimateBalkenH : iChartsBalkenH;
    // The marker text stays hidden until layoutrows finds where the results' line belongs.
    m_pMarkerText = new wxStaticText(this, wxID_ANY, wxString());
    m_pMarkerText->Hide();

    // The texts.
    m_apTexts[0]->SetLabel(
        m_bDecimation ? _("Remove lines depending on the probability or on the number of correct "
                          "tips:")
                      : _("This panel shows the probability of the lines and of the number of "
                          "correct tips."));
    m_apTexts[0]->SetSize(m_apTexts[0]->GetBestSize());
    m_apTexts[1]->SetLabel(_("Probabilities"));
    m_apTexts[2]->SetLabel(_("Correct Tips"));
    m_apTexts[3]->Hide();
    // Counts 0 and 1 get their own wording instead of the %d form.
    if (m_bDecimation)
        for (int count = 0; count < 21; ++count) {
            wxString tips[4];
            if (count == 0) {
                tips[0] = _("Remove lines with no correct tip");
                tips[1] = _("Remove one line with no correct tip");
                tips[2] = _("Return one line with no correct tip");
                tips[3] = _("Return lines with no correct tip");
            } else if (count == 1) {
                tips[0] = _("Remove lines with one correct tip");
                tips[1] = _("Remove one line with one correct tip");
                tips[2] = _("Return one line with one correct tip");
                tips[3] = _("Return lines with one correct tip");
            } else {
                tips[0] = wxString::Format(_("Remove lines with %d correct tips"), count);
                tips[1] = wxString::Format(_("Remove one line with %d correct tips"), count);
                tips[2] = wxString::Format(_("Return one line with %d correct tips"), count);
                tips[3] = wxString::Format(_("Return lines with %d correct tips"), count);
            }
            ChartsPanel::settooltips(m_apCorrectArrows[count], tips);
        }
    finishcreation();
}

// count must lie in 0..20 and button in 0..3, the four arrows made per row.
wxBitmapButton* ProbabilityChartsPanel::getcorrectarrow(int count, int button) const {
    return m_apCorrectArrows[count][button];
}

wxString ProbabilityChartsPanel::getclasslabel(int k) const {
    return m_apClassLabels[k]->GetLabel();
}

wxString ProbabilityChartsPanel::getcorrectcount(int k) const {
    return m_apCorrectCounts[k]->GetLabel();
}

// Reads everything that depends on the document, ending with a forced layout through
// updatechangemarks.
void ProbabilityChartsPanel::reload() {
    ChartsPanel::reload();
    PoolsDocument& doc = *m_pDocument;
    m_iLines = linecount();
    const int n = static_cast<int>(m_iLines);
    // Without lines or without an analysis, every count below reads as 0, so the rows show "-"
    // rather than old numbers.
    const bool lines = n > 0 && doc.m_bAnalysisAvailable;
    const int matches = std::clamp(doc.m_iMatchesInTips, 0, 20);
    // Rows reach the widest line when pooling counts as calculated, otherwise the matches in the
    // tips; both are clamped to 0..20 so indexes stay within the 21 rows.
    const int maximum = std::clamp(
        doc.m_bPoolingEffectiveAsCalculated ? doc.m_iWidestLine : doc.m_iMatchesInTips, 0, 20);
    // Rows are shown or hidden only when the maximum changes, so other reloads leave visibility
    // alone.
    const bool maximumchanged = maximum != m_iCorrectMaximum;
    m_iCorrectMaximum = maximum;
    m_iRows = matches;

    // The extras start from the previous values and only take maxima, so columns widen across
    // reloads and never narrow.
    int labelextra = m_iLabelExtra;
    int countextra = m_iCountExtra;
    for (int k = 0; k < 16; ++k) {
        const int count = lines ? doc.m_aiClassCounts[k] : 0;
        wxString label = wxT("-");
        if (count > 0) {
            wxString low, high;
            doc.formatpercent(low, doc.m_aiClassLowest[k], 10, true);
            doc.formatpercent(high, doc.m_aiClassHighest[k], 10, true);
            // A class whose lowest and highest probability coincide shows one percentage,
            // otherwise "low - high".
            label = doc.m_aiClassLowest[k] == doc.m_aiClassHighest[k]
                        ? low
                        : wxString::Format(wxT("%s - %s"), low, high);
        }
        m_apClassLabels[k]->SetLabel(label);
        // A label wider than the 60 pixels of its column widens the whole column by the excess; a
        // 75-pixel label makes labelextra at least 15.
        labelextra = std::max(labelextra, textwidth(this, label) - 60);
        if (m_bDecimation) {
            showarrows(m_apClassArrows[k], count > 0);
            // Each translated tip is itself the format, with the class label as its only argument.
            wxString tips[4] = {_("Remove lines with a probability of %s"),
                                _("Remove one line with a probability of %s"),
                                _("Return one line with a probability of %s"),
                                _("Return lines with a probability of %s")};
            for (wxString& tip : tips)
                tip = wxString::Format(tip, label);
            ChartsPanel::settooltips(m_apClassArrows[k], tips);
        }
        // Decimation shows the class total here and what remains in its own column; the plain
        // panel has one column and shows the decimated count in it, though a class without lines
        // still shows "-".
        const int shown = m_bDecimation ? count : (lines ? doc.m_aiDecimationClasses[k] : 0);
        const wxString text = count > 0 ? number(shown) : wxString(wxT("-"));
        m_apClassCounts[k]->SetLabel(text);
        countextra = std::max(countextra, textwidth(this, text) - 20);
        // drawbars paints this full length; it comes from chartsfulllength with the count and the
        // largest class count.
        m_aiClassFull[k] = chartsfulllength(count, lines ? doc.m_iLargestClassCount : 0, 8);
    }

    for (int count = 0; count < 21; ++count) {
        const bool shown = count <= maximum;
        if (maximumchanged) {
            m_apCorrectLabels[count]->Show(shown);
            m_apCorrectCounts[count]->Show(shown);
            if (m_apCorrectRemaining[count])
                m_apCorrectRemaining[count]->Show(shown);
        }
        if (m_bDecimation)
            showarrows(m_apCorrectArrows[count], shown && lines && doc.m_aiCorrectTips[count] > 0);
    }
    // The largest count of the shown rows is passed to every row's chartsfulllength call below, so
    // all correct-tip bars share one scale.
    int64_t largest = 0;
    for (int count = 0; count <= maximum; ++count)
        largest = std::max<int64_t>(largest, lines ? doc.m_aiCorrectTips[count] : 0);
    // No lines, or m_iLowestOpen equal to INT_MAX, give lowestopen maximum + 1, and the test below
    // then turns every row into "-"; with maximum 13 and lowestopen 3, rows 11..13 show "-" and
    // 0..10 numbers.
    const int lowestopen = lines && doc.m_iLowestOpen != INT_MAX ? doc.m_iLowestOpen : maximum + 1;
    for (int count = 0; count <= maximum; ++count) {
        const int total = lines ? doc.m_aiCorrectTips[count] : 0;
        const int shown = m_bDecimation ? total : (lines ? doc.m_aiDecimationCounts[count] : 0);
        const wxString text = count > maximum - lowestopen ? wxString(wxT("-")) : number(shown);
        m_apCorrectCounts[count]->SetLabel(text);
        m_iCorrectCountExtra = std::max(m_iCorrectCountExtra, textwidth(this, text) - 20);
        m_aiCorrectFull[count] = chartsfulllength(total, largest, 12);
    }
    // The rows of possible results, kept within 1..maximum + 1: with pooling as calculated all
    // rows, otherwise up to the matches with a final result, e.g. 9 of them give 10 rows; drawbars
    // shades the bars across them.
    m_iResultRows =
        (doc.m_bPoolingEffectiveAsCalculated ? maximum : doc.m_iMatchesWithFinalResult) + 1;
    m_iResultRows = std::clamp(m_iResultRows, 1, maximum + 1);
    // Open tips make drawbars paint every correct-tip bar in one green.
    m_bOpenTips = doc.m_bPoolingEffectiveAsCalculated && lines && doc.m_iHighestOpen > 0;

    if (m_bDecimation) {
        // The lists are built even without lines and then emptied, so the arrows find nothing to
        // remove or return.
        buildprobabilitylists(doc, m_aClassLists, m_aCorrectLists);
        if (!lines) {
            for (auto& list : m_aClassLists)
                list.clear();
            for (auto& list : m_aCorrectLists)
                list.clear();
        }
    }
    m_iLabelExtra = labelextra;
    m_iCountExtra = countextra;
    m_iLaidLabelExtra = -1; // a new layout at the end of every reload
    updatechangemarks(0);
}

// Runs after every removal or return of lines: recomputes remaining counts and lengths per class
// and per correct-tip row, lays the rows out again if a column grew, updates the arrows and
// repaints.
void ProbabilityChartsPanel::updatechangemarks(int) {
    updatelinecount();
    PoolsDocument& doc = *m_pDocument;
    const bool lines = linecount() > 0 && doc.m_bAnalysisAvailable;
    int countextra = m_iCountExtra;
    for (int k = 0; k < 16; ++k) {
        const int total = lines ? doc.m_aiClassCounts[k] : 0;
        // Decimation reads the working counts that the arrows change; the plain panel reads the
        // counts as decimated.
        const int active = lines ? (m_bDecimation ? doc.m_aiDecimationClassesWorking[k]
                                                  : doc.m_aiDecimationClasses[k])
                                 : 0;
        if (m_apClassRemaining[k]) {
            // A remaining count shows only when the class has lines and some remain; a class
            // emptied to 0 shows "-".
            const wxString text = total > 0 && active > 0 ? number(active) : wxString(wxT("-"));
            m_apClassRemaining[k]->SetLabel(text);
            countextra = std::max(countextra, textwidth(this, text) - 20);
        }
        m_aiClassRemaining[k] = chartsremaininglength(
            active, total, lines ? doc.m_iLargestClassCount : 0, m_aiClassFull[k], 3, 4);
    }
    // The same largest as in reload, so the remaining part is scaled like the full bar it lies on.
    int64_t largest = 0;
    for (int count = 0; count <= m_iCorrectMaximum; ++count)
        largest = std::max<int64_t>(largest, lines ? doc.m_aiCorrectTips[count] : 0);
    for (int count = 0; count <= m_iCorrectMaximum; ++count) {
        const int total = lines ? doc.m_aiCorrectTips[count] : 0;
        const int active = lines ? (m_bDecimation ? doc.m_aiDecimationCountsWorking[count]
                                                  : doc.m_aiDecimationCounts[count])
                                 : 0;
        if (m_apCorrectRemaining[count]) {
            // Rows above the matches with a final result show "-"; with 9 final results, rows
            // 10..20 do.
            const wxString text = count > doc.m_iMatchesWithFinalResult || !lines
                                      ? wxString(wxT("-"))
                                      : number(active);
            m_apCorrectRemaining[count]->SetLabel(text);
            m_iCorrectCountExtra = std::max(m_iCorrectCountExtra, textwidth(this, text) - 20);
        }
        m_aiCorrectRemaining[count] =
            chartsremaininglength(active, total, largest, m_aiCorrectFull[count], 5, 6);
    }
    m_iCountExtra = countextra;
    // Layout runs only when an extra differs from the one last laid out, which reload forces by
    // setting -1.
    if (m_iLaidLabelExtra != m_iLabelExtra || m_iLaidCountExtra != m_iCountExtra)
        layoutrows();
    if (m_bDecimation)
        updatearrowbuttons();
    Refresh();
}

// Records the extras it lays out, so updatechangemarks can skip it until a column grows again.
void ProbabilityChartsPanel::layoutrows() {
    m_iLaidLabelExtra = m_iLabelExtra;
    m_iLaidCountExtra = m_iCountExtra;
    PoolsDocument& doc = *m_pDocument;
    // Each column starts at a fixed offset plus the extras of the columns before it; xl 15 and xc
    // 0 start the count column at 99.
    const int xl = m_iLabelExtra, xc = m_iCountExtra, b = iMF_BMPSZm4;
    const int c = m_iBarHeight;
    const int oy = m_iFirstRowY;
    for (int k = 0; k < 16; ++k) {
        const int top = rowtop(k);
        placetext(m_apClassLabels[k], 15, top, 60 + xl);
        placetext(m_apClassCounts[k], 84 + xl, top, 20 + xc);
        if (m_bDecimation) {
            placearrows(m_apClassArrows[k], 109 + xl + xc, top);
            placetext(m_apClassRemaining[k], 114 + xl + xc + b, top, 20 + xc);
        }
    }
    // The class bars start right of the last class column; drawbars paints them 110 pixels wide
    // from here.
    m_iClassOrigin = m_bDecimation ? 158 + xl + 2 * xc + b : 128 + xl + xc;
    m_apTexts[1]->InvalidateBestSize();
    const wxSize header = m_apTexts[1]->GetBestSize();
    place(m_apTexts[1], wxRect(m_iClassOrigin + 50 - header.GetWidth() / 2, m_iHeaderY,
                               header.GetWidth(), header.GetHeight()));

    // The marker of the results' line.
    const bool lines = linecount() > 0 && doc.m_bAnalysisAvailable;
    // -2 hides the marker; -1 puts it just above the classes and 16 or more just below them.
    const int klass = lines ? doc.m_aiResultClasses[0] : -2;
    const int p = doc.m_aiResultProbabilities[0];
    const int* bound = doc.m_aiClassThresholds;
    // The width of class k in probability units: the first class starts at the lowest probability,
    // the last runs to the highest inclusive, the others span from one threshold to the next.
    auto span = [&](int k) {
        int width = k == 15  ? doc.m_iHighestProbability + 1 - bound[15]
                    : k == 0 ? bound[1] - doc.m_iLowestProbability
                             : bound[k + 1] - bound[k];
        return width;
    };
    m_iMarkerY = -1;
    int d = 0;
    if (klass < -1) {
        m_pMarkerText->Hide();
    } else {
        int y;
        if (klass == -1) {
            // Just above the classes: half a row higher would cross the header.
            y = oy - 5;
        } else if (klass >= 16) {
            y = oy + 16 * c + c / 2;
        } else {
            // A class of zero or negative width is taken as 10 wide, so the division below never
            // divides by zero.
            int width = span(klass);
            if (width < 1)
                width = 10;
            const int start = klass == 0 ? doc.m_iLowestProbability : bound[klass];
            // Interpolates within the class: oy 40, c 10, class 3, start 100, width 50 and p 125
            // give y = 40 + 30 + 25 * 10 / 50 = 75.
            y = oy + klass * c + static_cast<int>(static_cast<int64_t>(p - start) * c / width);
            const int top = oy + klass * c;
            // The line is kept off the class borders; with c 10 it lies between top + 2 and top +
            // 7.
            if (y <= top + 1)
                y = top + 2;
            if (y >= top + c - 2)
                y = top + c - 3;
        }
        m_iMarkerY = y;
        wxString text;
        doc.formatpercent(text, p, 10, true);
        m_pMarkerText->SetLabel(text);
        const wxSize best = m_pMarkerText->GetBestSize();
        // The marker text stands to the right of the marker line, which ends at origin + 117; its
        // width d later pushes the correct-tip columns right.
        place(m_pMarkerText, wxRect(m_iClassOrigin + 127, y - best.GetHeight() / 2, best.GetWidth(),
                                    best.GetHeight()));
        m_pMarkerText->Show();
        d = best.GetWidth();
    }

    // The range of the probability condition.
    m_aiRangeY[0] = m_aiRangeY[1] = -1;
    std::fill_n(m_abClassOutside, 16, false);
    m_bRangeValid = false;
    m_bRangeExists = false;
    // With compliance checked immediately, the range in use (index 1) is drawn; otherwise the
    // calculated one (index 0).
    const bool immediately = enginehost().options().bComplianceImmediately;
    if (lines && doc.isconditionactive(3)) {
        const int values[2] = {doc.m_aProbabilityRanges[immediately ? 1 : 0].m_iMinimum,
                               doc.m_aProbabilityRanges[immediately ? 1 : 0].m_iMaximum};
        int classes[2];
        bool zerospan = false;
        // Each bound falls into the first class whose next threshold lies above it, class 15
        // otherwise; class edges map to the class's top or bottom pixel, other values are
        // interpolated as for the marker.
        for (int v = 0; v < 2; ++v) {
            const int value = values[v];
            int k = 15;
            for (int j = 0; j < 15; ++j)
                if (value < bound[j + 1]) {
                    k = j;
                    break;
                }
            classes[v] = k;
            int y;
            if (value == bound[k])
                y = oy + k * c;
            else if (k < 15 && value == bound[k + 1] - 1)
                y = oy + (k + 1) * c - 1;
            else if (k == 15 && value == doc.m_iHighestProbability)
                y = oy + 16 * c - 1;
            else {
                const int width = span(k);
                // A zero-wide class cannot place the line, so the whole range is dropped below.
                if (width == 0) {
                    zerospan = true;
                    y = -1;
                } else {
                    const int start = k == 0 ? doc.m_iLowestProbability : bound[k];
                    y = oy + k * c +
                        static_cast<int>(static_cast<int64_t>(value - start) * c / width);
                }
            }
            m_aiRangeY[v] = y;
        }
        // Bounds beyond the lowest or highest probability move to just above or below the classes,
        // where a marker of class -1 or 16 stands; there the 4-pixel nudge keeps the line off the
        // marker.
        bool minimumabove = false;
        if (values[0] < doc.m_iLowestProbability)
            m_aiRangeY[0] = oy - 5;
        if (values[1] > doc.m_iHighestProbability)
            m_aiRangeY[1] = oy + 16 * c + c / 2;
        // A minimum above the highest probability would sit below the maximum's line, so it is put
        // 6 pixels above it.
        if (values[0] > doc.m_iHighestProbability && m_aiRangeY[0] > m_aiRangeY[1]) {
            m_aiRangeY[0] = m_aiRangeY[1] - 6;
            minimumabove = true;
        }
        if (values[0] < doc.m_iLowestProbability && klass == -1)
            m_aiRangeY[0] += values[0] > p ? 4 : -4;
        if (values[1] > doc.m_iHighestProbability && klass == 16)
            m_aiRangeY[1] += values[1] >= p ? 4 : -4;
        // With the marker below the classes too, the maximum's line goes 2 pixels under the
        // minimum's.
        if (minimumabove && klass == 16)
            m_aiRangeY[1] = m_aiRangeY[0] + 2;
        if (zerospan) {
            m_aiRangeY[0] = m_aiRangeY[1] = -1;
        } else {
            m_bRangeExists = true;
            // With compliance checked immediately, the range is valid only if the probability
            // condition was on as calculated and both ranges agree; a valid range marks classes
            // outside it red, an invalid one turns every class bar lime.
            m_bRangeValid =
                !immediately ||
                (doc.m_aiKindOnAsCalculated[3] != 0 &&
                 doc.m_aProbabilityRanges[1].m_iMinimum == doc.m_aProbabilityRanges[0].m_iMinimum &&
                 doc.m_aProbabilityRanges[1].m_iMaximum == doc.m_aProbabilityRanges[0].m_iMaximum);
            if (m_bRangeValid)
                for (int k = 0; k < 16; ++k)
                    m_abClassOutside[k] = k < classes[0] || k > classes[1];
        }
    }

    // The correct tips.
    const int cl = m_iCorrectLabelExtra, cc = m_iCorrectCountExtra;
    // The correct-tip columns start right of the marker text (d is 0 when it is hidden) and of
    // every class column with its extras.
    const int x0 = m_bDecimation ? d + xl + 3 * xc + b + 323 : d + xl + 2 * xc + 293;
    for (int count = 0; count <= m_iCorrectMaximum; ++count) {
        const int top = rowtop(correctrow(count));
        placetext(m_apCorrectLabels[count], x0, top, 18 + cl);
        placetext(m_apCorrectCounts[count], x0 + cl + 28, top, 20 + cc);
        if (m_bDecimation) {
            placearrows(m_apCorrectArrows[count], x0 + cl + cc + 53, top);
            placetext(m_apCorrectRemaining[count], x0 + cl + cc + b + 58, top, 20 + cc);
        }
    }
    m_iCorrectOrigin = m_bDecimation ? x0 + cl + 2 * cc + b + 88 : x0 + cl + cc + 58;
    m_apTexts[2]->InvalidateBestSize();
    const wxSize correctheader = m_apTexts[2]->GetBestSize();
    place(m_apTexts[2], wxRect(m_iCorrectOrigin + 50 - correctheader.GetWidth() / 2, m_iHeaderY,
                               correctheader.GetWidth(), correctheader.GetHeight()));
    // The panel must hold 16 class rows or all correct-tip rows, whichever is more, and be wide
    // enough for the correct-tip bars and the top text.
    const int bottom = rowtop(std::max(16, m_iCorrectMaximum + 1));
    ensureframesize(std::max(m_iCorrectOrigin + 100, placed(m_apTexts[0]).GetRight()), bottom);
    Refresh();
}

void ProbabilityChartsPanel::onlinechanged(int line, bool returned) {
    countlineprobability(*m_pDocument, line, returned);
}

// Only arrows that are shown are enabled or disabled, from the row's total and working count.
void ProbabilityChartsPanel::updatearrowbuttons() {
    PoolsDocument& doc = *m_pDocument;
    for (int k = 0; k < 16; ++k)
        if (m_apClassArrows[k][0]->IsShown())
            enablearrows(m_apClassArrows[k], doc.m_aiClassCounts[k],
                         doc.m_aiDecimationClassesWorking[k]);
    for (int count = 0; count <= m_iCorrectMaximum; ++count)
        if (m_apCorrectArrows[count][0]->IsShown())
            enablearrows(m_apCorrectArrows[count], doc.m_aiCorrectTips[count],
                         doc.m_aiDecimationCountsWorking[count]);
}

// Undoes the constructor's id arithmetic: ID_CHARTS_FIRSTARROW + 70 gives index 17 and button 2,
// which is correct-tip row 1, so count 19.
void ProbabilityChartsPanel::onarrow(int id) {
    const int index = (id - ID_CHARTS_FIRSTARROW) / 4;
    const int button = (id - ID_CHARTS_FIRSTARROW) % 4;
    // Ids below the first arrow or past the 37 rows are ignored, as is every arrow outside
    // decimation mode.
    if (!m_bDecimation || id < ID_CHARTS_FIRSTARROW || index >= 16 + 21)
        return;
    PoolsDocument& doc = *m_pDocument;
    if (index < 16) {
        removeorreturnlines(m_aClassLists[index], doc.m_aiClassCounts[index],
                            doc.m_aiDecimationClassesWorking[index], button);
        focusafter(m_apClassArrows[index], button);
    } else {
        const int count = 20 - (index - 16);
        removeorreturnlines(m_aCorrectLists[count], doc.m_aiCorrectTips[count],
                            doc.m_aiDecimationCountsWorking[count], button);
        focusafter(m_apCorrectArrows[count], button);
    }
}

// Paints nothing without lines or analysis; otherwise black backgrounds, then each bar with its
// removed part in grey, then the marker and the range lines on top.
void ProbabilityChartsPanel::drawbars(wxDC& dc) {
    if (linecount() <= 0 || !m_pDocument->m_bAnalysisAvailable)
        return;
    const int c = m_iBarHeight;
    const int oy = m_iFirstRowY;
    dc.SetPen(m_penBlack);
    dc.SetBrush(m_brBlack);
    dc.DrawRectangle(m_iClassOrigin, oy, 110, 16 * c);
    for (int k = 0; k < 16; ++k) {
        if (m_aiClassFull[k] <= 0)
            continue;
        // Lime for an invalid range, red for a class outside a valid one, green otherwise.
        const wxBrush& brush = m_bRangeExists && !m_bRangeValid       ? m_brLime
                               : m_bRangeValid && m_abClassOutside[k] ? m_brRed
                                                                      : m_brGreen;
        dc.SetBrush(brush);
        dc.DrawRectangle(m_iClassOrigin, rowtop(k), m_aiClassFull[k], c);
        if (m_aiClassRemaining[k] < m_aiClassFull[k]) {
            dc.SetBrush(m_brGrey);
            dc.DrawRectangle(m_iClassOrigin + m_aiClassRemaining[k], rowtop(k),
                             m_aiClassFull[k] - m_aiClassRemaining[k], c);
        }
    }
    const int r = m_iResultRows;
    dc.SetBrush(m_brBlack);
    // The black background covers only the result rows, starting at the row of the highest count
    // among them.
    dc.DrawRectangle(m_iCorrectOrigin, rowtop(correctrow(r - 1)), 100, r * c);
    for (int count = 0; count <= m_iCorrectMaximum; ++count) {
        if (m_aiCorrectFull[count] <= 0)
            continue;
        wxColour colour(255, 0, 0);
        if (m_bOpenTips)
            colour = wxColour(50, 204, 50);
        else if (r > 1) {
            // Red at 0 shades to green at the top result row: r 11 gives steps of 25, so count 4
            // is (155, 100, 0); min keeps counts past r - 1 at full green, and r 1 leaves every
            // bar red.
            const int t = std::min(255, count * (255 / (r - 1)));
            colour =
                wxColour(static_cast<unsigned char>(255 - t), static_cast<unsigned char>(t), 0);
        }
        const int top = rowtop(correctrow(count));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(m_iCorrectOrigin, top, m_aiCorrectFull[count], c);
        if (m_aiCorrectRemaining[count] < m_aiCorrectFull[count]) {
            dc.SetBrush(m_brGrey);
            dc.DrawRectangle(m_iCorrectOrigin + m_aiCorrectRemaining[count], top,
                             m_aiCorrectFull[count] - m_aiCorrectRemaining[count], c);
        }
    }
    if (m_iMarkerY >= 0) {
        dc.SetPen(m_penGreen);
        dc.DrawLine(m_iClassOrigin - 7, m_iMarkerY, m_iClassOrigin + 117, m_iMarkerY);
    }
    // The range is drawn as two horizontal lines joined on the right, and only when both ends were
    // placed.
    if (m_aiRangeY[0] >= 0 && m_aiRangeY[1] >= 0) {
        dc.SetPen(m_penRed);
        const int left = m_iClassOrigin - 7, right = m_iClassOrigin + 117;
        dc.DrawLine(left, m_aiRangeY[0], right, m_aiRangeY[0]);
        dc.DrawLine(left, m_aiRangeY[1], right, m_aiRangeY[1]);
        dc.DrawLine(right, m_aiRangeY[0], right, m_aiRangeY[1] + 1);
    }
}
