// The configuration file as outside input: every key written at exit comes back at start-up,
// and whatever else a file holds is brought into the ranges the program can use.
#include "configuration.h"
#include "recordinghost.h"
#include "safefilewriter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A configuration over the text of a file, reading texts as the program's own does.
std::unique_ptr<wxFileConfig> configof(const wxString& text) {
    // A configuration read from a stream has no file of its own, so textof must save it to a
    // stream. Environment expansion is off so that values such as $HOME come back as typed.
    wxStringInputStream in(text);
    auto config = std::make_unique<wxFileConfig>(in);
    config->SetExpandEnvVars(false);
    return config;
}

wxString textof(wxFileConfig& config) {
    wxStringOutputStream out;
    config.Save(out);
    return out.GetString();
}

// Gives an empty string when the key is missing.
wxString keyof(const wxString& text, const wxString& key) {
    wxString value;
    configof(text)->Read(key, &value);
    return value;
}

// Everything the start-up takes from the file.
struct Loaded {
    GeneralKeys general;
    AppOptions options;
    PDFFORMAT pdf;
    wxString ticketformat;
    // Set by readdefaultoptionkeys to the report for a lowered legacy tries value: index 0 for
    // unsuccessful tries, 1 for extra tries. Each stays empty when nothing was lowered.
    wxString notices[2];
};

// Reads in the start-up's order: general keys, settings, PDF keys, default options.
void loadfrom(wxConfigBase& config, Loaded& l) {
    // The version is read first because the settings bits are upgraded by it. The settings are
    // spread into the options before the option keys are read, because the condition values are
    // read in the scale the settings choose.
    readgeneralkeys(config, l.general);
    l.general.uiSettings = readsettingskey(config, l.general.iVersion);
    takeapplicationsettings(l.general.uiSettings, l.options);
    readpdfkeys(config, l.pdf);
    readdefaultoptionkeys(config, l.general.iVersion, l.general.uiSettings, l.options,
                          l.ticketformat, l.notices);
}

Loaded load(const wxString& text) {
    Loaded l;
    loadfrom(*configof(text), l);
    return l;
}

// Writes in the exit's order: default options, general keys with settings, PDF keys.
void saveto(wxConfigBase& config, Loaded& l) {
    writedefaultoptionkeys(config, l.options, l.ticketformat);
    // The settings are written through packsettingsmask, which folds the option flags into the
    // bits, so options changed since start-up reach the file.
    writegeneralkeys(config, l.general, packsettingsmask(l.general.uiSettings, l.options));
    writepdfkeys(config, l.pdf);
}

wxString save(Loaded& l) {
    // An empty text gives an empty configuration, so the saved text holds only the keys written
    // here.
    auto config = configof(wxEmptyString);
    saveto(*config, l);
    return textof(*config);
}

// Arrays become vectors so that gtest compares and prints them whole.
std::vector<int32_t> values(const int32_t* a, int n) {
    return std::vector<int32_t>(a, a + n);
}
std::vector<bool> values(const bool* a, int n) {
    return std::vector<bool>(a, a + n);
}

void expectsamepdf(const PDFFORMAT& a, const PDFFORMAT& b) {
    EXPECT_TRUE(arePDFFORMATsequal(&a, &b));
    // The margins are compared one by one as well, so a failure names which margin differs.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.adMargin[i], b.adMargin[i]) << "margin " << i;
}

// Every field away from its default, ranges in the given scale.
Loaded changedeverything(bool numbers) {
    Loaded l;
    AppOptions& o = l.options;
    o.iMatches = 11;
    o.iLines = 9999;
    o.iLinesPerTicket = 3;
    o.iRounds = 999;
    o.iUnsuccessfulTries = 99;
    o.iUpToDifference = 0;
    o.iExtraTries = 0;
    o.iSortMode = 2;
    const int32_t sortkeys[4] = {5, 1, 3, 0};
    std::copy(sortkeys, sortkeys + 4, o.aiSortKeys);
    o.iNotation = 4;
    o.iDisplay = 0x155;
    o.abConditionsOn[0] = o.abConditionsOn[2] = o.abConditionsOn[3] = true;
    for (int m = 0; m < 20; m += 3)
        o.abNoDuplicates[m] = false;
    const int32_t byNumbers[3][2] = {{0, 11}, {3, 4}, {10, 1}};
    const int32_t byRange[3][2] = {{0, 99}, {37, 1}, {100, 5}};
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 2; ++v) {
            // The numbers scale holds match counts, at most 11 here; the range scale holds
            // percents up to 100. The favourites take the same rows in reverse order, so a swap of
            // the two keys would show.
            o.aiConditions1X2[t][v] = numbers ? byNumbers[t][v] : byRange[t][v];
            o.aiConditionsFavourites[t][v] = numbers ? byNumbers[2 - t][v] : byRange[2 - t][v];
        }
    o.aiProbability[0] = numbers ? 251 : 0;
    o.aiProbability[1] = numbers ? 999 : 99;
    const int32_t limits[5] = {0, 11, 3, 4, 5};
    const int32_t order[5] = {4, 0, 3, 1, 2};
    std::copy(limits, limits + 5, o.aiLimitsOfEquals);
    std::copy(order, order + 5, o.aiPriorityOrder);
    o.bPoolingOn = true;
    o.abPooled[0] = o.abPooled[2] = o.abPooled[10] = o.abPooled[19] = true;
    o.iPooledCount = 3; // match 20 lies beyond the 11 matches
    o.iFloating = 2;
    o.iHeuristic = 4;

    // Edited and active flags are set alike, since both come back from the one settings bit.
    o.bShowBitmapsInMenus = o.bShowBitmapsInMenusActive = false;
    o.bFixedRandomSeed = o.bFixedRandomSeedActive = true;
    o.bMultiWindow = o.bMultiWindowActive = true;
    o.bNoProgressDisplay = true;
    o.bConditionsByNumbers = o.bConditionsByNumbersActive = numbers;
    o.bComplianceImmediately = false;
    o.bReprFavourites = o.bReprColoured = true;
    o.bExportSortedByTips = false;
    o.iColourStyle = 1;
    o.bPooledWithoutTimeLimit = true;
    o.bDecimalComma = true;

    l.general.iVersion = CONFIG_VERSION;
    l.general.strConfiguration = wxT("cfg 7");
    l.general.strLanguage = wxT("de");
    l.general.strHelpLanguage = wxT("fr");
    l.general.strTextFileFormat = wxT("Unix");
    l.general.strTextFileImport = wxT("Reversed Text File [310]");
    l.general.uiSettings = 1u << 4 | 1u << 25; // bits the program does not know

    PDFFORMAT& p = l.pdf;
    p.iPaperSize = 15;
    p.iOrientation = 1;
    p.iFontSize = 5;
    p.iColour = 0;
    p.iUnit = 3;
    p.adMargin[0] = 0;
    p.adMargin[1] = 12.5;
    p.adMargin[2] = 900;
    p.adMargin[3] = 0.1;
    p.bBestFit = p.bEnglishInstead = false;
    p.iReplacementChar = 24;
    p.abAllow[0] = p.abAllow[2] = false;
    p.iEncryption = 3;
    // Leading and trailing spaces, quotes, UTF-8 bytes, commas, a semicolon and a dollar sign must
    // all survive the round trip unchanged.
    p.astrInfo[0] = wxString::FromUTF8(" Titel \xc3\xa4 \"quoted\" ");
    p.astrInfo[1] = wxT("a,b;c");
    p.astrInfo[2] = wxT("Pay $HOME");
    p.astrInfo[3] = wxEmptyString;
    p.iHeader = 2;
    p.iFooter = 0;
    p.abFooterDetails[0] = true;
    p.abFooterDetails[3] = false;
    for (int i = 0; i < 12; i += 2)
        p.abContent[i] = false;

    // Spaces in the path must keep the value in one piece.
    l.ticketformat = wxT("/home/u/My Tickets/format 1.qpx");
    return l;
}

} // namespace

