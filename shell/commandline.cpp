/*
 * Turns the program's arguments into a CommandLineRequest, and supplies helpers for path
 * extensions and file dialog patterns. parsecommandline walks the arguments from index 1 in order,
 * so a later "-f=" or "-l=" overrides an earlier one. A malformed argument sets bUsageWanted
 * without stopping the walk. The extension helpers build on wxFileName::SplitPath and compare
 * extensions in any case.
 */
#include "commandline.h"

#include <wx/filefn.h>
#include <wx/filename.h>

CommandLineRequest parsecommandline(const wxArrayString& arguments,
                                    const std::function<bool(const wxString&)>& extraoption) {
    CommandLineRequest request;
    for (size_t i = 1; i < arguments.size(); ++i) {
        wxString argument = arguments[i];
        // A document dropped on the program arrives as its bare path.
        if (i == 1 && wxFileExists(argument))
            argument = wxT("-f=") + argument;
        const size_t length = argument.length();
        // Length 1 is a lone "-", and length 3 covers forms such as "-ab" or a "-f=" with no
        // value; both ask for the usage box.
        if (!argument.StartsWith(wxT("-")) || length == 1 || length == 3) {
            request.bUsageWanted = true;
            continue;
        }
        if (extraoption && extraoption(argument))
            continue;
        // Any two-character option other than "-c" or "-C" asks for usage.
        if (length == 2) {
            if (argument[1] == wxT('c') || argument[1] == wxT('C'))
                request.bDeleteConfiguration = true;
            else
                request.bUsageWanted = true;
            continue;
        }
        // The value begins at position 3, so "-f=n5.qpl" opens "n5.qpl".
        if (argument[2] == wxT('=')) {
            const wxUniChar letter = argument[1];
            if (letter == wxT('f') || letter == wxT('F'))
                request.strFileToOpen = argument.Mid(3);
            else if (letter == wxT('l') || letter == wxT('L'))
                request.strLanguage = argument.Mid(3);
            else
                request.bUsageWanted = true;
            continue;
        }
        // Four or more characters with no "=" at position 2, such as "-foo".
        request.bUsageWanted = true;
    }
    // The argument text is built only when the usage box will be shown.
    if (request.bUsageWanted)
        request.strArgumentText = argumenttext(arguments);
    return request;
}

wxString argumenttext(const wxArrayString& arguments) {
    wxString text;
    for (const wxString& argument : arguments)
        text << argument << wxT(' ');
    return text;
}

wxString findextension(const wxString& path) {
    wxString extension;
    wxFileName::SplitPath(path, nullptr, nullptr, &extension);
    return extension;
}

wxString withextension(const wxString& path, const wxString& extension) {
    if (!findextension(path).IsSameAs(extension, false))
        return addextension(path, extension);
    // The length minus one also strips the point. With "qpl", "a.qpl.qpl" becomes "a.qpl" because
    // the stripped name still ends in qpl, while "a.qpl" strips to "a", which lacks qpl, so
    // "a.qpl" is kept.
    const wxString once = path.Left(path.length() - extension.length() - 1);
    return findextension(once).IsSameAs(extension, false) ? once : path;
}

wxString addextension(const wxString& path, const wxString& extension) {
    return path.EndsWith(wxT(".")) ? path + extension : path + wxT('.') + extension;
}

wxString anycasepatterns(const wxString& pattern) {
    wxString anycase;
    for (const wxUniChar letter : pattern) {
        const wxString lower = wxString(letter).Lower();
        const wxString upper = wxString(letter).Upper();
        // Characters without distinct cases, such as "*" and ".", are copied as they are.
        anycase << (lower == upper ? lower : wxT("[") + lower + upper + wxT("]"));
    }
    // A pattern with no cased letters comes back alone rather than repeated after the semicolon.
    return anycase == pattern ? pattern : pattern + wxT(';') + anycase;
}

wxString filetype(const wxString& description, const wxString& pattern) {
    return description + wxT(" (") + pattern + wxT(")|") + anycasepatterns(pattern);
}

wxString findfilename(const wxString& path) {
    wxString name;
    wxFileName::SplitPath(path, nullptr, &name, nullptr);
    return name;
}
