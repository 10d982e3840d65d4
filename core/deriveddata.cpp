// What the round derives from its inputs and tips, and the small accessors through which the
// windows, printouts and exports read the round.
#include "poolsround.h"

#include "chances.h"
#include "enginehost.h"
#include "numbers.h"

#include <wx/intl.h>

#include <algorithm>
#include <vector>

namespace {

// The largest number of matches with a tip in one present line.
int widestline(const PoolsRound& round) {
    // Counts, per present line, the tips 0 to 2 over the matches with tips and returns the largest
    // count; no lines give 0. Eight-bit counters suffice for at most 20 matches.
    const int lines = std::clamp(round.m_iLinesPresent, 0, round.m_iLineCapacity);
    if (lines == 0)
        return 0;
    std::vector<uint8_t> tipped(static_cast<size_t>(lines), 0);
    for (int m = 0; m < std::clamp(round.m_iMatchesInTips, 0, 20); ++m) {
        const MatchRecord* match = round.m_apMatches[m];
        if (!match->m_bHasTips)
            continue;
        const uint8_t* tips = match->m_pTips.get();
        const int count = std::min(lines, match->m_iTipsCapacity);
        for (int line = 0; line < count; ++line)
            tipped[static_cast<size_t>(line)] += tips[line] <= 2 ? 1 : 0;
    }
    return *std::max_element(tipped.begin(), tipped.end());
}

} // namespace

// Pooling comes first, because counttippedmatches reads the effective pooling and the floating
// count. Then come the counts, the targets and limits, and the validity that sets the has-tips
// flags read by checkresultscomplete. After those come the masks, statistics, sorting, remaining
// orders and search defaults, and last the one-time check of an imported file.
void PoolsRound::refreshderiveddata() {
    const int matches = std::clamp(m_iMatches, 0, 20);
    // The temporary round of a pooled sub-calculation has its pooling set up by the main round.
    if (!m_bPooledSubDocument) {
        m_iPooledCount = 0;
        for (int m = 0; m < matches; ++m)
            m_iPooledCount += m_apMatches[m]->m_bPooled ? 1 : 0;
        m_iWidestLine = widestline(*this);
        // A single pooled match cannot give its empty tips to another one: an imported file
        // with one is read as an ordinary round.
        if (m_bCurrentStatus_IsAnImportedTextfile && m_iImportedTextState == -1 &&
            m_iPooledCount == 1) {
            m_iPooledCount = 0;
            for (MatchRecord* match : m_apMatches) {
                match->m_iEmptyTips = 0;
                match->m_bPooled = false;
            }
            m_iImportedTextState = 0;
            m_bCurrentStatus_IsAnImportedTextfile = false;
        }
        calcpooledtargets();
    }

    m_iMatchesWithChances = countmatcheswithchances();
    m_iMatchesWithCalculatedChances = countmatcheswithcalculatedchances();
    m_iTippedMatchesPerLine = counttippedmatches();

    calctargetsandranking();

    setdistributionvalid(-1);
    checkresultscomplete();
    buildnoduplicatesmask();
    buildnoduplicatesmaskascalculated();
    // The masks of lines, results and favourites follow the tips and inputs like all the rest.
    buildlinemasks();
    buildresultmasks();
    buildfavouritemasks();

    calcstatistics();
    sortlines();

    rebuildremainingorders();
    builddefaultpotentialoptions();

    // Recomputes each match's tip counts from its chances and compares them with the imported
    // counts. Any difference sets state 1 and logs the source; no difference sets 0, so the check
    // runs only once.
    if (m_iImportedTextState == -1) {
        bool differs = false;
        if (m_bCurrentStatus_IsAnImportedTextfile) {
            for (int m = 0; m < matches && !differs; ++m) {
                const MatchRecord* match = m_apMatches[m];
                int counts[3];
                // No match given: the imported counts themselves must not answer.
                calctipcount(match->m_aiChances, counts, match->getlinecountwithtips(), nullptr);
                differs = !std::equal(counts, counts + 3, match->m_aiImportedTipCounts);
            }
        }
        m_iImportedTextState = differs ? 1 : 0;
        if (differs)
            enginehost().log(
                wxString::Format(_("%s: %s"), getdocumentname(), _("Source: Imported text file")));
    }
}

// Returns how many matches changed; only the first m_iMatches rows of chances, at most 20, are
// read.
int PoolsRound::setchances(const int chances[][3]) {
    int changed = 0;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        changed += m_apMatches[m]->setenteredchances(chances[m]) ? 1 : 0;
    return changed;
}

