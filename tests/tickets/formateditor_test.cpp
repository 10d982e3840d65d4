/*
 * GoogleTest cases that drive the ticket format editor the way a user would. Each test opens the
 * editor through the main frame's command, then sends menu commands, clicks and key events into
 * its drawing and its dialogs. It then checks the format document, its undo history, the messages
 * recorded in dialogs().shown and which windows are left. Modal dialogs are answered by callbacks
 * queued in dialogs().answers: a callback either returns an answer at once or, with whenmodal,
 * runs steps inside the open dialog. The fixture requires that no editor is open when a test
 * starts, and checks on teardown that closing the editor gives back the application's document
 * manager. Most tests call Modify(false) before they end, so the later close finds nothing
 * unsaved.
 */
#include "clicks.h"
#include "commandids.h"
#include "docmanager.h"
#include "extramarkseditor.h"
#include "extramarksselection.h"
#include "formateditor.h"
#include "guitest.h"
#include "mainframe.h"
#include "numberentry.h"
#include "poolsapp.h"
#include "printtofile.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "singlechoicedialog.h"
#include "ticketformatdocument.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

// Ticket > Format Editor, as the user chooses it.
void runmaincommand(int id) {
    // The command goes to the main frame, g_frame. A false result is recorded as a failure, but
    // the test goes on.
    EXPECT_TRUE(processcommand(g_frame, id));
}

// Null when the main frame holds no editor, or holds a window of another type. Tests use this to
// see that the editor has gone.
FormatEditor* editor() {
    return dynamic_cast<FormatEditor*>(g_frame->m_pFormatEditor);
}

// Only top-level windows that are format editors count, and those already marked for deletion are
// skipped. An editor that was closed but is not yet destroyed therefore no longer counts.
int countformateditors() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<FormatEditor*>(window) && !window->IsBeingDeleted())
            ++count;
    return count;
}

// Takes the string by value and removes every '&' mnemonic marker, so "&Lines" compares equal to
// "Lines".
wxString withoutampersands(wxString text) {
    text.Replace(wxT("&"), wxString());
    return text;
}

// UpdateMenus first runs the frame's update-UI handlers, so IsEnabled reports the state the menus
// would have now rather than a stale one. The frame must have a menu bar.
bool enabled(wxFrame* frame, int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    bar->UpdateMenus();
    return bar->IsEnabled(id);
}

// The page the test print shows, as its canvas paints it: a preview draws its page when the
// program is next idle, and until the document changes again shows that drawing.
wxImage shownpage(PreviewFrame* preview) {
    wxImage page;
    pumpuntil([&] {
        wxPrintPreviewBase* shown = preview->getpreview();
        wxPreviewCanvas* canvas = shown ? shown->GetCanvas() : nullptr;
        // Until the preview exists and its canvas has a positive virtual size in both directions
        // there is nothing to paint, so the predicate answers false and the wait goes on.
        if (!canvas || canvas->GetVirtualSize().x <= 0 || canvas->GetVirtualSize().y <= 0)
            return false;
        // The page is painted into an off-screen bitmap the size of the whole canvas. If PaintPage
        // fails, the attempt is repeated on the next pass.
        wxBitmap bitmap(canvas->GetVirtualSize());
        wxMemoryDC dc(bitmap);
        if (!shown->PaintPage(canvas, dc))
            return false;
        // The bitmap is released from the memory DC before it is converted, so the image holds
        // everything that was drawn.
        dc.SelectObject(wxNullBitmap);
        page = bitmap.ConvertToImage();
        return true;
    });
    // Stays an invalid image when the wait ends before a paint succeeds, and samepicture then
    // answers false.
    return page;
}

// Both images must be valid and the same size. After that only the RGB bytes are compared, three
// for each pixel, so a 2 x 2 image compares 12 bytes. Alpha is ignored.
bool samepicture(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// Each test starts with a freshly opened editor and an empty dialog record. Each ends with the
// editor forced closed and the document managers checked.
class FormatEditorFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any answers and records left by an earlier test, so they cannot answer this
        // test's dialogs.
        dialogs().clear();
        // A previous test that left an editor open would make the command bring that editor
        // forward instead of building one, so this fails at once.
        ASSERT_EQ(g_frame->m_pFormatEditor, nullptr);
        runmaincommand(ID_FORMATEDITOR);
        ASSERT_NE(editor(), nullptr);
        // The window manager may change the outer size once it decorates the frame, by as much
        // as the library misjudged the decorations: what the editor opened with is kept here.
        m_openedsize = editor()->GetSize();
        // Focus and key events in the tests go to the active window, so the editor must be active
        // before any test runs.
        pumpuntil([] { return editor()->IsActive(); });
    }
    void TearDown() override {
        // Close(true) cannot be vetoed. The editor counts as gone only once no undeleted editor
        // window is left.
        if (FormatEditor* open = editor()) {
            open->Close(true);
            EXPECT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
        }
        // Closing the editor must clear both of the main frame's pointers to it and to its own
        // document manager.
        EXPECT_EQ(g_frame->m_pFormatEditor, nullptr);
        EXPECT_EQ(g_frame->m_pFormatDocumentManager, nullptr);
        EXPECT_EQ(wxDocManager::GetDocumentManager(), wxGetApp().getdocmanager())
            << "the pools documents keep the application's manager";
        // Drops the answers the test did not use, so they cannot reach the next test's dialogs.
        dialogs().clear();
    }

    // The size the editor had right after it was built, before the window manager decorated it.
    wxSize m_openedsize;
};

TEST_F(FormatEditorFrame, OpensOnceWithoutAFormatAndOnlyItsFileCommandsOn) {
    FormatEditor* frame = editor();
    EXPECT_EQ(frame->GetName(), wxT("FormatEditor"));
    EXPECT_EQ(frame->GetTitle(), wxT("Quintiplex Format Editor"));
    EXPECT_EQ(frame->GetId(), ID_FORMATEDITORFRAME);
    EXPECT_EQ(m_openedsize, wxSize(780, 550));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxDocManager::GetDocumentManager(), wxGetApp().getdocmanager());
    EXPECT_EQ(g_frame->m_pFormatDocumentManager, frame->getformatmanager());

    // Only New, Open and Exit work without a format.
    for (int id : {ID_FE_NEW, ID_FE_OPEN, static_cast<int>(wxID_EXIT)})
        EXPECT_TRUE(enabled(frame, id)) << id;
    // Every id from Test Print to Default Extra Marks is checked, but gaps in that range that have
    // no menu item are skipped.
    for (int id = ID_FE_TESTPRINT; id <= ID_FE_DEFAULTEXTRAMARKS; ++id)
        if (frame->GetMenuBar()->FindItem(id)) {
            EXPECT_FALSE(enabled(frame, id)) << id;
        }
    for (int id : {ID_FE_SAVE, ID_FE_SAVEAS, ID_FE_CLOSEFILE})
        EXPECT_FALSE(enabled(frame, id)) << "nothing to save or close: " << id;

    wxMenuBar* bar = frame->GetMenuBar();
    // Exactly four menus. The Edit menu is the one the frame hands out through geteditmenu.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabelText(0), wxT("File"));
    EXPECT_EQ(bar->GetMenuLabelText(1), wxT("Edit"));
    EXPECT_EQ(bar->GetMenuLabelText(2), wxT("Window"));
    EXPECT_EQ(bar->GetMenuLabelText(3), wxT("Help"));
    EXPECT_EQ(bar->GetMenu(1), frame->geteditmenu());

    // The command again brings the open editor to the front and builds nothing.
    g_frame->Raise();
    runmaincommand(ID_FORMATEDITOR);
    // A second editor must not come: once the queues are empty, none did.
    settle();
    EXPECT_EQ(editor(), frame);
    EXPECT_EQ(countformateditors(), 1);
}

// With no format open, Exit closes only the editor and shows no dialog.
TEST_F(FormatEditorFrame, ExitClosesItAndTheMainFrameMayCloseAgain) {
    FormatEditor* frame = editor();
    EXPECT_TRUE(processcommand(frame, wxID_EXIT));
    EXPECT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
    EXPECT_EQ(g_frame->m_pFormatEditor, nullptr);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(FormatEditorFrame, KeepsItsFileHistoryApartAndAcrossEditors) {
    // The history belongs to the editor's own document manager. The main application's history is
    // counted separately, to show that this entry never reaches it.
    wxFileHistory* history = editor()->getformatmanager()->GetFileHistory();
    ASSERT_NE(history, nullptr);
    const size_t before = history->GetCount();
    history->AddFileToHistory(wxT("/data/formats/one.qpx"));
    const size_t mainhistory = wxGetApp().getdocmanager()->GetFileHistory()->GetCount();
    editor()->Close(true);
    ASSERT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
    // Once the editor is closed, its history has been written to the config under the editor's own
    // group, starting with file1.
    EXPECT_EQ(wxConfigBase::Get()->Read(wxT("/FormatEditor/file1"), wxString()),
              wxT("/data/formats/one.qpx"));

    runmaincommand(ID_FORMATEDITOR);
    ASSERT_NE(editor(), nullptr);
    wxFileHistory* again = editor()->getformatmanager()->GetFileHistory();
    ASSERT_GE(again->GetCount(), 1u);
    EXPECT_EQ(again->GetHistoryFile(0), wxT("/data/formats/one.qpx"));
    // The new entry comes first, and the count grows by one up to four. With one entry before, the
    // count becomes 2; with four before, it stays 4.
    EXPECT_EQ(again->GetCount(), std::min<size_t>(before + 1, 4));
    EXPECT_EQ(wxGetApp().getdocmanager()->GetFileHistory()->GetCount(), mainhistory);
}

} // namespace

