// The text, Totocalcio and XML ticket exports of the lines the view shows. Every byte written is
// ASCII, so the files hold exactly the bytes the formats name, whatever the system's encoding.
#include "textexport.h"

#include "enginehost.h"
#include "poolsround.h"
#include "tipmask.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Indexed by export type 0 to 6, so the order must match the type numbers of the save dialog;
// getexporttypekey and getpreselectedexporttype read it, and the keys stay untranslated because
// they are stored as a setting.
const wxChar* const g_astrExportKeys[g_iExportTypes] = {wxT("Windows"),
                                                        wxT("Unix"),
                                                        wxT("Mac"),
                                                        wxT("TextFileWithCommas"),
                                                        wxT("TotoCalcio"),
                                                        wxT("TotoCalcioSpecial"),
                                                        wxT("AustrianSystemChampion")};

// Indexed by import type minus one, so import type 1 maps to "nx".
const wxChar* const g_astrImportNames[7] = {wxT("nx"),
                                            wxT("Reversed Text File"),
                                            wxT("Text File [310]"),
                                            wxT("Reversed Text File [310]"),
                                            wxT("Text File [123]"),
                                            wxT("Reversed Text File [123]"),
                                            wxT("Totocalcio")};

// Export type to line-end style.
constexpr int g_aiExportEol[6] = {0, 1, 2, 0, 2, 5};

// The bytes of an export gathered and handed to the stream in large pieces: a file stream
// would otherwise make a system call for every tip. Once the stream failed nothing more goes.
class ExportBytes {
public:
    // Reserving the full piece up front means put never reallocates before a flush.
    explicit ExportBytes(wxOutputStream& stream) : m_stream(stream) { m_buffer.reserve(s_size); }
    // Flushing on destruction writes the last partial piece, so writetextfile can simply return
    // and the bytes put just before leave when `out` goes out of scope.
    ~ExportBytes() { flush(); }
    ExportBytes(const ExportBytes&) = delete;
    ExportBytes& operator=(const ExportBytes&) = delete;

    bool ok() const { return m_stream.IsOk(); }
    // The buffer is flushed as soon as it reaches s_size, so it never holds more than 64 KiB.
    void put(char c) {
        m_buffer.push_back(c);
        if (m_buffer.size() >= s_size)
            flush();
    }
    void put(const std::string& bytes) {
        for (char c : bytes)
            put(c);
    }
    // The buffer is cleared even when the stream has failed, so its bytes are dropped and memory
    // stays bounded.
    void flush() {
        if (!m_buffer.empty() && m_stream.IsOk())
            m_stream.Write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

private:
    // 65,536 bytes per Write.
    static constexpr size_t s_size = 1 << 16;
    wxOutputStream& m_stream;
    std::string m_buffer;
};

// The rows of an export: the lines the view shows and the order it shows them in.
struct ExportRows {
    // Clamped to 0..m_iLineCapacity, so a row index below count never passes the allocated lines.
    int count;
    // Sort key handed to getlineatrow.
    int key;
    // Chooses which line order getlineatrow follows, from showscurrentdistribution.
    bool remaining;
};

ExportRows exportrows(const PoolsRound& round) {
    ExportRows rows;
    rows.remaining = round.showscurrentdistribution();
    rows.count = std::clamp(round.getdisplayedlinecount(), 0, round.m_iLineCapacity);
    // With the option bExportSortedByTips set, key 0 replaces the round's own sort key index.
    rows.key = enginehost().options().bExportSortedByTips ? 0 : round.getsortkeyindex();
    return rows;
}

// Per match the byte of every tip code: the symbol of tips 1, X, 2 and "-" for an empty or an
// undealt tip, or for a match without tips.
struct TipSymbols {
    // 256 entries per match, so any byte-sized tip code indexes the table directly without a range
    // check.
    char symbols[20][256];
    const uint8_t* tips[20];
    // Zero for a match without tips, so symbol gives '-' for every line of it.
    int capacity[20];
    int matches;

