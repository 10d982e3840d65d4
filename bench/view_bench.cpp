// The distribution view's drawing of one ticket on the screen, for a round of 100 and of
// 10,000 lines: a repaint of the same ticket, and a step to the next ticket, which lays the
// page out again and shortens the labels; every ticket of 10,000 lines drawn as on the paper; and
// the format editor's drawing of the largest format in each of its display modes. Needs a
// display; without one it says so and ends.
#include "mainframe.h"
#include "poolsdocument.h"
#include "poolsview.h"
#include "random.h"
#include "ticketformatdocument.h"
#include "ticketformatview.h"
#include "ticketprinting.h"
#include "tipmask.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A document of random lines over 13 matches with names and a few results, and its view on a
// canvas of a frame that is never shown.
class ViewBench {
public:
    explicit ViewBench(int lines) {
        m_pDocument = new PoolsDocument;
        PoolsDocument& round = *m_pDocument;
        round.m_iMatches = round.m_iMatchesInTips = 13;
        round.m_iLinesRequested = lines;
        round.m_iLinesPerTicket = 12;
        round.setlinecount(lines);
        round.m_iLinesPresent = lines;
        c_srand(4711);
        for (int m = 0; m < 13; ++m) {
            MatchRecord* match = round.m_apMatches[m];
            match->setname(wxString::Format(wxT("Home side %d - Visitors %d"), m + 1, m + 1));
            match->m_bHasTips = true;
            match->m_aiChances[0] = match->m_aiChancesAsCalculated[0] = 300 + c_random(300);
            match->m_aiChances[1] = match->m_aiChancesAsCalculated[1] = 100 + c_random(200);
            for (int i = 0; i < lines; ++i)
                match->m_pTips[i] = static_cast<uint8_t>(c_random(2));
            match->counttips();
            if (m % 4 == 0)
                match->setresult(c_random(2));
        }
        round.m_bAnalysisAvailable = round.m_bDistributionValid = true;
        round.m_bLoaded = true;
        round.refreshderiveddata();

        m_pFrame =
            new wxFrame(nullptr, wxID_ANY, wxT("bench"), wxDefaultPosition, wxSize(1200, 800));
        m_pView = new PoolsView;
        m_pView->SetDocument(m_pDocument);
        m_pView->setcanvas(new FrameCanvas(m_pView, m_pFrame, wxPoint(0, 0), wxSize(1200, 800), 0));
        m_bitmap.Create(1200, 800);
        m_dc.SelectObject(m_bitmap);
        draw(); // the first drawing measures the title and fits the frame
    }
    ~ViewBench() {
        m_dc.SelectObject(wxNullBitmap);
        m_pView->setcanvas(nullptr);
        // The document goes with its last view.
        delete m_pView;
        m_pFrame->Destroy();
    }
    void draw() { m_pView->drawcontents(&m_dc, false, 0); }
    PoolsView& view() { return *m_pView; }
    PoolsDocument& document() { return *m_pDocument; }
    wxDC& dc() { return m_dc; }

private:
    PoolsDocument* m_pDocument;
    PoolsView* m_pView;
    wxFrame* m_pFrame;
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

void BM_Repaint(benchmark::State& state) {
    ViewBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.draw();
    state.counters["labels shortened"] = bench.view().getlabelbuilds();
}
BENCHMARK(BM_Repaint)->Name("View/Repaint")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_NextTicket(benchmark::State& state) {
    ViewBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.view().paging().nextticket();
        bench.draw();
    }
}
BENCHMARK(BM_NextTicket)
    ->Name("View/NextTicket")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The format editor draws a format of 20 matches and 14 lines with a group of 20 extra marks
// after every change; the argument is the display mode (0 plain, 1 and 2 extra marks edited,
// 3 ticket numbers edited).
void BM_FormatDrawing(benchmark::State& state) {
    auto* format = new TicketFormatDocument;
    format->setmatches(20);
    format->setlines(14);
    auto group = std::make_unique<ExtraMarkGroup>(format);
    for (int i = 0; i < 20; ++i) {
        auto mark = std::make_unique<ExtraMark>(format);
        mark->setlabel(wxString::Format(wxT("Mark %d"), i + 1));
        mark->m_iVertical = 300 + 150 * (i % 10);
        mark->m_iHorizontal = 400 + 3000 * (i / 10);
        mark->m_ucCurrentState = static_cast<unsigned char>(i % 2);
        group->m_aMarks.push_back(std::move(mark));
    }
    ArrayOfEMGs groups;
    groups.push_back(std::move(group));
    format->setgroups(groups);
    format->m_numbering.print = 1;
    format->setdisplay(static_cast<int>(state.range(0)));
    auto* view = new TicketFormatView;
    view->SetDocument(format);
    wxBitmap bitmap(1400, 1000);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        view->OnDraw(&dc);
    dc.SelectObject(wxNullBitmap);
    // Unmodified, the format goes with its last view without asking.
    format->Modify(false);
    delete view;
}
BENCHMARK(BM_FormatDrawing)
    ->Name("FormatEditor/Drawing")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

// The marks and numbers of all 834 tickets of 10,000 lines at 12 a ticket, each ticket worked
// out and drawn on a memory DC as a ticket page is.
void BM_PrintAllTickets(benchmark::State& state) {
    ViewBench bench(10000);
    TicketFormat format;
    format.m_numbering.print = 1;
    const PoolsDocument& document = bench.document();
    TicketInput in;
    in.format = &format;
    in.linesperticket = 12;
    in.displayedlines = 10000;
    in.matchrows = 12;
    in.numbering = &format.m_numbering;
    in.tip = [&document](int line, int match) {
        return document.m_apMatches[match]->gettip(line, true, true, false, false);
    };
    const int tickets = (in.displayedlines - 1) / in.linesperticket + 1;
    TicketDrawing drawing;
    for (auto _ : state)
        for (int t = 0; t < tickets; ++t) {
            in.ticket = t;
            paintqpx(in, drawing);
            drawticketdrawing(bench.dc(), drawing);
        }
    state.counters["tickets"] = tickets;
}
BENCHMARK(BM_PrintAllTickets)->Name("Tickets/PrintAll")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("view_bench: no display, skipped\n");
        return 0;
    }
    int wxargc = 1;
    char* wxargv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxargc, wxargv)) {
        std::printf("view_bench: the display could not be opened, skipped\n");
        return 0;
    }
    fillbitmasktables();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
