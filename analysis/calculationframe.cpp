/*
 * Builds and drives the window in which a calculation shows its progress. createprogress measures
 * texts, asks layoutcalculation for fixed rectangles and places gauges and static texts at them on
 * a scrolled CalculationCanvas, whose paint draws the group boxes and the table frame. The
 * calculation calls setgauge and setlabel, which only record values; flush hands them to the
 * controls, and updatenow, redraw, onidle and Freeze call it. Menu and tool commands set
 * CalculationFlags for the calculation to read, and onclose vetoes closing until a stop was asked
 * and the calculation has ended. Sizing keeps canvas and window at least as large as everything
 * placed, growing the window but never shrinking it.
 */
#include "calculationframe.h"
#include "commandids.h"

#include "bell.h"
#include "cmnapp.h"
#include "framemanager.h"
#include "leastsize.h"
#include "mygauge.h"
#include "numbers.h"
#include "optimizer.h"
#include "plainwx.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "resources.h"
#include "scrollbars.h"
#include "shellhelpers.h"
#include "smileyanimation.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/animate.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {

// The margin the fixed layout keeps below its boxes and its table.
constexpr int kContentMargin = 15;

// Null when getcmnapp gives no app, so each caller checks before use.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

// Null without an app; each reader then treats the option flags as false.
const AppOptions* appoptions() {
    CmnApp* app = getcmnapp();
    return app ? &app->options() : nullptr;
}

// The short names of the condition kinds in the rows of the table.
wxString kindlabel(int kind, int notation) {
    // Kinds 0 to 3 have their own short names; 4 and any other value read as Filter. Only kind 1
    // goes through replace102, which rewrites its placeholder text for the document's notation.
    switch (kind) {
    case 0:
        return _("Dupl.");
    case 1: {
        wxString text = _("?1?-?X?-?2?");
        replace102(text, notation, true);
        return text;
    }
    case 2:
        return _("Fav.");
    case 3:
        return _("Prob.");
    default:
        return _("Filter");
    }
}

wxBitmap bitmap(const wchar_t* name) {
    return getresourcebitmap(name);
}

