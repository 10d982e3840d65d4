/*
 * Tests the engine's global generator state ulSeed through seeding, single steps, jumps, bounded
 * draws and seeding from the clock, plus the byte-table bit count. Each fixture test saves ulSeed
 * in SetUp and puts it back in TearDown, so a test that reseeds leaves the global as it found it.
 * The wall-clock test installs a recording host, runs c_randomize and uninstalls the host before
 * checking the seed.
 */
#include "random.h"

#include "recordinghost.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>

class RandomGenerator : public ::testing::Test {
protected:
    // ulSeed is a global, so it is saved before each test and restored after it, whatever the test
    // did to it.
    void SetUp() override { m_saved = ulSeed; }
    void TearDown() override { ulSeed = m_saved; }
    uint32_t m_saved = 0;
};

TEST_F(RandomGenerator, SequenceFromTheInitialSeed) {
    c_srand(1159103127u);
    EXPECT_EQ(c_rand(), 10634);
    EXPECT_EQ(c_rand(), 5302);
    EXPECT_EQ(c_rand(), 28687);
}

TEST_F(RandomGenerator, TheDrawsOfTheExchangesAreTheBoundedDraws) {
    c_srand(99);
    for (int n = -1; n <= 22; ++n) {
        for (int i = 0; i < 40000; ++i) {
            // Each draw is made twice from the same state: c_random first, then the state is
            // rewound, so c_randomsmall must return the same value and leave ulSeed exactly where
            // c_random left it.
            const uint32_t seed = ulSeed;
            const int expected = c_random(n);
            const uint32_t after = ulSeed;
            ulSeed = seed;
            ASSERT_EQ(c_randomsmall(n), expected) << "n " << n << " seed " << seed;
            ASSERT_EQ(ulSeed, after);
        }
    }
}

TEST_F(RandomGenerator, AJumpIsThatManySteps) {
    for (int steps : {0, 1, 2, 3, 7, 64, 184, 1000, 123457}) {
        // Stepping a copy one step at a time is the reference that c_jump must reach for each
        // count, zero steps included.
        uint32_t stepped = 0xDEADBEEFu;
        for (int i = 0; i < steps; ++i)
            c_step(stepped);
        EXPECT_EQ(c_jump(0xDEADBEEFu, steps), stepped) << steps << " steps";
    }
}

TEST_F(RandomGenerator, BoundedDrawsAdvanceTheState) {
    c_srand(42);
    const int first = c_rand();
    c_srand(42);
    c_step();
    const uint32_t afteronestep = ulSeed;
    c_srand(42);
    EXPECT_EQ(c_random(0), 0);
    // A bound of 0 still returns 0 but advances the state by exactly one step, and a negative
    // bound also moves it off the seed.
    EXPECT_EQ(ulSeed, afteronestep) << "c_random(0) still takes one step";
    c_srand(42);
    EXPECT_EQ(c_random(-5), 0);
    EXPECT_NE(ulSeed, 42u);
    c_srand(42);
    EXPECT_EQ(c_random(32766), first) << "the full range is the plain step";
    c_srand(7);
    for (int i = 0; i < 10000; ++i) {
        const int r = c_rand();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 32767);
        const int b = c_random(2);
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 2);
    }
    c_srand(1);
    EXPECT_GE(c_random(INT_MAX), 0);
}

TEST_F(RandomGenerator, SeedFromTheClock) {
    // The whole seconds of the first argument, shifted left by 10 bits, plus the second argument
    // make the seed: 2000123 ms is 2000 seconds, so 2000 << 10 plus 123; the first two cases pin
    // the 32-bit result for a time before the epoch and for a very large one.
    EXPECT_EQ(c_seedfromtime(-1500, 500), (0xFFFFFFFFu << 10) + 500u) << "before 1970";
    EXPECT_EQ(c_seedfromtime(int64_t{0x7FFFFFFF} * 1000, 3), (0xFFFFFFFFu << 10) + 3u);
    EXPECT_EQ(c_seedfromtime(2000123, 123), (2000u << 10) + 123u);
}

// The seed is the date and time of the start: the steady clock, which counts from an arbitrary
// moment such as the machine's start, would give the same few seeds after every boot.
TEST_F(RandomGenerator, SeedFromTheWallClockNotTheSteadyOne) {
    // The wall and steady clocks get different values, so the resulting seed shows which of them
    // c_randomize read.
    RecordingHost host;
    host.wall = 1765843200123;
    host.clock = 4711;
    installenginehost(&host);
    c_randomize();
    installenginehost(nullptr);
    EXPECT_EQ(ulSeed, c_seedfromtime(1765843200123, 123));
}

TEST(BitCounting, TheTableCountsLikeTheInstruction) {
    // compute_bits_in_char fills bits_in_char before precomputed_bitcount64 can read it; zero and
    // all ones bracket the range.
    compute_bits_in_char();
    EXPECT_EQ(bits_in_char[0], 0);
    EXPECT_EQ(precomputed_bitcount64(~uint64_t{0}), 64);
    EXPECT_EQ(precomputed_bitcount64(0), 0);
    // A xorshift sequence from a fixed start gives 5000 varied 64-bit words, each compared with
    // std::popcount.
    uint64_t v = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 5000; ++i) {
        v ^= v << 13;
        v ^= v >> 7;
        v ^= v << 17;
        ASSERT_EQ(precomputed_bitcount64(v), std::popcount(v)) << std::hex << v;
    }
}