namespace {

TicketFormatDocument* openformat() {
    // Null when the editor has no current document, or when that document is not a ticket format.
    return dynamic_cast<TicketFormatDocument*>(editor()->currentdocument());
}

// A click of the user into the drawing at the middle of a label.
void clickat(const FormatRect& rect, bool left) {
    TicketDrawingPanel* panel = editor()->getpanel();
    // The hit rectangle is in drawing coordinates and is turned into window coordinates for the
    // scrolled panel. A rectangle at (100, 40) sized 20 x 10 is clicked at (110, 45) before
    // scrolling.
    const wxPoint at =
        panel->CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    wxMouseEvent click(left ? wxEVT_LEFT_DOWN : wxEVT_RIGHT_DOWN);
    click.SetPosition(at);
    click.SetEventObject(panel);
    // The event is processed at once rather than posted, so its effect on the format can be
    // checked as soon as this returns.
    panel->GetEventHandler()->ProcessEvent(click);
}

// New format, drawn once so that its labels have their places.
TicketFormatDocument* newformat() {
    EXPECT_TRUE(processcommand(editor(), ID_FE_NEW));
    TicketFormatDocument* format = openformat();
    // Callers assert on the result, so a failed New stops the test there.
    if (!format)
        return nullptr;
    // The hit rectangles are filled in while the panel paints. Refresh and Update force a paint,
    // and the wait lasts until the fifth header rectangle has a place for clickat to aim at.
    editor()->getpanel()->Refresh();
    editor()->getpanel()->Update();
    pumpuntil([] { return !editor()->getpanel()->gethits().header[4].empty(); });
    return format;
}

TEST_F(FormatEditorFrame, ClicksIntoTheDrawingStepTheValuesOneUndoEntryEach) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(editor()->GetTitle().StartsWith(wxT("Format Editor - ")));
    EXPECT_TRUE(enabled(editor(), ID_FE_LINES));
    EXPECT_FALSE(enabled(editor(), ID_FE_DEFAULTEXTRAMARKS)) << "no groups of extra marks";
    const FormatHitRects& hits = editor()->getpanel()->gethits();
    ASSERT_EQ(format->m_iLines, 12);
    // A left click on the lines header steps the value up by one, from the 12 of a new format to
    // 13.
    clickat(hits.header[4], true);
    EXPECT_EQ(format->m_iLines, 13);
    wxCommandProcessor* undo = format->GetCommandProcessor();
    // Each click leaves exactly one undo entry, named like the field.
    ASSERT_EQ(undo->GetCommands().GetCount(), 1u);
    EXPECT_EQ(withoutampersands(undo->GetCurrentCommand()->GetName()), wxT("Lines"));
    EXPECT_TRUE(format->IsModified());

    // Drawn again with the thirteenth line, the sides have their new places.
    pumpuntil([] { return !editor()->getpanel()->gethits().linespace[11].empty(); });
    const int top = format->m_aiSide[0];
    // A right click steps the value down where a left click steps it up. The side value is held in
    // hundredths of a millimetre.
    clickat(editor()->getpanel()->gethits().side[0], false);
    EXPECT_EQ(format->m_aiSide[0], top - 10) << "0.10 mm less";

    // The click on the total length only opens a message. OK dismisses it, and the unchanged undo
    // count shows that nothing was changed.
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_OK); });
    const size_t entries = undo->GetCommands().GetCount();
    clickat(editor()->getpanel()->gethits().totallength, true);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_TRUE(
        dialogs().shown[0].message.StartsWith(wxT("\"Total Height\" and \"Total Length\"")));
    EXPECT_EQ(undo->GetCommands().GetCount(), entries);

    // Sets the insert direction to 3, the last of the four choices, as one undoable command. A
    // left click on its header then wraps round from 3 to 0.
    format->submitfieldcommand(wxT("Insert Direction"), 1, 3, nullptr, -1);
    // The places to click are those of the format as it is drawn now.
    EXPECT_TRUE(awaitpaint(editor()->getpanel()));
    clickat(editor()->getpanel()->gethits().header[0], true);
    EXPECT_EQ(format->m_iDirection, 0) << "up after left";

    // Closing with the change asks to save; Cancel keeps the editor, and the main frame too.
    dialogs().clear();
    // Cancel on the save question vetoes the close, so Close(false) answers false.
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
    EXPECT_FALSE(editor()->Close(false));
    // The editor must stay: once the queues are empty, it did.
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(openformat(), format);
    EXPECT_EQ(dialogs().shown.size(), 1u);
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_OK); });
    // The main frame refuses to quit while the editor is open, and says so in a second message,
    // answered with OK.
    EXPECT_FALSE(g_frame->Close(false));
    ASSERT_NE(g_frame, nullptr);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].message,
              wxT("Please close the Format Editor\nbefore you quit the application!"));
    // Clears the modified flag so that teardown closes the editor without a save question.
    format->Modify(false);
}

TEST_F(FormatEditorFrame, SaveAsWritesAFileThatReadsBackEqual) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    // Sets matches to 14 so that the value read back shows that the file holds this format and not
    // the defaults.
    format->submitfieldcommand(wxT("Matches"), 4, 14, nullptr, -1);
    // A unique name in the temporary folder, with the format's extension appended.
    const wxString path = wxFileName::CreateTempFileName(wxT("qplfe")) + wxT(".qpx");
    // The file chooser that Save As opens will answer with this path.
    dialogs().choosefile(path);
    EXPECT_TRUE(processcommand(editor(), ID_FE_SAVEAS));
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_FALSE(format->IsModified());

    // A separate document, never shown in the editor, reads the file back. The number of matches,
    // the lines and all side values must match.
    TicketFormatDocument again;
    wxFileInputStream stream(path);
    ASSERT_TRUE(again.loadformat(stream, path));
    EXPECT_EQ(again.m_iMatches, 14);
    EXPECT_EQ(again.m_iLines, format->m_iLines);
    EXPECT_TRUE(std::equal(std::begin(again.m_aiSide), std::end(again.m_aiSide), format->m_aiSide));
    // Closing the saved format offers it for printing tickets; No keeps the old one.
    dialogs().clear();
    // No answers the question about using the saved format for printing tickets.
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
    EXPECT_TRUE(processcommand(editor(), ID_FE_CLOSEFILE));
    EXPECT_EQ(openformat(), nullptr);
    EXPECT_EQ(editor()->GetTitle(), wxT("Quintiplex Format Editor"));
    // The test removes the file it wrote.
    wxRemoveFile(path);
}

