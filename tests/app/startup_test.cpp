// Start-up cases: the program started with chosen arguments in a home of its own.
#include "apprun.h"
#include "commandids.h"
#include "exampledocument.h"
#include "ticketformat.h"

#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Writes the embedded example bytes unchanged; binary mode keeps the stream from altering line
// endings.
void writeexample(const fs::path& path) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(g_aucExampleDocument),
               static_cast<std::streamsize>(g_stExampleDocumentSize));
}

// The running executable's path, read from the Linux proc link, is the first word the usage box
// lists.
std::string self() {
    return fs::read_symlink("/proc/self/exe").string();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A configuration as an earlier run left it.
const char* const g_earlierconfig = "Version=2170\nSettings=16529\nGames=11\n";

} // namespace

// Each case checks which usage box appears and which document ends up open. It also checks that
// the main frame appears and the configuration file is written.
TEST(Startup, ArgumentsOpenAFileOrShowTheUsageBoxThenTheProgramRuns) {
    struct Case {
        std::vector<std::string> arguments; // "@" stands for the folder of the test's files
        bool usage;
        std::string opened; // the document open afterwards, empty for none
    };
    // Per the table, "-f=" gains the .qpl extension when it is missing and "-F" is accepted as
    // well. A missing or non-document file shows the usage box, an unknown language code does not,
    // and a valid file stays open even when a later bad option brings up the box.
    const std::vector<Case> cases = {
        {{"@/a.qpl"}, false, "@/a.qpl"},
        {{"-f=@/a"}, false, "@/a.qpl"},
        {{"-F=@/a.qpl"}, false, "@/a.qpl"},
        {{"-x"}, true, ""},
        {{"-h"}, true, ""},
        {{"-H"}, true, ""},
        {{"-f"}, true, ""},
        {{"-f="}, true, ""},
        {{"-abc"}, true, ""},
        {{"-q=1"}, true, ""},
        {{"word"}, true, ""},
        {{"-f=@/missing"}, true, ""},
        {{"-f=@/a.doc"}, true, ""},
        {{"50%s", "-l=de"}, true, ""},
        {{"-l=zz"}, false, ""},
        {{"@/a.qpl", "-x"}, true, "@/a.qpl"},
    };
    for (const Case& c : cases) {
        // A fresh home per case, so no file or configuration left by one case reaches the next.
        AppRun app;
        const std::string files = app.files().string();
        writeexample(app.files() / "a.qpl");
        std::ofstream(app.files() / "a.doc") << "not a document";
        std::vector<std::string> arguments;
        // Mirrors the command line: the program path, then each argument followed by a space; the
        // usage box is expected to end with this text.
        std::string listed = self() + " ";
        for (std::string argument : c.arguments) {
            // Only the first '@' is replaced, which is enough since each argument holds at most
            // one.
            if (argument.find('@') != std::string::npos)
                argument.replace(argument.find('@'), 1, files);
            arguments.push_back(argument);
            listed += argument + " ";
        }
        std::string opened = c.opened;
        // An expected name always begins with '@', so replacing the first character swaps in the
        // folder.
        if (!opened.empty())
            opened.replace(0, 1, files);
        // Labels every failure with the case's first argument.
        const std::string which = c.arguments.front();

        ASSERT_EQ(app.run(arguments, "ChildStartup"), 0) << which;
        const StartReport report = app.report();
        const StartReport::Dialog* usage = report.dialog("Usage");
        EXPECT_EQ(usage != nullptr, c.usage) << which;
        if (usage) {
            EXPECT_TRUE(contains(usage->message, "\n\n-h\tHelp = this message\n")) << which;
            EXPECT_TRUE(contains(usage->message, "\n\n" + listed)) << which << usage->message;
        }
        // When the usage box shows, it is the only dialog; otherwise no dialog appears at all.
        EXPECT_EQ(report.dialogs.size(), c.usage ? 1u : 0u) << which;
        EXPECT_EQ(report.documents,
                  opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{opened})
            << which;
        // The program then runs as usual and writes its settings at exit.
        EXPECT_TRUE(report.mainframe) << which;
        EXPECT_TRUE(fs::exists(app.configfile())) << which;
    }
}

