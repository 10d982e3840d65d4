/*
 * Runs the format editor: a frame with menus and tools over a scrolled drawing panel, which shows
 * and edits the one ticket format document its manager allows. Clicks on the panel are hit-tested
 * against the drawn fields and step the clicked value up (left button) or down (right button)
 * through the document's submitfieldcommand. Menu commands either go to the
 * FormatDocumentManager's file handlers or open a choice, number or modal dialog whose result is
 * submitted the same way. While a modal dialog is open, the document's display pointers point at
 * the dialog's working copy so the drawing follows each change, and they are set back before the
 * dialog is destroyed. Most command handlers are kept from running inside one another by the
 * m_bGuard flag.
 */
#include "formateditor.h"

#include "bell.h"
#include "cmnapp.h"
#include "commandids.h"
#include "configuration.h"
#include "docmanager.h"
#include "extramarksselection.h"
#include "framemanager.h"
#include "leastsize.h"
#include "mainframe.h"
#include "numberentry.h"
#include "numberentrydialog.h"
#include "numbers.h"
#include "pixelscroll.h"
#include "poolsapp.h"
#include "resources.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "ticketdrawing.h"
#include "ticketformatdocument.h"
#include "ticketformatview.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Picture of a menu item or tool, loaded from the resources by name.
wxBitmap bitmap(const wchar_t* name) {
    return getresourcebitmap(name);
}

// The second picture given to setmenuitem: the resource named like the first with "_mono"
// appended, e.g. "save" gives "save_mono".
wxBitmap monobitmap(const wchar_t* name) {
    return getresourcebitmap(wxString(name) + wxT("_mono"));
}

// A limit in millimetres for the messages, with the user's decimal separator.
wxString millimetres(int value, int divisor) {
    // The last argument is the negation of the app's decimal-comma option; with no app it is true.
    CmnApp* app = getcmnapp();
    wxString text;
    int2stringwithunit(text, static_cast<unsigned>(value), wxString(), 2, divisor,
                       !(app && app->options().bDecimalComma));
    return text;
}

// Every millimetre field uses the same step, page and format arguments; only the value, label and
// bounds differ, so a message and its entry can share the same bounds.
NumberEntry* millimetreentry(int value, const wxString& label, int minimum, int maximum) {
    return new NumberEntry(value, label, minimum, maximum, 5, 20, 2, 100, false, wxString(),
                           wxSP_ARROW_KEYS);
}

// Null when there is no app, so every caller checks the result before use.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Drawing panel

BEGIN_EVENT_TABLE(TicketDrawingPanel, wxScrolledWindow)
EVT_PAINT(TicketDrawingPanel::onpaint)
EVT_KEY_DOWN(TicketDrawingPanel::onkeydown)
EVT_LEFT_DOWN(TicketDrawingPanel::onclick)
EVT_RIGHT_DOWN(TicketDrawingPanel::onrightmousedown)
END_EVENT_TABLE()

TicketDrawingPanel::TicketDrawingPanel(wxWindow* parent)
    // Made at the frame's client size: at the default size of a few pixels its scroll bars would
    // be laid out smaller than their buttons until the frame's first size event.
    : ContentScrolled(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                      wxHSCROLL | wxVSCROLL | wxWANTS_CHARS, wxT("panel")) {
    // White, to match the background the paint handler leaves undrawn.
    SetBackgroundColour(*wxWHITE);
    // Scroll steps of 20 pixels, which the virtual size below is also counted in: 175 by 110 steps
    // make 3500 by 2200 pixels.
    scrollbypixels(*this, *this, 20);
    SetVirtualSize(175 * 20, 110 * 20);
    SetMinSize(leastcanvassize(this));
}

// DoPrepareDC shifts the origin by the scroll position, so the view draws in unscrolled
// coordinates; with no view attached nothing is drawn.
void TicketDrawingPanel::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (m_pView)
        m_pView->OnDraw(&dc);
}

// The click is turned into unscrolled coordinates, the same ones the drawing used after
// DoPrepareDC, before it is matched against the hit areas; Skip lets the default handling of the
// click go on.
void TicketDrawingPanel::onclick(wxMouseEvent& event) {
    hittest(CalcUnscrolledPosition(event.GetPosition()), true);
    event.Skip();
}

// The right button runs the same hit test with up false, so the clicked value steps down instead
// of up.
void TicketDrawingPanel::onrightmousedown(wxMouseEvent& event) {
    hittest(CalcUnscrolledPosition(event.GetPosition()), false);
    event.Skip();
}

