#pragma once
// Points HOME and XDG_CONFIG_HOME into a fresh temporary folder for the life of the object, so a
// test never reads or writes the user's own configuration; the folder is removed afterwards.

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class TemporaryHome {
public:
    TemporaryHome() {
        char folder[] = "/tmp/qpl-home-XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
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
        if (!m_folder.empty())
            wxFileName::Rmdir(wxString::FromUTF8(m_folder.c_str()), wxPATH_RMDIR_RECURSIVE);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool ok() const { return !m_folder.empty(); }

private:
    std::string m_folder;
};
