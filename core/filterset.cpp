/*
 * Decides whether filter sequences occur in a line, and counts and serialises sequences and whole
 * sets. A sequence whose cells are each one tip or letter is tested by packing the line into one
 * bitmask per filter bit and shifting the masks. Any other sequence goes through matchesline,
 * which splits the cells at fixed cells and places the free groups greedily. FilterSet owns its
 * sequences, builds the packed rows at most once per line for all of them, and needs prepare after
 * its sequences change. PoolsRound::mergefilters fills the merged set with clones of the standard
 * and professional sets.
 */
#include "filterset.h"

#include "binaryio.h"
#include "enginehost.h"
#include "linerecord.h"
#include "poolsround.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A line packed for the bit-parallel test: per filter bit 0..6 the matches that have it, match
// m in bit m. Bytes at or beyond the line's length count as no tip.
struct FilterRows {
    // Index b is the bit number that a single cell keeps in m_iBitIndex, so each cell selects its
    // row directly.
    uint32_t m_auiRows[7];
};

// The low bits of the eight bytes of x, byte i to bit i.
inline uint32_t gatherlowbits(uint64_t x) {
    // The mask keeps each byte's low bit. The multiplier then moves byte i's bit to bit 56 + i,
    // and no two partial products land on the same bit, so no carry disturbs the top byte. Low
    // bits in bytes 0 and 2 give 5.
    return static_cast<uint32_t>(((x & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

FilterRows buildrows(const uint8_t* bytes, int len) {
    // Three 64-bit words need 24 bytes. At most 20 are copied, so the spare bytes and every byte
    // past len read as no tip. A negative len copies nothing.
    uint8_t padded[24] = {};
    std::memcpy(padded, bytes, static_cast<size_t>(std::clamp(len, 0, 20)));
    uint64_t words[3];
    std::memcpy(words, padded, sizeof(words));
    FilterRows rows;
    // Shifting by bit brings the wanted bit of every byte down to its low bit. Word 0 then fills
    // bits 0..7, word 1 bits 8..15 and word 2 bits 16..23.
    for (int bit = 0; bit < 7; ++bit)
        rows.m_auiRows[bit] = gatherlowbits(words[0] >> bit) | gatherlowbits(words[1] >> bit) << 8 |
                              gatherlowbits(words[2] >> bit) << 16;
    return rows;
}

// Cell i of a sequence of single cells matches at match j + i for every j left in the row.
bool matchesrows(const std::vector<FilterItem>& items, const FilterRows& rows) {
    // This needs at least one cell and a valid m_iBitIndex on each, which only a prepared
    // all-single sequence has. Bit j survives cell i when match j + i has that cell's bit: cells
    // 1, X with tip 1 at match 3 and X at match 4 keep bit 3. Zero bits past the line never match,
    // so no place runs off the end.
    uint32_t found = rows.m_auiRows[items[0].m_iBitIndex];
    for (size_t i = 1; i < items.size() && found; ++i)
        found &= rows.m_auiRows[items[i].m_iBitIndex] >> i;
    return found != 0;
}

bool cellmatches(const FilterItem& item, uint8_t byte) {
    // Only tip and letter bits can meet the 8-bit byte. A match without a tip (0) fits no cell,
    // and "?" fits every other match.
    return (item.m_uiCode & byte) != 0;
}

// Places the free cells [first, last) into the matches [start, end) of the row: a group of cells
// ends after each placeholder cell, the cells of a group sit on consecutive matches and the
// groups keep their order with any gaps between them. The earliest place of each group leaves
// the most room to the groups after it, so one pass decides.
bool placefreecells(const std::vector<FilterItem>& items, int first, int last, int start, int end,
                    const uint8_t* bytes) {
    int position = start;
    int cell = first;
    while (cell < last) {
        int groupend = cell;
        // A group runs up to and including the first placeholder cell, or to the last free cell,
        // so cells with no placeholder between them must sit side by side.
        while (groupend < last - 1 && !items[groupend].isplaceholder())
            ++groupend;
        const int length = groupend - cell + 1;
        // A start later than end minus needed leaves too little room. Example: with cells 1* and 2
        // over tips 2, 1, X, 2, the group 1* lands at match 1 and position becomes 2, then the
        // group 2 lands at match 3.
        const int needed = last - cell; // this group and every later one, packed
        bool placed = false;
        for (int p = position; p + needed <= end && !placed; ++p) {
            placed = true;
            for (int i = 0; i < length && placed; ++i)
                placed = cellmatches(items[cell + i], bytes[p + i]);
            if (placed)
                position = p + length;
        }
        // When first equals last the loop never runs and the result is true.
        if (!placed)
            return false;
        cell = groupend + 1;
    }
    return true;
}

} // namespace

FilterSequence::FilterSequence(PoolsRound* document) : m_pDocument(document) {}

bool FilterSequence::matchesbits(const FilterBits& bits, int len) const {
    // FilterBits holds 20 matches, so longer lengths are cut to 20.
    len = std::min(len, 20);
    if (!m_bAllSingle)
        return matchesline(bits.m_aucBits, len);
    // A sequence with more cells than the line has matches cannot occur.
    if (static_cast<int>(m_aItems.size()) > len)
        return false;
    return matchesrows(m_aItems, buildrows(bits.m_aucBits, len));
}

bool FilterSequence::matchesline(const uint8_t* bytes, int len) const {
    const int n = static_cast<int>(m_aItems.size());
    // A sequence without cells cannot be entered; one read from a damaged file never occurs.
    if (n == 0 || n > len)
        return false;
    // Segments end at each fixed cell: its own match decides, the free cells before it lie
    // between the previous fixed match and it.
    int start = 0;
    int first = 0;
    // The pass with i == n closes the last segment, whose free cells may use the line up to len.
    for (int i = 0; i <= n; ++i) {
        if (i < n && !m_aItems[i].isfixed())
            continue;
        int end = len;
        int row = 0;
        if (i < n) {
            row = m_aItems[i].getfixedrow();
            // A fixed row at or past len skips its own test, and the free cells before it get the
            // rest of the line.
            if (row < len && !cellmatches(m_aItems[i], bytes[row]))
                return false;
            end = std::min(row, len);
        }
        if (!placefreecells(m_aItems, first, i, start, end, bytes))
            return false;
        // Cells after a fixed cell start at the match after its row: fixed row 5 lets them begin
        // at match 6.
        start = row + 1;
        first = i + 1;
    }
    return true;
}

void FilterSequence::prepare() {
    // An empty sequence stays not all-single, so it goes to matchesline, which rejects it.
    m_bAllSingle = !m_aItems.empty();
    for (FilterItem& item : m_aItems) {
        item.prepare();
        m_bAllSingle = m_bAllSingle && item.m_bSingle;
    }
}

void FilterSequence::resetcounters() {
    for (int c = 0; c < 2; ++c) {
        m_aiLines[c] = m_aiKept[c] = m_aiRemaining[c] = 0;
        m_aLineLists[c].clear();
    }
}

void FilterSequence::addline(int line, bool contains) {
    // Without a round, or for an index outside its line table, nothing is counted.
    if (!m_pDocument || line < 0 || line >= m_pDocument->m_iLineCapacity)
        return;
    LineRecord* record = m_pDocument->m_ppLines[line];
    const int c = contains ? 1 : 0;
    ++m_aiLines[c];
    // Flag 1 of m_ucRemoved marks removal in the round and flag 2 removal in the decimation
    // window. m_aiLines counts the line whatever its flags.
    if (!(record->m_ucRemoved & 1)) {
        ++m_aiKept[c];
        if (!(record->m_ucRemoved & 2))
            ++m_aiRemaining[c];
    }
    // Every line goes into its category's list whatever its flags, and countline looks it up there
    // later.
    m_aLineLists[c].push_back(record);
}

void FilterSequence::countline(int line, bool add) {
    if (!m_pDocument || line < 0 || line >= m_pDocument->m_iLineCapacity)
        return;
    const LineRecord* record = m_pDocument->m_ppLines[line];
    // Every line is in one of the two lists: the shorter one is searched.
    const int shorter = m_aLineLists[0].size() <= m_aLineLists[1].size() ? 0 : 1;
    const std::vector<LineRecord*>& list = m_aLineLists[shorter];
    // This is a linear search of the shorter list. A line missing from it is taken to be in the
    // other category, so it must have gone through addline.
    const bool found = std::find(list.begin(), list.end(), record) != list.end();
    const int c = found ? shorter : 1 - shorter;
    m_aiRemaining[c] += add ? 1 : -1;
}

bool FilterSequence::equals(const FilterSequence* other) const {
    if (m_aItems.size() != other->m_aItems.size())
        return false;
    for (size_t i = 0; i < m_aItems.size(); ++i)
        if (!m_aItems[i].equals(&other->m_aItems[i]))
            return false;
    return true;
}

int FilterSequence::compare(const FilterSequence* other) const {
    const size_t common = std::min(m_aItems.size(), other->m_aItems.size());
    for (size_t i = 0; i < common; ++i)
        if (const int c = m_aItems[i].compare(&other->m_aItems[i]))
            return c;
    // When the common cells are equal, the shorter sequence sorts first: 1-X before 1-X-2.
    if (m_aItems.size() == other->m_aItems.size())
        return 0;
    return m_aItems.size() < other->m_aItems.size() ? -1 : 1;
}

FilterSequence* FilterSequence::clone() const {
    // The copy constructor copies every member, the line lists as the same LineRecord pointers.
    // The caller owns the result.
    return new FilterSequence(*this);
}

wxString FilterSequence::getitemtext(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(m_aItems.size()))
        return wxString();
    return m_aItems[cell].gettext();
}

wxString FilterSequence::getitemstext() const {
    wxString text;
    for (size_t i = 0; i < m_aItems.size(); ++i) {
        // A dash separates cells, except after one ending in "*": cells 1* and 2 give "1*2".
        if (i > 0 && !text.EndsWith(wxT("*")))
            text += wxT("-");
        // A fixed cell shows its 1-based row before the "=" from gettext: tip 1 fixed at row 2
        // gives "3=1".
        if (m_aItems[i].isfixed())
            text += wxString::Format(wxT("%d"), m_aItems[i].getfixedrow() + 1);
        text += m_aItems[i].gettext();
    }
    return text;
}

wxString FilterSequence::getlabel(TextTranslator* pdf) const {
    // wxTRANSLATE only marks the prefixes for the catalog. The translation happens on the next
    // line, so a given translator can return its printable form. Standard index 27 gives "Fltr.
    // AB: " before translation.
    const wxString prefix = m_bStandard ? wxTRANSLATE("Fltr. ") : wxTRANSLATE("Prof. Fltr. ");
    const wxString translated = pdf ? pdf->translatetext(prefix, true) : wxGetTranslation(prefix);
    return wxString::Format(_("%s: "), translated + filterindexletters(m_iIndex));
}

int FilterSequence::getrowspan() const {
    int rows = 0;
    for (const FilterItem& item : m_aItems) {
        // A fixed cell resets the count to its row, and the cells after it count on from there: 1,
        // X, fixed row 5, A give 7.
        if (item.isfixed())
            rows = item.getfixedrow();
        ++rows;
    }
    return rows;
}

bool FilterSequence::write(wxOutputStream& stream) const {
    const int32_t standard = m_bStandard ? 1 : 0;
    const int32_t count = static_cast<int32_t>(m_aItems.size());
    // Writing stops at the first failing write, and part of the record may already be in the
    // stream.
    if (filewrite(stream, &standard, 4, true, 2) || filewrite(stream, &m_iIndex, 4, true, 2) ||
        filewrite(stream, &count, 4, true, 2))
        return true;
    for (const FilterItem& item : m_aItems)
        if (item.write(stream))
            return true;
    return false;
}

bool FilterSequence::read(wxInputStream& stream) {
    int32_t standard = 0;
    int32_t count = 0;
    if (fileread(stream, &standard, 4, true, 2) || fileread(stream, &m_iIndex, 4, true, 2) ||
        fileread(stream, &count, 4, true, 2) || count < 0)
        return true;
    m_bStandard = standard != 0;
    // The cells are made for this round with code 0 and then read one by one, so a failure leaves
    // the unread ones at 0. m_bAllSingle is not updated here, so prepare must follow before
    // testing.
    m_aItems.assign(static_cast<size_t>(count), FilterItem(m_pDocument));
    for (FilterItem& item : m_aItems)
        if (item.read(stream))
            return true;
    return false;
}

int FilterSequence_compare(FilterSequence** first, FilterSequence** second) {
    return (*first)->compare(*second);
}

int FilterSequence_compare_for_charts(FilterSequence** first, FilterSequence** second) {
    // Standard sequences come before professional ones whatever their index.
    if ((*first)->m_bStandard != (*second)->m_bStandard)
        return (*first)->m_bStandard ? -1 : 1;
    const int a = (*first)->m_iIndex;
    const int b = (*second)->m_iIndex;
    return a < b ? -1 : a > b ? 1 : 0;
}

wxString filterindexletters(int index) {
    wxString letters;
    // This is bijective base 26: each step puts rest % 26 in front as a letter and goes on with
    // rest / 26 - 1. Index 27 gives B, then 0 gives A, so the result is "AB". A negative index
    // gives an empty string.
    for (int rest = index; rest >= 0; rest = rest / 26 - 1)
        letters.insert(0, 1, static_cast<wxChar>(wxT('A') + rest % 26));
    return letters;
}

FilterSet::~FilterSet() {
    clear();
}

void FilterSet::clear() {
    for (FilterSequence* sequence : m_aSequences)
        delete sequence;
    m_aSequences.clear();
}

wxString FilterSet::getitemtext(int sequence, int cell) const {
    if (sequence < 0 || sequence >= static_cast<int>(m_aSequences.size()))
        return wxString();
    return m_aSequences[sequence]->getitemtext(cell);
}

bool FilterSet::equals(const ArrayOfFilterSequences& sequences) const {
    if (sequences.size() != m_aSequences.size())
        return false;
    for (size_t i = 0; i < sequences.size(); ++i)
        if (!m_aSequences[i]->equals(sequences[i]))
            return false;
    return true;
}

bool FilterSet::setsequences(ArrayOfFilterSequences& sequences) {
    // When the content is equal, the caller keeps its sequences and must free them.
    if (equals(sequences))
        return false;
    clear();
    // clear has emptied the set's own vector, so the swap hands the caller back an empty array.
    m_aSequences.swap(sequences);
    return true;
}

int FilterSet::getmaxsequencelength() const {
    int longest = 0;
    for (const FilterSequence* sequence : m_aSequences)
        longest = std::max(longest, sequence->getrowspan());
    return longest;
}

bool FilterSet::anysequencematches(const FilterBits& bits, int len) const {
    len = std::min(len, 20);
    // The packed rows serve every single-cell sequence of the set: build them once per line.
    FilterRows rows;
    // rows stays unset until a single-cell sequence fits the line. After that, one build serves
    // every such sequence that follows.
    bool built = false;
    for (const FilterSequence* sequence : m_aSequences) {
        if (!sequence->m_bAllSingle) {
            if (sequence->matchesline(bits.m_aucBits, len))
                return true;
            continue;
        }
        if (static_cast<int>(sequence->m_aItems.size()) > len)
            continue;
        if (!built) {
            rows = buildrows(bits.m_aucBits, len);
            built = true;
        }
        if (matchesrows(sequence->m_aItems, rows))
            return true;
    }
    return false;
}

void FilterSet::appendcopiesto(FilterSet* other) const {
    // The clones go to other, which deletes them in its clear.
    for (const FilterSequence* sequence : m_aSequences)
        other->m_aSequences.push_back(sequence->clone());
}

void FilterSet::appendcellcopiesto(FilterSet* other) const {
    // With the space reserved, push_back does not reallocate, so no released pointer is lost
    // between release and push_back.
    other->m_aSequences.reserve(other->m_aSequences.size() + m_aSequences.size());
    for (const FilterSequence* sequence : m_aSequences) {
        auto copy = std::make_unique<FilterSequence>(nullptr);
        copy->m_aItems = sequence->m_aItems;
        // With no round, gettext treats the notation as 0. The counters, line lists and
        // m_bResultsComply keep their defaults.
        for (FilterItem& item : copy->m_aItems)
            item.m_pDocument = nullptr;
        copy->m_bAllSingle = sequence->m_bAllSingle;
        copy->m_bStandard = sequence->m_bStandard;
        copy->m_iIndex = sequence->m_iIndex;
        other->m_aSequences.push_back(copy.release());
    }
}

void FilterSet::prepare() {
    for (FilterSequence* sequence : m_aSequences)
        sequence->prepare();
}

int FilterSet::compare(const FilterSet* other) const {
    // Unlike FilterSequence::compare, the number of sequences decides first.
    if (m_aSequences.size() != other->m_aSequences.size())
        return m_aSequences.size() < other->m_aSequences.size() ? -1 : 1;
    for (size_t i = 0; i < m_aSequences.size(); ++i)
        if (const int c = m_aSequences[i]->compare(other->m_aSequences[i]))
            return c;
    return 0;
}

void FilterSet::fillarraywithsequences(ArrayOfFilterSequences* sequences) const {
    // The set keeps ownership, and these pointers dangle after clear or read.
    sequences->insert(sequences->end(), m_aSequences.begin(), m_aSequences.end());
}

bool FilterSet::write(wxOutputStream& stream) const {
    const int32_t count = static_cast<int32_t>(m_aSequences.size());
    if (filewrite(stream, &count, 4, true, 2))
        return true;
    for (const FilterSequence* sequence : m_aSequences)
        if (sequence->write(stream))
            return true;
    return false;
}

bool FilterSet::read(wxInputStream& stream) {
    clear();
    int32_t count = 0;
    // A negative count is malformed, and the set is already empty at that point.
    if (fileread(stream, &count, 4, true, 2) || count < 0)
        return true;
    for (int32_t i = 0; i < count; ++i) {
        FilterSequence* sequence = new FilterSequence(m_pDocument);
        // The failed sequence is freed, and the sequences read before it stay in the set.
        if (sequence->read(stream)) {
            delete sequence;
            return true;
        }
        m_aSequences.push_back(sequence);
    }
    return false;
}

void PoolsRound::mergefilters(bool recheck) {
    m_pMergedFilterSet->clear();
    m_pStdFilterSet->appendcopiesto(m_pMergedFilterSet);
    m_pProFilterSet->appendcopiesto(m_pMergedFilterSet);
    // This prepares the clones' cells and m_bAllSingle for anysequencematches.
    m_pMergedFilterSet->prepare();
    ArrayOfFilterSequences& merged = m_pMergedFilterSet->m_aSequences;
    // stable_sort keeps equal sequences in the order they were appended, standard before
    // professional.
    std::stable_sort(merged.begin(), merged.end(), [](FilterSequence* a, FilterSequence* b) {
        return FilterSequence_compare(&a, &b) < 0;
    });
    // A zero from compare means the same number of sequences, with equal cells at each place.
    m_bMergedFilterUnchanged = m_pMergedFilterSet->compare(m_pMergedFilterSetAsCalculated) == 0;
    // The check runs only when the caller asks for it and the option to check immediately is on.
    if (recheck && enginehost().options().bComplianceImmediately)
        checkfilters(true);
}