int PoolsRound::calcchancesfromodds() {
    int changed = 0;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        changed += m_apMatches[m]->calcchancesfromodds() ? 1 : 0;
    return changed;
}

// Consistent when the tips cover every match and every requested line and each match's tips agree
// with its chances. With effective pooling, each requested line must also hold exactly the pooled
// count minus the floating count in empty tips: 4 pooled and 2 floating need 2 per line.
bool PoolsRound::isdistributionconsistent() const {
    if (m_iMatches != m_iMatchesInTips || m_iLinesPresent != m_iLinesRequested)
        return false;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        if (!m_apMatches[m]->tipsagreewithchances())
            return false;
    if (m_bPoolingEffective) {
        // Requested lines beyond capacity cannot be checked, so the distribution counts as
        // inconsistent.
        if (m_iLineCapacity < m_iLinesRequested)
            return false;
        const int empty = m_iPooledCount - m_iFloating;
        for (int line = 0; line < m_iLinesRequested; ++line)
            if (m_ppLines[line]->m_iEmptyTips != empty)
                return false;
    }
    return true;
}

void PoolsRound::setdistributionvalid(int valid) {
    // -1 recomputes, and other values force the result. Only a valid distribution resets the
    // has-tips flags from the chances; an invalid one leaves them as they are.
    m_bDistributionValid = valid == -1 ? isdistributionconsistent() : valid != 0;
    if (!m_bDistributionValid)
        return;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        m_apMatches[m]->m_bHasTips = m_apMatches[m]->haschances(true);
}

bool PoolsRound::alltipsmatchtargets() const {
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        if (!m_apMatches[m]->tipsmatchtargets())
            return false;
    return true;
}

void PoolsRound::checkresultscomplete() {
    int count = 0;
    for (int m = 0; m < std::clamp(m_iMatchesInTips, 0, 20); ++m) {
        const MatchRecord* match = m_apMatches[m];
        count += match->m_bHasTips && match->getfinalresult() >= 0 ? 1 : 0;
    }
    // True when analysis is available and the number of tipped matches with a final result of 0 or
    // more equals m_iMatchesWithChances.
    m_bResultsComplete = m_bAnalysisAvailable && count == m_iMatchesWithChances;
}

// While pooling is effective, pooled matches are replaced by the floating count: 13 matches with
// chances, 4 of them pooled and 2 floating, give 9 + 2 = 11.
int PoolsRound::counttippedmatches() const {
    int count = 0;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m) {
        const MatchRecord* match = m_apMatches[m];
        if (match->haschances(true) && !(m_bPoolingEffective && match->m_bPooled))
            ++count;
    }
    return m_bPoolingEffective ? count + m_iFloating : count;
}

// Returns whether effective pooling differs from the last commit. Writes the empty tips per line
// that isdistributionconsistent later checks.
bool PoolsRound::commitpoolingstate() {
    const bool changed = m_bPoolingEffectiveAsCalculated != m_bPoolingEffective;
    m_bPoolingEffectiveAsCalculated = m_bPoolingEffective;
    const int lines = std::min(m_iLinesRequested, m_iLineCapacity);
    for (int line = 0; line < lines; ++line)
        m_ppLines[line]->m_iEmptyTips = m_iPooledCount - m_iFloating;
    return changed;
}

// For each of the 13 sort keys, walks all present lines in that key's order and packs the lines
// without bit value 1 into the first rows of m_aiOrderRemaining. The count after the last key
// becomes m_iRemainingLines, and the return tells whether it moved.
bool PoolsRound::rebuildremainingorders() {
    const int lines = std::clamp(m_iLinesPresent, 0, m_iLineCapacity);
    int found = 0;
    for (int key = 0; key < 13; ++key) {
        found = 0;
        for (int row = 0; row < lines; ++row) {
            const int line = m_ppLines[row]->m_aiOrderAll[key];
            if (!(m_ppLines[line]->m_ucRemoved & 1))
                m_ppLines[found++]->m_aiOrderRemaining[key] = line;
        }
    }
    const bool changed = found != m_iRemainingLines;
    m_iRemainingLines = found;
    return changed;
}

