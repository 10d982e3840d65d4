/*
 * Holds a ticket print format being edited and connects it to the document framework. Loading and
 * saving go through readformat and writeformat, and a snapshot taken after each success decides
 * whether the document counts as modified. Every edit is wrapped in an undoable command (one field
 * or array of spacings, the extra mark groups, or the ticket numbering) submitted to a command
 * processor that is created on first use. setxsize first raises the spacings that would be smaller
 * than the new X, each as its own command, and only then stores the size. An open test print is
 * refreshed after each display change and closed with the document.
 */
#include "ticketformatdocument.h"

#include "bell.h"
#include "cmndocument.h"
#include "docmanager.h"
#include "safefilewriter.h"
#include "shellhost.h"
#include "statictexts.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(TicketFormatDocument, wxDocument);

namespace {

// The labels of the values setxsize may raise, as the format editor shows them.
const wxString g_strFE = wxTRANSLATE("Format Editor");
const wxString g_strSpaceX = wxTRANSLATE("Space &between 'X's");
const wxString g_strSpaceS = wxTRANSLATE("Spaces to Si&des");
const wxString g_strSpaceM = wxTRANSLATE("Spaces between Ma&tches");
const wxString g_strSpaceL = wxTRANSLATE("Spaces between L&ines");
const wxString g_astrSidePrompt[4] = {wxTRANSLATE("Space to &Top"), wxTRANSLATE("Space to &Right"),
                                      wxTRANSLATE("Space to &Bottom"),
                                      wxTRANSLATE("Space to &Left")};

// When set, the first replaces the message box of askraise and the second is told the path after
// each successful save; both are shared by every format document.
std::function<bool(const wxString&)> g_raisequestion;
std::function<void(const wxString&)> g_onsaved;

// Asked over the format editor, where the user changed the size: the main frame would come up
// over the editor with it.
bool askraise(const wxString& message, wxDocument& document) {
    if (g_raisequestion)
        return g_raisequestion(message);
    wxView* view = document.GetFirstView();
    // OK answers true; Cancel or closing the box answers false.
    return wxMessageBox(message, wxGetTranslation(g_strFE), wxOK | wxCANCEL | wxICON_INFORMATION,
                        view ? view->GetFrame() : nullptr) == wxOK;
}

// A file that cannot be read is named, as a damaged document is: among several, it is found.
void logreaderror(const wxString& path) {
    wxLogError(_("Error reading the file %s"), path);
}

wxString withoutampersand(const wxString& label) {
    // Only the first ampersand is removed: "Space &between 'X's" becomes "Space between 'X's".
    wxString text = label;
    text.Replace(wxT("&"), wxEmptyString, false);
    return text;
}

} // namespace

TicketFormatDocument::TicketFormatDocument() = default;

TicketFormatDocument::~TicketFormatDocument() = default;

void TicketFormatDocument::setraisequestion(std::function<bool(const wxString&)> ask) {
    g_raisequestion = std::move(ask);
}

void TicketFormatDocument::setonsaved(std::function<void(const wxString&)> saved) {
    g_onsaved = std::move(saved);
}

bool TicketFormatDocument::loadformat(wxInputStream& stream, const wxString& path) {
    // 0 is success and takes the snapshot, so a freshly loaded format counts as unmodified; 2 and
    // 10 have their own messages, every other result is a plain read error.
    const int result = readformat(stream);
    switch (result) {
    case 0:
        takesnapshot();
        return true;
    case 2:
        wxLogError(_("File %s is not a Ticketformat-File!"), path);
        break;
    case 10:
        wxLogError(_("The file %s appears to use a new format that this version of Quintiplex "
                     "does not support."),
                   path);
        break;
    default:
        logreaderror(path);
        break;
    }
    return false;
}

bool TicketFormatDocument::DoOpenDocument(const wxString& path) {
    // A folder or a file that cannot be opened is a read error like a damaged file: one message.
    if (!wxFileName::FileExists(path)) {
        logreaderror(path);
        return false;
    }
    // A save that did not finish may have left the file mixed from old and new bytes.
    tellleftcopies(path);
    std::unique_ptr<wxFileInputStream> stream;
    {
        // Keeps the library's own error about the open quiet, so the failure is reported once
        // through logreaderror.
        wxLogNull quiet;
        stream = std::make_unique<wxFileInputStream>(path);
    }
    if (!stream->IsOk()) {
        logreaderror(path);
        return false;
    }
    return loadformat(*stream, path);
}

