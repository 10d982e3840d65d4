/*
 * Builds two sorted tables of character pairs and uses them to turn text into what the core PDF
 * font can print. The Cp1252 table maps UTF-16 code units to the unit the font prints, and is
 * filled once from the included code and printed arrays. The bestfit table holds code and
 * candidate pairs read from a text file of hexadecimal fields, each pair at most once. Both tables
 * are function-local statics reached through their getters. Lookups go through IndexEx, a binary
 * search that depends on Add keeping each array sorted, and initializecp1252array must run before
 * remove_nonpc1252_chars can find anything beyond Latin-1.
 */
#include "charreplacement.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

#include "cp1252table.inc"

} // namespace

// Three-way comparison by code alone; printed never takes part, so a key with printed 0 finds the
// pair of its code.
int CmpCp1252(const Cp1252Pair* first, const Cp1252Pair* second) {
    return first->code < second->code ? -1 : (first->code > second->code ? 1 : 0);
}

void _cp1252Array::Add(const Cp1252Pair& pair) {
    // lower_bound returns the first pair whose code is not below the new one, so inserting there
    // keeps the vector ordered by code; a second pair with a code already held goes in before the
    // earlier one rather than replacing it.
    auto at = std::lower_bound(
        m_aPairs.begin(), m_aPairs.end(), pair,
        [](const Cp1252Pair& a, const Cp1252Pair& b) { return CmpCp1252(&a, &b) < 0; });
    m_aPairs.insert(at, pair);
}

