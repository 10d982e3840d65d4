// The shipped message catalogs as data: every translation keeps the printf specifiers of its
// English text in their order (a translated format is handed to the formatting functions with
// the English arguments) and the tip tokens, and every text of the template is translated.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/regex.h>
#include <wx/wxcrt.h>

#include <map>
#include <set>
#include <vector>

namespace {

struct Entry {
    wxString msgid;
    wxString msgstr;
    bool fuzzy = false;
    bool prose = false; // marked no-c-format: its percent signs are text
};

wxString unquote(const wxString& line) {
    wxString text = line.AfterFirst(wxT('"')).BeforeLast(wxT('"'));
    wxString result;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == wxT('\\') && i + 1 < text.length()) {
            const wxUniChar next = text[++i];
            result += next == wxT('n')   ? wxUniChar(wxT('\n'))
                      : next == wxT('t') ? wxUniChar(wxT('\t'))
                                         : next;
        } else {
            result += text[i];
        }
    }
    return result;
}

// The entries of a .po file, the header left out.
std::vector<Entry> readpo(const wxString& text) {
    std::vector<Entry> entries;
    Entry entry;
    wxString* target = nullptr;
    auto finish = [&] {
        if (!entry.msgid.empty())
            entries.push_back(entry);
        entry = Entry();
        target = nullptr;
    };
    for (const wxString& line : wxSplit(text, wxT('\n'), wxT('\0'))) {
        if (line.StartsWith(wxT("#,"))) {
            entry.fuzzy = entry.fuzzy || line.Contains(wxT("fuzzy"));
            entry.prose = entry.prose || line.Contains(wxT("no-c-format"));
        } else if (line.StartsWith(wxT("msgid "))) {
            if (target == &entry.msgstr)
                finish();
            target = &entry.msgid;
            *target = unquote(line);
        } else if (line.StartsWith(wxT("msgstr "))) {
            target = &entry.msgstr;
            *target = unquote(line);
        } else if (line.StartsWith(wxT("\"")) && target)
            *target += unquote(line);
        else if (wxString(line).Trim().empty() && target == &entry.msgstr)
            finish();
    }
    if (target == &entry.msgstr)
        finish();
    return entries;
}

wxString readfile(const wxString& path) {
    wxString text;
    wxFFile file(path);
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) << path;
    return text;
}

// The conversions of a printf format in order, "%%" left out.
std::vector<wxString> specifiers(const wxString& format) {
    static const wxRegEx conversion(
        wxT("%([0-9]+\\$)?[-+ #0']*([0-9]+|\\*)?(\\.([0-9]+|\\*))?(hh|h|ll|l|L|q|j|z|t)?")
            wxT("[diouxXeEfFgGaAcspn%]"),
        wxRE_EXTENDED);
    std::vector<wxString> result;
    wxString rest = format;
    size_t start = 0, length = 0;
    while (conversion.Matches(rest) && conversion.GetMatch(&start, &length)) {
        const wxString found = rest.Mid(start, length);
        if (found != wxT("%%"))
            result.push_back(found);
        rest = rest.Mid(start + length);
    }
    return result;
}

std::multiset<wxString> tiptokens(const wxString& text) {
    std::multiset<wxString> tokens;
    for (const wchar_t* token : {L"?1?", L"?X?", L"?2?"})
        for (size_t at = text.find(token); at != wxString::npos; at = text.find(token, at + 1))
            tokens.insert(token);
    return tokens;
}

// Whether a translation may stand for its English text: the same conversions in the same order,
// the same tip tokens. An empty translation means none. A text marked no-c-format is never
// formatted, so a "100% c" in it is no conversion to keep.
bool translationfits(const Entry& entry) {
    return entry.msgstr.empty() ||
           ((entry.prose || specifiers(entry.msgid) == specifiers(entry.msgstr)) &&
            tiptokens(entry.msgid) == tiptokens(entry.msgstr));
}

// Whether a French text sets every separating colon apart with a space before it ("nom : texte").
// A colon that is not followed by a blank or the end separates nothing: times ("12:30"),
// formats ("%d:%02d"), addresses ("https://").
bool frenchcolons(const wxString& text) {
    for (size_t at = text.find(wxT(':')); at != wxString::npos; at = text.find(wxT(':'), at + 1)) {
        const bool separates =
            at + 1 == text.length() || wxIsspace(static_cast<wxChar>(text[at + 1]));
        if (separates && at > 0 && text[at - 1] != wxT(' '))
            return false;
    }
    return true;
}

