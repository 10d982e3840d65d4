/*
 * Moves a one-ticket window of lines over the displayed lines, keeps a highlighted line inside it,
 * and sizes tickets for paper. layout takes the document's counts before a drawing. Each paging
 * command changes the first or highlighted line and then calls normalise, which wraps the first
 * line around the ends, clamps the highlight into the current ticket and sets m_bLayout so the
 * next drawing lays out again. The paging commands answer false without change while the counts
 * are not positive. The free functions at the end only compute paper heights, tickets per page and
 * a font size.
 */
#include "ticketpaging.h"

#include <algorithm>

namespace {

// Beyond any line: the normalisation turns it into the last line of its ticket.
constexpr int kBeyondAnyLine = 0x8FFFFFF;
// The height of a printed page that tickets may fill, in screen pixels.
constexpr double kPrintedPageHeight = 811.889763693;

} // namespace

void TicketPaging::layout(bool hastips, int linesperticket, int displayedlines) {
    if (!hastips) {
        // Without tips all three stay -1, so canpage fails and every paging command but
        // stophighlighting returns false until tips come back.
        m_iLinesPerTicket = m_iFirstLine = m_iDisplayedLines = -1;
        return;
    }
    // The file allows 2..14; anything else must not divide by zero.
    m_iLinesPerTicket = std::max(linesperticket, 1);
    m_iDisplayedLines = std::max(displayedlines, 0);
    // A first line that no longer starts a ticket returns to the first ticket: 6 after lines per
    // ticket changed from 3 to 4 gives 6 % 4 = 2, so it becomes 0.
    if (m_iFirstLine < 0 || m_iFirstLine % m_iLinesPerTicket != 0)
        m_iFirstLine = 0;
    if (ishighlighting() && (m_iHighlightedLine < m_iFirstLine ||
                             m_iHighlightedLine >= m_iFirstLine + m_iLinesPerTicket))
        m_iHighlightedLine = kNoHighlight;
}

void TicketPaging::wrapforward() {
    if (m_iLinesPerTicket > 0 && m_iFirstLine >= m_iDisplayedLines)
        m_iFirstLine = 0;
}

// With 10 lines and 4 per ticket, a first line of -4 becomes (9) / 4 * 4 = 8, the last ticket's
// start. A highlight of kBeyondAnyLine is then clamped to 9, the last existing line, before first
// + 3 = 11.
void TicketPaging::normalise() {
    const int n = m_iDisplayedLines;
    const int perticket = m_iLinesPerTicket;
    if (m_iFirstLine >= n)
        m_iFirstLine = 0;
    else if (m_iFirstLine < 0)
        m_iFirstLine = (n - 1) / perticket * perticket;
    if (ishighlighting()) {
        m_iHighlightedLine = std::max(m_iHighlightedLine, m_iFirstLine);
        m_iHighlightedLine = std::min(m_iHighlightedLine, n - 1);
        m_iHighlightedLine = std::min(m_iHighlightedLine, m_iFirstLine + perticket - 1);
    }
    m_bLayout = true;
}

bool TicketPaging::nextticket() {
    if (!canpage())
        return false;
    // Set to 0 so that normalise's max lifts it to the new ticket's first line.
    if (ishighlighting())
        m_iHighlightedLine = 0;
    // Stepping past the last ticket gives a first line at or beyond the line count, which
    // normalise wraps to 0.
    m_iFirstLine += m_iLinesPerTicket;
    normalise();
    return true;
}

bool TicketPaging::previousticket() {
    if (!canpage())
        return false;
    if (ishighlighting())
        m_iHighlightedLine = 0;
    m_iFirstLine -= m_iLinesPerTicket;
    normalise();
    return true;
}

bool TicketPaging::lastticket() {
    if (!canpage())
        return false;
    if (ishighlighting())
        m_iHighlightedLine = 0;
    m_iFirstLine = (m_iDisplayedLines - 1) / m_iLinesPerTicket * m_iLinesPerTicket;
    normalise();
    return true;
}

