#include "languages.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>

namespace {

struct LanguageRecord {
    const wchar_t* code;
    const wchar_t* english;
    const wchar_t* native;
    bool righttoleft;
};

// Every ISO 639-1 code the program knows, in code order.
constexpr LanguageRecord g_aLanguageRecords[] = {
    {L"aa", L"Afar", L"Afaraf", false},
    {L"ab", L"Abkhazian", L"Аҧсуа", false},
    {L"ae", L"Avestan", L"avesta", false},
    {L"af", L"Afrikaans", L"Afrikaans", false},
    {L"ak", L"Akan", L"Akan", false},
    {L"am", L"Amharic", L"አማርኛ", false},
    {L"an", L"Aragonese", L"Aragonés", false},
    {L"ar", L"Arabic", L"العربية", true},
    {L"as", L"Assamese", L"অসমীয়া", false},
    {L"av", L"Avaric", L"авар мацӀ", false},
    {L"ay", L"Aymara", L"aymar aru", false},
    {L"az", L"Azerbaijani", L"azərbaycan dili", false},
    {L"ba", L"Bashkir", L"башҡорт теле", false},
    {L"be", L"Belarusian", L"Беларуская", false},
    {L"bg", L"Bulgarian", L"български език", false},
    {L"bh", L"Bihari", L"भोजपुरी", false},
    {L"bi", L"Bislama", L"Bislama", false},
    {L"bm", L"Bambara", L"bamanankan", false},
    {L"bn", L"Bengali", L"বাংলা", false},
    {L"bo", L"Tibetan", L"བོད་ཡིག", false},
    {L"br", L"Breton", L"brezhoneg", false},
    {L"bs", L"Bosnian", L"bosanski jezik", false},
    {L"ca", L"Catalan", L"Català", false},
    {L"ce", L"Chechen", L"нохчийн мотт", false},
    {L"ch", L"Chamorro", L"Chamoru", false},
    {L"co", L"Corsican", L"corsu", false},
    {L"cr", L"Cree", L"ᓀᐦᐃᔭᐍᐏᐣ", false},
    {L"cs", L"Czech", L"česky", false},
    {L"cu", L"Church Slavic", L"", false},
    {L"cv", L"Chuvash", L"чӑваш чӗлхи", false},
    {L"cy", L"Welsh", L"Cymraeg", false},
    {L"da", L"Danish", L"dansk", false},
    {L"de", L"German", L"Deutsch", false},
    {L"dv", L"Divehi", L"ދިވެހި", true},
    {L"dz", L"Dzongkha", L"རྫོང་ཁ", false},
    {L"ee", L"Ewe", L"Eʋegbe", false},
    {L"el", L"Greek", L"Ελληνικά", false},
    {L"en", L"English", L"English", false},
    {L"eo", L"Esperanto", L"esperanto", false},
    {L"es", L"Spanish", L"español", false},
    {L"et", L"Estonian", L"eesti keel", false},
    {L"eu", L"Basque", L"euskara", false},
    {L"fa", L"Persian", L"فارسی", true},
    {L"ff", L"Fulah", L"Fulfulde", false},
    {L"fi", L"Finnish", L"suomi", false},
    {L"fj", L"Fijian", L"vosa Vakaviti", false},
    {L"fo", L"Faroese", L"føroyskt", false},
    {L"fr", L"French", L"Français", false},
    {L"fy", L"Western Frisian", L"Frysk", false},
    {L"ga", L"Irish", L"Gaeilge", false},
    {L"gd", L"Scottish Gaelic", L"Gàidhlig", false},
    {L"gl", L"Galician", L"Galego", false},
    {L"gn", L"Guarani", L"Avañe'ẽ", false},
    {L"gu", L"Gujarati", L"ગુજરાતી", false},
    {L"gv", L"Manx", L"Gaelg", false},
    {L"ha", L"Hausa", L"هَوُسَ", true},
    {L"he", L"Hebrew", L"עברית", true},
    {L"hi", L"Hindi", L"हिन्दी", false},
    {L"ho", L"Hiri Motu", L"Hiri Motu", false},
    {L"hr", L"Croatian", L"hrvatski", false},
    {L"ht", L"Haitian", L"Kreyòl ayisyen", false},
    {L"hu", L"Hungarian", L"Magyar", false},
    {L"hy", L"Armenian", L"Հայերեն", false},
    {L"hz", L"Herero", L"Otjiherero", false},
    {L"ia", L"Interlingua", L"Interlingua", false},
    {L"id", L"Indonesian", L"Bahasa Indonesia", false},
    {L"ie", L"Interlingue", L"Interlingue", false},
    {L"ig", L"Igbo", L"Igbo", false},
    {L"ii", L"Sichuan Yi", L"ꆇꉙ", false},
    {L"ik", L"Inupiaq", L"Iñupiaq", false},
    {L"io", L"Ido", L"Ido", false},
    {L"is", L"Icelandic", L"Íslenska", false},
    {L"it", L"Italian", L"Italiano", false},
    {L"iu", L"Inuktitut", L"ᐃᓄᒃᑎᑐᑦ", false},
    {L"ja", L"Japanese", L"日本語 (にほんご)", false},
    {L"jv", L"Javanese", L"basa Jawa", false},
    {L"ka", L"Georgian", L"ქართული", false},
    {L"kg", L"Kongo", L"KiKongo", false},
    {L"ki", L"Kikuyu", L"Gĩkũyũ", false},
    {L"kj", L"Kuanyama", L"Kuanyama", false},
    {L"kk", L"Kazakh", L"Қазақ тілі", false},
    {L"kl", L"Kalaallisut", L"kalaallisut", false},
    {L"km", L"Khmer", L"ភាសាខ្មែរ", false},
    {L"kn", L"Kannada", L"ಕನ್ನಡ", false},
    {L"ko", L"Korean", L"한국어", false},
    {L"kr", L"Kanuri", L"Kanuri", false},
    {L"ks", L"Kashmiri", L"कश्मीरी", false},
    {L"ku", L"Kurdish", L"Kurdî", false},
    {L"kv", L"Komi", L"коми кыв", false},
    {L"kw", L"Cornish", L"Kernewek", false},
    {L"ky", L"Kirghiz", L"кыргыз тили", false},
    {L"la", L"Latin", L"lingua latina", false},
    {L"lb", L"Luxembourgish", L"Lëtzebuergesch", false},
    {L"lg", L"Ganda", L"Luganda", false},
    {L"li", L"Limburgish", L"Limburgs", false},
    {L"ln", L"Lingala", L"Lingála", false},
    {L"lo", L"Lao", L"ພາສາລາວ", false},
    {L"lt", L"Lithuanian", L"lietuvių kalba", false},
    {L"lu", L"Luba-Katanga", L"", false},
    {L"lv", L"Latvian", L"latviešu valoda", false},
    {L"mg", L"Malagasy", L"Malagasy fiteny", false},
    {L"mh", L"Marshallese", L"Kajin M̧ajeļ", false},
    {L"mi", L"Maori", L"te reo Māori", false},
    {L"mk", L"Macedonian", L"македонски јазик", false},
    {L"ml", L"Malayalam", L"മലയാളം", false},
    {L"mn", L"Mongolian", L"Монгол", false},
    {L"mo", L"Moldavian", L"лимба молдовеняскэ", false},
    {L"mr", L"Marathi", L"मराठी", false},
    {L"ms", L"Malay", L"bahasa Melayu", false},
    {L"mt", L"Maltese", L"Malti", false},
    {L"my", L"Burmese", L"ဗမာစာ", false},
    {L"na", L"Nauru", L"Ekakairũ Naoero", false},
    {L"nb", L"Norwegian Bokmål", L"Norsk bokmål", false},
    {L"nd", L"North Ndebele", L"isiNdebele", false},
    {L"ne", L"Nepali", L"नेपाली", false},
    {L"ng", L"Ndonga", L"Owambo", false},
    {L"nl", L"Dutch", L"Nederlands", false},
    {L"nn", L"Norwegian Nynorsk", L"Norsk nynorsk", false},
    {L"no", L"Norwegian", L"Norsk", false},
    {L"nr", L"South Ndebele", L"isiNdebele", false},
    {L"nv", L"Navajo", L"Diné bizaad", false},
    {L"ny", L"Chichewa", L"chiCheŵa", false},
    {L"oc", L"Occitan", L"Occitan", false},
    {L"oj", L"Ojibwa", L"ᐊᓂᔑᓈᐯᒧᐎᓐ", false},
    {L"om", L"Oromo", L"Afaan Oromoo", false},
    {L"or", L"Oriya", L"ଓଡ଼ିଆ", false},
    {L"os", L"Ossetian", L"Ирон æвзаг", false},
    {L"pa", L"Panjabi", L"ਪੰਜਾਬੀ", false},
    {L"pi", L"Pali", L"पाऴि", false},
    {L"pl", L"Polish", L"polski", false},
    {L"ps", L"Pashto", L"پښتو", true},
    {L"pt", L"Portuguese", L"Português", false},
    {L"qu", L"Quechua", L"Runa Simi", false},
    {L"rm", L"Romansh", L"rumantsch grischun", false},
    {L"rn", L"Kirundi", L"kiRundi", false},
    {L"ro", L"Romanian", L"română", false},
    {L"ru", L"Russian", L"русский язык", false},
    {L"rw", L"Kinyarwanda", L"Kinyarwanda", false},
    {L"sa", L"Sanskrit", L"संस्कृतम्", false},
    {L"sc", L"Sardinian", L"sardu", false},
    {L"sd", L"Sindhi", L"सिन्धी", false},
    {L"se", L"Northern Sami", L"Davvisámegiella", false},
    {L"sg", L"Sango", L"yângâ tî sängö", false},
    {L"sh", L"Serbo-Croatian", L"Српскохрватски", false},
    {L"si", L"Sinhala", L"සිංහල", false},
    {L"sk", L"Slovak", L"slovenčina", false},
    {L"sl", L"Slovenian", L"slovenščina", false},
    {L"sm", L"Samoan", L"gagana fa'a Samoa", false},
    {L"sn", L"Shona", L"chiShona", false},
    {L"so", L"Somali", L"Soomaaliga", false},
    {L"sq", L"Albanian", L"Shqip", false},
    {L"sr", L"Serbian", L"српски језик", false},
    {L"ss", L"Swati", L"SiSwati", false},
    {L"st", L"Southern Sotho", L"Sesotho", false},
    {L"su", L"Sundanese", L"Basa Sunda", false},
    {L"sv", L"Swedish", L"Svenska", false},
    {L"sw", L"Swahili", L"Kiswahili", false},
    {L"ta", L"Tamil", L"தமிழ்", false},
    {L"te", L"Telugu", L"తెలుగు", false},
    {L"tg", L"Tajik", L"тоҷикӣ", false},
    {L"th", L"Thai", L"ไทย", false},
    {L"ti", L"Tigrinya", L"ትግርኛ", false},
    {L"tk", L"Turkmen", L"Türkmen", false},
    {L"tl", L"Tagalog", L"Tagalog", false},
    {L"tn", L"Tswana", L"Setswana", false},
    {L"to", L"Tonga", L"faka Tonga", false},
    {L"tr", L"Turkish", L"Türkçe", false},
    {L"ts", L"Tsonga", L"Xitsonga", false},
    {L"tt", L"Tatar", L"татарча", false},
    {L"tw", L"Twi", L"Twi", false},
    {L"ty", L"Tahitian", L"Reo Mā'ohi", false},
    {L"ug", L"Uighur", L"Uyƣurqə", false},
    {L"uk", L"Ukrainian", L"Українська", false},
    {L"ur", L"Urdu", L"اردو", true},
    {L"uz", L"Uzbek", L"O'zbek", false},
    {L"ve", L"Venda", L"Tshivenḓa", false},
    {L"vi", L"Vietnamese", L"Tiếng Việt", false},
    {L"vo", L"Volapük", L"Volapük", false},
    {L"wa", L"Walloon", L"Walon", false},
    {L"wo", L"Wolof", L"Wollof", false},
    {L"xh", L"Xhosa", L"isiXhosa", false},
    {L"yi", L"Yiddish", L"ייִדיש", true},
    {L"yo", L"Yoruba", L"Yorùbá", false},
    {L"za", L"Zhuang", L"Saɯ cueŋƅ", false},
    {L"zh", L"Chinese", L"中文", false},
    {L"zu", L"Zulu", L"isiZulu", false},
};

// Right-to-left embedding and pop directional formatting: a right-to-left name keeps its
// direction inside a left-to-right list.
const wxString RLE(wxUniChar(0x202B));
const wxString PDF(wxUniChar(0x202C));

LIArray buildtable() {
    LIArray table;
    table.reserve(std::size(g_aLanguageRecords));
    for (const LanguageRecord& record : g_aLanguageRecords) {
        wxString native = record.native;
        if (record.righttoleft)
            native = RLE + native + PDF;
        table.push_back({record.code, record.english, native});
    }
    std::sort(table.begin(), table.end(),
              [](const LanguageInfo& a, const LanguageInfo& b) { return CmpLI(a, b) < 0; });
    return table;
}

} // namespace

