/*
 * Tests parsecommandline, which turns the program's argument array into a CommandLineRequest, and
 * the path helpers findextension, findfilename and withextension. Every argument that is not
 * understood asks for the usage box, whose text lists the whole command line. A callback, when
 * given, is offered arguments before the program's own options, and an argument it claims is not
 * acted on again.
 */
#include "commandline.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <vector>

namespace {

// The first element stands for the program path, as in a real argument array, so the tested
// arguments start at index 1; extra defaults to an empty function.
CommandLineRequest parse(const std::vector<wxString>& arguments,
                         const std::function<bool(const wxString&)>& extra = {}) {
    wxArrayString all;
    all.push_back(wxT("/opt/quintiplex/quintiplex"));
    for (const wxString& argument : arguments)
        all.push_back(argument);
    return parsecommandline(all, extra);
}

} // namespace

TEST(CommandLine, OptionsAndWhatIsNotUnderstood) {
    struct Case {
        std::vector<wxString> arguments;
        bool usage, deleteconfiguration;
        wxString file, language;
    };
    // Option letters are taken in either case, a repeated -f keeps the last name, and -f=x=y
    // splits at the first '=' only. Each of these asks for usage: -f= with no name, -fx with no
    // '=', an unknown letter, and an option longer than one letter.
    const Case cases[] = {
        {{}, false, false, wxT(""), wxT("")},
        {{wxT("-c")}, false, true, wxT(""), wxT("")},
        {{wxT("-C")}, false, true, wxT(""), wxT("")},
        {{wxT("-h")}, true, false, wxT(""), wxT("")},
        {{wxT("-H")}, true, false, wxT(""), wxT("")},
        {{wxT("-x")}, true, false, wxT(""), wxT("")},
        {{wxT("-")}, true, false, wxT(""), wxT("")},
        {{wxT("-f=")}, true, false, wxT(""), wxT("")},
        {{wxT("-fx")}, true, false, wxT(""), wxT("")},
        {{wxT("-abc")}, true, false, wxT(""), wxT("")},
        {{wxT("-q=1")}, true, false, wxT(""), wxT("")},
        {{wxT("word")}, true, false, wxT(""), wxT("")},
        {{wxT("-f=a.qpl")}, false, false, wxT("a.qpl"), wxT("")},
        {{wxT("-F=b")}, false, false, wxT("b"), wxT("")},
        {{wxT("-f=a.qpl"), wxT("-f=b.qpl")}, false, false, wxT("b.qpl"), wxT("")},
        {{wxT("-f=x=y")}, false, false, wxT("x=y"), wxT("")},
        {{wxT("-l=de")}, false, false, wxT(""), wxT("de")},
        {{wxT("-L=fr"), wxT("-c")}, false, true, wxT(""), wxT("fr")},
        // Only the first argument may be a bare file name.
        {{wxT("-c"), wxT("/")}, true, true, wxT(""), wxT("")},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = parse(c.arguments);
        // Failures are labelled with the first argument; an empty list gives an empty label.
        const wxString which = c.arguments.empty() ? wxString() : c.arguments.front();
        EXPECT_EQ(request.bUsageWanted, c.usage) << which;
        EXPECT_EQ(request.bDeleteConfiguration, c.deleteconfiguration) << which;
        EXPECT_EQ(request.strFileToOpen, c.file) << which;
        EXPECT_EQ(request.strLanguage, c.language) << which;
        EXPECT_EQ(request.strArgumentText.empty(), !c.usage) << which;
    }
}

TEST(CommandLine, TheUsageBoxListsEveryArgumentAsTyped) {
    const CommandLineRequest request = parse({wxT("50%s"), wxT("-f=a b.qpl"), wxT("-x")});
    // Each argument is copied as typed with one space after it, so 50%s is not taken as a format
    // and the name containing a space stays one piece.
    EXPECT_EQ(request.strArgumentText, wxT("/opt/quintiplex/quintiplex 50%s -f=a b.qpl -x "));
}

TEST(CommandLine, AFirstArgumentNamingAFileOpensIt) {
    // CreateTempFileName also creates the empty file, so the path names an existing file.
    const wxString path = wxFileName::CreateTempFileName(wxT("qpl-commandline"));
    ASSERT_FALSE(path.empty());
    const CommandLineRequest request = parse({path});
    EXPECT_FALSE(request.bUsageWanted);
    EXPECT_EQ(request.strFileToOpen, path);
    // A folder is no file.
    EXPECT_TRUE(parse({wxFileName(path).GetPath()}).bUsageWanted);
    wxRemoveFile(path);
}

TEST(CommandLine, TheProgramsOwnOptionsComeFirst) {
    std::vector<wxString> asked;
    const auto extra = [&](const wxString& argument) {
        asked.push_back(argument);
        // Records every argument it is offered and claims only -c and -own=1.
        return argument == wxT("-c") || argument == wxT("-own=1");
    };
    const CommandLineRequest request =
        parse({wxT("-c"), wxT("-own=1"), wxT("-f="), wxT("-x")}, extra);
    // Never asked about arguments of 1 or 3 characters; asked first about all others.
    EXPECT_EQ(asked, (std::vector<wxString>{wxT("-c"), wxT("-own=1"), wxT("-x")}));
    // The callback claimed -c, so the parser does not act on it, while the unclaimed -f= and -x
    // still ask for usage.
    EXPECT_FALSE(request.bDeleteConfiguration);
    EXPECT_TRUE(request.bUsageWanted);
}

TEST(CommandLine, ExtensionAndNameOfAPath) {
    // Only the last path component is looked at: a dot in a folder name gives no extension, and
    // findfilename drops both the folder and any extension.
    EXPECT_EQ(findextension(wxT("/a/b/c.qpl")), wxT("qpl"));
    EXPECT_EQ(findextension(wxT("/a/b.d/c")), wxT(""));
    EXPECT_EQ(findfilename(wxT("/a/b/c.qpl")), wxT("c"));
    EXPECT_EQ(findfilename(wxT("/a/b/quintiplex")), wxT("quintiplex"));
    EXPECT_EQ(findfilename(wxT("")), wxT(""));
}

// The name a file of the program is saved under: its extension once, whatever was typed.
TEST(CommandLine, ANameGetsItsExtensionOnce) {
    // An extension already present is kept in the case it was typed, and a doubled one loses its
    // last copy, as ex_de.qpx.qpx and ex_de.QPX.qpx show. Any other extension stays and gets qpx
    // after it. A name that is only .qpx counts as having none, and a trailing dot takes qpx
    // without a second dot.
    const struct {
        const wchar_t* typed;
        const wchar_t* saved;
    } cases[] = {
        {L"/a/g12r", L"/a/g12r.qpx"},
        {L"/a/g12r.qpx", L"/a/g12r.qpx"},
        {L"/a/G12R.QPX", L"/a/G12R.QPX"},
        {L"/a/ex_de.qpx.qpx", L"/a/ex_de.qpx"},
        {L"/a/ex_de.QPX.qpx", L"/a/ex_de.QPX"},
        {L"/a/notes.txt", L"/a/notes.txt.qpx"},
        {L"/a.qpx/g12r", L"/a.qpx/g12r.qpx"},
        {L"/a/.qpx", L"/a/.qpx.qpx"},
        {L"/a/n5.", L"/a/n5.qpx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withextension(c.typed, wxT("qpx")), wxString(c.saved)) << c.typed;
}
