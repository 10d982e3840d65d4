// The languages beside the program: the built-in table, which folders count as languages, their
// labels and order, and the restart message in the old and in the new language.
#include "languages.h"
#include "mofile.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <set>

namespace {

// A temporary folder under /tmp that tests fill with language folders; the destructor removes it
// with everything in it. If mkdtemp fails, the path stays empty.
class Folder {
public:
    Folder() {
        // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a writable
        // array and not a pointer to a literal.
        char path[] = "/tmp/qpl-lang-XXXXXX";
        if (mkdtemp(path))
            m_path = path;
    }
    ~Folder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    // Copying is deleted so that two objects never remove the same folder.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const wxString& path() const { return m_path; }
    // Names may hold further slashes, as in "de/qpl.mo", to reach files inside a language folder.
    wxString sub(const wxString& name) const { return m_path + wxT("/") + name; }
    // A language folder with the files named, each with some bytes; a book of the given size.
    void language(const wxString& code, bool wxstd, bool qpl, long book = -1) const {
        // Each catalog gets one byte. The book gets `book` bytes of 'b'; the default -1 writes no
        // book. For example, MIN_HELPBOOK_SIZE - 1 gives a book one byte too short.
        wxMkdir(sub(code));
        if (wxstd)
            wxFFile(sub(code + wxT("/wxstd.mo")), wxT("w")).Write(wxT("x"));
        if (qpl)
            wxFFile(sub(code + wxT("/qpl.mo")), wxT("w")).Write(wxT("x"));
        if (book >= 0)
            wxFFile(sub(code + wxT("/qplhelp.htb")), wxT("w")).Write(wxString(wxT('b'), book));
    }

private:
    wxString m_path;
};

// Collects the codes in list order, so that one EXPECT_EQ checks both which languages were found
// and their order.
std::vector<wxString> codes(const LanguageList& list) {
    std::vector<wxString> result;
    for (const AvailableLanguage& language : list.aLanguages)
        result.push_back(language.strCode);
    return result;
}

// Looks up a table row by its code alone and gives nullptr when IndexEx reports -1.
const LanguageInfo* record(const wxString& code) {
    const LIArray& table = languagetable();
    // The probe carries only the code; its two names are left empty.
    const int index = IndexEx(table, LanguageInfo{code, wxString(), wxString()});
    return index < 0 ? nullptr : &table[index];
}

} // namespace

// The table has 186 rows. Each row has a two-letter lower-case code and an English name. The rows
// are strictly ordered by CmpLI, and IndexEx finds every row at its own position.
TEST(LanguageTable, HoldsTheCodesSortedWithTheirNames) {
    const LIArray& table = languagetable();
    ASSERT_EQ(table.size(), 186u);
    std::set<wxString> unique;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].strCode.length(), 2u) << i;
        EXPECT_EQ(table[i].strCode, table[i].strCode.Lower()) << i;
        EXPECT_FALSE(table[i].strEnglishName.empty()) << table[i].strCode;
        // This checks that the lookup agrees with the table's order for every row, not just for
        // the sample rows below.
        EXPECT_EQ(IndexEx(table, table[i]), static_cast<int>(i)) << table[i].strCode;
        if (i > 0) {
            // A result strictly below zero also rules out two neighbours with the same code.
            EXPECT_LT(CmpLI(table[i - 1], table[i]), 0) << table[i].strCode;
        }
        unique.insert(table[i].strCode);
    }
    // The set checks uniqueness a second time without relying on CmpLI.
    EXPECT_EQ(unique.size(), 186u);
    EXPECT_EQ(IndexEx(table, LanguageInfo{wxT("xx"), wxString(), wxString()}), -1);
    // The lookup does not fold case: "DE" finds nothing although "de" is present.
    EXPECT_EQ(IndexEx(table, LanguageInfo{wxT("DE"), wxString(), wxString()}), -1);

    // These are sample rows with exact names. Two of them, cu and lu, have an empty native name,
    // which the label test relies on.
    const struct {
        const wchar_t* code;
        const wchar_t* english;
        const wchar_t* native;
    } telling[] = {
        {L"de", L"German", L"Deutsch"},
        {L"en", L"English", L"English"},
        {L"es", L"Spanish", L"español"},
        {L"fr", L"French", L"Français"},
        {L"hu", L"Hungarian", L"Magyar"},
        {L"it", L"Italian", L"Italiano"},
        {L"nl", L"Dutch", L"Nederlands"},
        {L"pt", L"Portuguese", L"Português"},
        {L"ru", L"Russian", L"русский язык"},
        {L"sv", L"Swedish", L"Svenska"},
        {L"ja", L"Japanese", L"日本語 (にほんご)"},
        {L"zh", L"Chinese", L"中文"},
        {L"mo", L"Moldavian", L"лимба молдовеняскэ"},
        {L"sh", L"Serbo-Croatian", L"Српскохрватски"},
        {L"cu", L"Church Slavic", L""},
        {L"lu", L"Luba-Katanga", L""},
    };
    for (const auto& each : telling) {
        const LanguageInfo* info = record(each.code);
        // ASSERT stops this case before the null pointer would be dereferenced.
        ASSERT_NE(info, nullptr) << each.code;
        EXPECT_EQ(info->strEnglishName, each.english);
        EXPECT_EQ(info->strNativeName, each.native);
    }
}

