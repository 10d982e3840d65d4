/*
 * Draws a pools document as a table of tickets and prints either that table or the tickets
 * themselves on a ticket format. drawcontents is the entry for every drawing. Without a device
 * context it only asks the canvas to repaint; while the app's printing-tickets flag is set it
 * hands the page to drawticket; otherwise drawtable redoes the layout if m_paging.m_bLayout asks
 * for it, places the label column and offset, builds shortened labels, has drawoneticket draw each
 * ticket, and adds the legend and the frame's size. The menu handlers change the display mode, the
 * distribution or the paging, mark the layout stale where needed and refresh; drawtable clears
 * m_bLayout when it is done.
 */
#include "poolsview.h"
#include "commandids.h"

#include "dialoglabels.h"
#include "extramarksselection.h"
#include "formateditor.h"
#include "framemanager.h"
#include "mainframe.h"
#include "numbers.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "ticketdrawing.h"
#include "ticketformatdocument.h"
#include "ticketprinting.h"
#include "tipgeometry.h"
#include "tipmask.h"
#include "viewprintout.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>

// Registers the class with wxWidgets' run-time type information, so the document template can
// create views of it by class.
wxIMPLEMENT_DYNAMIC_CLASS(PoolsView, CmnView);

// The update-UI range covers every id from ID_TIPSNORMAL to ID_PREVIOUSLINE, so the commands
// between them must keep consecutive ids; every update event goes to onupdatecommand, which both
// enables and checks.
BEGIN_EVENT_TABLE(PoolsView, CmnView)
EVT_MENU(ID_TIPSNORMAL, PoolsView::ondisplaytipsnormal)
EVT_MENU(ID_TIPSCOLOURED, PoolsView::ondisplaytipscoloured)
EVT_MENU(ID_FAVOURITESNORMAL, PoolsView::ondisplayfavouritesnormal)
EVT_MENU(ID_FAVOURITESCOLOURED, PoolsView::ondisplayfavouritescoloured)
EVT_MENU(ID_CURRENTDISTRIBUTION, PoolsView::oncurrentdistribution)
EVT_MENU(ID_COMPLETEDISTRIBUTION, PoolsView::oncompletedistribution)
EVT_MENU(ID_NEXTTICKET, PoolsView::onnextticket)
EVT_MENU(ID_PREVIOUSTICKET, PoolsView::onpreviousticket)
EVT_MENU(ID_LASTTICKET, PoolsView::onlastticket)
EVT_MENU(ID_FIRSTTICKET, PoolsView::onfirstticket)
EVT_MENU(ID_NEXTLINE, PoolsView::onnextline)
EVT_MENU(ID_PREVIOUSLINE, PoolsView::onpreviousline)
EVT_MENU(ID_STOPHIGHLIGHTING, PoolsView::onstophighlighting)
EVT_MENU(ID_PRINTTICKETS, PoolsView::printtickets)
EVT_UPDATE_UI(ID_PRINTTICKETS, PoolsView::onupdatecommand)
EVT_UPDATE_UI_RANGE(ID_TIPSNORMAL, ID_PREVIOUSLINE, PoolsView::onupdatecommand)
EVT_UPDATE_UI(ID_STOPHIGHLIGHTING, PoolsView::onupdatecommand)
EVT_UPDATE_UI(ID_SAVEASTEXTFILE, PoolsView::onupdatecommand)
END_EVENT_TABLE()

wxPrintout* PoolsView::OnCreatePrintout() {
    // Ticket printing uses the same print command: printtickets issues ID_FILE_PRINT with the
    // app's printing-tickets flag set, and drawcontents reads that flag when it is given a page.
    return new DistributionPrintout(this);
}

namespace {

// The title is measured once; wider than this, the fonts are larger than the table was made
// for, and every horizontal position grows with them.
constexpr int kTitleWidthLimit = 293;
// The zoom is the title's width against this base: a title 320 pixels wide gives 320 * 100 / 267 =
// 119; a title of 293 pixels or less keeps the zoom at 100.
constexpr int kTitleWidthBase = 267;
// Width of the label column in unscaled units; the result column and the first tip column follow
// 45 and 90 units to its right.
constexpr int kDefaultLabelColumn = 180;
// Size of one tip picture; in coloured mode the frame around the highlighted line is built from
// it, 3 pixels larger on each side.
constexpr int kTipPictureWidth = 15;
constexpr int kTipPictureHeight = 17;

// Marks the value row the document is sorted by, to the left of its label.
const wxChar kRightArrow = 0x2192;
// Stands for a filter result that is not known, both in a line's cell and in the filter row's
// count.
const wxChar kLozenge = 0x25CA;

// The labels of the four value rows: as start-up translated them, or translated now where
// start-up has not filled them.
wxString valuelabel(int row) {
    // wxTRANSLATE only marks the texts for extraction; they are translated when a label is asked
    // for. row must lie in 0..3.
    static const char* const labels[4] = {
        wxTRANSLATE("Correct Tips"), wxTRANSLATE("Correct Tips incl. Interim Results"),
        wxTRANSLATE("Potentially Correct Tips incl. Interim Results"),
        wxTRANSLATE("Potentially Correct Tips")};
    return astrSortCorrectSub[row].empty() ? wxGetTranslation(labels[row])
                                           : astrSortCorrectSub[row];
}

// The app's options, or default options when no app exists, so drawing works without one.
AppOptions defaultoptions() {
    CmnApp* app = getcmnapp();
    return app ? app->options() : AppOptions();
}

} // namespace

// Where things go on one kind of output. Horizontal positions are unscaled and grow with the
// zoom; those right of the label column also move by the horizontal offset.
struct PoolsView::Geometry {
    // Set on paper: tip pictures give way to letters, colours to black, the highlight disappears.
    bool printing = false;
    bool hastips = false;
    bool coloured = false; // pictures instead of letters: the screen only
    bool favourites = false;
    bool current = true;
    bool linesremoved = false;
    bool decimalpoint = false; // "." groups thousands
    // Bits 1, 2, 4 and 8 enable the four value rows, 16 to 256 (16 << kind) the five condition
    // rows, and 512 the legend.
    int display = 0;           // the display-contents bits
    // Clamped to 0 or 1; each style owns a block of 65 tip pictures.
    int style = 0;             // colour style of the tip pictures
    int points = 12;
    // Horizontal distance from one line's column to the next, in unscaled units; 16 on paper when
    // a ticket has more than 12 lines.
    int pitch = 18;
    int pairgap = 12; // after every second line: the table's point size, whatever the font's
    // Left margin in pixels, added after scaling; 20 on paper.
    int margin = 0;
    int titley = 25;
    int headery = 52;
    int firstrowy = 79;
    // Vertical distance between match rows; a further groupgap follows every third row.
    int rowpitch = 17;
    int groupgap = 10;
    int summarypitch = 14;
    int zoom = 100;
    int offset = 0;
    int c1 = 225;
    int c2 = 270;
    int matches = 0;
    int linesperticket = 1;
    int displayedlines = 0;
    int rowlimit = 0; // rows the document can answer for now
    // Passed to getlineatrow to find which line of the document stands in a displayed row.
    int sortkey = 12;
    // The line shown enlarged; -2 on paper, so no line ever matches.
    int highlighted = -2;
    // Indices 0 to 2 are the tips, 3 to 5 the favourite kinds, as kindof in drawoneticket picks
    // them.
    wxString tiplabels[6];