TEST(Startup, TheUsageBoxNamesTheProgramAndItsOptions) {
    AppRun app;
    ASSERT_EQ(app.run({"-h"}, "ChildStartup"), 0);
    const StartReport report = app.report();
    const StartReport::Dialog* usage = report.dialog("Usage");
    ASSERT_NE(usage, nullptr);
    // The stem drops both the folder and any extension, leaving the bare program name the box
    // opens with.
    const std::string program = fs::path(self()).stem().string();
    EXPECT_EQ(usage->message, program +
                                  " [-h] [-f=xxx] ...\n\n-h\tHelp = this message\n-c\tDelete "
                                  "config file and quit the application.\n-f=xxx or \"-f=xxx\"  "
                                  "File xxx.qpl is opened.\n-l=xx\tLanguage (en, de, ...)\n\n\n" +
                                  self() + " -h ");
}

TEST(Startup, AnUnreadableDocumentGivesTheReadErrorAndNoDocument) {
    AppRun app;
    // 300 copies of one byte give a file with the right extension but no readable document.
    std::ofstream(app.files() / "garbage.qpl", std::ios::binary) << std::string(300, '\x7f');
    ASSERT_EQ(app.run({(app.files() / "garbage.qpl").string()}, "ChildStartup"), 0);
    const StartReport report = app.report();
    EXPECT_TRUE(report.documents.empty());
    EXPECT_FALSE(report.hasdialog("Usage"));
    ASSERT_FALSE(report.dialogs.empty());
    bool readerror = false;
    // Any dialog naming the file counts as the read error, whatever its title.
    for (const StartReport::Dialog& shown : report.dialogs)
        readerror = readerror || contains(shown.message, "garbage.qpl");
    EXPECT_TRUE(readerror);
    EXPECT_TRUE(report.mainframe);
}

// A ticket format is reported in formats, not documents, and needs no dialog.
TEST(Startup, ATicketFormatOpensInTheFormatEditor) {
    AppRun app;
    const fs::path format = app.files() / "pools.QPX";
    {
        wxFileOutputStream out(wxString::FromUTF8(format.string()));
        ASSERT_EQ(TicketFormat().writeformat(out), 0);
    }
    ASSERT_EQ(app.run({"-f=" + format.string()}, "ChildStartup"), 0);
    StartReport report = app.report();
    EXPECT_TRUE(report.dialogs.empty());
    EXPECT_TRUE(report.documents.empty());
    EXPECT_EQ(report.formats, std::vector<std::string>{format.string()});
    EXPECT_TRUE(report.mainframe);

    // A damaged format gives the reader's one message, and no usage box.
    AppRun damaged;
    const fs::path bad = damaged.files() / "bad.qpx";
    std::ofstream(bad, std::ios::binary) << "a ticket format";
    // The third argument carries the reply given to the reader's message.
    ASSERT_EQ(damaged.run({bad.string()}, "ChildStartup", {"ok"}), 0);
    report = damaged.report();
    EXPECT_FALSE(report.hasdialog("Usage"));
    EXPECT_EQ(report.dialogs.size(), 1u);
    EXPECT_TRUE(report.formats.empty());
    EXPECT_TRUE(report.mainframe);
}

