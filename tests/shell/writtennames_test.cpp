#include "docmanager.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "shellhelpers.h"
#include "toolframe.h"
#include "writtennames.h"

#include "commandids.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <vector>

namespace {

wxString shownitem(wxFrame* frame, int id) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    return item ? gtkreadback::labeltext(item->GetMenuItem()) : wxString(wxT("(no item)"));
}

} // namespace

// A label fitted to its width shows a name as written, also where the cut falls right after an
// "&", and the library has nothing to say about it.
TEST(WrittenNames, AFittedLabelShowsTheNameAsWritten) {
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("names"));
    // A control as wide as its first label, or as asked.
    const auto make = [frame](bool checkbox, const wxString& first, int width) -> wxControl* {
        const wxString label = wxControl::EscapeMnemonics(first);
        if (checkbox)
            return new wxCheckBox(frame, wxID_ANY, label, wxDefaultPosition, wxSize(width, -1));
        return new wxStaticText(frame, wxID_ANY, label, wxDefaultPosition, wxSize(width, -1),
                                wxST_NO_AUTORESIZE);
    };
    LoggedLines logged;
    for (const bool checkbox : {false, true}) {
        SCOPED_TRACE(checkbox ? "check box" : "static text");
        for (const wchar_t* name : kWrittenNames) {
            wxControl* control = make(checkbox, wxT("x"), 300);
            setwindowlabelwithmaxlength(control, name);
            EXPECT_EQ(utf8(gtkreadback::labeltext(control)), utf8(name));
        }
        // Just wide enough for the name up to its "&", and for less, which the cut passes by
        // the "&" on its way to.
        for (const wchar_t* cut : {L"Brighton &", L"Brighton"}) {
            wxControl* control = make(checkbox, cut, -1);
            setwindowlabelwithmaxlength(control, wxT("Brighton &Hove and Albion"));
            EXPECT_EQ(utf8(gtkreadback::labeltext(control)), utf8(cut));
        }
    }
    EXPECT_EQ(logged.lines, std::vector<std::string>());
    frame->Destroy();
}

// The Window menu's list (a frame's title holds its document's name), the recent files and Print
// Tickets (the chosen format's file name) show names as written. A tab, which would start an
// item's shortcut, shows as a blank; the library's own list of recent files is left out of that
// case: it cuts the name at the tab.
TEST(WrittenNames, MenusShowTheNamesAsWritten) {
    FrameManager& manager = *wxGetApp().getframemanager();
    wxFileHistory* history = wxGetApp().getdocmanager()->GetFileHistory();
    ASSERT_NE(history, nullptr);
    const wxString format = wxGetApp().getticketformatfile();
    struct Case {
        wxString name, shown;
        bool recent;
    };
    std::vector<Case> cases;
    for (const wchar_t* name : kWrittenNames)
        cases.push_back({name, name, true});
    cases.push_back({wxT("A\tB"), wxT("A B"), false});

    LoggedLines logged;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tool = new ToolFrame(g_frame, wxID_ANY, c.name + wxT(".qpl: Pooling"));
        auto* bar = new wxMenuBar;
        manager.addframe(tool, bar, true, 0);
        manager.updatewindowmenus(0);
        tool->SetMenuBar(bar);
        EXPECT_EQ(utf8(shownitem(g_frame, ID_WINDOW_FIRSTFRAME)),
                  utf8(c.shown + wxT(".qpl: Pooling")));
        manager.removeframe(tool);
        tool->Destroy();

        if (c.recent) {
            history->AddFileToHistory(wxT("/tmp/") + c.name + wxT(".qpl"));
            EXPECT_EQ(utf8(shownitem(g_frame, history->GetBaseId())),
                      utf8(wxT("1 ") + c.shown + wxT(".qpl")));
            history->RemoveFileFromHistory(0);
        }

        wxGetApp().setticketformatfile(wxT("/tmp/") + c.name + wxT(".qpx"));
        g_frame->updateprintticketslabel(nullptr);
        EXPECT_EQ(utf8(shownitem(g_frame, ID_PRINTTICKETS)),
                  utf8(wxT("Print Tickets (") + c.shown + wxT(".qpx)...")));
    }
    EXPECT_EQ(logged.lines, std::vector<std::string>());
    wxGetApp().setticketformatfile(format);
    g_frame->updateprintticketslabel(nullptr);
    pumpuntil(destroyedwindowsgone);
}
