/*
 * Draws a ticket format in the format editor and prints its test page. OnCreate ties the view to
 * the main frame's format editor: the editor's panel gets this view, and the document's command
 * processor gets the editor's Edit menu. OnClose undoes these ties, but only after the document
 * has agreed to close. OnDraw passes the document's values, the display mode and a text-measuring
 * function to layoutformat, then draws the frames, lines and texts that come back; in mode 0 it
 * also hands the hit areas to the panel. Printing goes through TicketFormatPrintout, which asks
 * the view to paint the format on one page as a real ticket.
 */
#include "ticketformatview.h"

#include "cmnapp.h"
#include "commandids.h"
#include "docmanager.h"
#include "extramarksselection.h"
#include "formateditor.h"
#include "formatlayout.h"
#include "framemanager.h"
#include "mainframe.h"
#include "modalsafety.h"
#include "printrange.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "ticketdrawing.h"
#include "ticketformatdocument.h"
#include "ticketprinting.h"

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(TicketFormatView, wxView);

BEGIN_EVENT_TABLE(TicketFormatView, wxView)
EVT_MENU(ID_FE_TESTPRINT, TicketFormatView::onprint)
EVT_MENU(ID_FE_TESTPRINTPREVIEW, TicketFormatView::onprintpreview)
END_EVENT_TABLE()

namespace {

// Kept from one drawing to the next and across documents, so that the ticket stays where it was
// while a dialog hides the header.
FormatTicketTop s_tickettop;

// True means a decimal point. Only an application whose options ask for a decimal comma makes it
// false, so with no application it is true.
bool usepoint() {
    CmnApp* app = getcmnapp();
    return !(app && app->options().bDecimalComma);
}

// Black, and any ink not listed here, falls through to black.
wxColour colourof(FormatInk ink) {
    switch (ink) {
    case FormatInk::Blue:
        return *wxBLUE;
    case FormatInk::Green:
        return wxColour(0, 160, 0);
    case FormatInk::Red:
        return *wxRED;
    case FormatInk::LightGrey:
        return *wxLIGHT_GREY;
    case FormatInk::Violet:
        return wxColour(238, 130, 238);
    case FormatInk::Black:
        break;
    }
    return *wxBLACK;
}

// A point size, when set, wins over a pixel height and starts from the normal font, not from base.
// For example, numberpoints 9 gives the normal font at 9 pt whatever pixelheight holds. With
// neither set, base comes back unchanged.
wxFont fontof(const wxFont& base, const FormatFont& how) {
    if (how.numberpoints > 0) {
        wxFont font = *wxNORMAL_FONT;
        font.SetPointSize(how.numberpoints);
        return font;
    }
    if (how.pixelheight > 0) {
        wxFont font = base;
        font.SetPixelSize(wxSize(0, how.pixelheight));
        return font;
    }
    return base;
}

// The lines of one ink in one stroke: the editor redraws hundreds of marks after every change,
// which the toolkit strokes far quicker as one path than line by line.
void strokelines(wxDC& dc, wxPen& pen, const std::vector<FormatLine>& lines) {
    // Only consecutive lines of one ink form a run, so drawing order is kept. Inks Blue, Blue,
    // Red, Blue give three runs, of 2, 1 and 1 lines.
    std::vector<wxPoint2DDouble> begins, ends;
    for (size_t i = 0; i < lines.size();) {
        size_t next = i;
        while (next < lines.size() && lines[next].ink == lines[i].ink)
            ++next;
        pen.SetColour(colourof(lines[i].ink));
        dc.SetPen(pen);
        // A DC without a graphics context draws the run line by line with the same pen.
        if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
            begins.clear();
            ends.clear();
            for (size_t j = i; j < next; ++j) {
                begins.emplace_back(lines[j].x1, lines[j].y1);
                ends.emplace_back(lines[j].x2, lines[j].y2);
            }
            gc->SetPen(pen);
            gc->StrokeLines(begins.size(), begins.data(), ends.data());
        } else {
            for (size_t j = i; j < next; ++j)
                dc.DrawLine(lines[j].x1, lines[j].y1, lines[j].x2, lines[j].y2);
        }
        i = next;
    }
}

} // namespace

