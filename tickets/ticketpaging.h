#pragma once
// Which ticket of the distribution the view shows and which line it highlights: the paging
// state of the view, free of windows so that tests drive it directly. A line index is the
// position of a line in the displayed order, counted from 0.

#include <functional>

class TicketPaging {
public:
    static constexpr int kNoHighlight = -2;

    // The layout step of a drawing: the document's tips, lines per ticket and displayed lines
    // come in; a first line off the ticket grid goes back to 0 and a highlight off the ticket
    // ends.
    void layout(bool hastips, int linesperticket, int displayedlines);
    // Every drawing with tips starts again at the first ticket once the lines have shrunk below
    // the first line.
    void wrapforward();

    // The commands; each answers whether the view must be drawn again.
    bool nextticket();
    bool previousticket();
    bool lastticket();
    bool firstticket();
    bool nextline();
    bool previousline();
    bool stophighlighting();
    // After a sort: the first ticket, nothing highlighted, laid out again.
    void reset();

    // The enable rules of the commands.
    bool hasseveraltickets() const;
    bool hasseverallines() const;
    bool ishighlighting() const { return m_iHighlightedLine >= 0; }

    // 1 when there are no tips.
    int getticketcount() const;
    // From 0.
    int getcurrentticket() const;
    // The last line of the current ticket, computed from the state rather than remembered from
    // the last drawing; -1 when the ticket holds no line.
    int getlastline() const;

    int m_iDisplayedLines = -1; // -1 while there are no tips
    int m_iFirstLine = 0;       // -1 while there are no tips
    int m_iLinesPerTicket = -1; // -1 while there are no tips
    int m_iHighlightedLine = kNoHighlight;
    bool m_bLayout = true; // the next drawing lays the pages out again

private:
    // The wrap of the first line and the clamp of the highlighted line after a command; the
    // layout is due afterwards.
    void normalise();
    bool canpage() const { return m_iLinesPerTicket > 0 && m_iDisplayedLines > 0; }
};

// How a ticket of the distribution's table fills paper, in the screen pixels a printout draws
// in: the match rows stand 13 pixels apart, the summary rows 14.
constexpr int kPaperRowPitch = 13;
constexpr int kPaperSummaryPitch = 14;
// The height one ticket takes: from the top of the page to the top of its last row.
int paperticketheight(int matches, int valuerows, int conditionrows);
// How many tickets of that height a page holds; at least one.
int paperticketsperpage(int ticketheight);
// The font size of the paper's table: the largest size up to wanted whose text (as textheight
// measures it on the paper) fits the rows' pitch, so that no row's text reaches into the next.
// The smallest size is taken when none fits.
int paperpoints(int wanted, const std::function<int(int points)>& textheight);
