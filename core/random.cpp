/*
 * Holds the single 32-bit generator state and the ways it is seeded, a jump-ahead that reaches a
 * later state without drawing, the per-byte bit-count table and the allocation-failure exit.
 * c_srand and c_randomize overwrite the shared state that each argument-less c_step advances,
 * while c_jump only computes from the seed passed in.
 */
#include "random.h"

#include "enginehost.h"

#include <wx/intl.h>

#include <cstdlib>

// State used until c_srand or c_randomize replaces it.
uint32_t ulSeed = 0x45168297u;

namespace {
// Built at compile time; compute_bits_in_char copies it over the macro-built table, whose counts
// are the same.
constexpr auto makebitcounts() {
    struct Table {
        unsigned char v[256];
    } t{};
    for (int b = 0; b < 256; ++b)
        t.v[b] = static_cast<unsigned char>(std::popcount(static_cast<unsigned>(b)));
    return t;
}
} // namespace

// Filled at load so the engine works without the application's start-up; start-up fills it
// again, which changes nothing.
unsigned char bits_in_char[256] = {
#define QPL_B2(n) n, n + 1, n + 1, n + 2
#define QPL_B4(n) QPL_B2(n), QPL_B2(n + 1), QPL_B2(n + 1), QPL_B2(n + 2)
#define QPL_B6(n) QPL_B4(n), QPL_B4(n + 1), QPL_B4(n + 1), QPL_B4(n + 2)
    QPL_B6(0), QPL_B6(1), QPL_B6(1), QPL_B6(2)
#undef QPL_B6
#undef QPL_B4
#undef QPL_B2
};

void c_srand(uint32_t seed) {
    ulSeed = seed;
}

int c_rand() {
    return static_cast<int>(c_step());
}

uint32_t c_jump(uint32_t seed, int steps) {
    // Steps of 2^b compose: the state after them is a x state + c, with a and c of their own.
    uint32_t multiplier = 22695477u;
    uint32_t increment = 1u;
    // For steps 3: bit 0 applies one step (seed*a+1), then multiplier becomes a² and increment
    // a+1, and bit 1 applies seed*a²+(a+1), three steps in all.
    for (; steps > 0; steps >>= 1) {
        if (steps & 1)
            seed = seed * multiplier + increment;
        increment = increment * multiplier + increment;
        multiplier *= multiplier;
    }
    return seed;
}

uint32_t c_seedfromtime(int64_t millis, int localmillis) {
    uint32_t base;
    // Negative times, or seconds past 0x7FFFFFFE, all give base 0xFFFFFC00; otherwise 5500 ms
    // gives 5<<10 = 5120, plus local milliseconds.
    if (millis < 0 || millis / 1000 > 0x7FFFFFFE)
        base = static_cast<uint32_t>(-1) << 10;
    else
        base = static_cast<uint32_t>(millis / 1000) << 10;
    return base + static_cast<uint32_t>(localmillis);
}

void c_randomize() {
    const int64_t millis = enginehost().wallclock();
    // The second modulo keeps the result in 0..999 for negative times: -1500 gives -500, then 500.
    const int localmillis = static_cast<int>(((millis % 1000) + 1000) % 1000);
    ulSeed = c_seedfromtime(millis, localmillis);
}

void compute_bits_in_char() {
    static constexpr auto table = makebitcounts();
    for (int b = 0; b < 256; ++b)
        bits_in_char[b] = table.v[b];
}

void nomemoryexit() {
    const wxString text = _("Fatal error: ") + wxT("\n") + _("a memory allocation failed.") +
                          wxT("\n") + _("Program aborted.");
    enginehost().fatal(text, _("Error"));
    // Reached after the fatal box returns, so the process always ends with code 1.
    std::exit(1);
}
