/*
 * Holds a ticket format's geometry, extra mark groups and numbering, reads and writes them in a
 * binary form opening with "Qpx", and tracks whether they differ from a recorded state. Setters
 * check or pin each value, then call refused() when nothing can be taken and updatemodified()
 * otherwise. takesnapshot records the current values and differsfromsnapshot compares against
 * them. Extra marks carry a default state, a current state and an optional per-ticket state, and
 * each EMG_ function applies one state step to every group. Arrays of groups and marks own their
 * elements, so copies go through the pointer-taking constructors as deep copies.
 */
#include "ticketformat.h"

#include "binaryio.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>

namespace {

// Pins value into low..high; when low is above high the result is low.
int clampto(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

// Cycles instead of clamping: any value below 0 becomes largest and any value above largest
// becomes 0.
int wrap(int value, int largest) {
    if (value < 0)
        return largest;
    return value > largest ? 0 : value;
}

// Callers treat any nonzero result as a failed read and pass it up as 1.
int readint(wxInputStream& stream, int& value) {
    return fileread(stream, &value, 4, true, 2);
}

int writeint(wxOutputStream& stream, int value) {
    return filewrite(stream, &value, 4, true, 2);
}

// A byte takes a whole int field in the file; only the low 8 bits are kept, and value is left
// untouched when the read fails.
int readbyte(wxInputStream& stream, unsigned char& value) {
    int wide = 0;
    if (readint(stream, wide))
        return 1;
    value = static_cast<unsigned char>(wide);
    return 0;
}

int writebyte(wxOutputStream& stream, unsigned char value) {
    return writeint(stream, value);
}

// The sides reach 40000, beyond a signed 16-bit field: they go to the file as unsigned 16 bits,
// so that a wide margin reads back as itself, and older files, whose sides are all far below
// 32768, read the same.
int readside(wxInputStream& stream, int& value) {
    return fileread(stream, &value, 4, false, 2);
}

int writeside(wxOutputStream& stream, int value) {
    return filewrite(stream, &value, 4, false, 2);
}

// Files of the current version hold UTF-8 names, and the older accepted versions go through
// filereadstring; a true result from either reader is returned as the failure code 1.
int readtext(wxInputStream& stream, wxString& text, int fileversion) {
    if (fileversion >= TicketFormat::version)
        return filereadstringUTF8(stream, text) ? 1 : 0;
    return filereadstring(stream, text, false, true) ? 1 : 0;
}

wxString unnamed() {
    return wxGetTranslation(wxT("unnamed"));
}

} // namespace

// Returns whether data changed: without force, data already equal to the defaults is left alone
// and false is returned; with force it is always overwritten and true is returned.
bool setticketnumberingdefaultdata(TicketNumberingData* data, bool force) {
    const TicketNumberingData defaults;
    if (!force && isequalticketnumberingdata(*data, defaults))
        return false;
    *data = defaults;
    return true;
}

bool isequalticketnumberingdata(const TicketNumberingData& a, const TicketNumberingData& b) {
    return a.print == b.print && a.fontsize == b.fontsize && a.format == b.format &&
           a.vertical == b.vertical && a.horizontal == b.horizontal;
}

// A new mark takes the owner's X size, or 200 without an owner.
ExtraMark::ExtraMark(TicketFormat* owner)
    : m_pOwner(owner), m_strName(unnamed()), m_iSize(owner ? owner->m_iXSize : 200) {}

// A copy keeps the position, size, default state and label, but its current state starts at 0 and
// its per-ticket states are not copied.
ExtraMark::ExtraMark(const ExtraMark* other)
    : m_pOwner(other->m_pOwner), m_strName(other->m_strName), m_iVertical(other->m_iVertical),
      m_iHorizontal(other->m_iHorizontal), m_iSize(other->m_iSize),
      m_ucDefaultState(other->m_ucDefaultState), m_ucCurrentState(0),
      m_strDisplayLabel(other->m_strDisplayLabel),
      m_ucDisplayLabelDone(other->m_ucDisplayLabelDone) {}

// Only stored fields are compared; current states, per-ticket states and the display label are
// left out, so two marks that differ only in state count as equal.
bool ExtraMark::isequal(const ExtraMark* other) const {
    return m_strName == other->m_strName && m_ucDefaultState == other->m_ucDefaultState &&
           m_iVertical == other->m_iVertical && m_iHorizontal == other->m_iHorizontal &&
           m_iSize == other->m_iSize;
}

// Fewer than two tickets need no table, and the drawing then falls back to the current state; a
// new table starts zeroed.
void ExtraMark::createticketstates(int tickets) {
    if (tickets < 2) {
        m_pTicketStates.reset();
        m_iTicketStates = 0;
        return;
    }
    m_pTicketStates.reset(new unsigned char[static_cast<size_t>(tickets)]());
    m_iTicketStates = tickets;
}

// Copies the current state into every ticket's entry; without a table nothing happens.
void ExtraMark::fillticketstates() {
    if (m_pTicketStates)
        std::memset(m_pTicketStates.get(), m_ucCurrentState, static_cast<size_t>(m_iTicketStates));
}

// The fields are name, default state, vertical, horizontal and size, in the same order that write
// uses. A mark without an owner reads as the current file version.
int ExtraMark::read(wxInputStream& stream) {
    const int fileversion = m_pOwner ? m_pOwner->m_iFileVersion : TicketFormat::version;
    if (readtext(stream, m_strName, fileversion) || readbyte(stream, m_ucDefaultState) ||
        readint(stream, m_iVertical) || readint(stream, m_iHorizontal) || readint(stream, m_iSize))
        return 1;
    return 0;
}

// Names are always written as UTF-8, which readtext expects only for the current version, and
// writeformat always stamps that version.
int ExtraMark::write(wxOutputStream& stream) const {
    if (filewritestringUTF8(stream, m_strName) || writebyte(stream, m_ucDefaultState) ||
        writeint(stream, m_iVertical) || writeint(stream, m_iHorizontal) ||
        writeint(stream, m_iSize))
        return 1;
    return 0;
}

ExtraMarkGroup::ExtraMarkGroup(TicketFormat* owner) : m_pOwner(owner), m_strName(unnamed()) {}

// Marks are deep-copied through the ExtraMark copy constructor, so each copy starts with current
// state 0.
ExtraMarkGroup::ExtraMarkGroup(const ExtraMarkGroup* other)
    : m_pOwner(other->m_pOwner), m_strName(other->m_strName), m_ucOnlyOne(other->m_ucOnlyOne) {
    for (const auto& mark : other->m_aMarks)
        m_aMarks.push_back(std::make_unique<ExtraMark>(mark.get()));
}

bool ExtraMarkGroup::isequal(const ExtraMarkGroup* other) const {
    return m_strName == other->m_strName && m_ucOnlyOne == other->m_ucOnlyOne &&
           isequal_em_g_array(m_aMarks, other->m_aMarks);
}

void ExtraMarkGroup::createticketstates(int tickets) {
    for (auto& mark : m_aMarks)
        mark->createticketstates(tickets);
}

void ExtraMarkGroup::fillticketstates() {
    for (auto& mark : m_aMarks)
        mark->fillticketstates();
}

void ExtraMarkGroup::resetcurrentstates() {
    for (auto& mark : m_aMarks)
        mark->m_ucCurrentState = mark->m_ucDefaultState;
}

void ExtraMarkGroup::storedefaultstates() {
    for (auto& mark : m_aMarks)
        mark->m_ucDefaultState = mark->m_ucCurrentState;
}

// A mark count precedes the marks, and a count of zero or less reads none. New marks get this
// group's owner, so they read with its file version.
int ExtraMarkGroup::read(wxInputStream& stream) {
    const int fileversion = m_pOwner ? m_pOwner->m_iFileVersion : TicketFormat::version;
    int marks = 0;
    if (readtext(stream, m_strName, fileversion) || readbyte(stream, m_ucOnlyOne) ||
        readint(stream, marks))
        return 1;
    for (int i = 0; i < marks; ++i) {
        auto mark = std::make_unique<ExtraMark>(m_pOwner);
        if (mark->read(stream))
            return 1;
        m_aMarks.push_back(std::move(mark));
    }
    return 0;
}

int ExtraMarkGroup::write(wxOutputStream& stream) const {
    if (filewritestringUTF8(stream, m_strName) || writebyte(stream, m_ucOnlyOne) ||
        writeint(stream, static_cast<int>(m_aMarks.size())))
        return 1;
    for (const auto& mark : m_aMarks)
        if (mark->write(stream))
            return 1;
    return 0;
}

namespace {

// Arrays are equal only with the same length and each pair equal in order, so reordered groups
// count as different.
template <typename Array> bool equalarrays(const Array& a, const Array& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i]->isequal(b[i].get()))
            return false;
    return true;
}

