// Save as Text File in the real program: the file types of its dialog, the file each type
// writes, the questions and refusals on the way, and the options of the XML ticket file.
#include "exporttest.h"
#include "filesizelimit.h"
#include "labelmnemonics.h"
#include "numberentry.h"
#include "pcsoptionsdialog.h"
#include "safefilewriter.h"
#include "textexport.h"

#include <wx/radiobox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>

using namespace exporttest;

namespace {

// 14 matches, tickets of 12 lines.
viewfixtures::RoundShape totocalcioround(int lines = 25) {
    viewfixtures::RoundShape shape;
    shape.matches = 14;
    shape.lines = lines;
    return shape;
}

// Lines of 18 matches with 13 tips each, as a text file; imported they fit the XML ticket file.
std::string pcslines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "1X21X";
        for (int m = 5; m < 18; ++m)
            text += (m + i) % 13 < 8 ? "1X2"[(m * 7 + i) % 3] : '-';
        text += "\r\n";
    }
    return text;
}

// Answers the options dialog of the XML ticket file as a user would: with the joker choice, the
// text typed into the maximum, and Save (or Cancel).
void jokers(int choice, const wxString& maximum, bool save = true, bool* enabled = nullptr) {
    dialogs().answers.push_back([=](wxDialog* dialog) {
        auto* options = dynamic_cast<AustrianSystemChampionDialog*>(dialog);
        if (!options)
            return static_cast<int>(wxID_CANCEL);
        dialogs().whenmodal(options, [=] {
            JokerOptionsPanel* panel = options->getpanel();
            panel->m_pJokers->SetSelection(choice);
            wxCommandEvent picked(wxEVT_RADIOBOX, ID_PCS_JOKERS);
            picked.SetInt(choice);
            picked.SetEventObject(panel->m_pJokers);
            panel->m_pJokers->GetEventHandler()->ProcessEvent(picked);
            if (enabled)
                *enabled = panel->m_pMaximum->m_pText->IsEnabled();
            panel->m_pMaximum->m_pText->ChangeValue(maximum);
            wxCommandEvent button(wxEVT_BUTTON, save ? ID_PCS_SAVE : wxID_CANCEL);
            wxWindow* target = options->FindWindow(save ? ID_PCS_SAVE : wxID_CANCEL);
            button.SetEventObject(target);
            target->GetEventHandler()->ProcessEvent(button);
        });
        return static_cast<int>(wxID_NONE);
    });
}

bool wellformed(const wxString& path) {
    const std::string command = "xmllint --noout '" + std::string(path.fn_str()) + "'";
    return std::system(command.c_str()) == 0;
}

class TextExport : public ExportTest {};

} // namespace

// Each type through the menu: a name without extension gets the type's, the file holds what the
// writer makes of the lines shown, the log names the type, and the dialog preselects the type
// the next time.
TEST_F(TextExport, EachTypeWritesItsFile) {
    PoolsDocument* document = open(totocalcioround());
    ASSERT_NE(document, nullptr);
    int preselected = -1;
    for (int type = 0; type < 6; ++type) {
        dialogs().clear();
        const wxString typed = m_folder.file(wxString::Format(wxT("lines%d"), type));
        const wxString written = typed + wxT(".") + getexporttypeextension(type);
        choose(typed, type, &preselected);
        saveastext();
        if (type > 0) {
            EXPECT_EQ(preselected, type - 1) << "the type written last";
        }
        EXPECT_EQ(messages(), std::vector<wxString>()) << type;
        EXPECT_EQ(filebytes(written), exported(*document, type)) << type;
        EXPECT_TRUE(logtext().EndsWith(wxT("Text File for ") + getexporttypename(type) +
                                       wxT(": File ") + written + wxT(" saved\n")))
            << type;
        EXPECT_EQ(wxGetApp().gettextfileformatkey(), getexporttypekey(type));
    }
    // The file types of the dialog, and a known extension in capitals taken as it is.
    wxString wildcard;
    dialogs().answers.push_back([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            wildcard = files->GetWildcard();
        return static_cast<int>(wxID_CANCEL);
    });
    saveastext();
    EXPECT_EQ(wildcard, maketextexportfilter());
    choose(m_folder.file(wxT("LINES.TXT")), 0);
    saveastext();
    EXPECT_EQ(filebytes(m_folder.file(wxT("LINES.TXT"))), exported(*document, 0));
}

