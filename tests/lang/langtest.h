#pragma once
// Helpers of the language, help and key tests.

#include "commandids.h"
#include "framemanager.h"
#include "guitest.h"
#include "helpcontroller.h"
#include "keys.h"
#include "languagedialogs.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "safefilewriter.h"
#include "sessionlog.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

inline wxMenuBar* menubar() {
    return g_frame ? g_frame->GetMenuBar() : nullptr;
}

inline bool hasmenuitem(int id) {
    return menubar() && menubar()->FindItem(id) != nullptr;
}

// The labels of the list entries of a frame's Window menu.
inline std::vector<wxString> windowlist(wxFrame* frame) {
    std::vector<wxString> labels;
    wxMenu* menu = wxGetApp().getframemanager()->getwindowmenu(frame);
    if (!menu)
        return labels;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->GetId() >= ID_WINDOW_FIRSTFRAME && item->GetId() <= ID_WINDOW_LASTFRAME)
            labels.push_back(item->GetItemLabelText());
    return labels;
}

inline bool contains(const std::vector<wxString>& labels, const wxString& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

inline HelpFrame* helpframe() {
    HelpController* controller = wxGetApp().gethelpcontroller();
    return controller ? controller->gethelpframe() : nullptr;
}

inline wxHtmlWindow* helppage() {
    HelpFrame* frame = helpframe();
    return frame && frame->GetHelpWindow() ? frame->GetHelpWindow()->GetHtmlWindow() : nullptr;
}

// The file of the page the help window shows, within its book.
inline wxString openedfile() {
    wxHtmlWindow* page = helppage();
    return page ? page->GetOpenedPage().AfterLast(wxT(':')).AfterLast(wxT('/')) : wxString();
}

// The archive of the book the help window shows a page of.
inline wxString openedbook() {
    wxHtmlWindow* page = helppage();
    if (!page)
        return wxString();
    return wxFileSystem::URLToFileName(page->GetOpenedPage().BeforeFirst(wxT('#'))).GetFullPath();
}

inline wxString openedtitle() {
    wxHtmlWindow* page = helppage();
    return page ? page->GetOpenedPageTitle() : wxString();
}

// The pages of a help book whose text, as the help window shows it, still holds a mnemonic
// ampersand of a control's label ("o&k"), each with the word around it.
inline std::vector<std::string> mnemonicsinbook(const wxString& book) {
    std::vector<std::string> found;
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("pages"));
    auto* page = new wxHtmlWindow(frame);
    wxFileSystem files;
    const wxString root = wxFileSystem::FileNameToURL(wxFileName(book)) + wxT("#zip:");
    int pages = 0;
    for (wxString url = files.FindFirst(root + wxT("*.htm"), wxFILE); !url.empty();
         url = files.FindNext()) {
        ++pages;
        // Read and given to the page as HTML: loaded by its address, the page would be taken
        // for plain text until the help window has registered the book's types.
        std::unique_ptr<wxFSFile> file(files.OpenFile(url));
        wxString html;
        if (file && file->GetStream()) {
            wxStringOutputStream out(nullptr, wxConvUTF8);
            file->GetStream()->Read(out);
            html = out.GetString();
        }
        if (html.empty() || !page->SetPage(html)) {
            found.push_back((url + wxT(": not read")).utf8_string());
            continue;
        }
        const wxString text = page->ToText();
        for (size_t at = text.find(wxT('&')); at != wxString::npos;
             at = text.find(wxT('&'), at + 1))
            if (at + 1 < text.length() && wxIsalpha(text[at + 1]))
                found.push_back(
                    (url.AfterLast(wxT(':')) + wxT(": ") + text.Mid(at < 4 ? 0 : at - 4, 12))
                        .utf8_string());
    }
    if (pages == 0)
        found.push_back((book + wxT(": no pages")).utf8_string());
    frame->Destroy();
    return found;
}

inline void closehelp() {
    if (HelpFrame* frame = helpframe()) {
        frame->Close();
        pumpuntil([] { return helpframe() == nullptr && destroyedwindowsgone(); });
    }
}

// Works the next modal dialog once it is shown, as a user would: the dialog stays modal until
// the work ends it (or the hook's default Cancel when it does not).
inline void whenshown(std::function<void(wxDialog*)> work) {
    dialogs().answers.push_back([work](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog, work] {
            pumpuntil([dialog] { return dialog->IsShownOnScreen(); });
            work(dialog);
        });
        return static_cast<int>(wxID_NONE);
    });
}

