#include "commandids.h"
#include "docmanager.h"
#include "documentoptionspanel.h"
#include "filterset.h"
#include "guitest.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "poolsview.h"
#include "previewframe.h"
#include "printtofile.h"
#include "shellhelpers.h"
#include "ticketformatdocument.h"
#include "ticketformatview.h"
#include "ticketprinting.h"
#include "viewfixtures.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

bool enabled(int id) {
    wxMenuBar* bar = g_frame->GetMenuBar();
    bar->UpdateMenus();
    return bar->IsEnabled(id);
}

std::vector<DrawnItem> texts(const std::vector<DrawnItem>& items, const wxString& text) {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : items)
        if (item.kind == DrawnItem::Text && item.text == text)
            found.push_back(item);
    return found;
}

// The items of one row right of the x, left to right.
std::vector<DrawnItem> rowitems(const std::vector<DrawnItem>& items, int y, int fromx,
                                DrawnItem::Kind kind) {
    std::vector<DrawnItem> row;
    for (const DrawnItem& item : items)
        if (item.kind == kind && item.y == y && item.x > fromx)
            row.push_back(item);
    std::sort(row.begin(), row.end(),
              [](const DrawnItem& a, const DrawnItem& b) { return a.x < b.x; });
    return row;
}

class DistributionView : public ::testing::Test {
protected:
    void SetUp() override {
        m_options = wxGetApp().options();
        documents().CloseDocuments(true);
        pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
    }
    void TearDown() override {
        if (m_pView && documents().GetCurrentView() == m_pView)
            m_pView->setrecorder(nullptr);
        wxGetApp().options() = m_options;
        dialogs().clear();
        documents().CloseDocuments(true);
        pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
    }

    // Opens the round as a file of the user; answers the view after its first drawing.
    PoolsView* open(const viewfixtures::RoundShape& shape) {
        const wxString path = m_folder.file(wxString::Format(wxT("round%d.qpl"), ++m_iFiles));
        if (!viewfixtures::writeround(path, shape))
            return nullptr;
        documents().CreateDocument(path, wxDOC_SILENT);
        return attach();
    }
    PoolsView* attach() {
        m_pView = dynamic_cast<PoolsView*>(documents().GetCurrentView());
        if (!m_pView)
            return nullptr;
        m_pView->setrecorder(&m_recorder);
        redraw();
        return m_pView;
    }
    // Paints the canvas and waits for the drawing.
    void redraw() {
        m_recorder.clear();
        FrameCanvas* canvas = m_pView->getcanvas();
        canvas->Refresh();
        canvas->Update();
        pumpuntil([&] { return m_recorder.drawings > 0; }, 2000);
        // A second drawing may follow the first; nothing tells whether one will.
        pumpfor(30);
    }
    void command(int id) {
        m_recorder.clear();
        processcommand(g_frame, id);
        pumpuntil([&] { return m_recorder.drawings > 0; }, 1000);
        // A second drawing may follow the first; nothing tells whether one will.
        pumpfor(30);
    }
    // One key as the user types it on the canvas. Once the canvas has had it, a key that moved
    // the view waits for the drawing that follows; answers whether it moved the view.
    bool press(int key, int modifiers = wxMOD_NONE) {
        FrameCanvas* canvas = m_pView->getcanvas();
        if (wxWindow::FindFocus() != canvas) {
            g_frame->Raise();
            canvas->SetFocus();
            pumpuntil([&] { return wxWindow::FindFocus() == canvas; }, 1000);
        }
        const auto before = position();
        KeyWatch watch(m_recorder);
        canvas->PushEventHandler(&watch);
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        const bool had = pumpuntil([&] { return watch.released; });
        canvas->PopEventHandler();
        EXPECT_TRUE(had && watch.pressed) << "the canvas did not get the key " << key;
        if (position() == before)
            return false;
        EXPECT_TRUE(pumpuntil([&] { return m_recorder.drawings > 0; }))
            << "no drawing after the key " << key;
        return true;
    }
    // Where the view stands: the ticket, its first line and the highlighted line.
    std::tuple<int, int, int> position() {
        const TicketPaging& paging = m_pView->paging();
        return {paging.getcurrentticket(), paging.m_iFirstLine, paging.m_iHighlightedLine};
    }
    // Sees a key reach the canvas before the canvas handles it; drawings are counted from there.
    class KeyWatch : public wxEvtHandler {
    public:
        explicit KeyWatch(DrawingRecorder& recorder) : m_recorder(recorder) {
            Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
                if (!ismodifier(event.GetKeyCode())) {
                    m_recorder.clear();
                    pressed = true;
                }
                event.Skip();
            });
            Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
                released |= pressed && !ismodifier(event.GetKeyCode());
                event.Skip();
            });
        }
        bool pressed = false;
        bool released = false;

    private:
        static bool ismodifier(int key) {
            return key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT ||
                   key == WXK_RAW_CONTROL;
        }
        DrawingRecorder& m_recorder;
    };
    // The title of the last drawing.
    wxString title() const {
        for (const DrawnItem& item : m_recorder.last())
            if (item.kind == DrawnItem::Text && item.text.StartsWith(wxT("Ticket")))
                return item.text;
        return wxString();
    }
    // The one item of the text in the last drawing; on paper the first of its page.
    DrawnItem only(const wxString& text) const {
        const std::vector<DrawnItem> found = texts(m_recorder.last(), text);
        EXPECT_TRUE(found.size() == 1u || (m_bPaper && !found.empty())) << text;
        return found.empty() ? DrawnItem() : found.front();
    }
    // The top of the row of a match, by its label.
    int matchy(int match) const { return only(wxString::Format(wxT("%d:"), match + 1)).y; }
    int resultx() const { return only(wxT("Res.")).x; }

    ScratchFolder m_folder;
    int m_iFiles = 0;
    PoolsView* m_pView = nullptr;
    DrawingRecorder m_recorder;
    AppOptions m_options;
    bool m_bPaper = false;
};

const wxString kFirstTicket = wxT("Ticket No. 1 of 3 (Line 1 to 12 of 25)");
const wxString kLastTicket = wxT("Ticket No. 3 of 3 (Line 25 to 25 of 25)");

} // namespace

