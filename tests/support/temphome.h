#pragma once
// Points HOME and XDG_CONFIG_HOME into a fresh temporary folder for the life of the object, so a
// test never reads or writes the user's own configuration; the folder is removed afterwards.
// Entered, it is the current folder as well: what is written without a folder of its own (the
// desktop's file printer writes there) lands in it, not where the tests were started.

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

class TemporaryHome {
public:
    TemporaryHome() {
        char folder[] = "/tmp/qpl-home-XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
        living() = this;
        setenv("HOME", folder, 1);
        setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
        // No list of recently used files: the file chooser would rewrite it, ever longer, in
        // every test that picks a file, and a test that limits the size of the files written
        // would see it fail depending on what ran before. Said among the system's settings, so
        // the user's configuration folder stays for the program to make.
        const std::string gtk = m_folder + "/system/gtk-3.0";
        setenv("XDG_CONFIG_DIRS", (m_folder + "/system").c_str(), 1);
        if (wxFileName::Mkdir(wxString::FromUTF8(gtk.c_str()), 0700, wxPATH_MKDIR_FULL))
            if (std::FILE* settings = std::fopen((gtk + "/settings.ini").c_str(), "w")) {
                std::fputs("[Settings]\ngtk-recent-files-enabled=false\n", settings);
                std::fclose(settings);
            }
    }
    ~TemporaryHome() {
        remove();
        if (living() == this)
            living() = nullptr;
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool ok() const { return !m_folder.empty(); }

    // The home of a process that ends with std::exit, which skips the destructors, removed all
    // the same.
    static void removebeforeexit() {
        if (living())
            living()->remove();
    }

    // Makes the home the current folder until the object goes; false when it cannot be entered.
    bool enter() {
        char started[4096];
        if (!ok() || !getcwd(started, sizeof started) || chdir(m_folder.c_str()) != 0)
            return false;
        m_started = started;
        return true;
    }

private:
    static TemporaryHome*& living() {
        static TemporaryHome* home = nullptr;
        return home;
    }
    void remove() {
        if (!m_started.empty() && chdir(m_started.c_str()) != 0)
            std::perror(m_started.c_str());
        m_started.clear();
        if (!m_folder.empty())
            wxFileName::Rmdir(wxString::FromUTF8(m_folder.c_str()), wxPATH_RMDIR_RECURSIVE);
        m_folder.clear();
    }

    std::string m_folder;
    std::string m_started; // the current folder before the home was entered
};