    // Example: margin 20, zoom 120, unscaled 35 give 20 + 42 = 62.
    int x(int unscaled) const { return margin + unscaled * zoom / 100; }
    int xr(int unscaled) const { return x(unscaled) + offset; }
    // Example: row 4 with the screen values stands at 79 + 4 * 17 + 1 * 10 = 157.
    int rowy(int row) const { return firstrowy + row * rowpitch + row / 3 * groupgap; }
    // Column of the k-th line of a ticket: pairs of lines stand together.
    int cellx(int k) const { return xr(c2 + k * pitch + k / 2 * pairgap); }
    // Paper prints every coloured text in black.
    wxColour screencolour(const wxColour& colour) const { return printing ? *wxBLACK : colour; }
    // Groups the thousands as the decimalpoint option chooses.
    wxString number(int value) const { return int32tostring(value, decimalpoint, false); }
};

// What drawoneticket reports: the counts of value and condition rows go into the paper's ticket
// height, and bottom fixes the distance between tickets.
struct PoolsView::TicketRows {
    int valuerows = 0;
    int conditionrows = 0;
    int bottom = 0; // top of the last row drawn
};

PoolsView::PoolsView() = default;

// Null while the view belongs to a document of another type; every caller checks for it.
PoolsDocument* PoolsView::getpoolsdocument() const {
    return dynamic_cast<PoolsDocument*>(GetDocument());
}

// The display mode comes from the options; a legend font size of -1 makes drawlegend measure it
// again, and the current distribution is checked in the menu to match m_bCurrentDistribution.
bool PoolsView::OnCreate(wxDocument* document, long flags) {
    if (!CmnView::OnCreate(document, flags))
        return false;
    takedisplaymode();
    m_iLegendFontSize = -1;
    m_bCurrentDistribution = true;
    if (wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame()))
        if (wxMenuBar* bar = frame->GetMenuBar())
            if (wxMenuItem* item = bar->FindItem(ID_CURRENTDISTRIBUTION))
                item->Check(true);
    return true;
}

// Reads favourites and coloured from the options and checks the one radio item of the four that
// stands for the pair.
void PoolsView::takedisplaymode() {
    const AppOptions options = defaultoptions();
    m_bFavourites = options.bReprFavourites;
    m_bColoured = options.bReprColoured;
    if (wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame()))
        if (wxMenuBar* bar = frame->GetMenuBar())
            if (wxMenuItem* item = bar->FindItem(getdisplaymodeid()))
                item->Check(true);
}

int PoolsView::getdisplaymodeid() const {
    // Example: favourites in colour gives ID_TIPSNORMAL + 2 + 1; the four mode commands must keep
    // this order of ids.
    return ID_TIPSNORMAL + 2 * (m_bFavourites ? 1 : 0) + (m_bColoured ? 1 : 0);
}

void PoolsView::OnUpdate(wxView* sender, wxObject* hint) {
    invalidatelayout();
    CmnView::OnUpdate(sender, hint);
}

void PoolsView::resetpaging() {
    m_paging.reset();
}

void PoolsView::restartdrawing(bool measurelabels) {
    // Drops the highlight and asks for a new layout; a widest label of -1 makes placelabelcolumn
    // measure the labels even where the window has no spare width.
    m_paging.m_iHighlightedLine = TicketPaging::kNoHighlight;
    m_paging.m_bLayout = true;
    if (measurelabels)
        m_iWidestLabel = -1;
}

void PoolsView::refreshticketview() {
    // A null context only invalidates the canvas; the drawing itself happens in its paint event.
    drawcontents(nullptr, false, 0);
}

// Draws ticket number ticket of the print format from the paging's counts; without a context,
// document, format or lines per ticket it draws nothing.
void PoolsView::drawticket(wxDC* dc, PoolsDocument* document, int ticket) {
    const PoolsApp* app = getpoolsapp();
    const TicketFormat* format = app ? app->getprintformat() : nullptr;
    if (!dc || !document || !format || m_paging.m_iLinesPerTicket <= 0)
        return;
    TicketInput in;
    in.format = format;
    in.linesperticket = m_paging.m_iLinesPerTicket;
    in.displayedlines = std::max(m_paging.m_iDisplayedLines, 0);
    // The drawing holds at most 20 match rows, as the table does.
    in.matchrows = std::clamp(m_iMatchesShown, 0, 20);
    const bool current = m_bCurrentDistribution;
    // The distribution is taken by value when the input is built, so every tip of this ticket
    // comes from the same choice; a missing match record yields -1, no tip.
    in.tip = [document, current](int line, int match) {
        const MatchRecord* record = document->m_apMatches[match];
        return record ? record->gettip(line, true, current, false, false) : -1;
    };
    // The marks chosen in printtickets' dialog for each ticket.
    in.extramarks = &m_aTicketExtraMarks;
    in.numbering = &format->m_numbering;
    in.ticket = ticket;
    TicketDrawing drawing;
    paintqpx(in, drawing);
    drawticketdrawing(*dc, drawing);
}

// What a ticket draws, not what the options request: the lines of a ticket are at most the
// displayed lines, and its rows are the matches the tips were dealt for.
bool PoolsView::ticketsfit(const TicketFormat& format, PoolsDocument&) const {
    const int drawnlines = std::min(m_paging.m_iLinesPerTicket, m_paging.m_iDisplayedLines);
    return drawnlines <= format.m_iLines && m_iMatchesShown <= format.m_iMatches;
}