bool TicketPaging::firstticket() {
    if (!canpage())
        return false;
    if (ishighlighting())
        m_iHighlightedLine = 0;
    m_iFirstLine = 0;
    normalise();
    return true;
}

bool TicketPaging::nextline() {
    if (!canpage())
        return false;
    // The first press highlights the current ticket's first line without moving to another ticket.
    if (!ishighlighting()) {
        m_iHighlightedLine = m_iFirstLine;
    } else if (++m_iHighlightedLine > getlastline()) {
        m_iFirstLine += m_iLinesPerTicket;
        m_iHighlightedLine = 0;
    }
    normalise();
    return true;
}

bool TicketPaging::previousline() {
    if (!canpage())
        return false;
    if (!ishighlighting()) {
        m_iHighlightedLine = m_iFirstLine;
    } else if (--m_iHighlightedLine < m_iFirstLine) {
        m_iFirstLine -= m_iLinesPerTicket;
        // Clamped by normalise to the last line of the ticket just reached.
        m_iHighlightedLine = kBeyondAnyLine;
    }
    normalise();
    return true;
}

bool TicketPaging::stophighlighting() {
    if (!ishighlighting())
        return false;
    m_iHighlightedLine = kNoHighlight;
    // normalise relies on positive counts; without them only a new layout is requested.
    if (canpage())
        normalise();
    else
        m_bLayout = true;
    return true;
}

void TicketPaging::reset() {
    m_iFirstLine = 0;
    m_iHighlightedLine = kNoHighlight;
    m_bLayout = true;
}

bool TicketPaging::hasseveraltickets() const {
    // True when the last line lies beyond the first ticket: with 4 per ticket, 5 lines give 4 / 4
    // = 1.
    return canpage() && (m_iDisplayedLines - 1) / m_iLinesPerTicket > 0;
}

bool TicketPaging::hasseverallines() const {
    return m_iDisplayedLines >= 2;
}

int TicketPaging::getticketcount() const {
    // Rounds up: 9 lines at 4 per ticket give 8 / 4 + 1 = 3; no lines still count as one ticket.
    return m_iLinesPerTicket > 0 ? std::max(m_iDisplayedLines - 1, 0) / m_iLinesPerTicket + 1 : 1;
}

int TicketPaging::getcurrentticket() const {
    return m_iLinesPerTicket > 0 ? std::max(m_iFirstLine, 0) / m_iLinesPerTicket : 0;
}

int TicketPaging::getlastline() const {
    if (m_iLinesPerTicket <= 0)
        return -1;
    return std::min(m_iFirstLine + m_iLinesPerTicket - 1, m_iDisplayedLines - 1);
}

int paperticketheight(int matches, int valuerows, int conditionrows) {
    // At least one match row is counted, and every three matches after the first add 8 pixels. For
    // example, 4 matches, 1 value row and no condition rows give 52 + 87 + 8 + 14 + 8 = 169.
    matches = std::max(matches, 1);
    return kPaperRowPitch * matches + 87 + 8 * ((matches - 1) / 3) +
           kPaperSummaryPitch * (valuerows + conditionrows) + (valuerows > 0 ? 8 : 0) +
           (conditionrows > 0 ? 6 : 0);
}

int paperticketsperpage(int ticketheight) {
    if (ticketheight <= 0)
        return 1;
    // Truncates: a 300-pixel ticket fits 811.9 / 300 = 2 times, and a ticket taller than the page
    // still gets one.
    return std::max(static_cast<int>(kPrintedPageHeight / ticketheight), 1);
}

int paperpoints(int wanted, const std::function<int(int points)>& textheight) {
    // Below this a printed digit is no longer legible anyway.
    constexpr int smallest = 4;
    int points = std::max(wanted, smallest);
    // Steps down one point at a time from wanted until textheight fits the 13-pixel pitch. A
    // wanted size below 4 returns 4 without measuring.
    while (points > smallest && textheight(points) > kPaperRowPitch)
        --points;
    return points;
}