// Returns false and leaves target alone when the arrays already match, which includes target and
// source being the same array. Otherwise target receives fresh deep copies and source is
// untouched.
template <typename Array> bool setarray(Array& target, const Array& source) {
    if (equalarrays(target, source))
        return false;
    using Element = typename Array::value_type::element_type;
    Array copy;
    for (const auto& element : source)
        copy.push_back(std::make_unique<Element>(element.get()));
    target = std::move(copy);
    return true;
}

} // namespace

bool isequal_em_g_array(const ArrayOfExtraMarks& a, const ArrayOfExtraMarks& b) {
    return equalarrays(a, b);
}

bool isequal_em_g_array(const ArrayOfEMGs& a, const ArrayOfEMGs& b) {
    return equalarrays(a, b);
}

bool set_em_g_array(ArrayOfExtraMarks& target, const ArrayOfExtraMarks& source) {
    return setarray(target, source);
}

bool set_em_g_array(ArrayOfEMGs& target, const ArrayOfEMGs& source) {
    return setarray(target, source);
}

// Gives each mark a table for the given ticket count; see ExtraMark::createticketstates.
void EMG_createdlgem(ArrayOfEMGs& groups, int tickets) {
    for (auto& group : groups)
        group->createticketstates(tickets);
}

// Sets every current state back to its default.
void EMG_resetdlgemall(ArrayOfEMGs& groups) {
    for (auto& group : groups)
        group->resetcurrentstates();
}

