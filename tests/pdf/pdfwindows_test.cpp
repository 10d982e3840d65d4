// The PDF settings as a user meets them: the window of the default settings from the
// Preferences menu, and the dialog of an export from "Create a PDF document".
#include "clicks.h"
#include "commandids.h"
#include "guitest.h"

#include "docmanager.h"
#include "gtkreadback.h"
#include "mainframe.h"
#include "pdfformatdialog.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "preferences.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "windowlayout.h"
#include "writtennames.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

int countlog(const wxString& text) {
    const wxString log = logtext();
    int count = 0;
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

void closeall() {
    dialogs().clear();
    documents().CloseDocuments(true);
    wxGetApp().pdfformat() = PDFFORMAT();
    // The frames and views of the closed documents go at the next idle time.
    pumpuntil([] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
}

// The example as the only open document, once it is there; nullptr when it never came.
PoolsDocument* openexampleonly() {
    closeall();
    documents().openexample();
    pumpuntil([] { return current() != nullptr; });
    return current();
}

DefaultPdfFormatFrame* opendefaults() {
    processcommand(g_frame, ID_DEFAULTPDFOPTIONS);
    pumpuntil([] {
        return g_frame->m_pDefaultPdfFormatFrame != nullptr &&
               g_frame->m_pDefaultPdfFormatFrame->IsShownOnScreen();
    });
    return dynamic_cast<DefaultPdfFormatFrame*>(g_frame->m_pDefaultPdfFormatFrame);
}

void closedefaults(DefaultPdfFormatFrame* frame) {
    frame->Close();
    EXPECT_TRUE(pumpuntil([] { return g_frame->m_pDefaultPdfFormatFrame == nullptr; }));
    pumpuntil([] { return wxPendingDelete.IsEmpty(); });
}

// What a user's choice, click or tick sends.
void choose(wxChoice* choice, int selection) {
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(selection);
    choice->ProcessWindowEvent(event);
}

std::vector<wxString> margintexts(const PdfFormatPages& pages) {
    std::vector<wxString> texts;
    for (PdfMarginEntry* entry : pages.m_apMargins)
        texts.push_back(entry->m_pText->GetValue());
    return texts;
}

// Answers the next modal dialog by showing it and running the steps once it is shown.
void whenshown(std::function<void(PdfFormatDialog*)> steps) {
    dialogs().answers.push_back([steps](wxDialog* dialog) {
        auto* pdf = dynamic_cast<PdfFormatDialog*>(dialog);
        if (!pdf)
            return static_cast<int>(wxID_CANCEL);
        dialogs().whenmodal(pdf, [steps, pdf] {
            pumpuntil([pdf] { return pdf->IsShownOnScreen(); }, 2000);
            steps(pdf);
        });
        return static_cast<int>(wxID_NONE);
    });
}

std::vector<wxString> shownmessages() {
    std::vector<wxString> messages;
    for (const ShownDialog& shown : dialogs().shown)
        messages.push_back(shown.message);
    return messages;
}

} // namespace

TEST(PdfSettings, MarginsShowInTheirUnitAndStayInTheirRange) {
    closeall();
    DefaultPdfFormatFrame* frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), ID_DEFAULTPDFFORMATFRAME);
    EXPECT_EQ(frame->GetTitle(), wxT("+++ Default PDF-File Format +++"));
    DefaultPdfFormatPanel& pages = *frame->getpanel();
    choose(pages.m_pPageChoice, 1);
    ASSERT_EQ(pages.getcurrentpage(), 1);
    EXPECT_EQ(margintexts(pages),
              (std::vector<wxString>{wxT("12.7"), wxT("9.9"), wxT("15.9"), wxT("15.9")}));
    EXPECT_FALSE(pages.m_pApply->IsEnabled());

    choose(pages.m_pUnitChoice, 2);
    EXPECT_EQ(margintexts(pages),
              (std::vector<wxString>{wxT("0.50"), wxT("0.39"), wxT("0.63"), wxT("0.63")}));
    EXPECT_TRUE(pages.m_pApply->IsEnabled());
    ASSERT_TRUE(pages.readpage(1));
    const double expected[4] = {36, 28.08, 45.36, 45.36};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(pages.getworkingformat().adMargin[i], expected[i], 1e-9) << i;

    // Back in millimetres, 32 mm is more than a margin may be.
    choose(pages.m_pUnitChoice, 0);
    pages.m_apMargins[0]->m_pText->SetValue(wxT("32"));
    dialogs().clear();
    choose(pages.m_pPageChoice, 2);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Error"));
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("Entry of \"Space to Top\" is invalid!\nValid entries are numbers from 0.0 to "
                  "31.8"));
    EXPECT_EQ(pages.getcurrentpage(), 1);
    EXPECT_EQ(pages.m_pPageChoice->GetSelection(), 1);
    closedefaults(frame);
}

