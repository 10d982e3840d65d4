// The distribution of the PDF report: the lines as tickets side by side in block rows, the
// picture the distribution view shows.
#include "poolspdfdocument.h"

#include "cmnview.h"
#include "enginehost.h"
#include "numbers.h"
#include "pdfexportui.h"
#include "poolsdocument.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/intl.h>

#include <algorithm>
#include <vector>

namespace {

// The ticket titles, from the longest form to the ticket number alone.
const char* const astrMainWindowTitel[4] = {wxTRANSLATE("Ticket No. %s of %s (Line %s-%s)"),
                                            wxTRANSLATE("Ticket No. %s of %s"), "%s/%s", "%s"};
const char* const kShortConditionLabels[4] = {wxTRANSLATE("Dupl."), wxTRANSLATE("?1?-?X?-?2?"),
                                              wxTRANSLATE("Fav."), wxTRANSLATE("Prob.")};

} // namespace

void PoolsPdfDocument::writelinestable(int pagesafter, bool moresections) {
    PoolsDocument& document = *m_pDocument;
    const PdfLayout& l = layout();
    const AppOptions& options = enginehost().options();
    const bool separators = options.bDecimalComma;
    auto number = [&](int value) { return int32tostring(value, separators, false); };
    const auto* view = dynamic_cast<const CmnView*>(document.GetFirstView());
    const bool favourites = view && view->showsfavourites();
    const bool current = view ? view->showscurrentdistribution() : true;
    const bool hasdistribution = document.m_bAnalysisAvailable && document.m_iLinesPresent > 0;
    const bool linesremoved =
        hasdistribution && document.m_iRemainingLines != document.m_iLinesPresent;
    const bool markremoved = !current && linesremoved;
    const bool keptcounts = current && linesremoved;
    const int sortkey = document.getsortkeyindex();
    const bool colours = colour();

    // Lines, tickets and matches.
    const int linesshown =
        hasdistribution
            ? std::max(current ? document.m_iRemainingLines : document.m_iLinesPresent, 0)
            : std::max(std::min(document.m_iLinesPerTicket, document.m_iLinesRequested), 1);
    const int perticket = std::max(std::min(document.m_iLinesPerTicket, linesshown), 0);
    const int tickets = perticket == 0 ? 1 : (linesshown - 1) / perticket + 1;
    const int matches =
        std::clamp(hasdistribution ? document.m_iMatchesInTips : document.m_iMatches, 0, 20);

    // The condition rows: kinds 0..3, then 4 the filter.
    std::vector<int> conditions;
    if (hasdistribution)
        for (int kind = 0; kind < 5; ++kind)
            if (document.isconditionactive(kind))
                conditions.push_back(kind);
    const int c = static_cast<int>(conditions.size());

    // Texts.
    setpdffont(0, l.fontsize);
    wxString title;
    if (!hasdistribution)
        title = translatetext(wxTRANSLATE("Ticket (no tips calculated yet)"), true);
    else if (!document.m_bDistributionValid || !document.areconditionsunchanged() ||
             !document.m_bMergedFilterUnchanged)
        title = translatetext(wxTRANSLATE("Tips are not up-to-date!"), true);
    const wxString restext = translatetext(wxTRANSLATE("Res."), true);
    wxString correcttext = translatetext(wxTRANSLATE("Correct Tips"), true);
    wxString matchestext = translatetext(wxTRANSLATE("Matches"), true);
    std::vector<wxString> names(matches);
    std::vector<bool> italic(matches, false);
    for (int m = 0; m < matches; ++m) {
        const wxString& name = document.m_apMatches[m]->m_strName;
        if (name.empty()) {
            names[m] = wxString::Format(translatetext(wxTRANSLATE("Match %d"), true), m + 1);
            italic[m] = true;
        } else {
            names[m] = converttext(name);
        }
    }
    std::vector<wxString> conditionlabels(c), conditioncounts(c);
    for (int i = 0; i < c; ++i) {
        const int kind = conditions[i];
        if (kind == 4) {
            conditionlabels[i] = translatetext(wxTRANSLATE("Filter"), true);
            const int failing = document.m_aiFilterFailures[keptcounts ? 1 : 0];
            conditioncounts[i] = failing < 0    ? wxString(wxT("(#)"))
                                 : failing == 0 ? wxString(wxT("(+)"))
                                                : wxT("(-") + number(failing) + wxT(")");
            continue;
        }
        conditionlabels[i] = translatetext(*pstrConds[kind], true);
        replace102(conditionlabels[i], document.m_iNotation, true);
        if (kind == 0 && !document.m_bDuplicatesAvailable) {
            conditioncounts[i] = translatetext(wxTRANSLATE("n.a."), true);
            continue;
        }
        const int failing =
            keptcounts ? document.m_aiKeptFailureCounts[kind] : document.m_aiFailureCounts[kind];
        conditioncounts[i] =
            failing == 0 ? wxString(wxT("(+)")) : wxT("(-") + number(failing) + wxT(")");
    }
    wxString legend =
        favourites ? translatetext(wxTRANSLATE("A = Favourite, B = Neutral, C = Outsider"), true)
                   : translatetext(wxTRANSLATE("?1? = Home win, ?X? = Draw, ?2? = Away win"), true);
    replace102(legend, document.m_iNotation, true);
    if (linesremoved) {
        const int removed = document.m_iLinesPresent - document.m_iRemainingLines;
        legend += removed == 1
                      ? translatetext(wxTRANSLATE(", *) one removed line"), true)
                      : wxString::Format(translatetext(wxTRANSLATE(", *) %s removed lines"), true),
                                         number(removed));
    }
    wxString formats[4];
    for (int i = 0; i < 4; ++i)
        formats[i] =
            i < 2 ? translatetext(astrMainWindowTitel[i], true) : wxString(astrMainWindowTitel[i]);

    // Geometry.
    double natural = 0;
    setpdffont(0, l.fontsize);
    for (int m = 0; m < matches; ++m)
        natural = std::max(natural, GetStringWidth(names[m]));
    for (const wxString& label : conditionlabels)
        natural = std::max(natural, GetStringWidth(label));
    setpdffont(2, l.fontsize);
    natural = std::max(natural, GetStringWidth(title) - l.numbercolumn - l.itemgap -
                                    l.resultcolumn + l.labelgap);
    natural = std::max(natural, GetStringWidth(correcttext));
    double y = std::min(l.namecolumnlimit, natural);
    double z = y + l.numbercolumn + l.itemgap + l.resultcolumn;
    const double w = perticket * l.linecolumn + ((perticket - 1) / 2) * l.pairgap;
    const double blockheight = (matches + 4 + c) * l.rowheight + 2 * l.headerspacing +
                               ((matches - 1) / 3) * l.smallgap + l.footerspacing +
                               l.conditionspacing + (c > 0 ? l.conditionspacing : 0);
    const double usable = m_dUsableWidth;
    if (z + w > usable) {
        const double overflow = z + w - usable;
        if (overflow > y) {
            m_bTooSmall = true;
            return;
        }
        y -= overflow + 1;
        z -= overflow + 1;
    }
    auto blocksonpage = [&] {
        return std::max(
            static_cast<int>((m_dPageUsableHeight + l.sectiongap) / (blockheight + l.sectiongap)),
            0);
    };
    const int firstblocks = blocksonpage();
    const int perrow =
        std::min(tickets, static_cast<int>((usable - z + l.ticketgap) / (w + l.ticketgap)));
    // A page that cannot hold one block would give an empty report: the page is too small.
    if (firstblocks <= 0 || perrow <= 0) {
        m_bTooSmall = true;
        return;
    }
    const double spare = z + perrow * w + (perrow - 1) * l.ticketgap;
    if (spare < usable && natural > y) {
        const double grow = std::min(usable - spare, natural - y);
        y += grow;
        z += grow;
    }

    // The longest ticket title that fits a ticket.
    int format = 3;
    setpdffont(2, l.fontsize);
    const wxString largesttickets = number(tickets);
    const wxString largestlines = number(linesshown);
    for (int i = 0; i < 3; ++i) {
        const wxString text = i == 0 ? wxString::Format(formats[0], largesttickets, largesttickets,
                                                        largestlines, largestlines)
                                     : wxString::Format(formats[i], largesttickets, largesttickets);
        if (GetStringWidth(text) <= w) {
            format = i;
            break;
        }
    }
    auto tickettitle = [&](int ticket) {
        const int first = ticket * perticket + 1;
        const int last = std::min((ticket + 1) * perticket, linesshown);
        switch (format) {
        case 0:
            return wxString::Format(formats[0], number(ticket + 1), number(tickets), number(first),
                                    number(last));
        case 1:
        case 2:
            return wxString::Format(formats[format], number(ticket + 1), number(tickets));
        default:
            return wxString::Format(formats[3], number(ticket + 1));
        }
    };

    // Shortened to their columns.
    shortentowidth(&title, z - 10, true);
    shortentowidth(&correcttext, y, true);
    setpdffont(0, l.fontsize);
    shortentowidth(&matchestext, y, true);
    for (int i = 0; i < c; ++i) {
        const int kind = conditions[i];
        if (kind < 4 && GetStringWidth(conditionlabels[i]) > y) {
            conditionlabels[i] = translatetext(kShortConditionLabels[kind], true);
            replace102(conditionlabels[i], document.m_iNotation, true);
        }
        shortentowidth(&conditionlabels[i], y, true);
    }
    for (int m = 0; m < matches; ++m) {
        setpdffont(italic[m] ? 1 : 0, l.fontsize);
        shortentowidth(&names[m], y, true);
    }
    setpdffont(0, l.legendfontsize);
    shortentowidth(&legend, usable - l.numbercolumn - l.itemgap, true);

    // The labels of the tips: tips 0..2, kinds 3..5.
    wxString tiplabels[6];
    for (int kind = 0; kind < 6; ++kind)
        tiplabels[kind] = document.gettiplabel(kind, false);
    const wxString dash = wxT("-");

    const int blockrows = (tickets - 1) / perrow + 1;
    const int tablepages = (blockrows - 1) / firstblocks + 1;
    m_bFirstSectionWritten = true;

    // The cells of one row of every ticket of a block row.
    auto linecells = [&](int firstticket, int lastticket, auto&& cell) {
        for (int ticket = firstticket; ticket <= lastticket; ++ticket) {
            if (ticket > firstticket)
                Cell(l.ticketgap, l.rowheight, wxEmptyString);
            for (int j = 1; j <= perticket; ++j) {
                const int row = ticket * perticket + j - 1;
                if (hasdistribution && row >= linesshown)
                    break;
                if (j >= 3 && j % 2 == 1)
                    Cell(l.pairgap, l.rowheight, wxEmptyString);
                cell(row, j);
            }
        }
    };

    auto blockrow = [&](int firstticket) {
        const int lastticket = std::min(firstticket + perrow, tickets) - 1;
        const double row = l.rowheight;
        // Title row.
        setpdffont(2, l.fontsize);
        if (colours)
            SetTextColour(255, 0, 0);
        SetCellMargin(0);
        Cell(z, row, title);
        SetTextColour(0, 0, 0);
        if (hasdistribution) {
            for (int ticket = firstticket; ticket <= lastticket; ++ticket) {
                if (ticket > firstticket)
                    Cell(l.ticketgap, row, wxEmptyString);
                Cell(w, row, tickettitle(ticket));
            }
        }
        setpdffont(0, l.fontsize);
        Ln();
        Ln(l.headerspacing);
        // The header: the column names and the numbers of the lines.
        SetCellMargin(l.numbercolumn + l.itemgap);
        Cell(z - l.resultcolumn, row, matchestext);
        SetCellMargin(0);
        Cell(l.resultcolumn, row, restext, 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
        SetFont(wxT("Arial"), wxEmptyString, l.fontsize);
        linecells(firstticket, lastticket, [&](int line, int j) {
            const bool removed =
                markremoved &&
                (document.m_ppLines[document.getlineatrow(line, sortkey, false)]->m_ucRemoved & 1);
            Cell(l.linecolumn, row, removed ? wxString(wxT("*")) : wxString::Format(wxT("%d"), j),
                 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
        });
        Ln();
        Ln(l.headerspacing);
        // The matches.
        for (int m = 0; m < matches; ++m) {
            const MatchRecord& match = *document.m_apMatches[m];
            SetFont(wxT("Arial"), wxEmptyString, l.fontsize);
            Cell(l.numbercolumn, row, wxString::Format(wxT("%d:"), m + 1), 0, PDF_LN_RIGHT,
                 PDF_ALIGN_RIGHT);
            SetCellMargin(l.itemgap);
            setpdffont(italic[m] ? 1 : 0, l.fontsize);
            Cell(y + l.itemgap, row, names[m]);
            const int result = match.getfinalresult();
            const int* ranks = document.m_aiRankOfTipAsCalculated[m];
            auto kindof = [&](int tip) {
                return favourites ? 3 + std::clamp(ranks[tip], 0, 2) : tip;
            };
            SetFont(wxT("Arial"), wxT("B"), l.fontsize);
            if (colours)
                SetTextColour(255, 0, 0);
            SetCellMargin(0);
            Cell(l.resultcolumn, row, result >= 0 && result <= 2 ? tiplabels[kindof(result)] : dash,
                 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
            SetFont(wxT("Arial"), wxEmptyString, l.fontsize);
            SetTextColour(0, 0, 0);
            linecells(firstticket, lastticket, [&](int line, int) {
                const int tip =
                    hasdistribution ? match.gettip(line, true, current, false, false) : -1;
                const bool hastip = tip >= 0 && tip <= 2;
                bool changed = false;
                if (hastip && result >= 0 && result <= 2) {
                    changed = true;
                    if (tip == result) {
                        SetFont(wxT("Arial"), wxT("B"), l.fontsize);
                        if (colours)
                            SetTextColour(255, 0, 0);
                    } else {
                        SetFont(wxT("Arial"), wxEmptyString, l.smalltipfontsize);
                    }
                }
                Cell(l.linecolumn, row, hastip ? tiplabels[kindof(tip)] : dash, 0, PDF_LN_RIGHT,
                     PDF_ALIGN_CENTER);
                if (changed) {
                    SetFont(wxT("Arial"), wxEmptyString, l.fontsize);
                    SetTextColour(0, 0, 0);
                }
            });
            Ln();
            if (m % 3 == 2 && m != matches - 1)
                Ln(l.smallgap);
        }
        Ln(l.footerspacing);
        // Correct tips and the conditions.
        for (int i = -1; i < c; ++i) {
            const int kind = i < 0 ? -1 : conditions[i];
            if (i < 0) {
                setpdffont(2, l.fontsize);
                if (colours)
                    SetTextColour(255, 0, 0);
            } else {
                if (i == 0)
                    Ln(l.conditionspacing);
                setpdffont(0, l.fontsize);
                if (colours)
                    SetTextColour(0, 0, 255);
            }
            SetCellMargin(l.numbercolumn + l.itemgap);
            Cell(l.numbercolumn + l.itemgap + y, row, i < 0 ? correcttext : conditionlabels[i]);
            SetCellMargin(0);
            SetFont(wxT("Arial"), wxEmptyString, l.fontsize);
            Cell(l.resultcolumn, row, i < 0 ? wxString() : conditioncounts[i], 0, PDF_LN_RIGHT,
                 PDF_ALIGN_CENTER);
            const bool unknown = kind == 0 && !document.m_bDuplicatesAvailable;
            const int failbit = kind == 0 && keptcounts ? 32
                                : kind >= 0 && kind < 4 ? PoolsRound::aiCondFailValues[kind]
                                                        : 0;
            linecells(firstticket, lastticket, [&](int line, int) {
                wxString text = dash;
                if (hasdistribution) {
                    if (kind < 0) {
                        text = wxString::Format(wxT("%d"),
                                                document.getcorrecttips(line, true, current));
                    } else {
                        const LineRecord& record =
                            *document.m_ppLines[document.getlineatrow(line, sortkey, current)];
                        if (kind == 4)
                            text = record.m_ucFilterFailure == 255 ? wxT("#")
                                   : record.m_ucFilterFailure      ? wxT("-")
                                                                   : wxT("+");
                        else if (unknown)
                            text = wxT("?");
                        else
                            text = (record.m_ucFailureFlags & failbit) ? wxT("-") : wxT("+");
                    }
                }
                Cell(l.linecolumn, row, text, 0, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
            });
            Ln();
            setpdffont(0, l.fontsize);
        }
        // The legend.
        SetTextColour(0, 0, 0);
        Ln(l.conditionspacing);
        SetCellMargin(l.numbercolumn + l.itemgap);
        setpdffont(0, l.legendfontsize);
        Cell(usable, row, legend);
        setpdffont(0, l.fontsize);
        SetCellMargin(0);
        Ln();
    };

    const wxString progressformat = [&] {
        wxString text = _("Creating document, page %d/%d");
        if (moresections)
            text.Replace(wxT("%d/%d"), wxT("%d/~%d"));
        return text;
    }();
    const int totalpages = pagesafter + tablepages;
    int ticket = 0;
    for (int page = 1; ticket < tickets; ++page) {
        if (page == 1) {
            openprogress(totalpages);
        } else {
            if (m_bProgressOpen &&
                !pdfexportui().updateprogress(
                    page, wxString::Format(progressformat, page, std::max(totalpages, page)))) {
                m_bCancelled = true;
                break;
            }
            AddPage();
        }
        if (m_bHeaderPrinted)
            Ln(16);
        const int blocks = blocksonpage();
        if (blocks <= 0)
            break;
        for (int block = 0; block < blocks && ticket < tickets; ++block) {
            if (block > 0)
                Ln(l.sectiongap);
            blockrow(ticket);
            ticket += perrow;
        }
    }
    SetCellMargin(0);
}
