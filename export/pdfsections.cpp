// The text sections of the PDF report: matches with chances and odds, options, conditions and
// filter.
#include "poolspdfdocument.h"

#include "enginehost.h"
#include "numbers.h"
#include "pdfformat.h"
#include "poolsdocument.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/intl.h>

#include <algorithm>
#include <vector>

namespace {

wxString withoutampersand(wxString text) {
    text.Replace(wxT("&"), wxEmptyString);
    return text;
}

bool decimalpoint() {
    return !enginehost().options().bDecimalComma;
}

// The column groups of the matches section.

} // namespace

// ---------------------------------------------------------------------------------------------
// Matches, chances, odds

namespace {

// What the matches section prints, made printable once.
struct MatchTexts {
    wxString header[5]; // Matches, Res., Chance, Odds, Notes
    wxString chanceheader[3];
    wxString oddsheader[3];
    std::vector<wxString> names;
    std::vector<wxString> notes;
    bool anynote = false;
};

} // namespace

void PoolsPdfDocument::setmatchfill(int column, int row) {
    // Rows in groups of three; the first, third, ... group is even. Row -1 is the header.
    const bool even = row < 0 || (row / 3) % 2 == 0;
    struct Fill {
        int r, g, b, greyeven, greyodd;
        int r2, g2, b2;
    };
    static const Fill fills[5] = {
        {224, 224, 224, 200, 200, 224, 224, 224}, // header and number column
        {193, 238, 193, 220, 240, 173, 218, 173}, // name, result, notes
        {40, 218, 255, 180, 200, 68, 174, 255},   // chances
        {226, 201, 226, 230, 210, 216, 191, 216}, // odds of the 1st, 3rd, ... bookmaker
        {192, 192, 192, 210, 230, 182, 182, 182}, // odds of the 2nd, 4th, ... bookmaker
    };
    const Fill& fill = fills[row < 0 ? 0 : column];
    if (colour()) {
        if (even)
            SetFillColour(fill.r, fill.g, fill.b);
        else
            SetFillColour(fill.r2, fill.g2, fill.b2);
    } else {
        SetFillColour(even ? fill.greyeven : fill.greyodd);
    }
}

void PoolsPdfDocument::writematchnumbersrow() {
    const PdfLayout& l = layout();
    const int matches = std::clamp(m_pDocument->m_iMatches, 0, 20);
    setpdffont(2, l.fontsize);
    setmatchfill(0, -1);
    const double x = GetX();
    const double top = GetY();
    SetXY(x, top);
    Cell(m_dNumberWidth, l.rowheight, wxEmptyString, PDF_BORDER_LEFT | PDF_BORDER_RIGHT,
         PDF_LN_BELOW, PDF_ALIGN_CENTER, 1);
    for (int i = 0; i < matches; ++i) {
        if (GetY() + l.rowheight > m_dPageBottom && !m_bContinued) {
            m_bShortened = true;
            m_iRowsThatFit = i;
            break;
        }
        int border = PDF_BORDER_LEFT | PDF_BORDER_RIGHT;
        if (i == matches - 1)
            border |= PDF_BORDER_BOTTOM;
        SetX(x);
        Cell(m_dNumberWidth, l.rowheight, wxString::Format(wxT(" %d "), i + 1), border,
             PDF_LN_BELOW, PDF_ALIGN_RIGHT, 1);
    }
    SetXY(x + m_dNumberWidth, top);
}

namespace {

// Writes the column groups of the matches section: its header cell, then a cell per match.
struct MatchGroupWriter {
    PoolsPdfDocument& pdf;
    const MatchTexts& texts;
    MatchColumns columns;
    int bookmakers;
    int matches;
    bool point;

