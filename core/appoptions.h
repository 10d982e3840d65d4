#pragma once
// The application's options as the engine sees them: the default options new documents copy and
// the settings bits the calculation and the analysis obey. The shell reads them from the
// configuration and hands them to the engine through the host; tests fill them directly.

#include <cstdint>

struct AppOptions {
    // Default options of new documents.
    int32_t iMatches = 13;                // "Games", 2..20
    int32_t iLines = 20;                  // "Tips", 1..0x8FFFFFF
    int32_t iLinesPerTicket = 12;         // "TipsPerPage", 2..14
    int32_t iRounds = 100;                // "Tries", 1..1000
    int32_t iUnsuccessfulTries = 10;      // "Tilts217", 2..100
    int32_t iUpToDifference = 5;          // "Diff", 0..100
    int32_t iExtraTries = 10;             // "ExtraTilts217", 0..100
    int32_t iSortMode = 0;                // "Sort", 0..2
    int32_t aiSortKeys[4] = {0, 0, 0, 0}; // "Sortoptions"
    int32_t iNotation = 0;                // "0forX", 0..4
    int32_t iDisplay = 1023;              // "Display", bit i shows item i of the main page
    bool abConditionsOn[4] = {false, false, false, false}; // "ConditionsEnabled"
    bool abNoDuplicates[20] = {true, true, true, true, true, true, true, true, true, true,
                               true, true, true, true, true, true, true, true, true, true};
    // Minimum and maximum per tip 1, X, 2 and per favourite, neutral, outsider; numbers of
    // matches or tolerances in percent, after the active conditions scale.
    int32_t aiConditions1X2[3][2] = {{100, 100}, {100, 100}, {100, 100}};
    int32_t aiConditionsFavourites[3][2] = {{100, 100}, {100, 100}, {100, 100}};
    int32_t aiProbability[2] = {100, 100}; // lower, upper limit in the same scale
    int32_t aiLimitsOfEquals[5] = {2, 2, 2, 2, 2};
    int32_t aiPriorityOrder[5] = {0, 1, 2, 3, 4};
    bool bPoolingOn = false;
    bool abPooled[20] = {};
    int32_t iFloating = 0;
    int32_t iHeuristic = 0;
    int32_t iPooledCount = 0; // pooled flags among the first iMatches

    // Settings bits. Options that act only after a restart have an edited and an active copy;
    // the program obeys the active one.
    bool bShowBitmapsInMenus = true, bShowBitmapsInMenusActive = true;     // bit 0
    bool bFixedRandomSeed = false, bFixedRandomSeedActive = false;         // bit 2
    bool bMultiWindow = false, bMultiWindowActive = false;                 // bit 3
    bool bNoProgressDisplay = false;                                       // bit 5
    bool bConditionsByNumbers = false, bConditionsByNumbersActive = false; // bit 6
    bool bComplianceImmediately = true;                                    // bit 7
    bool bReprFavourites = false;                                          // bit 12
    bool bReprColoured = false;                                            // bit 13
    bool bExportSortedByTips = true;                                       // bit 14
    int32_t iColourStyle = 0;                                              // bits 16..19
    bool bPooledWithoutTimeLimit = false;                                  // bit 20
    bool bDecimalComma = false;                                            // bit 24

    bool operator==(const AppOptions&) const = default;
};