// Right-to-left native names are wrapped between U+202B (right-to-left embedding) and U+202C (pop
// directional formatting). A length above 2 makes sure there is a name between the marks.
TEST(LanguageTable, MarksRightToLeftNamesAndKnowsWhichNamesAreTheSame) {
    const std::set<wxString> righttoleft = {wxT("ar"), wxT("dv"), wxT("fa"), wxT("ha"),
                                            wxT("he"), wxT("ps"), wxT("ur"), wxT("yi")};
    const std::set<wxString> samename = {
        wxT("af"), wxT("ak"), wxT("bi"), wxT("en"), wxT("ho"), wxT("ia"), wxT("ie"), wxT("ig"),
        wxT("io"), wxT("kj"), wxT("kr"), wxT("oc"), wxT("rw"), wxT("tl"), wxT("tw"), wxT("vo")};
    for (const LanguageInfo& info : languagetable()) {
        const wxString& native = info.strNativeName;
        const bool marked = native.length() > 2 && native[0] == wxUniChar(0x202B) &&
                            native.Last() == wxUniChar(0x202C);
        EXPECT_EQ(marked, righttoleft.count(info.strCode) == 1) << info.strCode;
        // Exactly the codes listed have a native name equal to the English one; the label shows
        // such a name only once.
        EXPECT_EQ(native == info.strEnglishName, samename.count(info.strCode) == 1) << info.strCode;
    }
}