// Works only when the panel sits in a FormatEditor with a TicketFormatDocument open; otherwise the
// click does nothing. Each kind of hit submits the field's current value plus a signed step, with
// the field's kind number and label, so it goes through the document's command path like a dialog
// entry would.
void TicketDrawingPanel::hittest(const wxPoint& point, bool up) {
    auto* editor = dynamic_cast<FormatEditor*>(wxGetTopLevelParent(this));
    auto* document =
        editor ? dynamic_cast<TicketFormatDocument*>(editor->currentdocument()) : nullptr;
    if (!document)
        return;
    // Steps: d for choices and counts, e for the X size and the match and line spaces, s for the
    // side spaces; a right click negates each, e.g. an X size of 250 becomes 255 on a left click
    // and 245 on a right click.
    const int d = up ? 1 : -1, e = up ? 5 : -5, s = up ? 10 : -10;
    // The current matches and lines are passed with the stored hit areas, since they set how many
    // space fields the drawing has.
    const FormatHit hit =
        findhit(m_hits, point.x, point.y, document->m_iMatches, document->m_iLines);
    switch (hit.kind) {
    case 1:
        document->submitfieldcommand(_("Insert Directi&on"), 1, document->m_iDirection + d, nullptr,
                                     -1);
        break;
    case 2:
        document->submitfieldcommand(_("&Justification"), 2, document->m_iJustification + d,
                                     nullptr, -1);
        break;
    case 3:
        document->submitfieldcommand(_("Output R&atio"), 3, document->m_iRatio + d, nullptr, -1);
        break;
    case 4:
        document->submitfieldcommand(_("&Matches"), 4, document->m_iMatches + d, nullptr, -1);
        break;
    case 5:
        document->submitfieldcommand(_("&Lines"), 5, document->m_iLines + d, nullptr, -1);
        break;
    case 6:
        document->submitfieldcommand(_("Tips Ord&er"), 6, document->m_iTipsOrder + d, nullptr, -1);
        break;
    case 7:
        document->submitfieldcommand(_("Size of '&X'"), 7, document->m_iXSize + e, nullptr, -1);
        break;
    case 8:
        document->submitfieldcommand(_("Space &between 'X's"), 8, document->m_iXSpace + e, nullptr,
                                     -1);
        break;
    // The totals are derived from the other fields, so a click on them explains instead of
    // editing.
    case -1:
        wxMessageBox(_("\"Total Height\" and \"Total Length\" display the current\ndimensions of "
                       "the ticket. These values can't be changed\ndirectly, change their "
                       "components instead."),
                     _("Format Editor"), wxOK, editor);
        break;
    // hit.index picks the side, and with it both the prompt and the value in m_aiSide and the
    // index sent with the command.
    case 10: {
        static const char* const prompts[4] = {
            wxTRANSLATE("Space to &Top"), wxTRANSLATE("Space to &Right"),
            wxTRANSLATE("Space to &Bottom"), wxTRANSLATE("Space to &Left")};
        document->submitfieldcommand(wxGetTranslation(prompts[hit.index]), 10,
                                     document->m_aiSide[hit.index] + s, nullptr, hit.index);
        break;
    }
    // hit.index picks which gap between two matches is changed.
    case 12:
        document->submitfieldcommand(_("Spaces between Ma&tches"), 12,
                                     document->m_aiMatchSpace[hit.index] + e, nullptr, hit.index);
        break;
    // hit.index picks which gap between two lines is changed.
    case 14:
        document->submitfieldcommand(_("Spaces between L&ines"), 14,
                                     document->m_aiLineSpace[hit.index] + e, nullptr, hit.index);
        break;
    default:
        break;
    }
}

// Handles Shift+U and the F12 family from the drawing; any other key is skipped to default
// handling.
void TicketDrawingPanel::onkeydown(wxKeyEvent& event) {
    auto* editor = dynamic_cast<FormatEditor*>(wxGetTopLevelParent(this));
    // The toolkit hands a shifted letter to the drawing as typed text, never to the menu: the
    // one command on such a key runs from here.
    if (editor && event.GetModifiers() == wxMOD_SHIFT && event.GetKeyCode() == 'U') {
        processcommand(editor, ID_FE_EDITEXTRAMARKS);
        return;
    }
    // Past this point only F12 is handled, and only when the editor is found.
    if (event.GetKeyCode() != WXK_F12) {
        event.Skip();
        return;
    }
    if (!editor) {
        event.Skip();
        return;
    }
    // F12 alone maps to Save As, Shift+F12 to Save and Ctrl+F12 to Open, as the menu help texts
    // list; any other modifier mix is skipped.
    int id = 0;
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_NONE)
        id = ID_FE_SAVEAS;
    else if (modifiers == wxMOD_SHIFT)
        id = ID_FE_SAVE;
    else if (modifiers == wxMOD_CONTROL)
        id = ID_FE_OPEN;
    if (!id) {
        event.Skip();
        return;
    }
    // For Save and Save As the menu item is first enabled or disabled by the manager's current
    // rule, so the bar reflects the document's state when the command is sent.
    editor->updatefileitem(id);
    processcommand(editor, id);
}

// ---------------------------------------------------------------------------------------------
// Format editor

