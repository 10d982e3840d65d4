// Multi-window mode ("Settings" bit 3): every document in a frame of its own, plain text files
// beside the pools documents.
#include "apprun.h"
#include "cmndocument.h"
#include "commandids.h"
#include "docmanager.h"
#include "exampledocument.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "previewframe.h"
#include "shellhelpers.h"
#include "textdocument.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/uiaction.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(MultiWindow, DocumentsAndTextFilesHaveFramesOfTheirOwn) {
    AppRun app;
    // Bits 0, 3, 4, 7 and 14: multi-window mode with the usual defaults.
    app.writeconfig("Version=2170\nSettings=16537\n");
    for (const char* name : {"a.qpl", "b.qpl"})
        std::ofstream(app.files() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(g_aucExampleDocument),
                   static_cast<std::streamsize>(g_stExampleDocumentSize));
    std::ofstream(app.files() / "notes.txt") << "first line\n";
    EXPECT_EQ(app.run({"-f=" + (app.files() / "notes.txt").string()}, "ChildMultiWindow"), 0);
    std::ifstream saved(app.files() / "notes.txt");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "first line\nsecond line");
}

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

wxString filesfolder() {
    return wxGetCwd();
}

TextDocument* textdocument() {
    for (wxDocument* document : documents().GetDocumentsVector())
        if (auto* text = dynamic_cast<TextDocument*>(document))
            return text;
    return nullptr;
}

wxFrame* frameof(wxDocument* document) {
    wxView* view = document ? document->GetFirstView() : nullptr;
    return view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
}

// Makes the document the current one as its frame's activation does. (The frames open in the
// middle of the screen, one over the other; which of them the window manager activates is no
// matter of the program.)
void makecurrent(wxDocument* document) {
    putframetofront(frameof(document));
    document->GetFirstView()->Activate(true);
    ASSERT_EQ(documents().GetCurrentDocument(), document);
}

// A click into the window gives it the keyboard, as it does for a user.
void clickinto(wxWindow* window) {
    ASSERT_TRUE(
        windowlayout::awaitsettled(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window))));
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    mouse.MouseClick();
    pumpuntil([&] { return wxWindow::FindFocus() == window; });
}

} // namespace