// Prints the displayed lines onto tickets: saves a changed format on request, loads the format if
// the app holds none, checks that the lines and matches fit, asks about removed lines, lets the
// user choose extra marks, then runs the print command with the ticket flag set.
void PoolsView::printtickets(wxCommandEvent&) {
    PoolsDocument* document = getpoolsdocument();
    PoolsApp* app = getpoolsapp();
    // The guard stops a second run while dialogs below are still open.
    if (m_bPrintGuard || !document || !app)
        return;
    m_bPrintGuard = true;
    // The questions and dialogs below run the event loop: the view and its frame are used
    // after them only while they still stand.
    wxWeakRef<PoolsView> self(this);
    wxWeakRef<wxWindow> frame = GetFrame();
    // Runs on every return: clears the marks and the guard, but only while the view still stands.
    struct Release {
        wxWeakRef<PoolsView>& view;
        ~Release() {
            if (!view)
                return;
            view->m_aTicketExtraMarks.clear();
            view->m_bPrintGuard = false;
        }
    } release{self};
    // Disables every other top-level window until the function returns, so only the frame and its
    // dialogs take input.
    wxWindowDisabler disabler(frame.get());

    const wxString path = app->getticketformatfile();
    // A format changed in the editor but not saved would print in its old form from the file.
    askforsavingprintformat(path);
    if (!self)
        return;
    // Loads the format only once; a failed load clears the file setting, and the main frame's
    // label, or else the app itself, drops the format, so the command stays disabled until a file
    // is chosen again.
    if (!app->getprintformat()) {
        auto format = std::make_unique<TicketFormatDocument>();
        logmessage(_("Format file %s opened for printing"), path);
        if (!format->OnOpenDocument(path)) {
            format->Modify(false);
            app->setticketformatfile(wxEmptyString);
            if (auto* main = dynamic_cast<MainFrame*>(app->GetTopWindow()))
                main->updateprintticketslabel(nullptr);
            else
                app->dropprintformat();
            return;
        }
        app->setprintformat(std::move(format));
    }
    if (!self)
        return;
    // The app keeps the format loaded above; later prints reuse it.
    const TicketFormat& format = *app->getprintformat();
    if (!ticketsfit(format, *document)) {
        wxMessageBox(_("The ticket can't be printed:\nThe number of matches or the number of "
                       "lines\nexceeds the maximum values of the Ticketformat.\nPlease adapt the "
                       "options of the document!"),
                     wxT("Message"), wxOK, frame);
        return;
    }
    // Only the complete distribution with lines removed shows lines that the current one leaves
    // out; declining ends the print.
    if (!m_bCurrentDistribution && document->m_iRemainingLines != document->m_iLinesPresent &&
        iconmessagebox(_("The distribution was reduced,\nbut the removed lines are currently shown "
                         "and will be printed.\nDo you want to continue?"),
                       strDocProgramName, wxYES_NO | wxICON_EXCLAMATION, frame) != wxYES)
        return;
    if (!self)
        return;
    m_aTicketExtraMarks.clear();
    // Extra marks are chosen per ticket, so the dialog needs the ticket count.
    if (!format.m_aGroups.empty()) {
        const int lines = std::max(m_paging.m_iLinesPerTicket, 1);
        // The tickets round up: 30 lines at 14 per ticket give 29 / 14 + 1 = 3 tickets; no
        // displayed line still counts as one ticket.
        const int tickets = (std::max(m_paging.m_iDisplayedLines, 1) - 1) / lines + 1;
        // The dialog's copy of the groups carries the marks chosen for each ticket; it is taken
        // over for the print, so the dialog may go at once.
        TicketFormat* printformat = app->getprintformat();
        ExtraMarksSelectionDialog selection(
            _("Extra Marks"), frame, &printformat->m_aGroups, tickets,
            dynamic_cast<TicketFormatDocument*>(printformat), false);
        // Any result but 1, or a view that closed while the dialog ran, ends the print without
        // marks.
        if (selection.ShowModal() != 1 || !self)
            return;
        // drawticket reads these marks through its input for each ticket it prints.
        m_aTicketExtraMarks = std::move(selection.workinggroups());
    }

    // drawcontents checks this flag to draw tickets instead of the table; the canvas is refreshed
    // so the screen follows the flag.
    app->setprintingtickets(true);
    if (m_pCanvas)
        m_pCanvas->Refresh();
    processcommand(dynamic_cast<wxFrame*>(frame.get()), ID_FILE_PRINT);
    // The document manager clears the flag after its print; a print that never ran must not
    // leave the report drawing tickets.
    app->setprintingtickets(false);
}

// Asks only when the editor's current document is modified and is the same file as path; a yes
// saves it through the document.
void PoolsView::askforsavingprintformat(const wxString& path) {
    auto* main = dynamic_cast<MainFrame*>(getpoolsapp() ? getpoolsapp()->GetTopWindow() : nullptr);
    auto* editor = main ? dynamic_cast<FormatEditor*>(main->m_pFormatEditor) : nullptr;
    wxDocument* format = editor ? editor->currentdocument() : nullptr;
    if (!format || !format->IsModified() || path.empty() ||
        !wxFileName(format->GetFilename()).SameAs(wxFileName(path)))
        return;
    const wxString question = wxString::Format(
        _("\"%s\" was changed with the Format Editor.\nThe changes are applied only "
          "after saving the file.\nShall \"%s\" be saved now?"),
        path, path);
    if (wxMessageBox(question, wxGetTranslation(strFeFrameTitle), wxYES_NO, GetFrame()) == wxYES)
        format->Save();
}

// Returns true when the export should stop: the complete distribution is shown with lines removed
// and the user declines. With nothing to ask it returns false.
bool PoolsView::askexportreducedpdf() {
    const PoolsDocument* document = getpoolsdocument();
    if (m_bCurrentDistribution || !document ||
        document->m_iLinesPresent == document->m_iRemainingLines)
        return false;
    return iconmessagebox(_("The distribution was reduced,\nbut the removed lines are currently "
                            "shown\nand will be exported to the pdf.\nDo you want to continue?"),
                          strDocProgramName, wxYES_NO | wxICON_EXCLAMATION, nullptr) == wxNO;
}

// ---------------------------------------------------------------------------------------------
// Commands

void PoolsView::setrepresentation(bool favourites, bool coloured) {
    // The mode changes the columns' contents, so the layout is redone before the refresh.
    m_bFavourites = favourites;
    m_bColoured = coloured;
    m_paging.m_bLayout = true;
    refreshticketview();
}

void PoolsView::ondisplaytipsnormal(wxCommandEvent&) {
    setrepresentation(false, false);
}

void PoolsView::ondisplaytipscoloured(wxCommandEvent&) {
    setrepresentation(false, true);
}

void PoolsView::ondisplayfavouritesnormal(wxCommandEvent&) {
    setrepresentation(true, false);
}

void PoolsView::ondisplayfavouritescoloured(wxCommandEvent&) {
    setrepresentation(true, true);
}

