/*
 * Keeps one match of a round: its bookmakers' odds, the chances derived from them or entered, the
 * tip of each line and the pooling data. Chances exist as a current pair and an "as calculated"
 * snapshot. The getters choose between the two, and the commit methods copy current into the
 * snapshot. Tip counting and the target counts read the document's line counts, so growtips must
 * follow any increase of them before tips are set or read. The line map and setpoolingmodel
 * prepare a temporary round from a match of the main round.
 */
#include "matchrecord.h"

#include "enginehost.h"

#include "chances.h"
#include "numbers.h"
#include "poolsround.h"
#include "random.h"
#include "tipmask.h"

#include <wx/stream.h>

#include <algorithm>
#include <new>

namespace {

// Bookmakers up to the last one with an odd for 1: blank ones behind it do not count.
size_t usedquotes(const ArrayOfQuotes& quotes) {
    // Only trailing blank quotes are dropped from the count; a blank one between filled ones still
    // counts.
    size_t n = quotes.size();
    while (n > 0 && quotes[n - 1]->m_aiOdds[0] == -1)
        --n;
    return n;
}

void deletequotes(ArrayOfQuotes& quotes) {
    for (Quote* quote : quotes)
        delete quote;
    quotes.clear();
}

// Tip 0, 1, 2 of a (home, away) pair; X is the rest, unknown when the pair is.
int chanceoftip(const int32_t pair[2], int tip) {
    // X is derived: a home chance of 450 and an away chance of 300 give 1000 - 450 - 300 = 250.
    switch (tip) {
    case 0:
        return pair[0];
    case 1:
        return pair[0] == -1 ? -1 : 1000 - pair[0] - pair[1];
    case 2:
        return pair[1];
    default:
        return -1;
    }
}

} // namespace

Quote::Quote(PoolsRound* document) : m_aiOdds{-1, -1, -1}, m_pDocument(document) {}

bool Quote::isequal(const Quote& other) const {
    return std::equal(m_aiOdds, m_aiOdds + 3, other.m_aiOdds);
}

// A new match has no chances (-1), weight 10 and the ranks 0, 1, 2. growtips already gives it a
// byte of 255 for each line the document holds.
MatchRecord::MatchRecord(PoolsRound* document)
    : m_pDocument(document), m_aiChances{-1, -1}, m_aiEnteredChances{-1, -1},
      m_aiChancesAsCalculated{-1, -1}, m_iResult(-1), m_bInterim(false), m_bHasTips(false),
      m_iTipsCapacity(0), m_aiTipCounts{-1, -1, -1}, m_aiTargetCounts{-1, -1, -1},
      m_iOverbetting(0),
      m_iOverbettingAsCalculated(0), m_aiBettingChances{-1, -1}, m_aiBettingChancesAsCalculated{-1,
                                                                                                -1},
      m_iLineMapSize(0), m_iEmptyTips(0), m_iEmptyTipsCounted(0), m_bPooled(false), m_iWeight(10),
      m_bNoDuplicates(true),
      m_bNoDuplicatesAsCalculated(true), m_aiFavouriteRanks{0, 1, 2}, m_aiDecimateCommitted{},
      m_aiDecimateWorking{}, m_aiImportedChances{-1, -1, -1}, m_aiImportedTipCounts{-1, -1, -1} {
    growtips();
}

MatchRecord::~MatchRecord() {
    deletequotes(m_aQuotes);
}

bool MatchRecord::setname(const wxString& name) {
    if (m_strName == name)
        return false;
    m_strName = name;
    return true;
}

bool MatchRecord::setnote(const wxString& note) {
    if (m_strNote == note)
        return false;
    m_strNote = note;
    return true;
}

bool MatchRecord::setresult(int result) {
    if (m_iResult == result)
        return false;
    m_iResult = result;
    return true;
}

bool MatchRecord::setinterim(bool interim) {
    if (m_bInterim == interim)
        return false;
    m_bInterim = interim;
    return true;
}

int MatchRecord::getfinalresult() const {
    return m_bInterim ? -1 : m_iResult;
}

bool MatchRecord::setenteredchances(const int chances[3]) {
    // Only slots 0 and 2 of the triple are stored; the middle one (X) is derived and never
    // compared.
    if (m_aiEnteredChances[0] == chances[0] && m_aiEnteredChances[1] == chances[2])
        return false;
    m_aiEnteredChances[0] = chances[0];
    m_aiEnteredChances[1] = chances[2];
    return true;
}