// Spreads each current state over all tickets.
void EMG_resetdlgem(ArrayOfEMGs& groups) {
    for (auto& group : groups)
        group->fillticketstates();
}

// Makes the current states the new defaults.
void EMG_resetdefault(ArrayOfEMGs& groups) {
    for (auto& group : groups)
        group->storedefaultstates();
}

// Drops groups without marks and keeps the rest in order. Returns the dropped names, each followed
// by a newline, and writes their count to removed when it is given.
wxString EMG_removeemptygroupsnames(ArrayOfEMGs& groups, int* removed) {
    wxString names;
    int count = 0;
    ArrayOfEMGs kept;
    for (auto& group : groups) {
        if (group->m_aMarks.empty()) {
            names << group->m_strName << wxT("\n");
            ++count;
        } else
            kept.push_back(std::move(group));
    }
    groups = std::move(kept);
    if (removed)
        *removed = count;
    return names;
}

// The display pointers start at this format's own groups and numbering, and the snapshot taken
// last makes a new format start unmodified.
TicketFormat::TicketFormat()
    : m_pDisplayGroups(&m_aGroups), m_pDisplayNumbering(&m_numbering), m_snapshot() {
    std::fill(std::begin(m_aiMatchSpace), std::end(m_aiMatchSpace), 391);
    std::fill(std::begin(m_aiLineSpace), std::end(m_aiLineSpace), 380);
    m_workingNumbering = m_numbering;
    takesnapshot();
}