TEST(PdfSettings, TheMarginsFollowTheDecimalSeparatorOfTheSettings) {
    closeall();
    const AppOptions kept = wxGetApp().options();
    DefaultPdfFormatFrame* frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    DefaultPdfFormatPanel& pages = *frame->getpanel();
    choose(pages.m_pPageChoice, 1);
    ASSERT_EQ(margintexts(pages)[0], wxT("12.7"));

    // The user ticks "Comma instead of Decimal Point" in the preferences and applies.
    processcommand(g_frame, ID_MOREOPTIONS);
    ASSERT_TRUE(pumpuntil([] { return g_frame->m_pMoreOptionsFrame != nullptr; }));
    MoreOptionsFrame* preferences = g_frame->m_pMoreOptionsFrame;
    auto* comma = dynamic_cast<wxCheckBox*>(preferences->FindWindow(ID_PREF_DECIMALCOMMA));
    ASSERT_NE(comma, nullptr);
    auto apply = [&] {
        comma->SetValue(!comma->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, comma->GetId());
        event.SetEventObject(comma);
        event.SetInt(comma->GetValue() ? 1 : 0);
        comma->GetEventHandler()->ProcessEvent(event);
        click(preferences->getnotebook()->getpage(0)->getbutton(2));
    };
    apply();
    EXPECT_EQ(margintexts(pages),
              (std::vector<wxString>{wxT("12,7"), wxT("9,9"), wxT("15,9"), wxT("15,9")}));
    EXPECT_FALSE(pages.m_pApply->IsEnabled()) << "only the separator changed";
    apply();
    EXPECT_EQ(margintexts(pages)[0], wxT("12.7"));

    preferences->Close(true);
    pumpuntil([] { return g_frame->m_pMoreOptionsFrame == nullptr; });
    closedefaults(frame);
    wxGetApp().options() = kept;
}

TEST(PdfSettings, DefaultsReachTheDocumentsWithoutSettingsOfTheirOwn) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    const wxString changed = wxT("Default PDF-File Format changed");
    const int before = countlog(changed);

    DefaultPdfFormatFrame* frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    DefaultPdfFormatPanel& pages = *frame->getpanel();
    choose(pages.m_apPaperChoices[2], 0); // 12 pt
    EXPECT_TRUE(pages.m_pApply->IsEnabled());
    click(pages.m_pApply);
    EXPECT_FALSE(pages.m_pApply->IsEnabled());
    EXPECT_EQ(wxGetApp().pdfformat().iFontSize, 0);
    EXPECT_EQ(document->m_PdfFormat.iFontSize, 0) << "not exported: it takes the defaults";
    choose(pages.m_apPaperChoices[2], 5); // 7 pt
    click(pages.m_pApply);
    EXPECT_EQ(document->m_PdfFormat.iFontSize, 5);
    EXPECT_EQ(countlog(changed), before + 1) << "one line per window";

    // The default button of a page at its factory values changes nothing; a typed margin does.
    choose(pages.m_pPageChoice, 1);
    click(pages.m_pDefault);
    EXPECT_FALSE(pages.m_pApply->IsEnabled());
    pages.m_apMargins[1]->m_pText->SetValue(wxT("20"));
    EXPECT_TRUE(pages.m_pApply->IsEnabled());
    closedefaults(frame);

    // A document that was exported keeps its settings; a new window logs again.
    document->m_bOwnPdfFormat = true;
    frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    choose(frame->getpanel()->m_apPaperChoices[2], 1);
    click(frame->getpanel()->m_pOk);
    EXPECT_TRUE(pumpuntil([] { return g_frame->m_pDefaultPdfFormatFrame == nullptr; }));
    EXPECT_EQ(wxGetApp().pdfformat().iFontSize, 1);
    EXPECT_EQ(document->m_PdfFormat.iFontSize, 5);
    EXPECT_EQ(countlog(changed), before + 2);
    closeall();
}

