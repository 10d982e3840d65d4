// The text exports and the text import of 10,000 lines of 13 matches, through memory streams so
// that only our own work is measured: each export type, and the import into a new round as the
// reader runs it.
#include "generatedlines.h"
#include "textexport.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

#include <malloc.h>

namespace {

void exporttext(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    // The XML ticket file takes 18 matches with 13 tips each: eight of the last 13 left empty.
    const int matches = type == EXPORT_PCS ? 18 : 13;
    auto round = generatedlines(10000, matches);
    if (type == EXPORT_PCS)
        for (int line = 0; line < 10000; ++line)
            for (int m = 5; m < 18; ++m)
                if ((m + line) % 13 >= 8)
                    round->m_apMatches[m]->m_pTips[line] = 3;
    round->m_iJokerChoice = 1;
    size_t size = 0;
    for (auto _ : state) {
        wxMemoryOutputStream out;
        round->writetextfile(out, type);
        size = out.GetSize();
        if (size == 0)
            state.SkipWithError("nothing was written");
    }
    state.SetLabel(getexporttypename(type).ToStdString());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

void importtext(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    auto round = generatedlines(10000, 13);
    wxMemoryOutputStream out;
    round->writetextfile(out, type == 7 ? 4 : 0);
    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    // Each new round takes some 7 MB of line records; freed, the allocator hands them back to
    // the system, and every iteration would pay for the system's fresh pages, which on a virtual
    // machine cost more than the import itself. Kept, the iterations measure the import.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    for (auto _ : state) {
        PoolsRound imported;
        imported.m_iImportType = type;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (imported.importtextfile(in) != 0 || imported.m_iLinesPresent != 10000)
            state.SkipWithError("the file was not imported");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
}

} // namespace

BENCHMARK(exporttext)
    ->Name("TextFile/Export/10000")
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(importtext)->Name("TextFile/Import/10000")->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);
