/*
 * Converts a filter cell between grid text and a bit code, stores the code in a stream, and marks
 * whether the code is one bare tip or letter. parse brings the round's notation onto the 1X2
 * table, ORs the bits of each character and adds the row of a fixation. gettext rebuilds the text
 * in the round's notation. prepare must run after the code changes and before FilterSequence reads
 * m_bSingle or m_iBitIndex.
 */
#include "filteritem.h"

#include "binaryio.h"
#include "enginehost.h"
#include "poolsround.h"
#include "tipmask.h"

#include <wx/intl.h>

const wxChar* const strStdFilterValues = wxT("1XxNn02AaBbCc");
const wxChar* const strProFilterValues = wxT("1XxNn02AaBbCc?*=-+.");
const wxChar* const strStdChinaFilterValues = wxT("310AaBbCc");
const wxChar* const strProChinaFilterValues = wxT("310AaBbCc?*=-+.");
const wxChar* const strStdZAFilterValues = wxT("123AaBbCc");
const wxChar* const strProZAFilterValues = wxT("123AaBbCc?*=-+.");

namespace {

// The code bits of each character of strProFilterValues; the fixation adds its row as well.
const uint32_t aulParsedBits[] = {
    FILTER_TIP1,    FILTER_TIPX,     FILTER_TIPX,        FILTER_TIPX,      FILTER_TIPX,
    FILTER_TIPX,    FILTER_TIP2,     FILTER_FAVOURITE,   FILTER_FAVOURITE, FILTER_NEUTRAL,
    FILTER_NEUTRAL, FILTER_OUTSIDER, FILTER_OUTSIDER,    FILTER_ANY,       FILTER_PLACEHOLDER,
    FILTER_FIXED,   FILTER_FIXED,    FILTER_PLACEHOLDER, FILTER_ANY,
};

// A null document or a notation outside 0..4 falls back to 0, a case that parse leaves unchanged.
int notationof(const PoolsRound* document) {
    const int notation = document ? document->m_iNotation : 0;
    return notation >= 0 && notation <= 4 ? notation : 0;
}

} // namespace

void FilterItem::parse(const wxString& text, int row) {
    static_assert(sizeof(aulParsedBits) / sizeof(aulParsedBits[0]) == 19);
    wxString work = text;
    // The digits of 310 and 123 mean other tips than in 1X2: bring them to the parser's table.
    switch (notationof(m_pDocument)) {
    // 1 becomes X before 3 becomes 1, or the new 1s would turn into X as well: "31" gives "1X".
    case 3:
        work.Replace(wxT("1"), wxT("X"));
        work.Replace(wxT("3"), wxT("1"));
        work.Replace(wxT("0"), wxT("2"));
        break;
    // 2 becomes X before 3 becomes 2, so "32" gives "2X" and not "XX".
    case 4:
        work.Replace(wxT("2"), wxT("X"));
        work.Replace(wxT("3"), wxT("2"));
        break;
    default:
        break;
    }
    const wxString table = strProFilterValues;
    m_uiCode = 0;
    for (const wxUniChar c : work) {
        // The character's index in the table picks its bits: 'b' sits at 10 and gives
        // FILTER_NEUTRAL.
        const int found = table.Find(c);
        if (found == wxNOT_FOUND) {
            enginehost().log(_("Invalid value in cell?"));
            continue;
        }
        m_uiCode |= aulParsedBits[found];
        // Both '=' and '-' fix a cell: the low six bits of row go to bits 10..15, so row 5 adds
        // 0x1400.
        if (aulParsedBits[found] == FILTER_FIXED)
            m_uiCode |= static_cast<uint32_t>(row & 0x3F) << FILTER_ROWSHIFT;
    }
    // All three tips, or all three kinds, is every tip: the same as "?".
    if ((m_uiCode & FILTER_TIPS) == FILTER_TIPS || (m_uiCode & FILTER_LETTERS) == FILTER_LETTERS)
        m_uiCode |= FILTER_ANY;
}

wxString FilterItem::gettext() const {
    wxString text;
    if (m_uiCode & FILTER_FIXED)
        text += wxT("=");
    // When all three tips are set, the cell prints as "?" (with "*" for a placeholder) and its
    // letter bits are not printed.
    if ((m_uiCode & FILTER_TIPS) == FILTER_TIPS) {
        text += wxT("?");
        if (m_uiCode & FILTER_PLACEHOLDER)
            text += wxT("*");
        return text;
    }
    for (int tip = 0; tip < 3; ++tip)
        if (m_uiCode & (FILTER_TIP1 << tip))
            text += astrRawTip[tip];
    // The tip characters are adapted to the notation only when a tip was written.
    if (m_uiCode & FILTER_TIPS)
        replace102(text, notationof(m_pDocument), true);
    static const wxChar* const letters[3] = {wxT("A"), wxT("B"), wxT("C")};
    for (int kind = 0; kind < 3; ++kind)
        if (m_uiCode & (FILTER_FAVOURITE << kind))
            text += letters[kind];
    if (m_uiCode & FILTER_PLACEHOLDER)
        text += wxT("*");
    return text;
}

bool FilterItem::write(wxOutputStream& stream) const {
    // Every bit that parse sets lies below bit 16: tips, letters, placeholder, the fixed flag and
    // the row.
    const uint32_t word = m_uiCode & 0xFFFF;
    return filewrite(stream, &word, 4, false, 2) != 0;
}

bool FilterItem::read(wxInputStream& stream) {
    uint32_t word = 0;
    // On an error this returns true and m_uiCode keeps its old value.
    if (fileread(stream, &word, 4, false, 2))
        return true;
    m_uiCode = word;
    return false;
}

// Slot 3 stays 0, so each slot's index is the bit number of its code. Fixed, placeholder or
// combined codes equal no slot and stay not single.
void FilterItem::prepare() {
    static const uint32_t singles[7] = {FILTER_TIP1,      FILTER_TIPX,    FILTER_TIP2,    0,
                                        FILTER_FAVOURITE, FILTER_NEUTRAL, FILTER_OUTSIDER};
    m_bSingle = false;
    m_iBitIndex = -1;
    for (int bit = 0; bit < 7; ++bit) {
        if (singles[bit] != 0 && m_uiCode == singles[bit]) {
            m_bSingle = true;
            m_iBitIndex = bit;
        }
    }
}