    // Each table starts as all '-', and only codes 0, 1 and 2 get the three given characters, so
    // code 3 and any other code export as '-'.
    TipSymbols(const PoolsRound& round, const char* three) {
        // Capped at 20 because the arrays hold 20 matches.
        matches = std::clamp(round.m_iMatchesInTips, 0, 20);
        for (int m = 0; m < matches; ++m) {
            const MatchRecord* match = round.m_apMatches[m];
            std::fill_n(symbols[m], 256, '-');
            tips[m] = match->m_bHasTips ? match->m_pTips.get() : nullptr;
            capacity[m] = match->m_bHasTips ? match->m_iTipsCapacity : 0;
            if (tips[m])
                std::copy_n(three, 3, symbols[m]);
        }
    }
    // A line outside 0..capacity-1 yields '-' rather than reading the tips array.
    char symbol(int m, int line) const {
        return line >= 0 && line < capacity[m] ? symbols[m][tips[m][line]] : '-';
    }
};

// The three characters of the round's notation for tips 1, X, 2; "?" for one that does not fit
// into a byte.
void notationsymbols(const PoolsRound& round, char three[3]) {
    // The notation index is clamped to 0..4 before indexing astr102.
    const wxChar* notation = astr102[std::clamp(round.m_iNotation, 0, 4)];
    for (int tip = 0; tip < 3; ++tip) {
        // A wide character above 255 cannot be one byte, so it becomes '?'.
        const auto c = static_cast<unsigned>(notation[tip]);
        three[tip] = c < 256 ? static_cast<char>(c) : '?';
    }
}

void putwide(wxOutputStream& stream, const wxString& text) {
    // A failed conversion gives an empty buffer, and then nothing is written.
    const wxCharBuffer bytes = text.mb_str(wxConvLibc);
    if (bytes.length() > 0)
        stream.Write(bytes.data(), bytes.length());
}

} // namespace

wxString geteol(int style) {
    switch (style) {
    case 0:
    // Style 3, the comma text, shares CR LF with style 0.
    case 3:
        return wxT("\r\n");
    case 1:
        return wxT("\n");
    case 2:
        return wxT("\r");
    case 5:
        return wxString(wxUniChar(0x0E));
    default:
        return wxString();
    }
}

wxString getexporttypename(int type) {
    switch (type) {
    case 0:
        return _("Text File") + wxT(" Windows");
    case 1:
        return _("Text File") + wxT(" Unix");
    case 2:
        return _("Text File") + wxT(" Mac");
    case 3:
        return _("Text File with commas");
    case 4:
        return wxT("Totocalcio");
    case 5:
        return _("Totocalcio special");
    case 6:
        return _("Austrian System Champion");
    default:
        return wxString();
    }
}

const wxChar* getexporttypekey(int type) {
    // Any type outside 0..6 gets "nx".
    return type >= 0 && type < g_iExportTypes ? g_astrExportKeys[type] : wxT("nx");
}

const wxChar* getexporttypeextension(int type) {
    // Type 6 gives "pcs", types 4 and 5 give "col", and every other type gives "txt".
    return type == EXPORT_PCS ? wxT("pcs") : type == 4 || type == 5 ? wxT("col") : wxT("txt");
}

wxString maketextexportfilter() {
    const wxString text = _("Text File");
    wxString filter;
    // The dialog's entry index is taken as the export type, so the order here must stay that of
    // g_astrExportKeys.
    filter << text << wxT(" Windows (*.txt)|*.txt|") << text << wxT(" Unix (*.txt)|*.txt|") << text
           << wxT(" Mac (*.txt)|*.txt|");
    filter << _("Text File with commas") << wxT(" (*.txt)|*.txt|");
    filter << wxT("Totocalcio (*.col)|*.col|");
    filter << _("Totocalcio special") << wxT(" (*.col)|*.col");
    // The leading "|" separates this entry from the Totocalcio special one before it.
    filter << wxT("|") << _("Austrian System Champion") << wxT(" (*.pcs)|*.pcs");
    return filter;
}

