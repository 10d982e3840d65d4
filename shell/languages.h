#pragma once
// The languages the program can speak: the built-in table of ISO 639-1 codes with their English
// and native names, the languages found beside the program (a folder per code holding the
// message catalogs, and maybe a help book), their labels and the restart message. Plain
// functions over a folder, so that they run without a display.

#include <wx/string.h>

#include <cstdint>
#include <vector>

// One record of the built-in table.
struct LanguageInfo {
    wxString strCode;        // two lower-case letters
    wxString strEnglishName; // the language's English name
    wxString strNativeName;  // its own name; may be empty
};

// The table sorted by code (CmpLI).
typedef std::vector<LanguageInfo> LIArray;

// Plain comparison of the codes.
int CmpLI(const LanguageInfo& first, const LanguageInfo& second);
// The 186 records of the table, sorted.
const LIArray& languagetable();
// Position of the record with the same code, or -1.
int IndexEx(const LIArray& array, const LanguageInfo& record);

// One language the user can choose.
struct AvailableLanguage {
    wxString strName;        // display name: the native name, or the English one
    wxString strCode;        // the folder's name
    wxString strEnglishName; // set only when strName is the native name
    bool bHasHelp = false;
    int32_t iHelpIndex = 0; // position among the languages with help; 0 without help
};

// English first, then by code; equal codes compare equal.
int CmpLang(const AvailableLanguage& first, const AvailableLanguage& second);

// The languages beside the program and how many of them have help.
struct LanguageList {
    std::vector<AvailableLanguage> aLanguages; // sorted by CmpLang; English is index 0
    int32_t iCtHelpLanguages = 0;
};

// A book smaller than this is taken for no book.
constexpr long MIN_HELPBOOK_SIZE = 15000;

// English, and every sub-folder of the folder named exactly by a code of the table that holds
// both "wxstd.mo" and "qpl.mo"; it has help when its "qplhelp.htb" is at least 15000 bytes.
LanguageList scanlanguages(const wxString& folder);
// The index of the language whose code equals the code ignoring case, or -1.
int findlanguage(const LanguageList& list, const wxString& code);
// The label in the language dialogs: the display name and, when it differs, the English name in
// brackets.
wxString languagelabel(const AvailableLanguage& language);

// The English sentence that asks for a restart.
extern const wxString strRestartSentence;
// The restart message in the language of the code, through the catalogs now loaded: the
// translation of code + ": " + the sentence; the English sentence when there is none.
wxString restarttext(const wxString& code);