// A folder counts as a language only if it holds both wxstd.mo and qpl.mo and its code is in the
// table. English comes first and the rest follow in code order.
TEST(AvailableLanguages, AreTheFoldersWithBothCatalogs) {
    Folder folder;
    folder.language(wxT("fr"), true, true);
    folder.language(wxT("de"), true, true, MIN_HELPBOOK_SIZE);
    folder.language(wxT("it"), true, true, MIN_HELPBOOK_SIZE - 1);
    folder.language(wxT("cu"), true, true, MIN_HELPBOOK_SIZE + 1);
    folder.language(wxT("es"), false, true);  // only qpl.mo
    folder.language(wxT("pt"), true, false);  // only wxstd.mo
    folder.language(wxT("DE"), true, true);   // codes are compared exactly
    folder.language(wxT("xx"), true, true);   // no code of the table
    folder.language(wxT("en"), true, true);   // English is always there, once
    wxFFile(folder.sub(wxT("nl")), wxT("w")); // a file, not a folder

    const LanguageList list = scanlanguages(folder.path());
    EXPECT_EQ(codes(list),
              (std::vector<wxString>{wxT("en"), wxT("cu"), wxT("de"), wxT("fr"), wxT("it")}));
    ASSERT_EQ(list.aLanguages.size(), 5u);
    // The English book lies in the program folder itself: English always has help.
    const bool help[] = {true, true, true, false, false};
    // The help index counts only languages with help: en 0, cu 1, de 2. Languages without help
    // keep 0.
    const int helpindex[] = {0, 1, 2, 0, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list.aLanguages[i].bHasHelp, help[i]) << i;
        EXPECT_EQ(list.aLanguages[i].iHelpIndex, helpindex[i]) << i;
    }
    EXPECT_EQ(list.iCtHelpLanguages, 3);

    EXPECT_EQ(languagelabel(list.aLanguages[0]), wxT("English"));
    EXPECT_EQ(languagelabel(list.aLanguages[1]), wxT("Church Slavic"));
    // The list entry's English name is empty, yet the label above still reads "Church Slavic".
    EXPECT_EQ(list.aLanguages[1].strEnglishName, wxString());
    // When both names exist, the label is the native name followed by the English name in
    // parentheses.
    EXPECT_EQ(languagelabel(list.aLanguages[2]), wxT("Deutsch (German)"));
    EXPECT_EQ(languagelabel(list.aLanguages[3]), wxString::FromUTF8("Français (French)"));

    // Unlike the folder scan, findlanguage ignores case, so "DE" finds de at index 2. es gives -1
    // because its folder lacked wxstd.mo.
    EXPECT_EQ(findlanguage(list, wxT("DE")), 2);
    EXPECT_EQ(findlanguage(list, wxT("it")), 4);
    EXPECT_EQ(findlanguage(list, wxT("es")), -1);
    EXPECT_EQ(findlanguage(list, wxT("nx")), -1);
}

TEST(AvailableLanguages, AreEnglishAloneWithoutFolders) {
    Folder empty;
    // An empty folder and a folder that does not exist both give English alone, with its one help
    // book.
    for (const wxString& folder : {empty.path(), empty.sub(wxT("missing"))}) {
        const LanguageList list = scanlanguages(folder);
        ASSERT_EQ(codes(list), std::vector<wxString>{wxT("en")});
        EXPECT_EQ(list.iCtHelpLanguages, 1);
    }
}

TEST(AvailableLanguages, ShowSameNamesOnce) {
    Folder folder;
    folder.language(wxT("oc"), true, true);
    folder.language(wxT("ar"), true, true);
    const LanguageList list = scanlanguages(folder.path());
    ASSERT_EQ(codes(list), (std::vector<wxString>{wxT("en"), wxT("ar"), wxT("oc")}));
    // Occitan's native and English names are the same, so the label has no parenthesis.
    EXPECT_EQ(languagelabel(list.aLanguages[2]), wxT("Occitan"));
    // Only the ending is checked, because the native part carries the direction marks.
    EXPECT_TRUE(languagelabel(list.aLanguages[1]).EndsWith(wxT(" (Arabic)")));
}

TEST(RestartText, SaysItInTheCatalogsLanguageOrInEnglish) {
    // Without installed translations, the English sentence comes back unchanged.
    EXPECT_EQ(restarttext(wxT("de")), strRestartSentence) << "no catalogs loaded";

    Folder folder;
    wxMkdir(folder.sub(wxT("de")));
    // The catalog's only key is the English sentence with "de: " in front. The test expects
    // restarttext to ask for the sentence under its language's prefix.
    ASSERT_TRUE(writemofile(folder.sub(wxT("de/qpl.mo")),
                            {{wxT("de: ") + strRestartSentence, wxT("Bitte neu starten.")}}));
    // This makes wx search the temporary folder for the de catalog.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder.path());
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    // The language has to be set before AddCatalog, which loads the catalog for the current
    // language.
    translations->SetLanguage(wxT("de"));
    ASSERT_TRUE(translations->AddCatalog(wxT("qpl")));

    EXPECT_EQ(restarttext(wxT("de")), wxT("Bitte neu starten."));
    // The catalog lacks the French sentence: the English one stands in.
    EXPECT_EQ(restarttext(wxT("fr")), strRestartSentence);
    // Set deletes the translations it holds, and nothing stays installed for later tests.
    wxTranslations::Set(nullptr);
}
