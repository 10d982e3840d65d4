#pragma once
// One match of a round: names, odds, chances, result, the tip of every line and pooling data.
// Chances are per mille of tip 1 (home) and 2 (away); X is 1000 minus both; -1 means none.

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class PoolsRound;
class wxInputStream;
class wxOutputStream;

// The odds of one bookmaker for 1, X, 2 in hundredths (250 = 2.50); -1 is blank.
class Quote {
public:
    explicit Quote(PoolsRound* document);
    bool isequal(const Quote& other) const;
    // The record of the document file: 0, or 1 on a stream failure or (reading) a damaged odd.
    int write(wxOutputStream& stream) const;
    int read(wxInputStream& stream);

    int32_t m_aiOdds[3];
    PoolsRound* m_pDocument; // the file version while reading
};

// One Quote per bookmaker; the match owns them.
typedef std::vector<Quote*> ArrayOfQuotes;

class MatchRecord {
public:
    explicit MatchRecord(PoolsRound* document);
    ~MatchRecord();
    MatchRecord(const MatchRecord&) = delete;
    MatchRecord& operator=(const MatchRecord&) = delete;

    // The setters answer whether the value changed.
    bool setname(const wxString& name);
    bool setnote(const wxString& note);
    bool setresult(int result);
    bool setinterim(bool interim);
    // -1 while the result is only an interim result.
    int getfinalresult() const;
    void settip(int line, int code) { m_pTips[line] = static_cast<uint8_t>(code); }
    // Takes 1 and 2 of the triple as the entered chances.
    bool setenteredchances(const int chances[3]);
    // Takes over (or deletes, when equal) the incoming Quotes; the array is left empty.
    bool setquotes(ArrayOfQuotes& quotes);
    // Bookmakers with an odd for 1.
    int countbookmakers() const;

    // Chance of tip 0, 1, 2, current or as calculated; -1 for no chances or another tip.
    int getchance(int tip, bool current) const;
    int getoverbettingchance(int tip, bool current) const;
    // The over-/underbetting chance where the round uses one for this match, else the chance.
    int getbettingchance(int tip, bool current) const;
    bool haschances(bool current) const;
    void commitascalculated();
    bool commitnoduplicates();
    // Current chances from the entered ones, else from the odds; answers whether they changed.
    bool calcchancesfromodds();
    // All chances from the tip counts (imported text files).
    void calcchancesfromtips();
    void updateoverbettingchances();
    void updateascalculatedoverbettingchances();

    // Recounts the tips and empty tips of the present lines; -1 without tips.
    void counttips();
    bool tipsmatchtargets() const;
    bool tipsagreewithchances() const;
    void updatetargetcounts();
    int getlinecountwithtips() const;
    // Grows the tips to the round's lines (never shrinks; new lines are 255, not yet dealt).
    // False, with the old tips kept, when memory is short.
    bool growtips();

    // The tip of the line shown at a row: under sort key 0 (bytips), the round's current key
    // (sorted) or the natural order, among the remaining or all lines. -1 for none; an empty
    // tip is 3 with keepempty, else -1.
    int gettip(int row, bool sorted, bool remaining, bool bytips, bool keepempty) const;
    // One byte of a text export: the notation's symbol, "1", "2", "4" for the Totocalcio types
    // 4 and 5, "-" for no tip. Nothing once the stream has failed.
    void writetip(wxOutputStream& stream, int row, int exporttype) const;

    // Pooled sub-calculation: the lines in which this match gets a tip.
    void buildlinemap(PoolsRound* main, int index);
    void allocatelinemap();
    void freelinemap();
    // Targets and chances of the temporary round's match from the same match of the main round.
    void setpoolingmodel(PoolsRound* main, int index);

    // The record of the document file, in the version the round is reading; 0, or 1 on a stream
    // failure or (reading) a damaged field.
    int write(wxOutputStream& stream) const;
    int read(wxInputStream& stream);

    PoolsRound* m_pDocument;
    ArrayOfQuotes m_aQuotes;
    std::unique_ptr<uint8_t[]> m_pTips; // one tip code per line: 0, 1, 2, 3 empty, 255 not dealt
    int32_t m_aiChances[2];
    int32_t m_aiEnteredChances[2];
    int32_t m_aiChancesAsCalculated[2];
    wxString m_strName;
    int32_t m_iResult;
    bool m_bInterim;
    wxString m_strNote;
    bool m_bHasTips;
    int32_t m_iTipsCapacity;
    int32_t m_aiTipCounts[3];
    int32_t m_aiTargetCounts[3];
    int32_t m_iOverbetting; // -10..10, 0 off
    int32_t m_iOverbettingAsCalculated;
    int32_t m_aiBettingChances[2];
    int32_t m_aiBettingChancesAsCalculated[2];
    std::unique_ptr<int32_t[]> m_piLineMap;
    int32_t m_iLineMapSize;
    int32_t m_iEmptyTips;
    int32_t m_iEmptyTipsCounted;
    bool m_bPooled;
    int32_t m_iWeight; // 0..10
    bool m_bNoDuplicates;
    bool m_bNoDuplicatesAsCalculated;
    int32_t m_aiFavouriteRanks[3]; // rank of tip 1, X, 2 in the match, 0 = favourite
    int32_t m_aiDecimateCommitted[3];
    int32_t m_aiDecimateWorking[3];
    int32_t m_aiImportedChances[3];
    int32_t m_aiImportedTipCounts[3];
};