// Save As writes the name with ".qpx" once, typed without it, after a closing point or in full
// over the proposed name whose extension the chooser left, and in capitals as typed, so that the
// editor's Open lists it and opens it. Onto a file that may not be written it asks first, then
// says why it is kept.
TEST_F(FormatEditorFrame, SaveAsWritesTheNameWithItsExtensionOnce) {
    ScratchFolder folder;
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    struct Case {
        const wchar_t* typed;
        const wchar_t* saved;
    };
    // For each case, the name is typed into the chooser. The document's filename must become the
    // saved name, and the chooser must be the only dialog shown. The case "ex_de.qpx.qpx" ends as
    // "ex_de.qpx", so the last save leaves the document named ex_de.qpx.
    for (const Case& c : {Case{L"G4.QPX", L"G4.QPX"}, Case{L"n5.", L"n5.qpx"},
                          Case{L"g12r", L"g12r.qpx"}, Case{L"ex_de.qpx.qpx", L"ex_de.qpx"}}) {
        dialogs().clear();
        dialogs().choosefile(folder.file(c.typed));
        EXPECT_TRUE(processcommand(editor(), ID_FE_SAVEAS));
        EXPECT_EQ(format->GetFilename(), folder.file(c.saved));
        EXPECT_EQ(dialogs().shown.size(), 1u) << c.typed;
    }
    wxArrayString files;
    // After sorting, "G4.QPX" comes first, because the capital G sorts before the lower-case
    // letters. After it come ex_de, g12r and n5.
    wxDir::GetAllFiles(folder.path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    files.Sort();
    EXPECT_EQ(std::vector<wxString>(files.begin(), files.end()),
              (std::vector<wxString>{folder.file(wxT("G4.QPX")), folder.file(wxT("ex_de.qpx")),
                                     folder.file(wxT("g12r.qpx")), folder.file(wxT("n5.qpx"))}));

    const wxString path = folder.file(wxT("g12r.qpx"));
    // Mode 0444 leaves the file readable by all and writable by none. Its bytes are kept to prove
    // the refused save leaves it untouched.
    ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
    const std::string old = filebytes(path);
    format->submitfieldcommand(wxT("Matches"), 4, 14, nullptr, -1);
    ASSERT_TRUE(format->IsModified());
    dialogs().clear();
    // Typed without its extension, the name still reaches the existing g12r.qpx, so the replace
    // question comes first, and Yes is its answer.
    dialogs().choosefile(folder.file(wxT("g12r")));
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    EXPECT_TRUE(processcommand(editor(), ID_FE_SAVEAS));
    // Flushing the active log shows the pending error message now. That makes three records: the
    // chooser, the replace question and the error.
    wxLog::FlushActive();
    ASSERT_EQ(dialogs().shown.size(), 3u);
    EXPECT_EQ(dialogs().shown[1].message,
              path + wxT(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(dialogs().shown[2].message,
              wxT("The file \"") + path + wxT("\" could not be saved: it is write-protected."));
    EXPECT_TRUE(format->IsModified());
    // The document keeps the name of its last good save and stays modified.
    EXPECT_EQ(format->GetFilename(), folder.file(wxT("ex_de.qpx")));
    EXPECT_EQ(filebytes(path), old);
    format->Modify(false);

    // Open lists the name in capitals and opens it as a format; the format it replaces was saved,
    // and is not taken for printing tickets.
    bool listed = false;
    dialogs().clear();
    // This answer looks at the chooser's native widget, records whether it lists the capitalised
    // file but not one with the other extension, and then cancels.
    dialogs().answers.push_back([&listed](wxDialog* dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        listed = chooser && chooserstate::lists(chooser->m_widget, "G4.QPX") &&
                 !chooserstate::lists(chooser->m_widget, "G4.QPL");
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_TRUE(processcommand(editor(), ID_FE_OPEN));
    EXPECT_TRUE(listed);
    dialogs().clear();
    dialogs().choosefile(folder.file(wxT("G4.QPX")));
    // No answers the question that comes when the open format is replaced.
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_NO); });
    EXPECT_TRUE(processcommand(editor(), ID_FE_OPEN));
    ASSERT_NE(openformat(), nullptr);
    EXPECT_EQ(openformat()->GetFilename(), folder.file(wxT("G4.QPX")));
}

} // namespace

namespace {

// The labels below the window, each followed by "|".
wxString labelsbelow(const wxWindow* window) {
    // Labels are joined in the order windowsbelow returns them, each followed by "|". This gives
    // one string to search in.
    wxString texts;
    for (const wxStaticText* label : windowsbelow<wxStaticText>(window))
        texts << label->GetLabel() << wxT("|");
    return texts;
}

// The next value dialog gets the text typed into its first entry, then OK; when it is still open
// after that, Cancel. Answers through stillopen whether OK left it open.
void typeintonextdialog(const wxString& typed, bool* stillopen, wxString* message) {
    // The answer returns wxID_NONE and does not end the dialog itself. whenmodal runs the steps
    // inside the dialog's own modal loop. typed is copied into the callbacks; stillopen and
    // message are pointers, so the callers' variables must outlive the command that shows the
    // dialog.
    dialogs().answers.push_back([typed, stillopen, message](wxDialog* dialog) {
        dialogs().whenmodal(dialog, [dialog, typed, stillopen, message] {
            const std::vector<NumberEntryText*> texts = windowsbelow<NumberEntryText>(dialog);
            if (!texts.empty())
                texts.front()->SetValue(typed);
            clickbutton(dialog, wxID_OK);
            *stillopen = dialog->IsModal();
            // The last record is the message that the refused OK showed, if there was one.
            if (message && !dialogs().shown.empty())
                *message = dialogs().shown.back().message;
            // Cancel ends a dialog that OK did not, so the command can return.
            if (dialog->IsModal())
                clickbutton(dialog, wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
}

TEST_F(FormatEditorFrame, ValueDialogsRefuseValuesOutOfRangeAndKeepTheFormat) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    struct Case {
        int command;
        const wchar_t* typed;
    };
    // Each typed text is refused: either its number is out of range, or it is not a number at all.
    const Case cases[] = {{ID_FE_MATCHES, L"21"},        {ID_FE_LINES, L"1"},
                          {ID_FE_RATIO, L"200.1"},       {ID_FE_SIDES, L"400,01"},
                          {ID_FE_XSIZE, L"0.99"},        {ID_FE_MATCHSPACES, L"20.01"},
                          {ID_FE_LINESPACES, L"letters"}};
    for (const Case& c : cases) {
        dialogs().clear();
        bool stillopen = false;
        wxString message;
        typeintonextdialog(c.typed, &stillopen, &message);
        EXPECT_TRUE(processcommand(editor(), c.command)) << c.typed;
        EXPECT_TRUE(stillopen) << c.typed;
        // The value dialog and its error message, and nothing more.
        ASSERT_EQ(dialogs().shown.size(), 2u) << c.typed << ": the dialog and its message";
        EXPECT_FALSE(message.empty()) << c.typed;
        // The message is parented to the value dialog, since its parent's title is the dialog's
        // title.
        EXPECT_EQ(dialogs().shown[1].parenttitle, dialogs().shown[0].title)
            << c.typed << ": the message shows over the dialog";
        // A refused value adds no undo entry and leaves the format unmodified.
        EXPECT_EQ(format->GetCommandProcessor()->GetCommands().GetCount(), 0u) << c.typed;
        EXPECT_FALSE(format->IsModified()) << c.typed;
    }

    // A good value: one command named after the menu item.
    dialogs().clear();
    // Starts as true, so a false afterwards proves that OK closed the dialog.
    bool stillopen = true;
    typeintonextdialog(wxT("13"), &stillopen, nullptr);
    EXPECT_TRUE(processcommand(editor(), ID_FE_LINES));
    EXPECT_FALSE(stillopen);
    EXPECT_EQ(format->m_iLines, 13);
    ASSERT_EQ(format->GetCommandProcessor()->GetCommands().GetCount(), 1u);
    EXPECT_EQ(withoutampersands(format->GetCommandProcessor()->GetCurrentCommand()->GetName()),
              wxT("Lines"));
    format->Modify(false);
}

// A greater 'X' asks before it raises the spaces: the question shows over the editor, where the
// user works, not over the main frame, which it would raise over the editor.
TEST_F(FormatEditorFrame, TheQuestionOfAGreaterXShowsOverTheEditor) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    dialogs().clear();
    bool stillopen = true;
    // A size of 5 is accepted by the value dialog, and the question about raising the spaces
    // follows it.
    typeintonextdialog(wxT("5"), &stillopen, nullptr);
    EXPECT_TRUE(processcommand(editor(), ID_FE_XSIZE));
    EXPECT_FALSE(stillopen);
    ASSERT_EQ(dialogs().shown.size(), 2u) << "the value dialog and the question";
    EXPECT_TRUE(dialogs().shown[1].message.StartsWith(wxT("The following value(s) will be")))
        << dialogs().shown[1].message;
    EXPECT_EQ(dialogs().shown[1].parent.get(), static_cast<wxWindow*>(editor()))
        << "shown over \"" << dialogs().shown[1].parenttitle << "\"";
    // No answer is queued for the question, and the X size stays at its 200 hundredths.
    EXPECT_EQ(format->m_iXSize, 200) << "Cancel keeps the size";
    EXPECT_FALSE(format->IsModified());
}

TEST_F(FormatEditorFrame, TheSidesMessageNamesTheFieldsOwnMinimum) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    // Sets the X size to 205 hundredths, or 2.05 mm, through the document, as one undoable
    // command.
    format->submitfieldcommand(wxT("Size of 'X'"), 7, 205, nullptr, -1);
    ASSERT_EQ(format->m_iXSize, 205);
    dialogs().clear();
    const size_t entries = format->GetCommandProcessor()->GetCommands().GetCount();
    wxString texts;
    // The labels are read while the dialog is up. The returned code only ends the dialog.
    dialogs().answers.push_back([&texts](wxDialog* dialog) {
        texts = labelsbelow(dialog);
        return -1; // what the dialog answers to Cancel
    });
    // The Sides dialog is cancelled, so its minimum can only be seen in the labels read above.
    EXPECT_TRUE(processcommand(editor(), ID_FE_SIDES));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    // 2.05 mm give a minimum of 1.03 mm, not the 1.02 of a plain half.
    EXPECT_NE(texts.Find(wxT("(in millimetre, 1.03 - 400.00):")), wxNOT_FOUND) << texts;
    EXPECT_EQ(format->GetCommandProcessor()->GetCommands().GetCount(), entries)
        << "Cancel adds none";
    format->Modify(false);
}

} // namespace

namespace {

TEST_F(FormatEditorFrame, TestPrintPreviewShowsOnePageAndClosesWithTheFormat) {
    // Before any format is open, Test Print Preview is disabled.
    EXPECT_FALSE(enabled(editor(), ID_FE_TESTPRINTPREVIEW)) << "no format";
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(enabled(editor(), ID_FE_TESTPRINTPREVIEW));
    EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
    wxFrame* preview = format->getpreviewframe();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    // Again: the same preview comes to the front.
    EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
    EXPECT_EQ(format->getpreviewframe(), preview);
    EXPECT_EQ(previewframecount(), 1);
    // The window manager raises it before the format closes.
    pumpuntil([preview] { return preview->IsActive(); }, 2000);
    // Close File takes the format's preview along with the format.
    EXPECT_TRUE(processcommand(editor(), ID_FE_CLOSEFILE));
    EXPECT_TRUE(pumpuntil([] { return previewframecount() == 0; }));
}

// The user closes the preview and asks for it again, then closes the format or the editor:
// each time the format forgets the preview that went and opens a new one.
TEST_F(FormatEditorFrame, TestPrintPreviewClosedByTheUserOpensAgain) {
    // Each pass opens a new format and checks one way of closing it. After Exit the editor is
    // gone, so the loop stops.
    for (const int close : {ID_FE_CLOSEFILE, static_cast<int>(wxID_EXIT)}) {
        TicketFormatDocument* format = newformat();
        ASSERT_NE(format, nullptr);
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
            wxFrame* preview = format->getpreviewframe();
            ASSERT_NE(preview, nullptr) << round;
            EXPECT_TRUE(pumpuntil([&] { return preview->IsShownOnScreen(); }));
            // When the user closes the preview, the format's pointer to it is cleared at once. The
            // wait then also covers the pending-delete list, so the frame is really destroyed.
            preview->Close();
            EXPECT_EQ(format->getpreviewframe(), nullptr);
            EXPECT_TRUE(
                pumpuntil([] { return previewframecount() == 0 && wxPendingDelete.IsEmpty(); }));
            // A change after the preview went opens none.
            format->submitfieldcommand(wxT("Matches"), 4, 10 - round, nullptr, -1);
            EXPECT_EQ(previewframecount(), 0);
        }
        format->Modify(false);
        EXPECT_TRUE(processcommand(editor(), close)) << close;
        if (close == wxID_EXIT)
            break;
        // The next pass starts only after the editor holds no document.
        EXPECT_TRUE(pumpuntil([] { return editor()->currentdocument() == nullptr; }));
    }
    EXPECT_TRUE(pumpuntil([] { return countformateditors() == 0; }));
}

// An open test print follows every change of the format, at the zoom the user chose.
TEST_F(FormatEditorFrame, TestPrintPreviewFollowsTheFormat) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
    auto* preview = dynamic_cast<PreviewFrame*>(format->getpreviewframe());
    ASSERT_NE(preview, nullptr);
    // The zoom is set before the first picture, so that every later picture is taken at 150
    // percent too.
    preview->getpreview()->SetZoom(150);
    const wxImage twelve = shownpage(preview);
    // Matches go from 12 to 6. The redrawn page must look different, while the frame and its zoom
    // stay the same.
    format->submitfieldcommand(wxT("Matches"), 4, 6, nullptr, -1);
    ASSERT_EQ(format->m_iMatches, 6);
    const wxImage six = shownpage(preview);
    EXPECT_FALSE(samepicture(six, twelve));
    EXPECT_EQ(preview->getpreview()->GetZoom(), 150);
    EXPECT_EQ(format->getpreviewframe(), preview);
    EXPECT_EQ(previewframecount(), 1);
    // Undo brings back 12 matches, and the page must then match the first picture pixel for pixel.
    format->GetCommandProcessor()->Undo();
    EXPECT_EQ(format->m_iMatches, 12);
    EXPECT_TRUE(samepicture(shownpage(preview), twelve));
    format->Modify(false);
    // The editor closes with the preview open: both go.
    editor()->Close(true);
    EXPECT_TRUE(pumpuntil([] { return countformateditors() == 0 && previewframecount() == 0; }));
}

} // namespace

namespace {

// Runs the editor's command; inside its dialog, once it is shown, the steps run as the user's.
template <typename Dialog> void runindialog(int command, std::function<void(Dialog*)> steps) {
    // The steps run inside the dialog's modal loop while processcommand is still running. That is
    // why ran, captured by reference, has to be true once the command returns.
    bool ran = false;
    dialogs().answers.push_back([steps, &ran](wxDialog* shown) {
        dialogs().whenmodal(shown, [shown, steps, &ran] {
            // A dialog of the wrong type is recorded with its title and its steps are skipped, but
            // Cancel still closes it.
            auto* dialog = dynamic_cast<Dialog*>(shown);
            EXPECT_NE(dialog, nullptr) << shown->GetTitle();
            if (dialog)
                steps(dialog);
            ran = true;
            // Steps that pressed OK or closed the dialog themselves leave nothing to cancel.
            // Otherwise Cancel ends it.
            if (shown->IsModal())
                clickbutton(shown, wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
    EXPECT_TRUE(processcommand(editor(), command));
    EXPECT_TRUE(ran);
}

size_t undoentries(TicketFormatDocument* format) {
    // A document without a command processor counts as having no entries.
    return format->GetCommandProcessor() ? format->GetCommandProcessor()->GetCommands().GetCount()
                                         : 0;
}

wxString lastundoname(TicketFormatDocument* format) {
    // Requires at least one entry: the current command is dereferenced as it is.
    return withoutampersands(format->GetCommandProcessor()->GetCurrentCommand()->GetName());
}

// One group of the given name holding one mark for each further name.
std::unique_ptr<ExtraMarkGroup> makegroup(TicketFormat* format, const wxString& name,
                                          std::initializer_list<const wchar_t*> marks) {
    // Each mark is owned by its group through unique_ptr, and the group is handed to the caller.
    // An empty list of marks gives an empty group.
    auto group = std::make_unique<ExtraMarkGroup>(format);
    group->m_strName = name;
    for (const wchar_t* markname : marks) {
        auto mark = std::make_unique<ExtraMark>(format);
        mark->setlabel(markname);
        group->m_aMarks.push_back(std::move(mark));
    }
    return group;
}

TEST_F(FormatEditorFrame, TicketNumbersOpenUnchangedAndApplyThenCancelKeepsOneEntry) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(enabled(editor(), ID_FE_TICKETNUMBERS));
    runindialog<TicketNumbersDialog>(ID_FE_TICKETNUMBERS, [format](TicketNumbersDialog* dialog) {
        // While the dialog is open, the format shows display 3, and its displayed numbering points
        // at the dialog's working copy, so the drawing shows changes before they are applied.
        EXPECT_EQ(format->getdisplay(), 3);
        EXPECT_EQ(format->m_pDisplayNumbering, &dialog->m_numbering);
        // The default button carries the stars. With nothing to apply, Apply is off.
        EXPECT_EQ(dialog->m_pOk->GetLabel(), wxT("* o&k *"));
        EXPECT_EQ(dialog->m_pApply->GetLabel(), wxT("a&pply"));
        EXPECT_FALSE(dialog->m_pApply->IsEnabled());
        EXPECT_FALSE(dialog->m_pVertical->m_pText->IsEnabled()) << "the numbers are not printed";
        EXPECT_FALSE(dialog->m_pVertical->m_pSpin->IsEnabled());

        dialog->m_pPrint->SetValue(true);
        // SetValue does not send an event, so the checkbox event is sent by hand, as a click would
        // send it.
        wxCommandEvent tick(wxEVT_CHECKBOX, ID_TN_PRINT);
        tick.SetEventObject(dialog->m_pPrint);
        dialog->m_pPrint->GetEventHandler()->ProcessEvent(tick);
        EXPECT_EQ(dialog->m_numbering.print, 1) << "the drawing shows it at once";
        EXPECT_TRUE(dialog->m_pVertical->m_pSpin->IsEnabled());
        // After Apply there is nothing pending, so Apply is off again and its label has no stars.
        click(dialog->m_pApply);
        EXPECT_EQ(dialog->m_pApply->GetLabel(), wxT("a&pply"));
        EXPECT_FALSE(dialog->m_pApply->IsEnabled());

        // One typed character: "12.00" mm.
        dialog->m_pVertical->m_pText->SetInsertionPoint(0);
        dialog->m_pVertical->m_pText->WriteText(wxT("1"));
        // A pending change moves the stars from OK to Apply.
        EXPECT_EQ(dialog->m_pApply->GetLabel(), wxT("* a&pply *"));
        EXPECT_EQ(dialog->m_pOk->GetLabel(), wxT("o&k"));
        EXPECT_TRUE(dialog->m_pApply->IsEnabled());
        click(dialog->m_pApply);
        EXPECT_EQ(dialog->m_pOk->GetLabel(), wxT("* o&k *"));
    });
    // When the dialog closes, the format goes back to display 0 and to its own numbering.
    EXPECT_EQ(format->getdisplay(), 0);
    EXPECT_EQ(format->m_pDisplayNumbering, &format->m_numbering);
    // Two Applies in one dialog session, yet a single entry holds both changes, and one Undo turns
    // printing off again.
    ASSERT_EQ(undoentries(format), 1u) << "Apply, then Cancel";
    EXPECT_EQ(lastundoname(format), wxT("Ticket Numbers"));
    EXPECT_EQ(format->m_numbering.print, 1);
    // 12.00 mm is held as 1200, in hundredths of a millimetre.
    EXPECT_EQ(format->m_numbering.vertical, 1200);
    format->GetCommandProcessor()->Undo();
    EXPECT_EQ(format->m_numbering.print, 0);
    format->Modify(false);
}

TEST_F(FormatEditorFrame, ValueFieldsOfTheDialogsRefuseValuesOutOfRange) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    struct Case {
        const wchar_t* typed;
        const wchar_t* message;
    };
    const Case numbers[] = {
        {L"294.01", L"Entry of \"Space to Top (1.00 - 294.00)\" is invalid!\nValid entries are "
                    L"numbers from 1.00 to 294.00"},
        {L"letters", L"Entry of \"Space to Top (1.00 - 294.00)\" is invalid!"}};
    for (const Case& c : numbers) {
        dialogs().clear();
        runindialog<TicketNumbersDialog>(ID_FE_TICKETNUMBERS, [&c](TicketNumbersDialog* dialog) {
            dialog->m_pPrint->SetValue(true);
            dialog->m_pVertical->m_pText->SetValue(c.typed);
            // Both OK and Apply refuse the text and keep the dialog open. Each of them shows a
            // message, which makes three records.
            click(dialog->m_pOk);
            EXPECT_TRUE(dialog->IsModal()) << c.typed;
            click(dialog->m_pApply);
            EXPECT_TRUE(dialog->IsModal()) << c.typed;
        });
        ASSERT_EQ(dialogs().shown.size(), 3u) << c.typed << ": the dialog, two messages";
        EXPECT_TRUE(dialogs().shown[1].message.StartsWith(c.message)) << dialogs().shown[1].message;
        EXPECT_EQ(undoentries(format), 0u) << c.typed;
    }

    // Decimal commas change how the extra marks dialog shows and reads its numbers. The option is
    // set back after the dialog closes.
    wxGetApp().options().bDecimalComma = true;
    dialogs().clear();
    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [](ExtraMarksEditorDialog* dialog) {
        // The first click adds a group. The second click is refused because the new group's entry
        // is invalid.
        click(dialog->m_apGroupButtons[0]);
        click(dialog->m_apGroupButtons[0]);
        EXPECT_EQ(dialog->m_apEntries[0]->m_pText->GetValue(), wxT("2,00"));
        // 300,00 lies above the 297,00 limit, so OK, a new mark and a change of group are all
        // refused. Each refusal shows a message.
        dialog->m_apEntries[0]->m_pText->SetValue(wxT("300,00"));
        click(dialog->m_pOk);
        EXPECT_TRUE(dialog->IsModal());
        // Nor does a new mark come, nor another group: the choice goes back to the second.
        click(dialog->m_apMarkButtons[0]);
        EXPECT_EQ(dialog->m_pMarkChoice->GetCount(), 1u);
        dialog->m_pGroupChoice->SetSelection(0);
        wxCommandEvent choose(wxEVT_COMBOBOX, ID_EME_GROUPCHOICE);
        choose.SetEventObject(dialog->m_pGroupChoice);
        dialog->m_pGroupChoice->GetEventHandler()->ProcessEvent(choose);
        // The group choice is set back to the group being edited, which is still the second one.
        EXPECT_EQ(dialog->m_pGroupChoice->GetSelection(), 1);
        EXPECT_EQ(dialog->m_iGroup, 1);
    });
    wxGetApp().options().bDecimalComma = false;
    // The dialog and one message for each of the three refusals.
    ASSERT_EQ(dialogs().shown.size(), 4u) << "the dialog and three messages";
    EXPECT_TRUE(dialogs().shown[1].message.StartsWith(
        wxT("Entry of \"Space to Top (2,00 - 297,00)\" is invalid!")))
        << dialogs().shown[1].message;
    EXPECT_EQ(undoentries(format), 0u);
    // Cancel drops everything the dialog held, including the added group.
    EXPECT_TRUE(format->m_aGroups.empty());
    EXPECT_FALSE(format->IsModified());
}

TEST_F(FormatEditorFrame, ExtraMarksEditorMakesNamesGroupsAndMarksOneEntry) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(enabled(editor(), ID_FE_EDITEXTRAMARKS));
    EXPECT_FALSE(enabled(editor(), ID_FE_DEFAULTEXTRAMARKS)) << "no groups";
    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [format](ExtraMarksEditorDialog* d) {
        // While the editor is open, the format shows display 1, drawn from the dialog's copy of
        // the groups.
        EXPECT_EQ(format->getdisplay(), 1);
        EXPECT_EQ(format->m_pDisplayGroups, &d->m_aGroups);
        // With no groups, only the first group button, the one that adds a group, is enabled.
        EXPECT_TRUE(d->m_apGroupButtons[0]->IsEnabled());
        EXPECT_FALSE(d->m_apGroupButtons[1]->IsEnabled());
        EXPECT_FALSE(d->m_apMarkButtons[0]->IsEnabled());
        EXPECT_FALSE(d->m_pApply->IsEnabled());
        EXPECT_EQ(d->m_pOk->GetLabel(), wxT("* o&k *"));

        // Adding a group gives it a first mark. All of its position entries start at 2.00.
        click(d->m_apGroupButtons[0]);
        EXPECT_EQ(d->m_pGroupChoice->GetStringSelection(), wxT("Group1"));
        EXPECT_EQ(d->m_pGroupLabel->GetLabel(), wxT("&Group 1/1"));
        EXPECT_EQ(d->m_pMarkChoice->GetStringSelection(), wxT("unnamed1"));
        EXPECT_EQ(d->m_pMarkLabel->GetLabel(), wxT("&Extra Mark 1/1"));
        EXPECT_EQ(d->m_pMarkName->GetValue(), wxT("unnamed1"));
        for (const auto& entry : d->m_apEntries)
            EXPECT_EQ(entry->m_pText->GetValue(), wxT("2.00"));
        EXPECT_EQ(d->m_pApply->GetLabel(), wxT("* a&pply *"));

        // A renamed mark shows its name in the choice once stored; Enter applies, then confirms.
        d->m_pMarkName->SetValue(wxT("Joker"));
        // The first Enter applies the pending name, which turns Apply off. The second Enter
        // confirms as OK does.
        d->onenter();
        EXPECT_EQ(d->m_pMarkChoice->GetString(0), wxT("Joker"));
        EXPECT_EQ(d->m_pMarkChoice->GetValue(), wxT("Joker")) << "what the choice shows";
        EXPECT_FALSE(d->m_pApply->IsEnabled());
        d->onenter();
    });
    ASSERT_EQ(undoentries(format), 1u);
    EXPECT_EQ(lastundoname(format), wxT("Edit extra marks"));
    ASSERT_EQ(format->m_aGroups.size(), 1u);
    ASSERT_EQ(format->m_aGroups[0]->m_aMarks.size(), 1u);
    const ExtraMark& mark = *format->m_aGroups[0]->m_aMarks[0];
    EXPECT_EQ(mark.m_strName, wxT("Joker"));
    // Both positions are 200, the 2.00 mm shown in the entries. The mark's size follows the
    // format's X size.
    EXPECT_EQ(mark.m_iVertical, 200);
    EXPECT_EQ(mark.m_iHorizontal, 200);
    EXPECT_EQ(mark.m_iSize, format->m_iXSize);
    EXPECT_EQ(format->getdisplay(), 0);
    EXPECT_EQ(format->m_pDisplayGroups, &format->m_aGroups);
    format->Modify(false);
}

TEST_F(FormatEditorFrame, ExtraMarksEditorNamesGroupsFreelyAndDropsEmptyOnes) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    ArrayOfEMGs groups;
    groups.push_back(makegroup(format, wxT("Group1"), {L"A"}));
    groups.push_back(makegroup(format, wxT("Group3"), {L"B", L"C"}));
    // The two groups, holding one and two marks, become the format's groups through a single
    // setgroups call.
    format->setgroups(groups);

    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [](ExtraMarksEditorDialog* d) {
        EXPECT_EQ(d->m_pMarkName->GetValue(), wxT("A"));
        click(d->m_apGroupButtons[0]);
        // The added group is the third of three.
        EXPECT_EQ(d->m_pGroupChoice->GetStringSelection(), wxT("Group4")) << "3 is taken";
        EXPECT_EQ(d->m_pGroupLabel->GetLabel(), wxT("&Group 3/3"));
    });
    EXPECT_EQ(undoentries(format), 0u) << "Cancel";

    // A step by key in the group choice switches the group as a click does.
    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [](ExtraMarksEditorDialog* d) {
        d->m_pGroupChoice->SetFocus();
        // The step command acts on the control that has focus, so the test waits until the group
        // choice really has it.
        ASSERT_TRUE(pumpuntil([d] { return wxWindow::FindFocus() == d->m_pGroupChoice; }));
        // The step down is sent to the dialog as the menu command that its key produces.
        wxCommandEvent down(wxEVT_MENU, ID_KEY_STEPDOWN);
        d->GetEventHandler()->ProcessEvent(down);
        EXPECT_EQ(d->m_iGroup, 1);
        EXPECT_EQ(d->m_pGroupName->GetValue(), wxT("Group3"));
        EXPECT_EQ(d->m_pMarkChoice->GetCount(), 2u);
        EXPECT_EQ(d->m_pMarkName->GetValue(), wxT("B"));
        // Only changing which group is shown leaves nothing to apply.
        EXPECT_FALSE(d->m_pApply->IsEnabled()) << "nothing changed";
    });

    // The only mark of the first group deleted: OK names the group and drops it.
    dialogs().clear();
    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [](ExtraMarksEditorDialog* d) {
        // The second mark button deletes the first group's only mark, which leaves its mark choice
        // empty and the name field disabled.
        click(d->m_apMarkButtons[1]);
        EXPECT_EQ(d->m_pMarkChoice->GetCount(), 0u);
        EXPECT_FALSE(d->m_pMarkName->IsEnabled());
        click(d->m_pOk);
    });
    // The dialog and the one message that names the removed group.
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].message,
              wxT("This group has no extra marks:\nGroup1\n\nIt is without use and is removed."));
    EXPECT_EQ(dialogs().shown[1].title, wxT("Quintiplex"));
    ASSERT_EQ(format->m_aGroups.size(), 1u);
    EXPECT_EQ(format->m_aGroups[0]->m_strName, wxT("Group3"));
    // OK makes one entry, which drops the empty group.
    ASSERT_EQ(undoentries(format), 1u);
    format->Modify(false);
}