// Gives 0 when there is no application.
int currentnotation() {
    CmnApp* app = getcmnapp();
    return app ? app->options().iNotation : 0;
}

TicketFormatDocument* TicketFormatView::format() const {
    return dynamic_cast<TicketFormatDocument*>(GetDocument());
}

// Without a format editor the view still activates and logs, but it gets no frame and no Edit
// menu.
bool TicketFormatView::OnCreate(wxDocument* document, long) {
    MainFrame* main = GetMainFrame();
    m_pEditor = main ? dynamic_cast<FormatEditor*>(main->m_pFormatEditor) : nullptr;
    if (m_pEditor) {
        SetFrame(m_pEditor);
        m_pEditor->getpanel()->setview(this);
    }
    Activate(true);
    // Initialize runs after SetEditMenu so that the undo and redo items of that menu match the
    // fresh history.
    if (m_pEditor && document->GetCommandProcessor()) {
        document->GetCommandProcessor()->SetEditMenu(m_pEditor->geteditmenu());
        document->GetCommandProcessor()->Initialize();
    }
    if (document->GetFilename().empty())
        logmessage(_("New format document created"));
    else
        logmessage(_("Format file %s opened for editing"), document->GetFilename());
    return true;
}

// The title reads "Format Editor - <name>", and the window menus are rebuilt so they list the new
// name.
void TicketFormatView::OnChangeFilename() {
    if (!m_pEditor || !GetDocument())
        return;
    m_pEditor->SetTitle(
        wxString::Format(wxT("%s - %s"), _("Format Editor"), GetDocument()->GetUserReadableName()));
    if (CmnApp* app = getcmnapp())
        if (FrameManager* frames = app->getframemanager())
            frames->updatewindowmenus(0);
}

void TicketFormatView::OnUpdate(wxView*, wxObject*) {
    if (m_pEditor)
        m_pEditor->getpanel()->Refresh(true);
}

// If the document refuses to close, the view returns false and stays attached. The editor asks
// about the print format only for a document saved while open.
bool TicketFormatView::OnClose(bool) {
    TicketFormatDocument* document = format();
    if (document && !document->Close())
        return false;
    if (m_pEditor) {
        if (document && document->wassaved())
            m_pEditor->askforprintformat(document->GetFilename());
        TicketDrawingPanel* panel = m_pEditor->getpanel();
        panel->clearhits();
        panel->setview(nullptr);
        panel->Refresh(true);
        m_pEditor->SetTitle(wxGetTranslation(strFeFrameTitle));
        m_pEditor = nullptr;
    }
    SetFrame(nullptr);
    Activate(false);
    if (CmnApp* app = getcmnapp())
        if (FrameManager* frames = app->getframemanager())
            frames->updatewindowmenus(0);
    return true;
}

