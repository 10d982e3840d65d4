/*
 * Reads and writes the program's configuration: general keys, a 32-bit settings mask, the default
 * options of new documents, the default PDF settings and the format editor's file history.
 * SafeFileConfig loads the file's bytes and drops the lines whose key is empty. It hands the rest
 * to the library's file configuration, and on Flush it writes the whole saved text through
 * SafeFileWriter, but only when that text differs from the bytes last read or written.
 * readdefaultoptionkeys needs the Version and Settings values first, since they decide which
 * legacy keys and upgrades apply. Writing converts condition ranges and probability limits into
 * the scale the written settings bit will make active, so the next read finds them in the scale it
 * expects.
 */
#include "configuration.h"

#include "numbers.h"
#include "paperlist.h"
#include "safefilewriter.h"
#include "shellhost.h"

#include <wx/arrstr.h>
#include <wx/confbase.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <memory>

namespace {

// Default of the general text keys; writegeneralkeys leaves a text-file key out of the file while
// both its value and its start value still equal it.
constexpr wxChar NX[] = wxT("nx");

// Settings bits the program knows; bits 8..11 are always written as 0.
enum : uint32_t {
    SET_MENUBITMAPS = 1u << 0,
    SET_FIXEDSEED = 1u << 2,
    SET_MULTIWINDOW = 1u << 3,
    SET_NOPROGRESS = 1u << 5,
    SET_CONDITIONSBYNUMBERS = 1u << 6,
    SET_COMPLIANCE = 1u << 7,
    SET_CLEARED = 0xFu << 8,
    SET_REPRFAVOURITES = 1u << 12,
    SET_REPRCOLOURED = 1u << 13,
    SET_EXPORTSORTED = 1u << 14,
    // A four-bit field in bits 16..19 holding the colour style number; COLOURSTYLE_SHIFT moves it
    // down to bit 0.
    SET_COLOURSTYLE = 0xFu << 16,
    SET_POOLEDNOLIMIT = 1u << 20,
    SET_DECIMALCOMMA = 1u << 24,
};
constexpr int COLOURSTYLE_SHIFT = 16;

// Entries of the four sort-detail lists.
constexpr int32_t aiSortKeyCount[4] = {6, 2, 4, 1};

// A number the way the 32-bit reader of earlier versions took it: a text that is no number, or
// one beyond 32 bits, counts as missing.
int32_t readint32(wxConfigBase& config, const wxString& key, int32_t def) {
    // long holds the value before the range check, so where long is 64 bits wide a stored
    // 5000000000 gives def instead of being cut to 32 bits.
    long value = 0;
    if (!config.Read(key, &value) || value < INT32_MIN || value > INT32_MAX)
        return def;
    return static_cast<int32_t>(value);
}

int32_t readclamped(wxConfigBase& config, const wxString& key, int32_t def, int32_t lo,
                    int32_t hi) {
    // The clamp comes after the 32-bit check and applies to def too: with hi 100, a readable 500
    // gives 100.
    return std::clamp(readint32(config, key, def), lo, hi);
}

wxString readtext(wxConfigBase& config, const wxString& key, const wxString& def) {
    wxString text;
    // The library's Read fills in def when the key is missing.
    config.Read(key, &text, def);
    return text;
}

// Exactly n comma-separated signed numbers.
bool parseintlist(const wxString& text, long* out, int n) {
    // A '\0' escape character means no escaping, so every comma splits. A count other than n, or
    // any piece ToLong rejects, fails the whole list, and callers then fall back to their defaults
    // rather than take part of it.
    const wxArrayString pieces = wxSplit(text, wxT(','), wxT('\0'));
    if (static_cast<int>(pieces.size()) != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (!pieces[i].ToLong(&out[i]))
            return false;
    return true;
}

wxString joinints(const int32_t* values, int n) {
    wxString text;
    for (int i = 0; i < n; ++i) {
        if (i)
            text += wxT(',');
        text << values[i];
    }
    return text;
}

// Minimum and maximum of the three tips as two-digit hexadecimal pairs; a pair that is missing,
// no number or outside 0..maxvalue gives the default.
void readranges(const wxString& text, int32_t ranges[3][2], int32_t maxvalue, int32_t def) {
    for (size_t t = 0; t < 3; ++t)
        for (size_t v = 0; v < 2; ++v) {
            // Each tip takes four characters, minimum then maximum; the maximum of tip 1 starts at
            // 4*1 + 2*1 = 6. A text of 8 characters leaves the third tip at the defaults.
            const size_t pos = 4 * t + 2 * v;
            long value = def;
            // In numbers mode with 13 matches, a pair 0F (15) exceeds maxvalue and becomes def.
            if (text.length() < pos + 2 || !text.Mid(pos, 2).ToLong(&value, 16) || value < 0 ||
                value > maxvalue)
                value = def;
            ranges[t][v] = static_cast<int32_t>(value);
        }
}

wxString formatranges(const int32_t ranges[3][2]) {
    wxString text;
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 2; ++v)
            text += wxString::Format(wxT("%2X"), static_cast<unsigned>(ranges[t][v]));
    return text;
}

// Round as the conversion of the condition ranges does it: add a half and cut the fraction.
int32_t roundcut(double x) {
    // Truncation toward zero after adding the half: 53.85 becomes 54 and 1.99 becomes 2.
    return static_cast<int32_t>(x + 0.5);
}

// Brings the condition ranges into the scale that the edited settings will make active.
void convertconditionranges(AppOptions& o) {
    // When the edited scale equals the active one, the ranges are already in the scale that will
    // be written.
    if (o.bConditionsByNumbers == o.bConditionsByNumbersActive)
        return;
    // e is a third of the matches: with 13 matches e is 4.33 and n - e is 8.67.
    const double n = o.iMatches;
    const double e = n / 3;
    for (int32_t(*ranges)[2] : {o.aiConditions1X2, o.aiConditionsFavourites})
        for (int t = 0; t < 3; ++t) {
            int32_t& lo = ranges[t][0];
            int32_t& hi = ranges[t][1];
            if (o.bConditionsByNumbersActive) {
                // Numbers to percent: with 13 matches a minimum of 2 gives (4.33 - 2) / 4.33 * 100
                // = 53.85, cut to 54, and a maximum of 6 gives (8.67 - 6) / 8.67 * 100 = 30.8, cut
                // to 31. Clamping keeps values beyond e or n - e inside 0..100.
                lo = std::clamp(roundcut((e - lo) / e * 100), 0, 100);
                hi = std::clamp(roundcut((n - e - hi) / (n - e) * 100), 0, 100);
            } else {
                // Percent to numbers: a minimum of 54 gives 4.33 * 46 / 100 = 1.99, cut to 2, so
                // the example above comes back unchanged.
                lo = roundcut(e * (100 - lo) / 100);
                hi = roundcut((n - e) * (100 - hi) / 100);
            }
        }
}

// A legacy tries key ("Tilts", "ExtraTilts"): values above 10 were never meant and are lowered
// with a notice.
int32_t readlegacytries(wxConfigBase& config, const wxString& key, int32_t lo, int which,
                        wxString clampnotices[2]) {
    // The legacy key allows up to 10000 before the lowering, so a stored 500 is read whole,
    // reported as 500 and replaced by 10; a missing key gives 10 with no notice.
    const int32_t value = readclamped(config, key, 10, lo, 10000);
    if (value <= 10)
        return value;
    // Only the slot which names is set; the other notice stays as the caller had it.
    clampnotices[which] = clampnotice(which, value, 10);
    return 10;
}

uint32_t packbits(const bool* flags, int n) {
    uint32_t bits = 0;
    for (int i = 0; i < n; ++i)
        bits = bits << 1 | (flags[i] ? 1 : 0);
    return bits;
}

// The first flag is the highest of the n bits.
void unpackbits(unsigned long bits, bool* flags, int n) {
    for (int i = 0; i < n; ++i)
        flags[i] = (bits >> (n - 1 - i) & 1) != 0;
}

uint32_t maskof(const bool* flags, int n) {
    uint32_t mask = 0;
    for (int i = 0; i < n; ++i)
        if (flags[i])
            mask |= 1u << i;
    return mask;
}

void flagsof(uint32_t mask, bool* flags, int n) {
    for (int i = 0; i < n; ++i)
        flags[i] = (mask >> i & 1) != 0;
}

wxString withoutampersand(const wxString& text) {
    wxString plain = text;
    // Strips the mnemonic markers so a translated label reads plainly inside a notice.
    plain.Replace(wxT("&"), wxEmptyString);
    return plain;
}

} // namespace