TEST_F(FormatEditorFrame, EscapeWithAListOpenClosesOnlyTheList) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    ArrayOfEMGs groups;
    groups.push_back(makegroup(format, wxT("Group1"), {L"A"}));
    format->setgroups(groups);
    // Sends Escape as a char hook to the dialog, and tells whether the dialog is still modal
    // afterwards.
    auto escape = [](wxDialog* dialog) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(key);
        return dialog->IsModal();
    };
    // Tells the combo box that its list dropped down or closed up, as the control would tell it.
    auto opened = [](wxComboBox* choice, bool open) {
        wxCommandEvent list(open ? wxEVT_COMBOBOX_DROPDOWN : wxEVT_COMBOBOX_CLOSEUP,
                            choice->GetId());
        list.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(list);
    };
    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [&](ExtraMarksEditorDialog* d) {
        opened(d->m_pMarkChoice, true);
        // With the list open, Escape only closes the list, so the dialog stays. After close-up,
        // Escape ends the dialog.
        EXPECT_TRUE(escape(d));
        opened(d->m_pMarkChoice, false);
        EXPECT_FALSE(escape(d));
    });
    runindialog<TicketNumbersDialog>(ID_FE_TICKETNUMBERS, [&](TicketNumbersDialog* d) {
        opened(d->m_pFontSize, true);
        EXPECT_TRUE(escape(d));
        opened(d->m_pFontSize, false);
        EXPECT_FALSE(escape(d));
    });
    EXPECT_EQ(undoentries(format), 0u);

    // Shift+U in the drawing opens the editor of the extra marks, as its menu item says.
    dialogs().clear();
    // Shift+U is sent as a key press to the drawing panel. The dialog it opens is the one record,
    // and that record has the editor's title.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'U';
    key.m_shiftDown = true;
    key.SetEventObject(editor()->getpanel());
    editor()->getpanel()->GetEventHandler()->ProcessEvent(key);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Quintiplex Format Editor"));
    format->Modify(false);
}

} // namespace