TEST_F(DistributionView, KeysWalkThroughTicketsAndLines) {
    ASSERT_NE(open({12, 25, 12, {}}), nullptr);
    EXPECT_EQ(title(), kFirstTicket);

    press(WXK_END);
    EXPECT_EQ(title(), kLastTicket);
    press(WXK_PAGEDOWN);
    EXPECT_EQ(title(), kFirstTicket) << "Page Down wraps to the first ticket";
    press(WXK_PAGEUP);
    EXPECT_EQ(title(), kLastTicket);
    press(WXK_HOME);
    EXPECT_EQ(title(), kFirstTicket);
    press(WXK_NUMPAD_ADD);
    EXPECT_EQ(title(), wxT("Ticket No. 2 of 3 (Line 13 to 24 of 25)"));
    press(WXK_PAGEUP, wxMOD_CONTROL);
    EXPECT_EQ(title(), kFirstTicket);

    // The first line is highlighted: its cells bold and four points larger.
    press(WXK_SPACE);
    EXPECT_EQ(m_pView->paging().m_iHighlightedLine, 0);
    std::vector<DrawnItem> large;
    for (const DrawnItem& item : m_recorder.last())
        if (item.kind == DrawnItem::Text && item.points == 16)
            large.push_back(item);
    ASSERT_EQ(large.size(), 12u) << "one cell per match";
    for (const DrawnItem& cell : large) {
        EXPECT_TRUE(cell.bold);
        EXPECT_EQ(cell.x, large.front().x);
        EXPECT_GT(cell.x, resultx());
    }

    press(WXK_LEFT);
    EXPECT_EQ(title(), kLastTicket) << "Previous Line on line 1 highlights line 25";
    EXPECT_EQ(m_pView->paging().m_iHighlightedLine, 24);
    press(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(m_pView->paging().m_iHighlightedLine, 23);
    EXPECT_EQ(title(), wxT("Ticket No. 2 of 3 (Line 13 to 24 of 25)"));

    EXPECT_TRUE(press(WXK_ESCAPE));
    EXPECT_FALSE(m_pView->paging().ishighlighting());
    EXPECT_GT(m_recorder.drawings, 0);
    EXPECT_FALSE(press(WXK_ESCAPE)) << "a second Escape changes nothing";
    EXPECT_EQ(m_pView->paging().m_iFirstLine, 12);
    EXPECT_FALSE(m_pView->paging().ishighlighting());
}

TEST_F(DistributionView, PagingNeedsSeveralTicketsOrLines) {
    ASSERT_NE(open({12, 12, 12, {}}), nullptr);
    EXPECT_EQ(title(), wxT("Ticket No. 1 of 1 (Line 1 to 12 of 12)"));
    for (int id : {ID_NEXTTICKET, ID_PREVIOUSTICKET, ID_LASTTICKET, ID_FIRSTTICKET})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_NEXTLINE));
    EXPECT_FALSE(enabled(ID_STOPHIGHLIGHTING));
    for (int key : {int(WXK_PAGEDOWN), int(WXK_END), int(WXK_HOME), int(WXK_NUMPAD_SUBTRACT)})
        EXPECT_FALSE(press(key)) << key;

    ASSERT_NE(open({12, 1, 12, {}}), nullptr);
    EXPECT_EQ(title(), wxT("Ticket No. 1 of 1 (Line 1 to 1 of 1)"));
    EXPECT_FALSE(enabled(ID_NEXTLINE));
    EXPECT_FALSE(enabled(ID_PREVIOUSLINE));
    for (int key : {int(WXK_SPACE), int(WXK_RIGHT), int(WXK_UP), int('.')}) {
        EXPECT_FALSE(press(key)) << key;
        EXPECT_FALSE(m_pView->paging().ishighlighting()) << key;
    }
}

namespace {

// A ticket of final and interim results and removed lines: match 1 ended 1, match 2 stands at
// X for now, match 3 ended 2; lines 2 and 5 are removed. The lines keep their stored order.
viewfixtures::RoundShape resultsround() {
    return {12, 14, 12, [](PoolsRound& round) {
                round.m_iSortMode = 3;
                round.m_apMatches[0]->setresult(0);
                round.m_apMatches[1]->setresult(1);
                round.m_apMatches[1]->setinterim(true);
                round.m_apMatches[2]->setresult(2);
                round.m_ppLines[1]->m_ucRemoved = 1;
                round.m_ppLines[4]->m_ucRemoved = 1;
            }};
}

// The symbol of a tip picture: tips 0..2 in the notation 1X2, kinds 3..5 A, B, C.
int symbol(int kind) {
    return PoolsRound::aiBitmapOrder[kind < 3 ? kind : 12 + kind];
}

struct Representation {
    int command;
    bool favourites;
    bool coloured;
};

const Representation g_aRepresentations[4] = {{ID_TIPSNORMAL, false, false},
                                              {ID_TIPSCOLOURED, false, true},
                                              {ID_FAVOURITESNORMAL, true, false},
                                              {ID_FAVOURITESCOLOURED, true, true}};

} // namespace

