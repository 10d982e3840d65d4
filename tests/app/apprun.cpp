/*
 * Starts this test program again as a child process that runs the application with one suite of
 * child tests, then reads back what that child reported. AppRun, the parent side, makes a
 * temporary home folder, forks, and sets the child's environment: home, configuration folder,
 * queued answers, report path and locale. It then execs the program with a gtest filter and the
 * application's arguments after "--", and polls for its exit. runchild, the child side, turns the
 * queued answers into recorder answers, starts the wx application, runs the filtered tests and
 * closes the program. The ChildStartup suite writes a tab-separated report that AppRun::report
 * parses into a StartReport.
 */
#include "apprun.h"

#include "analysiswindows.h"
#include "docmanager.h"
#include "failingasserts.h"
#include "gtkmessages.h"
#include "guitest.h"
#include "mainframe.h"
#include "ownmounts.h"
#include "poolsapp.h"
#include "recordingview.h"
#include "sessionlog.h"
#include "ticketwindows.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The path of the running binary, read from the Linux /proc link, so the child execs the very same
// test program.
std::string selfpath() {
    return fs::read_symlink("/proc/self/exe").string();
}

// Reports keep one record a line: tabs and line breaks inside a text are written escaped.
std::string escape(const wxString& text) {
    std::string out;
    for (char c : std::string(text.utf8_str())) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Reverses escape: only a backslash followed by n or t is turned back; any other backslash,
// including a last one, is kept.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splitting "a\t\tb" gives three parts with an empty middle one; a trailing separator adds no
// empty part, and an empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

} // namespace

bool StartReport::hasdialog(const std::string& title) const {
    return dialog(title) != nullptr;
}

// With duplicate titles only the earliest dialog is found.
const StartReport::Dialog* StartReport::dialog(const std::string& title) const {
    for (const Dialog& shown : dialogs)
        if (shown.title == title)
            return &shown;
    return nullptr;
}

AppRun::AppRun() {
    // mkdtemp fills in the X's in place; if it fails m_home stays empty, and the destructor then
    // removes nothing.
    char folder[] = "/tmp/qpl-app-XXXXXX";
    if (mkdtemp(folder))
        m_home = folder;
    fs::create_directories(files());
    // The desktop's printing reaches no print server here: only the file printer is asked.
    fs::create_directories(m_home / "config" / "gtk-3.0");
    std::ofstream(m_home / "config" / "gtk-3.0" / "settings.ini")
        << "[Settings]\ngtk-print-backends=file\n";
}

AppRun::~AppRun() {
    // The error code overload keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    if (!m_home.empty())
        fs::remove_all(m_home, ignored);
}

// Lies under the folder the child gets as XDG_CONFIG_HOME, so writeconfig prepares what the
// started program reads.
fs::path AppRun::configfile() const {
    return m_home / "config" / "Quintiplex.conf";
}

void AppRun::writeconfig(const std::string& text) const {
    std::ofstream(configfile()) << text;
}

