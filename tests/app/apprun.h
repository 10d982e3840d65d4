#pragma once
// Runs the application in a process of its own: this test program started again in child mode
// with chosen arguments, a home folder of its own and the dialog recorder's answers, running one
// suite of child tests inside the started application.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What the child saw when the start-up was over.
struct StartReport {
    struct Dialog {
        std::string title, message;
    };
    std::vector<Dialog> dialogs;        // every dialog of the start-up, in order
    std::vector<std::string> documents; // file names of the open documents
    std::vector<int> documentframes;    // the window id of each document's frame
    std::vector<std::string> formats;   // file names of the format editor's documents
    bool mainframe = false;             // the main frame is there and not closing
    std::vector<std::string> loglines;  // the session log without the times

    bool hasdialog(const std::string& title) const;
    const Dialog* dialog(const std::string& title) const;
};

class AppRun {
public:
    AppRun();
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // The home folder of the run, its configuration file and a folder for the test's files.
    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path configfile() const;
    std::filesystem::path files() const { return m_home / "files"; }
    // Writes the configuration file before the start.
    void writeconfig(const std::string& text) const;
    std::string readconfig() const;

    // What the user's shell gives the started program: a file-size limit (ulimit -f), variables
    // of the environment.
    void limitfilesize(unsigned long long bytes) { m_fileSizeLimit = bytes; }
    void setenvironment(const std::string& name, const std::string& value) {
        m_environment.emplace_back(name, value);
    }
    // The temporary folder (TMPDIR) lies on a disk that is full: a file system of one page that
    // only the started program sees. run() answers 77 where the system gives it no mounts of its
    // own.
    void fulltemporaryfolder() { m_fullTemporary = true; }

    // Starts the program with the arguments (after the program path) and runs the child suite;
    // answers the exit code. answers: "yes", "no", "ok", "cancel" for the modal dialogs in turn.
    int run(const std::vector<std::string>& arguments, const std::string& suite,
            const std::vector<std::string>& answers = {});
    // The report of the suite ChildStartup.
    StartReport report() const;

private:
    std::filesystem::path m_home;
    unsigned long long m_fileSizeLimit = 0; // none when 0
    std::vector<std::pair<std::string, std::string>> m_environment;
    bool m_fullTemporary = false;
};

// Child mode: starts the application with the arguments after "--", runs the tests left in the
// filter, closes the program as a user does; answers the exit code.
int runchild(int argc, char** argv);
bool ischild();

// The report file the child suite ChildStartup writes.
std::filesystem::path childreportfile();
