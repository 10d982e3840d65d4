#pragma once
// The values of a ticket format: where the printer puts each mark on a pre-printed pools ticket,
// its extra marks and the ticket number, and the binary ".qpx" file that stores them. Nothing here
// shows a window, so the reader can be tried on any bytes without a display. Lengths are 1/100 mm,
// the output ratio is tenths of a percent.

#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class TicketFormat;

// Whether and where each printed ticket receives its number.
struct TicketNumberingData {
    unsigned char print = 0; // 0 or 1
    int fontsize = 10;       // points, 7..12
    int format = 1;          // 0 "123", 1 "123/456"
    int vertical = 200;      // 1/100 mm from the top, 100..29400
    int horizontal = 200;    // 1/100 mm from the left, 100..29400
};

// Answers false and leaves the record alone when it holds the defaults already and force is off.
bool setticketnumberingdefaultdata(TicketNumberingData* data, bool force);
bool isequalticketnumberingdata(const TicketNumberingData& a, const TicketNumberingData& b);

// One further box of the ticket that the player may tick.
class ExtraMark {
public:
    explicit ExtraMark(TicketFormat* owner);
    explicit ExtraMark(const ExtraMark* other);

    void setlabel(const wxString& name) { m_strName = name; }
    bool isequal(const ExtraMark* other) const;
    void createticketstates(int tickets);
    void fillticketstates();
    int read(wxInputStream& stream);
    int write(wxOutputStream& stream) const;

    TicketFormat* m_pOwner;
    wxString m_strName;
    int m_iVertical = 200;
    int m_iHorizontal = 200;
    int m_iSize;
    unsigned char m_ucDefaultState = 0;
    unsigned char m_ucCurrentState = 1;
    std::unique_ptr<unsigned char[]> m_pTicketStates;
    int m_iTicketStates = 0;
    wxString m_strDisplayLabel;
    unsigned char m_ucDisplayLabelDone = 0;
};

using ArrayOfExtraMarks = std::vector<std::unique_ptr<ExtraMark>>;

// A named group of extra marks; with the only-one flag at most one of them may be ticked.
class ExtraMarkGroup {
public:
    explicit ExtraMarkGroup(TicketFormat* owner);
    explicit ExtraMarkGroup(const ExtraMarkGroup* other);

    bool isequal(const ExtraMarkGroup* other) const;
    void createticketstates(int tickets);
    void fillticketstates();
    void resetcurrentstates();
    void storedefaultstates();
    int read(wxInputStream& stream);
    int write(wxOutputStream& stream) const;

    TicketFormat* m_pOwner;
    ArrayOfExtraMarks m_aMarks;
    wxString m_strName;
    unsigned char m_ucOnlyOne = 1;
};

using ArrayOfEMGs = std::vector<std::unique_ptr<ExtraMarkGroup>>;

bool isequal_em_g_array(const ArrayOfExtraMarks& a, const ArrayOfExtraMarks& b);
bool isequal_em_g_array(const ArrayOfEMGs& a, const ArrayOfEMGs& b);
// Replaces the target by copies of the source; answers false, copying nothing, when equal.
bool set_em_g_array(ArrayOfExtraMarks& target, const ArrayOfExtraMarks& source);
bool set_em_g_array(ArrayOfEMGs& target, const ArrayOfEMGs& source);

void EMG_createdlgem(ArrayOfEMGs& groups, int tickets);
void EMG_resetdlgemall(ArrayOfEMGs& groups);
void EMG_resetdlgem(ArrayOfEMGs& groups);
void EMG_resetdefault(ArrayOfEMGs& groups);
// Removes the groups without marks; answers the names of those removed, each with a line break,
// for the message the caller shows.
wxString EMG_removeemptygroupsnames(ArrayOfEMGs& groups, int* removed);

class TicketFormat {
public:
    static constexpr int maxmatches = 20;
    static constexpr int maxlines = 14;
    static constexpr int version = 2123;

    TicketFormat();
    virtual ~TicketFormat();
    TicketFormat(const TicketFormat&) = delete;
    TicketFormat& operator=(const TicketFormat&) = delete;

    // 0 success, 1 read error, 2 not a ticket-format file, 10 a version this program does not know.
    int readformat(wxInputStream& stream);
    // 0 success, 1 at the first failed write.
    int writeformat(wxOutputStream& stream) const;

    // Setters: a refused value goes to refused() and changes nothing; each ends in updatemodified.
    void setdirection(int value);
    void setjustification(int value);
    void settipsorder(int value);
    void setratio(int value);
    void setlines(int count);
    void setmatches(int count);
    void setxspace(int value);
    void setlinespace(int index, int value);
    void setmatchspace(int index, int value);
    void setside(int index, int value);
    // The size alone; raising the values that no longer fit is the caller's business.
    void storexsize(int value);
    void setgroups(const ArrayOfEMGs& groups);
    void setnumbering(const TicketNumberingData& data);

    void takesnapshot();
    // Whether anything the file stores differs from the snapshot.
    bool differsfromsnapshot() const;
    // Called after every change; the document refreshes its drawing and its modified mark.
    virtual void updatemodified() {}
    // A refused value: the document sounds the bell.
    virtual void refused() { ++m_iRefusals; }
    int refusals() const { return m_iRefusals; }

    int minside() const { return (m_iXSize + 1) / 2; }

    int m_iDirection = 0;
    int m_iJustification = 1;
    int m_iRatio = 1000;
    int m_iLines = 12;
    int m_iMatches = 12;
    int m_iXSize = 200;
    int m_iTipsOrder = 0;
    int m_iXSpace = 380;
    int m_aiMatchSpace[maxmatches - 1];
    int m_aiLineSpace[maxlines - 1];
    int m_aiSide[4] = {2079, 580, 4420, 520};
    int m_iFileVersion = version;

    ArrayOfEMGs m_aGroups;
    ArrayOfEMGs m_aWorkingGroups;
    ArrayOfEMGs* m_pDisplayGroups;
    TicketNumberingData m_numbering;
    TicketNumberingData m_workingNumbering;
    TicketNumberingData* m_pDisplayNumbering;

private:
    int m_iRefusals = 0;
    struct Snapshot {
        int direction, justification, ratio, lines, matches, xsize, tipsorder, xspace;
        int matchspace[maxmatches - 1];
        int linespace[maxlines - 1];
        int side[4];
        ArrayOfEMGs groups;
        TicketNumberingData numbering;
    };
    Snapshot m_snapshot;

    static bool softclamp(int& member, int value, int minimum, int maximum);
};