TEST_F(DistributionView, EveryRepresentationShowsResultsRemovalsAndLegend) {
    ASSERT_NE(open(resultsround()), nullptr);
    PoolsDocument* document = current();
    ASSERT_EQ(document->m_iRemainingLines, 12);
    const int style = wxGetApp().options().iColourStyle;

    for (const Representation& r : g_aRepresentations) {
        for (bool complete : {false, true}) {
            const wxString mode = wxString::Format(wxT("%d %s"), r.command,
                                                   complete ? wxT("complete") : wxT("current"));
            // A radio item already chosen does nothing: the drawing is asked for.
            processcommand(g_frame, r.command);
            processcommand(g_frame, complete ? ID_COMPLETEDISTRIBUTION : ID_CURRENTDISTRIBUTION);
            redraw();
            ASSERT_EQ(m_pView->isfavourites(), r.favourites);
            ASSERT_EQ(m_pView->iscoloured(), r.coloured);
            ASSERT_EQ(m_pView->showscurrentdistribution(), !complete);
            const std::vector<DrawnItem> items = m_recorder.last();
            EXPECT_EQ(title(), complete ? wxT("Ticket No. 1 of 2 (Line 1 to 12 of 14)")
                                        : wxT("Ticket No. 1 of 1 (Line 1 to 12 of 12)"))
                << mode;

            // The lines of the ticket in stored order, the removed ones only when complete.
            std::vector<int> lines;
            for (int line = 0; line < 14 && lines.size() < 12; ++line)
                if (complete || (line != 1 && line != 4))
                    lines.push_back(line);

            const DrawnItem::Kind cellkind = r.coloured ? DrawnItem::Picture : DrawnItem::Text;
            for (int m : {0, 1, 2, 5}) {
                const MatchRecord& match = *document->m_apMatches[m];
                const std::vector<DrawnItem> row =
                    rowitems(items, matchy(m), resultx() - 1, cellkind);
                ASSERT_EQ(row.size(), m == 5 ? 12u : 13u) << mode << " match " << m + 1;
                const int result = m == 5 ? -1 : match.m_iResult;
                const bool interim = m == 1;
                auto kindof = [&](int tip) {
                    return r.favourites ? 3 + document->m_aiRankOfTipAsCalculated[m][tip] : tip;
                };
                auto label = [&](int kind) { return wxString(wxT("1X2ABC")[kind]); };
                size_t first = 0;
                if (result >= 0) {
                    const DrawnItem& cell = row.front();
                    EXPECT_EQ(cell.x, resultx()) << mode;
                    if (r.coloured) {
                        EXPECT_EQ(cell.text,
                                  wxString::Format(wxT("%d"), 65 * style + 13 * (interim ? 3 : 1) +
                                                                  symbol(kindof(result))))
                            << mode;
                    } else {
                        EXPECT_EQ(cell.text, label(kindof(result))) << mode;
                        EXPECT_EQ(cell.bold, !interim) << mode;
                        EXPECT_EQ(cell.colour, interim ? *wxBLUE : *wxRED) << mode;
                    }
                    first = 1;
                }
                for (size_t k = 0; k < 12; ++k) {
                    const DrawnItem& cell = row[first + k];
                    const int tip = match.m_pTips[lines[k]];
                    int state = 0;
                    if (result >= 0)
                        state = (interim ? 3 : 1) + (tip == result ? 0 : 1);
                    if (r.coloured) {
                        EXPECT_EQ(cell.text, wxString::Format(wxT("%d"), 65 * style + 13 * state +
                                                                             symbol(kindof(tip))))
                            << mode << " match " << m + 1 << " line " << k + 1;
                    } else {
                        EXPECT_EQ(cell.text, label(kindof(tip))) << mode;
                        EXPECT_FALSE(cell.bold) << mode;
                        EXPECT_EQ(cell.colour, state == 1   ? *wxRED
                                               : state == 3 ? *wxBLUE
                                                            : *wxBLACK)
                            << mode << " match " << m + 1 << " line " << k + 1;
                    }
                }
            }

            // Removed lines: a red asterisk in place of their number, only when complete.
            const std::vector<DrawnItem> stars = texts(items, wxT("*"));
            ASSERT_EQ(stars.size(), complete ? 2u : 0u) << mode;
            for (const DrawnItem& star : stars) {
                EXPECT_EQ(star.colour, *wxRED);
                EXPECT_TRUE(star.bold);
                EXPECT_EQ(star.points, 21);
            }
            if (complete) {
                wxString numbers;
                for (const DrawnItem& item :
                     rowitems(items, stars[0].y, resultx(), DrawnItem::Text))
                    numbers << item.text << wxT(" ");
                EXPECT_EQ(numbers, wxT("1 * 3 4 * 6 7 8 9 10 11 12 "));
            }

            // The legend with the note on removed lines.
            const wxString removed = wxT(", *) 2 removed lines");
            if (r.coloured) {
                const DrawnItem last =
                    only((r.favourites ? wxT(" = Outsider") : wxT(" = Away win")) + removed);
                const std::vector<DrawnItem> pictures =
                    rowitems(items, last.y, 0, DrawnItem::Picture);
                ASSERT_EQ(pictures.size(), 9u) << mode;
                for (int i = 0; i < 9; ++i)
                    EXPECT_EQ(
                        pictures[static_cast<size_t>(i)].text,
                        wxString::Format(wxT("%d"), 65 * style + 13 * (i % 3) +
                                                        symbol(r.favourites ? 3 + i / 3 : i / 3)))
                        << mode;
            } else {
                only((r.favourites ? wxT("A = Favourite, B = Neutral, C = Outsider")
                                   : wxT("1 = Home win, X = Draw, 2 = Away win")) +
                     removed);
            }
        }
    }
}

TEST_F(DistributionView, TheHighlightedLineStandsOutInEveryRepresentation) {
    ASSERT_NE(open(resultsround()), nullptr);
    command(ID_NEXTLINE);
    command(ID_NEXTLINE);
    ASSERT_EQ(m_pView->paging().m_iHighlightedLine, 1);
    for (const Representation& r : g_aRepresentations) {
        processcommand(g_frame, r.command);
        redraw();
        const std::vector<DrawnItem> items = m_recorder.last();
        const std::vector<DrawnItem> frames = m_recorder.ofkind(DrawnItem::Frame);
        if (r.coloured) {
            const std::vector<DrawnItem> row =
                rowitems(items, matchy(5), resultx(), DrawnItem::Picture);
            ASSERT_EQ(row.size(), 12u);
            ASSERT_EQ(frames.size(), 1u) << r.command;
            const DrawnItem& frame = frames.front();
            EXPECT_EQ(frame.penwidth, 3);
            EXPECT_EQ(frame.colour, *wxBLACK);
            EXPECT_LT(frame.x, row[1].x);
            EXPECT_GT(frame.x + frame.width, row[1].x + row[1].width);
            EXPECT_GT(frame.x, row[0].x + row[0].width - 3) << "around the second line only";
            EXPECT_LT(frame.y, matchy(0));
            EXPECT_GT(frame.y + frame.height, matchy(11) + row[1].height);
        } else {
            EXPECT_TRUE(frames.empty());
            for (int m : {0, 5, 11}) {
                // The row's normal tips: the highlighted second line's is not among them.
                const std::vector<DrawnItem> row =
                    rowitems(items, matchy(m), resultx(), DrawnItem::Text);
                ASSERT_GE(row.size(), 11u);
                const DrawnItem& first = row[row.size() - 11];
                const DrawnItem& third = row[row.size() - 10];
                EXPECT_EQ(first.points, 12) << r.command;
                auto second = std::find_if(items.begin(), items.end(), [&](const DrawnItem& i) {
                    return i.kind == DrawnItem::Text && i.x > first.x && i.x < third.x &&
                           i.y <= matchy(m) && i.y > matchy(m) - first.height;
                });
                ASSERT_NE(second, items.end()) << r.command << " " << m;
                EXPECT_TRUE(second->bold) << r.command;
                EXPECT_EQ(second->points, 16) << r.command;
                // Enlarged upwards: it reaches no lower than the row's tips, clear of the row
                // below.
                EXPECT_EQ(second->y + second->height, first.y + first.height) << r.command;
            }
        }
    }
}

