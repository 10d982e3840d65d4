#pragma once
// Filters: sequences of filter cells that lines must not contain, and sets of them.

#include <vector>

class PoolsRound;
class FilterSequence;

typedef std::vector<FilterSequence*> ArrayOfFilterSequences;

// One filter column: its cells in order.
class FilterSequence {
public:
    explicit FilterSequence(PoolsRound* document) : m_pDocument(document) {}

    PoolsRound* m_pDocument;
};

// A set of filter columns; owns them.
class FilterSet {
public:
    explicit FilterSet(PoolsRound* document) : m_pDocument(document) {}
    ~FilterSet();
    FilterSet(const FilterSet&) = delete;
    FilterSet& operator=(const FilterSet&) = delete;

    ArrayOfFilterSequences m_aSequences;
    PoolsRound* m_pDocument;
};