int getpreselectedexporttype(const wxString& setting) {
    // A linear search; an unknown key falls through to type 0.
    for (int type = 0; type < g_iExportTypes; ++type)
        if (setting == g_astrExportKeys[type])
            return type;
    return 0;
}

const wxChar* getimporttypename(int type) {
    return type >= 1 && type <= 7 ? g_astrImportNames[type - 1] : wxT("nx");
}

// Returns true on failure so callers can chain calls with ||, which stops at the first failed
// element.
bool carvexml(wxOutputStream& stream, const wxString& name, const wxString& value, int mode,
              bool eol) {
    // A stream that has already failed gets nothing and reports failure at once.
    if (!stream.IsOk())
        return true;
    if (mode & 1) {
        stream.PutC('<');
        putwide(stream, name);
        stream.PutC('>');
    }
    // The stream is checked again before each part, so a failure midway writes nothing more.
    if ((mode & 2) && stream.IsOk())
        putwide(stream, value);
    if ((mode & 4) && stream.IsOk()) {
        stream.PutC('<');
        stream.PutC('/');
        putwide(stream, name);
        stream.PutC('>');
    }
    if (eol && stream.IsOk())
        putwide(stream, geteol(0));
    return !stream.IsOk();
}

int PoolsRound::getexportlineatrow(int row) const {
    const ExportRows rows = exportrows(*this);
    // Uses the same rows and key as the exports, so a row maps to the same line here as in the
    // file.
    return getlineatrow(row, rows.key, rows.remaining);
}

void PoolsRound::writetextfile(wxOutputStream& stream, int type) const {
    if (type == EXPORT_PCS) {
        writepcsfile(stream);
        return;
    }
    // Types 0 to 5 are the text formats; anything else writes nothing.
    if (type < 0 || type > 5)
        return;
    const bool totocalcio = type == 4 || type == 5;
    // These are the digits the Totocalcio import reads as a single tip each: 1 for tip 1, 2 for X,
    // 4 for tip 2.
    char three[3] = {'1', '2', '4'};
    if (!totocalcio)
        notationsymbols(*this, three);
    const TipSymbols symbols(*this, three);
    const ExportRows rows = exportrows(*this);
    // Converted once, so every line end costs only byte copies; style 5 is the single byte 0x0E.
    const std::string eol =
        static_cast<const char*>(geteol(g_aiExportEol[type]).mb_str(wxConvLibc));

    ExportBytes out(stream);
    if (totocalcio)
        out.put(eol);
    // For example, type 3 with two matches and a line tipped 1 and X in notation 1X2 gives "1,X"
    // followed by CR LF.
    for (int row = 0; row < rows.count; ++row) {
        const int line = getlineatrow(row, rows.key, rows.remaining);
        for (int m = 0; m < symbols.matches; ++m) {
            if (type == 3 && m > 0)
                out.put(',');
            out.put(symbols.symbol(m, line));
        }
        out.put(eol);
    }
    if (!totocalcio)
        return;
    // The count right-aligned in 14 places ("%*.d": no digit at all for 0), the line end, then
    // "0" and 13 blanks without a line end.
    char count[32];
    // For example, 5 lines give 13 blanks and "5"; 0 lines give 14 blanks.
    std::snprintf(count, sizeof count, "%*.*d", 14, 0, rows.count);
    out.put(count);
    out.put(eol);
    out.put('0');
    for (int i = 0; i < 13; ++i)
        out.put(' ');
}

