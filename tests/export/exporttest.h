#pragma once
// What the export and import tests share: documents opened from files of the program's own
// writer, the File menu's commands, answers for their file dialogs, and the bytes of files.

#include "commandids.h"
#include "docmanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "poolsview.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "viewfixtures.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/mstream.h>

#include <string>

namespace exporttest {

inline DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

inline PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

inline wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

inline void writebytes(const wxString& path, const std::string& bytes) {
    wxFFile file(path, wxT("wb"));
    file.Write(bytes.data(), bytes.size());
}

// What the document's writer makes of the lines the view shows, for comparison.
inline std::string exported(const PoolsDocument& document, int type) {
    wxMemoryOutputStream out;
    document.writetextfile(out, type);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Answers the next file dialog with the path and the file type, as a user who picks the type
// and types the name; shown records the type the dialog preselected.
inline void choose(const wxString& path, int type, int* shown = nullptr) {
    dialogs().answers.push_back([path, type, shown](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return static_cast<int>(wxID_CANCEL);
        if (shown)
            *shown = files->GetFilterIndex();
        dialogs().whenmodal(files, [files, path, type] {
            // Setting the path chooses the file type of its extension, and choosing a type
            // gives the name that type's extension: the name is typed again after the type.
            const bool save = files->HasFlag(wxFD_SAVE);
            // A name typed without extension comes back with the type's.
            auto named = [&] {
                const wxString got = files->GetPath();
                return got == path || (save && wxFileName(path).GetExt().empty() &&
                                       got.StartsWith(path + wxT(".")));
            };
            // Each change waits until the chooser has settled in the file's folder again.
            const wxString folder = wxPathOnly(path);
            auto retype = [&] {
                if (files->GetFilterIndex() != type)
                    files->SetFilterIndex(type);
                if (!named()) {
                    if (save)
                        files->SetFilename(wxFileNameFromPath(path));
                    else
                        files->SetPath(path);
                }
                waitforchooser(files, folder);
            };
            waitforchooser(files);
            files->SetPath(path);
            waitforchooser(files, folder);
            retype();
            // The chooser changes its folder and its selection a moment later.
            const Deadline end(5000);
            Deadline again(300);
            while ((!named() || files->GetFilterIndex() != type) && !end.passed()) {
                if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                    loop->YieldFor(wxEVT_CATEGORY_UI);
                wxMilliSleep(5);
                if (again.passed()) {
                    retype();
                    again = Deadline(300);
                }
            }
            letchoosersettle();
            waitforchooser(files, folder);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(files);
            files->GetEventHandler()->ProcessEvent(ok);
        });
        return static_cast<int>(wxID_NONE);
    });
}

// Queues the answer to the next message box.
inline void answer(int id) {
    dialogs().answers.push_back([id](wxDialog*) { return id; });
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_cwd = wxGetCwd();
        m_format = wxGetApp().gettextfileformatkey();
        m_import = wxGetApp().gettextfileimport();
        documents().CloseDocuments(true);
        closed();
        dialogs().clear();
    }
    void TearDown() override {
        dialogs().clear();
        documents().CloseDocuments(true);
        closed();
        wxGetApp().settextfileformat(m_format);
        wxGetApp().settextfileimport(m_import);
        // The save dialog changes into the chosen folder.
        wxSetWorkingDirectory(m_cwd);
    }

    // Opens a round of the shape as a file of the user.
    PoolsDocument* open(const viewfixtures::RoundShape& shape) {
        const wxString path = m_folder.file(wxString::Format(wxT("round%d.qpl"), ++m_iFiles));
        if (!viewfixtures::writeround(path, shape))
            return nullptr;
        documents().CreateDocument(path, wxDOC_SILENT);
        pumpuntil([] { return current() != nullptr && wxPendingDelete.IsEmpty(); });
        return current();
    }
    // Save as Text File through the File menu.
    void saveastext() {
        processcommand(g_frame, ID_SAVEASTEXTFILE);
        answered();
    }
    // Import Text File through the File menu, the file read as the type (1..7).
    PoolsDocument* importfile(const wxString& path, int type, int* shown = nullptr) {
        choose(path, type - 1, shown);
        processcommand(g_frame, ID_IMPORTTEXTFILE);
        answered();
        return current();
    }
    // The frames and views of closed documents go at the next idle time.
    static void closed() {
        pumpuntil(
            [] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
    }
    // Every queued answer given, and what a command closed gone.
    static void answered() {
        pumpuntil([] { return dialogs().answers.empty() && wxPendingDelete.IsEmpty(); });
    }
    // The messages of the boxes shown since the last clear, file dialogs left out.
    std::vector<wxString> messages() const {
        std::vector<wxString> texts;
        for (const ShownDialog& shown : dialogs().shown)
            if (shown.message != wxT("Create a Text File") &&
                shown.message != wxT("Import Text File"))
                texts.push_back(shown.message);
        return texts;
    }

    ScratchFolder m_folder;
    int m_iFiles = 0;
    wxString m_cwd;
    wxString m_format;
    wxString m_import;
};

} // namespace exporttest
