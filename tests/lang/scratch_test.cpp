// Started beside an empty folder, which the tests then fill with languages of their own: English
// alone, a help book that is missing or damaged, ten languages, books too small to count, and
// catalogs that are damaged or lack a sentence.
#include "langtest.h"
#include "mofile.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

wxString programfile(const wxString& name) {
    return wxGetApp().getprogramdir() + wxT("/") + name;
}

void writefile(const wxString& path, size_t bytes) {
    wxFFile(path, wxT("wb")).Write(std::string(bytes, 'b').data(), bytes);
}

// A language folder with catalogs of one entry each and, when asked, a book of that many bytes.
void makelanguage(const wxString& code, const std::map<wxString, wxString>& texts,
                  size_t book = 0) {
    wxMkdir(programfile(code));
    ASSERT_TRUE(writemofile(programfile(code + wxT("/wxstd.mo")), {{wxT("Cancel"), code}}));
    ASSERT_TRUE(writemofile(programfile(code + wxT("/qpl.mo")), texts));
    if (book > 0)
        writefile(programfile(code + wxT("/qplhelp.htb")), book);
}

// Each test starts from the folder as the program found it: English alone.
class Scratch : public ::testing::Test {
protected:
    void TearDown() override {
        for (const wxString& name : m_created)
            if (wxDirExists(programfile(name)))
                wxFileName::Rmdir(programfile(name), wxPATH_RMDIR_RECURSIVE);
            else
                wxRemoveFile(programfile(name));
        wxGetApp().initlocale(wxT("nx"), wxT("nx"));
        dialogs().clear();
    }
    void language(const wxString& code, const std::map<wxString, wxString>& texts = {},
                  size_t book = 0) {
        makelanguage(code, texts, book);
        m_created.push_back(code);
    }

    std::vector<wxString> m_created;
};

} // namespace

TEST_F(Scratch, WithoutLanguageFoldersOnlyEnglishIsOffered) {
    ASSERT_EQ(wxGetApp().getlanguages().aLanguages.size(), 1u);
    EXPECT_FALSE(hasmenuitem(ID_HELPLANGUAGE));
    std::vector<wxString> labels;
    readentries(labels);
    command(ID_LANGUAGE);
    EXPECT_EQ(labels, std::vector<wxString>{wxT("English")});
    dialogs().clear();
    chooseentry(0);
    command(ID_LANGUAGE);
    EXPECT_EQ(dialogs().shown.size(), 1u) << "no message";
}

TEST_F(Scratch, AMissingOrDamagedBookIsToldOnEachUse) {
    const wxString sentence = wxT("Cannot initialize the help system.");
    const int before = countinlog(sentence);
    // The log tells at once, and in a message box when it next flushes.
    const auto told = [&](int times) {
        int boxes = 0;
        for (const ShownDialog& shown : dialogs().shown)
            boxes += shown.message.Contains(sentence) ? 1 : 0;
        return countinlog(sentence) == before + times && boxes == times;
    };
    wxGetApp().ShowHelp(wxString());
    pumpuntil([&] { return told(1); });
    EXPECT_EQ(countinlog(sentence), before + 1);
    EXPECT_FALSE(wxGetApp().ishelpready());
    wxGetApp().ShowHelp(wxT("Conditions"));
    pumpuntil([&] { return told(2); });
    EXPECT_EQ(countinlog(sentence), before + 2);

    // Not a zip archive.
    writefile(programfile(wxT("qplhelp.htb")), 20000);
    m_created.push_back(wxT("qplhelp.htb"));
    wxGetApp().ShowHelp(wxString());
    pumpuntil([&] { return told(3); });
    EXPECT_EQ(countinlog(sentence), before + 3);
    EXPECT_FALSE(wxGetApp().ishelpready());
    EXPECT_EQ(helpframe(), nullptr);
    // The user was told each time, in a message of the log.
    int boxes = 0;
    for (const ShownDialog& shown : dialogs().shown)
        boxes += shown.message.Contains(sentence) ? 1 : 0;
    EXPECT_EQ(boxes, 3);
}

TEST_F(Scratch, TenLanguagesAreChosenFromAListAndSmallBooksDoNotCount) {
    const wxString codes[] = {wxT("da"), wxT("de"), wxT("es"), wxT("fi"), wxT("it"),
                              wxT("nl"), wxT("pt"), wxT("sv"), wxT("no")};
    for (const wxString& code : codes)
        language(code, {}, code == wxT("de") ? 15000 : code == wxT("it") ? 14999 : 0);
    // Neither a folder with one catalog nor one named in capitals is a language.
    wxMkdir(programfile(wxT("fr")));
    m_created.push_back(wxT("fr"));
    ASSERT_TRUE(writemofile(programfile(wxT("fr/qpl.mo")), {}));
    language(wxT("SV"));

    wxGetApp().initlocale(wxT("nx"), wxT("nx"));
    const LanguageList& list = wxGetApp().getlanguages();
    ASSERT_EQ(list.aLanguages.size(), 10u);
    EXPECT_EQ(wxGetApp().findlanguage(wxT("fr")), -1);
    EXPECT_EQ(wxGetApp().findlanguage(wxT("SV")), wxGetApp().findlanguage(wxT("sv")));
    EXPECT_TRUE(list.aLanguages[wxGetApp().findlanguage(wxT("de"))].bHasHelp);
    EXPECT_FALSE(list.aLanguages[wxGetApp().findlanguage(wxT("it"))].bHasHelp);
    EXPECT_EQ(list.iCtHelpLanguages, 2);

    dialogs().clear();
    chooseentry(wxGetApp().findlanguage(wxT("nl")));
    command(ID_LANGUAGE);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Language"));
    EXPECT_EQ(dialogs().shown[1].message, strRestartSentence);
    EXPECT_EQ(wxGetApp().getselectedlanguage(), wxGetApp().findlanguage(wxT("nl")));

    // The help languages in a list as well: English and German.
    dialogs().clear();
    chooseentry(1);
    command(ID_HELPLANGUAGE);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Online Help"));
    EXPECT_EQ(wxGetApp().getselectedhelplanguage(), wxGetApp().findlanguage(wxT("de")));
}

TEST_F(Scratch, ARestartSentenceMissingFromTheCatalogIsSaidInEnglish) {
    language(wxT("de"), {{wxT("de: ") + strRestartSentence, wxT("Neu starten!")},
                         {wxT("&File"), wxT("&Datei")}});
    language(wxT("fr"), {{wxT("fr: ") + strRestartSentence, wxT("Redémarrer !")}});
    wxGetApp().initlocale(wxT("de"), wxT("nx"));
    ASSERT_EQ(wxGetTranslation(wxT("&File")), wxT("&Datei"));
    dialogs().clear();
    chooseentry(wxGetApp().findlanguage(wxT("fr")));
    command(ID_LANGUAGE);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].message, wxT("Neu starten!\n\n") + strRestartSentence);
}

TEST_F(Scratch, ADamagedCatalogLeavesTheTextsEnglish) {
    language(wxT("it"));
    writefile(programfile(wxT("it/qpl.mo")), 300);
    wxGetApp().initlocale(wxT("it"), wxT("nx"));
    EXPECT_EQ(wxGetApp().getactivelanguage(), wxGetApp().findlanguage(wxT("it")));
    EXPECT_EQ(wxGetTranslation(wxT("&File")), wxT("&File"));
    // Whatever the damaged catalog still sets off runs within this test.
    settle();
}