TEST(Configuration, EveryKeyComesBackAsWritten) {
    // Runs once per scale, since the condition values are written in the scale of the next start.
    for (const bool numbers : {false, true}) {
        SCOPED_TRACE(numbers ? "numbers scale" : "range scale");
        Loaded written = changedeverything(numbers);
        // A copy is kept before save, which takes the Loaded by non-const reference.
        const Loaded before = written;
        const Loaded read = load(save(written));

        EXPECT_EQ(read.options, before.options);
        EXPECT_EQ(read.ticketformat, before.ticketformat);
        expectsamepdf(read.pdf, before.pdf);
        EXPECT_EQ(read.general.iVersion, CONFIG_VERSION);
        EXPECT_EQ(read.general.strConfiguration, before.general.strConfiguration);
        EXPECT_EQ(read.general.strLanguage, before.general.strLanguage);
        EXPECT_EQ(read.general.strHelpLanguage, before.general.strHelpLanguage);
        EXPECT_EQ(read.general.strTextFileFormat, before.general.strTextFileFormat);
        EXPECT_EQ(read.general.strTextFileImport, before.general.strTextFileImport);
        // The settings come back as packsettingsmask built them from the old bits and the options.
        EXPECT_EQ(read.general.uiSettings,
                  packsettingsmask(before.general.uiSettings, before.options));
        // No legacy tries key was written, so no notice arises.
        EXPECT_TRUE(read.notices[0].empty() && read.notices[1].empty());
    }
}

TEST(Configuration, WithoutAFileStartsWithTheDefaultsAndWritesEveryKey) {
    // An empty text stands for a missing file: defaults throughout, version 0 and 'nx' in every
    // text key.
    Loaded l = load(wxEmptyString);
    EXPECT_EQ(l.options, AppOptions());
    expectsamepdf(l.pdf, PDFFORMAT());
    EXPECT_EQ(l.general.iVersion, 0);
    EXPECT_EQ(l.general.uiSettings, DEFAULT_SETTINGS);
    for (const wxString* text :
         {&l.general.strConfiguration, &l.general.strLanguage, &l.general.strHelpLanguage,
          &l.general.strTextFileFormat, &l.general.strTextFileImport})
        EXPECT_EQ(*text, wxT("nx"));
    EXPECT_TRUE(l.ticketformat.empty());

    // Saving the defaults must write every key the start-up reads, each checked by name below.
    const auto config = configof(save(l));
    for (const wxChar* key : {wxT("Games"),
                              wxT("Tips"),
                              wxT("TipsPerPage"),
                              wxT("Tries"),
                              wxT("Tilts217"),
                              wxT("Diff"),
                              wxT("ExtraTilts217"),
                              wxT("Sort"),
                              wxT("Sortoptions"),
                              wxT("0forX"),
                              wxT("Display"),
                              wxT("Ticketformat"),
                              wxT("ConditionsEnabled"),
                              wxT("ConditionsDuplicate"),
                              wxT("Conditions1X2"),
                              wxT("ConditionsFavorites"),
                              wxT("ConditionsProbability"),
                              wxT("ConditionsLimits"),
                              wxT("ConditionsOrder"),
                              wxT("PoolingEnabled"),
                              wxT("PoolingMatches"),
                              wxT("PoolingFloatingMatches"),
                              wxT("PoolingHeuristic"),
                              wxT("Version"),
                              wxT("Configuration"),
                              wxT("Language"),
                              wxT("HelpLanguage"),
                              wxT("Settings"),
                              wxT("PdfPapersize"),
                              wxT("PdfMargins"),
                              wxT("PdfUnsupported"),
                              wxT("PdfSecurity"),
                              wxT("PdfInfo0"),
                              wxT("PdfInfo1"),
                              wxT("PdfInfo2"),
                              wxT("PdfInfo3"),
                              wxT("PdfFH"),
                              wxT("PdfContent")})
        EXPECT_TRUE(config->HasEntry(key)) << key;
    EXPECT_EQ(config->ReadLong(wxT("Version"), 0), CONFIG_VERSION);
    EXPECT_EQ(config->ReadLong(wxT("Settings"), 0), long{DEFAULT_SETTINGS});
    // The text-file types are written only once one was used.
    EXPECT_FALSE(config->HasEntry(wxT("TextFileFormat")));
    EXPECT_FALSE(config->HasEntry(wxT("TextFileImport")));
}

