/*
 * Checks the About box in a child run of the application. The parent test starts the program
 * through AppRun and runs the ChildAbout suite there. That suite opens the box with the Help
 * command and checks its texts, fonts, layout and focus while the box is shown, then presses
 * Escape. The answer queued in the dialog recorder does all the checking, so the test reads its
 * results from the flags it sets once the command has returned.
 */
#include "aboutdialog.h"
#include "apprun.h"
#include "commandids.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

// Searches only the dialog's direct children, not nested ones, and answers the first static text
// whose label starts with the prefix, or nullptr when none does.
wxStaticText* findtext(wxWindow* dialog, const wxString& start) {
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            if (text->GetLabel().StartsWith(start))
                return text;
    return nullptr;
}

} // namespace

// Exit code 0 means the child suite passed. AppRun::run answers -1 on a hang or a failed fork, and
// runchild answers 1 for a GTK message outside the tests.
TEST(About, ShowsTheProgramAndClosesWithEscape) {
    AppRun app;
    EXPECT_EQ(app.run({}, "ChildAbout"), 0);
}

TEST(ChildAbout, ShowsTheProgramAndClosesWithEscape) {
    // Starts from an empty recorder so the counts of shown dialogs below are of this test alone.
    dialogs().clear();
    ASSERT_TRUE(pumpuntil([] { return g_frame->IsActive(); }));
    bool checked = false;
    int returned = -1;
    // The answer returns wxID_NONE at once and hands the checks to whenmodal, so they run against
    // the box while it is up.
    dialogs().answers.push_back([&](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [&, dialog] {
            ASSERT_TRUE(windowlayout::awaitsettled(dialog));
            pumpuntil([&] { return dialog->IsActive(); });
            // A second About while the box is shown does nothing.
            g_frame->ProcessCommand(ID_HELP_ABOUT);
            // Still one shown dialog: the second About command opened no second box.
            EXPECT_EQ(dialogs().shown.size(), 1u);

            EXPECT_EQ(dialog->GetTitle(), wxT("About"));
            // Takes the last static bitmap among the direct children as the picture.
            wxStaticBitmap* picture = nullptr;
            for (wxWindow* child : dialog->GetChildren())
                if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
                    picture = bitmap;
            wxStaticText* name = findtext(dialog, wxT("Quintiplex 2"));
            wxStaticText* version = findtext(dialog, wxT("v. "));
            wxStaticText* built = findtext(dialog, wxT("Build Date: "));
            wxStaticText* credits = findtext(dialog, wxT("This Software uses "));
            auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
            // The assert leaves the lambda when a control is missing, so no pointer below is
            // dereferenced as null.
            ASSERT_TRUE(picture && name && version && built && credits && close);
            EXPECT_TRUE(picture->GetBitmap().IsOk());
            EXPECT_EQ(version->GetLabel(), wxT("v. ") + wxGetApp().getversionstring());
            EXPECT_EQ(built->GetLabel(), wxT("Build Date: 2022-09-29"));
            EXPECT_TRUE(credits->GetLabel().Contains(wxT("wxWidgets 3.")));
            EXPECT_TRUE(credits->GetLabel().Contains(wxT("PoDoFo")));
            EXPECT_EQ(credits->GetLabel().Freq(wxT('\n')), 2u);
            EXPECT_EQ(name->GetFont().GetPointSize(), 12);
            EXPECT_EQ(name->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(close->GetLabelText(), wxT("Close"));

            // Three lines at the right of the picture, the Close button at the right end of
            // their row, the credits below.
            const wxRect p = picture->GetRect(), n = name->GetRect(), v = version->GetRect(),
                         b = built->GetRect(), c = credits->GetRect(), x = close->GetRect();
            EXPECT_GT(n.GetLeft(), p.GetRight());
            EXPECT_EQ(v.GetLeft(), n.GetLeft());
            EXPECT_EQ(b.GetLeft(), n.GetLeft());
            EXPECT_GT(v.GetTop(), n.GetTop());
            EXPECT_GT(b.GetTop(), v.GetTop());
            EXPECT_GT(x.GetLeft(), std::max({n.GetRight(), v.GetRight(), b.GetRight()}));
            EXPECT_LT(x.GetTop(), b.GetBottom());
            // The credits start at least 10 pixels below the bottom of the build line.
            EXPECT_GE(c.GetTop(), b.GetBottom() + 10);
            EXPECT_EQ(c.GetLeft(), n.GetLeft());
            EXPECT_TRUE(pumpuntil([&] { return wxWindow::FindFocus() == close; }, 3000));
            checked = true;

            wxUIActionSimulator keys;
            // Escape in a wx dialog triggers the button whose id is wxID_CANCEL, here the Close
            // button, hence the return code expected below.
            keys.Char(WXK_ESCAPE);
            // Should Escape be lost, the box is ended so that the test fails instead of waiting.
            if (!pumpuntil([&] { return !dialog->IsModal(); }, 10000))
                dialog->EndModal(wxID_ABORT);
            // Read once the modal loop is over; wxID_ABORT here means Escape did not end it.
            returned = dialog->GetReturnCode();
        });
        return static_cast<int>(wxID_NONE);
    });
    // The checks above run during this command, so checked and returned are set by the time it
    // returns.
    g_frame->ProcessCommand(ID_HELP_ABOUT);
    EXPECT_TRUE(checked);
    EXPECT_EQ(returned, wxID_CANCEL);
    // Once closed, the box is no longer referenced by the main frame.
    EXPECT_EQ(g_frame->m_pAboutDialog, nullptr);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("About"));
}
