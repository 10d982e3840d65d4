// The distribution view's side of Save as Text File: it decides what may be written and how the
// user hears of it; the bytes come from the round's writers.
#include "poolsview.h"

#include "cmnapp.h"
#include "commandline.h"
#include "dialoglabels.h"
#include "poolsdocument.h"
#include "safefilewriter.h"
#include "shellhost.h"
#include "statictexts.h"
#include "textexport.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace {

// errorbox reports a refused export under an "Error" title; warningbox reports a file that could
// not be opened or written under the program's name.
void errorbox(const wxString& text, wxWindow* parent) {
    wxMessageBox(text, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, parent);
}

void warningbox(const wxString& text, wxWindow* parent) {
    wxMessageBox(text, strDocProgramName, wxOK | wxICON_WARNING, parent);
}

} // namespace

// Answers true only when the user chose No. The question comes only while the complete
// distribution is shown and it has more lines than remain: with 100 lines present and 80 remaining
// it asks, with 80 and 80 it does not. A negative count of present lines counts as 0.
bool PoolsView::askexportreducedtext() {
    const PoolsDocument* document = getpoolsdocument();
    if (!document || m_bCurrentDistribution)
        return false;
    if (std::max(document->m_iLinesPresent, 0) == document->m_iRemainingLines)
        return false;
    return iconmessagebox(_("The distribution was reduced,\nbut the removed lines are currently "
                            "shown\nand will be exported to the text file.\nDo you want to "
                            "continue?"),
                          strDocProgramName, wxYES_NO | wxICON_WARNING, GetFrame()) == wxNO;
}

wxString PoolsView::gettextexportfilter(int& selected) {
    CmnApp* app = getcmnapp();
    // Without the application object the first type in the filter is preselected.
    selected = app ? getpreselectedexporttype(app->gettextfileformatkey()) : 0;
    return maketextexportfilter();
}

void PoolsView::textexportfinished(bool) {}

// The order matters: the extension is settled first, so both the replace question and the write
// use the final name; then the mismatch question, then the checks of the type, and only then is
// the file opened.
int PoolsView::exporttextfileresult(const wxString& chosen, int type) {
    PoolsDocument* document = getpoolsdocument();
    if (!document || type < 0 || type >= g_iExportTypes)
        return 2;
    wxWindow* frame = GetFrame();
    const wxString name = getexporttypename(type);
    const wxString extension = getexporttypeextension(type);

    wxString path = chosen;
    wxString folder, base, given;
    wxFileName::SplitPath(path, &folder, &base, &given);
    // Only these three extensions count as given, compared without regard to case; any other name
    // gets the type's own extension through addextension and never reaches the mismatch question.
    const bool known = given.IsSameAs(wxT("txt"), false) || given.IsSameAs(wxT("col"), false) ||
                       given.IsSameAs(wxT("pcs"), false);
    if (!known)
        path = addextension(path, extension);
    // Asked here, about the name that is written, extension included: the save dialog does not
    // ask, as its file chooser adds an extension only after its own question.
    if (!askreplacefile(path, _("Create a Text File"), frame))
        return 1;
    if (known) {
        given.MakeLower();
        if (given != extension) {
            const wxString question =
                _("File type and file extension do not correspond!\n") +
                wxString::Format(_("%s.%s will be saved with the format for %s.\n"), base, given,
                                 name) +
                _("Do you want to create the text file?");
            if (wxMessageBox(question, _("Confirmation"), wxYES_NO | wxICON_QUESTION | wxCENTRE,
                             frame) != wxYES)
                return 1;
        }
    }

    // Types 4 and 5 need 14 matches both in the document's count and in the matches that carry
    // tips, and no tip may be missing.
    if (type == 4 || type == 5) {
        if (document->m_iMatchesInTips != 14 || document->countmatcheswithtips() != 14 ||
            document->hasmissingtips()) {
            const wxString totocalcio = getexporttypename(4);
            errorbox(wxString::Format(_("Sorry, cannot save this file with type '%s' :\nType "
                                        "'%s' needs the tips of exactly %d matches."),
                                      totocalcio, totocalcio, 14),
                     frame);
            return 2;
        }
    } else if (type == EXPORT_PCS) {
        if (!document->checkpcsmatches()) {
            errorbox(wxString::Format(_("Sorry, cannot save this file for '%s':\nThis type needs "
                                        "exactly %d matches with %d tips:\n%d obligatory "
                                        "matches and\n%d matches selected from the other %d."),
                                      name, 18, 13, 5, 8, 13),
                     frame);
            return 2;
        }
        // The file would hold nothing at all, yet be reported as saved.
        if (document->getdisplayedlinecount() <= 0) {
            errorbox(wxString::Format(_("Sorry, cannot save this file for '%s':\nThere are no "
                                        "lines to save."),
                                      name),
                     frame);
            return 2;
        }
        // The options dialog of this type can still cancel the export after every check has
        // passed.
        if (!document->showpcsoptions())
            return 4;
    }

    // Written beside the old file and put in its place only once it is whole.
    SafeFileWriter file(path);
    if (!file.isok()) {
        warningbox(withcause(_("Sorry, could not open this file for saving."), file), frame);
        return 3;
    }
    document->writetextfile(file.stream(), type);
    // Both a good stream after writing and a successful commit are needed; otherwise the old file
    // is left in place and a warning is shown.
    const bool written = file.stream().IsOk() && file.commit();
    if (!written)
        warningbox(withcause(_("Sorry, could not save this file."), file), frame);
    // The log line and the remembered format follow even a failed write, and the result is still
    // 0: the user was already told.
    logmessage(_("Text File for %s: %s"), name,
               wxString::Format(wxGetTranslation(written ? strLogSavedOk : strLogSavedErr), path));
    if (CmnApp* app = getcmnapp())
        app->settextfileformat(getexporttypekey(type));
    return 0;
}
