#include "bmpcheckbox.h"
#include "commandids.h"
#include "docmanager.h"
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

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

// A group of marks named as given, none ticked by default, all at one place of the ticket.
void addgroup(TicketFormat& format, const wxString& name, bool onlyone,
              std::initializer_list<wxString> marks) {
    auto group = std::make_unique<ExtraMarkGroup>(&format);
    group->m_strName = name;
    group->m_ucOnlyOne = onlyone ? 1 : 0;
    for (const wxString& mark : marks) {
        group->m_aMarks.push_back(std::make_unique<ExtraMark>(&format));
        group->m_aMarks.back()->setlabel(mark);
    }
    format.m_aGroups.push_back(std::move(group));
}

void addgroup(TicketFormat& format, const wxString& name, int marks) {
    auto group = std::make_unique<ExtraMarkGroup>(&format);
    group->m_strName = name;
    group->m_ucOnlyOne = 0;
    for (int i = 0; i < marks; ++i) {
        group->m_aMarks.push_back(std::make_unique<ExtraMark>(&format));
        group->m_aMarks.back()->setlabel(wxString::Format(wxT("M%d"), i + 1));
    }
    format.m_aGroups.push_back(std::move(group));
}

// A click on a button or check box of the dialog.
void click(wxWindow* control) {
    ASSERT_NE(control, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// The per-ticket states of a mark of the working groups.
std::vector<int> states(ExtraMarksSelectionDialog& dialog, int group, int mark) {
    const ExtraMark& m = *dialog.workinggroups()[group]->m_aMarks[mark];
    return std::vector<int>(m.m_pTicketStates.get(), m.m_pTicketStates.get() + m.m_iTicketStates);
}

wxString output(const wxString& command) {
    std::string text;
    if (FILE* pipe = popen(command.utf8_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return wxString::FromUTF8(text);
}

// Shows the dialog modally; the actions run as the user would act, and should end it.
int runmodal(ExtraMarksSelectionDialog& dialog,
             const std::function<void(ExtraMarksSelectionDialog&)>& actions) {
    dialogs().answers.push_back([&dialog, actions](wxDialog*) {
        wxTheApp->CallAfter([&dialog, actions] { actions(dialog); });
        return static_cast<int>(wxID_NONE);
    });
    return dialog.ShowModal();
}

bool writeformatfile(const wxString& path, const TicketFormat& format) {
    wxFileOutputStream file(path);
    return file.IsOk() && format.writeformat(file) == 0 && file.Close();
}

} // namespace

TEST(ExtraMarksSelection, PagesTwentyTicketsAndFifteenMarksAtATime) {
    TicketFormat format;
    addgroup(format, wxT("Many"), 20);
    addgroup(format, wxT("Few"), 3);
    ExtraMarksSelectionDialog dialog(wxT("Extra Marks"), g_frame, &format.m_aGroups, 25, nullptr,
                                     false);
    dialog.Show();
    pumpfor(50);
    ASSERT_EQ(dialog.columns(), 20);
    ASSERT_EQ(dialog.rows(), 15);
    wxButton* previous = dialog.getbutton(ID_EMSEL_PREVIOUSTICKETS);
    wxButton* next = dialog.getbutton(ID_EMSEL_NEXTTICKETS);
    wxButton* up = dialog.getbutton(ID_EMSEL_UP);
    wxButton* down = dialog.getbutton(ID_EMSEL_DOWN);
    ASSERT_TRUE(previous && next && up && down);
    EXPECT_FALSE(previous->IsEnabled());
    EXPECT_TRUE(next->IsEnabled());
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_TRUE(down->IsEnabled());
    EXPECT_EQ(dialog.getcolumnlabel(0)->GetLabel(), wxT("All"));
    EXPECT_EQ(dialog.getcolumnlabel(20)->GetLabel(), wxT("20"));
    EXPECT_EQ(dialog.getrowlabel(14)->GetLabel(), wxT("M15"));

    // A choice made for ticket 20 survives the paging.
    click(dialog.getcell(0, 19));
    click(next);
    EXPECT_EQ(states(dialog, 0, 0)[19], 1);
    EXPECT_EQ(dialog.getcolumnlabel(1)->GetLabel(), wxT("21"));
    EXPECT_EQ(dialog.getcolumnlabel(5)->GetLabel(), wxT("25"));
    EXPECT_TRUE(dialog.getcell(0, 4)->IsShown());
    for (int j = 5; j < 20; ++j) {
        EXPECT_FALSE(dialog.getcolumnlabel(j + 1)->IsShown()) << j;
        EXPECT_FALSE(dialog.getcell(0, j)->IsShown()) << j;
    }
    EXPECT_TRUE(previous->IsEnabled());
    EXPECT_FALSE(next->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), previous);

    click(down);
    EXPECT_EQ(dialog.getrowlabel(0)->GetLabel(), wxT("M16"));
    EXPECT_EQ(dialog.getrowlabel(4)->GetLabel(), wxT("M20"));
    for (int i = 5; i < 15; ++i) {
        EXPECT_FALSE(dialog.getrowlabel(i)->IsShown()) << i;
        EXPECT_FALSE(dialog.getallbox(i)->IsShown()) << i;
    }
    EXPECT_TRUE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), up);
    click(previous);
    click(up);
    EXPECT_TRUE(dialog.getcell(0, 19)->m_bState);

    // The second group shows its three marks from the first ticket on.
    dialog.getgroupchoice()->SetSelection(1);
    wxCommandEvent choice(wxEVT_COMBOBOX, ID_EMSEL_GROUP);
    choice.SetEventObject(dialog.getgroupchoice());
    dialog.getgroupchoice()->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(dialog.getrowlabel(2)->GetLabel(), wxT("M3"));
    EXPECT_FALSE(dialog.getrowlabel(3)->IsShown());
    EXPECT_FALSE(dialog.getallbox(3)->IsShown());
    EXPECT_EQ(dialog.getcolumnlabel(20)->GetLabel(), wxT("20"));
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled());
    dialog.Hide();
}