namespace {

// How many pixels of the format's drawing come near the colour.
int pixelsof(TicketFormatDocument* format, const wxColour& colour) {
    // The drawing is made off-screen on a white 1400 x 1000 bitmap. The inner scope ends the DC
    // before the bitmap is converted.
    wxBitmap bitmap(1400, 1000);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        format->GetFirstView()->OnDraw(&dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    // A pixel counts when each channel lies within 39 of the colour. For red, (250, 10, 10)
    // counts, but (200, 0, 0) does not, since 255 - 200 = 55.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) < 40 &&
                std::abs(image.GetGreen(x, y) - colour.Green()) < 40 &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) < 40)
                ++count;
    return count;
}

TEST_F(FormatEditorFrame, TheDrawingShowsTheEditedGroupAndMarkInTheirOwnColours) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    ArrayOfEMGs groups;
    groups.push_back(makegroup(format, wxT("Jokers"), {L"A", L"B"}));
    format->setgroups(groups);
    // The colour the drawing uses for the marks that are not selected.
    const wxColour violet(238, 130, 238);
    runindialog<ExtraMarksEditorDialog>(ID_FE_EDITEXTRAMARKS, [&](ExtraMarksEditorDialog* d) {
        // The marks stand apart: the first one red, the other one violet.
        d->m_apEntries[0]->m_pText->SetValue(wxT("20.00"));
        click(d->m_pApply);
        EXPECT_GT(pixelsof(format, *wxRED), 0);
        EXPECT_GT(pixelsof(format, violet), 0);
    });
    // With no dialog open, display 1 has no selected mark, so no red appears.
    format->setdisplay(1);
    EXPECT_EQ(pixelsof(format, *wxRED), 0) << "no dialog, no selection";

    // Setting the defaults: in the group shown, a ticked mark is red, the other one violet.
    ArrayOfEMGs ticked;
    // A copy of the format's groups, in which the first mark is ticked as a default before the
    // copy is set back.
    set_em_g_array(ticked, format->m_aGroups);
    ticked[0]->m_aMarks[0]->m_ucDefaultState = 1;
    format->setgroups(ticked);
    runindialog<ExtraMarksSelectionDialog>(ID_FE_DEFAULTEXTRAMARKS,
                                           [&](ExtraMarksSelectionDialog*) {
                                               EXPECT_GT(pixelsof(format, *wxRED), 0);
                                               EXPECT_GT(pixelsof(format, violet), 0);
                                           });
    // Back to the normal display before the format is cleared.
    format->setdisplay(0);
    format->Modify(false);
}

