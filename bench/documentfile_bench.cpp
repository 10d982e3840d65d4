// Open and save of a document of 10,000 lines: a whole distribution of 13 matches with odds,
// filters and removed lines, through memory streams so that only our own work is measured.
#include "generatedlines.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <vector>

namespace {

// Builds a round ready to save: generated lines with the requested count set, distribution and
// analysis marked valid, each of the 13 matches named, with chances and targets copied from the
// calculated values and tip counts, three quotes each, and every seventh line removed.
std::unique_ptr<PoolsRound> savedround(int lines) {
    auto round = generatedlines(lines, 13);
    round->m_iLinesRequested = lines;
    round->m_bDistributionValid = round->m_bAnalysisAvailable = true;
    for (int m = 0; m < 13; ++m) {
        MatchRecord* match = round->m_apMatches[m];
        match->m_strName = wxString::Format(wxT("Match %d - M\u00f6nchengladbach"), m + 1);
        std::copy_n(match->m_aiChancesAsCalculated, 2, match->m_aiChances);
        std::copy_n(match->m_aiTipCounts, 3, match->m_aiTargetCounts);
        for (int b = 0; b < 3; ++b) {
            auto* quote = new Quote(round.get());
            // The three quotes of a match differ: for b = 0, 1, 2 the first odds are 150, 160, 170
            // and the third 500, 490, 480, while the second stays 320.
            quote->m_aiOdds[0] = 150 + 10 * b;
            quote->m_aiOdds[1] = 320;
            quote->m_aiOdds[2] = 500 - 10 * b;
            match->m_aQuotes.push_back(quote);
        }
    }
    for (int i = 0; i < lines; i += 7)
        round->m_ppLines[i]->m_ucRemoved = 1;
    return round;
}

// Saves the round once into memory and returns the bytes. The save benchmark uses them for its
// size, the open benchmark as the file it reads.
std::vector<unsigned char> bytesof(PoolsRound& round) {
    wxMemoryOutputStream out;
    round.writefile(out);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void savedocument(benchmark::State& state) {
    auto round = savedround(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        wxMemoryOutputStream out;
        // A nonzero result of writefile is taken as failure and reported as an error.
        if (round->writefile(out) != 0)
            state.SkipWithError("the round was not written");
        benchmark::DoNotOptimize(out.GetSize());
    }
    // One extra save outside the timed loop gives the file size, so the rate is file bytes per
    // second.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytesof(*round).size()));
}

void opendocument(benchmark::State& state) {
    auto round = savedround(static_cast<int>(state.range(0)));
    // The file is made once before timing, so each iteration reads the same bytes and only the
    // reading is timed.
    const std::vector<unsigned char> bytes = bytesof(*round);
    for (auto _ : state) {
        // A fresh round per iteration puts its construction and destruction inside the timed part.
        PoolsRound opened;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (opened.readfile(in) != 0)
            state.SkipWithError("the document was not read");
        benchmark::DoNotOptimize(opened.m_pLineMasks.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

} // namespace

BENCHMARK(savedocument)
    ->Name("SaveDocument")
    ->ArgName("lines")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(opendocument)
    ->Name("OpenDocument")
    ->ArgName("lines")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
