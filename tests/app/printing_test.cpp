// Printing through the desktop's print dialog and the print preview, in single-window mode.
#include "apprun.h"
#include "commandids.h"
#include "docmanager.h"
#include "framemanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "previewframe.h"
#include "recordingview.h"
#include "sessionlog.h"
#include "shellhelpers.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdio>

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
    pumpfor(20);
    documents().openexample();
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

// The output of a command.
std::string output(const wxString& command) {
    std::string text;
    if (FILE* pipe = popen(command.utf8_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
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

int previewframecount() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<PreviewFrame*>(window) && !wxTheApp->IsScheduledForDestruction(window))
            ++count;
    return count;
}

} // namespace

// The user picks the file printer in the desktop's dialog and presses Enter for Print; a second
// Print meanwhile is ignored.
TEST(ChildPrinting, TheExamplePrintedToAFileIsAPdfWithItsName) {
    ASSERT_NE(openexample(), nullptr);
    // The file printer writes into the current folder while the home has no documents folder.
    const wxString pdf = wxGetCwd() + wxT("/output.pdf");
    documents().getprintdialogdata().GetPrintData().SetPrinterName(wxT("Print to File"));
    dialogs().clear();
    wxTimer keys;
    int ticks = 0;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (++ticks == 1)
            g_frame->ProcessCommand(wxID_PRINT);
        if (wxFileExists(pdf) || ticks > 80) {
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
    g_frame->ProcessCommand(wxID_PRINT);
    keys.Stop();
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Print"));
    ASSERT_TRUE(pumpuntil(
        [&] { return output(wxT("pdfinfo ") + pdf).find("Pages:") != std::string::npos; }, 10000));
    const std::string info = output(wxT("pdfinfo ") + pdf);
    int pages = 0;
    std::sscanf(info.substr(info.find("Pages:")).c_str(), "Pages: %d", &pages);
    EXPECT_GE(pages, 1);
    // The paper shows the distribution's tickets; the document's name is the job's title.
    EXPECT_NE(output(wxT("pdftotext ") + pdf + wxT(" -")).find("Ticket No. 1 of"),
              std::string::npos);
    // The choices of the dialog are kept for the next job.
    EXPECT_EQ(documents().getprintdialogdata().GetPrintData().GetPrinterName(),
              wxT("Print to File"));
    dialogs().clear();
}

TEST(ChildPrinting, ThePreviewIsOneFrameThatLeavesTheOthersUsable) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    wxGetApp().showlogwindow();
    g_frame->ProcessCommand(wxID_PREVIEW);
    auto* preview = dynamic_cast<PreviewFrame*>(example->m_pPreviewFrame);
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
    EXPECT_EQ(example->m_pPreviewFrame, preview);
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

    // A refresh that cannot make a new preview leaves the old one working in the frame.
    RecordingView::s_bFailPrintouts = true;
    old = preview->getpreview();
    documents().printpreview(true);
    RecordingView::s_bFailPrintouts = false;
    EXPECT_EQ(preview->getpreview(), old);
    EXPECT_EQ(old->GetFrame(), preview);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview(), old);
    EXPECT_NE(old->GetCanvas(), nullptr);
    preview->Refresh();
    pumpfor(100);
    EXPECT_TRUE(preview->IsShown());

    // Closing the document closes its preview.
    documents().CloseDocuments(true);
    EXPECT_TRUE(pumpuntil([] { return previewframecount() == 0; }));
    EXPECT_FALSE(contains(windowlist(g_frame->GetMenuBar()), title));
}

TEST(ChildPrinting, WithoutADocumentThereIsNothingToPrint) {
    documents().CloseDocuments(true);
    pumpfor(20);
    g_frame->UpdateWindowUI();
    EXPECT_FALSE(g_frame->GetMenuBar()->IsEnabled(wxID_PRINT));
    EXPECT_FALSE(g_frame->GetMenuBar()->IsEnabled(wxID_PREVIEW));
    ASSERT_NE(openexample(), nullptr);
    g_frame->UpdateWindowUI();
    EXPECT_TRUE(g_frame->GetMenuBar()->IsEnabled(wxID_PRINT));
    EXPECT_TRUE(g_frame->GetMenuBar()->IsEnabled(wxID_PREVIEW));
    documents().CloseDocuments(true);
}
