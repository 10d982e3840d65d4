// The PDF report of a large distribution: 10,000 lines over 13 matches with every text section,
// with and without the charts, written into memory. Reports the time and the size of the file.
#include "pdfexport.h"
#include "pdfexportui.h"
#include "poolsdocument.h"
#include "random.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <memory>

namespace {

// The export's windows stay closed: nothing is shown, nothing is cancelled.
class SilentUi : public PdfExportUi {
public:
    void message(const wxString& text, const wxString&, long, wxWindow*) override {
        m_strLast = text;
    }
    void openprogress(const wxString&, const wxString&, int) override {}
    bool updateprogress(int, const wxString&) override { return true; }
    void hideprogress() override {}
    void closeprogress() override {}
    void endbusycursor() override {}
    void logerror(const wxString&) override {}
    wxString m_strLast;
};

std::unique_ptr<PoolsDocument> largedocument(int lines) {
    auto document = std::make_unique<PoolsDocument>();
    PoolsDocument& round = *document;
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
    return document;
}

// The report of all contents (range 1 = 1), or of the text sections alone (0): the difference is
// what the charts cost.
void BM_PdfReport(benchmark::State& state) {
    SilentUi ui;
    installpdfexportui(&ui);
    auto document = largedocument(static_cast<int>(state.range(0)));
    document->m_bEqualsAvailable = true;
    if (state.range(1) == 0)
        for (int chart : {1, 3, 5, 7, 9, 11})
            document->m_PdfFormat.abContent[chart] = false;
    size_t bytes = 0;
    for (auto _ : state) {
        wxMemoryOutputStream stream;
        exportpoolspdf(*document, wxT("report.pdf"), stream, nullptr);
        bytes = static_cast<size_t>(stream.GetLength());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    installpdfexportui(nullptr);
}
BENCHMARK(BM_PdfReport)
    ->ArgNames({"lines", "charts"})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