// The mono variant is the same resource name with _mono appended, so gauge becomes gauge_mono.
wxBitmap monobitmap(const wchar_t* name) {
    return getresourcebitmap(wxString(name) + wxT("_mono"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

BEGIN_EVENT_TABLE(CalculationCanvas, wxWindow)
EVT_PAINT(CalculationCanvas::onpaint)
END_EVENT_TABLE()

CalculationCanvas::CalculationCanvas(CalculationFrame* frame, const wxPoint& pos,
                                     const wxSize& size, long style)
    : ChildrenFollowScroll(frame, wxID_ANY, pos, size, style | wxHSCROLL | wxVSCROLL, wxT("panel")),
      m_pFrame(frame) {
    // Scrolled only where the work area has no room for the whole window, by single pixels so
    // that the range ends with the content.
    SetScrollRate(1, 1);
    keepscrollbarsbeside(this);
    // The texts do not take the white over: they stay transparent, so that the marks of the
    // limit show through the counts they overlap.
    SetOwnBackgroundColour(*wxWHITE);
}

// PrepareDC shifts the origin by the scroll position, so the boxes drawn by the frame move with
// the child controls. Clear fills with the white set in the constructor.
void CalculationCanvas::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PrepareDC(dc);
    dc.Clear();
    m_pFrame->drawbackground(dc);
}

// ---------------------------------------------------------------------------------------------
// Frame

BEGIN_EVENT_TABLE(CalculationFrame, ToolFrame)
EVT_MENU(ID_FREEZE, CalculationFrame::onfreeze)
EVT_MENU(ID_THAW, CalculationFrame::onthaw)
EVT_MENU(ID_CLOSECALCULATIONWINDOW, CalculationFrame::onclosecommand)
EVT_MENU(ID_CALCULATIONWINDOW_CALCULATE, CalculationFrame::oncalculate)
EVT_MENU(ID_NOMOREROUNDS, CalculationFrame::onnomorerounds)
EVT_MENU(ID_STOPROUND, CalculationFrame::onstopround)
EVT_MENU(ID_STOPCALCULATION, CalculationFrame::onstopcalculation)
EVT_MENU(ID_CALCULATIONWINDOW_HELP, CalculationFrame::onhelp)
EVT_CLOSE(CalculationFrame::onclose)
EVT_IDLE(CalculationFrame::onidle)
EVT_SHOW(CalculationFrame::onshow)
END_EVENT_TABLE()

CalculationFrame::CalculationFrame(PoolsDocument* document, unsigned listposition, wxWindow* parent,
                                   wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size)
    : ToolFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, wxT("frame")),
      m_pDocument(document) {
    // The override ignores its argument and builds the title from the document, so an empty string
    // is enough here.
    SetTitle(wxString());
    createbars(this, 2);

    wxMenu* view = setmenu(new wxMenu);
    setmenuitem(ID_FREEZE, _("&Freeze"), wxT("Ctrl+"), wxT("F"),
                _("stops displaying the progress, for better performance"), wxT(" (Ctrl+F)"),
                bitmap(L"gauge"), monobitmap(L"gauge"));
    setmenuitem(ID_THAW, _("&Thaw"), wxT("Ctrl+"), wxT("T"),
                _("starts displaying the progress again"), wxT(" (Ctrl+T)"), bitmap(L"pointsred"),
                monobitmap(L"pointsred"));
    setmenuitem(ID_CLOSECALCULATIONWINDOW, _("&Close the Window"), wxT("Alt+"), wxT("F4 "),
                _("closes the window"), wxT(" (Alt+F4)"), bitmap(L"redcenter"),
                monobitmap(L"redcenter"));
    inserttoolseparator(false);
    wxMenu* calculation = setmenu(new wxMenu);
    setmenuitem(ID_CALCULATIONWINDOW_CALCULATE, _("&Calculate"), wxT("Ctrl+"), wxT("B"),
                _("calculates the optimal distribution of the tips"), wxT(" (Ctrl+B)"),
                bitmap(L"playgreen"), monobitmap(L"playgreen"));
    inserttoolseparator(true);
    setmenuitem(ID_NOMOREROUNDS, _("&No more Rounds"), wxT("Ctrl+"), wxT("K"),
                _("stops the calculation after the current round"), wxT(" (Ctrl+K)"),
                bitmap(L"stop"), monobitmap(L"stop"));
    setmenuitem(ID_STOPROUND, _("Sto&p current Round"), wxT("Ctrl+"), wxT("A"),
                _("stops the current round"), wxT(" (Ctrl+A)"), bitmap(L"redeast"),
                monobitmap(L"redeast"));
    setmenuitem(ID_STOPCALCULATION, _("&Stop the Calculation"), wxT("Ctrl+"), wxT("F4"),
                _("stops the calculation"), wxT(" (Ctrl+F4)"), bitmap(L"radio"),
                monobitmap(L"radio"));
    wxMenu* help = setmenu(new wxMenu);
    setmenuitem(ID_CALCULATIONWINDOW_HELP, _("&Help (Calculate)"), wxString(), wxT("F1"),
                _("displays help on calculation"), wxT(" (F1)"));
    // The toolbar is realized only once all the tools above are in it.
    realizetoolbar();

    auto* bar = new wxMenuBar;
    bar->Append(view, _("&View"));
    bar->Append(calculation, _("&Calculation"));
    // Help is appended only after the frame manager has had the bar, so anything it adds lands
    // before Help.
    if (FrameManager* manager = framemanager())
        manager->addframe(this, bar, true, listposition);
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);

    // The window opens in the running state: Close, Thaw and Calculate are off in both menu and
    // toolbar, and Help is off in the menu.
    for (int command : {ID_CLOSECALCULATIONWINDOW, ID_THAW, ID_CALCULATIONWINDOW_CALCULATE}) {
        enablemenuitem(command, false);
        enabletool(command, false);
    }
    enablemenuitem(ID_CALCULATIONWINDOW_HELP, false);

    // With the no-progress option the window starts frozen, as though the user chose Freeze. This
    // runs before createprogress, so the flush inside onfreeze finds no canvas and no gauges and
    // does nothing.
    if (const AppOptions* options = appoptions(); options && options->bNoProgressDisplay) {
        wxCommandEvent freeze;
        onfreeze(freeze);
    }

    createprogress();
    SetIcon(getresourceicon(wxT("fussball2")));
}

CalculationFrame::~CalculationFrame() = default;

void CalculationFrame::SetTitle(const wxString&) {
    ToolFrame::SetTitle(m_pDocument
                            ? m_pDocument->makewindowtitle(_(": Calculation of Distribution"))
                            : wxString());
}

wxStaticText* CalculationFrame::addtext(const wxString& text, const wxRect& rect, long style) {
    return new wxStaticText(m_pCanvas, wxID_ANY, text, rect.GetPosition(), rect.GetSize(),
                            style | wxST_NO_AUTORESIZE);
}

MyGauge* CalculationFrame::addgauge(int range, const wxRect& rect, long style,
                                    const wxColour& filled, const wxColour& empty) {
    auto* gauge = new MyGauge(m_pCanvas, wxID_ANY, range, rect.GetPosition(), rect.GetSize(), style,
                              wxDefaultValidator, wxT("MyGauge"));
    gauge->SetForegroundColour(filled);
    gauge->SetBackgroundColour(empty);
    m_gauges.push_back(gauge);
    return gauge;
}