bool TicketFormatDocument::DoSaveDocument(const wxString& path) {
    // Written beside the old file and renamed over it only when everything was written.
    SafeFileWriter file(path);
    if (!file.isok()) {
        logsavefailure(file,
                       wxString::Format(_("File \"%s\" could not be opened for writing."), path));
        return false;
    }
    // The snapshot is taken only after both writing and committing succeeded, so a failed save
    // leaves the document modified.
    const bool written = writeformat(file.stream()) == 0 && file.commit();
    if (written)
        takesnapshot();
    logmessage(written ? wxGetTranslation(strLogSavedOk) : wxGetTranslation(strLogSavedErr), path);
    if (!written) {
        logsavefailure(file,
                       wxString::Format(_("Failed to save document to the file \"%s\"."), path));
        return false;
    }
    if (g_onsaved)
        g_onsaved(path);
    return true;
}

bool TicketFormatDocument::OnSaveDocument(const wxString& path) {
    if (!wxDocument::OnSaveDocument(path))
        return false;
    // Marks only a save that succeeded.
    m_bSaved = true;
    return true;
}

bool TicketFormatDocument::SaveAs() {
    return saveasnewname(*this);
}

bool TicketFormatDocument::OnNewDocument() {
    if (!wxDocument::OnNewDocument())
        return false;
    UpdateAllViews();
    return true;
}

bool TicketFormatDocument::OnCreate(const wxString&, long flags) {
    // The view is made here but shown only by OnOpenDocument after a successful load.
    return m_pendingview.create(this, flags);
}

bool TicketFormatDocument::OnOpenDocument(const wxString& path) {
    // On failure the document has no view yet and the library deletes it unseen.
    if (!wxDocument::OnOpenDocument(path) || !m_pendingview.show(this))
        return false;
    UpdateAllViews();
    return true;
}

bool TicketFormatDocument::Close() {
    const bool closed = wxDocument::Close();
    // The user may keep the format at the save question: its test print stays with it.
    if (wxFrame* preview = closed ? getpreviewframe() : nullptr) {
        preview->Close(true);
        setpreviewframe(nullptr);
    }
    // The document manager and then the view close the document: one line in the log. A close
    // the user refused at the save question counts for neither.
    if (closed && m_bCloseLogged)
        logmessage(_("Format file %s closed"), GetFilename());
    // The first successful close only sets the flag; the second writes the log line.
    if (closed)
        m_bCloseLogged = true;
    return closed;
}

void TicketFormatDocument::refused() {
    TicketFormat::refused();
    bell();
}

void TicketFormatDocument::refreshdisplay() {
    UpdateAllViews();
    // An open test print shows the format as it is now, at the zoom the user chose.
    wxView* view = GetFirstView();
    // The preview is rebuilt only while a test print is open and the document has a view.
    if (getpreviewframe() && view)
        if (auto* manager = dynamic_cast<DocumentManager*>(GetDocumentManager()))
            manager->printpreview(true, view);
}

void TicketFormatDocument::updatemodified() {
    refreshdisplay();
    // Compared with the snapshot rather than set: undoing edits back to the saved state clears the
    // modified mark.
    Modify(differsfromsnapshot());
}

void TicketFormatDocument::setdisplay(int mode) {
    // An unchanged mode draws nothing again.
    if (mode == m_iDisplayMode)
        return;
    m_iDisplayMode = mode;
    refreshdisplay();
}

void TicketFormatDocument::setxsize(int size) {
    // Sizes outside 100..1000 are refused with a bell and nothing changes.
    if (size < 100 || size > 1000) {
        refused();
        return;
    }
    // Rounded up: a size of 201 needs sides of at least 101.
    const int sidemin = (size + 1) / 2;
    // Only the first m_iMatches-1 match spaces and m_iLines-1 line spaces are checked, the gaps
    // between matches and lines in use.
    const bool matchesbelow = std::any_of(m_aiMatchSpace, m_aiMatchSpace + m_iMatches - 1,
                                          [&](int s) { return s < size; });
    const bool linesbelow =
        std::any_of(m_aiLineSpace, m_aiLineSpace + m_iLines - 1, [&](int s) { return s < size; });
    wxString list;
    if (m_iXSpace < size)
        list << wxGetTranslation(g_strSpaceX) << wxT("\n");
    for (int i = 0; i < 4; ++i)
        if (m_aiSide[i] < sidemin)
            list << wxGetTranslation(g_astrSidePrompt[i]) << wxT("\n");
    if (matchesbelow)
        list << wxGetTranslation(g_strSpaceM) << wxT("\n");
    if (linesbelow)
        list << wxGetTranslation(g_strSpaceL) << wxT("\n");
    if (!list.empty()) {
        wxString message = _("The following value(s) will be increased\nto apply the new size of "
                             "an 'X':\n\n") +
                           list;
        message.Replace(wxT("&"), wxEmptyString);
        // When the user cancels, neither the spacings nor the size change.
        if (!askraise(message, *this))
            return;
        // With a size of 300, an X space of 250 is raised to 300 and a side of 120 to 150; each
        // raise is its own command on the undo list.
        if (m_iXSpace < size)
            submitfieldcommand(wxGetTranslation(g_strSpaceX), 8, size, nullptr, 0);
        for (int i = 0; i < 4; ++i)
            if (m_aiSide[i] < sidemin)
                submitfieldcommand(wxGetTranslation(g_astrSidePrompt[i]), 10, sidemin, nullptr, i);
        if (matchesbelow) {
            // Each gap keeps its larger value: gaps of 280 and 350 with size 300 become 300 and
            // 350, and the whole array goes in one command.
            std::vector<int> raised(m_aiMatchSpace, m_aiMatchSpace + m_iMatches - 1);
            for (int& s : raised)
                s = std::max(s, size);
            submitfieldcommand(wxGetTranslation(g_strSpaceM), 11, arrayvalue, raised.data(), 0);
        }
        if (linesbelow) {
            std::vector<int> raised(m_aiLineSpace, m_aiLineSpace + m_iLines - 1);
            for (int& s : raised)
                s = std::max(s, size);
            submitfieldcommand(wxGetTranslation(g_strSpaceL), 13, arrayvalue, raised.data(), 0);
        }
    }
    // The size is stored only after the raises were submitted.
    storexsize(size);
}

