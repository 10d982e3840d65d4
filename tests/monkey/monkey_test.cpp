// One run of random input: the program is put into a start state chosen by the seed, and the
// monkey acts on it. A crash or a sanitizer report ends the process; a wx assertion or a GTK
// critical or warning fails the test (the test main sees to both).
#include "gtkmessages.h"
#include "monkey.h"
#include "monkeyoptions.h"
#include "startstates.h"
#include "temphome.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// Provided by the sanitizers' runtime, when the build has them.
extern "C" __attribute__((weak)) void __sanitizer_print_stack_trace();

namespace {

// The main frame closed by the monkey ends the program as it ends for a user; what the test main
// would do after the last test is done here, and the process ends with the test's verdict.
[[noreturn]] void endafterclose() {
    // As the test main ends: the program's own windows (the help) go with its exit.
    pumpuntil([] { return wxGetApp().GetTopWindow() == nullptr && destroyedwindowsgone(); });
    const bool failed = ::testing::Test::HasFailure();
    wxTheApp->OnExit();
    dialogs().clear();
    dialogs().Unregister();
    wxEntryCleanup();
    std::printf("monkey: the program ended %s\n", failed ? "with failures" : "cleanly");
    std::fflush(stdout);
    TemporaryHome::removebeforeexit();
    std::exit(failed ? 1 : 0);
}

// GLib's own writer, behind the test main's: each critical or warning is written with its stack,
// since random input rarely hits the same moment twice.
gtkmessages::Writer glibwriter = nullptr;

int writewithstack(int level, const gtkmessages::Field* fields, size_t count, void* data) {
    if ((level & (gtkmessages::kCritical | gtkmessages::kWarning)) && __sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    return glibwriter ? glibwriter(level, fields, count, data) : 1;
}

void addstackstogtkmessages() {
    if (!glibwriter && gtkmessages::defaultwriter()) {
        glibwriter = gtkmessages::defaultwriter();
        gtkmessages::defaultwriter() = writewithstack;
    }
}

} // namespace

TEST(Monkey, RandomInput) {
    addstackstogtkmessages();
    const MonkeyOptions& options = monkeyoptions();
    Monkey monkey(options.seed);
    if (const char* fault = monkey.inputfault())
        FAIL() << "the monkey cannot give input: " << fault;
    // A sign of life for the watchdog while long work or a state's set-up runs.
    wxTimer heartbeat;
    heartbeat.Bind(wxEVT_TIMER, [&monkey](wxTimerEvent&) {
        std::printf("monkey: the program answers, %d actions done\n", monkey.done());
        std::fflush(stdout);
    });
    heartbeat.Start(10000);
    const int state = monkey.draw(startstates::Count);
    std::printf("monkey: seed %llu, %d actions, state \"%s\"\n",
                static_cast<unsigned long long>(options.seed), options.actions,
                startstates::name(state));
    std::fflush(stdout);
    ASSERT_TRUE(startstates::enter(state)) << startstates::name(state);
    monkey.start(options.actions);
    pumpuntil([&monkey] { return monkey.finished(); }, 24 * 3600 * 1000);
    if (!g_frame) {
        heartbeat.Stop();
        endafterclose();
    }
    // Long work the input started ends before the windows are closed.
    Sweep::settle();
    std::printf("monkey: %d actions done\n", monkey.done());
}