// Every control's place comes from one layout computed from measured text widths, so the order is:
// measure, lay out, then create the controls. The controls and the canvas need m_pDocument to be
// non-null.
void CalculationFrame::createprogress() {
    PoolsDocument& doc = *m_pDocument;
    const AppOptions* options = appoptions();
    const bool comma = options && options->bDecimalComma;
    const bool pooling = doc.m_bPooling;

    m_pCanvas = new CalculationCanvas(this, wxPoint(0, 0), wxSize(50, 50), 0);
    SetBackgroundColour(*wxWHITE);

    CalculationLayoutInput in;
    // Clamping to 2..20 keeps the equals rows j = 0..matches inside the 21-entry arrays.
    in.matches = std::clamp(doc.m_iMatches, 2, 20);
    for (int kind = 0; kind < 5; ++kind) {
        // A kind counts as active when getconditionstate gives any nonzero value.
        in.kinds[kind] = doc.getconditionstate(kind, true) != 0;
        in.priority[kind] = doc.m_aiPriorityOrder[kind];
        in.kindlabelwidths[kind] = m_pCanvas->GetTextExtent(kindlabel(kind, doc.m_iNotation)).x;
    }
    in.limit = doc.getmaxconditionlimit();
    in.pooling = pooling;
    in.extratries = doc.m_iExtraTries >= 1;
    // The left column keeps its share for the maximum values at the view's zoom.
    in.zoom = gettextscale();
    const wxString difference = wxString::Format(_("(up to Difference %d)"), doc.m_iUpToDifference);
    in.differencelabelwidth = m_pCanvas->GetTextExtent(difference).x;
    // The widest count is the number of pairs of lines: with 100 lines it is 100 * 99 / 2 = 4950.
    // std::max keeps a zero or negative request from giving a negative count, and the product is
    // formed in 64 bits before the narrowing cast.
    const int64_t lines = std::max(doc.m_iLinesRequested, 1);
    in.countwidth = m_pCanvas
                        ->GetTextExtent(uint32tostring(
                            static_cast<uint32_t>(lines * (lines - 1) / 2), comma, false))
                        .x;
    m_strConditionsSummary = doc.getconditionssummary();
    const wxSize summary = m_pCanvas->GetTextExtent(m_strConditionsSummary);
    // An empty summary takes no width, but the line height below is always measured.
    in.summarywidth = m_strConditionsSummary.empty() ? 0 : summary.x;
    // Xg has both a tall letter and a descender, so its extent gives a full line height.
    in.summaryheight = m_pCanvas->GetTextExtent(wxT("Xg")).y;
    // m_layout keeps the result for painting, contentsize and fitwidth, so it must stay unchanged
    // after this.
    m_layout = layoutcalculation(in);
    const CalculationLayout& at = m_layout;

    const wxColour red = *wxRED;
    const wxColour green = *wxGREEN;
    const wxColour grey = *wxLIGHT_GREY;
    // The counter boxes use block gauges. The best columns use the reverse style and the current
    // columns the smooth style.
    const long blocks = wxGA_HORIZONTAL;
    const long firstblock = wxGA_HORIZONTAL | MYGAUGE_FIRSTBLOCK;
    const long smooth = wxGA_HORIZONTAL | wxGA_SMOOTH;
    const long reverse = smooth | MYGAUGE_REVERSE;

    // The left column.
    m_pRoundsBar = addgauge(doc.m_iRounds, towx(at.roundsbar), firstblock, red, green);
    m_pRoundsText = addtext(wxT("0"), towx(at.roundstext), wxALIGN_CENTRE_HORIZONTAL);
    // Without extra tries, m_pExtraBar stays null; setextratriesbar and findgauge then reach
    // nothing.
    if (in.extratries)
        m_pExtraBar = addgauge(doc.m_iExtraTries, towx(at.extrabar), firstblock, red, green);
    m_pUnsuccessfulBar =
        addgauge(doc.m_iUnsuccessfulTries, towx(at.unsuccessfulbar), firstblock, red, green);
    m_pTriesBar = addgauge(1000, towx(at.triesbar), blocks, red, green);
    m_pTriesText = addtext(wxT("0"), towx(at.triestext), wxALIGN_CENTRE_HORIZONTAL);
    // The pooled gauge and its text exist only when the document pools; otherwise both stay null.
    if (pooling) {
        m_pPooledBar = addgauge(1000, towx(at.pooledbar), blocks, red, green);
        m_pPooledText = addtext(wxString(), towx(at.pooledtext), wxALIGN_CENTRE_HORIZONTAL);
    }
    // Each of the three boxes gets 0 at its left end and its maximum at the right, for example 0
    // and 50 for 50 rounds.
    const int maxima[3] = {doc.m_iRounds, doc.m_iExtraTries, doc.m_iUnsuccessfulTries};
    for (int i = 0; i < 3; ++i) {
        addtext(wxT("0"), towx(at.zerolabels[i]), wxALIGN_LEFT);
        addtext(wxString::Format(wxT("%d"), maxima[i]), towx(at.maximumlabels[i]), wxALIGN_RIGHT);
    }
    addtext(difference, towx(at.differencelabel), wxALIGN_CENTRE_HORIZONTAL);

    // The rows of the condition kinds.
    for (int kind = 0; kind < 5; ++kind) {
        // A negative row means the layout left the kind out. Its array entries stay null, so the
        // setters skip it and findgauge and findtext return null.
        if (at.conditionrow[kind] < 0)
            continue;
        const int bary = at.conditionbary(kind);
        const int texty = at.conditiontexty(kind);
        m_apConditionLabels[kind] =
            addtext(kindlabel(kind, doc.m_iNotation),
                    wxRect(at.labelx, texty, at.labelwidth, at.RH), wxALIGN_RIGHT);
        // Both columns use 183-pixel gauges in the row height. Best bars fill black and current
        // bars red, each on green.
        m_apBestConditionBars[kind] =
            addgauge(1000, wxRect(at.bestbarx, bary, 183, at.RH), reverse, *wxBLACK, green);
        m_apCurrentConditionBars[kind] =
            addgauge(1000, wxRect(at.currentbarx, bary, 183, at.RH), smooth, red, green);
        m_apBestConditionTexts[kind] = addtext(
            wxString(), wxRect(at.bestcountx, texty, at.bestcountwidth, at.RH), wxALIGN_RIGHT);
        m_apCurrentConditionTexts[kind] = addtext(
            wxString(), wxRect(at.currentcountx, texty, at.currentcountwidth, at.RH), wxALIGN_LEFT);
    }
    // The separators are drawn only when the layout's K is positive.
    if (at.K > 0) {
        // The underscores sit at the foot of their text; where the desktop's font is taller
        // than the 14 pixels of the marks, the text grows upwards so that they still show.
        const wxString marks = wxT("___________________");
        const int height = std::max(14, m_pCanvas->GetTextExtent(marks).y);
        for (const PlainRect& mark : at.separators) {
            wxRect separator = towx(mark);
            // Raising y by the added height keeps the foot where the layout put it. A 10-pixel
            // rect with 14-pixel marks moves up 4 and becomes 14 high.
            separator.y -= height - separator.height;
            separator.height = height;
            addtext(marks, separator, wxALIGN_LEFT);
        }
    }

    // The rows of equal tips, from all matches equal down to none.
    for (int j = in.matches; j >= 0; --j) {
        // j never exceeds in.matches, which is at most 20, so the 21-entry arrays hold every row.
        // Rows above matches stay null.
        const int bary = at.levelbary(j);
        const int texty = at.leveltexty(j);
        addtext(wxString::Format(wxT("%d:"), j), wxRect(at.labelx, texty, at.labelwidth, at.RH),
                wxALIGN_RIGHT);
        m_apBestEqualsBars[j] =
            addgauge(1000, wxRect(at.bestbarx, bary, 183, at.RH), reverse, *wxBLACK, grey);
        m_apCurrentEqualsBars[j] =
            addgauge(1000, wxRect(at.currentbarx, bary, 183, at.RH), smooth, *wxBLACK, grey);
        m_apBestEqualsTexts[j] = addtext(
            wxString(), wxRect(at.bestcountx, texty, at.bestcountwidth, at.RH), wxALIGN_RIGHT);
        m_apCurrentEqualsTexts[j] = addtext(
            wxString(), wxRect(at.currentcountx, texty, at.currentcountwidth, at.RH), wxALIGN_LEFT);
    }
    m_pBestHeader = addtext(wxString(), towx(at.bestheader), wxALIGN_CENTRE_HORIZONTAL);
    m_pCurrentHeader = addtext(wxString(), towx(at.currentheader), wxALIGN_CENTRE_HORIZONTAL);
    m_pDifferenceText = addtext(wxString(), towx(at.difference), wxALIGN_CENTRE_HORIZONTAL);

    // The window first gets at least the layout's minimum width and its full height. The canvas's
    // virtual size is then taken from the resulting client area.
    sizetocontent(this, wxSize(std::max(GetSize().x, at.minclientwidth), at.clientheight));
    m_pCanvas->SetVirtualSize(GetClientSize());

    // The summary and headline are placed at their layout rects and coloured red.
    m_pSummary = addtext(m_strConditionsSummary, towx(at.summary), wxALIGN_LEFT);
    m_pSummary->SetForegroundColour(red);
    m_pHeadline = addtext(doc.getcalculationheader(), towx(at.headline), wxALIGN_LEFT);
    m_pHeadline->SetForegroundColour(red);
    createanimation();
}

