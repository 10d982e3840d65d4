#pragma once
// The calculation's random generator (one global 32-bit state, so a fixed seed reproduces a
// whole calculation) and the bit counting of tip masks.

#include <array>
#include <bit>
#include <cstdint>

extern uint32_t ulSeed;
extern unsigned char bits_in_char[256];

// One generator step: the optimiser inlines it in its loops, every draw shares the state. The
// exchanges judged side by side draw from copies of it, which the calculation takes back.
inline uint32_t c_step(uint32_t& seed) {
    seed = seed * 22695477u + 1u;
    return (seed >> 16) % 32767u;
}
inline uint32_t c_step() {
    return c_step(ulSeed);
}
// The state after `steps` steps from seed, without the steps.
uint32_t c_jump(uint32_t seed, int steps);

void c_srand(uint32_t seed);
int c_rand();
// 0..n; for n < 0 the state still advances and 0 is returned. Inline: the exchanges draw it.
inline int c_random(int n) {
    const uint32_t r = c_step();
    if (n < 0)
        return 0;
    return static_cast<int>(r % (static_cast<uint32_t>(n) + 1u));
}
// c_random as the exchanges draw, for n up to 20 without a division: the remainder through the
// rounded-up inverse, exact for every value the generator gives (below 2^15).
inline int c_randomsmall(int n, uint32_t& seed) {
    static constexpr auto inverses = [] {
        std::array<uint64_t, 22> table{};
        for (uint64_t d = 1; d < table.size(); ++d)
            table[d] = ((uint64_t{1} << 32) + d - 1) / d;
        return table;
    }();
    const uint32_t r = c_step(seed);
    if (n < 0)
        return 0;
    const auto d = static_cast<uint32_t>(n) + 1u;
    if (n > 20)
        return static_cast<int>(r % d);
    const auto quotient = static_cast<uint32_t>((uint64_t{r} * inverses[d]) >> 32);
    return static_cast<int>(r - quotient * d);
}
inline int c_randomsmall(int n) {
    return c_randomsmall(n, ulSeed);
}
// Seeds from the clock (milliseconds since 1970).
void c_randomize();
// The seed c_randomize derives from a time in milliseconds since 1970 and the local milliseconds.
uint32_t c_seedfromtime(int64_t millis, int localmillis);

// The set bits of every byte, filled at start-up, and the count through that table: the
// baseline the benchmark holds the processor instruction against.
void compute_bits_in_char();
inline int precomputed_bitcount64(uint64_t v) {
    return bits_in_char[v & 0xFF] + bits_in_char[(v >> 8) & 0xFF] + bits_in_char[(v >> 16) & 0xFF] +
           bits_in_char[(v >> 24) & 0xFF] + bits_in_char[(v >> 32) & 0xFF] +
           bits_in_char[(v >> 40) & 0xFF] + bits_in_char[(v >> 48) & 0xFF] + bits_in_char[v >> 56];
}
// Equal or correct tips of two masks: the hot count of the engine. The table and the processor
// instruction give the same answer; the instruction is what the compiler emits here.
inline int bitcount(uint64_t v) {
    return std::popcount(v);
}

// Shows the fatal box for a failed allocation and ends the process with code 1.
[[noreturn]] void nomemoryexit();
