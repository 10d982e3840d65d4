// The program's sources as data: a text the user reads reaches the catalogs only when it is marked
// for translation (_(), wxTRANSLATE, wxPLURAL), so an unmarked one shows in English in every
// language. The scan flags a string literal that is not marked when it reads as prose (two words),
// when it is handed to a call that shows it, or when it stands in a table that the code translates
// later with wxGetTranslation. What is meant to stay as written is listed below with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Literal {
    std::string text;    // as written between the quotes, escapes kept
    size_t start = 0;    // offset of the opening quote (or of its L/u8 prefix)
    size_t end = 0;      // offset after the closing quote
    std::string wrapper; // "_", "wxTRANSLATE" or "wxPLURAL" when marked, else empty
    int line = 0;
};

struct Scan {
    std::string code; // the source with comments and character literals blanked, same offsets
    std::vector<Literal> literals;
};

bool isident(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text before `at`, blanks and one "wxT(" (which changes no text) left out.
std::string before(const std::string& code, size_t at) {
    size_t i = at;
    while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1])))
        --i;
    if (i >= 4 && code.compare(i - 4, 4, "wxT(") == 0) {
        i -= 4;
        while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1])))
            --i;
    }
    return code.substr(0, i);
}

// The marking call whose opening parenthesis ends `text`, if any.
std::string openwrapper(const std::string& text) {
    if (text.empty() || text.back() != '(')
        return {};
    size_t i = text.size() - 1;
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1])))
        --i;
    size_t j = i;
    while (j > 0 && isident(text[j - 1]))
        --j;
    const std::string name = text.substr(j, i - j);
    return name == "_" || name == "wxTRANSLATE" || name == "wxPLURAL" ? name : std::string();
}

Scan scan(const std::string& source) {
    Scan result;
    result.code = source;
    std::string& code = result.code;
    int line = 1;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            while (i < code.size() && code[i] != '\n')
                code[i++] = ' ';
            --i;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            for (; i + 1 < code.size() && !(code[i] == '*' && code[i + 1] == '/'); ++i)
                if (code[i] == '\n')
                    ++line;
                else
                    code[i] = ' ';
            code[i] = code[i + 1] = ' ';
            ++i;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1])) &&
                                  i + 1 < code.size() &&
                                  std::isxdigit(static_cast<unsigned char>(code[i + 1])) &&
                                  code.find('\'', i + 1) > code.find('\n', i))) {
            // A character literal ('"' among them); a digit separator has digits on both sides.
            size_t j = i + 1;
            while (j < code.size() && code[j] != '\'')
                j += code[j] == '\\' ? 2 : 1;
            std::fill(code.begin() + static_cast<long>(i), code.begin() + static_cast<long>(j) + 1,
                      ' ');
            i = j;
        } else if (c == '"') {
            Literal literal;
            literal.line = line;
            literal.start = i;
            if (i > 0 && code[i - 1] == 'L')
                literal.start = i - 1;
            else if (i > 1 && code.compare(i - 2, 2, "u8") == 0)
                literal.start = i - 2;
            size_t j = i + 1;
            while (j < code.size() && code[j] != '"')
                j += code[j] == '\\' ? 2 : 1;
            literal.text = code.substr(i + 1, j - i - 1);
            literal.end = j + 1;
            std::fill(code.begin() + static_cast<long>(i) + 1, code.begin() + static_cast<long>(j),
                      ' ');
            result.literals.push_back(literal);
            i = j;
        }
    }
    // Marked: opened by a marking call, or continuing a marked literal ("a" "b", or wxPLURAL's
    // second text after a comma).
    for (size_t k = 0; k < result.literals.size(); ++k) {
        Literal& literal = result.literals[k];
        const std::string context = before(code, literal.start);
        literal.wrapper = openwrapper(context);
        if (literal.wrapper.empty() && k > 0) {
            const Literal& previous = result.literals[k - 1];
            std::string gap = code.substr(previous.end, literal.start - previous.end);
            gap.erase(
                std::remove_if(gap.begin(), gap.end(),
                               [](char g) { return std::isspace(static_cast<unsigned char>(g)); }),
                gap.end());
            if (gap.empty() || (gap == "," && previous.wrapper == "wxPLURAL"))
                literal.wrapper = previous.wrapper;
        }
    }
    return result;
}

// Reads as prose: two words of letters with a blank (or an escaped line end) between them.
bool prose(const std::string& text) {
    static const std::regex words(R"([A-Za-z]{2,}[^A-Za-z]*?(\s|\\n)[^A-Za-z]*[A-Za-z]{2,})");
    return std::regex_search(text, words);
}

bool hasword(const std::string& text) {
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(text, word);
}