BEGIN_EVENT_TABLE(FormatEditor, wxDocParentFrame)
EVT_MENU(ID_FE_NEW, FormatEditor::onnew)
EVT_MENU(ID_FE_OPEN, FormatEditor::onopen)
EVT_MENU(ID_FE_SAVE, FormatEditor::onsave)
EVT_MENU(ID_FE_SAVEAS, FormatEditor::onsaveas)
EVT_MENU(ID_FE_CLOSEFILE, FormatEditor::onclosefile)
EVT_MENU(ID_FE_HELP, FormatEditor::onhelp)
EVT_MENU(ID_FE_TICKETNUMBERS, FormatEditor::onticketnumbers)
EVT_MENU(ID_FE_EDITEXTRAMARKS, FormatEditor::oneditextramarks)
EVT_MENU(ID_FE_DIRECTION, FormatEditor::ondirection)
EVT_MENU(ID_FE_JUSTIFICATION, FormatEditor::onjustification)
EVT_MENU(ID_FE_TIPSORDER, FormatEditor::ontipsorder)
EVT_MENU(ID_FE_RATIO, FormatEditor::onratio)
EVT_MENU(ID_FE_MATCHES, FormatEditor::onmatches)
EVT_MENU(ID_FE_LINES, FormatEditor::onlines)
EVT_MENU(ID_FE_XSIZE, FormatEditor::onxsize)
EVT_MENU(ID_FE_XSPACE, FormatEditor::onxspace)
EVT_MENU(ID_FE_SIDES, FormatEditor::onsides)
EVT_MENU(ID_FE_MATCHSPACES, FormatEditor::onmatchspaces)
EVT_MENU(ID_FE_LINESPACES, FormatEditor::onlinespaces)
EVT_MENU(ID_FE_DEFAULTEXTRAMARKS, FormatEditor::ondefaultextramarks)
EVT_UPDATE_UI(ID_FE_SAVE, FormatEditor::onupdatesave)
EVT_UPDATE_UI(ID_FE_SAVEAS, FormatEditor::onupdatesaveas)
EVT_UPDATE_UI(ID_FE_CLOSEFILE, FormatEditor::onupdateclosefile)
EVT_UPDATE_UI_RANGE(ID_FE_TESTPRINT, ID_FE_EDITEXTRAMARKS, FormatEditor::onupdateformatcommands)
EVT_UPDATE_UI(ID_FE_DEFAULTEXTRAMARKS, FormatEditor::onupdatedefaultextramarks)
EVT_CLOSE(FormatEditor::onclosewindow)
EVT_ACTIVATE(FormatEditor::onactivate)
END_EVENT_TABLE()

