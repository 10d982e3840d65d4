#pragma once
// The program's own reading of its arguments. The library's parser is not used: it would refuse
// "-c" and the "-f=" form the program has always taken.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// What the arguments ask for.
struct CommandLineRequest {
    bool bUsageWanted = false;
    bool bDeleteConfiguration = false; // "-c" or "-C"
    wxString strFileToOpen;            // the last "-f=", or a first argument naming a file
    wxString strLanguage;              // "-l=": replaces the configured language for this run
    // Every argument, the program first, each followed by one blank; only when the usage box is
    // wanted.
    wxString strArgumentText;
};

// Reads the arguments; argument 0 is the program. extraoption is asked first for every
// argument that begins with "-" and is neither 1 nor 3 characters long; true consumes it.
CommandLineRequest parsecommandline(const wxArrayString& arguments,
                                    const std::function<bool(const wxString&)>& extraoption);

// Every argument followed by one blank, as the usage box lists them.
wxString argumenttext(const wxArrayString& arguments);

// The extension (without the point) and the file name (without folder and extension) of a path;
// empty when there is none.
wxString findextension(const wxString& path);
wxString findfilename(const wxString& path);
// The path with the extension (without the point) its files carry: added when the name has
// another one or none (after the point a name may end in); a name that already ends in it keeps
// it, and once only when it ends in it twice (typed in full over a proposed name whose extension
// stayed). Any case counts.
wxString withextension(const wxString& path, const wxString& extension);
// The path with the extension (without the point) added after a point; a name that already ends
// in a point gets the extension only, so that "n5." becomes "n5.qpl".
wxString addextension(const wxString& path, const wxString& extension);

// The patterns that list the files of a pattern such as "*.qpl" in any case of its letters
// ("*.qpl;*.[qQ][pP][lL]"): the desktop's file chooser compares case, and a name typed in
// capitals is saved as typed. The pattern as given stays first: a save dialog takes the first
// pattern for the extension it puts on the name when the user changes the file type.
wxString anycasepatterns(const wxString& pattern);
// One file type of a file dialog's list: the description with the pattern in parentheses after
// it, as the user reads it, listing the pattern's files in any case.
wxString filetype(const wxString& description, const wxString& pattern);