namespace {

wxCommandProcessor* processorof(wxDocument* document) {
    // The processor is made on first need, so a document without one can still take commands.
    if (!document->GetCommandProcessor())
        document->SetCommandProcessor(document->OnCreateCommandProcessor());
    return document->GetCommandProcessor();
}

} // namespace

void TicketFormatDocument::submitfieldcommand(const wxString& label, int kind, int value,
                                              const int* values, int index) {
    processorof(this)->Submit(
        new FormatFieldCommand(withoutampersand(label), this, kind, value, values, index), true);
}

void TicketFormatDocument::submitextramarks() {
    // An unchanged set of groups submits nothing, so no empty step is added to the undo list.
    if (isequal_em_g_array(m_aWorkingGroups, m_aGroups))
        return;
    processorof(this)->Submit(
        new ExtraMarkGroupsCommand(_("Edit extra marks"), this, m_aWorkingGroups), true);
}

void TicketFormatDocument::submitdefaultextramarks(const ArrayOfEMGs* groups) {
    if (!groups || isequal_em_g_array(*groups, m_aGroups))
        return;
    processorof(this)->Submit(new ExtraMarkGroupsCommand(_("Default Extra Marks"), this, *groups),
                              true);
}

void TicketFormatDocument::submitticknumbcommand() {
    if (isequalticketnumberingdata(m_workingNumbering, m_numbering))
        return;
    processorof(this)->Submit(
        new TicketNumberingCommand(_("Ticket Numbers"), this, m_workingNumbering), true);
}

FormatFieldCommand::FormatFieldCommand(const wxString& label, TicketFormatDocument* document,
                                       int kind, int value, const int* values, int index)
    : wxCommand(true, label), m_pDocument(document), m_iKind(kind), m_iNew(value), m_iIndex(index) {
    // Only kinds 9, 11 and 13 hold arrays: four sides, or one entry per gap between the matches or
    // lines the document had when the command was made.
    size_t count = 0;
    if (kind == 9)
        count = 4;
    else if (kind == 11)
        count = static_cast<size_t>(document->m_iMatches - 1);
    else if (kind == 13)
        count = static_cast<size_t>(document->m_iLines - 1);
    m_aiOld.assign(count, 0);
    // New values are copied only when value is arrayvalue and an array is given; otherwise the
    // array stays zeros.
    if (value == TicketFormatDocument::arrayvalue && values)
        m_aiNew.assign(values, values + count);
    else
        m_aiNew.assign(count, 0);
}

