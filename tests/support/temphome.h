#pragma once
// Points HOME and XDG_CONFIG_HOME into a fresh temporary folder for the life of the object, so a
// test never reads or writes the user's own configuration; the folder is removed afterwards.

#include <wx/filename.h>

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