void PoolsView::setdistribution(bool current) {
    // Decides which distribution's tips, counts and removed-line marks drawoneticket shows.
    m_bCurrentDistribution = current;
    m_paging.m_bLayout = true;
    refreshticketview();
    // The print preview, once printing has one, follows the distribution shown.
}

void PoolsView::oncurrentdistribution(wxCommandEvent&) {
    setdistribution(true);
}

void PoolsView::oncompletedistribution(wxCommandEvent&) {
    setdistribution(false);
}

// The paging methods report whether anything moved; the view is redrawn only then.
void PoolsView::afterpaging(bool changed) {
    if (changed)
        refreshticketview();
}

void PoolsView::onnextticket(wxCommandEvent&) {
    afterpaging(m_paging.nextticket());
}

void PoolsView::onpreviousticket(wxCommandEvent&) {
    afterpaging(m_paging.previousticket());
}

void PoolsView::onlastticket(wxCommandEvent&) {
    afterpaging(m_paging.lastticket());
}

void PoolsView::onfirstticket(wxCommandEvent&) {
    afterpaging(m_paging.firstticket());
}

void PoolsView::onnextline(wxCommandEvent&) {
    afterpaging(m_paging.nextline());
}

void PoolsView::onpreviousline(wxCommandEvent&) {
    afterpaging(m_paging.previousline());
}

void PoolsView::onstophighlighting(wxCommandEvent&) {
    afterpaging(m_paging.stophighlighting());
}

// The single rule for enabling a command, used both by the update-UI events and by updatemenuitem.
bool PoolsView::isenabled(int id) const {
    switch (id) {
    case ID_NEXTTICKET:
    case ID_PREVIOUSTICKET:
    case ID_LASTTICKET:
    case ID_FIRSTTICKET:
        // Paging through tickets needs more than one ticket, paging through lines more than one
        // line.
        return m_paging.hasseveraltickets();
    case ID_NEXTLINE:
    case ID_PREVIOUSLINE:
        return m_paging.hasseverallines();
    case ID_STOPHIGHLIGHTING:
        return m_paging.ishighlighting();
    case ID_SAVEASTEXTFILE: {
        const PoolsDocument* document = getpoolsdocument();
        // A text file needs at least one displayed line.
        return document && document->getdisplayedlinecount() >= 1;
    }
    case ID_PRINTTICKETS: {
        // Without a line to print only extra marks would reach the tickets.
        const PoolsApp* app = getpoolsapp();
        // Besides lines to print, a format file must be chosen; its contents are checked only when
        // printing.
        return app && !app->getticketformatfile().empty() && m_paging.m_iDisplayedLines > 0 &&
               m_paging.m_iLinesPerTicket > 0;
    }
    case ID_CURRENTDISTRIBUTION:
    case ID_COMPLETEDISTRIBUTION: {
        // Only while lines are removed is there anything to choose.
        const PoolsDocument* document = getpoolsdocument();
        // The two distributions differ only while some lines are removed; an m_iLinesPresent of -1
        // disables both.
        return document && document->m_iLinesPresent != -1 &&
               document->m_iRemainingLines != document->m_iLinesPresent;
    }
    default:
        return true;
    }
}

// Enables each command, and checks the radio items of the display mode and of the distribution
// from the view's state.
void PoolsView::onupdatecommand(wxUpdateUIEvent& event) {
    const int id = event.GetId();
    event.Enable(isenabled(id));
    if (id >= ID_TIPSNORMAL && id <= ID_FAVOURITESCOLOURED)
        event.Check(id == getdisplaymodeid());
    else if (id == ID_CURRENTDISTRIBUTION || id == ID_COMPLETEDISTRIBUTION)
        event.Check(m_bCurrentDistribution == (id == ID_CURRENTDISTRIBUTION));
}

