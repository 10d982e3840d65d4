#pragma once
// One cell of a filter column: the condition one match of a line must meet at one position of a
// filter sequence, parsed from the text of a grid cell in the round's notation.

#include <wx/string.h>

#include <cstdint>

class PoolsRound;
class wxInputStream;
class wxOutputStream;

// The bits of a cell's code; the tip and letter bits are also those of a line's filter bytes.
enum : uint32_t {
    FILTER_TIP1 = 0x001,
    FILTER_TIPX = 0x002,
    FILTER_TIP2 = 0x004,
    FILTER_TIPS = 0x007,
    FILTER_FAVOURITE = 0x010, // letter A
    FILTER_NEUTRAL = 0x020,   // letter B
    FILTER_OUTSIDER = 0x040,  // letter C
    FILTER_LETTERS = 0x070,
    FILTER_ANY = 0x077,         // "?": every tip and every letter
    FILTER_PLACEHOLDER = 0x100, // any number of matches may follow this cell
    FILTER_FIXED = 0x200,       // the cell belongs to the match in bits 10..15
    FILTER_ROWSHIFT = 10,
};

// The characters a cell may hold, per filter and notation family.
extern const wxChar* const strStdFilterValues;      // 1X2, 102, 1N2
extern const wxChar* const strProFilterValues;      // 1X2, 102, 1N2; also the parser's table
extern const wxChar* const strStdChinaFilterValues; // 310
extern const wxChar* const strProChinaFilterValues;
extern const wxChar* const strStdZAFilterValues; // 123
extern const wxChar* const strProZAFilterValues;

class FilterItem {
public:
    explicit FilterItem(PoolsRound* document) : m_pDocument(document) {}

    // Replaces the code by that of text; row is the cell's grid row, used by a fixation only.
    // Unknown characters are logged ("Invalid value in cell?") and skipped.
    void parse(const wxString& text, int row);
    // The cell in the round's current notation; a fixed cell starts with "=", without its row.
    wxString gettext() const;
    // The code as one unsigned 16-bit word; true on a stream error.
    bool write(wxOutputStream& stream) const;
    bool read(wxInputStream& stream);

    bool equals(const FilterItem* other) const { return m_uiCode == other->m_uiCode; }
    // -1, 0 or 1 by the codes as unsigned numbers.
    int compare(const FilterItem* other) const {
        return m_uiCode < other->m_uiCode ? -1 : m_uiCode > other->m_uiCode ? 1 : 0;
    }
    // Any of the given tip or letter bits set.
    bool hasbits(unsigned char bits) const { return (m_uiCode & bits & 0xFF) != 0; }
    bool isfixed() const { return (m_uiCode & FILTER_FIXED) != 0; }
    bool isplaceholder() const { return (m_uiCode & FILTER_PLACEHOLDER) != 0; }
    // The fixed match (0..63) of a fixed cell.
    int getfixedrow() const { return static_cast<int>((m_uiCode >> FILTER_ROWSHIFT) & 0x3F); }

    // Sets m_bSingle and m_iBitIndex for the fast test of whole lines.
    void prepare();

    PoolsRound* m_pDocument;
    uint32_t m_uiCode = 0;
    bool m_bSingle = false;   // exactly one tip or one letter
    int32_t m_iBitIndex = -1; // its bit: 0, 1, 2 for 1, X, 2; 4, 5, 6 for A, B, C
};