std::string AppRun::readconfig() const {
    std::ifstream file(configfile());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int AppRun::run(const std::vector<std::string>& arguments, const std::string& suite,
                const std::vector<std::string>& answers) {
    std::string joined;
    for (const std::string& answer : answers)
        joined += (joined.empty() ? "" : ",") + answer;
    const std::string self = selfpath();
    // Suite "ChildAbout" gives "--gtest_filter=ChildAbout.*"; whatever follows "--" is what
    // runchild hands to the application.
    std::vector<std::string> argv = {self, "--gtest_filter=" + suite + ".*", "--"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (m_fullTemporary)
        fs::create_directories(m_home / "fulltmp");
    // Flushes stdio so output buffered before the fork is not written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        setenv("QPL_CHILD", "1", 1);
        setenv("QPL_ANSWERS", joined.c_str(), 1);
        setenv("QPL_REPORT", (m_home / "report.txt").c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", "C", 1);
        // These come after the fixed variables, so a test can override any of them.
        for (const auto& [name, value] : m_environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (m_fileSizeLimit != 0) {
            // As a shell starts it: the signal of a write beyond the limit ends the program
            // unless the program itself says otherwise.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            // Reads the current limits first so the hard limit is kept and only the soft limit
            // changes.
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = m_fileSizeLimit;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(124);
        }
        if (m_fullTemporary) {
            const fs::path temporary = m_home / "fulltmp";
            if (!ownmounts::enter() ||
                mount("qpl", temporary.c_str(), "tmpfs", 0, "size=4k,mode=0700") != 0)
                _exit(77);
            setenv("TMPDIR", temporary.c_str(), 1);
        }
        // Relative paths in the application's arguments resolve inside files().
        if (chdir(files().c_str()) != 0)
            _exit(125);
        std::vector<char*> pointers;
        for (std::string& argument : argv)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(self.c_str(), pointers.data());
        _exit(126);
    }
    if (pid < 0)
        return -1;
    // A start under the sanitizers takes a few seconds; a minute means it hangs.
    for (int waited = 0; waited < 120 * 10; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(100 * 1000);
    }
    // The killed child is reaped so none is left behind, and the run answers -1, as for a failed
    // fork.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

StartReport AppRun::report() const {
    StartReport report;
    std::ifstream file(m_home / "report.txt");
    std::string line;
    while (std::getline(file, line)) {
        // Records of an unknown kind or with too few fields are skipped.
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.empty())
            continue;
        const std::string& kind = fields[0];
        if (kind == "dialog" && fields.size() >= 2)
            report.dialogs.push_back(
                {unescape(fields[1]), fields.size() > 2 ? unescape(fields[2]) : std::string()});
        else if (kind == "document" && fields.size() >= 3) {
            // documents and documentframes are pushed together, so equal indexes belong to one
            // document; atoi turns the 0 written for no frame into 0.
            report.documents.push_back(unescape(fields[1]));
            report.documentframes.push_back(std::atoi(fields[2].c_str()));
        } else if (kind == "format" && fields.size() >= 2)
            report.formats.push_back(unescape(fields[1]));
        else if (kind == "mainframe" && fields.size() >= 2)
            report.mainframe = fields[1] == "1";
        else if (kind == "log")
            report.loglines.push_back(fields.size() >= 2 ? unescape(fields[1]) : std::string());
    }
    return report;
}

fs::path childreportfile() {
    const char* path = std::getenv("QPL_REPORT");
    // Empty path when the variable is unset, as it is in the parent.
    return path ? fs::path(path) : fs::path();
}

bool ischild() {
    return std::getenv("QPL_CHILD") != nullptr;
}

namespace {

int answerof(const std::string& answer) {
    if (answer == "yes")
        return wxID_YES;
    if (answer == "no")
        return wxID_NO;
    if (answer == "ok")
        return wxID_OK;
    // Any other word, "cancel" included, answers wxID_CANCEL.
    return wxID_CANCEL;
}

} // namespace

// Written by the suite that only reports: what the user saw of the start and what is open.
TEST(ChildStartup, Report) {
    // What the start shows at idle time comes within this while; the report is also of what
    // does not come, so there is no state to wait for.
    pumpfor(300);
    std::ofstream report(childreportfile());
    for (const ShownDialog& shown : dialogs().shown)
        report << "dialog\t" << escape(shown.title) << '\t' << escape(shown.message) << '\n';
    // A document without a view or frame is written with frame id 0.
    if (DocumentManager* manager = wxGetApp().getdocmanager())
        for (wxDocument* document : manager->GetDocumentsVector()) {
            wxView* view = document->GetFirstView();
            wxWindow* frame = view ? view->GetFrame() : nullptr;
            report << "document\t" << escape(document->GetFilename()) << '\t'
                   << (frame ? frame->GetId() : 0) << '\n';
        }
    if (auto* main = dynamic_cast<MainFrame*>(wxGetApp().getmainframe());
        main && main->m_pFormatDocumentManager)
        for (wxDocument* format : main->m_pFormatDocumentManager->GetDocumentsVector())
            report << "format\t" << escape(format->GetFilename()) << '\n';
    // A main frame already scheduled for destruction counts as gone.
    const bool alive = g_frame && !wxTheApp->IsScheduledForDestruction(g_frame);
    report << "mainframe\t" << (alive ? 1 : 0) << '\n';
    SessionLogWindow* log = wxGetApp().getlogwindow();
    // The log's frame goes with the main frame when the start-up ended the program.
    if (SessionLogFrame* frame = log ? log->GetFrame() : nullptr)
        for (const wxString& line : wxStringTokenize(frame->gettextctrl()->GetValue(), wxT("\n")))
            report << "log\t" << escape(line.AfterFirst(wxT(' '))) << '\n';
}

int runchild(int argc, char** argv) {
    // The arguments of the program follow "--"; the program path is this test program's.
    std::vector<char*> arguments = {argv[0]};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) {
            arguments.insert(arguments.end(), argv + i + 1, argv + argc);
            break;
        }
    arguments.push_back(nullptr);
    // The count leaves out the terminating nullptr.
    int count = static_cast<int>(arguments.size()) - 1;

    registerticketwindows();
    registeranalysiswindows();
    registerrecordingview();
    const char* answers = std::getenv("QPL_ANSWERS");
    // An unset or empty QPL_ANSWERS queues nothing. Each word becomes one answer that ignores its
    // dialog and returns its code, used in turn.
    for (const std::string& answer : split(answers ? answers : "", ','))
        dialogs().answers.push_back([code = answerof(answer)](wxDialog*) { return code; });
    installfailingasserts();
    wxApp::SetInstance(new PoolsApp);
    // Exit codes 2 (wx or the GTK message hook did not start) and 3 (OnInit refused) set start
    // failures apart from a failed test run.
    if (!wxEntryStart(count, arguments.data()) || !gtkmessages::install())
        return 2;
    dialogs().Register();
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    const int rc = RUN_ALL_TESTS();
    // Closed as a user closes it, unless the start-up already did.
    if (g_frame && !wxTheApp->IsScheduledForDestruction(g_frame))
        g_frame->Close(true);
    // The frame goes at idle time after Close; waiting until g_frame is null lets OnExit and
    // cleanup run with no frame left.
    pumpuntil([] { return g_frame == nullptr; });
    wxTheApp->OnExit();
    dialogs().Unregister();
    wxEntryCleanup();
    // A GTK message while starting or closing fails the run as well.
    return gtkmessages::outsidetests().empty() ? rc : 1;
}
