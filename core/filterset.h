#pragma once
// Filters: sequences of filter cells that lines must not contain, and sets of them. A line
// violates a filter when any of its sequences occurs in the line.

#include "filteritem.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class PoolsRound;
struct LineRecord;
class FilterSequence;
class wxInputStream;
class wxOutputStream;

typedef std::vector<FilterSequence*> ArrayOfFilterSequences;

// A line (or the results) as filters see it: per match the bit of its tip (0x01 tip 1, 0x02 X,
// 0x04 tip 2) OR the bit of that tip's kind (0x10 favourite, 0x20 neutral, 0x40 outsider);
// 0 for a match without a tip.
struct FilterBits {
    uint8_t m_aucBits[20];
};

// The byte of one match: tip 0..2 with its rank 0..2 (favourite, neutral, outsider); 0 for any
// other tip (empty, not dealt) or a rank outside 0..2.
inline uint8_t filterbyte(int tip, int rank) {
    if (tip < 0 || tip > 2)
        return 0;
    return static_cast<uint8_t>((1u << tip) | (rank >= 0 && rank <= 2 ? 0x10u << rank : 0u));
}

// Translates the fixed texts of labels for an output with its own font (the PDF export
// implements it); without one the message catalog translates.
class TextTranslator {
public:
    virtual ~TextTranslator() = default;
    // The translated text, made printable; printable asks for the printable form.
    virtual wxString translatetext(const wxString& text, bool printable) = 0;
};

// One filter column: its cells in order, top to bottom.
class FilterSequence {
public:
    explicit FilterSequence(PoolsRound* document);

    // The sequence occurs in the line of len matches: bit-parallel when every cell is a single
    // tip or letter (after prepare), else the general search.
    bool matchesbits(const FilterBits& bits, int len) const;
    // The general search over a row of len bytes: placeholders, fixations and all.
    bool matchesline(const uint8_t* bytes, int len) const;
    // Prepares the cells and m_bAllSingle for matchesbits.
    void prepare();

    // Counters of the compliance check: category 1 lines contain the sequence, 0 do not.
    void resetcounters();
    void addline(int line, bool contains);
    // The decimation window removes (add false) or returns (add true) a line.
    void countline(int line, bool add);

    // Same cells with the same codes.
    bool equals(const FilterSequence* other) const;
    // By codes cell by cell (unsigned); on a common prefix the shorter first.
    int compare(const FilterSequence* other) const;
    // A deep copy: cells, flags, index, counters and line lists (the same line pointers).
    FilterSequence* clone() const;

    wxString getitemtext(int cell) const;
    // The whole sequence: "1-X-2", "1*2", "3=1-X" (a fixed cell with its 1-based row first).
    wxString getitemstext() const;
    // "Fltr. " or "Prof. Fltr. " (through the translator when given), the index letters, ": ".
    wxString getlabel(TextTranslator* pdf) const;
    // Grid rows down to the last cell.
    int getrowspan() const;

    // The record: standard flag, index, cell count (signed 16-bit each), the cell codes
    // (unsigned 16-bit). True on a stream error or a malformed record.
    bool write(wxOutputStream& stream) const;
    bool read(wxInputStream& stream);

    std::vector<FilterItem> m_aItems;
    PoolsRound* m_pDocument;
    bool m_bAllSingle = false;
    int32_t m_aiLines[2] = {0, 0};
    int32_t m_aiKept[2] = {0, 0};      // lines not removed in the round
    int32_t m_aiRemaining[2] = {0, 0}; // lines not removed in the decimation window either
    std::vector<LineRecord*> m_aLineLists[2];
    bool m_bResultsComply = false; // the final results do not contain the sequence
    bool m_bStandard = true;
    int32_t m_iIndex = -1; // the editor's column; gives the label letters
};

// For sorting arrays of sequence pointers: by FilterSequence::compare.
int FilterSequence_compare(FilterSequence** first, FilterSequence** second);
// Standard sequences before professional ones, then the lower index first.
int FilterSequence_compare_for_charts(FilterSequence** first, FilterSequence** second);
// The label letters of an index: 0..25 A..Z, 26 AA, 27 AB, ..., 702 AAA.
wxString filterindexletters(int index);

// A set of filter columns; owns them.
class FilterSet {
public:
    explicit FilterSet(PoolsRound* document) : m_pDocument(document) {}
    ~FilterSet();
    FilterSet(const FilterSet&) = delete;
    FilterSet& operator=(const FilterSet&) = delete;

    // The text of one cell; empty outside the set.
    wxString getitemtext(int sequence, int cell) const;
    // Takes over the sequences unless the set equals them already: then false and the array
    // stays the caller's. On true the array is left empty, its sequences belong to the set.
    bool setsequences(ArrayOfFilterSequences& sequences);
    // Same number of sequences, each equal to the one at its place.
    bool equals(const ArrayOfFilterSequences& sequences) const;
    int getmaxsequencelength() const;
    // Some sequence occurs in the line; the optimiser's test of a line (prepare first).
    bool anysequencematches(const FilterBits& bits, int len) const;
    void appendcopiesto(FilterSet* other) const;
    // Copies of the sequences' cells alone, tied to no round: all that the test of a line reads,
    // for a copy that may outlive the round.
    void appendcellcopiesto(FilterSet* other) const;
    void prepare();
    // Fewer sequences first, then the first differing sequence.
    int compare(const FilterSet* other) const;
    // Appends the set's own pointers (no copies).
    void fillarraywithsequences(ArrayOfFilterSequences* sequences) const;
    // Deletes every sequence.
    void clear();

    // Sequence count (signed 16-bit), then the sequences. Reading replaces the set; on a failure
    // the sequences read before stay. True on a stream error or a malformed record.
    bool write(wxOutputStream& stream) const;
    bool read(wxInputStream& stream);

    ArrayOfFilterSequences m_aSequences;
    PoolsRound* m_pDocument;
};