// A Totocalcio file named lines.txt: the question names the file and the type; No writes
// nothing, Yes writes a Totocalcio file of that name.
TEST_F(TextExport, TypeAndExtensionThatDoNotCorrespond) {
    PoolsDocument* document = open(totocalcioround());
    ASSERT_NE(document, nullptr);
    const wxString path = m_folder.file(wxT("lines.txt"));
    const size_t mark = logtext().length();
    choose(path, 4);
    answer(wxID_NO);
    saveastext();
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].title, wxT("Confirmation"));
    EXPECT_EQ(dialogs().shown[1].message,
              wxT("File type and file extension do not correspond!\nlines.txt will be saved with "
                  "the format for Totocalcio.\nDo you want to create the text file?"));
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(logtext().length(), mark) << "no log line";

    dialogs().clear();
    choose(path, 4);
    answer(wxID_YES);
    saveastext();
    EXPECT_EQ(filebytes(path), exported(*document, 4));
    EXPECT_EQ(wxGetApp().gettextfileformatkey(), wxT("TotoCalcio"));

    // lines.col as the special Totocalcio file asks nothing; lines.pcs as text with commas asks.
    dialogs().clear();
    choose(m_folder.file(wxT("lines.col")), 5);
    saveastext();
    EXPECT_EQ(messages(), std::vector<wxString>());
    EXPECT_EQ(filebytes(m_folder.file(wxT("lines.col"))), exported(*document, 5));
    dialogs().clear();
    choose(m_folder.file(wxT("lines.pcs")), 3);
    saveastext();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].Contains(wxT("lines.pcs will be saved with the format for Text File "
                                           "with commas.")));
}

// Totocalcio takes the tips of exactly 14 matches, in every line.
TEST_F(TextExport, TotocalcioNeedsFourteenMatches) {
    const wxString refusal = wxT("Sorry, cannot save this file with type 'Totocalcio' :\nType "
                                 "'Totocalcio' needs the tips of exactly 14 matches.");
    viewfixtures::RoundShape thirteen;
    thirteen.matches = 13;
    viewfixtures::RoundShape gap = totocalcioround();
    gap.adjust = [](PoolsRound& round) { round.m_apMatches[6]->settip(3, 3); };
    for (const viewfixtures::RoundShape& shape : {thirteen, gap}) {
        ASSERT_NE(open(shape), nullptr);
        for (int type : {4, 5}) {
            dialogs().clear();
            const wxString path = m_folder.file(wxString::Format(wxT("toto%d.col"), type));
            choose(path, type);
            saveastext();
            ASSERT_EQ(dialogs().shown.size(), 2u) << shape.matches << " " << type;
            EXPECT_EQ(dialogs().shown[1].title, wxT("Error"));
            EXPECT_EQ(dialogs().shown[1].message, refusal);
            EXPECT_FALSE(wxFileExists(path));
        }
    }
}

// Shown complete, a reduced distribution asks before its dialog: No ends the command, Yes
// exports the removed lines as well. The current distribution never asks.
TEST_F(TextExport, AReducedDistributionShownCompleteAsksFirst) {
    viewfixtures::RoundShape shape = totocalcioround();
    shape.adjust = [](PoolsRound& round) {
        round.m_ppLines[2]->m_ucRemoved = round.m_ppLines[7]->m_ucRemoved = 1;
    };
    PoolsDocument* document = open(shape);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->m_iRemainingLines, 23);
    const wxString path = m_folder.file(wxT("current.txt"));
    choose(path, 1);
    saveastext();
    EXPECT_EQ(messages(), std::vector<wxString>());
    const std::string current = filebytes(path);
    EXPECT_EQ(std::count(current.begin(), current.end(), '\n'), 23);

    processcommand(g_frame, ID_COMPLETEDISTRIBUTION);
    dialogs().clear();
    answer(wxID_NO);
    saveastext();
    ASSERT_EQ(dialogs().shown.size(), 1u) << "no file dialog";
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("The distribution was reduced,\nbut the removed lines are currently "
                  "shown\nand will be exported to the text file.\nDo you want to continue?"));
    EXPECT_EQ(dialogs().shown[0].title, wxT("Quintiplex"));

    dialogs().clear();
    answer(wxID_YES);
    const wxString complete = m_folder.file(wxT("complete.txt"));
    choose(complete, 1);
    saveastext();
    const std::string all = filebytes(complete);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 25);
    EXPECT_EQ(all, exported(*document, 1));
}