// The base class answers first; of the rest only the paging commands are handled here, and a
// command without an item in the bar is reported as not handled.
bool PoolsView::updatemenuitem(wxMenuBar* bar, int id) {
    if (CmnView::updatemenuitem(bar, id))
        return true;
    switch (id) {
    case ID_NEXTTICKET:
    case ID_PREVIOUSTICKET:
    case ID_LASTTICKET:
    case ID_FIRSTTICKET:
    case ID_NEXTLINE:
    case ID_PREVIOUSLINE:
    case ID_STOPHIGHLIGHTING:
        if (wxMenuItem* item = bar->FindItem(id)) {
            item->Enable(isenabled(id));
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void PoolsView::drawcontents(wxDC* dc, bool printing, int page) {
    // Nothing is drawn until the document has loaded.
    PoolsDocument* document = getpoolsdocument();
    if (!document || !document->m_bLoaded)
        return;
    if (!dc) {
        // The canvas paints itself; a drawing outside its paint event would not show.
        if (!printing && m_pCanvas) {
            m_pCanvas->Refresh();
            m_pCanvas->Update();
        }
        return;
    }
    PoolsApp* app = getpoolsapp();
    // While tickets are printed, each page is one ticket, numbered as the pages are.
    if (printing && app && app->isprintingtickets()) {
        drawticket(dc, document, page);
        return;
    }
    // The fonts are derived from the canvas's font, or the normal font on paper without a canvas.
    m_cache.setbase(m_pCanvas ? m_pCanvas->GetFont() : *wxNORMAL_FONT);
    TableDC table(*dc, m_cache, m_pRecorder, !printing);
    drawtable(table, *document, printing, page);
}

// Sets m_iHorizontalOffset, the shift of every column right of the labels. Without spare width and
// with labels already measured, the offset drops to 0. On a layout pass the value labels widen the
// label column if needed, then the match names too are measured, and the offset makes room for the
// widest label that the spare width allows. Otherwise the previous offset stays.
void PoolsView::placelabelcolumn(TableDC& table, PoolsDocument& document, int points, int zoom) {
    int* column = m_aiLabelColumn;
    // The width fourteen lines need: seven pairs at pitch 18 with a gap of 12 between pairs, right
    // of the first tip column.
    auto neededwidth = [&] { return (column[2] + 14 * 18 + 7 * 12) * zoom / 100; };
    const int clientwidth = m_pCanvas ? m_pCanvas->GetClientSize().GetWidth() : 0;
    int spare = clientwidth - neededwidth();
    int offset = m_iHorizontalOffset;
    if (spare <= 0 && m_iWidestLabel >= 0) {
        offset = 0;
    } else if (m_paging.m_bLayout) {
        // Labels are measured in pixels, the columns kept in unscaled units: a label column
        // widened for a label is as wide as the label once the zoom applies, not wider.
        table.setfont(points, false, false);
        int widest = 0;
        for (int row = 0; row < 4; ++row) {
            const wxString label = valuelabel(row);
            widest = std::max(widest, table.textwidth(label));
        }
        if (widest > kDefaultLabelColumn * zoom / 100) {
            // Rounds up: a label 250 pixels wide at zoom 120 gives (25000 + 119) / 120 = 209
            // units, which scale back to 250 pixels.
            column[0] = (widest * 100 + zoom - 1) / zoom;
            column[1] = column[0] + 45;
            column[2] = column[0] + 90;
            spare = clientwidth - neededwidth();
        }
        for (int m = 0; m < m_iMatchesShown; ++m) {
            const wxString& name = document.m_apMatches[m]->m_strName;
            widest = std::max(
                widest,
                table.textwidth(name.empty() ? wxString::Format(_("Match %d"), m + 1) : name));
        }
        m_iWidestLabel = widest;
        // Never below 0: on the first drawing in a narrow window the spare width is negative,
        // and the tips would be drawn over the labels.
        const int labelcolumn = column[0] * zoom / 100;
        offset =
            widest > labelcolumn ? std::clamp(std::min(widest - labelcolumn, spare), 0, widest) : 0;
    }
    m_iHorizontalOffset = offset;
}

// Fills labels in three blocks: 0 to 19 the match names, unnamed matches as "Match n" in the font
// drawoneticket uses for them; 20 to 23 the value rows; 24 to 27 the condition rows. Each is
// shortened to width pixels, so labels must hold 28 strings.
void PoolsView::buildlabels(TableDC& table, PoolsDocument& document, int points, int width,
                            wxString* labels) {
    wxDC& dc = table.dc();
    for (int m = 0; m < std::min(m_iMatchesShown, 20); ++m) {
        const wxString& name = document.m_apMatches[m]->m_strName;
        table.setfont(points, false, name.empty());
        labels[m] =
            shortenstring(&dc, name.empty() ? wxString::Format(_("Match %d"), m + 1) : name, width);
    }
    table.setfont(points, false, false);
    for (int row = 0; row < 4; ++row) {
        const wxString label = valuelabel(row);
        labels[20 + row] = shortenstring(&dc, label, width);
    }
    for (int kind = 0; kind < 4; ++kind) {
        wxString label = wxGetTranslation(*pstrConds[kind]);
        // The second condition's text holds tip symbols, which follow the document's notation.
        if (kind == 1)
            replace102(label, document.m_iNotation, true);
        labels[24 + kind] = shortenstring(&dc, label, width);
    }
}

// Lays out and draws the table: the screen shows the current ticket, paper the tickets of one
// page. On the screen it also places the legend and the imported-file note, computes the tickets
// per page for a later print, fits the frame once and sets the scrolled size.
void PoolsView::drawtable(TableDC& table, PoolsDocument& document, bool printing, int page) {
    PoolsApp* app = getpoolsapp();
    const AppOptions options = defaultoptions();
    const bool layout = m_paging.m_bLayout;

    // Where the drawings before this one put the columns: the canvas may still show them.
    const int oldoffset = m_iHorizontalOffset;
    const int oldlabelcolumn = m_aiLabelColumn[0];

    // The layout step: what the document holds now.
    const bool hastips = document.m_bAnalysisAvailable && document.m_iLinesPresent > 0;
    // The layout step takes the document's state: at most 14 lines per ticket and at most 20
    // matches. The conditions' state is 1 unchanged, 0 changed, -1 without tips.
    if (layout) {
        m_paging.layout(hastips, std::min(document.m_iLinesPerTicket, 14),
                        hastips ? document.getdisplayedlinecount() : -1);
        m_iConditionsUnchanged = hastips ? (document.areconditionsunchanged() ? 1 : 0) : -1;
        m_iMatchesShown =
            std::clamp(hastips ? document.m_iMatchesInTips : document.m_iMatches, 0, 20);
    }
    const bool tipsshown = hastips && m_paging.m_iLinesPerTicket > 0;
    if (tipsshown)
        m_paging.wrapforward();

    Geometry g;
    g.printing = printing;
    g.hastips = tipsshown;
    g.favourites = m_bFavourites;
    g.coloured = m_bColoured && !printing;
    g.current = m_bCurrentDistribution;
    g.linesremoved = document.m_iRemainingLines != document.m_iLinesPresent;
    g.decimalpoint = options.bDecimalComma;
    g.display = options.iDisplay;
    g.style = std::clamp(options.iColourStyle, 0, 1);
    g.linesperticket = std::max(m_paging.m_iLinesPerTicket, 1);
    g.displayedlines = std::max(m_paging.m_iDisplayedLines, 0);
    g.rowlimit = tipsshown ? std::clamp(document.getdisplayedlinecount(), 0,
                                        std::max(document.m_iLinesPresent, 0))
                           : 0;
    g.sortkey = document.getsortkeyindex();
    g.highlighted = printing ? -2 : m_paging.m_iHighlightedLine;
    g.matches = m_iMatchesShown;
    // The row pitches on paper are fixed; the point size is chosen to fit them, measured on the
    // taller of the regular and the bold text.
    if (printing) {
        const bool small = m_paging.m_iLinesPerTicket > 12;
        g.pairgap = small ? 8 : 12;
        g.pitch = small ? 16 : 18;
        g.margin = 20;
        g.titley = 45;
        g.headery = 66;
        g.firstrowy = 87;
        g.groupgap = 8;
        g.rowpitch = kPaperRowPitch;
        g.summarypitch = kPaperSummaryPitch;
        // The rows keep their pitches, which decide how many tickets a page holds; the text
        // takes the size that fits them on this paper.
        g.points = paperpoints(g.pairgap, [&](int points) {
            table.setfont(points, false, false);
            const int regular = table.textheight();
            table.setfont(points, true, false);
            return std::max(regular, table.textheight());
        });
    }
    for (int kind = 0; kind < 6; ++kind)
        g.tiplabels[kind] = document.gettiplabel(kind, false);

    // The tickets of this drawing.
    const int tickets = m_paging.getticketcount();
    int firstticket = m_paging.getcurrentticket();
    int lastticket = firstticket;
    if (printing) {
        firstticket = page * m_iTicketsPerPage;
        lastticket = std::min(firstticket + m_iTicketsPerPage - 1, tickets - 1);
        // Paper draws from the default label column with no offset, which also changes the
        // screen's columns; the end of this method repaints the canvas for that.
        m_iHorizontalOffset = 0;
        if (m_aiLabelColumn[0] != kDefaultLabelColumn) {
            m_aiLabelColumn[0] = kDefaultLabelColumn;
            m_aiLabelColumn[1] = kDefaultLabelColumn + 45;
            m_aiLabelColumn[2] = kDefaultLabelColumn + 90;
        }
    }

    // On the screen the zoom is the app's text scale, set from the title's width on the first
    // drawing only.
    int zoom = app ? app->gettextscale() : 100;
    if (printing) {
        // The text scale spreads the columns for the screen's font; the paper's text has a size
        // of its own and is spread by its own title's width, or its columns run off the page.
        table.setfont(g.points, true, false);
        const int width = table.textwidth(wxGetTranslation(strMainWindowTitel));
        zoom = width > kTitleWidthLimit ? width * 100 / kTitleWidthBase : 100;
    } else if (m_bFirstDraw) {
        table.setfont(g.points, true, false);
        const int width = table.textwidth(wxGetTranslation(strMainWindowTitel));
        if (width > kTitleWidthLimit) {
            zoom = width * 100 / kTitleWidthBase;
            if (app)
                app->settextscale(zoom);
        }
    }
    g.zoom = zoom;

    if (!printing)
        placelabelcolumn(table, document, g.points, zoom);
    g.offset = m_iHorizontalOffset;
    g.c1 = m_aiLabelColumn[1];
    g.c2 = m_aiLabelColumn[2];

    // Labels may reach into the offset, so the widths they are shortened to include it.
    const int labelwidth = m_aiLabelColumn[0] * zoom / 100 + g.offset;
    wxString paperlabels[28];
    const wxString* labels = m_astrLabels;
    table.setfont(g.points, false, false);
    if (printing) {
        buildlabels(table, document, g.points, labelwidth, paperlabels);
        labels = paperlabels;
    } else if (layout || labelwidth != m_iLabelWidth) {
        buildlabels(table, document, g.points, labelwidth, m_astrLabels);
        m_iLabelWidth = labelwidth;
        ++m_iLabelBuilds;
    }

    TicketRows rows;
    int yoffset = 0;
    int pitch = 0;
    for (int ticket = firstticket; ticket <= lastticket; ++ticket) {
        rows = drawoneticket(table, document, g, ticket, yoffset, labels);
        if (ticket == firstticket) {
            // The first ticket's bottom, less 31, becomes the step from one ticket's top to the
            // next, so all tickets of a page share one height.
            int used = rows.bottom;
            // Paper keeps the legend's place free.
            if (printing && (g.display & 512))
                used += g.summarypitch;
            pitch = used - 31;
        }
        yoffset += pitch;
    }

    if (!printing) {
        int bottom = rows.bottom;
        // The legend and the imported-file note stand below the last ticket drawn, which on the
        // screen is the only one.
        if (g.display & 512) {
            bottom += 24;
            drawlegend(table, document, g, bottom);
        }
        if (document.m_bCurrentStatus_IsAnImportedTextfile) {
            bottom += 20;
            table.setfont(g.points, false, false);
            table.setcolour(*wxBLACK);
            table.text(wxGetTranslation(strSourceImportedTextFile), g.x(10), bottom);
        }
        // The count is taken from the screen's drawing so that paging a print can use it before
        // printing starts.
        m_iTicketsPerPage =
            paperticketsperpage(paperticketheight(g.matches, rows.valuerows, rows.conditionrows));
        // The same width as placelabelcolumn's room for fourteen lines, and 30 pixels below the
        // last text.
        const wxSize needed((m_aiLabelColumn[2] + 14 * 18 + 7 * 12) * zoom / 100, bottom + 30);
        if (m_bFirstDraw) {
            m_bFirstDraw = false;
            fitframe(needed.x, needed.y);
        }
        // The frame is fitted once; a drawing that grows later (the rows of calculated tips, a
        // larger zoom) is reached by scrolling. Sideways the scroll bar reaches what is drawn,
        // not the room of fourteen lines: a frame fitted to that room, narrowed by a vertical
        // scroll bar, still shows every line of a ticket and has nothing to scroll sideways.
        if (m_pCanvas)
            m_pCanvas->setdrawingsize(wxSize(table.right(), needed.y));
    }
    m_paging.m_bLayout = false;
    // Moved columns, by the screen's layout or by paper, which puts the label column back for
    // the screen as well, are painted anew on the whole canvas: a part painted later (where a
    // preview or a print dialog uncovers it) would stand beside columns still in the old places.
    if (m_pCanvas && (m_iHorizontalOffset != oldoffset || m_aiLabelColumn[0] != oldlabelcolumn))
        m_pCanvas->Refresh();
}

PoolsView::TicketRows PoolsView::drawoneticket(TableDC& table, PoolsDocument& document,
                                               const Geometry& g, int ticket, int yoffset,
                                               const wxString* labels) {
    TicketRows rows;
    const int perticket = g.linesperticket;
    const int first = g.hastips ? ticket * perticket : 0;
    const int last = g.hastips ? std::min(first + perticket - 1, g.displayedlines - 1) : -1;
    // Rows the document cannot answer for yet are left out of every loop below.
    const int lastdrawn = std::min(last, g.rowlimit - 1);
    const int points = g.points;
    PoolsApp* app = getpoolsapp();
    // A negative symbol from the document means the kind has no picture, and none is drawn.
    auto picture = [&](int state, int kind, int x, int y) {
        const int symbol = document.gettipbitmapindex(kind);
        if (symbol < 0)
            return;
        // Example: style 1, state 2 and symbol 4 give 65 + 26 + 4 = 95; each state owns 13
        // pictures.
        const int index = 65 * g.style + 13 * state + symbol;
        table.picture(app ? app->gettipbitmap(index) : wxNullBitmap, index, x, y);
    };

    // Title.
    table.setfont(points, true, false);
    table.setcolour(*wxBLACK);
    wxString title;
    // The translated title takes five numbers: the ticket, the tickets, the first and last line
    // and the displayed lines.
    if (g.hastips)
        title = wxString::Format(wxGetTranslation(strMainWindowTitel), g.number(ticket + 1),
                                 g.number(m_paging.getticketcount()), g.number(first + 1),
                                 g.number(last + 1), g.number(g.displayedlines));
    else
        title = _("Ticket (no tips calculated yet)");
    table.text(title, g.x(10), g.titley + yoffset);
    // The warning follows the title on the same line, 10 pixels after it.
    if (g.hastips && (!document.m_bDistributionValid || m_iConditionsUnchanged == 0 ||
                      !document.m_bMergedFilterUnchanged)) {
        table.setcolour(g.screencolour(*wxRED));
        table.text(_("Tips are not up-to-date!"), g.x(10) + table.textwidth(title) + 10,
                   g.titley + yoffset);
    }

    // Header.
    table.setfont(points, false, false);
    table.setcolour(*wxBLACK);
    table.text(_("Matches"), g.x(35), g.headery + yoffset);
    table.text(_("Res."), g.xr(g.c1 + 3), g.headery + yoffset);

    // The matches.
    const int matches = g.matches;
    int highlightedtop = 0;
    // The enlarged text's vertical shift is found once from the first tip label and used for every
    // row of the highlighted line.
    if (!g.coloured && g.highlighted >= first && g.highlighted <= lastdrawn) {
        table.setfont(points, false, false);
        const int normal = table.textheight(g.tiplabels[0]);
        table.setfont(points + 4, true, false);
        highlightedtop = enlargedtexty(0, normal, table.textheight(g.tiplabels[0]));
    }
    for (int m = 0; m < matches; ++m) {
        const MatchRecord& match = *document.m_apMatches[m];
        const int y = g.rowy(m) + yoffset;
        table.setfont(points, false, false);
        table.setcolour(*wxBLACK);
        table.textright(wxString::Format(wxT("%d:"), m + 1), g.x(30), y);
        table.setfont(points, false, match.m_strName.empty());
        table.text(labels[m], g.x(35), y);

        // Results outside 0 to 2 count as no result.
        const int result = match.m_iResult >= 0 && match.m_iResult <= 2 ? match.m_iResult : -1;
        const bool interim = match.m_bInterim;
        const int* ranks = document.m_aiRankOfTipAsCalculated[m];
        auto kindof = [&](int tip) {
            // With favourites each tip is shown by its calculated rank, clamped to the kinds 3 to
            // 5.
            return g.favourites ? 3 + std::clamp(ranks[tip], 0, 2) : tip;
        };
        if (result >= 0) {
            if (g.coloured) {
                picture(interim ? 3 : 1, kindof(result), g.xr(g.c1 + 3), y);
            } else {
                table.setfont(points, !interim, false);
                table.setcolour(g.screencolour(interim ? *wxBLUE : *wxRED));
                table.text(g.tiplabels[kindof(result)], g.xr(g.c1 + 3), y);
            }
        }
        for (int k = first; k <= lastdrawn; ++k) {
            const int tip = match.gettip(k, true, g.current, false, false);
            if (tip < 0 || tip > 2)
                continue;
            // States: 0 no result yet, 1 correct and 2 wrong against a final result, 3 correct and
            // 4 wrong against an interim one.
            const int state = result < 0 ? 0 : (interim ? 3 : 1) + (tip == result ? 0 : 1);
            const int x = g.cellx(k - first);
            if (g.coloured) {
                picture(state, kindof(tip), x, y);
                continue;
            }
            const bool highlighted = k == g.highlighted;
            // Bold marks the highlighted line, and on paper, where colour is lost, the tips
            // correct against a final result.
            table.setfont(highlighted ? points + 4 : points,
                          highlighted || (g.printing && state == 1), false);
            table.setcolour(g.printing   ? *wxBLACK
                            : state == 1 ? *wxRED
                            : state == 3 ? *wxBLUE
                                         : *wxBLACK);
            table.text(g.tiplabels[kindof(tip)], x, highlighted ? y + highlightedtop : y);
        }
    }
    // In coloured mode the highlighted line gets a frame around all its pictures instead of a
    // larger font.
    if (g.coloured && g.highlighted >= first && g.highlighted <= lastdrawn && matches > 0) {
        const int top = g.rowy(0) + yoffset - 3;
        const int bottom = g.rowy(matches - 1) + yoffset + kTipPictureHeight + 3;
        table.frame(g.cellx(g.highlighted - first) - 3, top, kTipPictureWidth + 6, bottom - top, 3);
    }

    // The numbers of the lines within the ticket.
    int y =
        g.firstrowy + matches * g.rowpitch + std::max(matches - 1, 0) / 3 * g.groupgap + yoffset;
    // The complete distribution shows removed lines too; they get a red asterisk in place of their
    // number.
    const bool markremoved = !g.current && g.linesremoved;
    for (int k = first; k <= lastdrawn; ++k) {
        const int x = g.cellx(k - first);
        if (markremoved &&
            (document.m_ppLines[document.getlineatrow(k, g.sortkey, false)]->m_ucRemoved & 1)) {
            // On paper as large as the row allows.
            table.setfont(g.printing ? points : points + 9, true, false);
            table.setcolour(*wxRED);
            table.text(wxT("*"), x, y);
            continue;
        }
        const int number = k - first + 1;
        table.setfont(points, false, false);
        table.setcolour(*wxBLACK);
        // Two-digit numbers move 5 pixels left to stay centred over the column.
        table.text(wxString::Format(wxT("%d"), number), x - (number >= 10 ? 5 : 0), y);
    }
    // Without tips only the line numbers are drawn, and they mark the bottom.
    if (!g.hastips) {
        rows.bottom = y;
        return rows;
    }

    // Per line: correct tips, with interim results, potentially correct tips.
    const bool remaining = g.current;
    const bool interimtips = document.m_bInterimTips;
    // The rows with interim results need interim tips; the last row is left out once all results
    // are final.
    const bool valuerow[4] = {(g.display & 1) != 0, (g.display & 2) != 0 && interimtips,
                              (g.display & 4) != 0 && interimtips,
                              (g.display & 8) != 0 && !document.m_bAllResultsFinal};
    // Row 1 adds the correct interim results to the correct tips; row 2 takes the false interim
    // results off the potentially correct tips.
    auto value = [&](int row, int k) {
        switch (row) {
        case 0:
            return document.getcorrecttips(k, true, remaining);
        case 1:
            return document.getcorrecttips(k, true, remaining) +
                   document.getcorrectinterimresults(k, true, remaining);
        case 2:
            return document.getpotentialrichtige(k, true, remaining) -
                   document.getfalseinterimresults(k, true, remaining);
        default:
            return document.getpotentialrichtige(k, true, remaining);
        }
    };
    // Only sort mode 2 sorts by a value row; its third key names the row to mark.
    const int sortedrow = document.m_iSortMode == 2 ? document.m_aiSortKeys[2] : -1;
    for (int row = 0; row < 4; ++row) {
        if (!valuerow[row])
            continue;
        // The first value row keeps 8 more pixels from the line numbers.
        y += (rows.valuerows++ == 0 ? 8 : 0) + g.summarypitch;
        table.setfont(points, false, false);
        table.setcolour(g.screencolour(*wxRED));
        table.text(labels[20 + row], g.x(35), y);
        if (row == sortedrow)
            table.textright(wxString(kRightArrow), g.x(30), y);
        // The first value row, the correct tips, is bold.
        table.setfont(points, row == 0, false);
        for (int k = first; k <= lastdrawn; ++k)
            table.text(wxString::Format(wxT("%d"), value(row, k)), g.cellx(k - first), y);
    }

    // Compliance with the conditions and the filter.
    const bool keptcounts = g.current && g.linesremoved;
    for (int kind = 0; kind < 5; ++kind) {
        if (!(g.display & (16 << kind)) || !document.isconditionactive(kind))
            continue;
        y += (rows.conditionrows++ == 0 ? 6 : 0) + g.summarypitch;
        // Without duplicate information the first condition can't be judged: "n.a." for its count
        // and "?" in each line.
        const bool unknown = kind == 0 && !document.m_bDuplicatesAvailable;
        wxString count;
        int failing = 0;
        if (kind < 4) {
            failing = keptcounts ? document.m_aiKeptFailureCounts[kind]
                                 : document.m_aiFailureCounts[kind];
            // Counts show "(+)" when nothing fails, otherwise "(-n)"; a negative filter count
            // shows the unknown sign.
            count = unknown ? wxString(_("n.a.")) : wxString();
        } else {
            failing = document.m_aiFilterFailures[keptcounts ? 1 : 0];
            if (failing < 0)
                count = wxString::Format(wxT("(%c)"), kLozenge);
        }
        if (count.empty())
            count = failing == 0 ? wxString(wxT("(+)"))
                                 : wxString::Format(wxT("(-%s)"), g.number(failing));
        table.setfont(points, false, false);
        table.setcolour(g.screencolour(*wxBLUE));
        table.text(kind < 4 ? labels[24 + kind] : wxGetTranslation(strCondFilter), g.x(35), y);
        table.text(count, g.xr(g.c1 + 3), y);
        // With kept counts the first condition is read from bit 32 instead of its usual failure
        // bit; the filter row uses its own field instead.
        const int failbit = kind == 0 && keptcounts ? 32
                            : kind < 4              ? PoolsRound::aiCondFailValues[kind]
                                                    : 0;
        for (int k = first; k <= lastdrawn; ++k) {
            const LineRecord& line =
                *document.m_ppLines[document.getlineatrow(k, g.sortkey, g.current)];
            wxChar sign;
            // A filter failure of 255 is shown as unknown, any other nonzero value as a failure.
            if (kind == 4)
                sign = line.m_ucFilterFailure == 0     ? wxT('+')
                       : line.m_ucFilterFailure == 255 ? kLozenge
                                                       : wxT('-');
            else if (unknown)
                sign = wxT('?');
            else
                sign = (line.m_ucFailureFlags & failbit) ? wxT('-') : wxT('+');
            table.text(wxString(sign), g.cellx(k - first), y);
        }
    }
    rows.bottom = y;
    return rows;
}

// Draws the legend at y: one line of text naming the tips or the favourite kinds, or in coloured
// mode three pictures per tip, one per result state, before each name. A note on removed lines
// ends it.
void PoolsView::drawlegend(TableDC& table, PoolsDocument& document, const Geometry& g, int y) {
    wxString tipslegend = _("?1? = Home win, ?X? = Draw, ?2? = Away win");
    replace102(tipslegend, document.m_iNotation, true);
    const wxString kindslegend = _("A = Favourite, B = Neutral, C = Outsider");
    // The font size is measured once per view and reset in OnCreate.
    if (m_iLegendFontSize < 0) {
        table.setfont(g.points, false, false);
        const int width = std::max({table.textwidth(tipslegend), table.textwidth(kindslegend), 1});
        // Scales the text toward 500 pixels within points - 3 to points - 1: at 12 points a legend
        // 600 pixels wide gives 10, one 400 wide gives 11, one 1000 wide gives 9. The 1 guards
        // against division by zero.
        m_iLegendFontSize = std::clamp(500 * g.points / width, g.points - 3, g.points - 1);
    }
    wxString removed;
    const int removedlines = document.m_iLinesPresent - document.m_iRemainingLines;
    // Mentions removed lines only when some are removed and the lines differ.
    if (g.linesremoved && removedlines > 0)
        removed = removedlines == 1
                      ? wxString(_(", *) one removed line"))
                      : wxString::Format(_(", *) %s removed lines"), g.number(removedlines));
    table.setfont(m_iLegendFontSize, false, false);
    table.setcolour(*wxBLACK);
    int x = g.x(10);
    if (!g.coloured) {
        table.text((g.favourites ? kindslegend : tipslegend) + removed, x, y);
        return;
    }
    PoolsApp* app = getpoolsapp();
    const wxString tiptexts[3] = {_(" = Home win,  "), _(" = Draw,  "), _(" = Away win")};
    const wxString kindtexts[3] = {_(" = Favourite,  "), _(" = Neutral,  "), _(" = Outsider")};
    // Each tip or kind shows the pictures of states 0 to 2, 17 pixels apart, then its name; the
    // width of each text moves x on.
    for (int tip = 0; tip < 3; ++tip) {
        const int symbol = document.gettipbitmapindex(g.favourites ? tip + 3 : tip);
        for (int state = 0; state < 3; ++state) {
            const int index = 65 * g.style + 13 * state + symbol;
            table.picture(app ? app->gettipbitmap(index) : wxNullBitmap, index, x, y);
            x += 17;
        }
        wxString text = g.favourites ? kindtexts[tip] : tiptexts[tip];
        if (tip == 2)
            text += removed;
        table.text(text, x, y);
        x += table.textwidth(text);
    }
}

// Grows the frame by the amount the canvas lacks in each direction. Example: a canvas of 600 by
// 400 that needs 700 by 350 grows the frame 100 pixels wider and no higher. Afterwards the frame
// manager takes the frame's size for its zoom.
void PoolsView::fitframe(int neededwidth, int bottom) {
    auto* frame = dynamic_cast<wxFrame*>(GetFrame());
    if (!frame || !m_pCanvas)
        return;
    // The whole canvas, its scroll bars too: once it holds the drawing it needs none.
    const wxSize client = m_pCanvas->GetSize();
    const int growx = std::max(neededwidth - client.GetWidth(), 0);
    const int growy = std::max(bottom - client.GetHeight(), 0);
    // The grown frame stays on the work area: it grows to the left or up where the right or
    // bottom edge would leave it.
    if (growx > 0 || growy > 0) {
        const wxSize size = frame->GetClientSize();
        fitwindowtocontent(frame, wxSize(size.GetWidth() + growx, size.GetHeight() + growy));
    }
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->setzoomsize(frame);
}
