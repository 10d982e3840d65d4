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
    {std::regex(R"x(^\s*L"[a-z]{2}", L")x"),
     "a row of the table of languages: each language's own name and its English name"},
    {std::regex(R"(wxT\("Calculation aborted:)"),
     "the pooled calculation's failure, kept in English by design"},
};

// Texts that stay as written, each exactly as it stands between its quotes, in its file (or in
// any file where none is named): a new text beside them is checked as any other.
struct ExemptText {
    const char* file;
    const char* text;
    const char* reason;
};
const ExemptText g_exempttexts[] = {
    {"", "Quintiplex", "the program's name"},
    {"analysis/chartspanel.cpp", R"x(Xg)x", "a sample text that only measures"},
    {"analysis/potentialframe.cpp", R"x(Search cancelled: )x",
     "the English word before a translated text, kept in English by design"},
    {"core/textexport.cpp", R"x(Reversed Text File)x",
     "a name of an export or import type: a stored setting value"},
    {"core/textexport.cpp", R"x(Text File [310])x",
     "a name of an export or import type: a stored setting value"},
    {"core/textexport.cpp", R"x(Reversed Text File [310])x",
     "a name of an export or import type: a stored setting value"},
    {"core/textexport.cpp", R"x(Text File [123])x",
     "a name of an export or import type: a stored setting value"},
    {"core/textexport.cpp", R"x(Reversed Text File [123])x",
     "a name of an export or import type: a stored setting value"},
    {"core/textexport.cpp", R"x( Windows (*.txt)|*.txt|)x", "a file type's name"},
    {"core/textexport.cpp", R"x( Unix (*.txt)|*.txt|)x", "a file type's name"},
    {"core/textexport.cpp", R"x( Mac (*.txt)|*.txt|)x", "a file type's name"},
    {"core/textexport.cpp", R"x(Totocalcio (*.col)|*.col|)x", "a file type's name"},
    {"editors/editorwindows.cpp", R"x(Standard Filter)x", "a help topic of the filter editors"},
    {"editors/editorwindows.cpp", R"x(Professional Filter)x", "a help topic of the filter editors"},
    {"export/charreplacement.cpp", R"x(Message)x",
     "the caption of a rare failure box, kept in English by design"},
    {"export/pcsoptionsdialog.cpp", R"x(Joker)x", "kept in English by design"},
    {"export/pdfwriter.cpp", R"x( Tj ET\n)x", "PDF operators"},
    {"export/poolspdfdocument.cpp", R"x(Saving the PDF, page %d/%d)x", "kept in English by design"},
    {"platform/hookreport.cpp", R"x(Toolkit hook \"%s\" does not take effect: %s)x",
     "diagnostics of the toolkit hooks for the developer"},
    {"shell/aboutdialog.cpp", R"x(Quintiplex 2)x", "the program's name"},
    {"shell/cmnapp.cpp", R"x(2.19.0 for Linux \"Standard\" (64-bit))x", "the version designation"},
    {"shell/cmnview.cpp", R"x( (*.txt) Windows|*.txt|)x", "names of systems in file types"},
    {"shell/cmnview.cpp", R"x( (*.txt) Unix|*.txt|)x", "names of systems in file types"},
    {"shell/cmnview.cpp", R"x( (*.txt) Mac|*.txt)x", "names of systems in file types"},
    {"shell/mainframe.cpp", R"x(Reversed Text File)x", "a stored import-type setting value"},
    {"shell/mainframe.cpp", R"x(Text File [310])x", "a stored import-type setting value"},
    {"shell/mainframe.cpp", R"x(Reversed Text File [310])x", "a stored import-type setting value"},
    {"shell/mainframe.cpp", R"x(Text File [123])x", "a stored import-type setting value"},
    {"shell/mainframe.cpp", R"x(Reversed Text File [123])x", "a stored import-type setting value"},
    {"shell/mainframe.cpp", R"x( (PgDn, Ctrl+\"+\", \"+\"))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/mainframe.cpp", R"x( (PgUp, Ctrl+\"-\", \"-\"))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/mainframe.cpp", R"x( (Ctrl+PgDn, End, Alt+Ctrl+\"+\"))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/mainframe.cpp", R"x( (Ctrl+PgUp, Home, Alt+Ctrl+\"-\"))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/mainframe.cpp", R"x( (Space, right arrow key, down arrow key, Ctrl+\".\", \".\"))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/mainframe.cpp", R"x( (Ctrl+Space, left arrow key, up arrow key, Ctrl+\",\", \",\"))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/mainframe.cpp", R"x( (Ctrl+Del, Del, Esc))x",
     "key names after a menu item's help text, translated word by word as shown"},
    {"shell/paperlist.cpp", R"x(Letter Rotated, 11 x 8 1/2 in)x",
     "a paper designation, the same in every language"},
    {"shell/paperlist.cpp", R"x(Legal Rotated, 14 x 8 1/2 in)x",
     "a paper designation, the same in every language"},
    {"shell/paperlist.cpp", R"x(Executive Rotated, 10 1/2 x 7 1/4 in)x",
     "a paper designation, the same in every language"},
    {"shell/paperlist.cpp", R"x(Folio Rotated, 13 x 8 1/2 in)x",
     "a paper designation, the same in every language"},
    {"shell/paperlist.cpp", R"x(A4 Plus Rotated, 330 x 210 mm)x",
     "a paper designation, the same in every language"},
    {"shell/paperlist.cpp", R"x(PA3 Rotated, 420 x 280 mm)x",
     "a paper designation, the same in every language"},
    {"shell/paperlist.cpp", R"x(PA4 Rotated, 280 x 210 mm)x",
     "a paper designation, the same in every language"},
    {"shell/pdfformat.cpp", R"x(Quintiplex Toto)x", "the program's name in the PDF's properties"},
    {"shell/sessionlog.cpp", R"x(Courier New)x", "a font name"},
    {"shell/sessionlog.cpp", R"x(Lucida Console)x", "a font name"},
    {"shell/sessionlog.cpp", R"x(DejaVu Sans Mono)x", "a font name"},
    {"shell/sessionlog.cpp", R"x(Droid Sans Mono)x", "a font name"},
    {"shell/sessionlog.cpp", R"x(Everson Mono)x", "a font name"},
    {"shell/shellhelpers.cpp", R"x(Ctrl+)x", "a modifier word, matched in accelerators as written"},
    {"shell/shellhelpers.cpp", R"x(Alt+)x", "a modifier word, matched in accelerators as written"},
    {"shell/shellhelpers.cpp", R"x(Shift+)x",
     "a modifier word, matched in accelerators as written"},
    {"shell/statictexts.cpp", R"x(Qpl Doc)x", "a name of a document template, never shown"},
    {"shell/statictexts.cpp", R"x(Text Doc)x", "a name of a document template, never shown"},
    {"shell/statictexts.cpp", R"x(Text View)x", "a name of a document template, never shown"},
    {"shell/statictexts.cpp", R"x(Qpx Doc)x", "a name of a document template, never shown"},
    {"shell/statictexts.cpp", R"x(Qpx View)x", "a name of a document template, never shown"},
    {"shell/statictexts.cpp", R"x(LIME GREEN)x", "a colour of the colour database, never shown"},
    {"shell/statictexts.cpp", R"x(MEDIUM BLUE)x", "a colour of the colour database, never shown"},
    {"shell/statictexts.cpp", R"x(MEDIUM SLATE BLUE)x",
     "a colour of the colour database, never shown"},
    {"shell/statictexts.cpp", R"x(VIOLET RED)x", "a colour of the colour database, never shown"},
    {"shell/statictexts.cpp", R"x(LIGHT GREY)x", "a colour of the colour database, never shown"},
    {"tickets/poolsview.cpp", R"x(Message)x",
     "the caption of a rare failure box, kept in English by design"},
    {"shell/languages.cpp", R"x(Please restart the application\nto apply the selected )x",
     "the restart sentence, said in each language by the catalogs"},
};