FormatEditor::FormatEditor(FormatDocumentManager* manager, wxFrame* parent, wxWindowID id,
                           const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxDocParentFrame(manager, parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE,
                       wxT("FormatEditor")),
      m_pFormatManager(manager) {
    // Registers the format file type with its document and view classes on this editor's own
    // manager.
    new wxDocTemplate(manager, wxGetTranslation(strQpxDescr), strQpxFileFilter, wxString(),
                      strQpxFileExt, strQpxTypeName, strQpxViewName,
                      wxCLASSINFO(TicketFormatDocument), wxCLASSINFO(TicketFormatView));
    // One document at a time: opening or creating another replaces the current one.
    manager->SetMaxDocsOpen(1);
    // Bound after the library's own handler, which closes the format, and so asked first.
    Bind(wxEVT_CLOSE_WINDOW, &FormatEditor::onclosewhileprinting, this);
    // Keeps the frame from being resized below its least size.
    holdleastsizeonresize(this);
    createbars(this, 1);

    // The menus are filled in the order they appear: File, then Edit, then Help, with tool
    // separators between groups of items.
    wxMenu* file = setmenu(new wxMenu);
    setmenuitem(ID_FE_NEW, _("&New"), wxT("Ctrl+"), wxT("N"), _("creates a new document"),
                wxT(" (Ctrl+N)"), bitmap(L"new"));
    setmenuitem(ID_FE_OPEN, _("&Open..."), wxT("Ctrl+"), wxT("O"), _("opens an existing document"),
                wxT(" (Ctrl+O, Ctrl+F12)"), bitmap(L"open"));
    setmenuitem(ID_FE_CLOSEFILE, _("&Close File"), wxT("Ctrl+"), wxT("F4"),
                _("prompts you to save changes and closes the active document"), wxT(" (Ctrl+F4)"));
    setmenuitem(ID_FE_SAVE, _("&Save"), wxT("Ctrl+"), wxT("S"),
                _("saves the active document using the same filename"), wxT(" (Ctrl+S, Shift+F12)"),
                bitmap(L"save"), monobitmap(L"save"));
    // Save As uses Ctrl+U, while Shift+U is Edit Extra Marks; onkeydown runs that shifted key
    // itself.
    setmenuitem(ID_FE_SAVEAS, _("Save &As..."), wxT("Ctrl+"), wxT("U"),
                _("saves the active document to a specified file name"), wxT(" (Ctrl+U, F12)"));
    inserttoolseparator(true);
    setmenuitem(ID_FE_TESTPRINT, _("&Testprint..."), wxT("Ctrl+"), wxT("P"),
                _("prints all 'X's of the document"), wxT(" (Ctrl+P)"), bitmap(L"print"),
                monobitmap(L"print"));
    setmenuitem(ID_FE_TESTPRINTPREVIEW, _("Testprint Print Pre&view"), wxT("Ctrl+"), wxT("H"),
                _("displays the document on the screen as it would appear with the test print"),
                wxT(" (Ctrl+H)"), bitmap(L"preview"), monobitmap(L"preview"));
    inserttoolseparator(true);
    setmenuitem(wxID_EXIT, _("E&xit"), wxT("Alt+"), wxT("F4"),
                _("prompts you to save changes and quits the Format Editor"), wxT(" (Alt+F4)"),
                bitmap(L"redcenter"), monobitmap(L"redcenter"));
    inserttoolseparator(false);

    m_pEditMenu = setmenu(new wxMenu);
    // Undo and Redo are tools with pictures; their menu items have none.
    setmenuitem(wxID_UNDO, _("&Undo"), wxT("Ctrl+"), wxT("Z"), _("Undo the last action"),
                wxT(" (Ctrl+Z)"));
    settoolitem(wxID_UNDO, _("&Undo"), _("Undo the last action"), wxT(" (Ctrl+Z)"),
                bitmap(L"undo"));
    setmenuitem(wxID_REDO, _("&Redo"), wxT("Ctrl+"), wxT("Y"),
                _("Redo the previously undone action"), wxT(" (Ctrl+Y)"));
    settoolitem(wxID_REDO, _("&Redo"), _("Redo the previously undone action"), wxT(" (Ctrl+Y)"),
                bitmap(L"redo"));
    inserttoolseparator(true);
    setmenuitem(ID_FE_DIRECTION, _("Insert Directi&on"), wxT("Ctrl+"), wxT("V"),
                _("Specify with which side the ticket\nis inserted into the printer"),
                wxT(" (Ctrl+V)"), bitmap(L"wupdowngreen"), monobitmap(L"wupdowngreen"));
    setmenuitem(ID_FE_JUSTIFICATION, _("&Justification"), wxT("Ctrl+"), wxT("F"),
                _("Specify if the ticket is inserted on\nthe left, middle or right of the printer"),
                wxT(" (Ctrl+F)"), bitmap(L"insert"), monobitmap(L"insert"));
    setmenuitem(ID_FE_RATIO, _("Output R&atio"), wxT("Ctrl+"), wxT("A"),
                _("Specify the output ratio"), wxT(" (Ctrl+A)"), bitmap(L"prozent"),
                monobitmap(L"prozent"));
    inserttoolseparator(true);
    setmenuitem(ID_FE_MATCHES, _("&Matches"), wxT("Ctrl+"), wxT("G"),
                _("Specify the maximum number of matches that\ncan be printed on a ticket"),
                wxT(" (Ctrl+G)"), bitmap(L"disthorgreenhorizontal"),
                bitmap(L"disthorgreenhor_mono"));
    setmenuitem(ID_FE_LINES, _("&Lines"), wxT("Ctrl+"), wxT("L"),
                _("Specify the maximum number of lines that\ncan be printed on a ticket"),
                wxT(" (Ctrl+L)"), bitmap(L"disthorgreen"), monobitmap(L"disthorgreen"));
    setmenuitem(ID_FE_TIPSORDER, _("Tips Ord&er"), wxT("Ctrl+"), wxT("E"),
                _("Specify how the tips are arranged\non the ticket"), wxT(" (Ctrl+E)"),
                bitmap(L"x2i"), monobitmap(L"x2i"));
    inserttoolseparator(true);
    setmenuitem(ID_FE_XSIZE, _("Size of '&X'"), wxT("Ctrl+"), wxT("X"),
                _("Specify the size of the 'X'"), wxT(" (Ctrl+X)"), bitmap(L"x"), monobitmap(L"x"));
    setmenuitem(ID_FE_XSPACE, _("Space &between 'X's"), wxT("Ctrl+"), wxT("B"),
                _("Specify the space from the centre of an 'X'\nto the centre of the next 'X' "
                  "within a line"),
                wxT(" (Ctrl+B)"), bitmap(L"xx"), monobitmap(L"xx"));
    setmenuitem(ID_FE_SIDES, _("Spaces to Si&des"), wxT("Ctrl+"), wxT("D"),
                _("Specify the spaces between the sides and the tips"), wxT(" (Ctrl+D)"),
                bitmap(L"sides"), monobitmap(L"sides"));
    setmenuitem(ID_FE_MATCHSPACES, _("Spaces between Ma&tches"), wxT("Ctrl+"), wxT("T"),
                _("Specify the spaces between the matches"), wxT(" (Ctrl+T)"),
                bitmap(L"spacematches"), monobitmap(L"spacematches"));
    setmenuitem(ID_FE_LINESPACES, _("Spaces between L&ines"), wxT("Ctrl+"), wxT("I"),
                _("Specify the spaces between the lines"), wxT(" (Ctrl+I)"), bitmap(L"spacelines"),
                monobitmap(L"spacelines"));
    inserttoolseparator(true);
    // Shift+U is also caught in the drawing panel's onkeydown, which runs this command from there.
    setmenuitem(ID_FE_EDITEXTRAMARKS, _("Edit Extra Mar&ks"), wxT("Shift+"), wxT("U"),
                _("Edit additional marks on the ticket"), wxT(" (Shift+U)"), bitmap(L"emedit"),
                monobitmap(L"emedit"));
    setmenuitem(ID_FE_DEFAULTEXTRAMARKS, _("De&fault Extra Marks"), wxT("Ctrl+"), wxT("K"),
                _("Specify the default values for the extra marks"), wxT(" (Ctrl+K)"),
                bitmap(L"emdefault"), monobitmap(L"emdefault"));
    setmenuitem(ID_FE_TICKETNUMBERS, _("Ticket &Numbers"), wxT("Ctrl+"), wxT("J"),
                _("Edit printout of numbering of the tickets"), wxT(" (Ctrl+J)"),
                bitmap(L"numbersign"), monobitmap(L"numbersign"));

    wxMenu* help = setmenu(new wxMenu);
    setmenuitem(ID_FE_HELP, _("Format Editor") + _(" &Help"), wxString(), wxT("F1"),
                _("displays help on the format editor"), wxT(" (F1)"));
    // Run once, after every tool of the three menus has been added.
    realizetoolbar();

    // File and Edit are appended before the frame manager gets the bar, and Help after it, so
    // anything the manager adds to the bar lands between Edit and Help.
    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(m_pEditMenu, _("&Edit"));
    if (FrameManager* frames = framemanager()) {
        frames->addframe(this, bar, false, 0);
        frames->updatewindowmenus(0);
    }
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);

    // The recent files are read from the configuration here and written back in the destructor,
    // and they are listed in the File menu.
    if (wxFileHistory* history = m_pFormatManager->GetFileHistory()) {
        if (wxConfigBase* config = wxConfigBase::Get())
            loadformateditorhistory(*config, *history);
        history->UseMenu(file);
        history->AddFilesToMenu(file);
    }

    // Made after the bars and the menu bar, since the panel is created at the frame's client size,
    // which they shrink.
    m_pPanel = new TicketDrawingPanel(this);
    m_pPanel->ClearBackground();
    if (FrameManager* frames = framemanager())
        frames->setzoomsize(this);
    // The panel takes the focus so that keys reach its onkeydown.
    m_pPanel->SetFocus();
    SetIcon(getresourceicon(wxT("fussball")));
}