// Chooses an entry of a language dialog (or of the single-choice list) and confirms it.
inline void chooseentry(int entry) {
    whenshown([entry](wxDialog* dialog) {
        if (auto* language = dynamic_cast<LanguageDialogBase*>(dialog)) {
            language->getradiobox()->SetSelection(entry);
            wxCommandEvent ok(wxEVT_BUTTON, language->getokbutton()->GetId());
            ok.SetEventObject(language->getokbutton());
            language->GetEventHandler()->ProcessEvent(ok);
        } else if (auto* choice = dynamic_cast<wxSingleChoiceDialog*>(dialog)) {
            choice->SetSelection(entry);
            choice->EndModal(wxID_OK);
        } else {
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

// The radio labels of the next language dialog, which is then cancelled.
inline void readentries(std::vector<wxString>& labels) {
    whenshown([&labels](wxDialog* dialog) {
        if (auto* language = dynamic_cast<LanguageDialogBase*>(dialog))
            for (unsigned i = 0; i < language->getradiobox()->GetCount(); ++i)
                labels.push_back(language->getradiobox()->GetString(i));
        dialog->EndModal(wxID_CANCEL);
    });
}

inline void command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(g_frame);
    g_frame->GetEventHandler()->ProcessEvent(event);
    settle();
}

inline wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

inline int countinlog(const wxString& text) {
    int count = 0;
    const wxString log = logtext();
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// The restart sentences as the shipped catalogs say them.
inline const wxString& germanrestart() {
    static const wxString text = wxString::FromUTF8(
        "Bitte starten Sie das Programm neu,\ndamit die gewählte Sprache wirkt.");
    return text;
}
inline const wxString& frenchrestart() {
    static const wxString text =
        wxString::FromUTF8("Veuillez redémarrer le programme\npour appliquer la langue choisie.");
    return text;
}

// Every topic the windows open, the file of its page and its title in the English and the German
// book.
struct HelpTopic {
    const wchar_t* topic;
    const wchar_t* file;
    const char* english;
    const char* german;
};
inline const std::vector<HelpTopic>& helptopics() {
    static const std::vector<HelpTopic> topics = {
        {L"Options", L"options.htm", "Options", "Optionen"},
        {L"Menu Preferences", L"menupreferences.htm", "Menu Preferences", "Menü Einstellungen"},
        {L"More Options", L"moreoptions.htm", "More Options", "Weitere Optionen"},
        {L"Input", L"input.htm", "Input", "Eingabe"},
        {L"Pooling", L"pooling.htm", "Pooling", "Gruppierung"},
        {L"Over- and Underbetting", L"overbetting.htm", "Over- and Underbetting",
         "Über- und Untergewichtung"},
        {L"Standard Filter", L"standardfilter.htm", "Standard Filter", "Standardfilter"},
        {L"Professional Filter", L"professionalfilter.htm", "Professional Filter", "Profifilter"},
        {L"Conditions", L"conditions.htm", "Conditions", "Bedingungen"},
        {L"Calculate", L"calculate.htm", "Calculate", "Berechnen"},
        {L"Statistics", L"statistics.htm", "Statistics", "Statistik"},
        {L"Charts", L"charts.htm", "Charts", "Diagramme"},
        {L"Decimation", L"decimation.htm", "Decimation", "Dezimierung"},
        {L"Potential", L"potential.htm", "Potential", "Potenzial"},
        {L"Print Tickets", L"printtickets.htm", "Print Tickets", "Tippscheine drucken"},
        {L"Ticket Numbers", L"ticketnumbers.htm", "Ticket Numbers", "Scheinnummern"},
        {L"Extra Marks", L"extramarks.htm", "Extra Marks", "Zusatzmarkierungen"},
        {L"PDF File Format", L"pdffileformat.htm", "PDF File Format", "PDF-Dateiformat"},
        {L"wxWindows licence", L"licence.htm", "wxWindows licence", "wxWindows-Lizenz"},
    };
    return topics;
}

// Why a save fails, in this run's language: a file that may not be written, a full disk, a folder
// of the file's name, something else of that name and a folder that is not there; the file is
// called FILE, the folder FOLDER.
inline std::vector<wxString> savefailures() {
    ScratchFolder folder;
    const wxString path = folder.file(wxT("a.qpl"));
    wxFFile(path, wxT("w")).Write(wxT("old"));
    chmod(path.fn_str(), 0444);
    std::vector<wxString> messages;
    messages.push_back(SafeFileWriter(path).failuremessage());
    chmod(path.fn_str(), 0644);
    SafeFileWriter::setcontentsdevice(wxT("/dev/full"));
    {
        SafeFileWriter full(path);
        full.stream().Write("new", 3);
        full.commit();
        messages.push_back(full.failuremessage());
    }
    SafeFileWriter::setcontentsdevice(wxString());
    messages.push_back(SafeFileWriter(folder.path()).failuremessage());
    messages.push_back(SafeFileWriter(wxT("/dev/null")).failuremessage());
    messages.push_back(SafeFileWriter(folder.file(wxT("gone/a.qpl"))).failuremessage());
    for (wxString& message : messages) {
        message.Replace(path, wxT("FILE"));
        message.Replace(folder.path(), wxT("FOLDER"));
    }
    return messages;
}
