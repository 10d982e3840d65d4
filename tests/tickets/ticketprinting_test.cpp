#include "bmpcheckbox.h"
#include "commandids.h"
#include "docmanager.h"
#include "extramarkshelpers.h"
#include "extramarksselection.h"
#include "formateditor.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsview.h"
#include "shellhelpers.h"
#include "ticketformatdocument.h"
#include "viewfixtures.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <functional>
#include <initializer_list>

using namespace extramarkshelpers;

class TicketPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        documents().CloseDocuments(true);
        dialogs().clear();
        pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
    }
    void TearDown() override {
        dialogs().clear();
        documents().CloseDocuments(true);
        if (FormatEditor* editor = dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor)) {
            editor->Close(true);
            pumpuntil([] { return g_frame->m_pFormatEditor == nullptr; });
        }
        wxGetApp().setticketformatfile(wxEmptyString);
        g_frame->updateprintticketslabel(nullptr);
        pumpuntil(destroyedwindowsgone);
    }
    bool openround(const viewfixtures::RoundShape& shape) {
        const wxString path = m_folder.file(wxT("round.qpl"));
        if (!viewfixtures::writeround(path, shape))
            return false;
        documents().CreateDocument(path, wxDOC_SILENT);
        // The view lays its lines out on tickets when it first draws them.
        return pumpuntil([] {
            auto* view = dynamic_cast<PoolsView*>(documents().GetCurrentView());
            return view && !view->paging().m_bLayout;
        });
    }
    void useformat(const wxString& path) {
        wxGetApp().setticketformatfile(path);
        g_frame->updateprintticketslabel(nullptr);
    }

    ScratchFolder m_folder;
};

// Three tickets of four lines; mark A is chosen for the second ticket only. Printed to a PDF
// file, only the second page carries A's cross, far below the tips.
TEST_F(TicketPrinting, AMarkChosenForOneTicketPrintsOnItsPageOnly) {
    ASSERT_TRUE(openround({12, 12, 4, {}}));
    TicketFormat format;
    addgroup(format, wxT("Marks"), true, {wxT("A"), wxT("B")});
    ExtraMark& a = *format.m_aGroups[0]->m_aMarks[0];
    a.m_iVertical = 20000;
    a.m_iHorizontal = 10000;
    a.m_iSize = 1000;
    const wxString path = m_folder.file(wxT("marks.qpx"));
    ASSERT_TRUE(writeformatfile(path, format));
    useformat(path);

    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(m_folder.path());
    const wxString pdf = m_folder.file(wxT("output.pdf"));
    documents().getprintdialogdata().GetPrintData().SetPrinterName(wxT("Print to File"));
    int columns = 0;
    dialogs().answers.push_back([&](wxDialog* dialog) {
        auto* selection = dynamic_cast<ExtraMarksSelectionDialog*>(dialog);
        if (!selection)
            return static_cast<int>(wxID_CANCEL);
        columns = selection->columns();
        dialogs().whenmodal(selection, [selection] {
            click(selection->getcell(0, 1));
            click(selection->getbutton(ID_EMSEL_OK));
        });
        return static_cast<int>(wxID_NONE);
    });
    wxTimer keys;
    int ticks = 0;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxFileExists(pdf) || ++ticks > 80) {
            keys.Stop();
            return;
        }
        // Enter prints once the dialog shows the file printer chosen.
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    dialogs().answers.push_back([&](wxDialog*) {
        keys.Start(250);
        return static_cast<int>(wxID_NONE);
    });
    processcommand(g_frame, ID_PRINTTICKETS);
    keys.Stop();
    wxSetWorkingDirectory(cwd);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Extra Marks"));
    EXPECT_EQ(columns, 3);
    EXPECT_FALSE(wxGetApp().isprintingtickets());
    ASSERT_TRUE(pumpuntil(
        [&] { return output(wxT("pdfinfo ") + pdf).find(wxT("Pages:")) != wxString::npos; },
        10000));
    const wxString info = output(wxT("pdfinfo ") + pdf);
    int pages = 0;
    std::sscanf(info.Mid(info.find(wxT("Pages:"))).utf8_str(), "Pages: %d", &pages);
    ASSERT_EQ(pages, 3);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    output(wxT("pdftoppm -r 30 -png ") + pdf + wxT(" ") + m_folder.file(wxT("page")));
    for (int page = 1; page <= 3; ++page) {
        wxImage image(m_folder.file(wxString::Format(wxT("page-%d.png"), page)));
        ASSERT_TRUE(image.IsOk()) << page;
        int dark = 0;
        for (int y = image.GetHeight() / 2; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) < 128 ? 1 : 0;
        if (page == 2)
            EXPECT_GT(dark, 10) << "A's cross";
        else
            EXPECT_EQ(dark, 0) << page;
    }
}