// Stops at the first '-'; with no rows it returns false.
bool PoolsRound::hasmissingtips() const {
    const char three[3] = {'1', 'X', '2'};
    const TipSymbols symbols(*this, three);
    const ExportRows rows = exportrows(*this);
    for (int row = 0; row < rows.count; ++row) {
        const int line = getlineatrow(row, rows.key, rows.remaining);
        for (int m = 0; m < symbols.matches; ++m)
            if (symbols.symbol(m, line) == '-')
                return true;
    }
    return false;
}

// Each shown line must have all of its first five matches tipped and exactly 8 of the other 13.
// For example, a line tipping 5 and then 7 fails.
bool PoolsRound::checkpcsmatches() const {
    if (m_iMatchesInTips != 18)
        return false;
    const char three[3] = {'1', 'X', '2'};
    const TipSymbols symbols(*this, three);
    const ExportRows rows = exportrows(*this);
    for (int row = 0; row < rows.count; ++row) {
        const int line = getlineatrow(row, rows.key, rows.remaining);
        for (int m = 0; m < 5; ++m)
            if (symbols.symbol(m, line) == '-')
                return false;
        int chosen = 0;
        for (int m = 5; m < 18; ++m)
            chosen += symbols.symbol(m, line) != '-' ? 1 : 0;
        if (chosen != 8)
            return false;
    }
    return true;
}

void PoolsRound::writepcsfile(wxOutputStream& stream) const {
    const ExportRows rows = exportrows(*this);
    // Writes nothing at all for a failed stream or zero rows.
    if (!stream.IsOk() || rows.count <= 0)
        return;
    const char three[3] = {'1', 'X', '2'};
    const TipSymbols symbols(*this, three);

    // Mode 1 writes only the opening tag, and mode 7 writes tag, value and closing tag.
    if (carvexml(stream, wxT("oelg"), wxString(), 1, true) ||
        carvexml(stream, wxT("versionsNr"), wxT("2.0"), 7, true) ||
        carvexml(stream, wxT("wsArt"), wxT("24"), 7, true) ||
        carvexml(stream, wxT("tnDauer"), wxT("1"), 7, true))
        return;
    // The joker block is left out when the choice is 3 or no joker is allowed; the count per
    // ticket is written as the choice plus one.
    if (m_iJokerChoice != 3 && m_iMaximumJokers >= 1) {
        if (carvexml(stream, wxT("joker"), wxString(), 1, true) ||
            carvexml(stream, wxT("anzahlJokerProSchein"),
                     wxString::Format(wxT("%d"), m_iJokerChoice + 1), 7, true) ||
            carvexml(stream, wxT("maximaleJokerAnzahl"),
                     wxString::Format(wxT("%d"), m_iMaximumJokers), 7, true) ||
            carvexml(stream, wxT("joker"), wxString(), 4, true))
            return;
    }
    // For example, 30 lines at 13 per ticket give tickets of 13, 13 and 4 lines.
    const int perticket = std::clamp(m_iLinesPerTicket, 1, 13);
    // The element of a line is what carvexml writes for its opening tag, the tips and its closing
    // tag with the line end, put together once per line: ten thousand lines stay quick.
    std::string element;
    for (int first = 0; first < rows.count; first += perticket) {
        if (carvexml(stream, wxT("schein"), wxString(), 1, true))
            return;
        const int last = std::min(first + perticket, rows.count);
        for (int row = first; row < last; ++row) {
            const int line = getlineatrow(row, rows.key, rows.remaining);
            element = "<totoTipp>";
            for (int m = 0; m < symbols.matches; ++m) {
                if (m > 0)
                    element.push_back(',');
                element.push_back(symbols.symbol(m, line));
            }
            element += "</totoTipp>\r\n";
            // Writes the same bytes carvexml would for mode 7 with a line end, but in one Write.
            stream.Write(element.data(), element.size());
            if (!stream.IsOk())
                return;
        }
        if (carvexml(stream, wxT("schein"), wxString(), 4, true))
            return;
    }
    // The result is not checked because nothing follows the closing tag.
    carvexml(stream, wxT("oelg"), wxString(), 4, true);
}