void makeconfigurationfolder() {
    // Asks wxStandardPaths, so the file layout set by createconfiguration decides which folder
    // this is.
    const wxString folder = wxStandardPaths::Get().GetUserConfigDir();
    // wxPATH_MKDIR_FULL also makes missing parent folders; a failure is not reported here and only
    // surfaces later as Flush's write error.
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

namespace {

// The file's bytes; empty when there is no file or it cannot be read.
std::string readbytes(const wxString& path) {
    wxFFile file;
    std::string bytes;
    // Checking existence first keeps Open from logging an error for a file that does not exist
    // yet.
    if (!wxFileName::FileExists(path) || !file.Open(path, wxT("rb")))
        return bytes;
    char buffer[4096];
    // Reads 4 KiB at a time until Read returns no bytes.
    for (size_t got; (got = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    return bytes;
}

// The key of an entry line as the file configuration reads it: up to the first '=' that no
// backslash escapes, without trailing blanks and escaping backslashes.
bool hasemptykey(const wxString& line) {
    size_t at = 0;
    // Leading blanks are skipped first; a blank line, a comment (';' or '#') or a group ('[')
    // never counts as having an empty key.
    while (at < line.length() && wxIsspace(line[at]))
        ++at;
    if (at == line.length() || line[at] == wxT(';') || line[at] == wxT('#') || line[at] == wxT('['))
        return false;
    wxString key;
    for (; at < line.length() && line[at] != wxT('='); ++at) {
        // A backslash takes the next character literally, so an escaped '=' belongs to the key; a
        // line ending in a lone backslash stops the scan.
        if (line[at] == wxT('\\') && ++at == line.length())
            break;
        key += line[at];
    }
    // Reaching the end means no unescaped '=' was found.
    if (at == line.length())
        return false; // no '=': the library reports such a line itself
    // Trim drops trailing blanks, so a key made only of blanks counts as empty.
    key.Trim();
    return key.empty();
}

// The file's text for the file configuration, without the lines whose key is empty: the
// library cannot hold such an entry and stops at it, and such a line means nothing.
std::unique_ptr<wxInputStream> streamof(const std::string& bytes) {
    // wxConvAuto picks the encoding from a byte-order mark; otherwise it takes UTF-8 and falls
    // back to another encoding when the bytes are not valid UTF-8.
    const wxString text(bytes.data(), wxConvAuto(), bytes.size());
    wxString kept;
    size_t start = 0;
    while (start < text.length()) {
        // Lines are cut at '\n' only; a '\r' stays at the end of its line and goes to the library
        // unchanged.
        size_t end = text.find(wxT('\n'), start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.Mid(start, end - start);
        if (!hasemptykey(line))
            kept << line << wxT('\n');
        start = end + 1;
    }
    return std::make_unique<wxStringInputStream>(kept);
}

} // namespace

// Delegates so the bytes are read once and serve both the parsed configuration and m_strOnDisk.
SafeFileConfig::SafeFileConfig(const wxString& path) : SafeFileConfig(path, readbytes(path)) {}

// The file configuration's constructor reads the whole stream, which is destroyed at the end of
// this initialiser; the string stream supplies the kept text as UTF-8, which wxConvUTF8 decodes.
// m_strOnDisk keeps the raw bytes, dropped lines included, so a file that differs from what Save
// produces is rewritten at the first Flush.
SafeFileConfig::SafeFileConfig(const wxString& path, const std::string& bytes)
    : wxFileConfig(*streamof(bytes), wxConvUTF8), m_strPath(path), m_strOnDisk(bytes) {}

SafeFileConfig::~SafeFileConfig() {
    // Calling Flush here, while the object is still a SafeFileConfig, runs this class's override;
    // from the base destructor the virtual call would reach wxFileConfig's own version. A failure
    // is only logged.
    Flush();
}

bool SafeFileConfig::Flush(bool) {
    // Save writes the whole configuration, so the file is replaced as a whole and never patched.
    wxMemoryOutputStream out;
    if (!Save(out))
        return false;
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    const std::string text(static_cast<const char*>(buffer->GetBufferStart()),
                           static_cast<size_t>(out.GetLength()));
    // Unchanged text means no write at all, so a session that changed nothing leaves the file and
    // its modification time untouched.
    if (text == m_strOnDisk)
        return true;
    SafeFileWriter file(m_strPath);
    // After any failed step (opening, writing or committing) m_strOnDisk stays as it was, so the
    // next Flush compares against the old bytes and tries again.
    if (!file.isok() || !file.stream().WriteAll(text.data(), text.size()) || !file.commit()) {
        wxLogError(wxT("%s"), withcause(_("Can't write user configuration file."), file));
        return false;
    }
    // Recorded only after the commit succeeded.
    m_strOnDisk = text;
    return true;
}

bool SafeFileConfig::DeleteAll() {
    // Clears the keys in memory first; the file is removed only if it exists.
    wxFileConfig::DeleteAll();
    // A failed removal returns false and keeps m_strOnDisk, so a later Flush sees the empty text
    // differ and overwrites the file.
    if (wxFileName::FileExists(m_strPath) && !wxRemoveFile(m_strPath))
        return false;
    m_strOnDisk.clear();
    return true;
}

SafeFileConfig* createconfiguration() {
    // The layout must be set before the folder and the file name are asked for, since both derive
    // from it.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    makeconfigurationfolder();
    // Allocated with new; the caller owns it, and its destructor flushes.
    auto* config = new SafeFileConfig(
        wxFileConfig::GetLocalFileName(wxT("Quintiplex"), wxCONFIG_USE_LOCAL_FILE));
    // Texts are the user's own (descriptions, paths): a "$HOME" in them must stay as typed.
    config->SetExpandEnvVars(false);
    return config;
}

void readgeneralkeys(wxConfigBase& config, GeneralKeys& keys) {
    // A Version above CONFIG_VERSION is clamped down to it, and a missing one gives 0, so every
    // version check for older files applies.
    keys.iVersion = readclamped(config, wxT("Version"), 0, 0, CONFIG_VERSION);
    keys.strConfiguration = readtext(config, wxT("Configuration"), NX);
    keys.strLanguage = readtext(config, wxT("Language"), NX);
    keys.strHelpLanguage = readtext(config, wxT("HelpLanguage"), NX);
    // The AtStart copies keep the value found at start-up, which writegeneralkeys uses to decide
    // whether the key belongs in the file.
    keys.strTextFileFormat = keys.strTextFileFormatAtStart =
        readtext(config, wxT("TextFileFormat"), NX);
    keys.strTextFileImport = keys.strTextFileImportAtStart =
        readtext(config, wxT("TextFileImport"), NX);
}

void writegeneralkeys(wxConfigBase& config, const GeneralKeys& keys, uint32_t settings) {
    // Always the current version, whatever was read, since every key below is written in this
    // version's form.
    config.Write(wxT("Version"), static_cast<long>(CONFIG_VERSION));
    config.Write(wxT("Configuration"), keys.strConfiguration);
    config.Write(wxT("Language"), keys.strLanguage);
    // Written only once either value differs from NX, so a file that never had the key does not
    // gain one just by being saved.
    if (keys.strTextFileFormat != NX || keys.strTextFileFormatAtStart != NX)
        config.Write(wxT("TextFileFormat"), keys.strTextFileFormat);
    if (keys.strTextFileImport != NX || keys.strTextFileImportAtStart != NX)
        config.Write(wxT("TextFileImport"), keys.strTextFileImport);
    config.Write(wxT("HelpLanguage"), keys.strHelpLanguage);
    // As a signed 32-bit number, the form earlier versions wrote and read.
    config.Write(wxT("Settings"), static_cast<long>(static_cast<int32_t>(settings)));
}

// Only the exact names match; any other text, NX included, gives 0.
int gettextfileformat(const wxString& format) {
    if (format == wxT("Unix"))
        return 1;
    if (format == wxT("Mac"))
        return 2;
    return 0;
}

uint32_t readsettingskey(wxConfigBase& config, int32_t version) {
    uint32_t settings = DEFAULT_SETTINGS;
    long value = 0;
    // Earlier versions wrote the mask signed; both forms of 32 bits are taken.
    if (config.Read(wxT("Settings"), &value) && value >= INT32_MIN && value <= long{UINT32_MAX})
        settings = static_cast<uint32_t>(value);
    // A version up to 2121 gets both bits, one from 2122 to 2149 only SET_EXPORTSORTED; a file
    // without Version reads as 0 and gets both.
    if (version <= 2149)
        settings |= SET_EXPORTSORTED;
    if (version <= 2121)
        settings |= SET_COMPLIANCE | SET_EXPORTSORTED;
    return settings;
}

void takeapplicationsettings(uint32_t settings, AppOptions& options) {
    // The edited value and its Active copy both start from the file; the decimal comma has no
    // Active copy.
    options.bShowBitmapsInMenus = options.bShowBitmapsInMenusActive = settings & SET_MENUBITMAPS;
    options.bMultiWindow = options.bMultiWindowActive = settings & SET_MULTIWINDOW;
    options.bDecimalComma = settings & SET_DECIMALCOMMA;
}

uint32_t packsettingsmask(uint32_t asread, const AppOptions& o) {
    constexpr uint32_t known = SET_MENUBITMAPS | SET_FIXEDSEED | SET_MULTIWINDOW | SET_NOPROGRESS |
                               SET_CONDITIONSBYNUMBERS | SET_COMPLIANCE | SET_CLEARED |
                               SET_REPRFAVOURITES | SET_REPRCOLOURED | SET_EXPORTSORTED |
                               SET_COLOURSTYLE | SET_POOLEDNOLIMIT | SET_DECIMALCOMMA;
    // Bits outside known pass through from the file unchanged; every known bit is rebuilt from the
    // options alone.
    uint32_t settings = asread & ~known;
    const auto set = [&settings](bool on, uint32_t bit) {
        if (on)
            settings |= bit;
    };
    set(o.bShowBitmapsInMenus, SET_MENUBITMAPS);
    set(o.bFixedRandomSeed, SET_FIXEDSEED);
    set(o.bMultiWindow, SET_MULTIWINDOW);
    set(o.bNoProgressDisplay, SET_NOPROGRESS);
    set(o.bConditionsByNumbers, SET_CONDITIONSBYNUMBERS);
    set(o.bComplianceImmediately, SET_COMPLIANCE);
    set(o.bReprFavourites, SET_REPRFAVOURITES);
    set(o.bReprColoured, SET_REPRCOLOURED);
    set(o.bExportSortedByTips, SET_EXPORTSORTED);
    // The style is shifted into bits 16..19 and masked to them: style 1 gives 0x10000.
    settings |= (static_cast<uint32_t>(o.iColourStyle) << COLOURSTYLE_SHIFT) & SET_COLOURSTYLE;
    set(o.bPooledWithoutTimeLimit, SET_POOLEDNOLIMIT);
    set(o.bDecimalComma, SET_DECIMALCOMMA);
    return settings;
}

void readdefaultoptionkeys(wxConfigBase& config, int32_t version, uint32_t settings, AppOptions& o,
                           wxString& ticketformatfile, wxString clampnotices[2]) {
    // Fixed seed and conditions by numbers also set their Active copies;
    // bConditionsByNumbersActive then decides below how the stored ranges are read.
    o.bFixedRandomSeed = o.bFixedRandomSeedActive = settings & SET_FIXEDSEED;
    o.bNoProgressDisplay = settings & SET_NOPROGRESS;
    o.bConditionsByNumbers = o.bConditionsByNumbersActive = settings & SET_CONDITIONSBYNUMBERS;
    o.bComplianceImmediately = settings & SET_COMPLIANCE;
    o.bReprFavourites = settings & SET_REPRFAVOURITES;
    o.bReprColoured = settings & SET_REPRCOLOURED;
    o.bExportSortedByTips = settings & SET_EXPORTSORTED;
    // Four bits leave room for 16 styles, but only two have bitmaps: an unknown style is the
    // first one, as the View page shows it.
    o.iColourStyle = static_cast<int32_t>((settings & SET_COLOURSTYLE) >> COLOURSTYLE_SHIFT);
    if (o.iColourStyle > MAX_COLOUR_STYLE)
        o.iColourStyle = 0;
    o.bPooledWithoutTimeLimit = settings & SET_POOLEDNOLIMIT;

    // For files up to version 2169, the tries can fall back to the Tilts keys and the limits come
    // from the single ConditionsLimit key.
    const bool legacy = version <= 2169;
    o.iMatches = readclamped(config, wxT("Games"), 13, 2, 20);
    o.iLines = readclamped(config, wxT("Tips"), 20, 1, MAX_DEFAULT_LINES);
    o.iLinesPerTicket = readclamped(config, wxT("TipsPerPage"), 12, 2, 14);
    o.iRounds = readclamped(config, wxT("Tries"), 100, 1, 1000);
    if (legacy) {
        // A missing Tilts217 reads as -1 and falls back to the legacy Tilts key; a present one is
        // clamped to 2..100 like the current key.
        const int32_t tries = readint32(config, wxT("Tilts217"), -1);
        o.iUnsuccessfulTries = tries < 0 ? readlegacytries(config, wxT("Tilts"), 2, 0, clampnotices)
                                         : std::clamp(tries, 2, 100);
    } else {
        o.iUnsuccessfulTries = readclamped(config, wxT("Tilts217"), 10, 2, 100);
    }
    o.iUpToDifference = readclamped(config, wxT("Diff"), 5, 0, 100);
    if (legacy) {
        const int32_t tries = readint32(config, wxT("ExtraTilts217"), -1);
        // tries is at least 0 here, so only the upper bound is needed.
        o.iExtraTries = tries < 0 ? readlegacytries(config, wxT("ExtraTilts"), 0, 1, clampnotices)
                                  : std::min(tries, 100);
    } else {
        o.iExtraTries = readclamped(config, wxT("ExtraTilts217"), 10, 0, 100);
    }
    o.iSortMode = readclamped(config, wxT("Sort"), 0, 0, 2);

    // Sized for the five-entry lists read further down; Sortoptions uses the first four.
    long keys[5];
    // Each key is clamped to the length of its list: with counts 6, 2, 4 and 1, a stored 9 in the
    // first slot becomes 5 and the last slot is always 0. A malformed list resets all four to 0.
    if (parseintlist(readtext(config, wxT("Sortoptions"), wxT("0,0,0,0")), keys, 4))
        for (int i = 0; i < 4; ++i)
            o.aiSortKeys[i] =
                static_cast<int32_t>(std::clamp<long>(keys[i], 0, aiSortKeyCount[i] - 1));
    else
        std::fill(std::begin(o.aiSortKeys), std::end(o.aiSortKeys), 0);

    o.iNotation = readclamped(config, wxT("0forX"), 0, 0, 4);
    ticketformatfile = readtext(config, wxT("Ticketformat"), wxEmptyString);
    // Not clamped: any 32-bit value is taken, default 1023.
    o.iDisplay = readint32(config, wxT("Display"), 1023);

    // Flag i comes from bit i of the value.
    flagsof(static_cast<uint32_t>(readclamped(config, wxT("ConditionsEnabled"), 0, 0, 32)),
            o.abConditionsOn, 4);
    // The default 0xFFFFF sets all 20 flags; a negative value clears them all, and a larger one is
    // capped to the 20 bits.
    const int32_t duplicates = readint32(config, wxT("ConditionsDuplicate"), 0xFFFFF);
    flagsof(duplicates < 0 ? 0 : static_cast<uint32_t>(std::min(duplicates, 0xFFFFF)),
            o.abNoDuplicates, 20);

    // The ranges are stored in the scale that is active now.
    const bool numbers = o.bConditionsByNumbersActive;
    // In numbers mode a range is a count of matches, 0..iMatches with default 0; otherwise it is a
    // percentage, 0..100 with default 100.
    const int32_t rangemax = numbers ? o.iMatches : 100;
    const int32_t rangedef = numbers ? 0 : 100;
    readranges(readtext(config, wxT("Conditions1X2"), wxEmptyString), o.aiConditions1X2, rangemax,
               rangedef);
    readranges(readtext(config, wxT("ConditionsFavorites"), wxEmptyString),
               o.aiConditionsFavourites, rangemax, rangedef);
    const wxString probability = readtext(config, wxT("ConditionsProbability"), wxEmptyString);
    const int32_t probabilitymax = numbers ? 1000 : 100;
    // Exactly six characters: two three-digit hex fields, as writedefaultoptionkeys writes them
    // with %3X. wcstol skips the blanks of that padding, so '  0 64' gives 0 and 100, and a field
    // that is not hex gives 0 before clamping.
    if (probability.length() == 6) {
        for (int i = 0; i < 2; ++i) {
            const long value = std::wcstol(probability.Mid(3 * i, 3).wc_str(), nullptr, 16);
            o.aiProbability[i] = static_cast<int32_t>(std::clamp<long>(value, 0, probabilitymax));
        }
    } else {
        // Without a well-formed key the limits are 0 and 1000 in numbers mode, or 100 and 100
        // otherwise, which convertprobabilitylimits maps to 0 and 1000.
        o.aiProbability[0] = numbers ? 0 : 100;
        o.aiProbability[1] = probabilitymax;
    }

    if (legacy) {
        // The one legacy limit, clamped to the match count, applies to all five conditions.
        const int32_t limit = readclamped(config, wxT("ConditionsLimit"), 2, 0, o.iMatches);
        std::fill(std::begin(o.aiLimitsOfEquals), std::end(o.aiLimitsOfEquals), limit);
        // Legacy files carry no order, so the identity order 0..4 is used.
        for (int i = 0; i < 5; ++i)
            o.aiPriorityOrder[i] = i;
    } else {
        // Each limit is clamped to 0..iMatches; a malformed list gives 2 for all five.
        if (parseintlist(readtext(config, wxT("ConditionsLimits"), wxEmptyString), keys, 5))
            for (int i = 0; i < 5; ++i)
                o.aiLimitsOfEquals[i] =
                    static_cast<int32_t>(std::clamp<long>(keys[i], 0, o.iMatches));
        else
            std::fill(std::begin(o.aiLimitsOfEquals), std::end(o.aiLimitsOfEquals), 2);
        bool seen[5] = {};
        bool permutation =
            parseintlist(readtext(config, wxT("ConditionsOrder"), wxEmptyString), keys, 5);
        // Each entry is clamped into 0..4 and must not repeat: 4,3,2,1,0 is kept, while 0,1,1,3,4
        // stops at the second 1 and falls back to the identity order below, overwriting the
        // entries already set.
        for (int i = 0; permutation && i < 5; ++i) {
            const long kind = std::clamp<long>(keys[i], 0, 4);
            permutation = !seen[kind];
            seen[kind] = true;
            o.aiPriorityOrder[i] = static_cast<int32_t>(kind);
        }
        if (!permutation)
            for (int i = 0; i < 5; ++i)
                o.aiPriorityOrder[i] = i;
    }

    // Any positive value turns pooling on.
    o.bPoolingOn = readint32(config, wxT("PoolingEnabled"), 0) > 0;
    const int32_t pooled = readint32(config, wxT("PoolingMatches"), 0);
    flagsof(pooled < 0 ? 0 : static_cast<uint32_t>(pooled), o.abPooled, 20);
    // Only the first iMatches flags count: with 13 matches, flags beyond match 13 stay in abPooled
    // but are not counted.
    o.iPooledCount = static_cast<int32_t>(std::count(o.abPooled, o.abPooled + o.iMatches, true));
    // The floating count stays below the pooled count: with 3 pooled matches it is clamped to
    // 0..2, and with none it is 0 without reading the key.
    o.iFloating = o.iPooledCount == 0 ? 0
                                      : readclamped(config, wxT("PoolingFloatingMatches"), 0, 0,
                                                    o.iPooledCount - 1);
    o.iHeuristic = readclamped(config, wxT("PoolingHeuristic"), 0, 0, 4);
}

void writedefaultoptionkeys(wxConfigBase& config, AppOptions& o, const wxString& ticketformatfile) {
    // Converts o in place before anything is written, so the caller's options afterwards hold
    // ranges in the edited scale. The next read takes that scale as active through the settings
    // bit packsettingsmask builds from bConditionsByNumbers.
    convertconditionranges(o);
    // out may alias o.aiProbability, since the function reads both limits into locals before
    // writing either.
    convertprobabilitylimits(o, o.bConditionsByNumbers, o.aiProbability);

    config.Write(wxT("Games"), static_cast<long>(o.iMatches));
    config.Write(wxT("Tips"), static_cast<long>(o.iLines));
    config.Write(wxT("TipsPerPage"), static_cast<long>(o.iLinesPerTicket));
    config.Write(wxT("Tries"), static_cast<long>(o.iRounds));
    config.Write(wxT("Tilts217"), static_cast<long>(o.iUnsuccessfulTries));
    config.Write(wxT("Diff"), static_cast<long>(o.iUpToDifference));
    config.Write(wxT("ExtraTilts217"), static_cast<long>(o.iExtraTries));
    config.Write(wxT("Sort"), static_cast<long>(o.iSortMode));
    config.Write(wxT("Sortoptions"), joinints(o.aiSortKeys, 4));
    config.Write(wxT("0forX"), static_cast<long>(o.iNotation));
    config.Write(wxT("Display"), static_cast<long>(o.iDisplay));
    config.Write(wxT("Ticketformat"), ticketformatfile);
    // Flag i as bit i, the inverse of flagsof in the reader.
    config.Write(wxT("ConditionsEnabled"), static_cast<long>(maskof(o.abConditionsOn, 4)));
    config.Write(wxT("ConditionsDuplicate"), static_cast<long>(maskof(o.abNoDuplicates, 20)));
    config.Write(wxT("Conditions1X2"), formatranges(o.aiConditions1X2));
    config.Write(wxT("ConditionsFavorites"), formatranges(o.aiConditionsFavourites));
    // Six characters, the length readdefaultoptionkeys checks for; the largest value, 1000, is 3E8
    // and fits three hex digits.
    config.Write(wxT("ConditionsProbability"),
                 wxString::Format(wxT("%3X%3X"), static_cast<unsigned>(o.aiProbability[0]),
                                  static_cast<unsigned>(o.aiProbability[1])));
    config.Write(wxT("ConditionsLimits"), joinints(o.aiLimitsOfEquals, 5));
    config.Write(wxT("ConditionsOrder"), joinints(o.aiPriorityOrder, 5));
    config.Write(wxT("PoolingEnabled"), static_cast<long>(o.bPoolingOn ? 1 : 0));
    config.Write(wxT("PoolingMatches"), static_cast<long>(maskof(o.abPooled, 20)));
    config.Write(wxT("PoolingFloatingMatches"), static_cast<long>(o.iFloating));
    config.Write(wxT("PoolingHeuristic"), static_cast<long>(o.iHeuristic));
}

void convertprobabilitylimits(const AppOptions& o, bool tonumbers, int32_t out[2]) {
    int32_t a = o.aiProbability[0];
    int32_t b = o.aiProbability[1];
    // Numbers to percent: the minimum maps 250..394 onto 100..0 and the maximum maps 405..499 onto
    // 0..100, with values beyond the ends fixed at them; a minimum of 250 or less gives 100.
    if (o.bConditionsByNumbersActive && !tonumbers) {
        a = a <= 250 ? 100 : a > 394 ? 0 : div_arr(39500 - 100 * a, 145);
        b = b <= 405 ? 0 : b > 499 ? 100 : div_arr(100 * b - 40500, 95);
    } else if (!o.bConditionsByNumbersActive && tonumbers) {
        a = a == 100 ? 0 : div_arr(14500 - 145 * a, 100) + 250;
        b = b == 100 ? 1000 : div_arr(95 * b, 100) + 405;
    }
    // When the two scales already match, the limits are copied unchanged.
    out[0] = a;
    out[1] = b;
}

wxString clampnotice(int which, long found, long used) {
    // Labels are translated and stripped of their mnemonics so the notice names the page and field
    // as they read on screen.
    const wxString field =
        withoutampersand(which == 0 ? _("&Unsuccessful Tries") : _("E&xtra Tries"));
    // found and used are cast to int to match %d.
    return wxString::Format(_("%s - '%s': Value updated from %d to %d"),
                            withoutampersand(_("Default &Options")), field, static_cast<int>(found),
                            static_cast<int>(used));
}

wxString clampedvaluesstatustext() {
    return wxString::Format(_("%s - Values updated"), withoutampersand(_("Default &Options")));
}

bool logclampnotices(const wxString clampnotices[2]) {
    bool written = false;
    for (int i = 0; i < 2; ++i)
        if (!clampnotices[i].empty()) {
            logmessage(wxT("%s"), clampnotices[i]);
            written = true;
        }
    return written;
}

bool commaseparatedstr2ULong(const wxString& text, unsigned long* out, int n) {
    // Counting commas first means wxSplit yields exactly n pieces, so pieces[i] is always in
    // range; an empty text fails at once.
    if (text.empty() || n < 1 || static_cast<int>(text.Freq(wxT(','))) != n - 1)
        return false;
    // Cleared before parsing, so after a failure the entries from the bad piece onward are 0.
    std::fill(out, out + n, 0);
    const wxArrayString pieces = wxSplit(text, wxT(','), wxT('\0'));
    for (int i = 0; i < n; ++i)
        if (!pieces[i].ToULong(&out[i], 10))
            return false;
    return true;
}

void readpdfkeys(wxConfigBase& config, PDFFORMAT& format) {
    // Factory values first, so every key below that is missing or malformed leaves its fields at
    // them.
    sethardcodedpdfvalues(&format, -1);
    unsigned long v[5];

    // Width and height of the paper, then orientation, font size and colour.
    if (commaseparatedstr2ULong(readtext(config, wxT("PdfPapersize"), wxEmptyString), v, 5)) {
        if (v[0] <= INT_MAX && v[1] <= INT_MAX) {
            // The size is looked up as a paper id and then as an index into uiPS; an id of 0 or
            // one missing from the table keeps the factory paper.
            const unsigned id = static_cast<unsigned>(
                findpaperid(PlainSize{static_cast<int>(v[0]), static_cast<int>(v[1])}));
            const auto* found = std::find(std::begin(uiPS), std::end(uiPS), id);
            if (id != 0 && found != std::end(uiPS))
                format.iPaperSize = static_cast<int>(found - std::begin(uiPS));
        }
        // Anything but 1 is orientation 0, and anything but 0 is colour 1.
        format.iOrientation = v[2] == 1 ? 1 : 0;
        // The stored value counts down from 12: 12 gives index 0, 10 gives 2 and 7 gives 5; values
        // outside 7..12 keep the factory size.
        if (v[3] >= 7 && v[3] <= 12)
            format.iFontSize = 12 - static_cast<int>(v[3]);
        format.iColour = v[4] != 0 ? 1 : 0;
    }

    if (commaseparatedstr2ULong(readtext(config, wxT("PdfMargins"), wxEmptyString), v, 5)) {
        // Units 0..3 only; anything larger keeps the factory unit.
        if (v[0] < 4)
            format.iUnit = static_cast<int>(v[0]);
        // Margins are stored in tenths, so 125 becomes 12.5; one value above 9000 rejects all
        // four.
        if (std::all_of(v + 1, v + 5, [](unsigned long m) { return m <= 9000; }))
            for (int i = 0; i < 4; ++i)
                format.adMargin[i] = static_cast<double>(v[i + 1]) / 10;
    }

    if (commaseparatedstr2ULong(readtext(config, wxT("PdfUnsupported"), wxEmptyString), v, 2)) {
        // Bit 1 is best fit and bit 0 the English fallback, as writepdfkeys packs them.
        format.bBestFit = (v[0] & 2) != 0;
        format.bEnglishInstead = (v[0] & 1) != 0;
        // '?' is entry 0; a code that is not in the table leaves the index.
        for (int i = 0; i < PDF_REPLACEMENTCHARS; ++i)
            if (static_cast<unsigned long>(cReplacementChar[i]) == v[1])
                format.iReplacementChar = i;
    }

    if (commaseparatedstr2ULong(readtext(config, wxT("PdfSecurity"), wxEmptyString), v, 2)) {
        // The first flag is the highest of the four bits, matching packbits in writepdfkeys.
        unpackbits(v[0], format.abAllow, 4);
        if (v[1] < 4)
            format.iEncryption = static_cast<int>(v[1]);
    }

    for (int i = 0; i < 4; ++i) {
        wxString info;
        // Only keys present in the file replace the factory text; a present but empty key does
        // replace it.
        if (config.Read(wxString::Format(wxT("PdfInfo%d"), i), &info))
            format.astrInfo[i] = info;
    }

    if (commaseparatedstr2ULong(readtext(config, wxT("PdfFH"), wxEmptyString), v, 3)) {
        // Header and footer are taken together or not at all; the footer details are unpacked
        // either way.
        if (v[0] < 3 && v[1] <= 2) {
            format.iHeader = static_cast<int>(v[0]);
            format.iFooter = static_cast<int>(v[1]);
        }
        unpackbits(v[2], format.abFooterDetails, 4);
    }

    // One number holding 12 content flags, the first one highest.
    if (commaseparatedstr2ULong(readtext(config, wxT("PdfContent"), wxEmptyString), v, 1))
        unpackbits(v[0], format.abContent, 12);
}

void writepdfkeys(wxConfigBase& config, const PDFFORMAT& format) {
    // Indices are clamped before indexing the tables, so an out-of-range field still writes an
    // entry that exists.
    const int paper = std::clamp(format.iPaperSize, 0, PDF_PAPERS - 1);
    // The paper is written by its size, which readpdfkeys turns back into an index through
    // findpaperid.
    const PlainSize size = getpapersize(static_cast<int>(uiPS[paper]));
    const int fontsize = aiPdfFontSize[std::clamp(format.iFontSize, 0, PDF_FONTSIZES - 1)];
    config.Write(wxT("PdfPapersize"),
                 wxString::Format(wxT("%d,%d,%d,%d,%d"), size.width, size.height,
                                  format.iOrientation == 1 ? 1 : 0, fontsize,
                                  format.iColour != 0 ? 1 : 0));
    // Margins are written in tenths, rounded to the nearest: 12.54 becomes 125.
    config.Write(wxT("PdfMargins"), wxString::Format(wxT("%d,%ld,%ld,%ld,%ld"), format.iUnit,
                                                     std::lround(format.adMargin[0] * 10),
                                                     std::lround(format.adMargin[1] * 10),
                                                     std::lround(format.adMargin[2] * 10),
                                                     std::lround(format.adMargin[3] * 10)));
    // The replacement character is written as its code, which the reader looks up in the table
    // again.
    const int replacement = std::clamp(format.iReplacementChar, 0, PDF_REPLACEMENTCHARS - 1);
    config.Write(wxT("PdfUnsupported"),
                 wxString::Format(wxT("%d,%d"),
                                  (format.bBestFit ? 2 : 0) | (format.bEnglishInstead ? 1 : 0),
                                  static_cast<int>(cReplacementChar[replacement])));
    config.Write(wxT("PdfSecurity"),
                 wxString::Format(wxT("%d,%d"), static_cast<int>(packbits(format.abAllow, 4)),
                                  format.iEncryption));
    for (int i = 0; i < 4; ++i)
        config.Write(wxString::Format(wxT("PdfInfo%d"), i), format.astrInfo[i]);
    config.Write(wxT("PdfFH"),
                 wxString::Format(wxT("%d,%d,%d"), format.iHeader, format.iFooter,
                                  static_cast<int>(packbits(format.abFooterDetails, 4))));
    config.Write(wxT("PdfContent"),
                 wxString::Format(wxT("%d"), static_cast<int>(packbits(format.abContent, 12))));
}

namespace {

// Runs f with the format editor's group as the current one and restores the path after.
template <typename F> void informateditorgroup(wxConfigBase& config, F f) {
    // The caller's path is saved so the group change is not seen afterwards.
    const wxString path = config.GetPath();
    // An absolute path, so the group is the same whatever path was current.
    config.SetPath(wxT("/FormatEditor"));
    f();
    config.SetPath(path);
}

} // namespace

void loadformateditorhistory(wxConfigBase& config, wxFileHistory& history) {
    // wxFileHistory reads its entries from the current group, hence the switch.
    informateditorgroup(config, [&] { history.Load(config); });
}

void saveformateditorhistory(wxConfigBase& config, wxFileHistory& history) {
    informateditorgroup(config, [&] { history.Save(config); });
}