TEST(Configuration, NumberKeysAreBroughtIntoTheirRanges) {
    struct Case {
        const char* file;
        int32_t AppOptions::*field;
        int32_t expected;
    };
    // The member pointer picks the option each case checks. A value outside its range is clamped
    // to the nearest end, while one that is not a number, or needs more than 32 bits, gives the
    // default of 13 matches. Display is taken as it stands, even negative.
    const Case cases[] = {
        {"Games=25", &AppOptions::iMatches, 20},
        {"Games=1", &AppOptions::iMatches, 2},
        {"Games=abc", &AppOptions::iMatches, 13},
        {"Games=99999999999", &AppOptions::iMatches, 13}, // beyond 32 bits: as if missing
        {"Tips=0", &AppOptions::iLines, 1},
        // The program's limit of lines, not the file format's 0x8FFFFFF.
        {"Tips=10000", &AppOptions::iLines, 10000},
        {"Tips=150994943", &AppOptions::iLines, MAX_DEFAULT_LINES},
        {"Tips=2147483647", &AppOptions::iLines, MAX_DEFAULT_LINES},
        {"TipsPerPage=1", &AppOptions::iLinesPerTicket, 2},
        {"TipsPerPage=15", &AppOptions::iLinesPerTicket, 14},
        {"Tries=0", &AppOptions::iRounds, 1},
        {"Tries=1001", &AppOptions::iRounds, 1000},
        {"Version=2170\nTilts217=1", &AppOptions::iUnsuccessfulTries, 2},
        {"Version=2170\nTilts217=101", &AppOptions::iUnsuccessfulTries, 100},
        {"Diff=-1", &AppOptions::iUpToDifference, 0},
        {"Diff=101", &AppOptions::iUpToDifference, 100},
        {"Version=2170\nExtraTilts217=-1", &AppOptions::iExtraTries, 0},
        {"Version=2170\nExtraTilts217=101", &AppOptions::iExtraTries, 100},
        {"Sort=3", &AppOptions::iSortMode, 2},
        {"Sort=-1", &AppOptions::iSortMode, 0},
        {"0forX=5", &AppOptions::iNotation, 4},
        {"Display=-5", &AppOptions::iDisplay, -5},
        {"PoolingHeuristic=5", &AppOptions::iHeuristic, 4},
        {"PoolingHeuristic=-1", &AppOptions::iHeuristic, 0},
        {"Settings=983040", &AppOptions::iColourStyle, 0}, // style bits 15: no such style
        {"Settings=589824", &AppOptions::iColourStyle, 0}, // style 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(load(c.file).options.*c.field, c.expected);
    }
}

