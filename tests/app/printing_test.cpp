// Printing through the desktop's print dialog and the print preview, in single-window mode.
#include "apprun.h"
#include "commandids.h"
#include "docmanager.h"
#include "framemanager.h"
#include "germancatalog.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "previewframe.h"
#include "printtofile.h"
#include "recordingview.h"
#include "safefilewriter.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "ticketdrawing.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

TEST(Printing, PrintAndPreviewOfADocument) {
    AppRun app;
    EXPECT_EQ(app.run({}, "ChildPrinting"), 0);
}

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

PoolsDocument* openexample() {
    documents().CloseDocuments(true);
    // The frames and views of the closed documents go at the next idle time.
    pumpuntil([] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
    documents().openexample();
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

// The titles of the window lists of a menu bar's "&Window" menu.
std::vector<wxString> windowlist(wxMenuBar* bar) {
    std::vector<wxString> titles;
    const int index = bar ? bar->FindMenu(wxT("Window")) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return titles;
    wxMenu* menu = bar->GetMenu(index);
    for (size_t i = 7; i < menu->GetMenuItemCount(); ++i)
        titles.push_back(menu->FindItemByPosition(i)->GetItemLabelText());
    return titles;
}

bool contains(const std::vector<wxString>& titles, const wxString& title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// The user picks the file printer in the desktop's dialog and presses Enter for Print; a second
// Print meanwhile is ignored.
void printexampletofile() {
    ASSERT_NE(openexample(), nullptr);
    const wxString pdf = fileprinteroutput();
    choosefileprinter(documents().getprintdialogdata());
    dialogs().clear();
    PrintToFile printing(pdf);
    dialogs().answers.push_back(printing.answer([] { g_frame->ProcessCommand(wxID_PRINT); }));
    g_frame->ProcessCommand(wxID_PRINT);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Print"));
    EXPECT_GE(printing.pages(), 1);
    // The paper shows the distribution's tickets; the document's name is the job's title.
    EXPECT_NE(commandoutput(wxT("pdftotext ") + pdf + wxT(" -")).find("Ticket No. 1 of"),
              std::string::npos);
    // The choices of the dialog are kept for the next job.
    EXPECT_EQ(documents().getprintdialogdata().GetPrintData().GetPrinterName(),
              wxT("Print to File"));
    // Nor did a message come through the log.
    wxLog::FlushActive();
    EXPECT_EQ(dialogs().shown.size(), 1u);
    dialogs().clear();
}

} // namespace

TEST(ChildPrinting, TheExamplePrintedToAFileIsAPdfWithItsName) {
    printexampletofile();
}

// Started with a temporary folder (TMPDIR) that is missing or takes no new files, the program
// prints to a file all the same: GTK spools its pages in the temporary folder it read once.
TEST(Printing, PrintToFileNeedsNoTemporaryFolderOfTheUsers) {
    for (const char* temporary : {"/nonexistent/tmp", "/proc"}) {
        AppRun app;
        app.setenvironment("TMPDIR", temporary);
        EXPECT_EQ(app.run({}, "ChildPrintingWithTheStartTemporaryFolder"), 0) << temporary;
    }
}

TEST(ChildPrintingWithTheStartTemporaryFolder, TheExampleIsPrintedToAFile) {
    printexampletofile();
}

namespace {

// What a print to a file may leave beside it: the temporaries of a save and of GTK's own
// writing.
std::vector<wxString> leftovers(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() &&
                     dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        if (name.StartsWith(wxT(".")) && name.Contains(wxT("output")))
            names.push_back(name);
    return names;
}

} // namespace

// A print onto a file that is there, from the menu and from the preview, the user letting the
// dialog replace it: the print is saved as every file is. A writable file becomes the whole
// print and keeps its permissions; a write-protected one, one on a full disk and one whose print
// GTK could not write stay as they were, and the message names the file and the cause. Nothing
// is left behind, beside the file or in the temporary folder.
TEST(ChildPrinting, APrintToAFileIsSavedAsEveryFileIs) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    const wxString pdf = fileprinteroutput();
    const std::string old = "%PDF-1.4 the old print";
    const wxString cannot = wxT("Sorry, could not save this file.\n\nThe file \"") + pdf +
                            wxT("\" could not be saved: ");
    enum Trouble { None, FullDisk, NoTemporaryFolder };
    struct Case {
        const char* name;
        mode_t mode;
        Trouble trouble;
        wxString message; // how the message opens; none when the print is saved
    } const cases[] = {
        {"writable", 0640, None, wxString()},
        {"write-protected", 0444, None,
         wxT("Sorry, could not open this file for saving.\n\nThe file \"") + pdf +
             wxT("\" could not be saved: it is write-protected.")},
        {"full disk", 0644, FullDisk, cannot + wxT("there is no space left on the disk.")},
        // GTK, sent into a folder that could not be made, fails: the cause is the folder.
        {"no temporary folder", 0644, NoTemporaryFolder,
         cannot + wxT("no folder for the print could be made in the temporary folder \"/proc\".")},
    };
    choosefileprinter(documents().getprintdialogdata());
    ScratchFolder temporaries;
    const char* inherited = std::getenv("TMPDIR");
    const std::string inheritedtmp = inherited ? inherited : "";
    for (const bool frompreview : {false, true}) {
        wxWeakRef<wxFrame> preview;
        if (frompreview) {
            g_frame->ProcessCommand(wxID_PREVIEW);
            preview = example->getpreviewframe();
            ASSERT_TRUE(preview);
            ASSERT_TRUE(pumpuntil([&] { return preview->IsShownOnScreen(); }));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (frompreview ? " from the preview" : ""));
            if (wxFileExists(pdf)) {
                ASSERT_EQ(chmod(pdf.fn_str(), 0644), 0);
            }
            {
                wxFFile file(pdf, wxT("wb"));
                ASSERT_TRUE(file.Write(old.data(), old.size()) == old.size() && file.Close());
            }
            ASSERT_EQ(chmod(pdf.fn_str(), c.mode), 0);
            dialogs().clear();
            PrintToFile printing(pdf);
            dialogs().answers.push_back(printing.answerreplacing());
            wxWindow* button = preview ? preview->FindWindow(wxID_PREVIEW_PRINT) : nullptr;
            if (preview) {
                ASSERT_NE(button, nullptr);
            }
            // Set only for the print: the tests after this one save and print as usual.
            SafeFileWriter::setcontentsdevice(c.trouble == FullDisk ? wxT("/dev/full") : wxT(""));
            // No folder can be made in /proc, not even by the superuser.
            const wxString temporary =
                c.trouble == NoTemporaryFolder ? wxString(wxT("/proc")) : temporaries.path();
            setenv("TMPDIR", temporary.fn_str(), 1);
            if (preview) {
                wxCommandEvent click(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
                click.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(click);
            } else {
                g_frame->ProcessCommand(wxID_PRINT);
            }
            if (inherited)
                setenv("TMPDIR", inheritedtmp.c_str(), 1);
            else
                unsetenv("TMPDIR");
            SafeFileWriter::setcontentsdevice(wxT(""));

            // A message that went through the log shows once the log is flushed.
            wxLog::FlushActive();
            ASSERT_GE(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].title, wxT("Print"));
            std::vector<std::string> messages;
            for (size_t i = 1; i < dialogs().shown.size(); ++i)
                messages.push_back(dialogs().shown[i].message.utf8_string());
            if (c.message.empty()) {
                EXPECT_EQ(messages, std::vector<std::string>());
                EXPECT_GE(pdfpages(pdf), 1);
            } else {
                const std::string opening = c.message.utf8_string();
                const std::string shown = messages.empty() ? std::string() : messages.back();
                EXPECT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
                EXPECT_EQ(shown.substr(0, opening.size()), opening);
                EXPECT_GT(shown.size(), cannot.utf8_string().size());
                EXPECT_TRUE(filebytes(pdf) == old) << "the old file was replaced";
            }
            struct stat info;
            ASSERT_EQ(stat(pdf.fn_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.mode);
            EXPECT_EQ(leftovers(wxPathOnly(pdf)), std::vector<wxString>());
            EXPECT_FALSE(wxDir(temporaries.path()).HasSubDirs());
            EXPECT_FALSE(wxDir(temporaries.path()).HasFiles());
        }
        if (preview) {
            preview->Close();
            EXPECT_TRUE(pumpuntil([] { return previewframecount() == 0; }));
        }
    }
    chmod(pdf.fn_str(), 0644);
    wxRemoveFile(pdf);
    dialogs().clear();
}

// Started with a temporary folder on a full disk, the program cannot print to a file: GTK's pages
// find no room. The message names the file and says why in the user's language, not in the
// system's English ("No space left on device").
TEST(Printing, PrintToFileInAFullTemporaryFolderSaysWhy) {
    AppRun app;
    app.fulltemporaryfolder();
    const int status = app.run({}, "ChildPrintingInAFullTemporaryFolder");
    if (status == 77)
        GTEST_SKIP() << "the system gives the test no mounts of its own";
    EXPECT_EQ(status, 0);
}

TEST(ChildPrintingInAFullTemporaryFolder, ThePrintFailsAndTheMessageSaysWhy) {
    ASSERT_NE(openexample(), nullptr);
    GermanCatalog german(wxT(QPL_BUILD_DIR));
    ASSERT_TRUE(german.isok());
    const wxString expected =
        _("Sorry, could not save this file.") + wxT("\n\n") +
        wxString::Format(_("The file \"%s\" could not be saved: %s"), fileprinteroutput(),
                         _("there is no space left in the temporary folder for the print."));
    EXPECT_TRUE(expected.StartsWith(wxT("Leider"))) << expected.utf8_string();
    EXPECT_EQ(printtofilemessages(g_frame, documents().getprintdialogdata()),
              std::vector<std::string>{expected.utf8_string()});
    EXPECT_FALSE(wxFileExists(fileprinteroutput()));
}

// Exit while the desktop's print dialog is up: the print job's loop is on the stack, so the
// program refuses to quit; the job ends and the program lives on with its document.
TEST(ChildPrinting, ExitDuringAPrintIsRefused) {
    ASSERT_NE(openexample(), nullptr);
    const wxString pdf = fileprinteroutput();
    choosefileprinter(documents().getprintdialogdata());
    dialogs().clear();
    PrintToFile printing(pdf);
    dialogs().answers.push_back(printing.answer([] { g_frame->ProcessCommand(wxID_EXIT); }));
    g_frame->ProcessCommand(wxID_PRINT);
    EXPECT_GE(printing.pages(), 1);
    // What a close went ahead with would be done by the next idle time.
    wxWeakRef<wxFrame> frame(g_frame);
    pumpuntil([] { return wxPendingDelete.IsEmpty(); });
    for (int i = 0; i < 3; ++i)
        wxTheApp->ProcessIdle();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame.get()));
    EXPECT_NE(documents().GetCurrentDocument(), nullptr);
    dialogs().clear();
}