int CmpLI(const LanguageInfo& first, const LanguageInfo& second) {
    return first.strCode.compare(second.strCode);
}

const LIArray& languagetable() {
    static const LIArray table = buildtable();
    return table;
}

int IndexEx(const LIArray& array, const LanguageInfo& record) {
    auto found = std::lower_bound(
        array.begin(), array.end(), record,
        [](const LanguageInfo& a, const LanguageInfo& b) { return CmpLI(a, b) < 0; });
    if (found == array.end() || CmpLI(*found, record) != 0)
        return -1;
    return static_cast<int>(found - array.begin());
}

int CmpLang(const AvailableLanguage& first, const AvailableLanguage& second) {
    if (first.strCode == second.strCode)
        return 0;
    if (first.strCode.IsSameAs(wxT("en"), false))
        return -1;
    if (second.strCode.IsSameAs(wxT("en"), false))
        return 1;
    return first.strCode.compare(second.strCode);
}

LanguageList scanlanguages(const wxString& folder) {
    LanguageList list;
    AvailableLanguage english;
    english.strName = wxT("English");
    english.strCode = wxT("en");
    english.bHasHelp = true;
    list.aLanguages.push_back(english);

    const LIArray& table = languagetable();
    const wxString base = folder.empty() ? wxString(wxT(".")) : folder;
    wxDir dir;
    // A missing or unreadable folder offers English only; the library must not complain.
    if (wxDirExists(base)) {
        wxLogNull quiet;
        dir.Open(base);
    }
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_DIRS); more;
         more = dir.GetNext(&name)) {
        // English is there already, with the book in the program folder itself.
        if (name == wxT("en"))
            continue;
        const int index = IndexEx(table, LanguageInfo{name, wxString(), wxString()});
        if (index < 0)
            continue;
        const wxString languagefolder = base + wxFILE_SEP_PATH + name + wxFILE_SEP_PATH;
        if (!wxFileExists(languagefolder + wxT("wxstd.mo")) ||
            !wxFileExists(languagefolder + wxT("qpl.mo")))
            continue;
        const LanguageInfo& info = table[index];
        AvailableLanguage language;
        language.strCode = name;
        const wxString book = languagefolder + wxT("qplhelp.htb");
        language.bHasHelp =
            wxFileExists(book) && wxFileName::GetSize(book) >= wxULongLong(MIN_HELPBOOK_SIZE);
        if (!info.strNativeName.empty()) {
            language.strName = info.strNativeName;
            language.strEnglishName = info.strEnglishName;
        } else {
            language.strName = info.strEnglishName;
        }
        list.aLanguages.push_back(language);
    }
    std::stable_sort(
        list.aLanguages.begin(), list.aLanguages.end(),
        [](const AvailableLanguage& a, const AvailableLanguage& b) { return CmpLang(a, b) < 0; });
    for (AvailableLanguage& language : list.aLanguages)
        if (language.bHasHelp)
            language.iHelpIndex = list.iCtHelpLanguages++;
    return list;
}

int findlanguage(const LanguageList& list, const wxString& code) {
    for (size_t i = 0; i < list.aLanguages.size(); ++i)
        if (list.aLanguages[i].strCode.IsSameAs(code, false))
            return static_cast<int>(i);
    return -1;
}

wxString languagelabel(const AvailableLanguage& language) {
    wxString label = language.strName;
    if (!language.strEnglishName.empty() && language.strEnglishName != language.strName)
        label << wxT(" (") << language.strEnglishName << wxT(")");
    return label;
}

const wxString strRestartSentence = wxT("Please restart the application\nto apply the selected "
                                        "language.");

wxString restarttext(const wxString& code) {
    const wxString key = code + wxT(": ") + strRestartSentence;
    const wxString translated = wxGetTranslation(key);
    // Without a translation the library answers the key itself.
    if (translated == key)
        return strRestartSentence;
    return translated;
}