TEST(Startup, DeletingTheConfigurationAsksFirst) {
    // Both letter cases of the option are tried in each branch.
    for (const char* option : {"-c", "-C"}) {
        // Yes: the file is gone and stays gone, the program ends.
        {
            AppRun app;
            app.writeconfig(g_earlierconfig);
            ASSERT_EQ(app.run({option}, "ChildStartup", {"yes"}), 0);
            const StartReport report = app.report();
            // Confirmation first, then the success message; the main frame is never created.
            ASSERT_EQ(report.dialogs.size(), 2u) << option;
            EXPECT_EQ(report.dialogs[0].title, "Confirmation");
            EXPECT_EQ(report.dialogs[0].message, "Do you really want to delete\nthe config file?");
            EXPECT_EQ(report.dialogs[1].title, "Quintiplex");
            EXPECT_EQ(report.dialogs[1].message, "config file successfully deleted");
            EXPECT_FALSE(report.mainframe);
            EXPECT_FALSE(fs::exists(app.configfile())) << option;
        }
        // No: the program runs and writes its settings at exit as always.
        {
            AppRun app;
            app.writeconfig(g_earlierconfig);
            ASSERT_EQ(app.run({option}, "ChildStartup", {"no"}), 0);
            const StartReport report = app.report();
            ASSERT_EQ(report.dialogs.size(), 1u) << option;
            EXPECT_EQ(report.dialogs[0].title, "Confirmation");
            EXPECT_TRUE(report.mainframe);
            // After declining, the earlier values survive and the settings written at exit add
            // keys such as Language.
            const std::string config = app.readconfig();
            EXPECT_TRUE(contains(config, "Games=11\n")) << config;
            EXPECT_TRUE(contains(config, "Version=2170\n")) << config;
            EXPECT_TRUE(contains(config, "Language=")) << config;
        }
    }
}

// A document opened with "-c" puts its name into the file history; nothing of it may bring the
// deleted file back.
TEST(Startup, NothingWritesTheConfigurationOnceItsDeletionWasConfirmed) {
    AppRun app;
    app.writeconfig(g_earlierconfig);
    writeexample(app.files() / "doc.qpl");
    // "-c" comes first, so the confirmation is answered before the document is opened.
    ASSERT_EQ(app.run({"-c", "-f=" + (app.files() / "doc.qpl").string()}, "ChildStartup", {"yes"}),
              0);
    const StartReport report = app.report();
    EXPECT_FALSE(report.hasdialog("Usage"));
    EXPECT_FALSE(report.mainframe);
    EXPECT_FALSE(fs::exists(app.configfile()));
}

// With no configuration the program starts silently and logs three lines, the second naming the
// program and its version.
TEST(Startup, AnEmptyHomeStartsWithTheDefaultsAndWritesEveryKeyAtExit) {
    AppRun app;
    ASSERT_FALSE(fs::exists(app.configfile()));
    ASSERT_EQ(app.run({}, "ChildStartup"), 0);
    const StartReport report = app.report();
    EXPECT_TRUE(report.dialogs.empty());
    ASSERT_EQ(report.loglines.size(), 3u);
    EXPECT_EQ(report.loglines[0], "Start of the application");
    EXPECT_TRUE(report.loglines[1].starts_with("Quintiplex 2.19.0")) << report.loglines[1];
    EXPECT_FALSE(report.loglines[2].empty());

    const std::string config = app.readconfig();
    // Keys with a value are checked exactly; the others are only checked for being present.
    for (const char* key : {"Version=2170\n",
                            "Configuration=nx\n",
                            "Language=",
                            "HelpLanguage=",
                            "Settings=16529\n",
                            "Games=",
                            "Tips=",
                            "TipsPerPage=",
                            "Tries=",
                            "Tilts217=",
                            "Diff=",
                            "ExtraTilts217=",
                            "Sort=",
                            "Sortoptions=",
                            "0forX=",
                            "Display=",
                            "Ticketformat=",
                            "ConditionsEnabled=",
                            "ConditionsDuplicate=",
                            "Conditions1X2=",
                            "ConditionsFavorites=",
                            "ConditionsProbability=",
                            "ConditionsLimits=",
                            "ConditionsOrder=",
                            "PoolingEnabled=",
                            "PoolingMatches=",
                            "PoolingFloatingMatches=",
                            "PoolingHeuristic=",
                            "PdfPapersize=",
                            "PdfMargins=",
                            "PdfUnsupported=",
                            "PdfSecurity=",
                            "PdfInfo0=",
                            "PdfInfo3=",
                            "PdfFH=",
                            "PdfContent="})
        EXPECT_TRUE(contains(config, key)) << key;
    // Both text-file keys stay unwritten while they were never set.
    EXPECT_FALSE(contains(config, "TextFileFormat="));
}
