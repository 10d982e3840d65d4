/*
 * Checks each pair-counting variant against the plain counting passes on random lines of tips. A
 * parameterised fixture switches the global variant before each test and skips variants this
 * processor cannot run. It puts back the automatic choice afterwards. Each test builds LinePlanes
 * from the lines, past a number of leading places. It may change single lines and then asks for
 * histograms and duplicate counts. These answers are compared with equalshistogram2 and
 * countduplicates run over the same held lines.
 */
#include "paircounting.h"
#include "random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Lines of random tips over `matches` matches; a tip is left empty with the given chance in 8.
TipMask randomline(std::mt19937& random, int matches, unsigned emptychance) {
    // Each match gets at most one of its three tip masks from g_bcMaske; a draw below emptychance
    // leaves it empty, so 0 fills every match and 3 leaves about three in eight empty.
    TipMask line = 0;
    for (int m = 0; m < matches; ++m)
        if (random() % 8 >= emptychance)
            line |= g_bcMaske[m][random() % 3];
    return line;
}

// Runs every test once per variant; the variant is global state, so TearDown must restore
// automatic or later tests would run on whichever variant came last.
class PairCountingTest : public ::testing::TestWithParam<PairCounting> {
protected:
    void SetUp() override {
        // paircountingavailable false means the variant cannot run here, so the test is skipped
        // rather than failed.
        if (!paircountingavailable(GetParam()))
            GTEST_SKIP() << "this processor lacks the instructions of this variant";
        setpaircounting(GetParam());
    }
    void TearDown() override { setpaircounting(PairCounting::automatic); }
};

// Every variant counts what the plain passes count: on 2 to 20 matches, with empty tips, with
// places left empty before the first line and in the last block, and after lines changed.
TEST_P(PairCountingTest, GivesThePlainPassesCounts) {
    // A fixed seed makes every failure repeatable from the trial and step in its message.
    std::mt19937 random(17);
    // Sizes sit on and beside 64 and 512 and their multiples, so both full and partly filled last
    // blocks are built.
    const int sizes[] = {1, 2, 63, 64, 65, 128, 129, 200, 256, 257, 511, 512, 513, 1100};
    // Parameters cycle independently: trial 20 gives 3 matches, 129 places, 2 leading empty places
    // and emptychance 0.
    for (int trial = 0; trial < 84; ++trial) {
        const int matches = 2 + trial % 19;
        const int count = sizes[static_cast<size_t>(trial) % std::size(sizes)];
        const int first = trial % 3;
        const unsigned emptychance = static_cast<unsigned>(trial % 4);
        std::vector<TipMask> lines(static_cast<size_t>(count));
        for (TipMask& line : lines)
            line = randomline(random, matches, emptychance);
        // A random subset of matches whose tips the duplicate counts look at; markedcount is its
        // size.
        TipMask marked = 0;
        int markedcount = 0;
        for (int m = 0; m < matches; ++m) {
            if (random() % 2) {
                marked |= g_bittip[m];
                ++markedcount;
            }
        }
        LinePlanes planes;
        ASSERT_TRUE(planes.build(lines.data(), first, count));

        for (int step = 0; step < 12; ++step) {
            // Every third step one held place changes, only when at least one place lies past
            // first.
            if (step % 3 == 2 && count > first) {
                // A place changes its line, as an exchange moves lines in and out.
                const int place = first + static_cast<int>(random() % (count - first));
                const TipMask now = randomline(random, matches, emptychance);
                // The old line is passed before lines[place] is overwritten, so these two
                // statements must stay in this order.
                planes.change(place, lines[static_cast<size_t>(place)], now);
                lines[static_cast<size_t>(place)] = now;
            }
            // Half the lines asked about are held too, so that every level is reached.
            TipMask a = randomline(random, matches, step % 2 ? emptychance : 0);
            TipMask b = randomline(random, matches, emptychance);
            if (count > first && step % 2) {
                a = lines[static_cast<size_t>(first +
                                              static_cast<int>(random() % (count - first)))];
                b = a;
            }
            // The reference passes see only places from first on, matching what build was given.
            const TipMask* held = lines.data() + first;
            const int heldcount = count - first;
            uint64_t expecteda[21];
            uint64_t expectedb[21];
            uint64_t gota[21];
            uint64_t gotb[21];
            equalshistogram2(held, heldcount, a, b, expecteda, expectedb);
            planes.histogram2(a, b, gota, gotb);
            for (int e = 0; e <= 20; ++e) {
                ASSERT_EQ(gota[e], expecteda[e])
                    << "trial " << trial << " step " << step << " level " << e;
                ASSERT_EQ(gotb[e], expectedb[e])
                    << "trial " << trial << " step " << step << " level " << e;
            }
            // The single-line histogram must equal the b half of histogram2.
            planes.histogram(b, gotb);
            for (int e = 0; e <= 20; ++e)
                ASSERT_EQ(gotb[e], expectedb[e]) << "trial " << trial << " step " << step;
            // Asks for the full marked count, one less and zero; a negative count, when nothing
            // was marked, is skipped.
            for (int tips : {markedcount, markedcount - 1, 0}) {
                if (tips < 0)
                    continue;
                const TipMask own = a & marked;
                EXPECT_EQ(planes.duplicates(own, tips), countduplicates(held, heldcount, own, tips))
                    << "trial " << trial << " step " << step << " matches " << tips;
            }
        }
    }
}

// Twenty matches with tip m % 3 each; 700 equal lines built from place 2 leave 698 held places,
// all meeting the line fully.
TEST_P(PairCountingTest, TwentyEqualTipsReachTheTopLevel) {
    TipMask line = 0;
    for (int m = 0; m < 20; ++m)
        line |= g_bcMaske[m][m % 3];
    const std::vector<TipMask> lines(700, line);
    LinePlanes planes;
    ASSERT_TRUE(planes.build(lines.data(), 2, 700));
    uint64_t counts[21];
    planes.histogram(line, counts);
    EXPECT_EQ(counts[20], 698u);
    EXPECT_EQ(counts[0], 0u) << "the empty places are not counted";
    EXPECT_EQ(planes.duplicates(line, 20), 698u);
}

// The name generator turns each variant into a test name; PairCounting::planes falls to the
// default and is named portable.
INSTANTIATE_TEST_SUITE_P(Variants, PairCountingTest,
                         ::testing::Values(PairCounting::planes, PairCounting::avx2,
                                           PairCounting::avx512),
                         [](const ::testing::TestParamInfo<PairCounting>& variant) {
                             switch (variant.param) {
                             case PairCounting::avx2:
                                 return "avx2";
                             case PairCounting::avx512:
                                 return "avx512";
                             default:
                                 return "portable";
                             }
                         });

} // namespace