// Calls that put their text arguments in front of the user.
const std::regex g_showing(
    R"((\bwxMessageBox|\bSetLabel|\bSetLabelText|\bSetTitle|\bSetStatusText|\bsetstatus|)"
    R"(\bSetToolTip|\bDrawText|\bmessage|\blog|\blogmessage|\bwxLog[A-Z][a-z]+|)"
    R"(\bnew (wxStaticText|wxButton|wxCheckBox|wxRadioButton|RadioBox|wxStaticBox))\s*\()");

// The statement up to `at`: from the last ";", "{" or "}" before it.
std::string statementbefore(const std::string& code, size_t at) {
    const size_t begin = code.find_last_of(";{}", at);
    return code.substr(begin == std::string::npos ? 0 : begin + 1,
                       at - (begin == std::string::npos ? 0 : begin + 1));
}

// The names that the code hands to wxGetTranslation: tables of texts translated when shown.
std::set<std::string> translatednames(const std::string& code) {
    static const std::regex call(R"(wxGetTranslation\(\s*\*?\s*([A-Za-z_][A-Za-z_0-9]*)\s*[\[)])");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

struct Finding {
    std::string file;
    int line;
    std::string text;
    std::string why;
    std::string context; // the statement as written, up to the end of the text's line
};

// The unmarked user texts of one source, `tables` naming the translated tables of all sources.
std::vector<Finding> unmarked(const std::string& file, const std::string& source,
                              const std::set<std::string>& tables) {
    const Scan s = scan(source);
    // The spans of the definitions of translated tables: "name[...] = {...};" or "name = ...;".
    static const std::regex definition(R"(\b([A-Za-z_][A-Za-z_0-9]*)\s*(\[[^\]]*\]\s*)*=[^=])");
    std::vector<std::pair<size_t, size_t>> spans;
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), definition);
         it != std::sregex_iterator(); ++it) {
        if (tables.count((*it)[1])) {
            const size_t from = static_cast<size_t>(it->position());
            spans.emplace_back(from, s.code.find(';', from));
        }
    }
    // A control's name ("staticText", "button") names it for the code, not for the user.
    static const std::regex windowname("[a-z][A-Za-z]*");
    std::vector<Finding> findings;
    for (const Literal& literal : s.literals) {
        if (!literal.wrapper.empty() || !hasword(literal.text))
            continue;
        std::string why;
        if (prose(literal.text))
            why = "prose";
        else if (!std::regex_match(literal.text, windowname) &&
                 std::regex_search(statementbefore(s.code, literal.start), g_showing))
            why = "shown by a call";
        for (const auto& [from, to] : spans)
            if (literal.start > from && literal.start < to)
                why = "in a table translated when shown";
        if (!why.empty()) {
            const size_t begin = s.code.find_last_of(";{}", literal.start);
            const size_t from = begin == std::string::npos ? 0 : begin + 1;
            findings.push_back({file, literal.line, literal.text, why,
                                source.substr(from, source.find('\n', literal.end) - from)});
        }
    }
    return findings;
}

// Texts that stay as written, by what their statement does.
const std::pair<std::regex, const char*> g_exemptlines[] = {
    {std::regex(R"(\breporthookfailure\(|\bkHook\s*=)"),
     "diagnostics of the toolkit hooks, naming toolkit functions for the developer"},
    {std::regex(R"x(\bShowHelp\(|return wxT\("(Menu Preferences|Options|Pooling|Over-))x"),
     "help topics: keys of the help book's index, not shown as written"},
    {std::regex(R"(\bwxASSERT|\bwxFAIL|PODOFO_RAISE_ERROR)"),
     "assertions and library errors for the developer"},
    {std::regex(R"(\bconfig\.|readtext\(config|readclamped\(config|readint32\(config)"),
     "setting keys"},
    {std::regex(R"(\bcarvexml\(|\bstream\.Write\()"), "element names and keys of files"},
    {std::regex(R"(\bwxTheColourDatabase|\bnamedcolour\()"), "colour names of the colour database"},
    {std::regex(R"(\bGetTextExtent\(|\btextwidth\()"), "sample texts that only measure"},
    {std::regex(R"(\bFormatFieldDialog\(document)"), "help topic of the format's field dialogs"},
    {std::regex(R"(wxT\("Calculation aborted:)"),
     "the pooled calculation's failure, kept in English by design"},
};