TicketFormat::~TicketFormat() = default;

// Returns 0 on success, 1 when the stream fails, 2 for a wrong magic and 10 for a version other
// than 210, 212 or the current one. The version is read before the magic is checked, but a wrong
// magic is reported first.
int TicketFormat::readformat(wxInputStream& stream) {
    char magic[3] = {};
    stream.Read(magic, sizeof magic);
    if (stream.LastRead() != sizeof magic)
        return 1;
    const bool versionfailed = readint(stream, m_iFileVersion) != 0;
    if (std::memcmp(magic, "Qpx", 3) != 0)
        return 2;
    if (versionfailed)
        return 1;
    if (m_iFileVersion != 210 && m_iFileVersion != 212 && m_iFileVersion != version)
        return 10;

    // Reset first, so a version 210 file, which stops before the groups and numbering, keeps the
    // defaults.
    setticketnumberingdefaultdata(&m_numbering, true);
    if (readint(stream, m_iDirection) || readint(stream, m_iJustification) ||
        readint(stream, m_iRatio) || readint(stream, m_iMatches) || readint(stream, m_iLines) ||
        readint(stream, m_iTipsOrder) || readint(stream, m_iXSize) || readint(stream, m_iXSpace))
        return 1;
    // Version 210 ratios are scaled by ten, so 100 becomes 1000.
    if (m_iFileVersion == 210)
        m_iRatio *= 10;
    m_iDirection = clampto(m_iDirection, 0, 3);
    m_iJustification = clampto(m_iJustification, 0, 2);
    m_iLines = clampto(m_iLines, 2, maxlines);
    m_iMatches = clampto(m_iMatches, 2, maxmatches);
    m_iXSize = clampto(m_iXSize, 100, 1000);
    m_iTipsOrder = clampto(m_iTipsOrder, 0, 5);
    m_iRatio = clampto(m_iRatio, 100, 2000);
    // The X size is pinned first because it is the lower bound of the X space and of every space
    // below.
    m_iXSpace = clampto(m_iXSpace, m_iXSize, 2000);
    for (int& side : m_aiSide) {
        if (readside(stream, side))
            return 1;
        side = clampto(side, minside(), 40000);
    }
    // Only the spaces in use are stored, matches - 1 and lines - 1 of them; the rest keep their
    // earlier values.
    for (int i = 0; i < m_iMatches - 1; ++i) {
        if (readint(stream, m_aiMatchSpace[i]))
            return 1;
        m_aiMatchSpace[i] = clampto(m_aiMatchSpace[i], m_iXSize, 2000);
    }
    for (int i = 0; i < m_iLines - 1; ++i) {
        if (readint(stream, m_aiLineSpace[i]))
            return 1;
        m_aiLineSpace[i] = clampto(m_aiLineSpace[i], m_iXSize, 2000);
    }
    if (m_iFileVersion == 210)
        return 0;

    int groups = 0;
    if (readint(stream, groups))
        return 1;
    m_aGroups.clear();
    for (int i = 0; i < groups; ++i) {
        auto group = std::make_unique<ExtraMarkGroup>(this);
        if (group->read(stream))
            return 1;
        m_aGroups.push_back(std::move(group));
    }
    // The working groups become a deep copy of what was read.
    set_em_g_array(m_aWorkingGroups, m_aGroups);

    TicketNumberingData numbering;
    // If any numbering field fails to read, the whole numbering falls back to the defaults instead
    // of failing the load.
    if (readbyte(stream, numbering.print) || readint(stream, numbering.fontsize) ||
        readint(stream, numbering.format) || readint(stream, numbering.vertical) ||
        readint(stream, numbering.horizontal))
        setticketnumberingdefaultdata(&numbering, true);
    numbering.fontsize = clampto(numbering.fontsize, 7, 12);
    // Any positive format becomes 1 and any negative format becomes 0.
    if (numbering.format > 0)
        numbering.format = 1;
    else if (numbering.format < 0)
        numbering.format = 0;
    numbering.vertical = clampto(numbering.vertical, 100, 29400);
    numbering.horizontal = clampto(numbering.horizontal, 100, 29400);
    m_numbering = numbering;
    m_workingNumbering = numbering;
    return 0;
}