TEST_F(DistributionView, TitlesNamesAndNotesTellWhatTheTableHolds) {
    // Tips that no longer fit the chances.
    ASSERT_NE(open({12, 25, 12,
                    [](PoolsRound& round) {
                        round.m_apMatches[3]->settip(0, (round.m_apMatches[3]->m_pTips[0] + 1) % 3);
                        round.m_apMatches[2]->m_strName.clear();
                        round.m_apMatches[4]->m_strName = wxT(
                            "A home side with a very long name indeed - and its guests from afar");
                    }}),
              nullptr);
    const DrawnItem heading = only(kFirstTicket);
    EXPECT_TRUE(heading.bold);
    const DrawnItem warning = only(wxT("Tips are not up-to-date!"));
    EXPECT_EQ(warning.colour, *wxRED);
    EXPECT_EQ(warning.y, heading.y);
    EXPECT_EQ(warning.x, heading.x + heading.width + 10);

    const DrawnItem unnamed = only(wxT("Match 3"));
    EXPECT_TRUE(unnamed.italic);
    EXPECT_EQ(unnamed.y, matchy(2));
    EXPECT_FALSE(only(wxT("Home 2 - Away 2")).italic);
    const DrawnItem cut = m_recorder.findstart(wxT("A home side"));
    EXPECT_TRUE(cut.text.EndsWith(wxT("...")));
    EXPECT_LT(cut.text.length(), 60u);
    EXPECT_LE(cut.x + cut.width, resultx()) << "the label ends before the results";

    // A new document has no tips: its matches and nothing more.
    documents().CloseDocuments(true);
    processcommand(g_frame, wxID_NEW);
    ASSERT_NE(attach(), nullptr);
    EXPECT_EQ(title(), wxT("Ticket (no tips calculated yet)"));
    EXPECT_TRUE(texts(m_recorder.last(), wxT("Tips are not up-to-date!")).empty());
    EXPECT_TRUE(only(wxT("Match 1")).italic);
    EXPECT_TRUE(rowitems(m_recorder.last(), matchy(0), resultx() - 1, DrawnItem::Text).empty());
    for (int id : {ID_NEXTTICKET, ID_LASTTICKET, ID_NEXTLINE, ID_PREVIOUSLINE, ID_STOPHIGHLIGHTING})
        EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(DistributionView, PaperHoldsAsManyTicketsAsThePageHeightAllows) {
    ASSERT_NE(open({12, 60, 12, {}}), nullptr);
    // A4 in the screen pixels printouts draw in.
    wxBitmap page(794, 1123);
    wxMemoryDC dc(page);
    auto printedtitles = [&](int pagenumber) {
        m_recorder.clear();
        m_pView->drawcontents(&dc, true, pagenumber);
        std::vector<wxString> found;
        for (const DrawnItem& item : m_recorder.items)
            if (item.kind == DrawnItem::Text && item.text.StartsWith(wxT("Ticket No.")))
                found.push_back(item.text);
        return found;
    };
    for (int valuerows : {0, 1}) {
        wxGetApp().options().iDisplay = valuerows; // the row of correct tips
        m_pView->invalidatelayout();
        redraw(); // the screen drawing measures the printed height of a ticket
        std::vector<wxString> titles = printedtitles(0);

        // The rows keep the table's pitches and their text fits them: no text of the page,
        // of this ticket or the next, runs into another.
        std::vector<DrawnItem> drawn;
        int bottom = 0;
        for (const DrawnItem& item : m_recorder.items)
            if (item.kind == DrawnItem::Text) {
                drawn.push_back(item);
                bottom = std::max(bottom, item.y + item.height);
            }
        const std::vector<DrawnItem> numbers = texts(m_recorder.items, wxT("1:"));
        ASSERT_FALSE(numbers.empty());
        const DrawnItem& first = numbers.front();
        ASSERT_GT(first.height, 0);
        EXPECT_LE(first.height, kPaperRowPitch);
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const wxRect a(drawn[i].x, drawn[i].y, drawn[i].width, drawn[i].height);
                const wxRect b(drawn[j].x, drawn[j].y, drawn[j].width, drawn[j].height);
                EXPECT_FALSE(a.Intersects(b))
                    << valuerows << ": \"" << drawn[i].text << "\" at " << drawn[i].y << " and \""
                    << drawn[j].text << "\" at " << drawn[j].y;
            }
        // Within the page less its margins of 15 mm.
        EXPECT_LE(bottom, 1123 - 2 * 57) << valuerows;

        // Three tickets of 12 matches a page, two with the row of correct tips.
        const size_t tickets = valuerows == 0 ? 3 : 2;
        EXPECT_EQ(m_pView->getticketsperpage(), static_cast<int>(tickets));
        ASSERT_EQ(titles.size(), tickets) << valuerows;
        EXPECT_EQ(titles.front(), wxT("Ticket No. 1 of 5 (Line 1 to 12 of 60)"));
        // Paper is black and white.
        for (const DrawnItem& item : m_recorder.items)
            EXPECT_EQ(item.colour, *wxBLACK) << item.text;
        titles = printedtitles(1);
        ASSERT_EQ(titles.size(), std::min<size_t>(tickets, 5 - tickets)) << valuerows;
        EXPECT_EQ(titles.front(), wxString::Format(wxT("Ticket No. %d of 5 (Line %d to %d of 60)"),
                                                   static_cast<int>(tickets) + 1,
                                                   12 * static_cast<int>(tickets) + 1,
                                                   12 * static_cast<int>(tickets) + 12));
    }

    // While tickets are printed the table gives way to the ticket.
    wxGetApp().setprintingtickets(true);
    EXPECT_TRUE(printedtitles(0).empty());
    wxGetApp().setprintingtickets(false);
}

