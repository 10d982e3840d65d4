#include "commandids.h"
#include "docmanager.h"
#include "formateditor.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "shellhelpers.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

namespace {

void runmaincommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(g_frame);
    g_frame->GetEventHandler()->ProcessEvent(command);
}

FormatEditor* editor() {
    return dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
}

int countformateditors() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<FormatEditor*>(window) && !window->IsBeingDeleted())
            ++count;
    return count;
}

bool enabled(wxFrame* frame, int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    bar->UpdateMenus();
    return bar->IsEnabled(id);
}

class FormatEditorFrame : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs().clear();
        ASSERT_EQ(g_frame->m_pFormatEditor, nullptr);
        runmaincommand(ID_FORMATEDITOR);
        ASSERT_NE(editor(), nullptr);
        pumpfor(100);
    }
    void TearDown() override {
        if (FormatEditor* open = editor()) {
            open->Close(true);
            EXPECT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
        }
        EXPECT_EQ(g_frame->m_pFormatEditor, nullptr);
        EXPECT_EQ(g_frame->m_pFormatDocumentManager, nullptr);
        EXPECT_EQ(wxDocManager::GetDocumentManager(), wxGetApp().getdocmanager())
            << "the pools documents keep the application's manager";
        dialogs().clear();
    }
};

TEST_F(FormatEditorFrame, OpensOnceWithoutAFormatAndOnlyItsFileCommandsOn) {
    FormatEditor* frame = editor();
    EXPECT_EQ(frame->GetName(), wxT("FormatEditor"));
    EXPECT_EQ(frame->GetTitle(), wxT("Quintiplex Format Editor"));
    EXPECT_EQ(frame->GetId(), ID_FORMATEDITORFRAME);
    EXPECT_EQ(frame->GetSize(), wxSize(780, 550));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxDocManager::GetDocumentManager(), wxGetApp().getdocmanager());
    EXPECT_EQ(g_frame->m_pFormatDocumentManager, frame->getformatmanager());

    for (int id : {ID_FE_NEW, ID_FE_OPEN, static_cast<int>(wxID_EXIT)})
        EXPECT_TRUE(enabled(frame, id)) << id;
    for (int id = ID_FE_TESTPRINT; id <= ID_FE_DEFAULTEXTRAMARKS; ++id)
        if (frame->GetMenuBar()->FindItem(id)) {
            EXPECT_FALSE(enabled(frame, id)) << id;
        }
    for (int id : {ID_FE_SAVE, ID_FE_SAVEAS, ID_FE_CLOSEFILE})
        EXPECT_FALSE(enabled(frame, id)) << "nothing to save or close: " << id;

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabelText(0), wxT("File"));
    EXPECT_EQ(bar->GetMenuLabelText(1), wxT("Edit"));
    EXPECT_EQ(bar->GetMenuLabelText(2), wxT("Window"));
    EXPECT_EQ(bar->GetMenuLabelText(3), wxT("Help"));
    EXPECT_EQ(bar->GetMenu(1), frame->geteditmenu());

    // The command again brings the open editor to the front and builds nothing.
    g_frame->Raise();
    runmaincommand(ID_FORMATEDITOR);
    pumpfor(50);
    EXPECT_EQ(editor(), frame);
    EXPECT_EQ(countformateditors(), 1);
}

TEST_F(FormatEditorFrame, ExitClosesItAndTheMainFrameMayCloseAgain) {
    FormatEditor* frame = editor();
    EXPECT_TRUE(processcommand(frame, wxID_EXIT));
    EXPECT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
    EXPECT_EQ(g_frame->m_pFormatEditor, nullptr);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(FormatEditorFrame, KeepsItsFileHistoryApartAndAcrossEditors) {
    wxFileHistory* history = editor()->getformatmanager()->GetFileHistory();
    ASSERT_NE(history, nullptr);
    const size_t before = history->GetCount();
    history->AddFileToHistory(wxT("/data/formats/one.qpx"));
    const size_t mainhistory = wxGetApp().getdocmanager()->GetFileHistory()->GetCount();
    editor()->Close(true);
    ASSERT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
    EXPECT_EQ(wxConfigBase::Get()->Read(wxT("/FormatEditor/file1"), wxString()),
              wxT("/data/formats/one.qpx"));

    runmaincommand(ID_FORMATEDITOR);
    ASSERT_NE(editor(), nullptr);
    wxFileHistory* again = editor()->getformatmanager()->GetFileHistory();
    ASSERT_GE(again->GetCount(), 1u);
    EXPECT_EQ(again->GetHistoryFile(0), wxT("/data/formats/one.qpx"));
    EXPECT_EQ(again->GetCount(), std::min<size_t>(before + 1, 4));
    EXPECT_EQ(wxGetApp().getdocmanager()->GetFileHistory()->GetCount(), mainhistory);
}

} // namespace
