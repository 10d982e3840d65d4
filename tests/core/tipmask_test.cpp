/*
 * Checks the tip mask tables and their builders: each of the 20 matches owns three bits from 3*m,
 * one per tip, and g_bcErgConv reads such a 3-bit field back as a tip or 3. The tables must be
 * right at load and unchanged by fillbitmasktables; replace102 and swap102 rewrite tip symbols
 * between notations.
 */
#include "random.h"
#include "tipmask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

struct SavedTables {
    TipMask bittip[20];
    TipMask maske[20][3];
    int ergconv[5];
};

SavedTables copytables() {
    SavedTables t;
    std::copy(std::begin(g_bittip), std::end(g_bittip), t.bittip);
    // The 20 by 3 table is copied as one flat run of 60 masks from its first element.
    std::copy(&g_bcMaske[0][0], &g_bcMaske[0][0] + 60, &t.maske[0][0]);
    std::copy(std::begin(g_bcErgConv), std::end(g_bcErgConv), t.ergconv);
    return t;
}

void expectsametables(const SavedTables& t) {
    EXPECT_TRUE(std::equal(std::begin(g_bittip), std::end(g_bittip), t.bittip));
    EXPECT_TRUE(std::equal(&g_bcMaske[0][0], &g_bcMaske[0][0] + 60, &t.maske[0][0]));
    EXPECT_TRUE(std::equal(std::begin(g_bcErgConv), std::end(g_bcErgConv), t.ergconv));
}

} // namespace

TEST(TipMaskTables, FilledAtLoadAndRefilledUnchanged) {
    // Checked before anything calls fillbitmasktables: the engine must work without start-up.
    TipMask all = 0;
    for (int m = 0; m < 20; ++m) {
        EXPECT_EQ(g_bittip[m], TipMask{7} << (3 * m)) << m;
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(g_bcMaske[m][t], TipMask{1} << (3 * m + t)) << m << "/" << t;
            EXPECT_EQ(all & g_bcMaske[m][t], 0u) << "bits overlap";
            all |= g_bcMaske[m][t];
        }
    }
    // With no overlaps, the 60 single bits together are exactly the low 60 bits.
    EXPECT_EQ(all, (TipMask{1} << 60) - 1);
    // The lone bits 1, 2 and 4 read back as tips 0, 1 and 2; the empty field reads 3.
    const int ergconv[5] = {3, 0, 1, 0, 2};
    EXPECT_TRUE(std::equal(ergconv, ergconv + 5, g_bcErgConv));

    const SavedTables atload = copytables();
    // Spoiling one entry of each table first shows that every table is written again, not merely
    // left alone.
    g_bittip[7] = 0;
    g_bcMaske[19][2] = 0;
    g_bcErgConv[0] = 0;
    fillbitmasktables();
    expectsametables(atload);
}

TEST(TipMaskBuilders, CreateColTipAndErgConvRoundTrip) {
    int tips[20];
    for (int m = 0; m < 20; ++m)
        tips[m] = m % 6 == 5 ? (m < 10 ? 3 : 255) : m % 3;
    tips[19] = -1;
    const TipMask mask = createcoltip(tips);
    for (int m = 0; m < 20; ++m) {
        const int bits = static_cast<int>((mask >> (3 * m)) & 7);
        const int expected = (tips[m] >= 0 && tips[m] <= 2) ? tips[m] : 3;
        EXPECT_EQ(g_bcErgConv[bits], expected) << "match " << m;
    }

    // Equal tips of two lines are the bits their masks share.
    int other[20];
    int equal = 0;
    for (int m = 0; m < 20; ++m) {
        // Only the ten even matches, each copying a tip from 0 to 2, count as equal; odd ones
        // always differ, as for m = 1: 1 against 2.
        other[m] = (m % 2 == 0) ? tips[m] : (m % 3 + 1) % 3;
        equal += (other[m] == tips[m] && tips[m] >= 0 && tips[m] <= 2) ? 1 : 0;
    }
    EXPECT_EQ(bitcount(mask & createcoltip(other)), equal);
}

TEST(TipMaskBuilders, TipMaskOfFlags) {
    int flags[20] = {};
    flags[0] = 1;
    flags[5] = -3;
    flags[19] = 255;
    EXPECT_EQ(bc_createtipmask(flags), g_bittip[0] | g_bittip[5] | g_bittip[19]);
    const int none[20] = {};
    EXPECT_EQ(bc_createtipmask(none), 0u);
}

TEST(TipNotation, Replace102AllOrFirst) {
    const wxString text = wxT("?1? beats ?2?; ?X? or ?1?");
    struct Case {
        int notation;
        bool all;
        const wxChar* expected;
    };
    // Notation 4 writes 3 for 2 and 2 for X; without all, only the first ?1? is replaced.
    for (const Case& c :
         {Case{0, true, wxT("1 beats 2; X or 1")}, Case{2, true, wxT("1 beats 2; N or 1")},
          Case{3, true, wxT("3 beats 0; 1 or 3")}, Case{4, false, wxT("1 beats 3; 2 or ?1?")}}) {
        wxString t = text;
        replace102(t, c.notation, c.all);
        EXPECT_EQ(t, c.expected) << c.notation;
    }
}

TEST(TipNotation, Swap102BetweenEveryPairOfNotations) {
    wxString t = wxT("310");
    swap102(t, 3, 0);
    EXPECT_EQ(t, wxT("1X2"));
    t = wxT("123");
    swap102(t, 4, 1);
    EXPECT_EQ(t, wxT("102"));

    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) {
            wxString symbols = astr102[from];
            swap102(symbols, from, to);
            EXPECT_EQ(symbols, astr102[to]) << from << " -> " << to;
        }

    // The letter notations read every spelling of the draw.
    t = wxT("1-x-2 1-n-0 N");
    // The 0 in 1-n-0 becomes the draw of notation 3, which is 1, just as x, n and N do.
    swap102(t, 0, 3);
    EXPECT_EQ(t, wxT("3-1-0 3-1-1 1"));
}