int CmpBestfit(const BestfitPair* first, const BestfitPair* second) {
    // With a zero replacement on either side only the low 16 bits of the codes are compared, so
    // such a key equals a pair of that code whatever its candidate.
    if (first->replacement == 0 || second->replacement == 0) {
        const uint32_t a = first->code & 0xFFFF, b = second->code & 0xFFFF;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Otherwise code and candidate fold into one number: code 0x00E9 with candidate 0x0065 gives
    // 0x00E90065, so pairs order by code first and candidate second.
    const uint32_t a = (first->code << 16) + (first->replacement & 0xFFFF);
    const uint32_t b = (second->code << 16) + (second->replacement & 0xFFFF);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void _bestfitarray::Add(const BestfitPair& pair) {
    // The same folded number as CmpBestfit's second branch, used both for the insert position and
    // for the duplicate test.
    auto less = [](const BestfitPair& a, const BestfitPair& b) {
        const uint32_t x = (a.code << 16) + (a.replacement & 0xFFFF);
        const uint32_t y = (b.code << 16) + (b.replacement & 0xFFFF);
        return x < y;
    };
    auto at = std::lower_bound(m_aPairs.begin(), m_aPairs.end(), pair, less);
    // Neither pair is below the other, so the same code and candidate are already held and nothing
    // is added.
    if (at != m_aPairs.end() && !less(pair, *at) && !less(*at, pair))
        return;
    m_aPairs.insert(at, pair);
}

int IndexEx(const _cp1252Array* array, const Cp1252Pair* key) {
    // Half-open binary search over lo to hi that returns the first match it lands on; an empty
    // array gives -1 at once.
    size_t lo = 0, hi = array->GetCount();
    while (lo < hi) {
        const size_t middle = (lo + hi) / 2;
        const int order = CmpCp1252(&array->Item(middle), key);
        if (order == 0)
            return static_cast<int>(middle);
        if (order < 0)
            lo = middle + 1;
        else
            hi = middle;
    }
    return -1;
}

int IndexEx(const _bestfitarray* array, const BestfitPair* key) {
    // Same search with CmpBestfit; with a replacement of 0 in the key, the index is whichever pair
    // of that code the halving reaches first.
    size_t lo = 0, hi = array->GetCount();
    while (lo < hi) {
        const size_t middle = (lo + hi) / 2;
        const int order = CmpBestfit(&array->Item(middle), key);
        if (order == 0)
            return static_cast<int>(middle);
        if (order < 0)
            lo = middle + 1;
        else
            hi = middle;
    }
    return -1;
}

_cp1252Array& getcp1252array() {
    // Function-local static: built on the first call and shared by every later caller for the rest
    // of the run.
    static _cp1252Array array;
    return array;
}

_bestfitarray& getbestfitarray() {
    // Same lifetime as the Cp1252 table; loadbestfitarray fills it through a pointer.
    static _bestfitarray array;
    return array;
}

void initializecp1252array() {
    _cp1252Array& array = getcp1252array();
    // A second call returns early, so the table is filled only once, and it is not filled at all
    // if pairs were added before.
    if (array.GetCount() > 0)
        return;
    // The code array ends at its first zero entry, and printed is read at the same index, so the
    // printed array must be at least as long up to that terminator.
    for (size_t i = 0; g_auiCp1252Codes[i] != 0; ++i)
        array.Add(Cp1252Pair{g_auiCp1252Codes[i], g_auiCp1252Printed[i]});
}

std::vector<uint16_t> utf16units(const wxString& text) {
    std::vector<uint16_t> units;
    // One unit per character is reserved; each character beyond the Basic Multilingual Plane adds
    // a second unit.
    units.reserve(text.length());
    for (wxUniChar c : text) {
        const uint32_t code = c.GetValue();
        // Surrogate pair: for U+1F600, v = 0xF600, the high unit is 0xD800 + 0x3D = 0xD83D and the
        // low unit is 0xDC00 + 0x200 = 0xDE00.
        if (code >= 0x10000 && code <= 0x10FFFF) {
            const uint32_t v = code - 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            // Values above 0x10FFFF become U+FFFD; values in the Basic Multilingual Plane, lone
            // surrogates included, pass through unchanged.
            units.push_back(static_cast<uint16_t>(code > 0xFFFF ? 0xFFFD : code));
        }
    }
    return units;
}

wxString remove_nonpc1252_chars(const wxString& text, unsigned& unsupported, unsigned& changed,
                                unsigned replacement, bool bestfit) {
    // Both counters restart at zero on every call instead of accumulating across texts.
    unsupported = 0;
    changed = 0;
    const _cp1252Array& array = getcp1252array();
    wxString result;
    result.reserve(text.length());
    // Each unit is judged alone, so a character beyond the Basic Multilingual Plane arrives as two
    // surrogates, and each one is looked up and counted on its own.
    for (uint16_t c : utf16units(text)) {
        // Units up to 0x7E and from 0xA0 to 0xFF are kept without a lookup; 0x7F to 0x9F and
        // everything above 0xFF go through the table.
        if (c <= 0x7E || (c >= 0xA0 && c <= 0xFF)) {
            result += wxUniChar(c);
            continue;
        }
        const Cp1252Pair key{c, 0};
        const int index = IndexEx(&array, &key);
        // A unit absent from the table has no printable form and becomes the replacement
        // character.
        if (index < 0) {
            result += wxUniChar(replacement);
            ++unsupported;
            continue;
        }
        // Only the low 16 bits of printed count; a pair whose printed value equals its code is a
        // character the font prints directly.
        const uint32_t printed = array.Item(static_cast<size_t>(index)).printed & 0xFFFF;
        if (printed == c) {
            result += wxUniChar(c);
        } else if (bestfit) {
            result += wxUniChar(printed);
            ++changed;
        } else {
            result += wxUniChar(replacement);
            ++unsupported;
        }
    }
    return result;
}

bool loadbestfitarray(const wxString& path, _bestfitarray* array) {
    // An empty path or a missing file ends at once with false and leaves the array untouched.
    if (path.empty() || !wxFile::Exists(path))
        return false;
    wxFile file(path);
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    // The allocation does not throw; a null pointer leads to a message box and false.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!buffer) {
        wxMessageBox(_("a memory allocation failed."), wxT("Message"), wxOK);
        return false;
    }
    // Read may return fewer bytes than asked for; only the bytes actually read are examined below.
    const ssize_t read = file.Read(buffer.get(), static_cast<size_t>(length) + 1);
    if (read < 0)
        return false;

    // Only digits, hexadecimal letters, the prefix letter x, blanks, tabs and line ends stay;
    // a run of line ends is one, and the text never starts with one.
    std::string kept;
    kept.reserve(static_cast<size_t>(read));
    for (ssize_t i = 0; i < read; ++i) {
        const char c = buffer[i];
        if (c == '\r' || c == '\n') {
            if (!kept.empty() && kept.back() != '\n')
                kept += '\n';
        } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                   c == 'x' || c == 'X' || c == ' ' || c == '\t') {
            kept += c;
        }
    }

    // Blanks, tabs and the folded line ends all separate fields, so the file is read as one stream
    // of fields and a pair may span a line break.
    auto isseparator = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    size_t at = 0;
    // The next field as a number; false for an empty or malformed field.
    auto nextfield = [&](uint32_t& value) {
        const size_t start = at;
        while (at < kept.size() && !isseparator(kept[at]))
            ++at;
        std::string field = kept.substr(start, at - start);
        while (at < kept.size() && isseparator(kept[at]))
            ++at;
        // An optional 0x or 0X prefix is stripped; a bare "0x" is kept and then fails as a
        // non-digit below.
        if (field.size() > 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X'))
            field.erase(0, 2);
        // At most eight hexadecimal digits, so the value fits in uint32_t and cannot overflow.
        if (field.empty() || field.size() > 8)
            return false;
        uint32_t v = 0;
        // For "00E9" the value steps 0, 0, 14, and then 14 * 16 + 9 = 233.
        for (char c : field) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            v = v * 16 + static_cast<uint32_t>(digit);
        }
        value = v;
        return true;
    };
    // Fields are taken two at a time. The first missing or malformed field ends the loading, an
    // odd trailing field is dropped, and the pairs read so far stay in the array. The result is
    // true once the file was read, even when no pair was found.
    for (;;) {
        uint32_t code = 0, candidate = 0;
        if (!nextfield(code) || !nextfield(candidate))
            break;
        array->Add(BestfitPair{code, candidate});
    }
    return true;
}