TEST(ChildPrinting, ThePreviewIsOneFrameThatLeavesTheOthersUsable) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    wxGetApp().showlogwindow();
    g_frame->ProcessCommand(wxID_PREVIEW);
    auto* preview = dynamic_cast<PreviewFrame*>(example->getpreviewframe());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(pumpuntil([&] { return preview->IsShownOnScreen(); }));
    EXPECT_EQ(preview->GetTitle(), wxT("example.qpl: Print Preview"));
    EXPECT_EQ(preview->getpreview()->GetZoom(), 100);
    // Listed in every Window menu.
    const wxString title = wxT("example.qpl: Print Preview");
    EXPECT_TRUE(contains(windowlist(g_frame->GetMenuBar()), title));
    EXPECT_TRUE(contains(windowlist(wxGetApp().getlogwindow()->GetFrame()->GetMenuBar()), title));
    // The main frame stays usable.
    EXPECT_TRUE(g_frame->IsEnabled());
    EXPECT_TRUE(processcommand(g_frame, ID_LOG));

    // A second Preview brings the same frame to the front.
    putframetofront(g_frame);
    ASSERT_TRUE(pumpuntil([] { return g_frame->IsActive(); }));
    g_frame->ProcessCommand(wxID_PREVIEW);
    EXPECT_EQ(example->getpreviewframe(), preview);
    EXPECT_EQ(previewframecount(), 1);
    EXPECT_TRUE(pumpuntil([&] { return preview->IsActive(); }));

    // A refresh shows a new preview at the zoom the user chose.
    preview->getpreview()->SetZoom(150);
    preview->GetControlBar()->SetZoomControl(150);
    wxPrintPreviewBase* old = preview->getpreview();
    documents().printpreview(true);
    EXPECT_NE(preview->getpreview(), old);
    EXPECT_EQ(preview->getpreview()->GetZoom(), 150);
    EXPECT_EQ(preview->GetControlBar()->GetZoomControl(), 150);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview(), preview->getpreview());
    EXPECT_EQ(previewframecount(), 1);

    // A change of the document reaches the open preview, at the zoom the user chose.
    old = preview->getpreview();
    example->documentchanged();
    EXPECT_NE(preview->getpreview(), old);
    EXPECT_EQ(preview->getpreview()->GetZoom(), 150);
    EXPECT_EQ(previewframecount(), 1);

    // A refresh that cannot make a new preview leaves the old one working in the frame.
    RecordingView::s_bFailPrintouts = true;
    old = preview->getpreview();
    documents().printpreview(true);
    RecordingView::s_bFailPrintouts = false;
    EXPECT_EQ(preview->getpreview(), old);
    EXPECT_EQ(old->GetFrame(), preview);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview(), old);
    EXPECT_NE(old->GetCanvas(), nullptr);
    // Painting with the failed printout must not take the preview down.
    EXPECT_TRUE(awaitpaint(old->GetCanvas()));
    EXPECT_TRUE(preview->IsShown());

    // Closing the document closes its preview.
    documents().CloseDocuments(true);
    EXPECT_TRUE(pumpuntil([] { return previewframecount() == 0; }));
    EXPECT_FALSE(contains(windowlist(g_frame->GetMenuBar()), title));
}

