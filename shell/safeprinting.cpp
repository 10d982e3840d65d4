#include "safeprinting.h"

#include "fileprinter.h"
#include "safefilewriter.h"
#include "statictexts.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The bytes of a file, as they are, into a stream. 0 when all were copied, the system's error
// number when the file could not be read, -1 when the stream refused them.
int copyfile(const wxString& path, wxOutputStream& to) {
    const int from = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    std::vector<char> buffer(size_t(1) << 16);
    int result = 0;
    for (;;) {
        const ssize_t count = read(from, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            result = count < 0 ? errno : 0;
            break;
        }
        if (!to.WriteAll(buffer.data(), static_cast<size_t>(count))) {
            result = -1;
            break;
        }
    }
    close(from);
    return result;
}

// Why GTK could not make or write a print diverted into the temporary folder, as the end of a
// sentence in the user's language (GTK would say it in its English).
wxString printfailure(const FilePrinterDiversion& diversion) {
    if (diversion.foldererror() != 0)
        return wxString::Format(_("no folder for the print could be made in the temporary folder "
                                  "\"%s\"."),
                                wxPathOnly(diversion.temporary()).BeforeLast(wxT('/')));
    switch (diversion.failure()) {
    case 0:
        return _("the print could not be made.");
    case ENOSPC:
    case EDQUOT:
        // Both GTK's pages and the diverted print are written into the temporary folder.
        return _("there is no space left in the temporary folder for the print.");
    default:
        return SafeFileWriter::systemcause(diversion.failure());
    }
}

} // namespace

bool printsafely(wxWindow* parent, const std::function<bool()>& print) {
    // The print dialog runs the event loop: the window may be gone after it.
    wxWeakRef<wxWindow> window(parent);
    FilePrinterDiversion diversion;
    const bool printed = print();
    // A print to a printer, or one the user cancelled, is as GTK has it.
    if (!diversion.diverted())
        return printed;
    // Where GTK could not make or write the print, or its print cannot be read back, the file
    // chosen is untouched.
    const auto notsaved = [&diversion](const wxString& cause) {
        return _("Sorry, could not save this file.") + wxT("\n\n") +
               wxString::Format(_("The file \"%s\" could not be saved: %s"), diversion.target(),
                                cause);
    };
    wxString failure;
    if (diversion.failed()) {
        failure = notsaved(printfailure(diversion));
    } else if (printed) {
        SafeFileWriter file(diversion.target());
        const int copied = file.isok() ? copyfile(diversion.temporary(), file.stream()) : -1;
        if (!file.isok())
            failure = withcause(_("Sorry, could not open this file for saving."), file);
        else if (copied > 0)
            failure = notsaved(SafeFileWriter::systemcause(copied));
        else if (copied < 0 || !file.commit())
            failure = withcause(_("Sorry, could not save this file."), file);
    }
    if (failure.empty())
        return printed;
    wxMessageBox(failure, strDocProgramName, wxOK | wxICON_WARNING,
                 window && window->IsShown() ? window.get() : nullptr);
    return false;
}