// When the animation cannot be loaded or will not play, m_pAnimation stays null, and
// startanimation and stopanimation then do nothing.
void CalculationFrame::createanimation() {
    wxAnimation animation;
    if (!loadsmileyanimation(animation))
        return;
    m_pAnimation =
        new wxAnimationCtrl(m_pCanvas, wxID_ANY, animation, towx(m_layout.animation), wxDefaultSize,
                            wxAC_NO_AUTORESIZE | wxBORDER_NONE, wxT("animationctrl"));
    // Because wxAC_NO_AUTORESIZE is set, the control takes the animation's size by hand.
    m_pAnimation->SetSize(animation.GetSize());
    if (!m_pAnimation->Play()) {
        m_pAnimation->Destroy();
        m_pAnimation = nullptr;
    }
}

// Adds the layout's L, W and S to the current client width when any is positive. For example, 600
// with 10, 20 and 0 gives 630. The result is remembered in m_iFittedWidth, so later content sizes
// never fall below it.
void CalculationFrame::fitwidth() {
    const int extra = m_layout.L + m_layout.W + m_layout.S;
    int width = GetClientSize().x;
    if (m_layout.L > 0 || m_layout.W > 0 || m_layout.S > 0)
        width += extra;
    m_iFittedWidth = width;
    const wxSize content = contentsize();
    holdcontent(content);
    fitwindowtocontent(this, wxSize(std::max(width, content.x), content.y));
}