// The file chooser adds the type's extension to a name typed without one, after it would have
// asked about the name as typed: the name written is asked about before it is replaced.
TEST_F(TextExport, TheNameWithItsExtensionIsAskedAbout) {
    PoolsDocument* document = open(totocalcioround());
    ASSERT_NE(document, nullptr);
    const wxString old = m_folder.file(wxT("x.txt"));
    writebytes(old, "last week's lines");
    choose(m_folder.file(wxT("x")), 0);
    answer(wxID_NO);
    const size_t mark = logtext().length();
    saveastext();
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].title, wxT("Create a Text File"));
    EXPECT_EQ(dialogs().shown[1].message,
              old + wxT(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(filebytes(old), "last week's lines");
    EXPECT_EQ(logtext().length(), mark);

    // Asked by the view as well, the name without extension gets it and is asked about.
    auto* view = dynamic_cast<PoolsView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    dialogs().clear();
    answer(wxID_NO);
    EXPECT_EQ(view->exporttextfileresult(m_folder.file(wxT("x")), 0), 1);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(filebytes(old), "last week's lines");

    dialogs().clear();
    choose(m_folder.file(wxT("x")), 0);
    answer(wxID_YES);
    saveastext();
    EXPECT_EQ(filebytes(old), exported(*document, 0));
}

// A name typed with a closing point gets the type's extension after that point, once.
TEST_F(TextExport, ANameEndingInAPointGetsTheExtensionOnce) {
    PoolsDocument* document = open(totocalcioround());
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<PoolsView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    for (int type : {0, 5}) {
        dialogs().clear();
        const wxString typed = m_folder.file(wxString::Format(wxT("n%d."), type));
        EXPECT_EQ(view->exporttextfileresult(typed, type), 0);
        EXPECT_EQ(messages(), std::vector<wxString>()) << type;
        EXPECT_EQ(filebytes(typed + getexporttypeextension(type)), exported(*document, type));
        EXPECT_FALSE(wxFileExists(typed + wxT(".") + getexporttypeextension(type)));
    }
}

// A folder that is missing or takes no files, or a file that may not be written: one warning
// naming the file and the cause, no log line, the setting as it was, the file as it was.
// A write that fails: the warning with its cause, the log line of the error, the old file kept.
TEST_F(TextExport, FilesThatCannotBeWritten) {
    ASSERT_NE(open(totocalcioround(2000)), nullptr);
    wxGetApp().settextfileformat(wxT("Mac"));
    // A folder removed while the dialog was open, and a folder of no files.
    auto* view = dynamic_cast<PoolsView*>(documents().GetCurrentView());
    ASSERT_NE(view, nullptr);
    for (const wxString& path :
         {m_folder.file(wxT("missing/lines.txt")), wxString(wxT("/proc/lines.txt"))}) {
        dialogs().clear();
        const size_t mark = logtext().length();
        EXPECT_EQ(view->exporttextfileresult(path, 1), 3);
        ASSERT_EQ(messages().size(), 1u) << path;
        EXPECT_TRUE(messages()[0].StartsWith(wxT("Sorry, could not open this file for saving.\n\n"
                                                 "The file \"") +
                                             path + wxT("\" ")))
            << messages()[0];
        EXPECT_EQ(logtext().length(), mark);
        EXPECT_EQ(wxGetApp().gettextfileformatkey(), wxT("Mac"));
    }
    const wxString kept = m_folder.file(wxT("kept.txt"));
    writebytes(kept, "kept");
    ASSERT_EQ(chmod(kept.fn_str(), 0444), 0);
    dialogs().clear();
    answer(wxID_YES);
    const size_t mark = logtext().length();
    EXPECT_EQ(view->exporttextfileresult(kept, 1), 3);
    EXPECT_EQ(messages(), (std::vector<wxString>{
                              kept + wxT(" already exists.\nDo you want to replace it?"),
                              wxT("Sorry, could not open this file for saving.\n\nThe "
                                  "file \"") +
                                  kept + wxT("\" could not be saved: it is write-protected.")}));
    EXPECT_EQ(logtext().length(), mark);
    EXPECT_EQ(filebytes(kept), "kept");

    const wxString path = m_folder.file(wxT("full.txt"));
    writebytes(path, "kept");
    dialogs().clear();
    choose(path, 0);
    answer(wxID_YES);
    {
        FileSizeLimit limit(4096);
        saveastext();
    }
    EXPECT_EQ(messages(), (std::vector<wxString>{path + wxT(" already exists.\nDo you want to "
                                                            "replace it?"),
                                                 wxT("Sorry, could not save this file.\n\nThe "
                                                     "file \"") +
                                                     path +
                                                     wxT("\" could not be saved: the file "
                                                         "would grow larger than the system "
                                                         "allows.")}));
    EXPECT_TRUE(logtext().EndsWith(wxT("Text File for Text File Windows: Error saving the file ") +
                                   path + wxT("\n")));
    EXPECT_EQ(filebytes(path), "kept");
    EXPECT_EQ(wxGetApp().gettextfileformatkey(), wxT("Windows"));

    // A disk that is full.
    dialogs().clear();
    choose(path, 0);
    answer(wxID_YES);
    SafeFileWriter::setcontentsdevice(wxT("/dev/full"));
    saveastext();
    SafeFileWriter::setcontentsdevice(wxString());
    EXPECT_EQ(messages().back(), wxT("Sorry, could not save this file.\n\nThe file \"") + path +
                                     wxT("\" could not be saved: there is no space left on the "
                                         "disk."));
    EXPECT_EQ(filebytes(path), "kept");
}

// The XML ticket file: its options dialog, the jokers it writes, and the matches it needs.
TEST_F(TextExport, XmlTicketFile) {
    const wxString source = m_folder.file(wxT("pcs.txt"));
    writebytes(source, pcslines(27));
    PoolsDocument* document = importfile(source, 1);
    ASSERT_NE(document, nullptr);
    document->m_iLinesPerTicket = 14;
    const wxString path = m_folder.file(wxT("tickets"));
    const wxString written = path + wxT(".pcs");

    bool enabled = false;
    dialogs().clear();
    choose(path, 6);
    jokers(1, wxT("50"), true, &enabled);
    saveastext();
    EXPECT_TRUE(enabled);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].title, wxT("Austrian System Champion"));
    const std::string file = filebytes(written);
    EXPECT_TRUE(wellformed(written));
    EXPECT_NE(file.find("<joker>\r\n<anzahlJokerProSchein>2</anzahlJokerProSchein>\r\n"
                        "<maximaleJokerAnzahl>50</maximaleJokerAnzahl>\r\n</joker>\r\n"),
              std::string::npos);
    size_t tickets = 0;
    for (size_t at = file.find("<schein>"); at != std::string::npos;
         at = file.find("<schein>", at + 1))
        ++tickets;
    EXPECT_EQ(tickets, 3u) << "13, 13 and 1 lines";
    EXPECT_TRUE(logtext().EndsWith(wxT("Text File for Austrian System Champion: File ") + written +
                                   wxT(" saved\n")));

    // The maximum as typed: beyond the range, empty, zero; "&No" disables it and writes no block.
    struct Case {
        int choice;
        const wchar_t* typed;
        int stored;
        bool block;
    };
    for (const Case& c : {Case{0, L"70000", 65000, true}, Case{2, L"", 50, true},
                          Case{0, L"0", 0, false}, Case{3, L"40", 40, false}}) {
        dialogs().clear();
        choose(path, 6);
        answer(wxID_YES); // replace the file of the last export
        jokers(c.choice, c.typed, true, &enabled);
        saveastext();
        EXPECT_EQ(document->m_iMaximumJokers, c.stored) << c.typed;
        EXPECT_EQ(document->m_iJokerChoice, c.choice);
        EXPECT_EQ(enabled, c.choice != 3);
        EXPECT_EQ(filebytes(written).find("<joker>") != std::string::npos, c.block) << c.typed;
        EXPECT_TRUE(wellformed(written));
    }

    // Cancel: nothing written, the options as they were.
    writebytes(written, "kept");
    dialogs().clear();
    choose(path, 6);
    answer(wxID_YES);
    jokers(0, wxT("9"), false);
    saveastext();
    EXPECT_EQ(filebytes(written), "kept");
    EXPECT_EQ(document->m_iJokerChoice, 3);
    EXPECT_EQ(document->m_iMaximumJokers, 40);
}