TEST(Configuration, LegacyTriesAreLoweredWithANotice) {
    struct Case {
        const char* file;
        int32_t unsuccessful, extra;
        const char* notice0;
        const char* notice1;
    };
    // Files below version 2170 are read from the legacy keys Tilts and ExtraTilts. A value above
    // 10 is lowered to 10 with a notice, and ExtraTilts=20000 is reported as coming from 10000.
    // Raising Tilts=1 to 2 or keeping ExtraTilts=0 gives no notice. A 2150 file that has Tilts217
    // takes that value instead, and its ExtraTilts217 of 500 is clamped to 100 silently. A 2170
    // file ignores the legacy keys.
    const Case cases[] = {
        {"Version=2150\nTilts=40", 10, 10,
         "Default Options - 'Unsuccessful Tries': Value updated from 40 to 10", ""},
        {"Version=2150\nExtraTilts=20000", 10, 10, "",
         "Default Options - 'Extra Tries': Value updated from 10000 to 10"},
        {"Tilts217=-1\nTilts=12\nExtraTilts=11", 10, 10,
         "Default Options - 'Unsuccessful Tries': Value updated from 12 to 10",
         "Default Options - 'Extra Tries': Value updated from 11 to 10"},
        {"Version=2150\nTilts=1\nExtraTilts=0", 2, 0, "", ""},
        {"Version=2150\nTilts217=50\nTilts=40\nExtraTilts217=500", 50, 100, "", ""},
        {"Version=2170\nTilts=40\nExtraTilts=40", 10, 10, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded l = load(c.file);
        EXPECT_EQ(l.options.iUnsuccessfulTries, c.unsuccessful);
        EXPECT_EQ(l.options.iExtraTries, c.extra);
        EXPECT_EQ(l.notices[0], c.notice0);
        EXPECT_EQ(l.notices[1], c.notice1);

        ScopedRecordingHost recorder;
        // A notice counts when its text is not empty. logclampnotices must return whether any was
        // logged and must log exactly those, in order.
        const bool any = *c.notice0 || *c.notice1;
        EXPECT_EQ(logclampnotices(l.notices), any);
        std::vector<wxString> expected;
        for (const char* notice : {c.notice0, c.notice1})
            if (*notice)
                expected.emplace_back(notice);
        EXPECT_EQ(recorder.host.logs, expected);
    }
    // After the loop the status text is the one fixed line.
    EXPECT_EQ(clampedvaluesstatustext(), wxT("Default Options - Values updated"));
}

TEST(Configuration, MalformedListsGiveTheirDefaults) {
    using V = std::vector<int32_t>;
    // Sortoptions needs exactly four numbers: fewer, more or a non-number give all zeros. In a
    // list of four, each place is held to its own range, whose tops the sevens reveal as 5, 1, 3
    // and 0, and -1 becomes 0.
    const struct {
        const char* file;
        V sortkeys, limits, order;
    } cases[] = {
        {"Sortoptions=7,7,7,7", {5, 1, 3, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Sortoptions=-1,1,2,0", {0, 1, 2, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Sortoptions=1,1,1", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Sortoptions=1,1,1,1,1", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Sortoptions=1,x,1,1", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Version=2170\nConditionsOrder=0,1,1,3,4", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Version=2170\nConditionsOrder=0,1,2,3,9", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Version=2170\nConditionsOrder=4,3,2,1,-5",
         {0, 0, 0, 0},
         {2, 2, 2, 2, 2},
         {4, 3, 2, 1, 0}},
        {"Version=2170\nConditionsOrder=2,0,4,1,3", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {2, 0, 4, 1, 3}},
        {"Version=2170\nConditionsOrder=4,3,2,1", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        {"Version=2170\nGames=13\nConditionsLimits=1,25,-3,4,5",
         {0, 0, 0, 0},
         {1, 13, 0, 4, 5},
         {0, 1, 2, 3, 4}},
        {"Version=2170\nConditionsLimits=1,2", {0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}},
        // Older files had one limit for all kinds and no order; the new keys are not read.
        {"Version=2150\nGames=13\nConditionsLimit=30\nConditionsLimits=1,1,1,1,1\n"
         "ConditionsOrder=4,3,2,1,0",
         {0, 0, 0, 0},
         {13, 13, 13, 13, 13},
         {0, 1, 2, 3, 4}},
        {"Version=2150\nConditionsLimit=-2", {0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
    };
    // ConditionsOrder must be five numbers naming each of 0 to 4 once, or the order 0 to 4 is
    // kept; 4,3,2,1,-5 comes back as 4,3,2,1,0. ConditionsLimits needs five numbers, each held
    // between 0 and the number of matches (25 becomes 13, -3 becomes 0), or all stay 2. Files
    // below 2170 give all five limits the one ConditionsLimit, clamped the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const AppOptions o = load(c.file).options;
        EXPECT_EQ(values(o.aiSortKeys, 4), c.sortkeys);
        EXPECT_EQ(values(o.aiLimitsOfEquals, 5), c.limits);
        EXPECT_EQ(values(o.aiPriorityOrder, 5), c.order);
    }
}

TEST(Configuration, ConditionRangesAndProbabilitiesKeepOnlyValidValues) {
    using R = std::vector<int32_t>;
    // Each value takes a fixed-width field of the text, two characters for a range and three for a
    // probability. A field that is unreadable, out of the scale's range or missing gives the
    // scale's default, as zz, 65 and the missing last field do for the ranges. In the numbers
    // scale E, above the 13 matches, gives 0.
    const struct {
        const char* file;
        R ranges1x2, probability;
    } cases[] = {
        // Range scale: percent 0..100, default 100.
        {"Conditions1X2=\" 5 A65 0zz\"", {5, 10, 100, 0, 100, 100}, {100, 100}},
        {"ConditionsProbability=\"  5 64\"", {100, 100, 100, 100, 100, 100}, {5, 100}},
        {"ConditionsProbability=FFF  1", {100, 100, 100, 100, 100, 100}, {100, 1}},
        {"ConditionsProbability=\"-10 5x\"", {100, 100, 100, 100, 100, 100}, {0, 5}},
        {"ConditionsProbability=12345", {100, 100, 100, 100, 100, 100}, {100, 100}},
        // Numbers scale (Settings bit 6): matches 0..13, default 0; probabilities 0..1000.
        {"Settings=64\nGames=13\nConditions1X2=\" D E 0 1-1 2\"", {13, 0, 0, 1, 0, 2}, {0, 1000}},
        {"Settings=64\nConditionsProbability=3E8FFF", {0, 0, 0, 0, 0, 0}, {1000, 1000}},
        {"Settings=64\nConditionsProbability=\"  0  0\"", {0, 0, 0, 0, 0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const AppOptions o = load(c.file).options;
        // The 1X2 ranges are compared as one row of six through their first element.
        EXPECT_EQ(values(&o.aiConditions1X2[0][0], 6), c.ranges1x2);
        EXPECT_EQ(values(o.aiProbability, 2), c.probability);
    }
    // The favourites follow the same rules.
    const AppOptions favourites = load("ConditionsFavorites=\" 0646565\"").options;
    EXPECT_EQ(values(&favourites.aiConditionsFavourites[0][0], 6), (R{0, 100, 100, 100, 100, 100}));
}

TEST(Configuration, MasksOfMatchesAndKinds) {
    // A mask of -1 leaves every match unmarked, while the largest positive value marks all 20 and
    // 3 marks the first two.
    const AppOptions duplicatesoff = load("ConditionsDuplicate=-1").options;
    EXPECT_EQ(values(duplicatesoff.abNoDuplicates, 20), std::vector<bool>(20, false));
    const AppOptions duplicateswild = load("ConditionsDuplicate=2147483647").options;
    EXPECT_EQ(values(duplicateswild.abNoDuplicates, 20), std::vector<bool>(20, true));
    std::vector<bool> firsttwo(20, false);
    firsttwo[0] = firsttwo[1] = true;
    EXPECT_EQ(values(load("ConditionsDuplicate=3").options.abNoDuplicates, 20), firsttwo);

    EXPECT_EQ(values(load("ConditionsEnabled=5").options.abConditionsOn, 4),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(values(load("ConditionsEnabled=47").options.abConditionsOn, 4),
              std::vector<bool>(4, false)); // 32 at most: only bit 5

    // Pooling takes only the bits of PoolingMatches below the number of matches, and the floating
    // count is held at one less than the pooled count. So 7 with 2 matches pools 2 and floating 5
    // drops to 1; all 20 bits with 13 matches pool 13 with 12 floating; and bits 20 and 21 alone
    // pool none. PoolingEnabled reads 2 as on and -1 as off.
    const struct {
        const char* file;
        bool on;
        int32_t pooled, floating;
    } pooling[] = {
        {"PoolingEnabled=2\nGames=2\nPoolingMatches=7\nPoolingFloatingMatches=5", true, 2, 1},
        {"PoolingEnabled=-1\nPoolingMatches=-4\nPoolingFloatingMatches=3", false, 0, 0},
        {"PoolingMatches=3145728\nPoolingFloatingMatches=1", false, 0, 0}, // bits 20, 21 only
        {"Games=13\nPoolingMatches=1048575\nPoolingFloatingMatches=20", false, 13, 12},
    };
    for (const auto& c : pooling) {
        SCOPED_TRACE(c.file);
        const AppOptions o = load(c.file).options;
        EXPECT_EQ(o.bPoolingOn, c.on);
        EXPECT_EQ(o.iPooledCount, c.pooled);
        EXPECT_EQ(o.iFloating, c.floating);
    }
}

TEST(Configuration, SettingsAreUpgradedByVersion) {
    // A file without a version, or below 2122, has bits 7 and 14 added to its settings; one from
    // 2122 to 2149 gets bit 14 only; from 2150 on the bits are kept. Both -1 and 4294967295 read
    // as every bit set, while 2^32 or text gives the defaults.
    const struct {
        const char* file;
        uint32_t settings;
    } cases[] = {
        {"", DEFAULT_SETTINGS},
        {"Settings=1", 0x4081},
        {"Version=2121\nSettings=1", 0x4081},
        {"Version=2122\nSettings=1", 0x4001},
        {"Version=2149\nSettings=1", 0x4001},
        {"Version=2150\nSettings=1", 0x0001},
        {"Version=2170\nSettings=-1", 0xFFFFFFFF},
        {"Version=2170\nSettings=4294967295", 0xFFFFFFFF},
        {"Version=2170\nSettings=4294967296", DEFAULT_SETTINGS},
        {"Version=2170\nSettings=x", DEFAULT_SETTINGS},
        {"Version=5000\nSettings=1", 0x0001}, // a newer version reads as the newest known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(load(c.file).general.uiSettings, c.settings);
    }
    // A negative version reads as 0.
    EXPECT_EQ(load("Version=-3").general.iVersion, 0);
    EXPECT_EQ(load("Version=5000").general.iVersion, CONFIG_VERSION);
}

TEST(Configuration, SettingsBitsMapToTheirOptions) {
    const struct {
        int bit;
        bool AppOptions::*edited;
        bool AppOptions::*active;
    } bits[] = {
        {0, &AppOptions::bShowBitmapsInMenus, &AppOptions::bShowBitmapsInMenusActive},
        {2, &AppOptions::bFixedRandomSeed, &AppOptions::bFixedRandomSeedActive},
        {3, &AppOptions::bMultiWindow, &AppOptions::bMultiWindowActive},
        {5, &AppOptions::bNoProgressDisplay, nullptr},
        {6, &AppOptions::bConditionsByNumbers, &AppOptions::bConditionsByNumbersActive},
        {7, &AppOptions::bComplianceImmediately, nullptr},
        {12, &AppOptions::bReprFavourites, nullptr},
        {13, &AppOptions::bReprColoured, nullptr},
        {14, &AppOptions::bExportSortedByTips, nullptr},
        {20, &AppOptions::bPooledWithoutTimeLimit, nullptr},
        {24, &AppOptions::bDecimalComma, nullptr},
    };
    for (const auto& b : bits) {
        SCOPED_TRACE(b.bit);
        const AppOptions o =
            load(wxString::Format(wxT("Version=2170\nSettings=%ld"), 1L << b.bit)).options;
        for (const auto& other : bits) {
            EXPECT_EQ(o.*other.edited, other.bit == b.bit);
            if (other.active) {
                EXPECT_EQ(o.*other.active, other.bit == b.bit);
            }
        }
        AppOptions only;
        for (const auto& other : bits)
            only.*other.edited = other.bit == b.bit;
        // With settings 0, packsettingsmask must give back the one bit from the option alone.
        EXPECT_EQ(packsettingsmask(0, only), 1u << b.bit);
    }
    // The colour style sits from bit 16 up, so 65536 selects style 1.
    EXPECT_EQ(load("Version=2170\nSettings=65536").options.iColourStyle, 1);
}

TEST(Configuration, SettingsAreWrittenBackAsRead) {
    // Every known bit, bits 1 and 4 and two high bits nobody uses yet.
    const uint32_t all = 0x831170FF;
    const struct {
        uint32_t read, written;
    } cases[] = {
        {all, all},
        {0, 0},
        {DEFAULT_SETTINGS, DEFAULT_SETTINGS},
        {DEFAULT_SETTINGS | 0xF00, DEFAULT_SETTINGS}, // bits 8..11 are always cleared
        {0xF0000, 0},                                 // colour style 15 becomes the first style
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        // The settings go into and come out of the text as a signed 32-bit number, so 0x831170FF,
        // with bit 31 set, is written as a negative value.
        Loaded l =
            load(wxString::Format(wxT("Version=2170\nSettings=%d"), static_cast<int32_t>(c.read)));
        EXPECT_EQ(keyof(save(l), wxT("Settings")),
                  wxString::Format(wxT("%d"), static_cast<int32_t>(c.written)));
    }
}

TEST(Configuration, RangesAreWrittenInTheScaleOfTheNextStart) {
    using R = std::vector<int32_t>;
    const struct {
        bool activenumbers;
        R ranges, probability, rangeswritten, probabilitywritten;
    } cases[] = {
        // 13 matches, e = 13 / 3: a minimum of 2 matches is round((e - 2) / e x 100) = 54.
        {true, {2, 5, 13, 13, 4, 4}, {300, 450}, {54, 42, 0, 0, 8, 54}, {66, 47}},
        {false, {54, 42, 100, 0, 8, 54}, {66, 47}, {2, 5, 0, 9, 4, 4}, {299, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activenumbers ? "numbers to range" : "range to numbers");
        // Active and edited scale differ in each case, so save converts the conditions into the
        // edited scale, which the next load treats as active. Going to the range scale and back is
        // not exact: probability 300 is written as 66, and 66 comes back as 299.
        Loaded l;
        l.general.iVersion = CONFIG_VERSION;
        l.options.iMatches = 13;
        l.options.bConditionsByNumbersActive = c.activenumbers;
        l.options.bConditionsByNumbers = !c.activenumbers;
        std::copy(c.ranges.begin(), c.ranges.end(), &l.options.aiConditions1X2[0][0]);
        std::copy(c.ranges.begin(), c.ranges.end(), &l.options.aiConditionsFavourites[0][0]);
        std::copy(c.probability.begin(), c.probability.end(), l.options.aiProbability);
        // The next start reads them in the edited scale.
        const AppOptions o = load(save(l)).options;
        EXPECT_EQ(o.bConditionsByNumbersActive, !c.activenumbers);
        EXPECT_EQ(values(&o.aiConditions1X2[0][0], 6), c.rangeswritten);
        EXPECT_EQ(values(&o.aiConditionsFavourites[0][0], 6), c.rangeswritten);
        EXPECT_EQ(values(o.aiProbability, 2), c.probabilitywritten);
    }
}

TEST(Configuration, ProbabilityLimitsConvertBetweenScales) {
    // Converting from the numbers scale, the first limit maps 250 to 100 percent and 395 to 0; the
    // second maps 405 to 0 and 500 to 100. Going back, 100 percent gives the ends 0 and 1000, 0
    // percent gives 395 and 405, and 99 gives 251 and 499. With no change of scale the values pass
    // through unchanged.
    const struct {
        bool activenumbers, tonumbers;
        int32_t a, b, outa, outb;
    } cases[] = {
        {true, false, 250, 405, 100, 0}, {true, false, 251, 406, 99, 1},
        {true, false, 394, 499, 1, 99},  {true, false, 395, 500, 0, 100},
        {true, false, 300, 450, 66, 47}, {false, true, 100, 100, 0, 1000},
        {false, true, 0, 0, 395, 405},   {false, true, 99, 99, 251, 499},
        {false, true, 66, 47, 299, 450}, {true, true, 300, 450, 300, 450},
        {false, false, 66, 47, 66, 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.activenumbers << c.tonumbers << " " << c.a << "," << c.b);
        AppOptions o;
        o.bConditionsByNumbersActive = c.activenumbers;
        o.aiProbability[0] = c.a;
        o.aiProbability[1] = c.b;
        // The outputs start at -7 so that a value never written would show.
        int32_t out[2] = {-7, -7};
        convertprobabilitylimits(o, c.tonumbers, out);
        EXPECT_EQ(out[0], c.outa);
        EXPECT_EQ(out[1], c.outb);
    }
}

TEST(Configuration, TextFileTypesAreWrittenOnceUsed) {
    const struct {
        const char *current, *atstart;
        bool written;
    } cases[] = {
        {"nx", "nx", false},
        {"Unix", "nx", true},
        {"nx", "Mac", true}, // a used type is forgotten by writing "nx"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        GeneralKeys keys;
        // Of the three cases, nothing is written only when both the current and the start-up value
        // are 'nx'.
        keys.strTextFileFormat = keys.strTextFileImport = c.current;
        keys.strTextFileFormatAtStart = keys.strTextFileImportAtStart = c.atstart;
        auto config = configof(wxEmptyString);
        writegeneralkeys(*config, keys, 0);
        for (const wxChar* key : {wxT("TextFileFormat"), wxT("TextFileImport")}) {
            EXPECT_EQ(config->HasEntry(key), c.written) << key;
            if (c.written) {
                EXPECT_EQ(config->Read(key, wxEmptyString), c.current) << key;
            }
        }
    }
    const struct {
        const char* format;
        int code;
    } formats[] = {{"Windows", 0}, {"Unix", 1}, {"Mac", 2}, {"TotoCalcio", 0}, {"nx", 0}};
    for (const auto& f : formats)
        EXPECT_EQ(gettextfileformat(f.format), f.code) << f.format;
}

TEST(Configuration, CommaSeparatedUnsignedNumbers) {
    using U = std::vector<unsigned long>;
    constexpr unsigned long untouched = 9;
    constexpr unsigned long any = 99; // the failing piece is the library's conversion
    // A wrong number of pieces fails before anything is written. A piece that does not convert
    // fails after the pieces before it are stored, and the pieces after it are set to 0.
    const struct {
        const char* text;
        int n;
        bool ok;
        U out;
    } cases[] = {
        {"1,2,3", 3, true, {1, 2, 3}},
        {"0", 1, true, {0}},
        {"", 1, false, {untouched}},
        {"1,2", 3, false, {untouched, untouched, untouched}},
        {"1,2,3,4", 3, false, {untouched, untouched, untouched}},
        {"1,x,3", 3, false, {1, any, 0}},
        {"1,,3", 3, false, {1, any, 0}},
        {"1,2,3x", 3, false, {1, 2, any}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The output starts at 9 in every place, so written places can be told apart from
        // untouched ones.
        U out(c.n, untouched);
        EXPECT_EQ(commaseparatedstr2ULong(c.text, out.data(), c.n), c.ok);
        for (int i = 0; i < c.n; ++i) {
            if (c.out[i] != any) {
                EXPECT_EQ(out[i], c.out[i]) << i;
            }
        }
    }
}

TEST(Configuration, PdfKeysKeepFactoryValuesWhereTheTextIsWrong) {
    // Each key is a comma list of fixed length. A list that is too short, too long or not made of
    // numbers leaves all of that key's fields at the factory values. In a well-formed list each
    // field is checked on its own, so PdfPapersize=1,1,1,20,7 still changes the orientation.
    const struct {
        const char* file;
        void (*change)(PDFFORMAT&);
    } cases[] = {
        {"PdfPapersize=2159,2794,1,8,0",
         [](PDFFORMAT& f) {
             f.iPaperSize = 1; // Letter
             f.iOrientation = 1;
             f.iFontSize = 4;
             f.iColour = 0;
         }},
        {"PdfPapersize=1,1,1,20,7", [](PDFFORMAT& f) { f.iOrientation = 1; }},
        // A rotated paper is no choice of the PDF settings.
        {"PdfPapersize=2970,2100,0,7,1", [](PDFFORMAT& f) { f.iFontSize = 5; }},
        // 2^32 + 2159 by 2794 is no Letter paper.
        {"PdfPapersize=4294969455,2794,0,10,1", [](PDFFORMAT&) {}},
        {"PdfPapersize=2159,2794,1,8", [](PDFFORMAT&) {}},
        {"PdfMargins=1,9000,0,100,9001", [](PDFFORMAT& f) { f.iUnit = 1; }},
        {"PdfMargins=4,100,200,300,400",
         [](PDFFORMAT& f) {
             f.adMargin[0] = 10;
             f.adMargin[1] = 20;
             f.adMargin[2] = 30;
             f.adMargin[3] = 40;
         }},
        {"PdfMargins=1,2,3,4", [](PDFFORMAT&) {}},
        {"PdfUnsupported=1,8226",
         [](PDFFORMAT& f) {
             f.bBestFit = false;
             f.iReplacementChar = 24;
         }},
        {"PdfUnsupported=2,65", [](PDFFORMAT& f) { f.bEnglishInstead = false; }},
        {"PdfSecurity=5,4",
         [](PDFFORMAT& f) {
             f.abAllow[0] = false;
             f.abAllow[2] = false;
         }},
        {"PdfSecurity=0,3",
         [](PDFFORMAT& f) {
             std::fill(f.abAllow, f.abAllow + 4, false);
             f.iEncryption = 3;
         }},
        {"PdfSecurity=1,2,3", [](PDFFORMAT&) {}},
        {"PdfInfo0=\nPdfInfo3=kw",
         [](PDFFORMAT& f) {
             f.astrInfo[0] = wxEmptyString;
             f.astrInfo[3] = wxT("kw");
         }},
        {"PdfFH=3,1,15",
         [](PDFFORMAT& f) { std::fill(f.abFooterDetails, f.abFooterDetails + 4, true); }},
        {"PdfFH=0,3,0",
         [](PDFFORMAT& f) { std::fill(f.abFooterDetails, f.abFooterDetails + 4, false); }},
        {"PdfFH=2,0,8",
         [](PDFFORMAT& f) {
             f.iHeader = 2;
             f.iFooter = 0;
             f.abFooterDetails[0] = true;
             f.abFooterDetails[2] = f.abFooterDetails[3] = false;
         }},
        {"PdfFH=a,b,c", [](PDFFORMAT&) {}},
        {"PdfContent=2049",
         [](PDFFORMAT& f) { std::fill(f.abContent + 1, f.abContent + 11, false); }},
        {"PdfContent=", [](PDFFORMAT&) {}},
        {"PdfContent=12,", [](PDFFORMAT&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PDFFORMAT expected;
        // The case's changes are applied to a factory PDFFORMAT to build the expected one.
        c.change(expected);
        PDFFORMAT read;
        read.iUnit = 2; // reading starts from the factory values, not from what was there
        readpdfkeys(*configof(c.file), read);
        expectsamepdf(read, expected);
    }
}

// SetUp records XDG_CONFIG_HOME and the home folder. TearDown sets the variable back and removes
// both the XDG folder and the .config folder under home, with everything in them.
class ConfigurationFile : public testing::Test {
protected:
    void SetUp() override {
        wxGetEnv(wxT("XDG_CONFIG_HOME"), &m_xdg);
        m_home = wxGetHomeDir();
    }
    void TearDown() override {
        wxSetEnv(wxT("XDG_CONFIG_HOME"), m_xdg);
        wxFileName::Rmdir(m_xdg, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Rmdir(m_home + wxT("/.config"), wxPATH_RMDIR_RECURSIVE);
    }
    wxString m_xdg, m_home;
};

TEST_F(ConfigurationFile, IsMadeInTheUsersConfigurationFolder) {
    const struct {
        bool xdg;
        wxString file;
    } cases[] = {
        {true, m_xdg + wxT("/Quintiplex.conf")},
        {false, m_home + wxT("/.config/Quintiplex.conf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.xdg)
            wxSetEnv(wxT("XDG_CONFIG_HOME"), m_xdg);
        else
            wxUnsetEnv(wxT("XDG_CONFIG_HOME"));
        // The folder must not exist yet, so the file appearing shows the folder was made as well.
        ASSERT_FALSE(wxFileName::DirExists(wxFileName(c.file).GetPath()));
        std::unique_ptr<wxFileConfig> config(createconfiguration());
        // Writing one key gives the configuration something to write out.
        config->Write(wxT("Version"), 1L);
        // Destroying the configuration writes it out; only then is the file checked.
        config.reset();
        EXPECT_TRUE(wxFileName::FileExists(c.file));
    }
}

TEST_F(ConfigurationFile, KeepsTheFormatEditorsGroupAndTheUsersTexts) {
    wxFileName::Mkdir(m_xdg, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The file holds a text with $HOME, a path with $HOME and a FormatEditor group; the first two
    // must be read unexpanded.
    wxFile(m_xdg + wxT("/Quintiplex.conf"), wxFile::write)
        .Write(wxT("PdfInfo2=Pay $HOME\nTicketformat=$HOME/a.qpx\n"
                   "[FormatEditor]\nfile1=/data/b.qpx\nfile2=/data/a.qpx\n"));
    {
        std::unique_ptr<wxFileConfig> config(createconfiguration());
        Loaded l;
        loadfrom(*config, l);
        EXPECT_EQ(l.pdf.astrInfo[2], wxT("Pay $HOME"));
        EXPECT_EQ(l.ticketformat, wxT("$HOME/a.qpx"));

        wxFileHistory history(4);
        // The current path is moved away first, and loading and saving the history must both leave
        // it at /Elsewhere.
        config->SetPath(wxT("/Elsewhere"));
        loadformateditorhistory(*config, history);
        EXPECT_EQ(config->GetPath(), wxT("/Elsewhere"));
        // A history of four holds both entries, with file1 first.
        ASSERT_EQ(history.GetCount(), 2u);
        EXPECT_EQ(history.GetHistoryFile(0), wxT("/data/b.qpx"));

        // The new file goes first and the two loaded ones shift down, as file1 to file3 show after
        // the reload.
        history.AddFileToHistory(wxT("/data/c.qpx"));
        saveformateditorhistory(*config, history);
        EXPECT_EQ(config->GetPath(), wxT("/Elsewhere"));
        // Back at the root before saveto, since configuration keys are relative to the current
        // path.
        config->SetPath(wxT("/"));
        saveto(*config, l);
    }
    // A fresh configuration reads what the closed scope wrote at destruction.
    std::unique_ptr<wxFileConfig> config(createconfiguration());
    EXPECT_EQ(config->Read(wxT("PdfInfo2"), wxEmptyString), wxT("Pay $HOME"));
    EXPECT_EQ(config->Read(wxT("Ticketformat"), wxEmptyString), wxT("$HOME/a.qpx"));
    EXPECT_EQ(config->ReadLong(wxT("Version"), 0), CONFIG_VERSION);
    EXPECT_EQ(config->Read(wxT("FormatEditor/file1"), wxEmptyString), wxT("/data/c.qpx"));
    EXPECT_EQ(config->Read(wxT("FormatEditor/file2"), wxEmptyString), wxT("/data/b.qpx"));
    EXPECT_EQ(config->Read(wxT("FormatEditor/file3"), wxEmptyString), wxT("/data/a.qpx"));
}

// The file is replaced as a whole through a temporary file beside it: a write that fails at the
// last moment keeps the old file, and a folder in the file's place is left alone, with nothing
// beside it.
TEST_F(ConfigurationFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    wxFileName::Mkdir(m_xdg, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = m_xdg + wxT("/Quintiplex.conf");
    wxFile(path, wxFile::write).Write(wxT("Games=12\n"));
    // Counts files and folders, hidden ones included, below the XDG folder.
    auto entries = [this] {
        wxArrayString names;
        wxDir::GetAllFiles(m_xdg, &names, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        return names.size();
    };
    {
        wxLogNull quiet;
        // The hook refuses the rename, so Flush fails after the temporary file is written.
        SafeFileWriter::setbeforerename([](const wxString&) { return false; });
        std::unique_ptr<SafeFileConfig> config(createconfiguration());
        config->Write(wxT("Games"), 14L);
        EXPECT_FALSE(config->Flush());
        SafeFileWriter::setbeforerename({});
        // Writing 12 back after clearing the hook means any write when the configuration is
        // destroyed gives the same nine bytes as the old file, Games=12 and a newline, which the
        // size check expects.
        config->Write(wxT("Games"), 12L);
    }
    EXPECT_EQ(wxFileName::GetSize(path), 9u);
    EXPECT_EQ(entries(), 1u);

    ASSERT_TRUE(wxRemoveFile(path));
    // A folder now stands where the file was.
    ASSERT_TRUE(wxFileName::Mkdir(path));
    {
        wxLogNull quiet;
        std::unique_ptr<SafeFileConfig> config(createconfiguration());
        config->Write(wxT("Games"), 14L);
        EXPECT_FALSE(config->Flush());
    }
    EXPECT_TRUE(wxFileName::DirExists(path));
    EXPECT_EQ(entries(), 0u) << "no file anywhere below the configuration folder";
}

// A line whose key is empty is no entry: it is skipped without an assertion, the lines around
// it are read, and the next write leaves it out.
TEST_F(ConfigurationFile, LinesWithAnEmptyKeyAreSkipped) {
    wxFileName::Mkdir(m_xdg, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = m_xdg + wxT("/Quintiplex.conf");
    wxFile(path, wxFile::write)
        .Write(wxT("=\nGames=14\n  = 5\n\\ =x\n=Tips\nTips=30\n[Group]\n=\nKey=a=b\n"));
    // Static so that the captureless lambda, which converts to the plain function pointer
    // wxSetAssertHandler takes, can reach it. Cleared because it outlives each run.
    static std::vector<wxString> asserts;
    asserts.clear();
    // The previous handler is kept and set back once the configuration is gone, so later tests see
    // the usual handler.
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString& condition,
                              const wxString&) { asserts.push_back(condition); });
    {
        std::unique_ptr<SafeFileConfig> config(createconfiguration());
        EXPECT_EQ(config->ReadLong(wxT("Games"), 0), 14);
        EXPECT_EQ(config->ReadLong(wxT("Tips"), 0), 30);
        EXPECT_EQ(config->Read(wxT("Group/Key"), wxEmptyString), wxT("a=b"));
        EXPECT_FALSE(config->HasEntry(wxEmptyString));
        // GetNumberOfEntries counts only the root's entries, Games and Tips; the group's Key is
        // not counted.
        EXPECT_EQ(config->GetNumberOfEntries(), 2u);
    }
    wxSetAssertHandler(previous);
    // gtest streams the message only when the check fails, so front() is reached only when the
    // vector is not empty.
    EXPECT_TRUE(asserts.empty()) << asserts.front();
    wxString text;
    wxFile(path).ReadAll(&text);
    // On rewrite every blank-key line is gone, including the one with only an escaped space, and
    // Key keeps its value a=b whole.
    EXPECT_EQ(text, wxT("Games=14\nTips=30\n[Group]\nKey=a=b\n"));
}