TEST_F(FormatEditorFrame, ChoiceDialogsShowEveryChoiceUnderTheMenuLabel) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    // The notation option is restored by a destructor, so it is restored even when an ASSERT
    // leaves the test early.
    struct Restore {
        int notation = wxGetApp().options().iNotation;
        ~Restore() { wxGetApp().options().iNotation = notation; }
    } restore;
    wxGetApp().options().iNotation = 3; // 3, 1 and 0 for home win, draw and away win
    struct Case {
        int command;
        const wchar_t* title;
        std::vector<wxString> choices;
        int pick;
        int* value;
    };
    // Each pick is an index into its choices. The field must end up holding that same index.
    const Case cases[] = {{ID_FE_DIRECTION,
                           L"Insert Direction",
                           {L"up", L"right", L"down", L"left"},
                           3,
                           &format->m_iDirection},
                          {ID_FE_JUSTIFICATION,
                           L"Justification",
                           {L"left justified", L"centred", L"right justified"},
                           2,
                           &format->m_iJustification},
                          {ID_FE_TIPSORDER,
                           L"Tips Order",
                           {L"301", L"310", L"031", L"013", L"130", L"103"},
                           5,
                           &format->m_iTipsOrder}};
    for (const Case& c : cases) {
        const int before = *c.value;
        const size_t entries = undoentries(format);
        runindialog<SingleChoiceDialog>(c.command, [&](SingleChoiceDialog* d) {
            wxRadioBox* radio = d->getradiobox();
            ASSERT_NE(radio, nullptr) << c.title;
            EXPECT_EQ(withoutampersands(radio->GetLabel()), c.title);
            std::vector<wxString> shown;
            for (unsigned i = 0; i < radio->GetCount(); ++i)
                shown.push_back(radio->GetString(i));
            EXPECT_EQ(shown, c.choices);
            // The radio box opens on the format's current value.
            EXPECT_EQ(radio->GetSelection(), before) << c.title;
            // Every choice fits above the buttons.
            const wxWindow* ok = d->FindWindow(wxID_OK);
            ASSERT_NE(ok, nullptr);
            // Both the radio box and the OK button must lie inside the client area, the box above
            // the buttons.
            EXPECT_LE(radio->GetRect().GetBottom(), ok->GetRect().GetTop()) << c.title;
            EXPECT_LE(ok->GetRect().GetBottom(), d->GetClientSize().y) << c.title;
            radio->SetSelection(c.pick);
            // SetSelection does not send an event, so the radio box event is sent by hand before
            // OK.
            wxCommandEvent chosen(wxEVT_RADIOBOX, radio->GetId());
            chosen.SetInt(c.pick);
            chosen.SetEventObject(radio);
            radio->GetEventHandler()->ProcessEvent(chosen);
            clickbutton(d, wxID_OK);
        });
        EXPECT_EQ(*c.value, c.pick) << c.title;
        ASSERT_EQ(undoentries(format), entries + 1) << c.title;
        EXPECT_EQ(lastundoname(format), c.title);

        // Ctrl+W closes it like Cancel.
        runindialog<SingleChoiceDialog>(c.command, [&](SingleChoiceDialog* d) {
            d->getradiobox()->SetSelection(0);
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = 'W';
            key.SetControlDown(true);
            key.SetEventObject(d);
            d->GetEventHandler()->ProcessEvent(key);
            EXPECT_FALSE(d->IsModal()) << c.title;
        });
        EXPECT_EQ(*c.value, c.pick) << c.title;
        EXPECT_EQ(undoentries(format), entries + 1) << c.title;
    }
    format->Modify(false);
}

