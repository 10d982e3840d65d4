#pragma once
// The options of a GUI test program that starts the application beside a chosen folder and with
// a chosen configuration:
//   --programdir=<folder>  the folder beside the program
//   --config=<key=value>   a line of the configuration file at start-up (repeatable)

#include "poolsapp.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>
#include <string>
#include <vector>

struct ProgramOptions {
    std::string programdir;
    std::string config; // the lines of the configuration file
};

// Takes the options out of args; the other arguments stay for the program.
inline ProgramOptions takeprogramoptions(std::vector<char*>& args) {
    ProgramOptions options;
    std::vector<char*> rest;
    for (char* arg : args) {
        const std::string argument = arg;
        if (argument.rfind("--programdir=", 0) == 0)
            options.programdir = argument.substr(13);
        else if (argument.rfind("--config=", 0) == 0)
            options.config += argument.substr(9) + "\n";
        else
            rest.push_back(arg);
    }
    args = rest;
    return options;
}

// Writes the configuration file into the (temporary) home and sets the program's folder.
inline void applyprogramoptions(const ProgramOptions& options, PoolsApp& app) {
    const std::string configfolder = getenv("XDG_CONFIG_HOME");
    wxFileName::Mkdir(configfolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(configfolder + "/Quintiplex.conf", "w").Write(wxString::FromUTF8(options.config));
    app.setprogramdir(wxString::FromUTF8(options.programdir));
}