// Grows the frame by just what the drawing lacks; e.g. a drawing of 800 by 600 in a visible area
// of 700 by 650 grows the client size by 100 by 0, and nothing is done when neither side is short.
void FormatEditor::showwhole(const wxSize& drawing) {
    // Reckoned from the client size, which a minimized window does not report.
    if (IsIconized()) {
        // Deferred until the frame is restored, then run again with the same drawing size.
        fitwhenrestored(this, [this, drawing] { showwhole(drawing); });
        return;
    }
    const wxSize visible = m_pPanel->GetClientSize();
    const int growx = std::max(drawing.x - visible.x, 0);
    const int growy = std::max(drawing.y - visible.y, 0);
    if (growx == 0 && growy == 0)
        return;
    fitwindowtocontent(this, GetClientSize() + wxSize(growx, growy));
    if (FrameManager* frames = framemanager())
        frames->setzoomsize(this);
}

// Order matters: the history is saved while the manager still exists, the previous manager is
// fetched before the delete, and the base frame's pointer is cleared before the manager is freed.
FormatEditor::~FormatEditor() {
    if (wxFileHistory* history = m_pFormatManager->GetFileHistory())
        if (wxConfigBase* config = wxConfigBase::Get())
            saveformateditorhistory(*config, *history);
    wxDocManager* application = m_pFormatManager->getprevious();
    // The frame's base must not see the manager once it is gone.
    m_docManager = nullptr;
    delete m_pFormatManager;
    // The application's own manager becomes the active one again once this editor's manager is
    // gone.
    FormatDocumentManager::makeapplicationmanager(application);
    if (MainFrame* main = GetMainFrame())
        if (main->m_pFormatDocumentManager == m_pFormatManager)
            main->m_pFormatDocumentManager = nullptr;
}

// Null when there is no manager or no open document.
wxDocument* FormatEditor::currentdocument() const {
    return m_pFormatManager ? m_pFormatManager->GetCurrentDocument() : nullptr;
}

// While m_bGuard is set another guarded command returns at once; it is checked here and handed to
// the guard object for the rest of the call, so a second click during the file dialog starts
// nothing.
void FormatEditor::onnew(wxCommandEvent& event) {
    if (m_bGuard)
        return;
    ScopedGuard guard(m_bGuard);
    m_pFormatManager->OnFileNew(event);
}

// The file dialog takes the top window as its parent, so the editor is made top window only for
// the open and the previous top window is put back after.
void FormatEditor::onopen(wxCommandEvent& event) {
    if (m_bGuard)
        return;
    ScopedGuard guard(m_bGuard);
    // The file dialog belongs to the editor, not to the main window.
    wxWindow* top = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(this);
    m_pFormatManager->OnFileOpen(event);
    wxTheApp->SetTopWindow(top);
}

void FormatEditor::onsave(wxCommandEvent& event) {
    if (m_bGuard)
        return;
    ScopedGuard guard(m_bGuard);
    m_pFormatManager->OnFileSave(event);
}

void FormatEditor::onsaveas(wxCommandEvent& event) {
    if (m_bGuard)
        return;
    ScopedGuard guard(m_bGuard);
    m_pFormatManager->OnFileSaveAs(event);
}

void FormatEditor::onclosefile(wxCommandEvent& event) {
    if (m_bGuard)
        return;
    ScopedGuard guard(m_bGuard);
    m_pFormatManager->onfileclose(event);
}

void FormatEditor::onhelp(wxCommandEvent&) {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(wxT("Print Tickets"));
}

void FormatEditor::onupdatesave(wxUpdateUIEvent& event) {
    m_pFormatManager->OnUpdateFileSave(event);
}

void FormatEditor::onupdatesaveas(wxUpdateUIEvent& event) {
    m_pFormatManager->OnUpdateFileSaveAs(event);
}

