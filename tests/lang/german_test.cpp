// Started with the configured language "DE": German menus and messages, the German book, and
// help pages still German after another language was chosen for the next start.
#include "langtest.h"

#include <gtest/gtest.h>
#include <wx/stockitem.h>

TEST(German, TheConfiguredCodeChoosesGermanIgnoringItsCase) {
    ASSERT_NE(menubar(), nullptr);
    EXPECT_EQ(menubar()->GetMenuLabel(0), wxT("&Datei"));
    EXPECT_EQ(menubar()->GetMenuLabel(menubar()->GetMenuCount() - 1), wxT("&Hilfe"));
    EXPECT_EQ(wxGetApp().getactivelanguage(), 1);
    EXPECT_EQ(wxGetApp().getactivehelplanguage(), 1) << "German has a book of its own";
    EXPECT_FALSE(hasmenuitem(ID_HELPLANGUAGE));
    // The library's own texts are German too, and translated accelerators still work.
    EXPECT_EQ(wxGetTranslation(wxT("&Cancel")), wxT("Ab&brechen")) << "the library's catalog";
    // Our Cancel buttons are no stock buttons: GTK would label those itself, in English.
    EXPECT_FALSE(wxIsStockLabel(wxID_CANCEL, _("Cancel"))) << _("Cancel");
    wxMenuItem* minimize = menubar()->FindItem(ID_WINDOW_MINIMIZE);
    ASSERT_NE(minimize, nullptr);
    EXPECT_EQ(minimize->GetItemLabel(), wxT("&Minimieren\tStrg+M"));
    std::unique_ptr<wxAcceleratorEntry> accel(minimize->GetAccel());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->GetKeyCode(), int('M'));
    EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
}

TEST(German, ChoosingFrenchIsToldInGermanAndInFrench) {
    dialogs().clear();
    chooseentry(2);
    command(ID_LANGUAGE);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].title, wxT("Meldung"));
    EXPECT_EQ(dialogs().shown[1].message, germanrestart() + wxT("\n\n") + frenchrestart());
    EXPECT_EQ(wxGetApp().getselectedlanguage(), 2);
    EXPECT_EQ(wxGetApp().getactivelanguage(), 1);
}

TEST(German, EveryTopicOpensTheGermanPageEvenAfterEnglishWasChosen) {
    dialogs().clear();
    ASSERT_TRUE(activate(g_frame));
    presskey(WXK_F1);
    ASSERT_TRUE(pumpuntil([] { return openedfile() == wxT("contents.htm"); }));
    EXPECT_EQ(openedtitle(), wxT("Inhalt"));
    EXPECT_EQ(openedbook(), wxGetApp().getprogramdir() + wxT("/de/qplhelp.htb"));
    EXPECT_TRUE(contains(windowlist(g_frame), wxT("Hilfe")));

    for (const HelpTopic& topic : helptopics()) {
        wxGetApp().ShowHelp(topic.topic);
        EXPECT_TRUE(pumpuntil([&] { return openedfile() == topic.file; })) << topic.topic;
        EXPECT_EQ(openedtitle(), wxString::FromUTF8(topic.german));
    }

    // English for the next start: this run's book is still German, and so are its pages.
    chooseentry(0);
    command(ID_LANGUAGE);
    ASSERT_EQ(wxGetApp().getselectedlanguage(), 0);
    wxGetApp().ShowHelp(wxT("Conditions"));
    EXPECT_TRUE(pumpuntil([] { return openedfile() == wxT("conditions.htm"); }));
    EXPECT_EQ(openedtitle(), wxT("Bedingungen"));
    closehelp();
}

TEST(German, NoPageOfTheGermanBookShowsAShortcutAmpersand) {
    EXPECT_EQ(mnemonicsinbook(wxGetApp().getprogramdir() + wxT("/de/qplhelp.htb")),
              std::vector<std::string>());
}

TEST(German, AFailedSaveSaysWhyInGerman) {
    EXPECT_EQ(savefailures(),
              (std::vector<wxString>{
                  wxT("Die Datei \"FILE\" konnte nicht gespeichert werden: sie ist "
                      "schreibgeschützt."),
                  wxT("Die Datei \"FILE\" konnte nicht gespeichert werden: auf dem Datenträger "
                      "ist kein Platz mehr frei."),
                  wxT("Die Datei \"FOLDER\" konnte nicht gespeichert werden: an ihrer Stelle "
                      "steht ein Ordner dieses Namens."),
                  wxT("Die Datei \"/dev/null\" konnte nicht gespeichert werden: etwas, das keine "
                      "Datei ist, trägt diesen Namen."),
                  wxT("Die Datei \"FOLDER/gone/a.qpl\" konnte nicht gespeichert werden: ihr "
                      "Ordner \"FOLDER/gone\" existiert nicht.")}));
}
