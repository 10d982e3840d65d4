// The session log names the document in every window's "changed" line as the window titles name
// it. A document opened from a file has no title of its own, only the file's name: the built-in
// example, which has one, would hide a line built from the title.
#include "bmpcheckbox.h"
#include "conditionsframe.h"
#include "conditionspanel.h"
#include "documentoptionspanel.h"
#include "editortest.h"
#include "optionsframe.h"
#include "overbettingframe.h"
#include "poolingframe.h"
#include "potentialframe.h"
#include "profilterframe.h"
#include "stdfilterframe.h"

#include <wx/filefn.h>

#include <functional>
#include <initializer_list>

namespace {

// Opens the window of the command and answers it as the type the window is.
template <typename Frame> Frame* opened(int id, DocumentToolWindow* PoolsDocument::*pointer) {
    command(id);
    PoolsDocument* document = current();
    return document ? dynamic_cast<Frame*>(document->*pointer) : nullptr;
}

// Texts typed into the first cells of the first column and applied through the window's menu.
void applycells(GridEditorFrame* frame, std::initializer_list<const wchar_t*> texts) {
    ASSERT_NE(frame, nullptr);
    int row = 0;
    for (const wchar_t* text : texts)
        typeincell(frame->getgrid(), row++, 0, text);
    EXPECT_TRUE(menucommand(frame, ID_GRID_APPLY));
}

// The example saved as a file of the user in the test's home and opened from there, as File >
// Open and the command line open it.
PoolsDocument* openfile(const wxString& path) {
    PoolsDocument* example = openexample();
    if (!example || !example->OnSaveDocument(path))
        return nullptr;
    closeall();
    documents().CreateDocument(path, wxDOC_SILENT);
    pumpuntil([] { return current() != nullptr && wxPendingDelete.IsEmpty(); });
    return current();
}

} // namespace

TEST(ChangeLines, NameTheDocumentOpenedFromAFile) {
    // A name as the user may write it: shown as written.
    const wxString name = wxT("cup & league.qpl");
    const wxString path = wxGetHomeDir() + wxT("/") + name;
    PoolsDocument* document = openfile(path);
    ASSERT_NE(document, nullptr);

    struct Case {
        const char* changed; // what the line says after the name
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"Input changed",
         [] {
             applycells(opened<GridEditorFrame>(ID_INPUT, &PoolsDocument::m_pInputFrame),
                        {L"Renamed"});
         }},
        {"Standard Filter changed",
         [] {
             applycells(
                 opened<GridEditorFrame>(ID_STANDARDFILTER, &PoolsDocument::m_pStdFilterFrame),
                 {L"1", L"X"});
         }},
        {"Professional Filter changed",
         [] {
             applycells(
                 opened<GridEditorFrame>(ID_PROFESSIONALFILTER, &PoolsDocument::m_pProFilterFrame),
                 {L"1", L"X"});
         }},
        {"Conditions changed",
         [] {
             auto* frame =
                 opened<ConditionsFrame>(ID_CONDITIONS, &PoolsDocument::m_pConditionsFrame);
             ASSERT_NE(frame, nullptr);
             TipRangePanel* tips = frame->getconditionsnotebook()->gettipspage();
             click(tips->m_pEnableBox);
             slide(tips->getslider(1, 0), 40);
             click(tips->getbutton(2));
         }},
        {"Pooling changed",
         [] {
             auto* frame = opened<PoolingFrame>(ID_POOLING, &PoolsDocument::m_pPoolingFrame);
             ASSERT_NE(frame, nullptr);
             click(frame->getpanel()->m_pEnable);
             click(frame->getpanel()->m_apButtons[2]);
         }},
        {"Over- and Underbetting changed",
         [] {
             auto* frame =
                 opened<OverbettingFrame>(ID_OVERBETTING, &PoolsDocument::m_pOverbettingFrame);
             ASSERT_NE(frame, nullptr);
             slide(frame->getpanel()->m_apSliders[0], 5);
             click(frame->getpanel()->m_apButtons[2]);
         }},
        {"options changed",
         [] {
             auto* frame = opened<OptionsFrame>(ID_OPTIONS, &PoolsDocument::m_pOptionsFrame);
             ASSERT_NE(frame, nullptr);
             DocumentOptionsPanel* page = frame->getpage();
             page->getentrytext(DocumentOptionsPanel::ROUNDS)->SetValue(wxT("125"));
             click(page->getapplybutton());
         }},
        {"Potential changed",
         [] {
             auto* frame = opened<PotentialFrame>(ID_POTENTIAL, &PoolsDocument::m_pPotentialFrame);
             ASSERT_NE(frame, nullptr);
             PotentialPanel* panel = frame->getpanel();
             // A result of the first match ticked or taken away.
             click(panel->gettick(0, 2));
             click(panel->getbutton(2));
         }},
        // Not a change, but the table written into the log opens with the same name.
        {"Potential\n",
         [] {
             auto* frame = opened<PotentialFrame>(ID_POTENTIAL, &PoolsDocument::m_pPotentialFrame);
             ASSERT_NE(frame, nullptr);
             click(frame->getpanel()->getbutton(5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        const size_t mark = logtext().length();
        c.apply();
        const wxString added = logtext().Mid(mark);
        EXPECT_NE(added.Find(name + wxT(": ") + c.changed), wxNOT_FOUND) << added;
    }
    closeall();
    wxRemoveFile(path);
}
