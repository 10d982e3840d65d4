// Started in French, which has no book of its own: the help language is asked for on first use,
// again after a cancel, and the English book serves; the help-language command is offered.
#include "langtest.h"

#include "cmndocument.h"
#include "docmanager.h"

#include <gtest/gtest.h>
#include <wx/stockitem.h>

TEST(French, OffersTheHelpLanguageCommand) {
    EXPECT_EQ(menubar()->GetMenuLabel(0), wxT("&Fichier"));
    EXPECT_EQ(wxGetApp().getactivelanguage(), 2);
    EXPECT_FALSE(wxIsStockLabel(wxID_CANCEL, _("Cancel"))) << _("Cancel");
    wxMenuItem* item = menubar()->FindItem(ID_HELPLANGUAGE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8("Langue de l'&aide en ligne"));
}

TEST(French, TheFirstHelpAsksForItsLanguageUntilOneIsChosen) {
    // Until one is chosen there is no help language.
    EXPECT_EQ(wxGetApp().getactivehelplanguage(), -1);
    // Cancelled: no help, and the next Help asks again.
    std::vector<wxString> labels;
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs().clear();
        labels.clear();
        readentries(labels);
        g_frame->ProcessCommand(ID_HELP_CONTENTS);
        ASSERT_EQ(dialogs().shown.size(), 1u) << attempt;
        EXPECT_EQ(labels, (std::vector<wxString>{wxT("English"), wxT("Deutsch (German)")}));
        EXPECT_FALSE(wxGetApp().ishelpready());
        EXPECT_EQ(helpframe(), nullptr);
    }

    // A help asked for while the question is open is ignored; English is chosen.
    dialogs().clear();
    whenshown([](wxDialog* dialog) {
        wxGetApp().ShowHelp(wxT("Potential"));
        auto* language = dynamic_cast<LanguageDialogBase*>(dialog);
        language->getradiobox()->SetSelection(0);
        wxCommandEvent ok(wxEVT_BUTTON, ID_HELPLANGUAGEDIALOG_OK);
        language->GetEventHandler()->ProcessEvent(ok);
    });
    wxGetApp().ShowHelp(wxT("Conditions"));
    EXPECT_EQ(dialogs().shown.size(), 1u) << "chosen at once, without a restart";
    EXPECT_TRUE(wxGetApp().ishelpready());
    EXPECT_EQ(wxGetApp().getactivehelplanguage(), 0);
    EXPECT_TRUE(pumpuntil([] { return openedfile() == wxT("conditions.htm"); }));
    EXPECT_EQ(openedtitle(), wxT("Conditions"));

    // Another help language now acts after a restart, which is said in French.
    dialogs().clear();
    chooseentry(1);
    command(ID_HELPLANGUAGE);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].message, frenchrestart());
    EXPECT_EQ(wxGetApp().getselectedhelplanguage(), 1);
    EXPECT_EQ(wxGetApp().getactivehelplanguage(), 0);
    closehelp();
}

TEST(French, AFailedSaveSaysWhyInFrench) {
    EXPECT_EQ(savefailures(),
              (std::vector<wxString>{
                  wxT("Le fichier \"FILE\" n'a pas pu être enregistré : il est protégé en "
                      "écriture."),
                  wxT("Le fichier \"FILE\" n'a pas pu être enregistré : il n'y a plus d'espace "
                      "libre sur le disque."),
                  wxT("Le fichier \"FOLDER\" n'a pas pu être enregistré : un dossier de ce nom "
                      "est à sa place."),
                  wxT("Le fichier \"/dev/null\" n'a pas pu être enregistré : quelque chose qui "
                      "n'est pas un fichier porte ce nom."),
                  wxT("Le fichier \"FOLDER/gone/a.qpl\" n'a pas pu être enregistré : son "
                      "dossier \"FOLDER/gone\" n'existe pas.")}));
}

// The line that a change of a document writes into the session log joins the document's name and
// the change as French does, with a space before the colon.
TEST(French, AChangeIsLoggedWithTheColonSetApart) {
    g_frame->ProcessCommand(ID_EXAMPLE);
    auto* document = dynamic_cast<CmnDocument*>(wxGetApp().getdocmanager()->GetCurrentDocument());
    ASSERT_NE(document, nullptr);
    document->logchange(_("Conditions changed"));
    EXPECT_EQ(countinlog(document->getprintablename() + wxT(" : Conditions modifiées")), 1)
        << logtext();
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] { return wxGetApp().getdocmanager()->GetDocuments().empty(); });
}
