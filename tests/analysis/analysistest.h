#pragma once
// The documents of the analysis windows' tests: every test starts from the built-in example,
// calculated under the fixed seed, with nothing else open.

#include "clicks.h"
#include "commandids.h"
#include "docmanager.h"
#include "documentoptionspanel.h"
#include "guitest.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "shellhelpers.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>

inline PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(wxGetApp().getdocmanager()->GetCurrentDocument());
}

inline void closeall() {
    dialogs().clear();
    wxGetApp().getdocmanager()->CloseDocuments(true);
    pumpuntil([] {
        return wxGetApp().getdocmanager()->GetDocuments().empty() && destroyedwindowsgone();
    });
}

inline PoolsDocument* openexample() {
    closeall();
    wxGetApp().options().bFixedRandomSeedActive = true;
    g_frame->ProcessCommand(ID_EXAMPLE);
    // The menus are brought up to date as they open, not when a document comes: an earlier
    // test may have left them showing another document's state.
    g_frame->GetMenuBar()->UpdateMenus();
    return current();
}

// The round set to that many matches in the options window and o&k, as a user sets it, then
// calculated in one round with the calculation window closed after: the analysis windows follow
// the calculated round. Where the program asks whether to calculate matches without chances all
// the same, the user answers Yes.
inline void calculateround(PoolsDocument* document, int matches) {
    processcommand(g_frame, ID_OPTIONS);
    auto* options = dynamic_cast<OptionsFrame*>(document->m_pOptionsFrame);
    ASSERT_NE(options, nullptr);
    wxChoice* list = options->getpage()->getmatcheslist();
    list->SetSelection(20 - matches);
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(chosen);
    click(options->getpage()->getokbutton());
    ASSERT_TRUE(pumpuntil([document] { return document->m_pOptionsFrame == nullptr; }));
    document->m_iRounds = 1;
    // An answer no question took is not left for a later dialog.
    struct Unused {
        ~Unused() { dialogs().answers.clear(); }
    } const unused;
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    ASSERT_TRUE(processcommand(g_frame, ID_CALCULATE));
    ASSERT_TRUE(pumpuntil(
        [document] {
            return document->m_pCalculationObject == nullptr && document->m_bAnalysisAvailable;
        },
        60000));
    if (auto* calculation = dynamic_cast<wxTopLevelWindow*>(document->m_pCalculationFrame))
        calculation->Close();
    ASSERT_TRUE(pumpuntil([document] { return document->m_pCalculationFrame == nullptr; }));
    ASSERT_EQ(document->m_iMatchesInTips, matches);
}