void PoolsRound::builddefaultpotentialoptions() {
    PotentialSearchOptions& options = m_psoDefaults;
    options.reset();
    for (int m = 0; m < std::clamp(m_iMatchesInTips, 0, 20); ++m) {
        const MatchRecord* match = m_apMatches[m];
        const int result = match->getfinalresult();
        // A final result of 0 to 2 allows only that outcome; otherwise each tip that occurs in the
        // lines is allowed.
        for (int tip = 0; tip < 3; ++tip)
            options.m_abOutcomes[m][tip] =
                result >= 0 && result <= 2 ? tip == result : match->m_aiTipCounts[tip] > 0;
    }
    options.buildresultlists();
    // With pooled lines the conditions are not checked; the fewest empty tips of a line, which
    // the search needs then, it takes from the lines itself (getpotentialhighest).
    if (!m_bPoolingEffectiveAsCalculated)
        for (int kind = 1; kind <= 4; ++kind)
            options.m_abCheck[kind - 1] = isconditionactive(kind);
    options.m_bInUse = true;
}

int PoolsRound::countbookmakers() {
    // At least 1, even when no match has quotes.
    size_t most = 1;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        most = std::max(most, m_apMatches[m]->m_aQuotes.size());
    m_iBookmakers = static_cast<int32_t>(most);
    return m_iBookmakers;
}

int PoolsRound::countmatcheswithcalculatedchances() const {
    int count = 0;
    for (int m = 0; m < std::clamp(m_iMatchesInTips, 0, 20); ++m)
        count += m_apMatches[m]->haschances(false) ? 1 : 0;
    return count;
}

int PoolsRound::countmatcheswithtips() const {
    int count = 0;
    for (int m = 0; m < std::clamp(m_iMatchesInTips, 0, 20); ++m)
        count += m_apMatches[m]->m_bHasTips ? 1 : 0;
    return count;
}

int PoolsRound::getcorrecttips(int row, bool sorted, bool remaining) const {
    // Key 12 gives the unsorted order.
    const int line = getlineatrow(row, sorted ? getsortkeyindex() : 12, remaining);
    return m_ppLines[line]->m_ucCorrectTips;
}

int PoolsRound::getcorrectinterimresults(int row, bool sorted, bool remaining) const {
    const int line = getlineatrow(row, sorted ? getsortkeyindex() : 12, remaining);
    return m_ppLines[line]->m_ucCorrectInterimResults;
}

int PoolsRound::getfalseinterimresults(int row, bool sorted, bool remaining) const {
    const int line = getlineatrow(row, sorted ? getsortkeyindex() : 12, remaining);
    return m_ppLines[line]->m_ucFalseInterimResults;
}

int PoolsRound::getpotentialrichtige(int row, bool sorted, bool remaining) const {
    const int line = getlineatrow(row, sorted ? getsortkeyindex() : 12, remaining);
    // Correct tips plus the tips still open.
    return m_ppLines[line]->m_ucCorrectTips + m_ppLines[line]->m_iOpenTips;
}

int PoolsRound::getdisplayedlinecount() const {
    // The current distribution shows the remaining lines; otherwise all present lines are shown.
    return showscurrentdistribution() ? m_iRemainingLines : m_iLinesPresent;
}

wxString PoolsRound::gettiplabel(int kind, bool dash) const {
    // Kinds 0 to 2 come from the notation's row of astr102, and kinds 3 to 5 are the letters A to
    // C, with 4 giving B. Any other kind gives a dash or an empty string.
    if (kind >= 0 && kind <= 2)
        return wxString(astr102[m_iNotation][kind]);
    if (kind >= 3 && kind <= 5)
        return wxString(static_cast<wxChar>(wxT('A') + kind - 3));
    return dash ? wxString(wxT("-")) : wxString();
}

int PoolsRound::gettipbitmapindex(int kind) const {
    if (kind >= 0 && kind <= 2)
        return aiBitmapOrder[m_iNotation * 3 + kind];
    // Kinds 3 to 5 sit at places 15 to 17 of aiBitmapOrder whatever the notation; other kinds give
    // -1.
    if (kind >= 3 && kind <= 5)
        return aiBitmapOrder[12 + kind];
    return -1;
}

void PoolsRound::formatpercent(wxString& text, int value, int divisor, bool special) const {
    // The option for a decimal comma is passed negated.
    makeperzentstring(text, value, divisor, special, !enginehost().options().bDecimalComma, 1);
}

wxString PoolsRound::getlinesperticketlabel() const {
    wxString label = _("L&ines per Ticket");
    // The label loses its mnemonic ampersand, and more than 13 lines per ticket show as 13.
    label.Replace(wxT("&"), wxEmptyString);
    return wxString::Format(_("%s: %s"), label,
                            wxString::Format(wxT("%d"), std::min(m_iLinesPerTicket, 13)));
}

// Kind 0 reads bit value 1 for the current state and bit value 2 otherwise. Kinds 1 to 3 read
// their flags, and kind 4 reads the filter kind.
int PoolsRound::getconditionstate(int kind, bool current) const {
    if (kind == 0)
        return (m_aiRestricts[0] >> (current ? 0 : 1)) & 1;
    if (kind >= 1 && kind <= 3)
        return m_aiRestricts[kind];
    return kind == 4 && m_bFilterKind ? 1 : 0;
}