bool MatchRecord::setquotes(ArrayOfQuotes& quotes) {
    // Only the used quotes are compared, so a difference in trailing blanks alone does not count
    // as a change. When they are equal the incoming quotes are deleted and the old ones kept.
    // Otherwise the old ones are deleted and the swap hands over the incoming ones, leaving the
    // caller's array empty either way.
    const size_t used = usedquotes(m_aQuotes);
    bool equal = used == usedquotes(quotes);
    for (size_t i = 0; equal && i < used; ++i)
        equal = m_aQuotes[i]->isequal(*quotes[i]);
    if (equal) {
        deletequotes(quotes);
    } else {
        deletequotes(m_aQuotes);
        m_aQuotes.swap(quotes);
    }
    // Trims trailing blanks on both paths, so m_aQuotes never ends in a blank quote.
    while (!m_aQuotes.empty() && m_aQuotes.back()->m_aiOdds[0] == -1) {
        delete m_aQuotes.back();
        m_aQuotes.pop_back();
    }
    return !equal;
}

int MatchRecord::countbookmakers() const {
    return static_cast<int>(std::count_if(m_aQuotes.begin(), m_aQuotes.end(),
                                          [](const Quote* q) { return q->m_aiOdds[0] != -1; }));
}

int MatchRecord::getchance(int tip, bool current) const {
    return chanceoftip(current ? m_aiChances : m_aiChancesAsCalculated, tip);
}

int MatchRecord::getoverbettingchance(int tip, bool current) const {
    return chanceoftip(current ? m_aiBettingChances : m_aiBettingChancesAsCalculated, tip);
}

int MatchRecord::getbettingchance(int tip, bool current) const {
    // The round's overbetting switch and a nonzero value of the match must both hold; otherwise
    // the plain chance is used.
    const bool on = current ? m_pDocument->m_bOverbetting : m_pDocument->m_bOverbettingAsCalculated;
    const int value = current ? m_iOverbetting : m_iOverbettingAsCalculated;
    return on && value != 0 ? getoverbettingchance(tip, current) : getchance(tip, current);
}

bool MatchRecord::haschances(bool current) const {
    return (current ? m_aiChances[0] : m_aiChancesAsCalculated[0]) != -1;
}

void MatchRecord::commitascalculated() {
    std::copy_n(m_aiChances, 2, m_aiChancesAsCalculated);
    std::copy_n(m_aiBettingChances, 2, m_aiBettingChancesAsCalculated);
    m_iOverbettingAsCalculated = m_iOverbetting;
}

bool MatchRecord::commitnoduplicates() {
    const bool changed = m_bNoDuplicatesAsCalculated != m_bNoDuplicates;
    m_bNoDuplicatesAsCalculated = m_bNoDuplicates;
    return changed;
}

// Entered chances win over the odds. Otherwise each filled quote's odds become 100/odd, normalised
// to sum 1 to remove the bookmaker's margin, then averaged over bookmakers. Odds 200, 340, 350
// give 0.5, 0.294, 0.286 with a total of 1.080, so the chances are 463.0 and 264.6 before
// arrondir.
bool MatchRecord::calcchancesfromodds() {
    const int32_t old[2] = {m_aiChances[0], m_aiChances[1]};
    if (m_aiEnteredChances[0] != -1) {
        std::copy_n(m_aiEnteredChances, 2, m_aiChances);
    } else {
        float sum[3] = {0.0f, 0.0f, 0.0f};
        int bookmakers = 0;
        for (const Quote* quote : m_aQuotes) {
            if (quote->m_aiOdds[0] == -1)
                continue;
            float p[3];
            float total = 0.0f;
            for (int k = 0; k < 3; ++k) {
                p[k] = 100.0f / static_cast<float>(quote->m_aiOdds[k]);
                total += p[k];
            }
            for (int k = 0; k < 3; ++k)
                sum[k] += p[k] / total;
            ++bookmakers;
        }
        if (bookmakers > 0) {
            const float count = static_cast<float>(bookmakers);
            m_aiChances[0] = arrondir(sum[0] / count * 1000.0f);
            m_aiChances[1] = arrondir(sum[2] / count * 1000.0f);
        } else {
            m_aiChances[0] = m_aiChances[1] = -1;
        }
    }
    // The overbetting chances are refreshed on every call, but the result reflects only a change
    // of the two plain chances.
    updateoverbettingchances();
    return old[0] != m_aiChances[0] || old[1] != m_aiChances[1];
}