TEST_F(DistributionView, FourteenLinesPrintSmaller) {
    for (int perticket : {12, 14}) {
        ASSERT_NE(open({12, 28, perticket,
                        [](PoolsRound& round) { round.m_apMatches[0]->setresult(0); }}),
                  nullptr);
        wxBitmap page(794, 1123);
        wxMemoryDC dc(page);
        m_recorder.clear();
        m_pView->drawcontents(&dc, true, 0);
        m_bPaper = true;
        const std::vector<DrawnItem> row =
            rowitems(m_recorder.items, matchy(0), resultx(), DrawnItem::Text);
        ASSERT_EQ(row.size(), static_cast<size_t>(perticket));
        // The table's sizes set the columns; the text is as large as the rows allow.
        const int tablepoints = perticket > 12 ? 8 : 12;
        const int pitch = perticket > 12 ? 16 : 18;
        // Spread by the paper's own text, whose columns stay on the page.
        const double scale = (row[1].x - row[0].x) / static_cast<double>(pitch);
        EXPECT_GE(scale, 0.99);
        EXPECT_NEAR(row[2].x - row[1].x, (pitch + tablepoints) * scale, 1.5) << "pairs of lines";
        EXPECT_LE(row.back().x + row.back().width, 794 - 20) << "within the page";
        const int points = row[0].points;
        EXPECT_LE(points, tablepoints);
        EXPECT_LE(row[0].height, kPaperRowPitch);
        const MatchRecord& match = *current()->m_apMatches[0];
        for (size_t k = 0; k < row.size(); ++k) {
            EXPECT_EQ(row[k].points, points);
            EXPECT_EQ(row[k].bold, match.m_pTips[k] == 0) << "a correct tip is bold on paper";
        }
        EXPECT_EQ(texts(m_recorder.items, wxT("Res.")).front().points, points);
    }
}

TEST_F(DistributionView, BadInputIsDrawnCalmly) {
    // Every line removed, the current distribution shown: nothing to page through.
    ASSERT_NE(open({12, 6, 12,
                    [](PoolsRound& round) {
                        for (int line = 0; line < 6; ++line)
                            round.m_ppLines[line]->m_ucRemoved = 1;
                    }}),
              nullptr);
    EXPECT_EQ(title(), wxT("Ticket No. 1 of 1 (Line 1 to 0 of 0)"));
    EXPECT_TRUE(rowitems(m_recorder.last(), matchy(0), resultx() - 1, DrawnItem::Text).empty());
    for (int id : {ID_NEXTTICKET, ID_LASTTICKET, ID_NEXTLINE, ID_PREVIOUSLINE})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(press(WXK_SPACE));
    EXPECT_FALSE(press(WXK_END));
    command(ID_COMPLETEDISTRIBUTION);
    EXPECT_EQ(title(), wxT("Ticket No. 1 of 1 (Line 1 to 6 of 6)"));
    EXPECT_EQ(texts(m_recorder.last(), wxT("*")).size(), 6u);

    // Twenty long names in a window narrower than the table: on the first drawing the columns
    // must not move left over the labels.
    documents().CloseDocuments(true);
    g_frame->SetClientSize(400, 450);
    pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
    // GTK keeps the window as wide as its menu bar needs.
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    ASSERT_EQ(g_frame->GetClientSize().GetHeight(), 450);
    ASSERT_NE(open({20, 24, 14,
                    [](PoolsRound& round) {
                        for (int m = 0; m < 20; ++m)
                            round.m_apMatches[m]->m_strName = wxString::Format(
                                wxT("%d. Sporting Club of a very long name - United of another"),
                                m);
                    }}),
              nullptr);
    EXPECT_GE(m_pView->gethorizontaloffset(), 0);
    // Every drawing so far, the first one in the narrow window included.
    ASSERT_GE(m_recorder.drawings, 1);
    int labelsend = 0;
    int resultsbegin = 100000;
    for (const DrawnItem& item : m_recorder.items) {
        if (item.text.Contains(wxT(". Sporting")))
            labelsend = std::max(labelsend, item.x + item.width);
        else if (item.text == wxT("Res."))
            resultsbegin = std::min(resultsbegin, item.x);
    }
    EXPECT_LE(labelsend, resultsbegin) << "the results and tips begin right of the labels";
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    EXPECT_GE(g_frame->GetClientSize().GetWidth(), 400) << "the window grew to the table";

    // An imported document of 10,000 lines.
    ASSERT_NE(open({13, 10000, 12,
                    [](PoolsRound& round) { round.m_bCurrentStatus_IsAnImportedTextfile = true; }}),
              nullptr);
    EXPECT_EQ(title(), wxT("Ticket No. 1 of 834 (Line 1 to 12 of 10,000)"));
    only(wxT("Source: Imported text file"));
    press(WXK_END);
    EXPECT_EQ(title(), wxT("Ticket No. 834 of 834 (Line 9,997 to 10,000 of 10,000)"));
}

TEST_F(DistributionView, MoreMatchesInTheOptionsGrowTheWindowToTheTable) {
    // A new round of 13 matches, not yet calculated.
    wxGetApp().options().iMatches = 13;
    documents().CreateDocument(wxEmptyString, wxDOC_NEW);
    ASSERT_NE(attach(), nullptr);
    PoolsDocument* document = current();
    ASSERT_EQ(document->m_iMatches, 13);
    ASSERT_FALSE(document->m_bAnalysisAvailable);
    // A window too small for the table; only a change of the matches fits it again.
    g_frame->SetClientSize(600, 300);
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    ASSERT_EQ(g_frame->GetClientSize().GetHeight(), 300);
    redraw();

    // The user chooses 17 matches in the options and confirms.
    ASSERT_TRUE(processcommand(g_frame, ID_OPTIONS));
    ASSERT_TRUE(pumpuntil([&] { return document->m_pOptionsFrame != nullptr; }));
    auto* options = dynamic_cast<OptionsFrame*>(document->m_pOptionsFrame);
    ASSERT_NE(options, nullptr);
    DocumentOptionsPanel* page = options->getpage();
    wxChoice* matches = page->getmatcheslist();
    matches->SetSelection(20 - 17);
    wxCommandEvent chosen(wxEVT_CHOICE, matches->GetId());
    chosen.SetEventObject(matches);
    chosen.SetInt(20 - 17);
    matches->GetEventHandler()->ProcessEvent(chosen);
    wxCommandEvent ok(wxEVT_BUTTON, page->getokbutton()->GetId());
    ok.SetEventObject(page->getokbutton());
    page->getokbutton()->GetEventHandler()->ProcessEvent(ok);
    ASSERT_EQ(document->m_iMatches, 17);
    ASSERT_TRUE(pumpuntil([&] { return document->m_pOptionsFrame == nullptr; }));

    // Drawn once the window has settled at the size the table needs.
    ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
    redraw();
    // The last match and the legend below it lie inside the canvas.
    const int canvas = m_pView->getcanvas()->GetClientSize().GetHeight();
    EXPECT_LT(matchy(16), canvas);
    int bottom = 0;
    for (const DrawnItem& item : m_recorder.last())
        bottom = std::max(bottom, item.y + item.height);
    EXPECT_LE(bottom, canvas);
}