    wxString oddstext(int m, int bookmaker, int tip) const {
        const ArrayOfQuotes& quotes = pdf.m_pDocument->m_apMatches[m]->m_aQuotes;
        if (bookmaker >= static_cast<int>(quotes.size()) || quotes[bookmaker]->m_aiOdds[0] == -1)
            return wxString();
        const int odds = quotes[bookmaker]->m_aiOdds[tip];
        if (odds < 0)
            return wxString();
        wxString text;
        int2stringwithunit(text, static_cast<unsigned>(odds), wxEmptyString, 2, 100, point);
        return text;
    }
    wxString chancetext(int m, int tip) const {
        const int chance = pdf.m_pDocument->m_apMatches[m]->getchance(tip, true);
        if (chance < 0)
            return wxString();
        wxString text;
        int2stringwithunit(text, static_cast<unsigned>(chance), wxEmptyString, 1, 10, point);
        return text;
    }
    double groupwidth(int group) const { return matchgroupwidth(columns, group, bookmakers); }
    void write(int group, bool lastinblock) const;
};

void MatchGroupWriter::write(int group, bool lastinblock) const {
    PoolsDocument& document = *pdf.m_pDocument;
    const PdfLayout& l = pdf.layout();
    const double row = l.rowheight;
    const int notesgroup = kGroupFirstOdds + bookmakers;
    const double top = pdf.GetY();
    const double x = pdf.GetX();
    int tipcolumns = 1;
    double width = groupwidth(group);
    if (group >= kGroupChances && group < notesgroup) {
        tipcolumns = 3;
        width /= 3;
    }
    const int fillkind = group == kGroupChances ? 2
                         : group >= kGroupFirstOdds && group < notesgroup
                             ? ((group - kGroupFirstOdds) % 2 == 0 ? 3 : 4)
                             : 1;
    for (int column = 0; column < tipcolumns; ++column) {
        const bool endsblock = lastinblock && column == tipcolumns - 1;
        const double cx = x + column * width;
        int border = PDF_BORDER_LEFT | PDF_BORDER_RIGHT | (endsblock ? PDF_BORDER_TOP : 0);
        pdf.SetXY(cx, top);
        pdf.setpdffont(2, l.fontsize);
        pdf.setmatchfill(fillkind, -1);
        wxString header;
        int align = PDF_ALIGN_CENTER;
        if (group == kGroupName || group == notesgroup) {
            header = wxT(" ") + texts.header[group == kGroupName ? 0 : 4] + wxT(" ");
            align = PDF_ALIGN_LEFT;
        } else if (group == kGroupResult) {
            header = texts.header[1];
        } else if (group == kGroupChances) {
            header = texts.chanceheader[column];
        } else {
            header = texts.oddsheader[column];
        }
        pdf.shortentowidth(&header, width, true);
        pdf.Cell(width, row, header, border, PDF_LN_BELOW, align, 1);
        pdf.setpdffont(0, l.fontsize);
        for (int m = 0; m < pdf.m_iRowsThatFit; ++m) {
            border = PDF_BORDER_LEFT | PDF_BORDER_RIGHT | (endsblock ? PDF_BORDER_TOP : 0) |
                     (m == matches - 1 ? PDF_BORDER_BOTTOM : 0);
            pdf.setmatchfill(fillkind, m);
            wxString text;
            int cellalign = PDF_ALIGN_CENTER;
            const MatchRecord& match = *document.m_apMatches[m];
            if (group == kGroupName || group == notesgroup) {
                text =
                    wxT(" ") + (group == kGroupName ? texts.names[m] : texts.notes[m]) + wxT(" ");
                if (pdf.shortentowidth(&text, width, true))
                    pdf.m_bShortened = true;
                cellalign = PDF_ALIGN_LEFT;
            } else if (group == kGroupResult) {
                const int result = match.getfinalresult();
                if (result >= 0 && result <= 2)
                    text = document.gettiplabel(result, false);
            } else if (group == kGroupChances) {
                text = chancetext(m, column);
            } else {
                text = oddstext(m, group - kGroupFirstOdds, column);
            }
            pdf.SetX(cx);
            pdf.Cell(width, row, text, border, PDF_LN_BELOW, cellalign, 1);
        }
    }
    pdf.SetXY(x + groupwidth(group), top);
}

} // namespace