bool FormatFieldCommand::Do() {
    TicketFormatDocument& d = *m_pDocument;
    // Reports a change by comparing the member after the setter, so a setter that keeps or limits
    // the value yields false and the command processor does not keep the command.
    auto single = [&](int& member, auto setter) {
        m_iOld = member;
        setter(m_iNew);
        return member != m_iOld;
    };
    switch (m_iKind) {
    case 1:
        // Kinds 1, 2 and 6 compare before setting and do not check the result afterwards.
        if (m_iNew == d.m_iDirection)
            return false;
        m_iOld = d.m_iDirection;
        d.setdirection(m_iNew);
        return true;
    case 2:
        if (m_iNew == d.m_iJustification)
            return false;
        m_iOld = d.m_iJustification;
        d.setjustification(m_iNew);
        return true;
    case 6:
        if (m_iNew == d.m_iTipsOrder)
            return false;
        m_iOld = d.m_iTipsOrder;
        d.settipsorder(m_iNew);
        return true;
    case 3:
        return single(d.m_iRatio, [&](int v) { d.setratio(v); });
    case 4:
        return single(d.m_iMatches, [&](int v) { d.setmatches(v); });
    case 5:
        return single(d.m_iLines, [&](int v) { d.setlines(v); });
    case 7:
        return single(d.m_iXSize, [&](int v) { d.setxsize(v); });
    case 8:
        return single(d.m_iXSpace, [&](int v) { d.setxspace(v); });
    case 9:
        // Array kinds always answer true, even when every value was already in place.
        for (size_t i = 0; i < 4; ++i) {
            m_aiOld[i] = d.m_aiSide[i];
            d.setside(static_cast<int>(i), m_aiNew[i]);
        }
        return true;
    case 10:
        // An index outside the four sides does nothing and returns false.
        if (m_iIndex < 0 || m_iIndex > 3)
            return false;
        return single(d.m_aiSide[m_iIndex], [&](int v) { d.setside(m_iIndex, v); });
    case 11:
        for (size_t i = 0; i < m_aiNew.size(); ++i) {
            m_aiOld[i] = d.m_aiMatchSpace[i];
            d.setmatchspace(static_cast<int>(i), m_aiNew[i]);
        }
        return true;
    case 12:
        if (m_iIndex < 0 || m_iIndex >= TicketFormat::maxmatches - 1)
            return false;
        return single(d.m_aiMatchSpace[m_iIndex], [&](int v) { d.setmatchspace(m_iIndex, v); });
    case 13:
        for (size_t i = 0; i < m_aiNew.size(); ++i) {
            m_aiOld[i] = d.m_aiLineSpace[i];
            d.setlinespace(static_cast<int>(i), m_aiNew[i]);
        }
        return true;
    case 14:
        if (m_iIndex < 0 || m_iIndex >= TicketFormat::maxlines - 1)
            return false;
        return single(d.m_aiLineSpace[m_iIndex], [&](int v) { d.setlinespace(m_iIndex, v); });
    default:
        return false;
    }
}

bool FormatFieldCommand::Undo() {
    TicketFormatDocument& d = *m_pDocument;
    switch (m_iKind) {
    case 1:
        d.setdirection(m_iOld);
        break;
    case 2:
        d.setjustification(m_iOld);
        break;
    case 3:
        d.setratio(m_iOld);
        break;
    case 4:
        d.setmatches(m_iOld);
        break;
    case 5:
        d.setlines(m_iOld);
        break;
    case 6:
        d.settipsorder(m_iOld);
        break;
    case 7:
        d.setxsize(m_iOld);
        break;
    case 8:
        d.setxspace(m_iOld);
        break;
    case 9:
        for (size_t i = 0; i < 4; ++i)
            d.setside(static_cast<int>(i), m_aiOld[i]);
        break;
    case 10:
        d.setside(m_iIndex, m_iOld);
        break;
    case 11:
        // Bounded by the present counts too, so after the number of matches shrank the surplus old
        // values are skipped.
        for (size_t i = 0; i < m_aiOld.size() && static_cast<int>(i) < d.m_iMatches - 1; ++i)
            d.setmatchspace(static_cast<int>(i), m_aiOld[i]);
        break;
    case 12:
        d.setmatchspace(m_iIndex, m_iOld);
        break;
    case 13:
        for (size_t i = 0; i < m_aiOld.size() && static_cast<int>(i) < d.m_iLines - 1; ++i)
            d.setlinespace(static_cast<int>(i), m_aiOld[i]);
        break;
    case 14:
        d.setlinespace(m_iIndex, m_iOld);
        break;
    default:
        break;
    }
    return true;
}

ExtraMarkGroupsCommand::ExtraMarkGroupsCommand(const wxString& label,
                                               TicketFormatDocument* document,
                                               const ArrayOfEMGs& groups)
    : wxCommand(true, label), m_pDocument(document) {
    set_em_g_array(m_aNew, groups);
}

bool ExtraMarkGroupsCommand::Do() {
    // The old groups are taken at each Do, so a redo after an undo records the state it replaces.
    m_aOld.clear();
    set_em_g_array(m_aOld, m_pDocument->m_aGroups);
    m_pDocument->setgroups(m_aNew);
    return true;
}

bool ExtraMarkGroupsCommand::Undo() {
    m_pDocument->setgroups(m_aOld);
    return true;
}

TicketNumberingCommand::TicketNumberingCommand(const wxString& label,
                                               TicketFormatDocument* document,
                                               const TicketNumberingData& numbering)
    : wxCommand(true, label), m_pDocument(document), m_new(numbering) {}

bool TicketNumberingCommand::Do() {
    // Taken at each Do, like the extra mark groups, so undo returns to the numbering that was
    // present when the command ran.
    m_old = m_pDocument->m_numbering;
    m_pDocument->setnumbering(m_new);
    return true;
}

bool TicketNumberingCommand::Undo() {
    m_pDocument->setnumbering(m_old);
    return true;
}