TEST_F(DistributionView, RepaintsKeepTheShortenedLabels) {
    ASSERT_NE(open({12, 25, 12, {}}), nullptr);
    const int builds = m_pView->getlabelbuilds();
    redraw();
    redraw();
    EXPECT_EQ(m_pView->getlabelbuilds(), builds) << "no layout change, no shortening";
    EXPECT_EQ(title(), kFirstTicket);
    command(ID_TIPSCOLOURED);
    EXPECT_EQ(m_pView->getlabelbuilds(), builds + 1);
}

TEST_F(DistributionView, ConditionRowsShowTheComplianceOfEachLine) {
    // One ticket of every line, every condition kind on and a filter: the signs of a row add up
    // to the count beside its label. The lines are sorted by correct tips.
    ASSERT_NE(open({12, 12, 12,
                    [](PoolsRound& round) {
                        round.m_iSortMode = 2;
                        std::fill_n(round.m_aucKindOn, 4, 1);
                        std::fill_n(&round.m_aiEnteredPairs[0][0][0], 12, 40);
                        round.m_aiProbabilityEntries[1] = round.m_aiProbabilityEntries[3] = 60;
                        auto* sequence = new FilterSequence(&round);
                        sequence->m_bStandard = true;
                        FilterItem item(&round);
                        item.m_uiCode = 0x001;
                        sequence->m_aItems.push_back(item);
                        round.m_pStdFilterSet->m_aSequences.push_back(sequence);
                        round.m_apMatches[0]->setresult(0);
                    }}),
              nullptr);
    const std::vector<DrawnItem> items = m_recorder.last();
    const wxString labels[5] = {wxT("Conditions for Duplicates"), wxT("Conditions for 1, X and 2"),
                                wxT("Conditions for Favourites"),
                                wxT("Conditions for Probabilities"), wxT("Filter")};
    int previousy = matchy(11);
    for (const wxString& text : labels) {
        const DrawnItem label = only(text);
        EXPECT_EQ(label.colour, *wxBLUE) << text;
        EXPECT_GT(label.y, previousy) << text << ": the rows in kind order";
        previousy = label.y;
        const std::vector<DrawnItem> row = rowitems(items, label.y, resultx() - 1, DrawnItem::Text);
        ASSERT_EQ(row.size(), 13u) << text;
        EXPECT_EQ(row[0].x, resultx());
        int failing = 0;
        for (size_t k = 1; k < row.size(); ++k) {
            EXPECT_TRUE(row[k].text == wxT("+") || row[k].text == wxT("-")) << text;
            EXPECT_EQ(row[k].colour, *wxBLUE);
            failing += row[k].text == wxT("-") ? 1 : 0;
        }
        EXPECT_EQ(row[0].text,
                  failing == 0 ? wxString(wxT("(+)")) : wxString::Format(wxT("(-%d)"), failing))
            << text;
    }
    // The arrow marks the row the lines are sorted by.
    const DrawnItem arrow = only(wxString(wxChar(0x2192)));
    EXPECT_EQ(arrow.y, only(wxT("Correct Tips")).y);
    EXPECT_LT(arrow.x, only(wxT("Correct Tips")).x);
}

TEST_F(DistributionView, AChangedDocumentIsLaidOutAgainWithoutHighlight) {
    ASSERT_NE(open({12, 25, 12, {}}), nullptr);
    command(ID_NEXTTICKET);
    command(ID_NEXTLINE);
    ASSERT_EQ(m_pView->paging().m_iHighlightedLine, 12);
    const int builds = m_pView->getlabelbuilds();
    m_pView->restartdrawing(true);
    redraw();
    EXPECT_FALSE(m_pView->paging().ishighlighting());
    EXPECT_EQ(title(), wxT("Ticket No. 2 of 3 (Line 13 to 24 of 25)"));
    EXPECT_EQ(m_pView->getlabelbuilds(), builds + 1);
    for (const DrawnItem& item : m_recorder.last())
        EXPECT_LE(item.points, 12) << item.text << ": no enlarged cell";
}

namespace {

// Writes a ticket format as our own writer saves it.
bool writeformatfile(const wxString& path, const TicketFormat& format) {
    wxFileOutputStream file(path);
    return file.IsOk() && format.writeformat(file) == 0 && file.Close();
}

} // namespace

TEST_F(DistributionView, ThePrintoutCountsReportPagesOrOneTicketPerPage) {
    wxGetApp().options().iDisplay = 0;
    ASSERT_NE(open({12, 25, 12, {}}), nullptr);
    const int perpage = m_pView->getticketsperpage();
    ASSERT_GE(perpage, 1);
    DistributionPrintout printout(m_pView);
    int minpage = 0, maxpage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minpage, &maxpage, &from, &to);
    EXPECT_EQ(maxpage, (3 + perpage - 1) / perpage) << "three tickets, " << perpage << " a page";
    wxGetApp().setprintingtickets(true);
    printout.GetPageInfo(&minpage, &maxpage, &from, &to);
    EXPECT_EQ(minpage, 1);
    EXPECT_EQ(maxpage, 3);
    EXPECT_EQ(to, 3);
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));

    // A ticket page carries its marks in black on white.
    auto format = std::make_unique<TicketFormat>();
    format->m_numbering.print = 1;
    wxGetApp().setprintformat(std::move(format));
    wxBitmap page(794, 1123);
    {
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        m_pView->drawcontents(&dc, true, 2);
    }
    wxGetApp().setprintingtickets(false);
    wxGetApp().dropprintformat();
    const wxImage image = page.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) < 128 ? 1 : 0;
    EXPECT_GT(dark, 12 * 10) << "twelve X's of the last ticket's one line and its number";
}