// Unions the table frame, every box and every shown child. The width is the largest of the fitted
// width, the minimum width and the content's right edge; the height adds the margin below the
// content. A content bottom of 480 with a layout height of 400 gives 480 + 1 + 15 = 496.
wxSize CalculationFrame::contentsize() const {
    wxRect content = towx(m_layout.tableframe);
    for (int i = 0; i < m_layout.boxes; ++i)
        content.Union(towx(m_layout.box(i)));
    for (const wxWindow* child : m_pCanvas->GetChildren()) {
        if (!child->IsShown())
            continue;
        // A control keeps its place and width (the marks of the limit are cut to their
        // columns), but the toolkit gives it the height its content takes.
        wxRect rect = child->GetRect();
        // Child positions are relative to the scrolled view, so they are turned back into canvas
        // coordinates; the result then does not depend on the scroll.
        rect.SetPosition(m_pCanvas->CalcUnscrolledPosition(rect.GetPosition()));
        rect.height = std::max(rect.height, child->GetBestSize().y);
        if (const auto* text = dynamic_cast<const wxStaticText*>(child);
            text && !text->GetLabel().empty())
            rect.height = std::max(rect.height, text->GetTextExtent(text->GetLabel()).y);
        content.Union(rect);
    }
    // The + 1 turns the inclusive right and bottom coordinates into sizes.
    return wxSize(std::max({m_iFittedWidth, m_layout.minclientwidth, content.GetRight() + 1}),
                  std::max(m_layout.clientheight, content.GetBottom() + 1 + kContentMargin));
}

void CalculationFrame::fillclientarea() {
    // A minimized window reports no client area: the canvas keeps its size until it is back.
    if (!m_pCanvas || IsIconized())
        return;
    const wxSize client = GetClientSize();
    // The size is set only when it differs, to avoid needless size events on every flush.
    if (m_pCanvas->GetSize() != client)
        m_pCanvas->SetSize(client);
    // Content larger than the window scrolls.
    wxSize whole = client;
    // The virtual size is the client area grown to the canvas's minimum; whatever exceeds the
    // client area scrolls.
    whole.IncTo(m_pCanvas->GetMinSize());
    if (m_pCanvas->GetVirtualSize() != whole)
        m_pCanvas->SetVirtualSize(whole);
}

void CalculationFrame::holdcontent(const wxSize& content) {
    // The controls are placed by hand: the canvas needs all of them, and the window manager
    // lets no user make the window smaller.
    m_pCanvas->SetMinSize(content);
    holdleastsize(this, content);
}

void CalculationFrame::growtocontent() {
    // Reckoned from the client size, which a minimized window does not report.
    if (IsIconized()) {
        // fitwhenrestored runs this again once the window is restored.
        fitwhenrestored(this, [this] { growtocontent(); });
        return;
    }
    fillclientarea();
    const wxSize client = GetClientSize();
    const wxSize content = contentsize();
    holdcontent(content);
    // As far as the work area allows; the rest scrolls.
    wxSize grown = reachableclientsize(this, content);
    grown.IncTo(client);
    if (grown != client)
        fitwindowtocontent(this, grown);
    // Resizing changed the client area, so the canvas is fitted to it again.
    fillclientarea();
}