void MatchRecord::calcchancesfromtips() {
    // Summed in 64 bits so three large counts cannot overflow; counts of -1 (no tips) sum below
    // zero and leave everything unchanged.
    if (int64_t{m_aiTipCounts[0]} + m_aiTipCounts[1] + m_aiTipCounts[2] <= 0)
        return;
    int chances[3];
    do_calcchancenfromtips(m_aiTipCounts, chances);
    // Also writes the entered chances, so a later calcchancesfromodds keeps these instead of
    // recomputing from odds.
    for (int32_t* pair : {m_aiChances, m_aiEnteredChances, m_aiChancesAsCalculated}) {
        pair[0] = chances[0];
        pair[1] = chances[2];
    }
    std::copy_n(chances, 3, m_aiImportedChances);
    std::copy_n(m_aiTipCounts, 3, m_aiImportedTipCounts);
}

void MatchRecord::updateoverbettingchances() {
    calc_overbettingchances(m_aiChances, m_aiBettingChances, m_iOverbetting);
}

void MatchRecord::updateascalculatedoverbettingchances() {
    calc_overbettingchances(m_aiChancesAsCalculated, m_aiBettingChancesAsCalculated,
                            m_iOverbettingAsCalculated);
}

void MatchRecord::counttips() {
    // Without tips, the counts become -1 as a "none" marker, distinct from a real count of 0.
    if (!m_bHasTips) {
        std::fill_n(m_aiTipCounts, 3, -1);
        m_iEmptyTipsCounted = -1;
        return;
    }
    int counts[4] = {0, 0, 0, 0};
    // The bound is the smaller of the present lines and the allocated tips, so the loop never
    // reads past the buffer. Code 255 (not dealt) is not counted, and code 3 counts as empty.
    const int lines = std::min(m_pDocument->m_iLinesPresent, m_iTipsCapacity);
    const uint8_t* tips = m_pTips.get();
    for (int line = 0; line < lines; ++line)
        if (tips[line] <= 3)
            ++counts[tips[line]];
    std::copy_n(counts, 3, m_aiTipCounts);
    m_iEmptyTipsCounted = counts[3];
}

bool MatchRecord::tipsmatchtargets() const {
    return std::equal(m_aiTipCounts, m_aiTipCounts + 3, m_aiTargetCounts);
}

bool MatchRecord::tipsagreewithchances() const {
    // Without chances, tips agree only when there are none.
    if (!haschances(true))
        return !m_bHasTips;
    const int chances[2] = {getbettingchance(0, true), getbettingchance(2, true)};
    return checktipswithchances(getlinecountwithtips(), m_aiTipCounts, chances, this);
}

// Targets that already pass the check are kept. Otherwise the current tip counts become the
// targets when they agree with the chances, and only failing that are new targets calculated. A
// pooled sub-document returns early and keeps the targets setpoolingmodel gave it.
void MatchRecord::updatetargetcounts() {
    if (!haschances(true)) {
        std::fill_n(m_aiTargetCounts, 3, -1);
        return;
    }
    if (m_pDocument->m_bPooledSubDocument)
        return;
    const int lines = getlinecountwithtips();
    const int chances[2] = {getbettingchance(0, true), getbettingchance(2, true)};
    if (checktipswithchances(lines, m_aiTargetCounts, chances, this))
        return;
    if (tipsagreewithchances())
        std::copy_n(m_aiTipCounts, 3, m_aiTargetCounts);
    else
        calctipcount(chances, m_aiTargetCounts, lines, this);
}

int MatchRecord::getlinecountwithtips() const {
    return m_pDocument->m_iLinesRequested - m_iEmptyTips;
}

