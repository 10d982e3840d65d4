#pragma once
// Which outcomes of each match are still possible: what the potential search enumerates.

#include <wx/stream.h>

#include <cstdint>

class ResultSelection {
public:
    virtual ~ResultSelection() = default;

    virtual void reset();
    void copyfrom(const ResultSelection& other);
    bool differsfrom(const ResultSelection& other) const;
    void buildresultlists();
    // The file record for n matches; 1 on a stream failure.
    int write(wxOutputStream& stream, int n) const;
    int read(wxInputStream& stream, int n);

    bool m_bInUse = false;
    bool m_bAllResults = true;
    bool m_abOutcomes[20][3] = {};
    bool m_abCheck[4] = {};
    int32_t m_aiOutcomeCount[20] = {};
    int32_t m_aiOutcomeList[20][3] = {};

protected:
    ResultSelection() = default;
    ResultSelection(const ResultSelection&) = default;
    ResultSelection& operator=(const ResultSelection&) = default;

    virtual void copyextra(const ResultSelection& other) = 0;
    // True when the fields a subclass adds differ.
    virtual bool differsextra(const ResultSelection& other) const = 0;
    virtual int writeextra(wxOutputStream& stream) const = 0;
    virtual int readextra(wxInputStream& stream, int n) = 0;
};

class PotentialSearchOptions : public ResultSelection {
public:
    PotentialSearchOptions() { PotentialSearchOptions::reset(); }
    PotentialSearchOptions(const PotentialSearchOptions& other) : ResultSelection() {
        copyfrom(other);
    }
    PotentialSearchOptions& operator=(const PotentialSearchOptions& other) {
        copyfrom(other);
        return *this;
    }

    void reset() override;
    using ResultSelection::differsfrom;
    bool differsfrom(const PotentialSearchOptions& other, bool withremoved,
                     bool withnoncomplying) const;

    bool m_bIncludeRemoved = false;
    bool m_bIncludeNonComplying = false;

protected:
    void copyextra(const ResultSelection& other) override;
    bool differsextra(const ResultSelection& other) const override;
    int writeextra(wxOutputStream& stream) const override;
    int readextra(wxInputStream& stream, int n) override;
};

// Exists only as two reserved records of the document file.
class CountedResultSelection : public ResultSelection {
public:
    CountedResultSelection() { CountedResultSelection::reset(); }

    void reset() override;

    int32_t m_iCount = 0;
    bool m_bFlag = false;

protected:
    void copyextra(const ResultSelection& other) override;
    bool differsextra(const ResultSelection& other) const override;
    int writeextra(wxOutputStream& stream) const override;
    int readextra(wxInputStream& stream, int n) override;
};

// Compare two tables of 21 entries (indexed by correct tips) from index n down to 1; at the first
// difference copy the whole source into the destination when the source entry is larger (plus)
// or smaller (minus). Both answer the index where the comparison stopped.
int updatedetailsplus(int n, const int32_t source[21], int32_t destination[21]);
int updatedetailsminus(int n, const int32_t source[21], int32_t destination[21]);