TEST(ChildMultiWindow, DocumentsAndTextFilesHaveFramesOfTheirOwn) {
    ASSERT_TRUE(wxGetApp().options().bMultiWindowActive);
    // The text file of "-f=" opened in a text frame.
    TextDocument* text = textdocument();
    ASSERT_NE(text, nullptr);
    wxFrame* textframe = frameof(text);
    ASSERT_NE(textframe, nullptr);
    EXPECT_EQ(textframe->GetId(), ID_TEXTCHILDFRAME);
    // It stands centred at its start size, as wx has it and as the window system shows it: the
    // least size it holds is what the text needs, not its start size grown by the decorations.
    ASSERT_TRUE(windowlayout::awaitsettled(textframe));
    const wxRect area = workarea(textframe);
    for (const wxRect& shown : {textframe->GetRect(), gtkreadback::framerect(textframe)}) {
        EXPECT_EQ(shown.GetSize(), wxSize(550, 525)) << shown.width << "x" << shown.height;
        EXPECT_NEAR(shown.x + shown.width / 2, area.x + area.width / 2, 4);
        EXPECT_NEAR(shown.y + shown.height / 2, area.y + area.height / 2, 4);
    }

    // Two pools documents, each in a document frame.
    wxDocument* a = documents().CreateDocument(filesfolder() + wxT("/a.qpl"), wxDOC_SILENT);
    wxDocument* b = documents().CreateDocument(filesfolder() + wxT("/b.qpl"), wxDOC_SILENT);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(documents().GetDocumentsVector().size(), 3u);
    for (wxDocument* document : {a, b}) {
        wxFrame* frame = frameof(document);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetId(), ID_DOCUMENTCHILDFRAME);
        EXPECT_NE(frame, g_frame);
        EXPECT_TRUE(pumpuntil([&] { return frame->IsShownOnScreen(); }));
    }
    EXPECT_NE(frameof(a), frameof(b));
    FrameManager& manager = *wxGetApp().getframemanager();
    for (wxDocument* document : {static_cast<wxDocument*>(text), a, b})
        EXPECT_NE(manager.indexofframe(frameof(document)), -1);

    // Typed into and saved; the file holds the text.
    makecurrent(text);
    TextViewCtrl* control = dynamic_cast<TextView*>(text->GetFirstView())->gettextctrl();
    EXPECT_EQ(control->GetValue(), wxT("first line\n"));
    EXPECT_FALSE(text->IsModified());
    clickinto(control);
    control->SetFocus();
    ASSERT_TRUE(pumpuntil([&] { return wxWindow::FindFocus() == control; }));
    control->SetInsertionPointEnd();
    wxUIActionSimulator keys;
    keys.Text("second line");
    ASSERT_TRUE(pumpuntil([&] { return control->GetValue().EndsWith(wxT("second line")); }));
    EXPECT_TRUE(text->IsModified());
    EXPECT_TRUE(processcommand(textframe, wxID_SAVE));
    EXPECT_FALSE(text->IsModified());

    // F12 in the text opens Save As.
    dialogs().clear();
    keys.Char(WXK_F12);
    EXPECT_TRUE(pumpuntil([] { return !dialogs().shown.empty(); }));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message, wxT("Save As"));
    // The arrow keys stay the text's own.
    control->SetInsertionPoint(0);
    keys.Char(WXK_RIGHT);
    EXPECT_TRUE(pumpuntil([&] { return control->GetInsertionPoint() == 1; }));
    EXPECT_EQ(dialogs().shown.size(), 1u);

    // Closed and opened again: the saved text comes back.
    const wxString path = text->GetFilename();
    textframe->Close();
    ASSERT_TRUE(pumpuntil([] { return textdocument() == nullptr; }));
    EXPECT_EQ(manager.indexofframe(textframe), -1);
    ASSERT_NE(documents().CreateDocument(path, wxDOC_SILENT), nullptr);
    text = textdocument();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dynamic_cast<TextView*>(text->GetFirstView())->gettextctrl()->GetValue(),
              wxT("first line\nsecond line"));
    EXPECT_FALSE(text->IsModified());

    // The preview of a document that changed is refreshed, whichever document is current.
    makecurrent(a);
    EXPECT_TRUE(processcommand(frameof(a), wxID_PREVIEW));
    auto* preview = dynamic_cast<PreviewFrame*>(dynamic_cast<CmnDocument*>(a)->getpreviewframe());
    ASSERT_NE(preview, nullptr);
    wxPrintPreviewBase* before = preview->getpreview();
    makecurrent(b);
    documents().printpreview(true, a->GetFirstView());
    EXPECT_NE(preview->getpreview(), before);
    EXPECT_EQ(dynamic_cast<CmnDocument*>(b)->getpreviewframe(), nullptr);
    preview->Close();
    EXPECT_TRUE(
        pumpuntil([&] { return dynamic_cast<CmnDocument*>(a)->getpreviewframe() == nullptr; }));

    dialogs().clear();
}

// Multi-window mode's own windows, shown for real so that any complaint of GTK about them fails
// the run: the chooser of a new document's type, the frame of the new document and its Window
// menu.
TEST(ChildMultiWindow, TheTemplatesChooserAChildFrameAndTheWindowMenuShow) {
    ASSERT_TRUE(wxGetApp().options().bMultiWindowActive);
    const wxDocVector before = documents().GetDocumentsVector();
    dialogs().clear();
    bool chooserup = false;
    dialogs().answers.push_back([&chooserup](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog, &chooserup] {
            chooserup = pumpuntil([dialog] { return gtkreadback::mapped(dialog); });
            settle();
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog);
            dialog->GetEventHandler()->ProcessEvent(ok);
        });
        return static_cast<int>(wxID_NONE);
    });
    EXPECT_TRUE(processcommand(g_frame, wxID_NEW));
    ASSERT_EQ(dialogs().shown.size(), 1u) << "the chooser of the document's type";
    EXPECT_TRUE(chooserup) << "the chooser was shown";
    wxDocument* made = nullptr;
    for (wxDocument* document : documents().GetDocumentsVector())
        if (std::find(before.begin(), before.end(), document) == before.end())
            made = document;
    ASSERT_NE(made, nullptr) << "a new document";
    wxFrame* frame = frameof(made);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame, g_frame);
    ASSERT_TRUE(pumpuntil([&] { return frame->IsShownOnScreen() && frame->IsActive(); }));
    ASSERT_TRUE(settle());

    // The Window menu, opened by its key as a user does, and closed again.
    bool opened = false;
    frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
        opened = true;
        event.Skip();
    });
    wxUIActionSimulator keys;
    keys.Char('w', wxMOD_ALT);
    EXPECT_TRUE(pumpuntil([&] { return opened; })) << "the Window menu opened";
    settle();
    keys.Char(WXK_ESCAPE);
    settle();
    made->Modify(false);
    frame->Close();
    EXPECT_TRUE(pumpuntil([&] {
        const wxDocVector open = documents().GetDocumentsVector();
        return std::find(open.begin(), open.end(), made) == open.end();
    }));
    dialogs().clear();
}
