// The marks of every ticket of a large distribution: what printing all its tickets costs besides
// the printer.
#include "ticketdrawing.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Paints every ticket of 10,000 lines, 12 to a ticket, into one reused TicketDrawing. It adds up
// the segment counts so that the painting is not optimised away.
void BM_PaintAllTickets(benchmark::State& state) {
    constexpr int lines = 10000;
    constexpr int perticket = 12;
    TicketFormat format;
    format.m_numbering.print = 1;
    // Twelve tips per line, matching matchrows. The values 0..2 come from a fixed formula rather
    // than a random generator, so every run paints the same marks.
    std::vector<unsigned char> tips(static_cast<size_t>(lines) * 12);
    for (size_t i = 0; i < tips.size(); ++i)
        tips[i] = static_cast<unsigned char>((i * 7 + i / 13) % 3);
    TicketInput in;
    in.format = &format;
    in.linesperticket = perticket;
    in.displayedlines = lines;
    in.matchrows = 12;
    in.numbering = &format.m_numbering;
    // Indexes line * 12 + match. The lambda holds tips by reference, so the vector must outlive
    // every paint call.
    in.tip = [&tips](int line, int match) {
        return static_cast<int>(tips[static_cast<size_t>(line) * 12 + static_cast<size_t>(match)]);
    };
    TicketDrawing drawing;
    // Rounds up to whole tickets: (10000 - 1) / 12 + 1 = 833 + 1 = 834.
    const int tickets = (lines - 1) / perticket + 1;
    for (auto _ : state) {
        size_t segments = 0;
        for (int t = 0; t < tickets; ++t) {
            in.ticket = t;
            paintqpx(in, drawing);
            segments += drawing.segments.size();
        }
        benchmark::DoNotOptimize(segments);
    }
}
BENCHMARK(BM_PaintAllTickets)->Unit(benchmark::kMillisecond);

} // namespace