void FormatEditor::onupdateclosefile(wxUpdateUIEvent& event) {
    // The library's rule: a document to close.
    m_pFormatManager->OnUpdateDisableIfNoDoc(event);
}

// Every id in the range from Testprint to Edit Extra Marks is enabled only while a document is
// open.
void FormatEditor::onupdateformatcommands(wxUpdateUIEvent& event) {
    event.Enable(currentdocument() != nullptr);
}

// Default Extra Marks also needs at least one group in the document.
void FormatEditor::onupdatedefaultextramarks(wxUpdateUIEvent& event) {
    const auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    event.Enable(document && !document->m_aGroups.empty());
}

// The dialog works on a copy of the groups in defaults mode with one ticket; OK writes its result
// into the copy, which is then submitted, and display mode 2 lasts from before the dialog to after
// the submit.
void FormatEditor::ondefaultextramarks(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document || document->m_aGroups.empty())
        return;
    ScopedGuard guard(m_bGuard);
    document->setdisplay(2);
    ArrayOfEMGs copy;
    set_em_g_array(copy, document->m_aGroups);
    {
        ExtraMarksSelectionDialog dialog(wxGetTranslation(strFeFrameTitle), this, &copy, 1,
                                         document, true, GetPosition() + document->m_dialogAnchor);
        // The drawing follows the clicks.
        m_pSelectionDialog = &dialog;
        // While the dialog is open the drawing reads the dialog's working groups, so each click
        // shows at once; the pointer is set back before the dialog leaves its scope, or the
        // document would hold a pointer into a destroyed dialog.
        document->m_pDisplayGroups = &dialog.workinggroups();
        dialog.ShowModal();
        document->m_pDisplayGroups = &document->m_aGroups;
        m_pSelectionDialog = nullptr;
    }
    document->submitdefaultextramarks(&copy);
    document->setdisplay(0);
}

// Only Save and Save As are updated. A synthetic update event runs through the same handler the
// menu uses, and the bar is changed only if the handler set an enabled state.
void FormatEditor::updatefileitem(int id) {
    if (id != ID_FE_SAVE && id != ID_FE_SAVEAS)
        return;
    wxUpdateUIEvent update(id);
    update.SetEventObject(this);
    if (id == ID_FE_SAVE)
        onupdatesave(update);
    else
        onupdatesaveas(update);
    if (update.GetSetEnabled())
        if (wxMenuBar* bar = GetMenuBar())
            bar->Enable(id, update.GetEnabled());
}

