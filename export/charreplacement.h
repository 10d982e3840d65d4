#pragma once
// The tables that make a text printable in a PDF: the characters the core font prints (the
// Windows-1252 characters, directly or as an approximation) and the candidates of "bestfit.txt"
// for the characters the extra fonts lack. Texts are judged as UTF-16 code units, one by one.
// Both tables live for the run of the program; the first PDF document fills them.

#include <wx/string.h>

#include <cstdint>
#include <vector>

struct Cp1252Pair {
    uint32_t code;    // a UTF-16 code unit
    uint32_t printed; // what the core font prints for it (low 16 bits)
};

// Ordered by code.
int CmpCp1252(const Cp1252Pair* first, const Cp1252Pair* second);

class _cp1252Array {
public:
    void Add(const Cp1252Pair& pair);
    size_t GetCount() const { return m_aPairs.size(); }
    const Cp1252Pair& Item(size_t index) const { return m_aPairs[index]; }

private:
    std::vector<Cp1252Pair> m_aPairs;
};

struct BestfitPair {
    uint32_t code;
    uint32_t replacement; // a candidate (low 16 bits); 0 in a key stands for any candidate
};

// By code, then by replacement, as one unsigned number code x 65536 + replacement; a
// replacement of 0 in either pair is equal to any replacement.
int CmpBestfit(const BestfitPair* first, const BestfitPair* second);

class _bestfitarray {
public:
    // Keeps the order; a pair already held is not added twice.
    void Add(const BestfitPair& pair);
    size_t GetCount() const { return m_aPairs.size(); }
    const BestfitPair& Item(size_t index) const { return m_aPairs[index]; }
    void Clear() { m_aPairs.clear(); }

private:
    std::vector<BestfitPair> m_aPairs;
};

// The index of the pair with the key's code, or -1.
int IndexEx(const _cp1252Array* array, const Cp1252Pair* key);
// The index of a pair equal to the key (with replacement 0: some pair of that code), or -1.
int IndexEx(const _bestfitarray* array, const BestfitPair* key);

// The tables of the run.
_cp1252Array& getcp1252array();
_bestfitarray& getbestfitarray();

// Fills the core font's table unless it holds pairs already.
void initializecp1252array();

// The text as the core font prints it: characters it lacks become their approximation (with
// bestfit; counted in changed) or the replacement character (counted in unsupported).
wxString remove_nonpc1252_chars(const wxString& text, unsigned& unsupported, unsigned& changed,
                                unsigned replacement, bool bestfit);

// Reads the pairs of "bestfit.txt" into the array; false when the file cannot be read.
bool loadbestfitarray(const wxString& path, _bestfitarray* array);

// The UTF-16 code units of a text: characters beyond the Basic Multilingual Plane become their
// two surrogates.
std::vector<uint16_t> utf16units(const wxString& text);