int TicketFormat::writeformat(wxOutputStream& stream) const {
    // The current version is always written, so a file read as 210 or 212 is saved in the current
    // form.
    stream.Write("Qpx", 3);
    if (stream.GetLastError() != wxSTREAM_NO_ERROR || stream.LastWrite() != 3)
        return 1;
    if (writeint(stream, version) || writeint(stream, m_iDirection) ||
        writeint(stream, m_iJustification) || writeint(stream, m_iRatio) ||
        writeint(stream, m_iMatches) || writeint(stream, m_iLines) ||
        writeint(stream, m_iTipsOrder) || writeint(stream, m_iXSize) || writeint(stream, m_iXSpace))
        return 1;
    for (int side : m_aiSide)
        if (writeside(stream, side))
            return 1;
    for (int i = 0; i < m_iMatches - 1; ++i)
        if (writeint(stream, m_aiMatchSpace[i]))
            return 1;
    for (int i = 0; i < m_iLines - 1; ++i)
        if (writeint(stream, m_aiLineSpace[i]))
            return 1;
    if (writeint(stream, static_cast<int>(m_aGroups.size())))
        return 1;
    for (const auto& group : m_aGroups)
        if (group->write(stream))
            return 1;
    if (writebyte(stream, m_numbering.print) || writeint(stream, m_numbering.fontsize) ||
        writeint(stream, m_numbering.format) || writeint(stream, m_numbering.vertical) ||
        writeint(stream, m_numbering.horizontal))
        return 1;
    return 0;
}

void TicketFormat::setdirection(int value) {
    // Out-of-range values cycle: 4 becomes 0 and -1 becomes 3.
    m_iDirection = wrap(value, 3);
    updatemodified();
}

void TicketFormat::setjustification(int value) {
    m_iJustification = wrap(value, 2);
    updatemodified();
}

void TicketFormat::settipsorder(int value) {
    m_iTipsOrder = wrap(value, 5);
    updatemodified();
}

void TicketFormat::setratio(int value) {
    // Out-of-range ratios are refused rather than clamped and leave the format unchanged.
    if (value < 100 || value > 2000) {
        refused();
        return;
    }
    m_iRatio = value;
    updatemodified();
}

// Raising the count from 3 to 5 sets spaces 2 and 3 to the value of space 1; lowering it copies
// nothing, so the unused spaces keep their values.
void TicketFormat::setlines(int count) {
    if (count < 2 || count > maxlines) {
        refused();
        return;
    }
    // New spaces copy the one before them.
    for (int i = std::max(1, m_iLines - 1); i <= count - 2; ++i)
        setlinespace(i, m_aiLineSpace[i - 1]);
    m_iLines = count;
    updatemodified();
}

void TicketFormat::setmatches(int count) {
    if (count < 2 || count > maxmatches) {
        refused();
        return;
    }
    // As in setlines, going from 3 to 5 matches makes spaces 2 and 3 copy space 1.
    for (int i = std::max(1, m_iMatches - 1); i <= count - 2; ++i)
        setmatchspace(i, m_aiMatchSpace[i - 1]);
    m_iMatches = count;
    updatemodified();
}

void TicketFormat::setxspace(int value) {
    // The X space may not be below the X size.
    if (value < m_iXSize || value > 2000) {
        refused();
        return;
    }
    m_iXSpace = value;
    updatemodified();
}