// The editor opens at its fixed size, which a new format outgrows: the format opens whole, its
// rightmost text (the total height with its unit) and its lowest (the total length) inside the
// drawing area, and the window on the work area.
TEST_F(FormatEditorFrame, ANewFormatOpensWhole) {
    ASSERT_NE(newformat(), nullptr);
    TicketDrawingPanel* panel = editor()->getpanel();
    const FormatHitRects& hits = panel->gethits();
    // Drawn, and judged once the window has settled at the size the format needs.
    EXPECT_TRUE(pumpuntil([&] { return !hits.totalheight.empty(); }));
    // The size is judged only after the editor has grown to the format and the window manager has
    // finished with it.
    ASSERT_TRUE(windowlayout::awaitsettled(editor()));
    const wxSize visible = panel->GetClientSize();
    EXPECT_TRUE(hits.totalheight.right() <= visible.x && hits.totallength.bottom() <= visible.y)
        << "total height ends at " << hits.totalheight.right() << ", total length at "
        << hits.totallength.bottom() << ", the drawing area is " << panel->GetClientSize().x
        << " x " << panel->GetClientSize().y;
    // The whole window must lie on the first display's work area.
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(area.Contains(editor()->GetRect())) << "on the work area";
    openformat()->Modify(false);
}

// The texts of the dimension arrows lie over neither each other, the arrows of the line spaces
// nor the ticket's edge, on a wide ticket, a narrow one and one with little room above the cells.
TEST_F(FormatEditorFrame, DimensionTextsStayClearOfEachOther) {
    TicketFormatDocument* format = newformat();
    ASSERT_NE(format, nullptr);
    const FormatHitRects& hits = editor()->getpanel()->gethits();
    // Checks overlaps between the hit rectangles of the dimension texts, for the current number of
    // lines.
    auto check = [&](const char* what) {
        const int lines = format->m_iLines;
        EXPECT_FALSE(hits.side[1].intersects(hits.side[3])) << what << ": right and left";
        for (const FormatRect& other : {hits.side[1], hits.side[3], hits.xspace})
            EXPECT_FALSE(hits.side[2].intersects(other)) << what << ": bottom";
        // A format of n lines has n - 1 line spaces, so indices 0 to n - 2 are checked against the
        // top side.
        for (int j = 0; j < lines - 1; ++j)
            EXPECT_FALSE(hits.side[0].intersects(hits.linespace[j])) << what << ": top, " << j;
        for (const FormatRect& above : {hits.side[1], hits.side[2], hits.side[3], hits.xspace})
            EXPECT_GE(hits.totallength.y, above.bottom()) << what << ": total length";
        // Below the ticket's bottom edge, which lies the ticket's height (0.35 mm a pixel) below
        // the dialog anchor at its top.
        int height = format->m_aiSide[0] + format->m_aiSide[2];
        for (int m = 0; m < format->m_iMatches - 1; ++m)
            height += format->m_aiMatchSpace[m];
        EXPECT_GT(hits.totallength.y, format->m_dialogAnchor.y + height / 35 + 1) << what;
    };
    check("12 lines");
    for (int lines : {4, 2}) {
        format->submitfieldcommand(wxT("Lines"), 5, lines, nullptr, -1);
        editor()->getpanel()->Update();
        // With 4 lines, space 2 must be drawn and space 3 must be empty. Only then has the panel
        // painted the new layout.
        ASSERT_TRUE(pumpuntil([&] {
            return !hits.linespace[lines - 2].empty() && hits.linespace[lines - 1].empty();
        }));
        check(lines == 4 ? "4 lines" : "2 lines");
    }
    const FormatRect before = hits.side[0];
    // Sets the top to 700 hundredths, 7 mm. The wait lasts until the top rectangle has moved.
    format->submitfieldcommand(wxT("Space to Top"), 10, 700, nullptr, 0);
    editor()->getpanel()->Update();
    ASSERT_TRUE(pumpuntil([&] { return hits.side[0] != before; }));
    check("a top of 7 mm");
    format->Modify(false);
}

} // namespace

