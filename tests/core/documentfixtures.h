#pragma once
// Document files made by hand, byte by byte after the layout, and rounds made in memory: the
// fixtures of the document file's tests and the seeds of its fuzzing.

#include "matchrecord.h"
#include "poolsround.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace documentfixtures {

using ByteVector = std::vector<unsigned char>;

// A document file made field by field, little-endian, with named places to damage later.
class Bytes {
public:
    Bytes& raw(const char* text) {
        for (const char* p = text; *p; ++p)
            m_data.push_back(static_cast<unsigned char>(*p));
        return *this;
    }
    Bytes& u8(uint32_t value) { return put(value, 1); }
    Bytes& u16(uint32_t value) { return put(value, 2); }
    Bytes& s16(int32_t value) { return put(static_cast<uint32_t>(value), 2); }
    Bytes& u32(uint32_t value) { return put(value, 4); }
    Bytes& s32(int32_t value) { return put(static_cast<uint32_t>(value), 4); }
    Bytes& s16s(std::initializer_list<int32_t> values) {
        for (int32_t v : values)
            s16(v);
        return *this;
    }
    // Length (bytes + 1), then the bytes: the form of both the UTF-8 and the 8-bit strings.
    Bytes& text(const char* bytes) {
        const std::string s(bytes);
        u16(static_cast<uint32_t>(s.size() + 1));
        return raw(bytes);
    }
    Bytes& mark(const std::string& name) {
        m_marks[name] = m_data.size();
        return *this;
    }
    size_t at(const std::string& name) const { return m_marks.at(name); }
    const ByteVector& data() const { return m_data; }

private:
    Bytes& put(uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_data.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    ByteVector m_data;
    std::map<std::string, size_t> m_marks;
};

// A filter column of these cell codes, for a set to own.
inline FilterSequence* sequence(PoolsRound& round, bool standard, int index,
                                std::initializer_list<uint32_t> codes) {
    auto* s = new FilterSequence(&round);
    s->m_bStandard = standard;
    s->m_iIndex = index;
    for (uint32_t code : codes) {
        FilterItem item(&round);
        item.m_uiCode = code;
        s->m_aItems.push_back(item);
    }
    return s;
}

inline constexpr uint32_t fixed(int row, uint32_t code) {
    return 0x200u | (static_cast<uint32_t>(row) << 10) | code;
}

inline constexpr uint32_t threeto20 = 3486784401u; // every result of 20 matches in one row

// Sort mode, the four sort keys, notation, lines per ticket, rounds, unsuccessful tries, up to
// difference and extra tries, in the order of the file.
inline void setoptions(PoolsRound& r, const int32_t (&values)[11]) {
    r.m_iSortMode = values[0];
    std::copy_n(values + 1, 4, r.m_aiSortKeys);
    r.m_iNotation = values[5];
    r.m_iLinesPerTicket = values[6];
    r.m_iRounds = values[7];
    r.m_iUnsuccessfulTries = values[8];
    r.m_iUpToDifference = values[9];
    r.m_iExtraTries = values[10];
}

inline void setkinds(PoolsRound& r, const int32_t (&on)[5], const int32_t (&ascalculated)[5]) {
    for (int kind = 0; kind < 5; ++kind) {
        r.m_aucKindOn[kind] = static_cast<uint8_t>(on[kind]);
        r.m_aiKindOnAsCalculated[kind] = ascalculated[kind];
    }
}

// A small round of 2 matches and 9 lines with a bit of everything, as the document file of a
// version 2170, 2171 or 2190 holds it.
inline Bytes smallfile(int version) {
    Bytes b;
    b.raw("Quiplan").u16(static_cast<uint32_t>(version));
    b.s16(2).s32(9).s16(1).s16(1).s32(9).s16(2);   // matches, lines, valid, analysis, present
    b.s16(0).s16s({0, 0, 0, 0}).s16(0);            // sort mode, sort keys, notation
    b.s16s({12, 100, 10, 5, 10});                  // ticket, rounds, tries, difference, extra
    b.s16s({0, 1, 0, 0, 1}).s16s({0, 1, 0, 0, 0}); // kinds on, as calculated
    b.s16(0);                                      // counting mode
    for (int i = 0; i < 12; ++i)
        b.s16(100);
    for (int i = 0; i < 12; ++i)
        b.s16(-1);
    b.s16(0).s16s({100, 100, 100, 100}); // probability mode and entries
    b.s16s({2, 2, 2, 2, 2, 0}).s16s({-1, -1, -1, -1, -1, 0});
    b.s16s({0, 1, 2, 3, 4, 0}).s16s({0, 1, 2, 3, 4, 0});
    b.s16s({0, 1, 0, 0, 0, 0}).s16s({0, 1, 0, 0, 0, 0}); // the reserved records
    b.s16s({0, 0, 0, 0, 0, 0, 0});                       // over-/underbetting and pooling
    if (version >= 2190)
        b.s16(0); // imported text file
    b.mark("variable");

    b.mark("m0").text("\xC3\x84"); // "Ä"
    b.mark("m0chances").s16s({500, 200}).s16s({500, 200}).s16s({-1, -1});
    b.s16(1).s16s({5, 2, 2}); // has tips, targets
    b.mark("m0result").s16(1).s16(0).text("");
    b.s16s({1, 1}).mark("m0overbetting").s16s({0, 0});
    b.mark("m0emptytips").s16(0).s16(0).mark("m0weight").s16(10);
    b.mark("m0bookmakers").s16(1).mark("m0odds").s32(200).s32(340).s32(450);
    b.mark("m0tips").u16(0x0016).u16(0x0002); // 0 0 0 0 0 X X 2 | 2

    b.text("B").s16s({-1, -1, -1, -1, -1, -1}).s16(0).s16s({-1, -1, -1});
    b.s16(-1).s16(0).text("n").s16s({1, 1, 0, 0, 0, 0, 10}).s16(0);

    b.mark("std").s16(1).s16(1).s16(0).mark("stdcount").s16(2).u16(0x001).u16(0x002);
    b.s16(1).s16(0).s16(0).s16(2).u16(0x101).mark("profixed").u16(fixed(1, 0x004));
    b.s16(0);
    b.mark("bitmap").u32(0x00000008); // line 3 removed

    if (version > 2170) {
        b.s16(1).s16s({1, 0, 0, 1, 1, 1}).s16s({1, 0, 0, 1});
        b.s16(1).s16s({0, 1, 0, 0, 0, 1}).s16s({0, 0, 0, 0});
        b.u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(7).u32(8);
        b.u32(threeto20).u32(0).u32(9).u32(threeto20);
        for (int table = 0; table < 8; ++table)
            b.s32(3 * table).s32(3 * table + 1).s32(3 * table + 2);
        b.s16s({1, 0, 1}).s16s({1, 1, 0, 0});
    }
    return b;
}

// The same round built in memory.
inline bool smallround(PoolsRound& r) {
    r.m_iMatches = r.m_iMatchesInTips = 2;
    r.m_iLinesRequested = r.m_iLinesPresent = 9;
    if (!r.resizelines())
        return false;
    r.m_bDistributionValid = r.m_bAnalysisAvailable = true;
    setoptions(r, {0, 0, 0, 0, 0, 0, 12, 100, 10, 5, 10});
    setkinds(r, {0, 1, 0, 0, 1}, {0, 1, 0, 0, 0});
    r.m_bCountingMode = r.m_bProbabilityMode = false;
    std::fill_n(&r.m_aiEnteredPairs[0][0][0], 12, 100);
    std::fill_n(r.m_aiLimitsAsCalculated, 12, -1);
    std::fill_n(r.m_aiProbabilityEntries, 4, 100);

    MatchRecord* m0 = r.m_apMatches[0];
    m0->m_strName = wxString::FromUTF8("\xC3\x84");
    m0->m_aiChances[0] = m0->m_aiChancesAsCalculated[0] = 500;
    m0->m_aiChances[1] = m0->m_aiChancesAsCalculated[1] = 200;
    m0->m_bHasTips = true;
    const int tips[9] = {0, 0, 0, 0, 0, 1, 1, 2, 2};
    for (int line = 0; line < 9; ++line)
        m0->settip(line, tips[line]);
    m0->m_aiTargetCounts[0] = 5;
    m0->m_aiTargetCounts[1] = m0->m_aiTargetCounts[2] = 2;
    m0->m_iResult = 1;
    auto* quote = new Quote(&r);
    quote->m_aiOdds[0] = 200;
    quote->m_aiOdds[1] = 340;
    quote->m_aiOdds[2] = 450;
    m0->m_aQuotes.push_back(quote);
    r.m_apMatches[1]->m_strName = wxT("B");
    r.m_apMatches[1]->m_strNote = wxT("n");
    for (MatchRecord* m : r.m_apMatches)
        m->counttips();

    r.m_pStdFilterSet->m_aSequences.push_back(sequence(r, true, 0, {0x001, 0x002}));
    r.m_pProFilterSet->m_aSequences.push_back(sequence(r, false, 0, {0x101, fixed(1, 0x004)}));
    r.m_ppLines[3]->m_ucRemoved = 1;

    PotentialSearchOptions& options = r.m_psoCommitted;
    options.m_bInUse = true;
    options.m_abOutcomes[0][0] = true;
    options.m_abOutcomes[1][0] = options.m_abOutcomes[1][1] = options.m_abOutcomes[1][2] = true;
    options.m_abCheck[0] = options.m_abCheck[3] = true;
    PotentialSearchOptions& selection = r.m_psoCommittedSelection;
    selection.m_bInUse = true;
    selection.m_abOutcomes[0][1] = selection.m_abOutcomes[1][2] = true;
    for (int m = 0; m < 2; ++m)
        for (int c = 0; c < 4; ++c)
            r.m_allPotentialCounts[m][c] = 4 * m + c + 1;
    r.m_allPotentialCounts[2][0] = r.m_allPotentialCounts[2][3] = threeto20;
    r.m_allPotentialCounts[2][2] = 9;
    for (int table = 0; table < 8; ++table)
        for (int m = 0; m < 3; ++m)
            r.m_aiPotentialDistributions[table][m] = 3 * table + m;
    r.m_abPotentialFlags[0] = r.m_abPotentialFlags[1] = true; // first, recheck after decimation
    r.m_bRecheckRequested = false;
    r.m_abPotentialChecks[0] = r.m_abPotentialChecks[1] = true;
    return true;
}

// Everything a round can hold, with 13 matches but tips for 15, 33 lines and 4 filters.
inline bool fullround(PoolsRound& r) {
    r.m_iMatches = 13;
    r.m_iMatchesInTips = 15;
    r.m_iLinesRequested = r.m_iLinesPresent = 33;
    if (!r.resizelines())
        return false;
    r.m_bDistributionValid = r.m_bAnalysisAvailable = true;
    setoptions(r, {1, 3, 1, 2, 0, 2, 10, 50, 20, 7, 30});
    setkinds(r, {1, 0, 1, 1, 1}, {1, 0, 1, 0, 1});
    r.m_bCountingMode = r.m_bProbabilityMode = true;
    for (int i = 0; i < 12; ++i) {
        (&r.m_aiEnteredPairs[0][0][0])[i] = 3 * i;
        r.m_aiLimitsAsCalculated[i] = i;
    }
    const int32_t probability[4] = {200, 250, 700, 800};
    std::copy_n(probability, 4, r.m_aiProbabilityEntries);
    const int32_t equals[6] = {3, 4, 5, 6, 7, 0};
    const int32_t equalscalculated[6] = {3, 4, 5, -1, 7, 0};
    const int32_t priority[6] = {4, 3, 2, 1, 0, 0};
    std::copy_n(equals, 6, r.m_aiLimitsOfEquals);
    std::copy_n(equalscalculated, 6, r.m_aiLimitsOfEqualsAsCalculated);
    std::copy_n(priority, 6, r.m_aiPriorityOrder);
    r.m_bOverbetting = r.m_bPooling = r.m_bPoolingEffectiveAsCalculated = true;
    r.m_bOverbettingAsCalculated = false;
    r.m_iPooledCount = 2;
    r.m_iFloating = 1;
    r.m_iEmptyTipHeuristic = 3;
    r.m_bCurrentStatus_IsAnImportedTextfile = true;

    const char* names[15] = {"K\xC3\xB6ln \xE2\x80\x93 M\xC3\xB6nchengladbach",
                             "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                             "\xE6\x9D\xB1\xE4\xBA\xAC",
                             "Gen\xC3\xA8ve \xF0\x9F\x98\x80",
                             "",
                             "Plain",
                             "x",
                             "Sevilla",
                             "L\xC3\xBC\x62\x65\x63k",
                             "\xC5\x81\xC3\xB3\x64\xC5\xBA",
                             "Porto",
                             "Lyon",
                             "Bern",
                             "outside the round",
                             "second outside"};
    for (int m = 0; m < 15; ++m) {
        MatchRecord* match = r.m_apMatches[m];
        match->m_strName = wxString::FromUTF8(names[m]);
        match->m_strNote = m % 2 ? wxString::FromUTF8("Notiz \xE2\x82\xAC") : wxString();
        match->m_iResult = m % 4 - 1;
        match->m_bInterim = m % 3 == 0;
        match->m_bNoDuplicates = m % 2 == 0;
        match->m_bNoDuplicatesAsCalculated = m % 3 != 0;
        match->m_iOverbetting = m % 21 - 10;
        match->m_iOverbettingAsCalculated = 10 - m;
        match->m_iWeight = m % 11;
        match->m_bPooled = m == 3 || m == 7;
        if (m == 5)
            continue; // no chances, no tips
        match->m_aiChances[0] = match->m_aiChancesAsCalculated[0] = 300 + 10 * m;
        match->m_aiChances[1] = 200;
        match->m_aiChancesAsCalculated[1] = 210;
        if (m % 4 == 2) {
            match->m_aiEnteredChances[0] = 300 + 10 * m;
            match->m_aiEnteredChances[1] = 200;
        }
        match->m_bHasTips = true;
        for (int line = 0; line < 33; ++line)
            match->settip(line, match->m_bPooled && line % 2 ? 3 : (7 * line + m) % 3);
        match->counttips();
        std::copy_n(match->m_aiTipCounts, 3, match->m_aiTargetCounts);
        match->m_iEmptyTips = match->m_iEmptyTipsCounted;
    }
    const int32_t odds[3][3] = {{150, 380, 700}, {-1, -1, -1}, {160, 360, 650}};
    for (const auto& bookmaker : odds) {
        auto* quote = new Quote(&r);
        std::copy_n(bookmaker, 3, quote->m_aiOdds);
        r.m_apMatches[0]->m_aQuotes.push_back(quote);
    }
    auto* quote = new Quote(&r);
    quote->m_aiOdds[0] = 3200000;
    quote->m_aiOdds[1] = quote->m_aiOdds[2] = 100;
    r.m_apMatches[1]->m_aQuotes.push_back(quote);

    r.m_pStdFilterSet->m_aSequences.push_back(sequence(r, true, 0, {0x001, 0x002, 0x004}));
    r.m_pStdFilterSet->m_aSequences.push_back(sequence(r, true, 27, {0x010, 0x010}));
    r.m_pProFilterSet->m_aSequences.push_back(
        sequence(r, false, 0, {0x101, fixed(5, 0x002), 0x177}));
    r.m_pProFilterSet->m_aSequences.push_back(
        sequence(r, false, 701, {fixed(0, 0x200), fixed(19, 0x070)}));
    r.m_pMergedFilterSetAsCalculated->m_aSequences.push_back(sequence(r, true, 0, {0x001}));
    for (int line : {0, 5, 31, 32})
        r.m_ppLines[line]->m_ucRemoved = 1;

    r.m_psoCommitted.m_bInUse = true;
    r.m_psoCommitted.m_abOutcomes[14][2] = true;
    r.m_psoCommitted.m_abCheck[2] = true;
    r.m_psoCommittedSelection.m_bInUse = true;
    r.m_psoCommittedSelection.m_abOutcomes[0][0] = true;
    for (int m = 0; m <= 15; ++m)
        for (int c = 0; c < 4; ++c)
            r.m_allPotentialCounts[m][c] = int64_t{threeto20} - 1000 * m - c;
    r.m_aiPotentialDistributions[4][15] = 0x8FFFFFF;
    r.m_bRecheckRequested = true;
    r.m_abPotentialChecks[3] = true;
    return true;
}

// Version 121: 16-bit line counts, DOS strings, a flag before every match, odds with a bookmaker
// name, tips in base 3.
inline Bytes version121(bool valid) {
    Bytes b;
    b.raw("Quiplan").u16(121);
    b.s16(3).s16(12).s16(valid ? 1 : 0); // matches, lines, valid
    b.s16(1);                            // sort mode
    b.s16s({8, 20, 500, 5, 10});         // ticket, rounds, tries, difference, extra
    b.s16(1).text("K\x94ln").s16s({450, 250}).s16(0).text("A\x81");
    b.s16(1).s16s({210, 320, 400}).text("Bet");
    if (valid)
        b.u16(0 * 19683 + 1 * 6561 + 2 * 2187 + 0 + 1 * 243 + 2 * 81 + 0 + 1 * 9 + 2 * 3 + 0)
            .u16(2 * 3 + 1);
    b.s16(0); // the second match has no record
    b.s16(1).text("").s16s({-1, -1}).s16(-1).text("").s16(0);
    if (valid)
        b.u16(0).u16(0);
    return b;
}

// Version 211: conditions with three kinds and their legacy entries, one limit of equals.
inline Bytes version211() {
    Bytes b;
    b.raw("Quiplan").u16(211);
    b.s16(2).s16(4).s16(0).s16(0).s16(-1).s16(2).s16(2); // ... present, in tips, with chances
    b.s16(2).s16(1).s16(3);                              // sort mode, skipped, notation
    b.s16s({12, 100, 10, 5, 10});
    b.s16s({1, 1, 0}).u8(7).u8(0xFF).u8(7).s16s({1, 0, 1}).s16(1); // kinds, 3 legacy bytes
    for (int i = 1; i <= 12; ++i)
        b.s16(i);
    for (int i = 20; i < 32; ++i)
        b.s16(i);
    b.s16(4).s16(3); // the one limit of equals, as calculated
    b.text("M\xE1laga").s16s({400, 300, 410, 290, 400, 300}).s16(0).s16s({-1, -1, -1});
    b.s16(2).text("x").s16s({0, 1}).s16(0);
    b.text("").s16s({-1, -1, -1, -1, -1, -1}).s16(0).s16s({-1, -1, -1});
    b.s16(-1).text("").s16s({1, 1}).s16(0);

    return b;
}

// Version 2130, or 2134 which is kept as 2130: four kinds with their legacy bytes, probability
// entries, filters and removed lines, tips in base 3.
inline Bytes version2130(int version) {
    Bytes b;
    b.raw("Quiplan").u16(static_cast<uint32_t>(version));
    b.s16(2).s32(5).s16(1).s16(1).s32(5).s16(2).s16(2);
    b.s16(0).s16(0).s16(1); // sort mode, skipped, notation
    b.s16s({12, 100, 10, 5, 10});
    b.s16s({1, 0, 0, 1}).u8(0xFF).u8(1).u8(0).u8(9).s16s({1, 0, 0, 1}).s16(0); // 4 legacy bytes
    for (int i = 0; i < 12; ++i)
        b.s16(100);
    for (int i = 0; i < 12; ++i)
        b.s16(-1);
    b.s16(1).s16s({300, 350, 1200, 900});
    b.s16(-1).s16(5); // a limit of -1 takes 2, its copy with it
    b.text("Z\xC3\xBCrich").s16s({500, 200, 500, 200, -1, -1}).s16(1).s16s({3, 1, 1});
    b.s16(0).text("").s16s({1, 1}).s16(2).s32(150).s32(400).s32(600).s32(-1).s32(-1).s32(-1);
    b.u16(1 * 3 + 2); // 1 1 1 X 2
    b.text("Gen\xC3\xA8ve").s16s({333, 333, 333, 333, -1, -1}).s16(1).s16s({2, 2, 1});
    b.s16(-1).text("").s16s({1, 1}).s16(0);
    b.u16(1 * 27 + 2 * 9 + 1); // 1 X 2 1 X
    b.s16(1).s16(1).s16(2).s16(1).u16(0x010).s16(0).s16(0);
    b.u32(0x11); // lines 0 and 4 removed
    return b;
}

// Version 2150: sort keys, pooling and over-/underbetting, interim results, tips in base 4 with
// empty tips, and tries from before the limit of 100.
inline Bytes version2150() {
    Bytes b;
    b.raw("Quiplan").u16(2150);
    b.s16(3).s32(6).s16(1).s16(1).s32(6).s16(3);
    b.s16(1).s16s({5, 1, 3, 0}).s16(4);
    b.s16s({12, 100, 50, 5, 10});
    b.s16s({0, 1, 0, 0}).u8(0).u8(0).u8(0).u8(0).s16s({0, 0, 0, 0}).s16(1); // 4 legacy bytes
    for (int i = 0; i < 24; ++i)
        b.s16(i);
    b.s16(0).s16s({50, 60, 70, 80});
    b.s16(3).s16(-1);
    b.s16s({1, 1, 1, 2, 1, 1, 2});
    const int32_t chances[3] = {450, 500, 400};
    const uint32_t words[3] = {22, 3294, 891};
    const int32_t targets[3][3] = {{3, 2, 1}, {1, 1, 1}, {1, 1, 1}};
    for (int m = 0; m < 3; ++m) {
        const bool pooled = m > 0;
        b.text(m == 0 ? "A" : m == 1 ? "B" : "C").s16s({chances[m], 250, chances[m], 250, -1, -1});
        b.s16(1).s16s({targets[m][0], targets[m][1], targets[m][2]});
        b.s16(m == 0 ? 1 : -1).s16(m == 0 ? 1 : 0).text("").s16s({1, 1});
        b.s16s({3, 2, pooled ? 3 : 0, pooled ? 1 : 0, 10}).s16(0).u16(words[m]);
    }
    b.s16(0).s16(0).s16(0).u32(0);
    return b;
}

} // namespace documentfixtures