// Texts use the small font enlarged by 2 points; the measure function changes the DC's font, which
// is reset after the texts are drawn.
void TicketFormatView::OnDraw(wxDC* pdc) {
    TicketFormatDocument* f = format();
    if (!f || !pdc)
        return;
    wxDC& dc = *pdc;
    wxFont font = *wxSMALL_FONT;
    font.SetPointSize(font.GetPointSize() + 2);
    font.SetStyle(wxFONTSTYLE_NORMAL);
    dc.SetFont(font);

    FormatLayoutInput input;
    input.format = f;
    input.mode = f->getdisplay();
    input.notation = currentnotation();
    input.decimalpoint = usepoint();
    // Mode 1 takes the group and mark from the extra marks editor. Mode 2 takes only the group,
    // from the selection dialog's group list.
    if (input.mode == 1 && m_pEditor && m_pEditor->m_pExtraMarksEditor) {
        input.selectedgroup = m_pEditor->m_pExtraMarksEditor->m_iGroup;
        input.selectedmark = m_pEditor->m_pExtraMarksEditor->m_iMark;
    } else if (input.mode == 2 && m_pEditor && m_pEditor->m_pSelectionDialog) {
        input.selectedgroup = m_pEditor->m_pSelectionDialog->getgroupchoice()->GetSelection();
    }
    input.charheight = dc.GetCharHeight();
    input.measure = [&](const wxString& text, const FormatFont& how) {
        dc.SetFont(fontof(font, how));
        const wxSize extent = dc.GetTextExtent(text);
        return FormatSize{extent.x, extent.y};
    };
    const FormatLayout layout = layoutformat(input, s_tickettop);
    // Keeps the layout's anchor on the document, where code that holds only the document can read
    // it.
    f->m_dialogAnchor = wxPoint(layout.anchorx, layout.anchory);

    // Frames and lines share one pen of width 2; strokelines recolours it for each ink.
    wxPen pen = dc.GetPen();
    pen.SetWidth(2);
    pen.SetColour(*wxBLACK);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const FormatRect& frame : layout.frames)
        dc.DrawRectangle(frame.x, frame.y, frame.width, frame.height);
    strokelines(dc, pen, layout.lines);
    for (const FormatText& text : layout.texts) {
        dc.SetFont(fontof(font, text.font));
        dc.SetTextForeground(colourof(text.ink));
        dc.DrawText(text.text, text.rect.x, text.rect.y);
    }
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);

    // Hit areas are set only in mode 0, and the whole-format fit happens only there, on the first
    // such draw.
    if (input.mode == 0 && m_pEditor) {
        m_pEditor->getpanel()->sethits(layout.hits);
        if (m_bFirstDraw) {
            m_bFirstDraw = false;
            // The editor opens at a fixed size, too small for the texts of the dimensions in
            // most languages: the format opens whole, with the room left of the ticket beside it.
            const FormatSize extent = layoutextent(layout);
            m_pEditor->showwhole(wxSize(extent.width, extent.height) + wxSize(20, 20));
        }
    }
}

wxPrintout* TicketFormatView::OnCreatePrintout() {
    return new TicketFormatPrintout(this);
}

// Both line counts take m_iLines, so the test print shows every line of the ticket.
void TicketFormatView::drawtestprint(wxDC* dc) {
    TicketFormatDocument* f = format();
    if (!f || !dc)
        return;
    TicketInput input;
    input.format = f;
    input.linesperticket = f->m_iLines;
    input.displayedlines = f->m_iLines;
    input.matchrows = f->m_iMatches;
    input.extramarks = f->m_pDisplayGroups;
    input.numbering = f->m_pDisplayNumbering;
    TicketDrawing drawing;
    paintqpx(input, drawing);
    drawticketdrawing(*dc, drawing);
}

// A print already running, or a view with no editor, makes the command do nothing.
void TicketFormatView::onprint(wxCommandEvent& event) {
    if (m_bGuard || !m_pEditor)
        return;
    // The print dialog runs the event loop, in which the format may close.
    WeakScopedGuard<TicketFormatView> guard(this, &TicketFormatView::m_bGuard);
    m_pEditor->getformatmanager()->OnPrint(event);
}

// A preview also needs the view's document; the guard blocks a second preview request while one is
// being opened.
void TicketFormatView::onprintpreview(wxCommandEvent& event) {
    if (m_bGuard || !m_pEditor || !format())
        return;
    ScopedGuard guard(m_bGuard);
    // The manager raises the format's open preview or opens one, which registers itself with
    // the format and leaves it again as it closes.
    m_pEditor->getformatmanager()->onprintpreview(event);
}

TicketFormatPrintout::TicketFormatPrintout(TicketFormatView* view)
    : wxPrintout(_("Testprint")), m_pView(view) {}

// The test print is always exactly page 1.
void TicketFormatPrintout::GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) {
    *minpage = *frompage = 1;
    *maxpage = *topage = 1;
}

void TicketFormatPrintout::OnPreparePrinting() {
    cancelemptypagerange(*this);
}

// Returns false for any page but 1, for a view that no longer exists, or when the page cannot be
// prepared.
bool TicketFormatPrintout::OnPrintPage(int page) {
    // As the tickets themselves, so that the test print shows where the marks will land.
    if (page != 1 || !m_pView || !prepareticketpage(*this))
        return false;
    m_pView->drawtestprint(GetDC());
    return true;
}