// Nothing is asked without a PoolsApp, with an empty path, or when the path is already the format
// used to print tickets.
void FormatEditor::askforprintformat(const wxString& path) {
    auto* app = dynamic_cast<PoolsApp*>(getcmnapp());
    if (!app || path.empty())
        return;
    // The same file under another spelling of its name is still the same file.
    if (wxFileName(path).SameAs(wxFileName(app->getticketformatfile())))
        return;
    const wxString question =
        wxString::Format(_("Shall \"%s\" be selected\nas the new format used to print tickets?"),
                         wxFileName(path).GetFullName());
    if (wxMessageBox(question, _("Format Editor"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // On yes the app's format file changes and the main frame's print-tickets label is updated to
    // match.
    app->setticketformatfile(path);
    if (MainFrame* main = GetMainFrame())
        main->updateprintticketslabel(nullptr);
}

// Redraws the whole panel, and only while a document is open.
void FormatEditor::refreshdisplay() {
    if (currentdocument() && m_pPanel)
        m_pPanel->Refresh(true);
}

// While printing, the event is not skipped, so onclosewindow does not run; the bell sounds and the
// close is vetoed when it can be.
void FormatEditor::onclosewhileprinting(wxCloseEvent& event) {
    // The test print's dialog is this frame's child, and the print runs in the manager: the
    // editor and its format stay until the print is done.
    if (!m_pFormatManager->isprinting()) {
        event.Skip();
        return;
    }
    bell();
    if (event.CanVeto())
        event.Veto();
}

// Clear is forced when the close can't be vetoed. On success the main frame and the frame manager
// stop referring to this frame before Destroy; otherwise the close is vetoed if possible.
void FormatEditor::onclosewindow(wxCloseEvent& event) {
    if (m_pFormatManager->Clear(!event.CanVeto())) {
        if (MainFrame* main = GetMainFrame())
            if (main->m_pFormatEditor == this)
                main->m_pFormatEditor = nullptr;
        if (FrameManager* manager = framemanager())
            manager->removeframe(this);
        Destroy();
        return;
    }
    if (event.CanVeto())
        event.Veto();
}

// Skipped first so the default activation handling still runs; the frame manager gets this frame
// on activation and null on deactivation.
void FormatEditor::onactivate(wxActivateEvent& event) {
    event.Skip();
    if (FrameManager* manager = framemanager())
        manager->markactiveframe(event.GetActive() ? this : nullptr);
}

// Shows a single-choice dialog with the current value chosen, and submits the chosen index as the
// new value of the field kind; a negative result, as on cancel, submits nothing. choices must not
// be empty, since its first element is passed.
void FormatEditor::askchoice(const wxString& message, const wxString& label,
                             const wxArrayString& choices, int current, int kind) {
    if (m_bGuard)
        return;
    ScopedGuard guard(m_bGuard);
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (!document)
        return;
    const int chosen =
        getsinglechoiceindex(message, _("Format Editor"), label, static_cast<int>(choices.size()),
                             &choices[0], this, current, wxCHOICEDLG_STYLE);
    if (chosen >= 0)
        document->submitfieldcommand(label, kind, chosen, nullptr, -1);
}

// Takes ownership of the count entries and deletes each of them in every case: no document, cancel
// or OK. It does not take the guard itself, so callers hold it. A dialog result above zero counts
// as OK.
void FormatEditor::asknumbers(const wxString& message, const wxString& label, int kind, int count,
                              NumberEntry** entries) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (document) {
        NumberEntryDialog dialog(message, _("Format Editor"), count, entries, this,
                                 wxDefaultPosition);
        if (dialog.ShowModal() > 0) {
            // Kinds 9, 11 and 13 (sides, match spaces, line spaces) submit every entry's value as
            // one array, marked by arrayvalue; any other kind submits the first entry's value
            // alone.
            if (kind == 9 || kind == 11 || kind == 13) {
                std::vector<int> values;
                for (int i = 0; i < count; ++i)
                    values.push_back(entries[i]->m_iCheckedValue);
                document->submitfieldcommand(label, kind, TicketFormatDocument::arrayvalue,
                                             values.data(), -1);
            } else {
                document->submitfieldcommand(label, kind, entries[0]->m_iCheckedValue, nullptr, -1);
            }
        }
    }
    for (int i = 0; i < count; ++i)
        delete entries[i];
}

// The list order is the stored index: up 0, right 1, down 2, left 3; kind 1 is the same kind the
// hit test steps.
void FormatEditor::ondirection(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (!document)
        return;
    wxArrayString choices;
    for (const char* text :
         {wxTRANSLATE("up"), wxTRANSLATE("right"), wxTRANSLATE("down"), wxTRANSLATE("left")})
        choices.Add(wxGetTranslation(text));
    askchoice(_("Specify with which side the ticket\nis inserted into the printer"),
              _("Insert Directi&on"), choices, document->m_iDirection, 1);
}

// Indexes 0 to 2 for left, centred and right; kind 2.
void FormatEditor::onjustification(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (!document)
        return;
    wxArrayString choices;
    for (const char* text :
         {wxTRANSLATE("left justified"), wxTRANSLATE("centred"), wxTRANSLATE("right justified")})
        choices.Add(wxGetTranslation(text));
    askchoice(_("Specify if the ticket is inserted on\nthe left, middle or right of the printer"),
              _("&Justification"), choices, document->m_iJustification, 2);
}

// Six orders, labelled in the current notation; the chosen index is stored as kind 6.
void FormatEditor::ontipsorder(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (!document)
        return;
    wxArrayString choices;
    for (int order = 0; order < 6; ++order)
        choices.Add(tipsorderlabel(order, currentnotation()));
    askchoice(_("Specify how the tips are arranged\non the ticket"), _("Tips Ord&er"), choices,
              document->m_iTipsOrder, 6);
}

// The ratio runs from 100 to 2000 and shows a percent sign; kind 3.
void FormatEditor::onratio(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    NumberEntry* entry = new NumberEntry(document->m_iRatio, _("Output R&atio"), 100, 2000, 1, 10,
                                         1, 10, true, wxT("%"), wxSP_ARROW_KEYS);
    // The percent sign here is prose, not a conversion.
    // xgettext:no-c-format
    asknumbers(_("The output ratio adapts all space values specified\nby the ticket format. A "
                 "value of 100% changes nothing,\na higher value will increase all spaces, a "
                 "lower one\nwill decrease them. This ratio shall correct\na disproportion "
                 "between the specifications and the\nactual output."),
               _("Output R&atio"), 3, 1, &entry);
}

// From 2 to 20 matches; kind 4, with one space field per gap, as onmatchspaces builds them.
void FormatEditor::onmatches(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    NumberEntry* entry = new NumberEntry(document->m_iMatches, _("Matches"), 2, 20, 1, 1, 0, 1,
                                         true, wxString(), wxSP_ARROW_KEYS);
    asknumbers(_("Specify the maximum number of matches that\ncan be printed on a ticket"),
               _("&Matches"), 4, 1, &entry);
}

// From 2 to 14 lines; kind 5.
void FormatEditor::onlines(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    NumberEntry* entry = new NumberEntry(document->m_iLines, _("Lines"), 2, 14, 1, 1, 0, 1, true,
                                         wxString(), wxSP_ARROW_KEYS);
    asknumbers(_("Specify the maximum number of lines that\ncan be printed on a ticket"),
               _("&Lines"), 5, 1, &entry);
}

// The bounds 100 and 1000 go both into the entry and, through millimetres, into the message, so
// the two agree; kind 7.
void FormatEditor::onxsize(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    NumberEntry* entry = millimetreentry(document->m_iXSize, _("Size of '&X'"), 100, 1000);
    asknumbers(wxString::Format(_("Specify the size of an 'X', measured from\none edge to the "
                                  "next edge horizontally\nand vertically, i.e. not "
                                  "diagonally\n(in millimetre, %s - %s):"),
                                millimetres(100, 100), millimetres(1000, 100)),
               _("Size of '&X'"), 7, 1, &entry);
}

// The least space is the current X size, so neighbouring X's can't overlap through this dialog;
// kind 8.
void FormatEditor::onxspace(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    const int size = document->m_iXSize;
    NumberEntry* entry = millimetreentry(document->m_iXSpace, _("Space &between 'X's"), size, 2000);
    asknumbers(wxString::Format(_("%s\n(in millimetre, %s - %s):"),
                                _("Specify the space from the centre of an 'X'\nto the centre of "
                                  "the next 'X' within a line"),
                                millimetres(size, 100), millimetres(2000, 100)),
               _("Space &between 'X's"), 8, 1, &entry);
}

// Four entries, one per side, in the order top, right, bottom, left, which is also the index order
// of m_aiSide; sent as one array with kind 9.
void FormatEditor::onsides(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    static const char* const prompts[4] = {
        wxTRANSLATE("Space to &Top"), wxTRANSLATE("Space to &Right"),
        wxTRANSLATE("Space to &Bottom"), wxTRANSLATE("Space to &Left")};
    // The message names the fields' own minimum, which a half of the X size rounds up to.
    const int minimum = (document->m_iXSize + 1) / 2;
    NumberEntry* entries[4];
    for (int i = 0; i < 4; ++i)
        entries[i] = new NumberEntry(document->m_aiSide[i], wxGetTranslation(prompts[i]), minimum,
                                     40000, 10, 50, 2, 100, false, wxString(), wxSP_ARROW_KEYS);
    asknumbers(wxString::Format(_("Specify the spaces between the sides\nof the ticket and the "
                                  "centre of the\nnext 'X' (in millimetre, %s - %s):"),
                                millimetres(minimum, 100), millimetres(40000, 100)),
               _("Spaces to Si&des"), 9, 4, entries);
}

// One entry per gap between matches: e.g. 5 matches give 4 entries labelled "Matches 1 - 2" to
// "Matches 4 - 5", each at least the X size; sent as one array with kind 11.
void FormatEditor::onmatchspaces(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    const int size = document->m_iXSize;
    const int count = document->m_iMatches - 1;
    std::vector<NumberEntry*> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(millimetreentry(document->m_aiMatchSpace[i],
                                          wxString::Format(_("Matches %d - %d"), i + 1, i + 2),
                                          size, 2000));
    asknumbers(wxString::Format(_("%s,\nmeasured from the centres of the 'X'\n(in millimetre, "
                                  "%s - %s):"),
                                _("Specify the spaces between the matches"), millimetres(size, 100),
                                millimetres(2000, 100)),
               _("Spaces between Ma&tches"), 11, count, entries.data());
}

// One entry per gap between lines, as for the matches, sent as one array with kind 13.
void FormatEditor::onlinespaces(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    const int size = document->m_iXSize;
    const int count = document->m_iLines - 1;
    std::vector<NumberEntry*> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(millimetreentry(document->m_aiLineSpace[i],
                                          wxString::Format(_("Lines %d - %d"), i + 1, i + 2), size,
                                          2000));
    asknumbers(wxString::Format(_("%s,\nmeasured from the centres of the\nneighbouring 'X' (in "
                                  "mm, %s - %s):"),
                                _("Specify the spaces between the lines"), millimetres(size, 100),
                                millimetres(2000, 100)),
               _("Spaces between L&ines"), 13, count, entries.data());
}

// The position is the frame's position offset by the document's anchor.
wxPoint FormatEditor::dialogposition(const TicketFormatDocument* document) const {
    // Beside the drawn ticket.
    return GetPosition() + document->m_dialogAnchor;
}

// Display mode 3 lasts while the dialog is open. The drawing reads the dialog's numbering during
// ShowModal and the document's own numbering again before the dialog is destroyed; the numbering
// command is submitted only after that.
void FormatEditor::onticketnumbers(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    document->setdisplay(3);
    {
        TicketNumbersDialog dialog(wxGetTranslation(strFeFrameTitle), this, document,
                                   dialogposition(document));
        m_pTicketNumbersDialog = &dialog;
        document->m_pDisplayNumbering = &dialog.m_numbering;
        dialog.ShowModal();
        document->m_pDisplayNumbering = &document->m_numbering;
        m_pTicketNumbersDialog = nullptr;
    }
    document->submitticknumbcommand();
    document->setdisplay(0);
}

// Display mode 1 lasts while the editor dialog is open, with the drawing reading the dialog's
// groups. After it closes, empty groups are removed from the document's working groups before the
// extra marks are submitted, then the normal display returns.
void FormatEditor::oneditextramarks(wxCommandEvent&) {
    auto* document = dynamic_cast<TicketFormatDocument*>(currentdocument());
    if (m_bGuard || !document)
        return;
    ScopedGuard guard(m_bGuard);
    document->setdisplay(1);
    {
        ExtraMarksEditorDialog dialog(wxGetTranslation(strFeFrameTitle), this, document,
                                      dialogposition(document));
        m_pExtraMarksEditor = &dialog;
        document->m_pDisplayGroups = &dialog.m_aGroups;
        dialog.ShowModal();
        document->m_pDisplayGroups = &document->m_aGroups;
        m_pExtraMarksEditor = nullptr;
    }
    EMG_removeemptygroups(document->m_aWorkingGroups, this);
    document->submitextramarks();
    document->setdisplay(0);
}