namespace {

int darkdots(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) < 128 ? 1 : 0;
    return dark;
}

} // namespace

// Printed and previewed alike, one unit is a pixel of a 96 dpi screen, whatever the screen at
// hand says; a landscape page is scaled as much down as across.
TEST_F(DistributionView, PrintoutsCountInPixelsOfA96DotScreen) {
    ASSERT_NE(open({12, 25, 12, {}}), nullptr);
    struct Case {
        wxSize dc, page;
        int printerdpi;
        double scale;
    } cases[] = {
        {{200, 300}, {200, 300}, 300, 3.125},  // upright, on the printer
        {{300, 200}, {300, 200}, 300, 3.125},  // landscape
        {{100, 150}, {200, 300}, 300, 1.5625}, // a preview at half the printer's size
        {{96, 96}, {600, 600}, 600, 1.0},
    };
    for (const Case& c : cases) {
        wxBitmap bitmap(c.dc);
        wxMemoryDC dc(bitmap);
        DistributionPrintout printout(m_pView);
        printout.SetDC(&dc);
        printout.SetPPIScreen(72, 72);
        printout.SetPPIPrinter(c.printerdpi, c.printerdpi);
        printout.SetPageSizePixels(c.page.x, c.page.y);
        ASSERT_TRUE(scaletoscreenpixels(printout));
        double x = 0, y = 0;
        dc.GetUserScale(&x, &y);
        EXPECT_DOUBLE_EQ(x, c.scale) << c.dc.x << "x" << c.dc.y;
        EXPECT_DOUBLE_EQ(y, c.scale) << c.dc.x << "x" << c.dc.y;
    }
}

// The test print of a format is one page: asked for a second, it draws nothing.
TEST_F(DistributionView, TheTestPrintHasOnePage) {
    // The view deletes its document as it goes.
    auto* format = new TicketFormatDocument;
    {
        TicketFormatView view;
        view.SetDocument(format);
        TicketFormatPrintout printout(&view);
        int minpage = 0, maxpage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minpage, &maxpage, &from, &to);
        EXPECT_EQ(maxpage, 1);
        EXPECT_FALSE(printout.HasPage(2));
        for (int page : {2, 1}) {
            wxBitmap bitmap(794, 1123);
            {
                wxMemoryDC dc(bitmap);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                printout.SetDC(&dc);
                printout.SetPPIPrinter(96, 96);
                printout.SetPageSizePixels(794, 1123);
                EXPECT_EQ(printout.OnPrintPage(page), page == 1);
                printout.SetDC(nullptr);
            }
            if (page == 2)
                EXPECT_EQ(darkdots(bitmap), 0);
            else
                EXPECT_GT(darkdots(bitmap), 3 * 12 * 12 * 10) << "every mark of every cell";
        }
        format->Modify(false);
    }
}

namespace {

// The smallest rectangle around the dots in which two pictures of the canvas differ, within the
// given width from the left; empty when they agree.
wxRect differingdots(const wxImage& a, const wxImage& b, int width) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return wxRect(0, 0, 1000000, 1000000);
    wxRect found;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < std::min(width, a.GetWidth()); ++x) {
            const long at = 3L * (static_cast<long>(y) * a.GetWidth() + x);
            if (!std::equal(a.GetData() + at, a.GetData() + at + 3, b.GetData() + at))
                found.Union(wxRect(x, y, 1, 1));
        }
    return found;
}

// Moves GTK's print dialog by the distance, as the user drags it; true once the window system
// has it there.
bool moveprintdialog(int dx) {
    static const auto where =
        gtkreadback::function<void (*)(void*, int*, int*)>("gtk_window_get_position");
    static const auto move = gtkreadback::function<void (*)(void*, int, int)>("gtk_window_move");
    void* dialog = printdialog();
    if (!dialog || !where || !move)
        return false;
    int x = 0, y = 0;
    where(dialog, &x, &y);
    move(dialog, x + dx, y);
    return pumpuntil([&] {
        int nowx = 0, nowy = 0;
        where(dialog, &nowx, &nowy);
        return nowx == x + dx && nowy == y;
    });
}

} // namespace