// The default GUI font is set so the titles match the measured texts. Each box i takes title i at
// x = 32, 10 pixels below its top.
void CalculationFrame::drawbackground(wxDC& dc) {
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetTextForeground(*wxBLACK);
    const wxString titles[5] = {_("Rounds passed"), _("Extra Tries"), _("Unsuccessful Tries"),
                                _("Tries"), _("Pooled Matches")};
    for (int i = 0; i < m_layout.boxes; ++i) {
        const wxRect box = towx(m_layout.box(i));
        dc.DrawRectangle(box);
        dc.DrawText(titles[i], 32, box.y + 10);
    }
    dc.DrawRectangle(towx(m_layout.tableframe));
}

// ---------------------------------------------------------------------------------------------
// What the calculation shows

void CalculationFrame::setbar(MyGauge* gauge, int value) {
    // A null gauge belongs to a box or row the layout left out and is skipped. The value shows on
    // the next flush.
    if (gauge)
        gauge->setvaluelater(value);
}

void CalculationFrame::setroundsbar(int value) {
    setbar(m_pRoundsBar, value);
}

void CalculationFrame::setunsuccessfulbar(int value) {
    setbar(m_pUnsuccessfulBar, value);
}

void CalculationFrame::setextratriesbar(int value) {
    setbar(m_pExtraBar, value);
}

void CalculationFrame::settriesbar(int value) {
    setbar(m_pTriesBar, value);
}

void CalculationFrame::setpooledbar(int value) {
    setbar(m_pPooledBar, value);
}

// j may run from 0 to 20, the size of the equals arrays; any other index is ignored.
void CalculationFrame::setcurrentequalsbar(int j, int value) {
    if (j >= 0 && j <= 20)
        setbar(m_apCurrentEqualsBars[j], value);
}

void CalculationFrame::setbestequalsbar(int j, int value) {
    if (j >= 0 && j <= 20)
        setbar(m_apBestEqualsBars[j], value);
}

void CalculationFrame::setcurrentconditionbar(int kind, int value) {
    if (kind >= 0 && kind < 5)
        setbar(m_apCurrentConditionBars[kind], value);
}

void CalculationFrame::setbestconditionbar(int kind, int value) {
    if (kind >= 0 && kind < 5)
        setbar(m_apBestConditionBars[kind], value);
}

// Only the arrayed gauges check the index: kinds take 0..4 and levels 0..20, while single gauges
// ignore it.
MyGauge* CalculationFrame::findgauge(CalcGauge gauge, int index) const {
    const bool kind = index >= 0 && index < 5;
    const bool level = index >= 0 && index <= 20;
    switch (gauge) {
    case CalcGauge::tries:
        return m_pTriesBar;
    case CalcGauge::unsuccessful:
        return m_pUnsuccessfulBar;
    case CalcGauge::extra:
        return m_pExtraBar;
    case CalcGauge::rounds:
        return m_pRoundsBar;
    case CalcGauge::pooled:
        return m_pPooledBar;
    case CalcGauge::bestkind:
        return kind ? m_apBestConditionBars[index] : nullptr;
    case CalcGauge::currentkind:
        return kind ? m_apCurrentConditionBars[index] : nullptr;
    case CalcGauge::bestlevel:
        return level ? m_apBestEqualsBars[index] : nullptr;
    case CalcGauge::currentlevel:
        return level ? m_apCurrentEqualsBars[index] : nullptr;
    }
    return nullptr;
}

wxStaticText* CalculationFrame::findtext(CalcLabel label, int index) const {
    const bool kind = index >= 0 && index < 5;
    const bool level = index >= 0 && index <= 20;
    switch (label) {
    case CalcLabel::tries:
        return m_pTriesText;
    case CalcLabel::rounds:
        return m_pRoundsText;
    case CalcLabel::pooled:
        return m_pPooledText;
    case CalcLabel::result:
        return m_pHeadline;
    case CalcLabel::best:
        return m_pBestHeader;
    case CalcLabel::difference:
        return m_pDifferenceText;
    case CalcLabel::round:
        return m_pCurrentHeader;
    case CalcLabel::bestkind:
        return kind ? m_apBestConditionTexts[index] : nullptr;
    case CalcLabel::currentkind:
        return kind ? m_apCurrentConditionTexts[index] : nullptr;
    case CalcLabel::bestlevel:
        return level ? m_apBestEqualsTexts[index] : nullptr;
    case CalcLabel::currentlevel:
        return level ? m_apCurrentEqualsTexts[index] : nullptr;
    case CalcLabel::status:
        return nullptr;
    }
    return nullptr;
}

// A normal colour leaves the gauge as it is. Red sets red, and any other colour sets light grey,
// all applied on the next flush.
void CalculationFrame::setgauge(CalcGauge gauge, int index, int value, CalcColour colour) {
    MyGauge* bar = findgauge(gauge, index);
    if (!bar)
        return;
    if (colour != CalcColour::normal)
        bar->setcolourlater(colour == CalcColour::red ? *wxRED : *wxLIGHT_GREY);
    bar->setvaluelater(value);
}

