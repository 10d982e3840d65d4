#include "safeprinting.h"

#include "fileprinter.h"
#include "safefilewriter.h"
#include "statictexts.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <fstream>
#include <vector>

namespace {

// The bytes of a file, as they are, into a stream; false when a read or a write failed.
bool copyfile(const wxString& path, wxOutputStream& to) {
    std::ifstream from(path.fn_str(), std::ios::binary);
    std::vector<char> buffer(size_t(1) << 16);
    while (from) {
        from.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto count = static_cast<size_t>(from.gcount());
        if (count > 0 && !to.WriteAll(buffer.data(), count))
            return false;
    }
    return from.eof();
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
    wxString failure;
    if (diversion.failed()) {
        // GTK could not make the print or write it; the file chosen is untouched.
        failure = _("Sorry, could not save this file.") + wxT("\n\n") +
                  wxString::Format(_("The file \"%s\" could not be saved: %s"), diversion.target(),
                                   diversion.failure());
    } else if (printed) {
        SafeFileWriter file(diversion.target());
        if (!file.isok())
            failure = withcause(_("Sorry, could not open this file for saving."), file);
        else if (!copyfile(diversion.temporary(), file.stream()) || !file.commit())
            failure = withcause(_("Sorry, could not save this file."), file);
    }
    if (failure.empty())
        return printed;
    wxMessageBox(failure, strDocProgramName, wxOK | wxICON_WARNING,
                 window && window->IsShown() ? window.get() : nullptr);
    return false;
}