// With immediate compliance the live flags decide: kind 0 by bit value 2, and kinds 1 and 2 only
// when every match is in the tips. Otherwise the flags as calculated decide. Kind 4 is in force
// when its merged filter set has any sequence.
bool PoolsRound::isconditionactive(int kind) const {
    const bool immediately = enginehost().options().bComplianceImmediately;
    if (kind == 4) {
        const FilterSet* set = immediately ? m_pMergedFilterSet : m_pMergedFilterSetAsCalculated;
        return !set->m_aSequences.empty();
    }
    if (kind < 0 || kind > 3)
        return false;
    if (!immediately)
        return m_aiKindOnAsCalculated[kind] != 0;
    switch (kind) {
    case 0:
        return (m_aiRestricts[0] & 2) != 0;
    case 1:
    case 2:
        return m_aiRestricts[kind] != 0 && m_iMatchesInTips == m_iMatches;
    default:
        return m_aiRestricts[3] != 0;
    }
}

// Unchanged only when the live flags of kinds 0 to 3 match the calculated ones. If any of them was
// on, the no-duplicate marks, the limits, the probability entries, the limits of equals, the
// priority order and the tip ranking must match too.
bool PoolsRound::areconditionsunchanged() const {
    bool anyon = false;
    for (int kind = 0; kind < 4; ++kind) {
        const bool now = kind == 0 ? (m_aiRestricts[0] & 1) != 0 : m_aiRestricts[kind] != 0;
        const bool then = m_aiKindOnAsCalculated[kind] != 0;
        if (now != then)
            return false;
        anyon = anyon || then;
    }
    if (!anyon)
        return true;

    const int matches = std::clamp(m_iMatches, 0, 20);
    if (m_aiKindOnAsCalculated[0]) {
        for (int m = 0; m < matches; ++m)
            if (m_apMatches[m]->m_bNoDuplicates != m_apMatches[m]->m_bNoDuplicatesAsCalculated)
                return false;
    }
    for (int kind = 1; kind <= 2; ++kind) {
        if (!m_aiKindOnAsCalculated[kind])
            continue;
        // Each kind holds 3 tips x 2 limits, and the calculated copy is flat, so kind 2 starts at
        // place 6.
        if (!std::equal(&m_aiLimits[kind - 1][0][0], &m_aiLimits[kind - 1][0][0] + 6,
                        m_aiLimitsAsCalculated + 6 * (kind - 1)))
            return false;
    }
    if (m_aiProbabilityEntries[1] != m_aiProbabilityEntries[0] ||
        m_aiProbabilityEntries[3] != m_aiProbabilityEntries[2])
        return false;
    int now[5];
    int then[5];
    int nowcount = 0;
    int thencount = 0;
    // Only kinds that were on in the calculated state are kept, so moving a kind that was off in
    // the priority order changes nothing.
    for (int p = 0; p < 5; ++p) {
        const int kind = m_aiPriorityOrder[p];
        if (kind >= 0 && kind <= 4 && m_aiKindOnAsCalculated[kind])
            now[nowcount++] = kind;
        const int kindthen = m_aiPriorityOrderAsCalculated[p];
        if (kindthen >= 0 && kindthen <= 4 && m_aiKindOnAsCalculated[kindthen])
            then[thencount++] = kindthen;
    }
    for (int kind = 0; kind < 5; ++kind)
        if (m_aiKindOnAsCalculated[kind] &&
            m_aiLimitsOfEquals[kind] != m_aiLimitsOfEqualsAsCalculated[kind])
            return false;
    if (nowcount != thencount || !std::equal(now, now + nowcount, then))
        return false;
    for (int m = 0; m < matches; ++m) {
        if (!std::equal(m_aiRankOfTip[m], m_aiRankOfTip[m] + 3, m_aiRankOfTipAsCalculated[m]) ||
            !std::equal(m_aiTipOfRank[m], m_aiTipOfRank[m] + 3, m_aiTipOfRankAsCalculated[m]))
            return false;
    }
    return true;
}

// The largest limit of equals among kinds 0 to 4 in force for the current state, or 0 when none
// is.
int PoolsRound::getmaxconditionlimit() const {
    int largest = 0;
    for (int kind = 0; kind < 5; ++kind)
        if (getconditionstate(kind, true))
            largest = std::max(largest, m_aiLimitsOfEquals[kind]);
    return largest;
}
