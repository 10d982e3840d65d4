// The keys beside the menus, pressed as a user does: F12 with Ctrl opens, with Shift saves, alone
// saves under a new name; with Alt it is left to the window.
#include "langtest.h"

#include "docmanager.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

namespace {

void pressinmain(int key, int modifiers) {
    ASSERT_TRUE(activate(g_frame));
    g_frame->getcanvas()->SetFocus();
    pumpuntil([] { return wxWindow::FindFocus() == g_frame->getcanvas(); });
    presskey(key, modifiers);
}

} // namespace

TEST(Keys, F12OpensSavesAndSavesAs) {
    DocumentManager& documents = *wxGetApp().getdocmanager();
    documents.CloseDocuments(true);
    pumpuntil([&] { return documents.GetDocuments().empty() && destroyedwindowsgone(); });

    // Without a document Save is disabled: Shift+F12 does nothing, and the key is used up.
    dialogs().clear();
    pressinmain(WXK_F12, wxMOD_SHIFT);
    EXPECT_TRUE(dialogs().shown.empty());

    pressinmain(WXK_F12, wxMOD_CONTROL);
    ASSERT_EQ(dialogs().shown.size(), 1u) << "Open asks for a file";

    // The built-in example must be saved under a name of its own: Save and Save As ask for one.
    g_frame->ProcessCommand(ID_EXAMPLE);
    ASSERT_NE(documents.GetCurrentDocument(), nullptr);
    for (int modifiers : {wxMOD_SHIFT, wxMOD_NONE}) {
        dialogs().clear();
        pressinmain(WXK_F12, modifiers);
        EXPECT_EQ(dialogs().shown.size(), 1u) << modifiers;
    }

    // Alt+F12 is no shortcut: the frame gets the key.
    dialogs().clear();
    pressinmain(WXK_F12, wxMOD_ALT);
    EXPECT_TRUE(dialogs().shown.empty());
    wxKeyEvent alt(wxEVT_KEY_DOWN);
    alt.m_keyCode = WXK_F12;
    alt.SetAltDown(true);
    EXPECT_FALSE(wxGetApp().handleshortcut(g_frame, alt));
    wxKeyEvent saveas(wxEVT_KEY_DOWN);
    saveas.m_keyCode = WXK_F12;
    dialogs().clear();
    EXPECT_TRUE(wxGetApp().handleshortcut(g_frame, saveas));
    EXPECT_EQ(dialogs().shown.size(), 1u);

    // The ticket and line keys are used up, their commands still disabled: nothing happens.
    dialogs().clear();
    for (int key : {int('+'), int('-'), int(WXK_RIGHT), int(WXK_HOME), int(WXK_ESCAPE)})
        pressinmain(key, wxMOD_NONE);
    EXPECT_TRUE(dialogs().shown.empty());
    documents.CloseDocuments(true);
    pumpuntil([&] { return documents.GetDocuments().empty() && destroyedwindowsgone(); });
}