TEST_F(TextExport, XmlTicketFileRefusals) {
    const wxString refusal = wxT("Sorry, cannot save this file for 'Austrian System Champion':\n"
                                 "This type needs exactly 18 matches with 13 tips:\n5 obligatory "
                                 "matches and\n8 matches selected from the other 13.");
    viewfixtures::RoundShape seventeen;
    seventeen.matches = 17;
    ASSERT_NE(open(seventeen), nullptr);
    choose(m_folder.file(wxT("seventeen.pcs")), 6);
    saveastext();
    EXPECT_EQ(messages(), std::vector<wxString>{refusal});
    EXPECT_FALSE(wxFileExists(m_folder.file(wxT("seventeen.pcs"))));

    // Without lines the file would be empty: refused before the options are asked.
    const wxString source = m_folder.file(wxT("pcs.txt"));
    writebytes(source, pcslines(3));
    PoolsDocument* document = importfile(source, 1);
    ASSERT_NE(document, nullptr);
    for (int line = 0; line < 3; ++line)
        document->m_ppLines[line]->m_ucRemoved = 1;
    document->rebuildremainingorders();
    ASSERT_EQ(document->getdisplayedlinecount(), 0);
    dialogs().clear();
    const size_t mark = logtext().length();
    // The command is off without lines; the view refuses such a file all the same.
    auto* view = dynamic_cast<PoolsView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(processcommand(g_frame, ID_SAVEASTEXTFILE));
    EXPECT_EQ(view->exporttextfileresult(m_folder.file(wxT("empty.pcs")), 6), 2);
    EXPECT_EQ(messages(), std::vector<wxString>{wxT("Sorry, cannot save this file for 'Austrian "
                                                    "System Champion':\nThere are no lines to "
                                                    "save.")});
    EXPECT_FALSE(wxFileExists(m_folder.file(wxT("empty.pcs"))));
    EXPECT_EQ(logtext().length(), mark);
}