// Single texts that stay as written, by file and text.
const std::pair<std::pair<const char*, const char*>, const char*> g_exempttexts[] = {
    {{"core/textexport.cpp", ""}, "names of the export and import types: stored setting values"},
    {{"shell/mainframe.cpp", "Reversed Text File"}, "stored import-type setting values"},
    {{"shell/mainframe.cpp", "Text File [310]"}, "stored import-type setting values"},
    {{"shell/mainframe.cpp", "Reversed Text File [310]"}, "stored import-type setting values"},
    {{"shell/mainframe.cpp", "Text File [123]"}, "stored import-type setting values"},
    {{"shell/mainframe.cpp", "Reversed Text File [123]"}, "stored import-type setting values"},
    {{"editors/editorwindows.cpp", " Filter"}, "help topics of the filter editors"},
    {{"platform/hookreport.cpp", ""}, "diagnostics of the toolkit hooks for the developer"},
    {{"shell/shellhelpers.cpp", "+"}, "modifier words matched in accelerators as written"},
    {{"shell/paperlist.cpp", ""}, "paper designations, the same in every language"},
    {{"shell/languages.cpp", ""}, "each language's own name and its English name"},
    {{"shell/sessionlog.cpp", ""}, "font names"},
    {{"shell/statictexts.cpp", ""}, "names of document templates and colours, never shown"},
    {{"shell/languages.cpp", ""}, "the restart sentence, said in each language by the catalogs"},
    {{"shell/cmnapp.cpp", ""}, "the version designation"},
    {{"shell/pdfformat.cpp", "Quintiplex Toto"}, "the program's name in the PDF's properties"},
    {{"export/pdfwriter.cpp", ""}, "PDF operators"},
    {{"", " ("}, "key names after a menu item's help text, the same in every language"},
    {{"", "Quintiplex"}, "the program's name"},
    {{"", " Windows"}, "names of systems in file types"},
    {{"", " Unix"}, "names of systems in file types"},
    {{"", " Mac"}, "names of systems in file types"},
    {{"", "Totocalcio"}, "a file type's name, the same in every language"},
    {{"", "(*.txt)"}, "file type patterns"},
    {{"", "Xg"}, "a sample text that only measures"},
    // Shown in English in every language by design: the English word before a translated text,
    // and the rare failure boxes, whose caption stays "Message".
    {{"analysis/potentialframe.cpp", "Search cancelled: "}, "kept in English by design"},
    {{"core/calculation.cpp", "Message"}, "the caption kept in English by design"},
    {{"tickets/poolsview.cpp", "Message"}, "the caption kept in English by design"},
    {{"export/charreplacement.cpp", "Message"}, "the caption kept in English by design"},
    {{"export/pcsoptionsdialog.cpp", "Joker"}, "kept in English by design"},
    {{"export/poolspdfdocument.cpp", "Saving the PDF, page"}, "kept in English by design"},
};

bool exempt(const Finding& finding) {
    for (const auto& [pattern, reason] : g_exemptlines)
        if (std::regex_search(finding.context, pattern))
            return true;
    for (const auto& [where, reason] : g_exempttexts) {
        const std::string file = where.first, text = where.second;
        if ((file.empty() || file == finding.file) &&
            (text.empty() || finding.text.find(text) != std::string::npos))
            return true;
    }
    return false;
}

std::string readsource(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(SourceTexts, TheScanFindsUnmarkedUserTexts) {
    const std::string source = R"(
const wxString strTitle[2] = {wxT("Error"), wxTRANSLATE("Done")};
void f() {
    label->SetLabel(wxGetTranslation(strTitle[0]));
    setstatus(wxT("Search cancelled: ") + _("Click 'Search' to update"));
    wxMessageBox(_("a long "
                   "text"), wxT("Message"));
    text = wxPLURAL("one line", "%d lines", n);
    name = wxT("staticText"); // "a comment with words"
    key = config.Read(wxT("Games"));
    char quote = '"'; int big = 1'000;
    /* "a block comment" */ title = wxT("Print Preview");
}
)";
    std::vector<std::string> found;
    for (const Finding& finding : unmarked("x.cpp", source, translatednames(source)))
        found.push_back(std::to_string(finding.line) + " " + finding.text + " (" + finding.why +
                        ")");
    const std::vector<std::string> expected = {
        "2 Error (in a table translated when shown)", "5 Search cancelled:  (prose)",
        "7 Message (shown by a call)", "12 Print Preview (prose)"};
    EXPECT_EQ(found, expected);
}

TEST(SourceTexts, EveryUserTextOfTheProgramIsMarkedForTranslation) {
    const std::filesystem::path top(QPL_SOURCE_DIR);
    std::map<std::string, std::string> sources;
    for (const char* folder :
         {"core", "shell", "editors", "analysis", "tickets", "export", "platform"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                sources[std::filesystem::relative(entry.path(), top).generic_string()] =
                    readsource(entry.path());
        }
    }
    ASSERT_GT(sources.size(), 100u);
    // Tables of program-wide names are looked for in every source, local ones in their own.
    static const std::regex global("^(g_|str|astr|pstr|z[A-Z])");
    std::set<std::string> globals;
    for (const auto& [file, source] : sources)
        for (const std::string& name : translatednames(scan(source).code))
            if (std::regex_search(name, global))
                globals.insert(name);
    for (const auto& [file, source] : sources) {
        std::set<std::string> tables = translatednames(scan(source).code);
        tables.insert(globals.begin(), globals.end());
        for (const Finding& finding : unmarked(file, source, tables))
            EXPECT_TRUE(exempt(finding)) << file << ":" << finding.line << ": \"" << finding.text
                                         << "\" (" << finding.why << ")";
    }
}