// The user closes the preview and asks for it again: the document opens a new one, and closes it
// with itself.
TEST(ChildPrinting, APreviewClosedByTheUserOpensAgainAndClosesWithTheDocument) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    for (int round = 0; round < 2; ++round) {
        g_frame->ProcessCommand(wxID_PREVIEW);
        wxFrame* preview = example->getpreviewframe();
        ASSERT_NE(preview, nullptr) << round;
        EXPECT_TRUE(pumpuntil([&] { return preview->IsShownOnScreen(); }));
        preview->Close();
        EXPECT_EQ(example->getpreviewframe(), nullptr) << round;
        EXPECT_TRUE(
            pumpuntil([] { return previewframecount() == 0 && wxPendingDelete.IsEmpty(); }));
        // A change of the document after the preview went makes no new one.
        example->documentchanged();
        EXPECT_EQ(previewframecount(), 0);
    }
    g_frame->ProcessCommand(wxID_PREVIEW);
    ASSERT_NE(example->getpreviewframe(), nullptr);
    documents().CloseDocuments(true);
    EXPECT_TRUE(pumpuntil([] { return previewframecount() == 0; }));
}

TEST(ChildPrinting, WithoutADocumentThereIsNothingToPrint) {
    // A chosen format alone does not make tickets printable.
    wxGetApp().setticketformatfile(wxT("/nowhere/chosen.qpx"));
    documents().CloseDocuments(true);
    // The frames and views of the closed documents go at the next idle time.
    pumpuntil([] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
    wxMenuBar* bar = g_frame->GetMenuBar();
    const int ids[] = {wxID_PRINT, wxID_PREVIEW, ID_PRINTTICKETS};
    g_frame->UpdateWindowUI();
    for (int id : ids)
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
    ASSERT_NE(openexample(), nullptr);
    // The view knows its lines once it has drawn them.
    for (int id : ids)
        EXPECT_TRUE(pumpuntil([&] {
            g_frame->UpdateWindowUI();
            return bar->IsEnabled(id);
        })) << id;
    // Closing the document takes back what it enabled.
    documents().CloseDocuments(true);
    pumpuntil([] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
    g_frame->UpdateWindowUI();
    for (int id : ids)
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
    wxGetApp().setticketformatfile(wxEmptyString);
}

namespace {

// A page of a PDF rendered at 300 dots an inch, one grey byte a dot.
struct GreyPage {
    int width = 0, height = 0;
    std::vector<unsigned char> dots;
    bool dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               dots[static_cast<size_t>(y) * width + x] < 128;
    }
};

GreyPage renderpage(const wxString& pdf, int page) {
    GreyPage grey;
    const wxString prefix = wxFileName::CreateTempFileName(wxT("qpl-page"));
    commandoutput(wxString::Format(wxT("pdftoppm -r 300 -gray -singlefile -f %d -l %d %s %s"), page,
                                   page, pdf, prefix));
    wxRemoveFile(prefix);
    const wxString file = prefix + wxT(".pgm");
    if (FILE* in = fopen(file.utf8_str(), "rb")) {
        int maximum = 0;
        if (fscanf(in, "P5 %d %d %d", &grey.width, &grey.height, &maximum) == 3 &&
            fgetc(in) != EOF && grey.width > 0 && grey.height > 0) {
            grey.dots.resize(static_cast<size_t>(grey.width) * grey.height);
            if (fread(grey.dots.data(), 1, grey.dots.size(), in) != grey.dots.size())
                grey = GreyPage();
        }
        fclose(in);
    }
    wxRemoveFile(file);
    return grey;
}

// The centres, in millimetres from the paper's corner, of the X's on a page: dark shapes about
// two millimetres square, inked in the middle and at the four corners but not half way along
// the sides, which no digit of the ticket number is.
std::vector<wxRealPoint> findxs(const GreyPage& page) {
    constexpr double mm = 300 / 25.4;
    std::vector<wxRealPoint> centres;
    std::vector<unsigned char> seen(page.dots.size(), 0);
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < page.height; ++y0)
        for (int x0 = 0; x0 < page.width; ++x0) {
            if (!page.dark(x0, y0) || seen[static_cast<size_t>(y0) * page.width + x0])
                continue;
            int left = x0, right = x0, top = y0, bottom = y0;
            stack.assign(1, {x0, y0});
            seen[static_cast<size_t>(y0) * page.width + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (page.dark(x + dx, y + dy) &&
                            !seen[static_cast<size_t>(y + dy) * page.width + x + dx]) {
                            seen[static_cast<size_t>(y + dy) * page.width + x + dx] = 1;
                            stack.push_back({x + dx, y + dy});
                        }
            }
            const int w = right - left + 1, h = bottom - top + 1;
            if (w < 1.2 * mm || h < 1.2 * mm || w > 3.2 * mm || h > 3.2 * mm)
                continue;
            auto inked = [&](int cx, int cy) {
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (page.dark(cx + dx, cy + dy))
                            return true;
                return false;
            };
            const int cx = (left + right) / 2, cy = (top + bottom) / 2;
            if (std::abs(w - h) * 4 <= std::max(w, h) && inked(cx, cy) &&
                inked(left + 2, top + 2) && inked(right - 2, top + 2) &&
                inked(left + 2, bottom - 2) && inked(right - 2, bottom - 2) &&
                !inked(left + 2, cy) && !inked(right - 2, cy) && !inked(cx, top + 2) &&
                !inked(cx, bottom - 2))
                centres.push_back({(left + right) / 2.0 / mm, (top + bottom) / 2.0 / mm});
        }
    return centres;
}

} // namespace