bool MatchRecord::growtips() {
    // Sized for the larger of requested and present lines; never shrinks. The old tips are copied
    // and the new lines filled with 255. On allocation failure the old buffer and capacity stay as
    // they were.
    const int size = std::max(m_pDocument->m_iLinesRequested, m_pDocument->m_iLinesPresent);
    if (size <= m_iTipsCapacity)
        return true;
    std::unique_ptr<uint8_t[]> tips(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    if (!tips)
        return false;
    std::copy_n(m_pTips.get(), m_iTipsCapacity, tips.get());
    std::fill(tips.get() + m_iTipsCapacity, tips.get() + size, uint8_t{255});
    m_pTips = std::move(tips);
    m_iTipsCapacity = size;
    return true;
}

int MatchRecord::gettip(int row, bool sorted, bool remaining, bool bytips, bool keepempty) const {
    if (!m_bHasTips)
        return -1;
    // Key 0 is the order by tips and 12 the natural order; the row is turned into a line through
    // the document before the tip is read.
    const int key = bytips ? 0 : sorted ? m_pDocument->getsortkeyindex() : 12;
    const int tip = m_pTips[m_pDocument->getlineatrow(row, key, remaining)];
    if (tip == 3)
        return keepempty ? 3 : -1;
    // Codes above 2 other than 3, such as 255, yield -1.
    return tip <= 2 ? tip : -1;
}

void MatchRecord::writetip(wxOutputStream& stream, int row, int exporttype) const {
    if (!stream.IsOk())
        return;
    // Among the remaining lines only while the view shows them: the complete distribution
    // exports its removed lines at their rows as well.
    const int tip = gettip(row, true, m_pDocument->showscurrentdistribution(),
                           enginehost().options().bExportSortedByTips, true);
    char symbol = '-';
    if (tip >= 0 && tip <= 2) {
        if (exporttype == 4 || exporttype == 5) {
            // Tips 0, 1, 2 map to '1', '2', '4'.
            symbol = "124"[tip];
        } else {
            const wxChar c = astr102[m_pDocument->m_iNotation][tip];
            // A notation character outside the 8-bit range is written as '?', since only one byte
            // is written.
            symbol = static_cast<unsigned>(c) < 256 ? static_cast<char>(c) : '?';
        }
    }
    stream.PutC(symbol);
}

void MatchRecord::allocatelinemap() {
    // A negative requested count gives an empty map; entries start at zero, and a failed
    // allocation ends the program through nomemoryexit.
    const int size = std::max(m_pDocument->m_iLinesRequested, 0);
    m_piLineMap.reset(new (std::nothrow) int32_t[static_cast<size_t>(size)]());
    if (!m_piLineMap)
        nomemoryexit();
    m_iLineMapSize = size;
}

void MatchRecord::freelinemap() {
    m_piLineMap.reset();
    m_iLineMapSize = 0;
}

// Without a main round the map is the identity. With one, the main round's match is walked: each
// line where it has a nonzero tip is set to 3 there, and each line with tip 0 is mapped, until
// wanted lines are filled. Tips 0, 2, 0, 1 with wanted 2 give the map 0, 2 and leave 0, 3, 0, 3.
void MatchRecord::buildlinemap(PoolsRound* main, int index) {
    const int lines = m_pDocument->m_iLinesRequested;
    if (!m_piLineMap || m_iLineMapSize < lines)
        allocatelinemap();
    if (!main) {
        for (int line = 0; line < lines; ++line)
            m_piLineMap[line] = line;
        return;
    }
    // In the temporary round tip 1 means "tipped" and X "empty"; what is not tipped here stays
    // out of this match's lines.
    MatchRecord* model = main->m_apMatches[index];
    const int wanted = lines - m_iEmptyTips;
    const int walk = std::min(main->m_iLinesRequested, model->m_iTipsCapacity);
    int mapped = 0;
    for (int line = 0; line < walk; ++line) {
        if (model->m_pTips[line] != 0)
            model->m_pTips[line] = 3;
        else if (mapped < wanted)
            m_piLineMap[mapped++] = line;
    }
}

// A pooled source gives targets tipped, empty, 0 and a home chance of 1000·tipped/(tipped+empty):
// 100 lines with 20 empty give 80, 20, 0 and 800. Otherwise every line gets tip 1 with chance
// 1000. The away chance is always 0, so X is 1000 minus the home chance.
void MatchRecord::setpoolingmodel(PoolsRound* main, int index) {
    const MatchRecord* source = main->m_apMatches[index];
    const int lines = main->m_iLinesRequested;
    if (source->m_bPooled) {
        const int tipped = lines - source->m_iEmptyTips;
        const int empty = source->m_iEmptyTips;
        m_aiTargetCounts[0] = tipped;
        m_aiTargetCounts[1] = empty;
        m_aiTargetCounts[2] = 0;
        m_aiChances[0] = div_arr(int64_t{1000} * tipped, tipped + empty);
    } else {
        m_aiTargetCounts[0] = lines;
        m_aiTargetCounts[1] = 0;
        m_aiTargetCounts[2] = 0;
        m_aiChances[0] = 1000;
    }
    m_aiChances[1] = 0;
}
