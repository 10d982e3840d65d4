/*
 * Tests the extra marks selection dialog on small formats built with addgroup: paging over tickets
 * and marks, the "All" boxes and only-one groups, the default button, and the defaults mode with
 * its shortened names, OK and Ctrl+W. The dialog edits the per-ticket states of its working
 * groups, which states reads back; cells are addressed as getcell(mark row, ticket column) on the
 * shown page. Modal runs go through runmodal, whose actions end the dialog, and ShowModal's result
 * is checked.
 */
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

// Twenty marks over 25 tickets exceed a page of 20 tickets and 15 marks, so both the ticket and
// the mark paging come into play; the second group of three marks fits on one page.
TEST(ExtraMarksSelection, PagesTwentyTicketsAndFifteenMarksAtATime) {
    TicketFormat format;
    addgroup(format, wxT("Many"), 20);
    addgroup(format, wxT("Few"), 3);
    ExtraMarksSelectionDialog dialog(wxT("Extra Marks"), g_frame, &format.m_aGroups, 25, nullptr,
                                     false);
    dialog.Show();
    pumpuntil([&] { return dialog.IsActive(); });
    // These are page sizes: 25 tickets give a first page of 20 and a second page of 5, and 20
    // marks give 15 rows and then 5.
    ASSERT_EQ(dialog.columns(), 20);
    ASSERT_EQ(dialog.rows(), 15);
    wxButton* previous = dialog.getbutton(ID_EMSEL_PREVIOUSTICKETS);
    wxButton* next = dialog.getbutton(ID_EMSEL_NEXTTICKETS);
    wxButton* up = dialog.getbutton(ID_EMSEL_UP);
    wxButton* down = dialog.getbutton(ID_EMSEL_DOWN);
    ASSERT_TRUE(previous && next && up && down);
    // On the first page and the first rows only the forward buttons are enabled.
    EXPECT_FALSE(previous->IsEnabled());
    EXPECT_TRUE(next->IsEnabled());
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_TRUE(down->IsEnabled());
    // Column label 0 belongs to the "All" boxes, so ticket j+1 has column label j+1 and cell
    // column j; label 20 is ticket 20.
    EXPECT_EQ(dialog.getcolumnlabel(0)->GetLabel(), wxT("All"));
    EXPECT_EQ(dialog.getcolumnlabel(20)->GetLabel(), wxT("20"));
    EXPECT_EQ(dialog.getrowlabel(14)->GetLabel(), wxT("M15"));

    // A choice made for ticket 20 survives the paging.
    click(dialog.getcell(0, 19));
    // The cell clicked before this line is mark M1 of ticket 20, index 19 in its per-ticket
    // states; paging must not lose it.
    click(next);
    EXPECT_EQ(states(dialog, 0, 0)[19], 1);
    // The second page holds tickets 21 to 25: cell column 4 shows ticket 25, and the 15 columns
    // past it are hidden together with their labels.
    EXPECT_EQ(dialog.getcolumnlabel(1)->GetLabel(), wxT("21"));
    EXPECT_EQ(dialog.getcolumnlabel(5)->GetLabel(), wxT("25"));
    EXPECT_TRUE(dialog.getcell(0, 4)->IsShown());
    for (int j = 5; j < 20; ++j) {
        EXPECT_FALSE(dialog.getcolumnlabel(j + 1)->IsShown()) << j;
        EXPECT_FALSE(dialog.getcell(0, j)->IsShown()) << j;
    }
    EXPECT_TRUE(previous->IsEnabled());
    EXPECT_FALSE(next->IsEnabled());
    // With next disabled on the last page, the focus is expected on previous; the same holds for
    // up after the last row page below.
    EXPECT_EQ(wxWindow::FindFocus(), previous);

    // Down shows marks M16 to M20 in rows 0 to 4; the other ten rows and their "All" boxes are
    // hidden.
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
    // Back on the first page and rows, the cell of M1 for ticket 20 shows the stored state again.
    EXPECT_TRUE(dialog.getcell(0, 19)->m_bState);

    // The second group shows its three marks from the first ticket on.
    dialog.getgroupchoice()->SetSelection(1);
    // SetSelection raises no combobox event in wxWidgets, so the event is processed by hand as a
    // user's choice would send it.
    wxCommandEvent choice(wxEVT_COMBOBOX, ID_EMSEL_GROUP);
    choice.SetEventObject(dialog.getgroupchoice());
    dialog.getgroupchoice()->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(dialog.getrowlabel(2)->GetLabel(), wxT("M3"));
    EXPECT_FALSE(dialog.getrowlabel(3)->IsShown());
    EXPECT_FALSE(dialog.getallbox(3)->IsShown());
    // A new group starts on the first ticket page, and with three marks on one page neither up nor
    // down is enabled.
    EXPECT_EQ(dialog.getcolumnlabel(20)->GetLabel(), wxT("20"));
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled());
    dialog.Hide();
}