void CalculationFrame::setlabel(CalcLabel label, int index, const wxString& text) {
    if (label == CalcLabel::status) {
        // The status bar draws itself and waits for the display at every text it gets; the
        // rounds loop gives it one a round, and the rounds of a small round come far faster than
        // anyone reads them. It shows the last one with the next drawing.
        if (index >= 0)
            m_pendingstatus[index] = text;
        return;
    }
    // Texts change far less often than they are set; the last text set before a drawing is the
    // one shown.
    if (wxStaticText* shown = findtext(label, index))
        m_pendingtexts[shown] = text;
}

// Measured in the best header's font; before that header exists it returns 0.
int CalculationFrame::gettextwidth(const wxString& text) {
    return m_pBestHeader ? m_pBestHeader->GetTextExtent(text).x : 0;
}

// Erasing the pending entry keeps a later flush from overwriting this text with an older one.
void CalculationFrame::showstatus(int index, const wxString& text) {
    m_pendingstatus.erase(index);
    if (wxStatusBar* bar = GetStatusBar(); bar && index >= 0 && index < bar->GetFieldsCount())
        bar->SetStatusText(text, index);
}

bool CalculationFrame::flush() {
    fillclientarea();
    bool changed = false;
    // The pending map is swapped out first because showstatus erases from m_pendingstatus while
    // the loop runs.
    std::map<int, wxString> status;
    status.swap(m_pendingstatus);
    for (const auto& [index, text] : status)
        showstatus(index, text);
    // Every gauge flushes, and one change is enough to mark the whole flush as changed.
    for (MyGauge* gauge : m_gauges)
        changed |= gauge->flush();
    bool taller = false;
    const wxSize client = GetClientSize();
    for (const auto& [shown, text] : m_pendingtexts)
        if (shown->GetLabel() != text) {
            shown->SetLabel(text);
            changed = true;
            // Only a text that reaches into the margin below the content can grow the window.
            if (!text.empty() &&
                shown->GetPosition().y + shown->GetTextExtent(text).y + kContentMargin > client.y)
                taller = true;
        }
    m_pendingtexts.clear();
    // A text that came taller than its place grows the window, as it shows.
    if (taller)
        growtocontent();
    return changed;
}

void CalculationFrame::updatenow() {
    // A frozen window shows what the calculation still sets for it: that it is frozen.
    if (flush()) {
        // getdrawcount reports this count.
        ++m_iDrawCount;
        Update();
    }
}

// Unlike updatenow, this repaints the whole canvas without erasing it, even when flush found
// nothing changed.
void CalculationFrame::redraw() {
    flush();
    m_pCanvas->Refresh(false);
    Update();
}

// What is set while no calculation paces the drawing (Thaw, the last words of a run) shows when
// the event loop has nothing else to do.
void CalculationFrame::onidle(wxIdleEvent& event) {
    // Skip lets other handlers see the idle event too.
    event.Skip();
    if (!m_pDocument->m_bCalculationRunning)
        flush();
}

// Shown, the window has its real bars and decorations: what they take from the client area the
// window gets back.
void CalculationFrame::onshow(wxShowEvent& event) {
    event.Skip();
    // CallAfter waits until the show event is done, when the client area reflects the bars.
    if (event.IsShown())
        CallAfter([this] { growtocontent(); });
}

void CalculationFrame::startanimation() {
    if (!m_pAnimation)
        return;
    // The smiley shows whenever the animation is not playing.
    m_pAnimation->SetInactiveBitmap(getresourcebitmap(wxT("smiley")));
    if (!m_pAnimation->IsPlaying())
        m_pAnimation->Play();
}

