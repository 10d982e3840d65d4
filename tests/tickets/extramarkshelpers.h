#pragma once
// Groups of extra marks for the tests, and the clicks a user makes in the selection.
#include "clicks.h"
#include "docmanager.h"
#include "extramarksselection.h"
#include "guitest.h"
#include "poolsapp.h"
#include "printtofile.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace extramarkshelpers {

inline DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

// A group of marks named as given, none ticked by default, all at one place of the ticket.
inline void addgroup(TicketFormat& format, const wxString& name, bool onlyone,
                     std::initializer_list<wxString> marks) {
    auto group = std::make_unique<ExtraMarkGroup>(&format);
    group->m_strName = name;
    group->m_ucOnlyOne = onlyone ? 1 : 0;
    for (const wxString& mark : marks) {
        group->m_aMarks.push_back(std::make_unique<ExtraMark>(&format));
        group->m_aMarks.back()->setlabel(mark);
    }
    format.m_aGroups.push_back(std::move(group));
}

inline void addgroup(TicketFormat& format, const wxString& name, int marks) {
    auto group = std::make_unique<ExtraMarkGroup>(&format);
    group->m_strName = name;
    group->m_ucOnlyOne = 0;
    for (int i = 0; i < marks; ++i) {
        group->m_aMarks.push_back(std::make_unique<ExtraMark>(&format));
        group->m_aMarks.back()->setlabel(wxString::Format(wxT("M%d"), i + 1));
    }
    format.m_aGroups.push_back(std::move(group));
}

// The per-ticket states of a mark of the working groups.
inline std::vector<int> states(ExtraMarksSelectionDialog& dialog, int group, int mark) {
    const ExtraMark& m = *dialog.workinggroups()[group]->m_aMarks[mark];
    return std::vector<int>(m.m_pTicketStates.get(), m.m_pTicketStates.get() + m.m_iTicketStates);
}

inline wxString output(const wxString& command) {
    return wxString::FromUTF8(commandoutput(command));
}

// Shows the dialog modally; the actions run as the user would act, and should end it.
inline int runmodal(ExtraMarksSelectionDialog& dialog,
                    const std::function<void(ExtraMarksSelectionDialog&)>& actions) {
    dialogs().answers.push_back([&dialog, actions](wxDialog*) {
        dialogs().whenmodal(&dialog, [&dialog, actions] { actions(dialog); });
        return static_cast<int>(wxID_NONE);
    });
    return dialog.ShowModal();
}

inline bool writeformatfile(const wxString& path, const TicketFormat& format) {
    wxFileOutputStream file(path);
    return file.IsOk() && format.writeformat(file) == 0 && file.Close();
}

} // namespace extramarkshelpers