// An AES protection opens the dialog on its password, and OK wants one.
TEST(PdfSettings, AnEncryptingExportAsksForItsPassword) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    document->m_PdfFormat.iEncryption = 3;
    ScratchFolder folder;
    const wxString path = folder.file(wxT("aes.pdf"));
    int page = -1, pageafter = -1;
    bool focused = false;
    dialogs().choosefile(path);
    whenshown([&](PdfFormatDialog* dialog) {
        page = dialog->getcurrentpage();
        focused =
            pumpuntil([dialog] { return wxWindow::FindFocus() == dialog->m_pPassword; }, 2000);
        click(dialog->m_pOk);
        pageafter = dialog->getcurrentpage();
        dialog->m_pPassword->SetValue(wxT("secret"));
        click(dialog->m_pOk);
    });
    EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
    EXPECT_EQ(page, 3);
    EXPECT_TRUE(focused);
    EXPECT_EQ(pageafter, 3);
    const std::vector<wxString> messages = shownmessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2], wxT("Please enter a password\nor choose \"No Encryption\"\nfor "
                               "\"Document Open Password\""));
    EXPECT_TRUE(messages[3].StartsWith(wxT("PDF '") + path + wxT("' successfully created.")));
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_TRUE(document->m_strPdfPassword.empty());
    EXPECT_TRUE(document->m_bOwnPdfFormat);
    FILE* pipe = popen(
        ("qpdf --password=secret --show-encryption '" + std::string(path.utf8_str()) + "'").c_str(),
        "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        shown += buffer;
    pclose(pipe);
    EXPECT_NE(shown.find("R = 4"), std::string::npos) << shown;
    closeall();
}

// Whatever page it opens on or shows, the dialog holds all of that page.
TEST(PdfSettings, TheDialogIsNeverSmallerThanItsPage) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    ScratchFolder folder;
    std::vector<wxString> tooshort;
    auto check = [&](PdfFormatDialog* dialog, const wxString& when) {
        // The dialog takes the size of a page it changed to a moment later.
        if (const ::testing::AssertionResult settled = windowlayout::awaitsettled(dialog); !settled)
            tooshort.push_back(when + wxT(": ") + wxString::FromUTF8(settled.message()));
        const wxSize client = dialog->GetClientSize();
        const wxSize needed = dialog->GetSizer()->GetMinSize();
        if (client.x < needed.x || client.y < needed.y)
            tooshort.push_back(wxString::Format(wxT("%s: %dx%d for %dx%d"), when, client.x,
                                                client.y, needed.x, needed.y));
    };
    dialogs().choosefile(folder.file(wxT("first.pdf")));
    whenshown([&](PdfFormatDialog* dialog) {
        check(dialog, wxT("opened"));
        for (int page = 1; page < PDF_PAGES; ++page) {
            choose(dialog->m_pPageChoice, page);
            check(dialog, wxString::Format(wxT("page %d"), page));
        }
        choose(dialog->m_pPageChoice, 0);
        check(dialog, wxT("back on page 0"));
        click(dialog->m_pCancel);
    });
    EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
    // Opened again on the password of an encrypting method.
    document->m_PdfFormat.iEncryption = 3;
    document->m_bOwnPdfFormat = true;
    dialogs().choosefile(folder.file(wxT("second.pdf")));
    whenshown([&](PdfFormatDialog* dialog) {
        check(dialog, wxT("reopened on the password"));
        click(dialog->m_pCancel);
    });
    EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
    EXPECT_TRUE(tooshort.empty()) << tooshort.front();
    closeall();
}

// A new document: no path for the footer, no lines for the charts, and Ctrl+W writes nothing.
TEST(PdfSettings, AnUnsavedDocumentWithoutLines) {
    closeall();
    processcommand(g_frame, wxID_NEW);
    pumpuntil([] { return current() != nullptr; });
    ASSERT_NE(current(), nullptr);
    ScratchFolder folder;
    const wxString path = folder.file(wxT("new.pdf"));
    bool pathenabled = true, filename = false, chartsoff = false, chancesenabled = false;
    dialogs().choosefile(path);
    whenshown([&](PdfFormatDialog* dialog) {
        choose(dialog->m_pPageChoice, 5);
        pathenabled = dialog->m_apFooterDetails[2]->IsEnabled();
        filename = dialog->m_apFooterDetails[0]->GetValue();
        choose(dialog->m_pPageChoice, 6);
        chartsoff = true;
        for (int i : {1, 5, 7, 9, 11})
            chartsoff = chartsoff && !dialog->m_apContent[i]->IsEnabled() &&
                        !dialog->m_apContent[i]->GetValue();
        chancesenabled = dialog->m_apContent[3]->IsEnabled();
        pumpuntil([dialog] { return dialog->IsActive(); }, 2000);
        wxUIActionSimulator keys;
        keys.Char('W', wxMOD_CONTROL);
    });
    EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
    EXPECT_FALSE(pathenabled);
    EXPECT_TRUE(filename) << "the path's place goes to the file name";
    EXPECT_TRUE(chartsoff);
    EXPECT_TRUE(chancesenabled);
    EXPECT_EQ(shownmessages().size(), 2u) << "the file and the settings, no message";
    EXPECT_FALSE(wxFileExists(path));
    closeall();
}