void PoolsPdfDocument::writematches() {
    PoolsDocument& document = *m_pDocument;
    const PdfLayout& l = layout();
    const int matches = std::clamp(document.m_iMatches, 0, 20);
    m_iRowsThatFit = matches;
    SetDrawColour(0, 0, 0);

    MatchTexts texts;
    static const char* const headers[5] = {wxTRANSLATE("Matches"), wxTRANSLATE("Res."),
                                           wxTRANSLATE("Chance"), wxTRANSLATE("Odds"),
                                           wxTRANSLATE("Notes")};
    for (int i = 0; i < 5; ++i)
        texts.header[i] = translatetext(headers[i], true);
    for (int t = 0; t < 3; ++t) {
        wxString token = astrRawTip[t];
        replace102(token, document.m_iNotation, true);
        texts.chanceheader[t] = texts.header[2] + wxT(" ") + token;
        texts.oddsheader[t] = texts.header[3] + wxT(" ") + token;
    }
    int bookmakers = 1;
    for (int m = 0; m < matches; ++m) {
        const MatchRecord& match = *document.m_apMatches[m];
        texts.names.push_back(converttext(match.m_strName));
        texts.notes.push_back(converttext(match.m_strNote));
        texts.anynote = texts.anynote || !match.m_strNote.empty();
        bookmakers = std::max(bookmakers, static_cast<int>(match.m_aQuotes.size()));
    }
    document.m_iBookmakers = bookmakers;
    const bool point = decimalpoint();
    MatchGroupWriter measure{*this, texts, {}, bookmakers, matches, point};

    // Column widths.
    setpdffont(2, l.fontsize);
    m_dNumberWidth = GetStringWidth(matches > 9 ? wxT(" 88 ") : wxT(" 8 "));
    m_dNameWidth = GetStringWidth(wxT(" ") + texts.header[0] + wxT(" "));
    m_dResultWidth = GetStringWidth(texts.header[1]) + 6;
    m_dChanceWidth = GetStringWidth(texts.chanceheader[0]) + 6;
    m_dOddsWidth = GetStringWidth(texts.oddsheader[0]) + 6;
    m_dNotesWidth = GetStringWidth(wxT(" ") + texts.header[4] + wxT(" "));
    setpdffont(0, l.fontsize);
    m_dChanceWidth = std::max(m_dChanceWidth, GetStringWidth(wxT("100.0")));
    for (int m = 0; m < matches; ++m) {
        m_dNameWidth = std::max(m_dNameWidth, GetStringWidth(wxT(" ") + texts.names[m] + wxT(" ")));
        m_dNotesWidth =
            std::max(m_dNotesWidth, GetStringWidth(wxT(" ") + texts.notes[m] + wxT(" ")));
        for (int b = 0; b < bookmakers; ++b)
            for (int t = 0; t < 3; ++t)
                m_dOddsWidth = std::max(m_dOddsWidth, GetStringWidth(measure.oddstext(m, b, t)));
    }
    MatchColumns columns{m_dNumberWidth, m_dNameWidth, m_dResultWidth,
                         m_dChanceWidth, m_dOddsWidth, m_dNotesWidth};
    limitmatchcolumns(&columns, m_dUsableWidth);
    m_dNameWidth = columns.name;
    m_dResultWidth = columns.result;
    m_dNotesWidth = columns.notes;
    m_dChanceWidth = columns.chance;
    m_dOddsWidth = columns.odds;
    const std::vector<std::vector<int>> blocks =
        arrangematchgroups(columns, bookmakers, texts.anynote, m_dUsableWidth);

    const double row = l.rowheight;
    const double blockheight = (matches + 1) * row;
    const int count = static_cast<int>(blocks.size());
    startsection(count * blockheight + (count - 1) * row);

    const MatchGroupWriter writer{*this, texts, columns, bookmakers, matches, point};
    double bottom = GetY();
    for (int b = 0; b < count; ++b) {
        if (b > 0) {
            SetY(bottom);
            Ln(row);
            if (blockheight > m_dPageBottom - GetY()) {
                AddPage();
                m_bContinued = false;
                if (m_bHeaderPrinted)
                    Ln(16);
            } else {
                m_bContinued = true;
            }
        }
        m_iRowsThatFit = matches;
        const double top = GetY();
        writematchnumbersrow();
        const std::vector<int>& groups = blocks[b];
        for (size_t g = 0; g < groups.size(); ++g)
            writer.write(groups[g], g + 1 == groups.size());
        bottom = top + (m_iRowsThatFit + 1) * row;
    }
    SetY(bottom);
    SetX(GetLeftMargin());
}

