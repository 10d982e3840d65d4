/*
 * Lets the user choose, per group, which extra marks are printed on each ticket, or, in the
 * defaults mode, which marks are on by default. The constructor builds a working copy of the
 * caller's groups and a fixed grid: a row label and an "All" box per row and, for two or more
 * tickets, one box per visible ticket. Paging moves a window, set by m_iFirstMark and
 * m_iFirstTicket, over the marks and tickets instead of rebuilding controls. showgrid loads the
 * grid from the current group's marks and storegridstates writes the visible cells back, so each
 * page turn, group switch and confirm stores first. Only in the defaults mode does confirm copy
 * the working groups back to the caller's array; the modal result is 1 for ok and -1 for cancel.
 */
#include "extramarksselection.h"

#include "bmpcheckbox.h"
#include "cmnapp.h"
#include "commandids.h"
#include "modalsafety.h"
#include "statictexts.h"
#include "ticketformatdocument.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

ExtraMarksSelectionDialog::ExtraMarksSelectionDialog(const wxString& title, wxWindow* parent,
                                                     ArrayOfEMGs* groups, int tickets,
                                                     TicketFormatDocument* document, bool defaults,
                                                     const wxPoint& position)
    : m_bDefaults(defaults), m_iTickets(defaults ? 1 : std::max(1, tickets)), m_pDocument(document),
      m_pGroups(groups), m_requestedPosition(position) {
    // The busy cursor lasts until the constructor returns, while all boxes are made.
    wxBusyCursor busy;
    Create(parent, wxID_ANY, title, position, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // The working copy: labels are fitted anew, from the names the marks have now.
    for (const auto& group : *groups) {
        m_aWorkingGroups.push_back(std::make_unique<ExtraMarkGroup>(group.get()));
        for (auto& mark : m_aWorkingGroups.back()->m_aMarks)
            mark->m_ucDisplayLabelDone = 0;
    }
    EMG_createdlgem(m_aWorkingGroups, m_iTickets);

    // The grid is sized for the largest group, so switching groups only hides rows; mark paging is
    // needed as soon as any group has more marks than fit.
    size_t most = 0;
    bool manymarks = false;
    for (const auto& group : m_aWorkingGroups) {
        most = std::max(most, group->m_aMarks.size());
        manymarks = manymarks || group->m_aMarks.size() > static_cast<size_t>(visiblemarks);
    }
    // Rows and columns are capped at visiblemarks and visibletickets; the rest is reached by
    // paging.
    m_iRows = std::min(static_cast<int>(most), visiblemarks);
    m_iColumns = std::min(m_iTickets, visibletickets);
    // With one ticket the All box alone decides, so no ticket cells, column labels or ticket
    // paging are made.
    const bool cells = m_iTickets >= 2;

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              m_bDefaults ? _("Specify the default values\nof the Extra Marks:")
                                          : _("Specify which Extra Marks\nshall be printed:")),
             0, wxALL, 10);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* grouprow = new wxBoxSizer(wxHORIZONTAL);
    // Placeholder text; showgrid writes the real position, m_iGroup + 1 over the group count, e.g.
    // "Group 2/3".
    m_pGroupLabel = new wxStaticText(this, wxID_ANY, wxString::Format(_("&Group %u/%u"), 1u, 1u));
    m_pGroupLabel->SetToolTip(_("Choose from the list the group of extra marks."));
    grouprow->Add(m_pGroupLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    wxArrayString names;
    for (const auto& group : m_aWorkingGroups)
        names.Add(group->m_strName);
    // The read-only list holds the names in the order of m_aWorkingGroups, so a selection index is
    // also a group index.
    m_pGroupChoice = new wxComboBox(this, ID_EMSEL_GROUP, names.empty() ? wxString() : names[0],
                                    wxDefaultPosition, wxDefaultSize, names, wxCB_READONLY);
    if (!names.empty())
        m_pGroupChoice->SetSelection(0);
    grouprow->Add(m_pGroupChoice, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(grouprow, 0, wxEXPAND | wxALL, 10);

    // The grid: the mark labels, the "All" column and, for several tickets, a gap and one
    // column per visible ticket. Hidden rows and columns keep their room, so that paging never
    // moves the boxes under the pointer.
    const int gridcolumns = 2 + (cells ? 1 + m_iColumns : 0);
    // The column count covers the label, the All box and, with cells, the spacer and one column
    // per visible ticket: three tickets give 2 + 1 + 3 = 6 columns.
    auto* grid = new wxFlexGridSizer(gridcolumns, 2, 0);
    const wxSizerFlags keep = wxSizerFlags().Center().ReserveSpaceEvenIfHidden();

    // The first box measures the column width the labels are limited by.
    auto* probe = new BmpCheckBox(this, wxID_ANY, false);
    // The probe's best size is reused for every box below and as the width of the ticket labels;
    // the label limit is eight box widths.
    const wxSize boxsize = probe->GetBestSize();
    probe->Destroy();
    m_iLabelLimit = 8 * boxsize.GetWidth();

    if (cells) {
        m_apColumnLabels.reserve(static_cast<size_t>(m_iColumns) + 1);
        grid->Add(new wxStaticText(this, wxID_ANY, _("Ticket"), wxDefaultPosition,
                                   wxSize(m_iLabelLimit, -1)),
                  0, wxALIGN_CENTER_VERTICAL);
        // The header row mirrors a data row, so m_apColumnLabels[0] is the All label and ticket
        // column j is entry j.
        for (int j = 0; j <= m_iColumns; ++j) {
            auto* label =
                new wxStaticText(this, wxID_ANY, j == 0 ? _("All") : wxString::Format("%d", j),
                                 wxDefaultPosition, wxSize(j == 0 ? -1 : boxsize.GetWidth(), -1),
                                 wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
            m_apColumnLabels.push_back(label);
            grid->Add(label, keep);
            if (j == 0)
                grid->AddSpacer(5);
        }
    }
    m_apRowLabels.reserve(static_cast<size_t>(m_iRows));
    m_apAllBoxes.reserve(static_cast<size_t>(m_iRows));
    m_apCells.reserve(static_cast<size_t>(m_iRows * m_iColumns));
    // Row i's All box gets id ID_EMSEL_ALL + i, which oncheckbox turns back into the row by
    // subtraction.
    for (int i = 0; i < m_iRows; ++i) {
        auto* label = new wxStaticText(this, wxID_ANY, _("Ticket"), wxDefaultPosition,
                                       wxSize(m_iLabelLimit, -1), wxST_NO_AUTORESIZE);
        m_apRowLabels.push_back(label);
        grid->Add(label, wxSizerFlags().CenterVertical().ReserveSpaceEvenIfHidden());
        // Given their size, the hundreds of boxes need not each ask the toolkit for it.
        auto* all = new BmpCheckBox(this, ID_EMSEL_ALL + i, false, wxDefaultPosition, boxsize);
        m_apAllBoxes.push_back(all);
        grid->Add(all, keep);
        if (!cells)
            continue;
        grid->AddSpacer(5);
        for (int j = 0; j < m_iColumns; ++j) {
            // Cell ids run row by row: row i, column j gets ID_EMSEL_CELL + i * m_iColumns + j,
            // split again in oncheckbox by division and remainder.
            auto* cell = new BmpCheckBox(this, ID_EMSEL_CELL + i * m_iColumns + j, false,
                                         wxDefaultPosition, boxsize);
            m_apCells.push_back(cell);
            grid->Add(cell, keep);
        }
    }
    top->Add(grid, 0, wxLEFT | wxRIGHT, 10);

    const bool manytickets = m_iTickets > visibletickets;
    // Paging buttons are made only when needed; otherwise their pointers are not set here, and
    // showgrid and the paging code test them for null.
    if (manymarks || manytickets) {
        auto* paging = new wxBoxSizer(wxHORIZONTAL);
        auto pagebutton = [&](int id, const wxString& text, const wxString& tip) {
            auto* button = new wxButton(this, id, text);
            button->SetToolTip(tip);
            paging->Add(button, 0, wxRIGHT, 5);
            return button;
        };
        if (manymarks) {
            m_pUp = pagebutton(ID_EMSEL_UP, _("up"), _("shows previous extra marks"));
            m_pDown = pagebutton(ID_EMSEL_DOWN, _("down"), _("shows next extra marks"));
        }
        if (manytickets) {
            m_pPrevious =
                pagebutton(ID_EMSEL_PREVIOUSTICKETS, wxT("<<"), _("shows previous tickets"));
            m_pNext = pagebutton(ID_EMSEL_NEXTTICKETS, wxT(">>"), _("shows next tickets"));
        }
        top->Add(paging, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 10);
    m_pOk = new wxButton(this, ID_EMSEL_OK, _("* o&k *"));
    m_pOk->SetToolTip(m_bDefaults ? _("applies all changes, closes the window")
                                  : _("continues the printing process"));
    auto* cancel = new wxButton(this, ID_BUTTON_CANCEL, _("Cancel"));
    cancel->SetToolTip(m_bDefaults ? wxGetTranslation(strEscapeHelpS) : _("stops printing"));
    wxButton* reset = nullptr;
    if (!m_bDefaults) {
        reset = new wxButton(this, ID_EMSEL_DEFAULT, _("&default"));
        reset->SetToolTip(_("resets all extra marks to the default values"));
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pOk, 0, wxRIGHT, 5);
    // The sizer holding only ok is placed on its own row, and a fresh sizer is started for cancel
    // and reset.
    if (!m_bDefaults && m_iTickets == 1) {
        // One column of boxes makes a narrow window: the other two buttons go below.
        top->Add(buttons, 0, wxLEFT | wxRIGHT, 10);
        buttons = new wxBoxSizer(wxHORIZONTAL);
        top->AddSpacer(5);
    }
    buttons->Add(cancel, 0, wxRIGHT, 5);
    if (reset)
        buttons->Add(reset, 0, wxRIGHT, 5);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    Bind(wxEVT_COMBOBOX, &ExtraMarksSelectionDialog::ongroupchoice, this, ID_EMSEL_GROUP);
    Bind(wxEVT_COMBOBOX_DROPDOWN, &ExtraMarksSelectionDialog::onlistshown, this, ID_EMSEL_GROUP);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &ExtraMarksSelectionDialog::onlisthidden, this, ID_EMSEL_GROUP);
    // Bound without an id, so every button and box click reaches onbutton, which skips the ids it
    // does not know.
    Bind(wxEVT_BUTTON, &ExtraMarksSelectionDialog::onbutton, this);
    Bind(wxEVT_CHAR_HOOK, &ExtraMarksSelectionDialog::oncharhook, this);

    // Every row and column is shown while the window takes its size.
    resetstates();
    // Sizing happens before the first show, while showgrid gives rows without a mark a one-space
    // label rather than hiding them.
    SetSizerAndFit(top);
    // Only the printing dialog is centred; in the defaults mode Show moves the dialog to the
    // requested position.
    if (!m_bDefaults)
        CentreOnParent();
    m_pOk->SetFocus();
    m_pOk->SetDefault();
}

ExtraMarksSelectionDialog::~ExtraMarksSelectionDialog() = default;

// Returns null for a column beyond the labels, as in the single-ticket layout, where none exist.
wxStaticText* ExtraMarksSelectionDialog::getcolumnlabel(int column) const {
    return column < static_cast<int>(m_apColumnLabels.size())
               ? m_apColumnLabels[static_cast<size_t>(column)]
               : nullptr;
}

// Cells are stored row by row, so the index is row * m_iColumns + column; with no cells every
// index is out of range and null is returned.
BmpCheckBox* ExtraMarksSelectionDialog::getcell(int row, int column) const {
    const size_t index = static_cast<size_t>(row * m_iColumns + column);
    return index < m_apCells.size() ? m_apCells[index] : nullptr;
}

// The paging and ok buttons come from their members, null when not created; any other id is looked
// up among the dialog's children and gives null when it is not a button.
wxButton* ExtraMarksSelectionDialog::getbutton(int id) const {
    switch (id) {
    case ID_EMSEL_UP:
        return m_pUp;
    case ID_EMSEL_DOWN:
        return m_pDown;
    case ID_EMSEL_PREVIOUSTICKETS:
        return m_pPrevious;
    case ID_EMSEL_NEXTTICKETS:
        return m_pNext;
    case ID_EMSEL_OK:
        return m_pOk;
    default:
        return dynamic_cast<wxButton*>(FindWindow(id));
    }
}

// Maps a grid row to the mark shown there by adding the page offset: with m_iFirstMark 10, row 2
// is mark 12 of the current group.
ExtraMark* ExtraMarksSelectionDialog::markofrow(int row) const {
    return existsmark(row) ? (*m_pMarks)[static_cast<size_t>(m_iFirstMark + row)].get() : nullptr;
}

// Used at construction and by the reset button; it leaves the group list's selection alone, so the
// reset button sets entry 0 itself beforehand.
void ExtraMarksSelectionDialog::resetstates() {
    EMG_resetdlgemall(m_aWorkingGroups);
    m_iGroup = 0;
    m_pMarks = m_aWorkingGroups.empty() ? nullptr : &m_aWorkingGroups[0]->m_aMarks;
    m_iMarks = m_pMarks ? static_cast<int>(m_pMarks->size()) : 0;
    m_iFirstMark = m_iFirstTicket = 0;
    EMG_resetdlgem(m_aWorkingGroups);
    showgrid(true);
}

// The move is queued with CallAfter so it runs after the window is mapped, and only when this call
// changed visibility and a position was given.
bool ExtraMarksSelectionDialog::Show(bool show) {
    const bool changed = MyDialog::Show(show);
    // Window managers centre a dialog on its parent when it maps; the format editor's dialog
    // belongs beside the drawing.
    if (show && changed && m_requestedPosition != wxDefaultPosition)
        CallAfter([this] { Move(m_requestedPosition); });
    // From the first show on, showgrid loads the box values, which it skips before.
    if (show) {
        m_bNotYetShown = false;
        EMG_resetdlgem(m_aWorkingGroups);
        showgrid(true);
    }
    return changed;
}

// Writes the visible cells into the ticket states of the marks they show, offset by
// m_iFirstTicket; the All boxes are not read. Nothing is stored without cells, as in the
// single-ticket layout, or without a group.
void ExtraMarksSelectionDialog::storegridstates() {
    if (m_apCells.empty() || !m_pMarks)
        return;
    for (int i = 0; i < m_iRows; ++i) {
        ExtraMark* mark = markofrow(i);
        if (!mark || !mark->m_pTicketStates)
            continue;
        for (int j = 0; j < m_iColumns; ++j)
            if (existsticket(j))
                mark->m_pTicketStates[m_iFirstTicket + j] = getcell(i, j)->m_bState ? 1 : 0;
    }
}

// Cuts characters from the end until the text fits m_iLabelLimit, then drops two more for the
// ellipsis: a name that first fits as "Seat reserv" becomes "Seat rese...". A name that already
// fits is returned unchanged.
wxString ExtraMarksSelectionDialog::fitlabel(const wxString& name) const {
    wxString label = name;
    bool shortened = false;
    while (!label.empty() && GetTextExtent(label).GetWidth() > m_iLabelLimit) {
        label.RemoveLast();
        shortened = true;
    }
    if (shortened) {
        label.RemoveLast(std::min<size_t>(2, label.length()));
        label += wxT("...");
    }
    return label;
}

// Redraws only what changed: row labels when the mark page differs from the one last shown, column
// labels when the ticket page does, and the boxes on every call once the dialog has been shown.
// Setting m_iShownMark or m_iShownTicket to -1 forces the first two.
void ExtraMarksSelectionDialog::showgrid(bool store) {
    if (m_pMarks && m_iFirstMark != m_iShownMark) {
        m_pGroupLabel->SetLabel(wxString::Format(_("&Group %u/%u"),
                                                 static_cast<unsigned>(m_iGroup + 1),
                                                 static_cast<unsigned>(m_aWorkingGroups.size())));
        for (int i = 0; i < m_iRows; ++i) {
            wxStaticText* label = m_apRowLabels[static_cast<size_t>(i)];
            if (ExtraMark* mark = markofrow(i)) {
                // The fitted label is cached on the mark and reused on later pages until the flag
                // is cleared.
                if (!mark->m_ucDisplayLabelDone) {
                    mark->m_strDisplayLabel = fitlabel(mark->m_strName);
                    mark->m_ucDisplayLabelDone = 1;
                }
                // The name as written: its "&" marks no key.
                label->SetLabelText(mark->m_strDisplayLabel);
                label->SetToolTip(mark->m_strName != mark->m_strDisplayLabel ? mark->m_strName
                                                                             : wxString());
                label->Show();
            } else if (m_bNotYetShown) {
                label->SetLabelText(wxT(" "));
            } else {
                label->SetLabelText(wxString());
                label->SetToolTip(wxString());
                label->Hide();
            }
        }
        if (m_pUp)
            m_pUp->Enable(m_iFirstMark > 0);
        // Down stays enabled while a later page holds marks: with 25 marks and pages of, say, 10,
        // first marks 0 and 10 allow it and 20 does not.
        if (m_pDown)
            m_pDown->Enable(m_iFirstMark + visiblemarks < m_iMarks);
    }
    if (m_iFirstTicket != m_iShownTicket && !m_apColumnLabels.empty()) {
        for (int j = 1; j <= m_iColumns; ++j) {
            wxStaticText* label = m_apColumnLabels[static_cast<size_t>(j)];
            if (existsticket(j - 1)) {
                // Ticket numbers count from one: with m_iFirstTicket 10, column 1 shows 11.
                label->SetLabel(wxString::Format("%d", m_iFirstTicket + j));
                label->Show();
            } else {
                label->SetLabel(wxString());
                label->Hide();
            }
        }
        if (m_pPrevious)
            m_pPrevious->Enable(m_iFirstTicket > 0);
        if (m_pNext)
            m_pNext->Enable(m_iFirstTicket + visibletickets < m_iTickets);
    }
    if (!m_bNotYetShown) {
        // Without cells only the All boxes are loaded.
        const int cellcolumns = m_apCells.empty() ? 0 : m_iColumns;
        for (int i = 0; i < m_iRows; ++i) {
            ExtraMark* mark = markofrow(i);
            BmpCheckBox* all = m_apAllBoxes[static_cast<size_t>(i)];
            if (mark)
                all->SetValue(mark->m_ucCurrentState != 0);
            all->Show(mark != nullptr);
            for (int j = 0; j < cellcolumns; ++j) {
                BmpCheckBox* cell = getcell(i, j);
                // A mark without a ticket-state array shows no cells at all.
                const bool shown = mark && existsticket(j) && mark->m_pTicketStates;
                if (shown)
                    cell->SetValue(mark->m_pTicketStates[m_iFirstTicket + j] != 0);
                cell->Show(shown);
            }
        }
    }
    m_iShownMark = m_iFirstMark;
    m_iShownTicket = m_iFirstTicket;
    if (store)
        storegridstates();
}

// Stores the cells of the group being left, so its per-ticket choices are kept, then shows the new
// group from its first page; the -1 values force labels and columns to be redrawn. Without a valid
// selection only the store happens.
void ExtraMarksSelectionDialog::doemchoicegroup() {
    storegridstates();
    const int selection = m_pGroupChoice->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(m_aWorkingGroups.size()))
        return;
    m_iGroup = selection;
    m_pMarks = &m_aWorkingGroups[static_cast<size_t>(m_iGroup)]->m_aMarks;
    m_iMarks = static_cast<int>(m_pMarks->size());
    m_iFirstMark = m_iFirstTicket = 0;
    m_iShownMark = m_iShownTicket = -1;
    showgrid(true);
    // In the defaults mode the document's display is refreshed after each change of the working
    // groups.
    if (m_bDefaults && m_pDocument)
        m_pDocument->refreshdisplay();
}

// The grid is stored first, because cell clicks in a group without only-one live only in the boxes
// until then. Outside the defaults mode nothing is copied back here.
void ExtraMarksSelectionDialog::confirm() {
    storegridstates();
    if (m_bDefaults) {
        EMG_resetdefault(m_aWorkingGroups);
        if (m_pGroups)
            set_em_g_array(*m_pGroups, m_aWorkingGroups);
    }
    endmodal(this, 1);
}

// Choosing the group already shown does nothing, so its page position stays.
void ExtraMarksSelectionDialog::ongroupchoice(wxCommandEvent&) {
    if (m_pGroupChoice->GetSelection() != m_iGroup)
        doemchoicegroup();
}

// Records that the drop-down is open; Skip lets the combo box handle the event as usual.
void ExtraMarksSelectionDialog::onlistshown(wxCommandEvent& event) {
    m_bListShown = true;
    event.Skip();
}

void ExtraMarksSelectionDialog::onlisthidden(wxCommandEvent& event) {
    m_bListShown = false;
    event.Skip();
}

// The first mark is clamped to existing marks. At either end, focus moves to the opposite button,
// since showgrid has just disabled the one pressed: with 25 marks and pages of 10, down from 10
// reaches 20, 20 + 10 >= 25, so up takes the focus.
void ExtraMarksSelectionDialog::pagemarks(int step) {
    storegridstates();
    m_iFirstMark = std::clamp(m_iFirstMark + step, 0, std::max(0, m_iMarks - 1));
    showgrid(true);
    if (step < 0 && m_iFirstMark == 0 && m_pDown)
        m_pDown->SetFocus();
    else if (step > 0 && m_iFirstMark + visiblemarks >= m_iMarks && m_pUp)
        m_pUp->SetFocus();
}

// Works like pagemarks over the ticket columns, moving focus to the opposite button at either end.
void ExtraMarksSelectionDialog::pagetickets(int step) {
    storegridstates();
    m_iFirstTicket = std::clamp(m_iFirstTicket + step, 0, std::max(0, m_iTickets - 1));
    showgrid(true);
    if (step < 0 && m_iFirstTicket == 0 && m_pNext)
        m_pNext->SetFocus();
    else if (step > 0 && m_iFirstTicket + visibletickets >= m_iTickets && m_pPrevious)
        m_pPrevious->SetFocus();
}

void ExtraMarksSelectionDialog::onbutton(wxCommandEvent& event) {
    switch (const int id = event.GetId()) {
    case ID_EMSEL_OK:
        confirm();
        break;
    case ID_BUTTON_CANCEL:
        endmodal(this, -1);
        break;
    // Switching to the first group lets doemchoicegroup store the grid of the group being left
    // before resetstates resets the states and the view.
    case ID_EMSEL_DEFAULT:
        if (!m_aWorkingGroups.empty()) {
            m_pGroupChoice->SetSelection(0);
            doemchoicegroup();
        }
        resetstates();
        m_pOk->SetFocus();
        break;
    case ID_EMSEL_UP:
        pagemarks(-visiblemarks);
        break;
    case ID_EMSEL_DOWN:
        pagemarks(visiblemarks);
        break;
    case ID_EMSEL_PREVIOUSTICKETS:
        pagetickets(-visibletickets);
        break;
    case ID_EMSEL_NEXTTICKETS:
        pagetickets(visibletickets);
        break;
    default:
        // All box ids start at ID_EMSEL_ALL and cell ids end at the last cell, so one range covers
        // both; other ids go on to normal handling.
        if (id >= ID_EMSEL_ALL && id < ID_EMSEL_CELL + m_iRows * m_iColumns)
            oncheckbox(id);
        else
            event.Skip();
    }
}

void ExtraMarksSelectionDialog::oncheckbox(int id) {
    if (!m_pMarks)
        return;
    ExtraMarkGroup& group = *m_aWorkingGroups[static_cast<size_t>(m_iGroup)];
    // An All box: visible cells are stored first, then the toggled value becomes the mark's
    // current state and fillticketstates spreads it over the tickets; in an only-one group every
    // other mark is cleared first.
    if (id < ID_EMSEL_CELL) {
        const int row = id - ID_EMSEL_ALL;
        ExtraMark* mark = markofrow(row);
        if (!mark)
            return;
        // Choices made cell by cell for other marks stay: they are taken over before the
        // column sets this mark (or, in an only-one group, the group) for every ticket.
        storegridstates();
        BmpCheckBox* box = m_apAllBoxes[static_cast<size_t>(row)];
        box->togglecheck();
        if (group.m_ucOnlyOne)
            for (auto& other : group.m_aMarks)
                other->m_ucCurrentState = 0;
        mark->m_ucCurrentState = box->m_bState ? 1 : 0;
        if (group.m_ucOnlyOne)
            group.fillticketstates();
        else
            mark->fillticketstates();
        showgrid(true);
    } else {
        // A cell: with 5 columns, index 12 is row 2, column 2.
        const int index = id - ID_EMSEL_CELL;
        const int row = index / m_iColumns;
        const int column = index % m_iColumns;
        ExtraMark* mark = markofrow(row);
        BmpCheckBox* cell = getcell(row, column);
        if (!mark || !cell || !existsticket(column))
            return;
        cell->togglecheck();
        // In an only-one group the ticket is cleared for every mark before this mark takes the
        // cell's value, and the grid is redrawn to show the others cleared; otherwise the value
        // stays in the box until the next storegridstates.
        if (group.m_ucOnlyOne) {
            const int ticket = m_iFirstTicket + column;
            for (auto& other : group.m_aMarks)
                if (other->m_pTicketStates)
                    other->m_pTicketStates[ticket] = 0;
            if (mark->m_pTicketStates)
                mark->m_pTicketStates[ticket] = cell->m_bState ? 1 : 0;
            showgrid(true);
        }
    }
    if (m_bDefaults && m_pDocument)
        m_pDocument->refreshdisplay();
}

// Enter on a focused check box confirms unless a menu is open; F1 opens the extra marks help,
// Ctrl+W cancels with -1, and every other key goes on to normal handling.
void ExtraMarksSelectionDialog::oncharhook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !MenuLoopWatch::m_menuisopen) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && focus->GetName() == wxT("BmpCheckBox")) {
            confirm();
            return;
        }
    }
    if (key == WXK_F1 && modifiers == wxMOD_NONE) {
        if (CmnApp* app = getcmnapp())
            app->ShowHelp(wxT("Extra Marks"));
        return;
    }
    if (modifiers == wxMOD_CONTROL && (key == 'W' || key == 'w')) {
        endmodal(this, -1);
        return;
    }
    event.Skip();
}