// The footer's preview names the document's file as written.
TEST(PdfSettings, TheFooterPreviewShowsTheFileNameAsWritten) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    ScratchFolder folder;
    LoggedLines logged;
    for (const wchar_t* name : kWrittenNames) {
        SCOPED_TRACE(name);
        document->SetFilename(folder.file(wxString(name) + wxT(".qpl")));
        wxString shown;
        dialogs().choosefile(folder.file(wxT("report.pdf")));
        whenshown([&shown](PdfFormatDialog* dialog) {
            choose(dialog->m_pPageChoice, 5);
            shown = gtkreadback::labeltext(dialog->m_pFooterPreview);
            click(dialog->m_pCancel);
        });
        EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
        EXPECT_TRUE(shown.Contains(wxT("/") + wxString(name) + wxT(".qpl ("))) << shown;
    }
    EXPECT_EQ(logged.lines, std::vector<std::string>());
    document->SetFilename(wxString());
    closeall();
}

// The document's PDF command refuses what cannot be written.
TEST(PdfSettings, TheCommandRefusesWhatItCannotWrite) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    ScratchFolder folder;

    // A folder that cannot hold files.
    EXPECT_TRUE(document->createpdf(wxT("/proc/qpl-none/report.pdf"), true));
    EXPECT_EQ(shownmessages(),
              std::vector<wxString>{wxT("Sorry, could not open this file for saving.\n\nThe file "
                                        "\"/proc/qpl-none/report.pdf\" could not be saved: its "
                                        "folder \"/proc/qpl-none\" does not exist.")});

    // Protection by default settings without a password: nothing is written unprotected, the
    // settings are to be shown again.
    dialogs().clear();
    wxGetApp().pdfformat().iEncryption = 1;
    const wxString path = folder.file(wxT("unprotected.pdf"));
    EXPECT_FALSE(document->createpdf(path, true));
    EXPECT_EQ(shownmessages(), std::vector<wxString>{wxT("Error, no password is used.")});
    EXPECT_FALSE(wxFileExists(path));
    closeall();
}

// A file that may not be written is refused as soon as it is chosen: the settings, where a
// password may be typed, do not open for it.
TEST(PdfSettings, AFileThatCannotBeWrittenIsRefusedBeforeTheSettings) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    ScratchFolder folder;
    const wxString path = folder.file(wxT("kept.pdf"));
    wxFFile(path, wxT("w")).Write(wxT("kept"));
    ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
    dialogs().clear();
    dialogs().choosefile(path, 0);
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
    EXPECT_EQ(
        shownmessages(),
        (std::vector<wxString>{wxT("Create a PDF document"),
                               path + wxT(" already exists.\nDo you want to replace it?"),
                               wxT("Sorry, could not open this file for saving.\n\nThe "
                                   "file \"") +
                                   path + wxT("\" could not be saved: it is write-protected.")}));
    wxFFile kept(path, wxT("r"));
    wxString contents;
    EXPECT_TRUE(kept.ReadAll(&contents));
    EXPECT_EQ(contents, wxT("kept"));
    closeall();
}

// Opened on a busy machine right after another window closed, the dialog's first layout holds its
// whole page at its own size: GTK never lays the page's lists and buttons out squeezed first
// (which it reports with a warning that fails the test).
TEST(PdfSettings, TheDialogOpensWholeOnABusyMachine) {
    PoolsDocument* document = openexampleonly();
    ASSERT_NE(document, nullptr);
    ScratchFolder folder;
    BusyMachine busy;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(windowlayout::showandclosewindow(g_frame));
        std::vector<std::string> faults;
        dialogs().clear();
        dialogs().choosefile(folder.file(wxString::Format(wxT("busy%d.pdf"), round)));
        whenshown([&](PdfFormatDialog* dialog) {
            // The event loop runs while it comes up: a dialog gone meanwhile is never touched.
            const wxWeakRef<PdfFormatDialog> shown(dialog);
            if (const ::testing::AssertionResult up = windowlayout::shownandidle(dialog); !up)
                faults.push_back(up.message());
            if (!shown)
                return;
            for (const std::string& fault : windowlayout::faults(shown))
                faults.push_back(fault);
            click(shown->m_pCancel);
        });
        EXPECT_TRUE(processcommand(g_frame, ID_CREATEPDF));
        EXPECT_EQ(faults, std::vector<std::string>());
    }
    dialogs().clear();
    closeall();
}