// ---------------------------------------------------------------------------------------------
// Options

void PoolsPdfDocument::writeoptions() {
    PoolsDocument& document = *m_pDocument;
    const PdfLayout& l = layout();
    const double row = l.rowheight;
    const int mode = std::clamp(document.m_iSortMode, 0, 3);
    startsection((mode == 1 ? 12 : 11) * row + 3 * l.smallgap);

    static const char* const labels[10] = {wxTRANSLATE("&Number of Matches"),
                                           wxTRANSLATE("Number of &Lines"),
                                           wxTRANSLATE("L&ines per Ticket"),
                                           wxTRANSLATE("Representation of tips"),
                                           wxTRANSLATE("S&orting of the Lines"),
                                           wxTRANSLATE("Details of the Sorting"),
                                           wxTRANSLATE("&Rounds"),
                                           wxTRANSLATE("&Unsuccessful Tries"),
                                           wxTRANSLATE("E&xtra Tries"),
                                           wxTRANSLATE("Up to Diff&erence")};
    static const char* const modes[4] = {wxTRANSLATE("Tip&s"), wxTRANSLATE("Pro&bability"),
                                         wxTRANSLATE("Correct &Tips"), wxTRANSLATE("Unsorted")};
    static const int detailcount[4] = {6, 2, 4, 1};
    const int key = std::clamp(document.m_aiSortKeys[mode], 0, detailcount[mode] - 1);
    wxString label[10], value[10];
    for (int i = 0; i < 10; ++i)
        label[i] = withoutampersand(translatetext(labels[i], true));
    value[0] = wxString::Format(wxT("%d"), document.m_iMatches);
    value[1] =
        int32tostring(document.m_iLinesRequested, enginehost().options().bDecimalComma, false);
    value[2] = wxString::Format(wxT("%d"), document.m_iLinesPerTicket);
    value[3] = astr102[std::clamp(document.m_iNotation, 0, 4)];
    value[4] = withoutampersand(translatetext(modes[mode], true));
    value[5] = converttext(m_astrSortDetails[mode][key]);
    value[6] = wxString::Format(wxT("%d"), document.m_iRounds);
    value[7] = wxString::Format(wxT("%d"), document.m_iUnsuccessfulTries);
    value[8] = wxString::Format(wxT("%d"), document.m_iExtraTries);
    value[9] = wxString::Format(wxT("%d"), document.m_iUpToDifference);

    setpdffont(0, l.fontsize);
    double labelcolumn = 0, valuecolumn = 0;
    for (int i = 0; i < 10; ++i) {
        labelcolumn = std::max(labelcolumn, GetStringWidth(label[i]));
        valuecolumn = std::max(valuecolumn, GetStringWidth(value[i]));
    }
    labelcolumn += l.labelgap;
    const double w = m_dUsableWidth;
    bool narrow = false;
    if (labelcolumn + valuecolumn > w) {
        valuecolumn = w - labelcolumn;
        narrow = true;
    }

    setpdffont(2, l.fontsize);
    Cell(w, row, translatetext(wxTRANSLATE("Options"), true), 0, PDF_LN_NEXTLINE);
    Ln(l.smallgap);
    setpdffont(0, l.fontsize);
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 6)
            Ln(l.smallgap);
        if (!narrow) {
            Cell(labelcolumn, row, label[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Cell(valuecolumn, row, value[i], 0, PDF_LN_NEXTLINE, PDF_ALIGN_RIGHT);
            continue;
        }
        const double lw = GetStringWidth(label[i]);
        const double vw = GetStringWidth(value[i]);
        if (lw + l.labelgap + vw <= w) {
            Cell(w - vw, row, label[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Cell(vw, row, value[i], 0, PDF_LN_NEXTLINE, PDF_ALIGN_RIGHT);
        } else if (vw < w) {
            wxString shortened = label[i];
            shortentowidth(&shortened, std::max(w - l.labelgap - vw, 0.0), true);
            Cell(w - vw, row, shortened, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Cell(vw, row, value[i], 0, PDF_LN_NEXTLINE, PDF_ALIGN_RIGHT);
        } else {
            wxString shortened = value[i];
            shortentowidth(&shortened, w, true);
            Cell(w, row, shortened, 0, PDF_LN_NEXTLINE, PDF_ALIGN_RIGHT);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Conditions

void PoolsPdfDocument::writeconditions() {
    PoolsDocument& document = *m_pDocument;
    const PdfLayout& l = layout();
    const double row = l.rowheight;
    const int notation = document.m_iNotation;

    wxString label[11], value[11];
    auto conditionname = [&](const wxString& name) {
        wxString text = translatetext(name, true);
        replace102(text, notation, true);
        return text;
    };
    for (int kind = 0; kind < 4; ++kind) {
        label[kind] = conditionname(*pstrConds[kind]);
        value[kind] = wxT("-");
    }
    if (document.m_aucKindOn[0] && document.getconditionstate(0, true))
        value[0] = translatetext(wxTRANSLATE("No duplicates: matches "), true) +
                   document.getnoduplicatesmatchestext(true, false);
    if (document.getconditionstate(1, true)) {
        wxString parts[3];
        for (int t = 0; t < 3; ++t) {
            wxString tip =
                wxString::Format(translatetext(wxTRANSLATE("Tip %s:"), true), astrRawTip[t]);
            replace102(tip, notation, true);
            parts[t] = wxString::Format(wxT("%s %d-%d"), tip, document.m_aiLimits[0][t][0],
                                        document.m_aiLimits[0][t][1]);
        }
        value[1] = parts[0] + wxT(", ") + parts[1] + wxT(", ") + parts[2];
    }
    if (document.getconditionstate(2, true)) {
        static const char* const names[3] = {wxTRANSLATE("Favourites"), wxTRANSLATE("Neutrals"),
                                             wxTRANSLATE("Outsiders")};
        wxString parts[3];
        for (int t = 0; t < 3; ++t)
            parts[t] = wxString::Format(wxT("%s %d-%d"), translatetext(names[t], true),
                                        document.m_aiLimits[1][t][0], document.m_aiLimits[1][t][1]);
        value[2] = parts[0] + wxT(", ") + parts[1] + wxT(", ") + parts[2];
    }
    if (document.getconditionstate(3, true)) {
        wxString minimum, maximum;
        document.formatpercent(minimum, document.m_aProbabilityRanges[1].m_iMinimum, 10, false);
        document.formatpercent(maximum, document.m_aProbabilityRanges[1].m_iMaximum, 10, false);
        value[3] = minimum + wxT("-") + maximum;
    }
    label[4] = wxT("---");
    value[4] = wxT(" ");
    label[5] = wxString::Format(translatetext(wxTRANSLATE("%s:"), false),
                                translatetext(wxTRANSLATE("Limits for Conditions"), true));
    value[5] = wxT(" ");
    // Each limit row pairs a condition's name with its own number. The priority table holds
    // the condition at each position, as the engine reads it.
    const int matches = document.m_iMatches;
    for (int position = 0; position < 5; ++position) {
        const int kind = std::clamp(document.m_aiPriorityOrder[position], 0, 4);
        label[6 + position] = conditionname(*pstrAllConds[kind]);
        value[6 + position] =
            wxString::Format(wxT("%d"), matches - document.m_aiLimitsOfEquals[kind]);
    }

    setpdffont(0, l.fontsize);
    const double w = m_dUsableWidth;
    double cell[11];
    double labelcolumn = 0, widestvalue = 0, widestrow = 0;
    for (int i = 0; i < 11; ++i) {
        label[i] = withoutampersand(label[i]);
        if (GetStringWidth(label[i]) > w && shortentowidth(&label[i], w, true))
            m_bShortened = true;
        cell[i] = GetStringWidth(label[i]) + l.labelgap;
        labelcolumn = std::max(labelcolumn, cell[i]);
    }
    for (int i = 0; i < 11; ++i) {
        if (GetStringWidth(value[i]) > w && shortentowidth(&value[i], w, true))
            m_bShortened = true;
        const double vw = GetStringWidth(value[i]);
        widestvalue = std::max(widestvalue, vw);
        widestrow = std::max(widestrow, cell[i] + vw);
    }
    int mode;
    int rows;
    if (labelcolumn + widestvalue <= w) {
        mode = 0;
        rows = 12;
    } else if (widestrow <= w) {
        mode = 1;
        rows = 12;
    } else {
        mode = 2;
        rows = 23;
    }
    startsection(rows * row + l.smallgap);
    setpdffont(2, l.fontsize);
    Cell(w, row, translatetext(wxTRANSLATE("Conditions"), true), 0, PDF_LN_NEXTLINE);
    Ln(l.smallgap);
    setpdffont(0, l.fontsize);
    for (int i = 0; i < 11; ++i) {
        switch (mode) {
        case 0:
            Cell(labelcolumn, row, label[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Cell(w - labelcolumn, row, value[i], 0, PDF_LN_NEXTLINE, PDF_ALIGN_LEFT);
            break;
        case 1:
            Cell(cell[i], row, label[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Cell(w - cell[i], row, value[i], 0, PDF_LN_NEXTLINE, PDF_ALIGN_RIGHT);
            break;
        default:
            Cell(labelcolumn, row, label[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
            Ln();
            Cell(w, row, value[i], 0, PDF_LN_NEXTLINE, PDF_ALIGN_RIGHT);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Filter

void PoolsPdfDocument::writefilter() {
    PoolsDocument& document = *m_pDocument;
    const PdfLayout& l = layout();
    const double row = l.rowheight;
    const double w = m_dUsableWidth;
    SetDrawColour(0, 0, 0);
    ArrayOfFilterSequences sequences;
    document.m_pMergedFilterSet->fillarraywithsequences(&sequences);
    std::sort(sequences.begin(), sequences.end(), [](FilterSequence* a, FilterSequence* b) {
        return FilterSequence_compare_for_charts(&a, &b) < 0;
    });
    if (sequences.empty()) {
        startsection(2 * row);
        setpdffont(2, l.fontsize);
        Cell(w, row, translatetext(wxTRANSLATE("Filter"), true), 0, PDF_LN_NEXTLINE);
        setpdffont(0, l.fontsize);
        Cell(w, row, translatetext(wxTRANSLATE("No filter"), true), 0, PDF_LN_NEXTLINE);
        return;
    }
    setpdffont(0, l.fontsize);
    std::vector<wxString> labels, items;
    double labelcolumn = 0, itemscolumn = 0;
    for (FilterSequence* sequence : sequences) {
        labels.push_back(sequence->getlabel(this));
        items.push_back(sequence->getitemstext());
        labelcolumn = std::max(labelcolumn, GetStringWidth(labels.back()));
        itemscolumn = std::max(itemscolumn, GetStringWidth(items.back()));
    }
    const double overflow = labelcolumn + itemscolumn + l.itemgap - w;
    const bool shorten = overflow > 0;
    if (shorten)
        itemscolumn = overflow < itemscolumn ? itemscolumn - overflow : 0.1;

    startsection((sequences.size() + 1) * row + l.smallgap);
    setpdffont(2, l.fontsize);
    Cell(w, row, translatetext(wxTRANSLATE("Filter"), true), 0, PDF_LN_NEXTLINE);
    Ln(l.smallgap);
    setpdffont(0, l.fontsize);
    for (size_t i = 0; i < sequences.size(); ++i) {
        if (GetY() + row > m_dPageBottom) {
            AddPage();
            if (m_bHeaderPrinted)
                Ln(16);
        }
        Cell(labelcolumn, row, labels[i], 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
        Cell(l.itemgap, row, wxEmptyString, 0, PDF_LN_RIGHT);
        wxString text = items[i];
        if (shorten && shortentowidth(&text, itemscolumn, true))
            m_bShortened = true;
        Cell(itemscolumn, row, text, 0, PDF_LN_NEXTLINE, PDF_ALIGN_LEFT);
    }
}