// Paper draws with a label column of its own, which the screen keeps until the labels are
// measured again. The canvas then shows the narrower table whole: the parts of it that a preview
// or a print dialog never covered must not keep the columns of the wider one.
TEST_F(DistributionView, AfterAPreviewOrAPrintTheCanvasShowsOneWholeDrawing) {
    FrameCanvas* canvas = nullptr;
    // What the canvas shows once the paints that are due have run: a paint of one dot runs
    // after them and repaints nothing else.
    auto shown = [&] {
        settle();
        PaintWatch paints(canvas);
        canvas->RefreshRect(wxRect(0, 0, 1, 1));
        EXPECT_TRUE(paints.next());
        settle();
        return gtkreadback::shownpixels(canvas);
    };
    auto drawnwhole = [&] {
        EXPECT_TRUE(awaitpaint(canvas));
        settle();
        return gtkreadback::shownpixels(canvas);
    };
    // The canvas as shown against the canvas drawn whole, left of the given width.
    auto expectonedrawing = [&](const char* when, int width) {
        const wxImage after = shown();
        const wxImage whole = drawnwhole();
        const wxRect stale = differingdots(after, whole, width);
        EXPECT_TRUE(stale.IsEmpty()) << when << ": parts of another drawing at " << stale.x << ","
                                     << stale.y << " " << stale.width << "x" << stale.height;
    };
    for (const bool preview : {true, false}) {
        documents().CloseDocuments(true);
        pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
        // A main window as wide as the screen: the preview, centred on it, leaves the first
        // columns of the table in sight.
        const wxRect area = wxGetClientDisplayRect();
        g_frame->SetSize(area.x, area.y, area.width, std::min(area.height, 700));
        ASSERT_TRUE(windowlayout::awaitsettled(g_frame));
        // Four tickets; the labels of the value rows are wider than the default column.
        ASSERT_NE(open({12, 40, 12, {}}), nullptr);
        canvas = m_pView->getcanvas();
        g_frame->Raise();
        ASSERT_TRUE(pumpuntil([] { return g_frame->IsActive(); }));
        const wxImage wide = drawnwhole();
        ASSERT_TRUE(wide.IsOk()) << "the canvas cannot be read";

        if (preview) {
            ASSERT_TRUE(processcommand(g_frame, wxID_PREVIEW));
            auto* frame = dynamic_cast<PreviewFrame*>(current()->getpreviewframe());
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(windowlayout::awaitsettled(frame));
            // The preview draws its page as it paints.
            ASSERT_TRUE(awaitpaint(frame->getpreview()->GetCanvas()));
            // The user moves the preview to the right: the canvas shows the part it uncovered
            // beside the part it never covered.
            const wxPoint aside(frame->GetPosition().x + canvas->GetClientSize().GetWidth() / 4,
                                frame->GetPosition().y);
            settle();
            PaintWatch exposed(canvas);
            frame->Move(aside);
            // wx takes the place at once; the window system shows it there a moment later. Moved
            // that far, the preview may stand partly beyond the work area, where a window never
            // settles: only its place is awaited.
            ASSERT_TRUE(pumpuntil([&] {
                return frame->GetPosition() == aside &&
                       gtkreadback::framerect(frame).GetPosition() == aside && exposed.count() > 0;
            }));
            const int uncovered = canvas->ScreenToClient(frame->GetScreenPosition()).x;
            ASSERT_GT(uncovered, 0) << "the preview covers the whole table";
            expectonedrawing("preview", uncovered);
            frame->Close();
            ASSERT_TRUE(
                pumpuntil([] { return previewframecount() == 0 && destroyedwindowsgone(); }));
        } else {
            // Fresh print settings: the file printer then writes into the current folder, this
            // test's own, not where an earlier print went. The next print finds them as they were.
            const wxString cwd = wxGetCwd();
            ASSERT_TRUE(wxSetWorkingDirectory(m_folder.path()));
            wxPrintDialogData& settings = documents().getprintdialogdata();
            const wxPrintDialogData kept = settings;
            settings = wxPrintDialogData();
            choosefileprinter(settings);
            dialogs().clear();
            PrintToFile printing(m_folder.file(wxT("output.pdf")));
            // The user moves the print dialog to the right before printing: the part of the
            // table it uncovers is painted before the paper is drawn, the part under it after.
            dialogs().answers.push_back(printing.answer([&] {
                settle();
                PaintWatch exposed(canvas);
                EXPECT_TRUE(moveprintdialog(canvas->GetClientSize().GetWidth() / 4));
                EXPECT_TRUE(pumpuntil([&] { return exposed.count() > 0; }));
            }));
            processcommand(g_frame, wxID_PRINT);
            const int pages = printing.pages();
            settings = kept;
            wxSetWorkingDirectory(cwd);
            ASSERT_GE(pages, 1);
            expectonedrawing("print", canvas->GetClientSize().GetWidth());
        }
        const wxImage narrow = drawnwhole();
        EXPECT_FALSE(differingdots(wide, narrow, narrow.GetWidth()).IsEmpty())
            << "the paper moved the columns";
    }
}

TEST_F(DistributionView, PrintTicketsRefusesFormatsTooSmallAndForgetsBadFiles) {
    ASSERT_NE(open({13, 25, 12, {}}), nullptr);
    const wxString path = m_folder.file(wxT("small.qpx"));
    TicketFormat twelve; // 12 matches: the 13th match has no row
    ASSERT_TRUE(writeformatfile(path, twelve));
    wxGetApp().setticketformatfile(path);
    g_frame->updateprintticketslabel(nullptr);
    EXPECT_TRUE(enabled(ID_PRINTTICKETS));
    dialogs().clear();
    processcommand(g_frame, ID_PRINTTICKETS);
    pumpuntil([] { return !dialogs().shown.empty(); });
    ASSERT_EQ(dialogs().shown.size(), 1u) << "the refusal and no print dialog";
    EXPECT_EQ(dialogs().shown[0].title, wxT("Message"));
    EXPECT_TRUE(dialogs().shown[0].message.StartsWith(wxT("The ticket can't be printed:")));
    EXPECT_FALSE(wxGetApp().isprintingtickets());

    // A format of 10 lines cannot take tickets of 12 lines.
    TicketFormat ten;
    ten.m_iMatches = 13;
    ten.m_iLines = 10;
    EXPECT_FALSE(m_pView->ticketsfit(ten, *current()));
    ten.m_iLines = 12;
    EXPECT_TRUE(m_pView->ticketsfit(ten, *current()));

    // A file that is no format, or no longer one: one message, and the file is forgotten.
    std::string noise(300, '\0');
    uint32_t seed = 4711;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    wxMemoryOutputStream factory;
    ASSERT_EQ(TicketFormat().writeformat(factory), 0);
    std::string cut(factory.GetSize(), '\0');
    factory.CopyTo(cut.data(), cut.size());
    cut.resize(40); // inside the line spaces
    const wxString folder = m_folder.file(wxT("folder.qpx"));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    struct Case {
        const char* what;
        std::string bytes; // none: the folder
    } cases[] = {{"no format here", "no format here"},
                 {"random bytes", noise},
                 {"cut", cut},
                 {"a folder", {}}};
    for (const Case& c : cases) {
        wxString bad = folder;
        if (!c.bytes.empty()) {
            bad = m_folder.file(wxString::FromUTF8(c.what) + wxT(".qpx"));
            wxFileOutputStream file(bad);
            file.Write(c.bytes.data(), c.bytes.size());
        }
        wxGetApp().setticketformatfile(bad);
        g_frame->updateprintticketslabel(nullptr);
        dialogs().clear();
        processcommand(g_frame, ID_PRINTTICKETS);
        wxLog::FlushActive();
        pumpuntil([] { return !dialogs().shown.empty(); });
        EXPECT_TRUE(wxGetApp().getticketformatfile().empty()) << c.what;
        EXPECT_EQ(wxGetApp().getprintformat(), nullptr) << c.what;
        EXPECT_FALSE(enabled(ID_PRINTTICKETS)) << c.what;
        EXPECT_EQ(g_frame->GetMenuBar()->GetLabel(ID_PRINTTICKETS).BeforeFirst(wxT('\t')),
                  wxT("&Print Tickets..."))
            << c.what;
        EXPECT_EQ(dialogs().shown.size(), 1u) << c.what;
        EXPECT_FALSE(wxGetApp().isprintingtickets()) << c.what;
    }
}