namespace {

// A ticket-format file written by our own writer, or any other bytes.
void writeformatfile(const wxString& path, int matches) {
    // A format with default values apart from its matches. writeformat must return 0 for the file
    // to count as written.
    TicketFormat format;
    format.setmatches(matches);
    wxFileOutputStream out(path);
    ASSERT_TRUE(out.IsOk()) << path;
    ASSERT_EQ(format.writeformat(out), 0) << path;
}

void writebytes(const wxString& path, const std::string& bytes) {
    wxFileOutputStream out(path);
    ASSERT_TRUE(out.IsOk()) << path;
    // The bytes are written exactly as given, with no header or conversion.
    out.WriteAll(bytes.data(), bytes.size());
}

// The number of lines the file holds; -1 when it cannot be read.
int linesinfile(const wxString& path) {
    TicketFormat format;
    wxFileInputStream in(path);
    // 0 from readformat means the file was read. Any other result, or a stream that did not open,
    // gives -1.
    return in.IsOk() && format.readformat(in) == 0 ? format.m_iLines : -1;
}

// Opened as a format named on the command line is.
TicketFormatDocument* openfile(const wxString& path) {
    // wxDOC_SILENT opens the named path without a file chooser. The result is null when the
    // document is not created.
    return dynamic_cast<TicketFormatDocument*>(
        editor()->getformatmanager()->CreateDocument(path, wxDOC_SILENT));
}

bool wasshown(const wxString& message) {
    // Only an exact match of the whole message counts.
    return std::any_of(dialogs().shown.begin(), dialogs().shown.end(),
                       [&](const ShownDialog& shown) { return shown.message == message; });
}

// How often the session log holds the line.
int timeslogged(const wxString& line) {
    // The log is read from the session log window's text. A line counts only when it is preceded
    // by ": " and ends at a newline, and each later search starts one character after the last
    // match.
    const wxString log = wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
    const wxString text = wxT(": ") + line + wxT("\n");
    int count = 0;
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// The editor holds this one format, draws it and names it in its title.
void expectshown(TicketFormatDocument* format, const wxString& name) {
    EXPECT_EQ(openformat(), format);
    // Exactly one document is open, and it is the one the panel draws.
    EXPECT_EQ(editor()->getformatmanager()->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(editor()->getpanel()->getview(), format->GetFirstView());
    EXPECT_TRUE(editor()->GetTitle().StartsWith(wxT("Format Editor - ") + name))
        << editor()->GetTitle();
}

// Lines, as the user sets them through the Edit menu; the format's open test print follows.
void setlinesfromthemenu(TicketFormatDocument* format, int lines) {
    // Requires an open test print. The page drawn before the change must differ from the page
    // drawn after it.
    auto* preview = dynamic_cast<PreviewFrame*>(format->getpreviewframe());
    ASSERT_NE(preview, nullptr);
    const wxImage before = shownpage(preview);
    bool stillopen = true;
    // The typed value must be accepted, so the value dialog closes through OK.
    typeintonextdialog(wxString::Format(wxT("%d"), lines), &stillopen, nullptr);
    EXPECT_TRUE(processcommand(editor(), ID_FE_LINES));
    EXPECT_EQ(format->m_iLines, lines);
    EXPECT_FALSE(samepicture(shownpage(preview), before));
}

// A file the reader refuses changes nothing but its one message: the open format stays drawn
// and titled, keeps its test print, and is the one that the Edit commands and Save reach.
TEST_F(FormatEditorFrame, ARefusedFileLeavesTheOpenFormatShownAndInCharge) {
    ScratchFolder folder;
    const wxString f12 = folder.file(wxT("f12.qpx"));
    writeformatfile(f12, 12);
    TicketFormatDocument* format = openfile(f12);
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
    wxFrame* preview = format->getpreviewframe();
    ASSERT_NE(preview, nullptr);

    struct Case {
        const wchar_t* name;
        std::string bytes;
        const wchar_t* message; // %s: the path
        bool fromthemenu;
    };
    const Case cases[] = {
        {L"noise.qpx", "\x01\x02\x03\x04\x05\x06", L"File %s is not a Ticketformat-File!", true},
        {L"cut.qpx", std::string("Qpx\x4B\x08\x00\x00", 7), L"Error reading the file %s", false},
        {L"missing.qpx", "", L"Error reading the file %s", false},
    };
    int lines = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder.file(c.name);
        // Empty bytes leave the file unwritten, so that case opens a path that does not exist.
        if (!c.bytes.empty())
            writebytes(path, c.bytes);
        dialogs().clear();
        if (c.fromthemenu) {
            dialogs().choosefile(path);
            EXPECT_TRUE(processcommand(editor(), ID_FE_OPEN));
        } else {
            // Opened as if named on the command line, the refused file gives no document.
            EXPECT_EQ(openfile(path), nullptr);
        }
        const wxString message = wxString::Format(c.message, path);
        EXPECT_TRUE(pumpuntil([&] { return wasshown(message); }));
        expectshown(format, wxT("f12.qpx"));
        // A refused file must never be logged as opened.
        EXPECT_EQ(timeslogged(wxT("Format file ") + path + wxT(" opened for editing")), 0);
        EXPECT_EQ(format->getpreviewframe(), preview);
        EXPECT_EQ(previewframecount(), 1);
        // Each case lowers the lines by two: 10, 8 and then 6. Save must then write 6 into f12.
        lines -= 2;
        setlinesfromthemenu(format, lines);
    }
    EXPECT_TRUE(enabled(editor(), ID_FE_SAVE));
    EXPECT_TRUE(processcommand(editor(), ID_FE_SAVE));
    EXPECT_EQ(linesinfile(f12), lines);
    EXPECT_FALSE(format->IsModified());
}

// Opening or creating a format first closes the open one, asking to save it when it is
// modified: Yes saves it, No drops its changes, and the new format alone is shown; Cancel keeps
// the open format drawn, titled and with its test print, and nothing new opens.
TEST_F(FormatEditorFrame, OpenAndNewReplaceTheFormatOnlyAfterTheSaveQuestion) {
    struct Case {
        const char* what;
        int command; // none: the file is opened as one named on the command line
        int answer;
    };
    const Case cases[] = {
        {"Open, Yes", ID_FE_OPEN, wxID_YES},       {"open, No", 0, wxID_NO},
        {"Open, Cancel", ID_FE_OPEN, wxID_CANCEL}, {"New, Yes", ID_FE_NEW, wxID_YES},
        {"New, No", ID_FE_NEW, wxID_NO},           {"New, Cancel", ID_FE_NEW, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const wxString f12 = folder.file(wxT("f12.qpx"));
        const wxString f13 = folder.file(wxT("f13.qpx"));
        writeformatfile(f12, 12);
        writeformatfile(f13, 13);
        TicketFormatDocument* format = openfile(f12);
        ASSERT_NE(format, nullptr);
        // The weak reference turns null once the document is destroyed, which shows that it was
        // replaced.
        const wxWeakRef<wxDocument> opened(format);
        EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
        const wxWeakRef<wxFrame> preview(format->getpreviewframe());
        ASSERT_TRUE(preview);
        dialogs().clear();
        // Lines go from 12 to 4 through the menu, which leaves the format modified with its
        // preview open.
        setlinesfromthemenu(format, 4);
        ASSERT_TRUE(format->IsModified());

        dialogs().clear();
        if (c.command == ID_FE_OPEN)
            dialogs().choosefile(f13);
        // The only queued answer goes to the save question. For Open, the chooser is answered
        // first by choosefile.
        dialogs().answers.push_back([answer = c.answer](wxDialog*) { return answer; });
        if (c.command)
            EXPECT_TRUE(processcommand(editor(), c.command));
        else
            openfile(f13);
        EXPECT_TRUE(wasshown(wxT("Do you want to save changes to f12.qpx?")));
        // Yes writes the 4 lines into f12. No and Cancel leave its 12 there.
        EXPECT_EQ(linesinfile(f12), c.answer == wxID_YES ? 4 : 12);

        if (c.answer == wxID_CANCEL) {
            ASSERT_TRUE(opened);
            expectshown(format, wxT("f12.qpx"));
            EXPECT_TRUE(format->IsModified());
            EXPECT_EQ(format->getpreviewframe(), preview.get());
            EXPECT_EQ(previewframecount(), 1);
            setlinesfromthemenu(format, 5);
            format->Modify(false);
            EXPECT_EQ(timeslogged(wxT("Format file ") + f13 + wxT(" opened for editing")), 0);
        } else {
            // Both the replaced document and its preview must be destroyed, not just hidden.
            EXPECT_TRUE(pumpuntil([&] { return !opened && !preview; }))
                << "the replaced format and its test print are gone";
            auto* shown = openformat();
            ASSERT_NE(shown, nullptr);
            // A new format is titled by its default name, and an opened one by its file name.
            expectshown(shown, c.command == ID_FE_NEW ? shown->GetUserReadableName()
                                                      : wxString(wxT("f13.qpx")));
            // New gives the 12 matches of a fresh format, and f13 was written with 13.
            EXPECT_EQ(shown->m_iMatches, c.command == ID_FE_NEW ? 12 : 13);
            if (c.command != ID_FE_NEW) {
                EXPECT_EQ(timeslogged(wxT("Format file ") + f13 + wxT(" opened for editing")), 1);
            }
            EXPECT_EQ(previewframecount(), 0);
        }
        dialogs().clear();
        EXPECT_TRUE(processcommand(editor(), ID_FE_CLOSEFILE));
        EXPECT_EQ(openformat(), nullptr);
        // f12 is logged as closed once, either when it was replaced or at this last Close File.
        EXPECT_EQ(timeslogged(wxT("Format file ") + f12 + wxT(" closed")), 1);
    }
}

} // namespace

namespace {

// While the desktop's print dialog of a test print is up, the format, the editor, the program or
// the test print's preview is closed. The print dialog and the printout belong to the window the
// print started from: that window stays until the print is done. A close that can wait is
// refused; the format's own close goes ahead, and its preview, which printed, goes once the print
// is done.
TEST_F(FormatEditorFrame, ClosesWhileATestPrintRunsLeaveItsWindowsUntilItIsDone) {
    enum Close { CloseFile, CloseEditor, ExitProgram, ClosePreview };
    struct Case {
        const char* name;
        // The print starts either from the preview's Print button or from the editor's Test Print
        // command.
        bool frompreview; // Print in the preview, else Test Print in the editor's menu
        Close close;
        // Whether the format document and the preview must still exist after the print is done.
        bool formatstays;
        bool previewstays;
    };
    const Case cases[] = {
        {"menu, Close File", false, CloseFile, true, false},
        {"menu, editor closed", false, CloseEditor, true, false},
        {"menu, program closed", false, ExitProgram, true, false},
        {"preview, Close File", true, CloseFile, false, false},
        {"preview, editor closed", true, CloseEditor, false, false},
        {"preview closed", true, ClosePreview, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A previous case may have closed the editor, so it is opened again.
        if (!editor()) {
            runmaincommand(ID_FORMATEDITOR);
            ASSERT_NE(editor(), nullptr);
        }
        const wxWeakRef<wxDocument> format(newformat());
        ASSERT_TRUE(format);
        // The print dialog data is set to print to a file, so the print needs no printer.
        choosefileprinter(editor()->getformatmanager()->getprintdialogdata());
        wxWeakRef<wxFrame> preview;
        if (c.frompreview) {
            EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINTPREVIEW));
            preview = dynamic_cast<TicketFormatDocument*>(format.get())->getpreviewframe();
            ASSERT_TRUE(preview);
            EXPECT_TRUE(pumpuntil([&] { return preview->IsShownOnScreen(); }));
        }
        dialogs().clear();
        PrintToFile printing(fileprinteroutput());
        // The close runs from inside the answer to the print dialog, while that dialog is still
        // up.
        dialogs().answers.push_back(printing.answer([&c, &preview] {
            switch (c.close) {
            case CloseFile:
                processcommand(editor(), ID_FE_CLOSEFILE);
                break;
            case CloseEditor:
                editor()->Close();
                break;
            case ExitProgram:
                g_frame->Close();
                break;
            case ClosePreview:
                preview->Close();
                break;
            }
        }));
        if (c.frompreview) {
            clickbutton(preview, wxID_PREVIEW_PRINT);
        } else {
            EXPECT_TRUE(processcommand(editor(), ID_FE_TESTPRINT));
        }
        // The print dialog is the one dialog shown, so no other dialog appears during the close.
        ASSERT_EQ(dialogs().shown.size(), 1u);
        // A print whose format stayed comes out whole.
        if (c.formatstays) {
            EXPECT_GE(printing.pages(), 1);
        }
        // The preview count must reach what the case expects only once the print is done.
        EXPECT_TRUE(pumpuntil([&] { return previewframecount() == (c.previewstays ? 1 : 0); }));
        EXPECT_TRUE(pumpuntil([] { return wxPendingDelete.IsEmpty(); }));
        EXPECT_EQ(static_cast<bool>(format), c.formatstays);
        EXPECT_EQ(static_cast<bool>(preview), c.previewstays);
        // Closing the program is refused, so the main frame must never be scheduled for
        // destruction.
        EXPECT_TRUE(g_frame && !wxTheApp->IsScheduledForDestruction(g_frame));
        // Only a close of the editor that took the format with it may leave no editor.
        if (c.close == CloseEditor && !c.formatstays) {
            EXPECT_EQ(editor(), nullptr);
        } else {
            ASSERT_NE(editor(), nullptr);
        }
        // A format that stayed is closed here, together with its preview, so the next case starts
        // clean.
        if (format) {
            format->Modify(false);
            EXPECT_TRUE(processcommand(editor(), ID_FE_CLOSEFILE));
            EXPECT_TRUE(pumpuntil([&] { return !format && previewframecount() == 0; }));
        }
        dialogs().clear();
    }
}

} // namespace