// A factory format with its numbers on, chosen as a user does, takes the example's ten lines at
// four a ticket: three pages, one a ticket, every X where the form has its box.
TEST(ChildPrinting, TicketsPrintedToAFileLandInTheBoxesOfTheForm) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    ScratchFolder folder;
    const wxString qpx = folder.file(wxT("factory.qpx"));
    TicketFormat factory;
    factory.m_numbering.print = 1;
    {
        wxFileOutputStream file(qpx);
        ASSERT_TRUE(file.IsOk() && factory.writeformat(file) == 0 && file.Close());
    }
    dialogs().clear();
    dialogs().choosefile(qpx);
    g_frame->ProcessCommand(ID_SELECTFORMAT);
    ASSERT_EQ(wxGetApp().getticketformatfile(), qpx);

    example->m_iLinesPerTicket = 4;
    example->UpdateAllViews();
    pumpuntil([] {
        g_frame->UpdateWindowUI();
        return g_frame->GetMenuBar()->IsEnabled(ID_PRINTTICKETS);
    });
    g_frame->UpdateWindowUI();
    ASSERT_TRUE(g_frame->GetMenuBar()->IsEnabled(ID_PRINTTICKETS));

    const wxString pdf = fileprinteroutput();
    choosefileprinter(documents().getprintdialogdata());
    dialogs().clear();
    PrintToFile printing(pdf);
    dialogs().answers.push_back(printing.answer());
    g_frame->ProcessCommand(ID_PRINTTICKETS);
    ASSERT_EQ(dialogs().shown.size(), 1u) << "no extra marks to choose: the print dialog only";
    EXPECT_FALSE(wxGetApp().isprintingtickets());
    ASSERT_EQ(printing.pages(), 3);

    const size_t expected[3] = {48, 48, 24};
    for (int page = 1; page <= 3; ++page) {
        const std::vector<wxRealPoint> xs = findxs(renderpage(pdf, page));
        EXPECT_EQ(xs.size(), expected[page - 1]) << "page " << page;
        const std::string text =
            commandoutput(wxString::Format(wxT("pdftotext -f %d -l %d %s -"), page, page, pdf));
        EXPECT_NE(text.find(wxString::Format(wxT("%d/3"), page).ToStdString()), std::string::npos)
            << text;
        if (page != 1)
            continue;
        // Line 1 of match 1: centred on the paper path, its column chosen by its tip.
        const int tip = example->m_apMatches[0]->gettip(0, true, true, false, false);
        ASSERT_GE(tip, 0);
        ASSERT_LE(tip, 2);
        const double across = 38.2 + 3.8 * aiTipsOrder[factory.m_iTipsOrder][tip];
        const auto first = std::find_if(xs.begin(), xs.end(), [&](const wxRealPoint& x) {
            return std::abs(x.x - across) <= 0.4 && std::abs(x.y - 20.8) <= 0.4;
        });
        EXPECT_NE(first, xs.end()) << "no X at " << across << ", 20.8 mm";
    }
    wxGetApp().setticketformatfile(wxEmptyString);
    g_frame->updateprintticketslabel(nullptr);
    documents().CloseDocuments(true);
}