// A change of the print format not yet saved in the format editor: the print asks, saves it
// and reads it again; Cancel in the selection prints nothing.
TEST_F(TicketPrinting, AFormatChangedInTheEditorIsSavedAndReadAgain) {
    ASSERT_TRUE(openround({12, 12, 4, {}}));
    TicketFormat format;
    addgroup(format, wxT("Marks"), true, {wxT("A"), wxT("B")});
    const wxString path = m_folder.file(wxT("edited.qpx"));
    ASSERT_TRUE(writeformatfile(path, format));
    useformat(path);
    dialogs().clear();
    processcommand(g_frame, ID_PRINTTICKETS); // the selection is cancelled
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Extra Marks"));
    ASSERT_NE(wxGetApp().getprintformat(), nullptr);
    EXPECT_EQ(wxGetApp().getprintformat()->m_iLines, 12);

    ASSERT_TRUE(processcommand(g_frame, ID_FORMATEDITOR));
    auto* editor = dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
    ASSERT_NE(editor, nullptr);
    editor->getformatmanager()->CreateDocument(path, wxDOC_SILENT);
    auto* edited = dynamic_cast<TicketFormatDocument*>(editor->currentdocument());
    ASSERT_NE(edited, nullptr);
    edited->submitfieldcommand(wxT("Lines"), 5, 13, nullptr, -1);
    ASSERT_TRUE(edited->IsModified());
    ASSERT_EQ(edited->m_iLines, 13);

    dialogs().clear();
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    processcommand(g_frame, ID_PRINTTICKETS);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Quintiplex Format Editor"));
    EXPECT_TRUE(dialogs().shown[0].message.StartsWith(wxT("\"") + path + wxT("\" was changed")));
    EXPECT_FALSE(edited->IsModified());
    ASSERT_NE(wxGetApp().getprintformat(), nullptr);
    EXPECT_EQ(wxGetApp().getprintformat()->m_iLines, 13) << "read again after the save";
}

// The format editor's "Default Extra Marks": OK without a click leaves no undo entry; a click
// makes one, and the drawing shows the dialog's marks while it is open.
TEST_F(TicketPrinting, DefaultExtraMarksOfTheEditorAreOneUndoEntry) {
    TicketFormat format;
    addgroup(format, wxT("Marks"), true, {wxT("A"), wxT("B")});
    const wxString path = m_folder.file(wxT("defaults.qpx"));
    ASSERT_TRUE(writeformatfile(path, format));
    ASSERT_TRUE(processcommand(g_frame, ID_FORMATEDITOR));
    auto* editor = dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
    ASSERT_NE(editor, nullptr);
    editor->getformatmanager()->CreateDocument(path, wxDOC_SILENT);
    auto* edited = dynamic_cast<TicketFormatDocument*>(editor->currentdocument());
    ASSERT_NE(edited, nullptr);
    editor->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(editor->GetMenuBar()->IsEnabled(ID_FE_DEFAULTEXTRAMARKS));

    auto answer = [&](bool tick) {
        dialogs().answers.push_back([&, tick](wxDialog* dialog) {
            auto* selection = dynamic_cast<ExtraMarksSelectionDialog*>(dialog);
            if (!selection)
                return static_cast<int>(wxID_CANCEL);
            dialogs().whenmodal(selection, [&, selection, tick] {
                EXPECT_EQ(edited->getdisplay(), 2);
                EXPECT_EQ(edited->m_pDisplayGroups, &selection->workinggroups());
                if (tick)
                    click(selection->getallbox(1));
                click(selection->getbutton(ID_EMSEL_OK));
            });
            return static_cast<int>(wxID_NONE);
        });
    };
    answer(false);
    processcommand(editor, ID_FE_DEFAULTEXTRAMARKS);
    EXPECT_EQ(edited->GetCommandProcessor()->GetCommands().GetCount(), 0u);
    answer(true);
    processcommand(editor, ID_FE_DEFAULTEXTRAMARKS);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].title, wxT("Quintiplex Format Editor"));
    wxCommandProcessor* undo = edited->GetCommandProcessor();
    ASSERT_EQ(undo->GetCommands().GetCount(), 1u);
    EXPECT_EQ(undo->GetCurrentCommand()->GetName(), wxT("Default Extra Marks"));
    EXPECT_EQ(edited->m_aGroups[0]->m_aMarks[1]->m_ucDefaultState, 1);
    EXPECT_EQ(edited->getdisplay(), 0);
    EXPECT_EQ(edited->m_pDisplayGroups, &edited->m_aGroups);
}