bool exempt(const Finding& finding) {
    for (const auto& [pattern, reason] : g_exemptlines)
        if (std::regex_search(finding.context, pattern))
            return true;
    for (const ExemptText& kept : g_exempttexts)
        if ((*kept.file == '\0' || finding.file == kept.file) && finding.text == kept.text)
            return true;
    return false;
}

std::string readsource(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's sources by their paths below the source folder.
std::map<std::string, std::string> programsources() {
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
    return sources;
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
    const std::map<std::string, std::string> sources = programsources();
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

// French sets a colon apart from the text before it ("Nom : texte"), English does not: the colon
// that the code puts after a text comes from the catalogs ("%s: %s", "%s:"), never from a literal
// of its own. A colon after a number ("%d:", "20:") counts a row and is the same in every language.
TEST(SourceTexts, ColonsAfterTextsComeFromTheCatalogs) {
    const auto joins = [](const std::string& text) {
        for (size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1)) {
            const bool separates =
                at + 1 == text.size() || text[at + 1] == ' ' || text.compare(at + 1, 2, "\\n") == 0;
            if (!separates || (at > 0 && text[at - 1] == ' '))
                continue;
            // The text before the colon: a conversion, a number, or words.
            static const std::regex counted(R"((%[0-9]*d|[0-9])$)");
            if (!std::regex_search(text.substr(0, at), counted))
                return true;
        }
        return false;
    };
    const std::pair<const char*, bool> cases[] = {
        {":", true},        {": ", true},         {"%s: %s", true},  {"%s:", true},
        {"Name:\\n", true}, {"%d:", false},       {"20:", false},    {"%2d: ", false},
        {"12:30", false},   {"https://x", false}, {"%s : %s", false}};
    for (const auto& [text, joined] : cases)
        EXPECT_EQ(joins(text), joined) << text;

    static const std::set<std::pair<std::string, std::string>> kept = {
        // For the developer: the engine's messages on stderr without windows, assertions, the
        // report of a toolkit hook.
        {"core/enginehost.cpp", "%s: %s\\n"},
        {"shell/asserthandler.cpp", ": "},
        {"shell/asserthandler.cpp", "%s(%d): assertion \\\"%s\\\" failed"},
        {"platform/hookreport.cpp", "Toolkit hook \\\"%s\\\" does not take effect: %s"},
        // Read by the program: a key of the system's memory report, keys of the catalogs.
        {"core/machinememory.cpp", "MemAvailable:"},
        {"shell/cmnapplanguage.cpp", ": "},
        {"shell/languages.cpp", ": "},
        // Kept in English by design.
        {"analysis/potentialframe.cpp", "Search cancelled: "},
        {"core/calculation.cpp", "Calculation aborted:\\n\\nThe application found no correct\\n"},
        {"core/calculation.cpp",
         "Calculation aborted: The application found no correct distribution "},
        // The sum sign heads the column of counted rows ("0:", "1:").
        {"analysis/potentialframe.cpp", ":"},
        {"core/potential.cpp", ":"},
        // Reads the colon off a filter's label; adds none.
        {"analysis/filterchartspanel.cpp", ":"},
    };
    for (const auto& [file, source] : programsources())
        for (const Literal& literal : scan(source).literals)
            EXPECT_TRUE(!literal.wrapper.empty() || !joins(literal.text) ||
                        kept.count({file, literal.text}))
                << file << ":" << literal.line << ": \"" << literal.text << "\"";
}