// "All" sets its own mark (in an only-one group the group's marks) for every ticket; what was
// chosen ticket by ticket for the other marks stays.
TEST(ExtraMarksSelection, AllSetsItsMarkForEveryTicketAndKeepsTheOtherChoices) {
    TicketFormat format;
    addgroup(format, wxT("Free"), false, {wxT("A"), wxT("B"), wxT("C")});
    addgroup(format, wxT("One"), true, {wxT("X"), wxT("Y")});
    addgroup(format, wxT("Other"), false, {wxT("Z")});
    ExtraMarksSelectionDialog dialog(wxT("Extra Marks"), g_frame, &format.m_aGroups, 3, nullptr,
                                     false);
    dialog.Show();
    pumpfor(30);

    // Group "Other": Z for ticket 3, then the group "Free".
    dialog.getgroupchoice()->SetSelection(2);
    wxCommandEvent choice(wxEVT_COMBOBOX, ID_EMSEL_GROUP);
    dialog.GetEventHandler()->ProcessEvent(choice);
    click(dialog.getcell(0, 2));
    dialog.getgroupchoice()->SetSelection(0);
    dialog.GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(states(dialog, 2, 0), (std::vector<int>{0, 0, 1}));

    click(dialog.getcell(0, 0)); // A for ticket 1
    click(dialog.getcell(1, 1)); // B for ticket 2
    click(dialog.getallbox(2));  // C for every ticket
    EXPECT_EQ(states(dialog, 0, 0), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(states(dialog, 0, 1), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(states(dialog, 0, 2), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(states(dialog, 2, 0), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(dialog.getcell(0, 0)->m_bState);
    EXPECT_TRUE(dialog.getcell(2, 1)->m_bState);
    click(dialog.getallbox(2)); // and off again
    EXPECT_EQ(states(dialog, 0, 2), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 0, 0), (std::vector<int>{1, 0, 0}));

    // Only one: a cell replaces the group's choice of its ticket, "All" the group's choice of
    // every ticket, and a second click on it leaves none.
    dialog.getgroupchoice()->SetSelection(1);
    dialog.GetEventHandler()->ProcessEvent(choice);
    click(dialog.getcell(0, 0));
    click(dialog.getcell(1, 0));
    EXPECT_EQ(states(dialog, 1, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{1, 0, 0}));
    click(dialog.getallbox(0));
    EXPECT_EQ(states(dialog, 1, 0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{0, 0, 0}));
    click(dialog.getallbox(1));
    EXPECT_EQ(states(dialog, 1, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(dialog.getallbox(0)->m_bState);
    click(dialog.getallbox(1));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 0, 0), (std::vector<int>{1, 0, 0})) << "other groups keep theirs";
    EXPECT_EQ(states(dialog, 2, 0), (std::vector<int>{0, 0, 1}));

    // "default" brings back the defaults everywhere and the first group.
    click(dialog.getbutton(ID_EMSEL_DEFAULT));
    EXPECT_EQ(dialog.getgroupchoice()->GetSelection(), 0);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(states(dialog, g, 0), (std::vector<int>{0, 0, 0})) << g;
    EXPECT_FALSE(dialog.getcell(0, 0)->m_bState);
    dialog.Hide();
}

TEST(ExtraMarksSelection, LongNamesAreShortenedAndDefaultsModeKeepsUnclickedDefaults) {
    TicketFormat format;
    const wxString longname(wxT('W'), 80);
    addgroup(format, wxT("G"), false, {wxT("Jo&ker"), longname});
    format.m_aGroups[0]->m_aMarks[0]->m_ucDefaultState = 1;
    ArrayOfEMGs copy;
    set_em_g_array(copy, format.m_aGroups);
    {
        ExtraMarksSelectionDialog dialog(wxT("Defaults"), g_frame, &copy, 1, nullptr, true);
        EXPECT_EQ(runmodal(dialog,
                           [&](ExtraMarksSelectionDialog& d) {
                               EXPECT_EQ(d.columns(), 1);
                               EXPECT_EQ(d.getcell(0, 0), nullptr)
                                   << "one ticket: the current states only";
                               EXPECT_EQ(d.getcolumnlabel(0), nullptr);
                               EXPECT_EQ(d.getrowlabel(0)->GetLabel(), wxT("Joker"));
                               const wxString shown = d.getrowlabel(1)->GetLabel();
                               EXPECT_TRUE(shown.EndsWith(wxT("..."))) << shown;
                               EXPECT_LT(shown.length(), longname.length());
                               EXPECT_EQ(d.getrowlabel(1)->GetToolTipText(), longname);
                               EXPECT_TRUE(d.getallbox(0)->m_bState);
                               EXPECT_EQ(d.getbutton(ID_EMSEL_DEFAULT), nullptr);
                               click(d.getbutton(ID_EMSEL_OK));
                           }),
                  1);
    }
    EXPECT_TRUE(isequal_em_g_array(copy, format.m_aGroups)) << "OK without a click";
    {
        ExtraMarksSelectionDialog dialog(wxT("Defaults"), g_frame, &copy, 1, nullptr, true);
        EXPECT_EQ(runmodal(dialog,
                           [](ExtraMarksSelectionDialog& d) {
                               click(d.getallbox(1));
                               wxUIActionSimulator().Char('W', wxMOD_CONTROL);
                           }),
                  -1);
    }
    EXPECT_TRUE(isequal_em_g_array(copy, format.m_aGroups)) << "Ctrl+W cancels";
    {
        ExtraMarksSelectionDialog dialog(wxT("Defaults"), g_frame, &copy, 1, nullptr, true);
        runmodal(dialog, [](ExtraMarksSelectionDialog& d) {
            click(d.getallbox(0));
            click(d.getallbox(1));
            click(d.getbutton(ID_EMSEL_OK));
        });
    }
    EXPECT_EQ(copy[0]->m_aMarks[0]->m_ucDefaultState, 0);
    EXPECT_EQ(copy[0]->m_aMarks[1]->m_ucDefaultState, 1);
}

class TicketPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        documents().CloseDocuments(true);
        dialogs().clear();
        pumpfor(20);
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
        pumpfor(20);
    }
    bool openround(const viewfixtures::RoundShape& shape) {
        const wxString path = m_folder.file(wxT("round.qpl"));
        if (!viewfixtures::writeround(path, shape))
            return false;
        documents().CreateDocument(path, wxDOC_SILENT);
        pumpfor(50);
        return dynamic_cast<PoolsView*>(documents().GetCurrentView()) != nullptr;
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
        wxTheApp->CallAfter([selection] {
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
