// The extra-marks selection before a large print: 834 tickets and a group of 15 marks, 300 cells
// at a time. Opening it builds every box; a step to the next tickets refills them. Needs a
// display; without one it says so and ends.
#include "commandids.h"
#include "extramarksselection.h"
#include "ticketformat.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The number of tickets handed to the dialog, and the number of marks in the one group.
constexpr int kTickets = 834;
constexpr int kMarks = 15;

// Owns a format with one group of 15 marks, m_ucOnlyOne set to 0. Default states alternate with i
// % 2: the first mark gets 0, the second 1, and so on. The member format is built before the
// constructor body runs, so its address is usable there.
struct Marks {
    Marks() {
        auto group = std::make_unique<ExtraMarkGroup>(&format);
        group->m_strName = wxT("System");
        group->m_ucOnlyOne = 0;
        for (int i = 0; i < kMarks; ++i) {
            group->m_aMarks.push_back(std::make_unique<ExtraMark>(&format));
            group->m_aMarks.back()->setlabel(wxString::Format(wxT("Mark number %d"), i + 1));
            group->m_aMarks.back()->m_ucDefaultState = static_cast<unsigned char>(i % 2);
        }
        format.m_aGroups.push_back(std::move(group));
    }
    TicketFormat format;
};

// Sends a button event straight to the button's handler, as a click would, without the event loop.
void press(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Construction, Show and Update are timed. Hiding, Destroy and the idle processing that lets
// wxWidgets delete the destroyed dialog are paused, so each dialog is gone before the next.
void BM_Open(benchmark::State& state) {
    Marks marks;
    for (auto _ : state) {
        auto* dialog = new ExtraMarksSelectionDialog(
            wxT("Extra Marks"), nullptr, &marks.format.m_aGroups, kTickets, nullptr, false);
        dialog->Show();
        dialog->Update();
        state.PauseTiming();
        dialog->Hide();
        dialog->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open)->Name("ExtraMarks/Open834Tickets")->Unit(benchmark::kMillisecond);

// One dialog serves the whole run. Each iteration presses a button and then updates the dialog, so
// a step includes refilling the boxes.
void BM_NextTickets(benchmark::State& state) {
    Marks marks;
    auto* dialog = new ExtraMarksSelectionDialog(wxT("Extra Marks"), nullptr,
                                                 &marks.format.m_aGroups, kTickets, nullptr, false);
    dialog->Show();
    dialog->Update();
    wxButton* next = dialog->getbutton(ID_EMSEL_NEXTTICKETS);
    wxButton* previous = dialog->getbutton(ID_EMSEL_PREVIOUSTICKETS);
    for (auto _ : state) {
        // Forward to the last tickets, then back again.
        press(next->IsEnabled() ? next : previous);
        dialog->Update();
    }
    dialog->Hide();
    dialog->Destroy();
}
BENCHMARK(BM_NextTickets)->Name("ExtraMarks/NextTickets")->Unit(benchmark::kMillisecond);

} // namespace

// Without DISPLAY or WAYLAND_DISPLAY, or when wxEntryStart fails, it prints why and returns 0, so
// the run ends without an error status.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("extramarks_bench: no display, skipped\n");
        return 0;
    }
    // wxWidgets sees only the program name; the benchmark flags in argv go to
    // benchmark::Initialize alone.
    int wxargc = 1;
    char* wxargv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxargc, wxargv)) {
        std::printf("extramarks_bench: the display could not be opened, skipped\n");
        return 0;
    }
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // wxWidgets is shut down only after all benchmarks have run, since every dialog needs it.
    wxEntryCleanup();
    return 0;
}