const wxString g_strLocale = wxT(QPL_SOURCE_DIR "/locale/");

} // namespace

TEST(Catalogs, TheCheckRefusesTranslationsThatChangeTheFormat) {
    const std::vector<Entry> entries = readpo(
        wxT("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n")
            wxT("msgid \"%d matches, %d lines\"\nmsgstr \"%d Spiele, %d Reihen\"\n\n")
                wxT("msgid \"%d matches, %d lines\"\nmsgstr \"%d Spiele, %s Reihen\"\n\n")
                    wxT("msgid \"File %s saved\"\nmsgstr \"Datei gespeichert\"\n\n")
                        wxT("msgid \"from %.*f to %.*f\"\nmsgstr \"\"\n\"von %.*f bis %.*f\"\n\n")
                            wxT("msgid \"from %.*f to %.*f\"\nmsgstr \"von %.*f bis %.2f\"\n\n")
                                wxT("msgid \"100%% of %s\"\nmsgstr \"%s zu 100%%\"\n\n")
                                    wxT("msgid \"%s of %d\"\nmsgstr \"%d von %s\"\n\n")
                                        wxT("msgid \"show tips as ?1?, ?X? and ?2?\"\nmsgstr "
                                            "\"Tipps als ?1?, ?X? und 2\"\n\n")
                                            wxT("#, no-c-format\nmsgid \"100% changes nothing\"\n")
                                                wxT("msgstr \"100% bleibt gleich\"\n\n")
                                                    wxT("#, no-c-format\nmsgid \"100% on ?1?\"\n")
                                                        wxT("msgstr \"100% auf 1\"\n"));
    ASSERT_EQ(entries.size(), 10u);
    const bool fits[] = {true, false, false, true, false, true, false, false, true, false};
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(translationfits(entries[i]), fits[i]) << entries[i].msgstr;
}

TEST(Catalogs, ShippedTranslationsKeepFormatsAndTipTokens) {
    for (const wxString file : {wxT("de/qpl.po"), wxT("fr/qpl.po"), wxT("help_id.po")}) {
        const std::vector<Entry> entries = readpo(readfile(g_strLocale + file));
        EXPECT_GT(entries.size(), 10u) << file;
        for (const Entry& entry : entries)
            EXPECT_TRUE(translationfits(entry)) << file << ": " << entry.msgid;
    }
}

TEST(Catalogs, EveryTextOfTheTemplateIsTranslated) {
    const std::vector<Entry> texts = readpo(readfile(g_strLocale + wxT("qpl.pot")));
    ASSERT_GT(texts.size(), 100u);
    for (const wxString file : {wxT("de/qpl.po"), wxT("fr/qpl.po")}) {
        std::map<wxString, Entry> catalog;
        for (const Entry& entry : readpo(readfile(g_strLocale + file)))
            catalog[entry.msgid] = entry;
        for (const Entry& text : texts) {
            auto found = catalog.find(text.msgid);
            ASSERT_NE(found, catalog.end()) << file << " lacks: " << text.msgid;
            EXPECT_FALSE(found->second.msgstr.empty()) << file << ": " << text.msgid;
            EXPECT_FALSE(found->second.fuzzy) << file << ": " << text.msgid;
        }
    }
}

TEST(Catalogs, FrenchSetsItsColonsApart) {
    const struct {
        const wchar_t* text;
        bool fits;
    } cases[] = {
        {L"%s : options modifiées", true},
        {L"%s: options modifiées", false},
        {L" : Conditions", true},
        {L"Nom :", true},
        {L"Nom:", false},
        {L"Erreur:\nfichier", false},
        {L"durée : %d:%02d:%02ld", true},
        {L"12:30, https://exemple.org", true},
        {L"&0,0%-100,0%:", false},
        {L"Regroupement : 0 : régulière", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frenchcolons(c.text), c.fits) << wxString(c.text);

    for (const Entry& entry : readpo(readfile(g_strLocale + wxT("fr/qpl.po"))))
        EXPECT_TRUE(frenchcolons(entry.msgstr)) << entry.msgid << " -> " << entry.msgstr;
}