// "All" sets its own mark (in an only-one group the group's marks) for every ticket; what was
// chosen ticket by ticket for the other marks stays.
TEST(ExtraMarksSelection, AllSetsItsMarkForEveryTicketAndKeepsTheOtherChoices) {
    // Three groups over three tickets: Free lets any marks go together, One is an only-one group,
    // and Other has a single mark.
    TicketFormat format;
    addgroup(format, wxT("Free"), false, {wxT("A"), wxT("B"), wxT("C")});
    addgroup(format, wxT("One"), true, {wxT("X"), wxT("Y")});
    addgroup(format, wxT("Other"), false, {wxT("Z")});
    ExtraMarksSelectionDialog dialog(wxT("Extra Marks"), g_frame, &format.m_aGroups, 3, nullptr,
                                     false);
    dialog.Show();
    pumpuntil([&] { return dialog.IsActive(); });

    // Group "Other": Z for ticket 3, then the group "Free".
    dialog.getgroupchoice()->SetSelection(2);
    wxCommandEvent choice(wxEVT_COMBOBOX, ID_EMSEL_GROUP);
    // Sent to the dialog's own handler here, without an event object.
    dialog.GetEventHandler()->ProcessEvent(choice);
    click(dialog.getcell(0, 2));
    dialog.getgroupchoice()->SetSelection(0);
    dialog.GetEventHandler()->ProcessEvent(choice);
    // Group 2, mark Z: set for ticket 3 only.
    EXPECT_EQ(states(dialog, 2, 0), (std::vector<int>{0, 0, 1}));

    click(dialog.getcell(0, 0)); // A for ticket 1
    click(dialog.getcell(1, 1)); // B for ticket 2
    click(dialog.getallbox(2));  // C for every ticket
    EXPECT_EQ(states(dialog, 0, 0), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(states(dialog, 0, 1), (std::vector<int>{0, 1, 0}));
    // Mark C's "All" row sets C for all three tickets and leaves A and B as clicked ticket by
    // ticket.
    EXPECT_EQ(states(dialog, 0, 2), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(states(dialog, 2, 0), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(dialog.getcell(0, 0)->m_bState);
    // getcell(2, 1) is mark C of ticket 2, shown ticked by the "All" click.
    EXPECT_TRUE(dialog.getcell(2, 1)->m_bState);
    click(dialog.getallbox(2)); // and off again
    EXPECT_EQ(states(dialog, 0, 2), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 0, 0), (std::vector<int>{1, 0, 0}));

    // Only one: a cell replaces the group's choice of its ticket, "All" the group's choice of
    // every ticket, and a second click on it leaves none.
    dialog.getgroupchoice()->SetSelection(1);
    dialog.GetEventHandler()->ProcessEvent(choice);
    click(dialog.getcell(0, 0));
    // In the only-one group, Y for ticket 1 replaces the X just chosen: X goes to {0,0,0} and Y to
    // {1,0,0}.
    click(dialog.getcell(1, 0));
    EXPECT_EQ(states(dialog, 1, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{1, 0, 0}));
    click(dialog.getallbox(0));
    EXPECT_EQ(states(dialog, 1, 0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{0, 0, 0}));
    // Y's "All" clears X for every ticket and unticks X's "All" box too.
    click(dialog.getallbox(1));
    EXPECT_EQ(states(dialog, 1, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(dialog.getallbox(0)->m_bState);
    // A second click on the same "All" box leaves the group with no mark for any ticket.
    click(dialog.getallbox(1));
    EXPECT_EQ(states(dialog, 1, 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(states(dialog, 0, 0), (std::vector<int>{1, 0, 0})) << "other groups keep theirs";
    EXPECT_EQ(states(dialog, 2, 0), (std::vector<int>{0, 0, 1}));

    // "default" brings back the defaults everywhere and the first group.
    click(dialog.getbutton(ID_EMSEL_DEFAULT));
    // The default button also resets the group choice to the first group.
    EXPECT_EQ(dialog.getgroupchoice()->GetSelection(), 0);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(states(dialog, g, 0), (std::vector<int>{0, 0, 0})) << g;
    EXPECT_FALSE(dialog.getcell(0, 0)->m_bState);
    dialog.Hide();
}

// In defaults mode (last argument true) with one ticket there are no cells and no column labels,
// only the "All" boxes, which hold each mark's default state.
TEST(ExtraMarksSelection, LongNamesAreShortenedAndDefaultsModeKeepsUnclickedDefaults) {
    TicketFormat format;
    const wxString longname(wxT('W'), 80);
    addgroup(format, wxT("G"), false, {wxT("Jo&ker"), longname});
    format.m_aGroups[0]->m_aMarks[0]->m_ucDefaultState = 1;
    // The dialog edits this copy, so isequal_em_g_array can compare it with the untouched format
    // afterwards.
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
                               // GetLabelText shows the ampersand as written; the long name is cut
                               // to end in "..." and given its full text as tooltip.
                               EXPECT_EQ(d.getrowlabel(0)->GetLabelText(), wxT("Jo&ker"))
                                   << "a name shows as written";
                               EXPECT_EQ(d.getrowlabel(0)->GetToolTipText(), wxString());
                               const wxString shown = d.getrowlabel(1)->GetLabelText();
                               EXPECT_TRUE(shown.EndsWith(wxT("..."))) << shown;
                               EXPECT_LT(shown.length(), longname.length());
                               EXPECT_EQ(d.getrowlabel(1)->GetToolTipText(), longname);
                               EXPECT_TRUE(d.getallbox(0)->m_bState);
                               EXPECT_EQ(d.getbutton(ID_EMSEL_DEFAULT), nullptr);
                               click(d.getbutton(ID_EMSEL_OK));
                           }),
                  1);
    }
    // OK ended the modal run with 1, and with no click the copy still equals the format.
    EXPECT_TRUE(isequal_em_g_array(copy, format.m_aGroups)) << "OK without a click";
    {
        ExtraMarksSelectionDialog dialog(wxT("Defaults"), g_frame, &copy, 1, nullptr, true);
        EXPECT_EQ(runmodal(dialog,
                           [](ExtraMarksSelectionDialog& d) {
                               click(d.getallbox(1));
                               // Ctrl+W ends the dialog with -1, and the click on the long name's
                               // box is dropped.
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
    // Clicking both boxes and OK flips both defaults: the first mark from 1 to 0, the long-named
    // one from 0 to 1.
    EXPECT_EQ(copy[0]->m_aMarks[0]->m_ucDefaultState, 0);
    EXPECT_EQ(copy[0]->m_aMarks[1]->m_ucDefaultState, 1);
}