// While the maximum has the focus, Up, Down, Page Up and Page Down step it; its spin button too.
TEST_F(TextExport, TheMaximumOfJokersSteps) {
    const wxString source = m_folder.file(wxT("pcs.txt"));
    writebytes(source, pcslines(5));
    PoolsDocument* document = importfile(source, 1);
    ASSERT_NE(document, nullptr);
    dialogs().clear();
    choose(m_folder.file(wxT("steps.pcs")), 6);
    dialogs().answers.push_back([](wxDialog* dialog) {
        auto* options = dynamic_cast<AustrianSystemChampionDialog*>(dialog);
        if (!options)
            return static_cast<int>(wxID_CANCEL);
        dialogs().whenmodal(options, [options] {
            JokerOptionsPanel* panel = options->getpanel();
            panel->m_pJokers->SetSelection(0);
            wxCommandEvent picked(wxEVT_RADIOBOX, ID_PCS_JOKERS);
            picked.SetEventObject(panel->m_pJokers);
            panel->m_pJokers->GetEventHandler()->ProcessEvent(picked);
            wxTextCtrl* text = panel->m_pMaximum->m_pText;
            text->SetFocus();
            pumpuntil([&] { return wxWindow::FindFocus() == text; }, 2000);
            for (int key : {WXK_UP, WXK_UP, WXK_PAGEUP, WXK_DOWN}) {
                wxKeyEvent press(wxEVT_CHAR_HOOK);
                press.m_keyCode = key;
                press.SetEventObject(text);
                options->GetEventHandler()->ProcessEvent(press);
            }
            wxSpinEvent up(wxEVT_SPIN_UP, ID_PCS_MAXIMUMSPIN);
            up.SetEventObject(panel->m_pMaximum->m_pSpin);
            panel->m_pMaximum->m_pSpin->GetEventHandler()->ProcessEvent(up);
            wxCommandEvent save(wxEVT_BUTTON, ID_PCS_SAVE);
            save.SetEventObject(options->FindWindow(ID_PCS_SAVE));
            options->FindWindow(ID_PCS_SAVE)->GetEventHandler()->ProcessEvent(save);
        });
        return static_cast<int>(wxID_NONE);
    });
    saveastext();
    EXPECT_EQ(document->m_iJokerChoice, 0);
    EXPECT_EQ(document->m_iMaximumJokers, 50 + 1 + 1 + 10 - 1 + 1);
    EXPECT_NE(filebytes(m_folder.file(wxT("steps.pcs"))).find("<maximaleJokerAnzahl>62<"),
              std::string::npos);
}

// Alt with the underlined letter of the maximum's label goes into its field, once the joker
// choice enables it.
TEST(PcsOptions, TheMnemonicOfTheMaximumGoesToItsField) {
    AustrianSystemChampionDialog dialog(nullptr, g_frame);
    JokerOptionsPanel* panel = dialog.getpanel();
    panel->m_pJokers->SetSelection(1);
    wxCommandEvent picked(wxEVT_RADIOBOX, ID_PCS_JOKERS);
    picked.SetInt(1);
    picked.SetEventObject(panel->m_pJokers);
    panel->m_pJokers->GetEventHandler()->ProcessEvent(picked);
    dialog.Show();
    ASSERT_TRUE(activate(&dialog));
    ASSERT_TRUE(panel->m_pMaximum->m_pText->IsEnabled());
    EXPECT_EQ(labelmnemonics::pressall(&dialog, wxT("jokers")), 1);
}