// A value out of range is pinned to the nearest bound, unless member already sits at that bound,
// in which case false reports that nothing changed. With bounds 400 to 2000 and member 500, a
// value of 300 sets 400, and a second 300 returns false.
bool TicketFormat::softclamp(int& member, int value, int minimum, int maximum) {
    if (value < minimum) {
        if (member <= minimum)
            return false;
        value = minimum;
    } else if (value > maximum) {
        if (member >= maximum)
            return false;
        value = maximum;
    }
    member = value;
    return true;
}

void TicketFormat::setlinespace(int index, int value) {
    // A bad index, or a change that softclamp cannot make, is refused.
    if (index < 0 || index >= maxlines - 1 ||
        !softclamp(m_aiLineSpace[index], value, m_iXSize, 2000)) {
        refused();
        return;
    }
    updatemodified();
}

void TicketFormat::setmatchspace(int index, int value) {
    if (index < 0 || index >= maxmatches - 1 ||
        !softclamp(m_aiMatchSpace[index], value, m_iXSize, 2000)) {
        refused();
        return;
    }
    updatemodified();
}

void TicketFormat::setside(int index, int value) {
    if (index < 0 || index > 3 || !softclamp(m_aiSide[index], value, minside(), 40000)) {
        refused();
        return;
    }
    updatemodified();
}

void TicketFormat::storexsize(int value) {
    // Values outside 100 to 1000 are refused.
    if (value < 100 || value > 1000) {
        refused();
        return;
    }
    m_iXSize = value;
    updatemodified();
}

void TicketFormat::setgroups(const ArrayOfEMGs& groups) {
    // Equal groups are not copied, but updatemodified runs either way.
    set_em_g_array(m_aGroups, groups);
    updatemodified();
}

void TicketFormat::setnumbering(const TicketNumberingData& data) {
    m_numbering = data;
    updatemodified();
}

// The whole space arrays are copied, including the spaces beyond the counts in use, and the groups
// are deep-copied.
void TicketFormat::takesnapshot() {
    Snapshot& s = m_snapshot;
    s.direction = m_iDirection;
    s.justification = m_iJustification;
    s.ratio = m_iRatio;
    s.lines = m_iLines;
    s.matches = m_iMatches;
    s.xsize = m_iXSize;
    s.tipsorder = m_iTipsOrder;
    s.xspace = m_iXSpace;
    std::copy(std::begin(m_aiMatchSpace), std::end(m_aiMatchSpace), s.matchspace);
    std::copy(std::begin(m_aiLineSpace), std::end(m_aiLineSpace), s.linespace);
    std::copy(std::begin(m_aiSide), std::end(m_aiSide), s.side);
    set_em_g_array(s.groups, m_aGroups);
    s.numbering = m_numbering;
}

// Compares what the file stores: the spaces beyond the counts in use are not saved, so a count
// raised and lowered again leaves the format unmodified.
bool TicketFormat::differsfromsnapshot() const {
    const Snapshot& s = m_snapshot;
    if (s.direction != m_iDirection || s.justification != m_iJustification || s.ratio != m_iRatio ||
        s.lines != m_iLines || s.matches != m_iMatches || s.xsize != m_iXSize ||
        s.tipsorder != m_iTipsOrder || s.xspace != m_iXSpace)
        return true;
    if (!std::equal(m_aiMatchSpace, m_aiMatchSpace + m_iMatches - 1, s.matchspace) ||
        !std::equal(m_aiLineSpace, m_aiLineSpace + m_iLines - 1, s.linespace) ||
        !std::equal(std::begin(m_aiSide), std::end(m_aiSide), s.side))
        return true;
    // Groups compare by their stored fields only, so changed mark states alone do not count as a
    // difference.
    return !isequal_em_g_array(m_aGroups, s.groups) ||
           !isequalticketnumberingdata(m_numbering, s.numbering);
}