void CalculationFrame::stopanimation() {
    if (m_pAnimation)
        m_pAnimation->Stop();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CalculationFrame::enablemenuitem(int id, bool enable) {
    // Not every id has a menu item or a tool, so each is looked up before it is enabled.
    if (wxMenuBar* bar = GetMenuBar(); bar && bar->FindItem(id))
        bar->Enable(id, enable);
}

void CalculationFrame::enabletool(int id, bool enable) {
    if (wxToolBar* tools = GetToolBar(); tools && tools->FindById(id))
        tools->EnableTool(id, enable);
}

void CalculationFrame::enable(int id, bool enable) {
    enablemenuitem(id, enable);
    enabletool(id, enable);
}

void CalculationFrame::onfreeze(wxCommandEvent&) {
    // What was set before the command shows; the calculation sets no progress until Thaw.
    flush();
    showstatus(1, _(" (frozen window)"));
    // The calculation reads m_iFrozen from the flags and sets no progress while it is 1.
    m_flags.m_iFrozen = 1;
    for (int id : {ID_FREEZE, ID_NOMOREROUNDS, ID_STOPROUND, ID_STOPCALCULATION})
        enable(id, false);
    enable(ID_THAW, true);
}

// Brings the display up to the document's state, since nothing was set while frozen. Rounds passed
// is the round index plus one, so index 4 shows 5.
void CalculationFrame::onthaw(wxCommandEvent&) {
    showstatus(1, _("Calculating..."));
    PoolsDocument& doc = *m_pDocument;
    const int passed = doc.m_iRoundIndex + 1;
    setroundsbar(passed);
    setlabel(CalcLabel::rounds, 0, wxString::Format(wxT("%d"), passed));
    // With effective pooling and no pooled sub-calculation running, the pooled box shows as
    // complete, for example 3/3.
    if (m_pPooledBar && doc.m_bPoolingEffective && !doc.m_bPooledSubCalculationRunning) {
        setpooledbar(1000);
        setlabel(CalcLabel::pooled, 0,
                 wxString::Format(wxT("%d/%d"), doc.m_iPooledRounds, doc.m_iPooledRounds));
    }
    if (doc.m_pCurrentOptimizer)
        doc.m_pCurrentOptimizer->drawprogress(0, 1, 0);
    m_flags.m_iFrozen = 0;
    for (int id : {ID_FREEZE, ID_STOPROUND, ID_STOPCALCULATION})
        enable(id, true);
    enable(ID_THAW, false);
    // No more rounds comes back only when it has not already been asked.
    enable(ID_NOMOREROUNDS, m_flags.m_iNoMoreRounds == 0);
}

// Ignored while the calculation runs. Otherwise the stop flag makes onclose take its closing
// branch.
void CalculationFrame::onclosecommand(wxCommandEvent&) {
    if (m_pDocument->m_bCalculationRunning)
        return;
    m_flags.m_iStopCalculation = 1;
    Close(false);
}

void CalculationFrame::oncalculate(wxCommandEvent& event) {
    if (!m_pDocument->m_bCalculationRunning)
        m_pDocument->oncalculate(event);
}

// m_bNoMoreRoundsByUser records that the request came from the user. Stop round turns off along
// with no more rounds.
void CalculationFrame::nomorerounds() {
    m_flags.m_iNoMoreRounds = 1;
    m_flags.m_bNoMoreRoundsByUser = true;
    enable(ID_NOMOREROUNDS, false);
    enable(ID_STOPROUND, false);
}

void CalculationFrame::stopround() {
    m_flags.m_iStopRound = 1;
    enable(ID_STOPROUND, false);
}

void CalculationFrame::stopcalculation() {
    m_flags.m_iStopCalculation = 1;
    for (int id : {ID_STOPCALCULATION, ID_NOMOREROUNDS, ID_STOPROUND})
        enable(id, false);
}

void CalculationFrame::onnomorerounds(wxCommandEvent&) {
    nomorerounds();
}

void CalculationFrame::onstopround(wxCommandEvent&) {
    stopround();
}

void CalculationFrame::onstopcalculation(wxCommandEvent&) {
    stopcalculation();
}

void CalculationFrame::onhelp(wxCommandEvent&) {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(wxT("Calculate"));
}

// A stop was asked and nothing runs: the window closes. A stop was asked but the calculation still
// runs: bell and veto. Otherwise the user is asked whether to stop, and the close is still vetoed.
void CalculationFrame::onclose(wxCloseEvent& event) {
    const bool running = m_pDocument->m_bCalculationRunning;
    if (m_flags.m_iStopCalculation && !running) {
        // The document and the frame manager drop the window before Skip lets the default handling
        // destroy it.
        m_pDocument->forgettoolwindow(this);
        if (FrameManager* manager = framemanager())
            manager->removeframe(this);
        // The window this one replaced goes with it.
        m_pDocument->setcalculationobject(nullptr);
        event.Skip();
        return;
    }
    // The window never closes while the calculation runs; the user closes it once it stopped.
    if (m_flags.m_iStopCalculation) {
        if (event.CanVeto()) {
            bell();
            event.Veto();
        }
        return;
    }
    // The question runs the event loop; the answer counts only for a window that still stands.
    wxWeakRef<CalculationFrame> self(this);
    // A frozen window skips the question and simply vetoes. A yes sets the stop flag, and the
    // window closes on a later close once the run has ended.
    if (!m_flags.m_iFrozen &&
        wxMessageBox(_("Do you really want to stop the calculation?"), strDocProgramName,
                     wxYES_NO | wxICON_QUESTION, this) == wxYES &&
        self)
        m_flags.m_iStopCalculation = 1;
    if (event.CanVeto())
        event.Veto();
}
