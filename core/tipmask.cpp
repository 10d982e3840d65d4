/*
 * Builds and queries the 64-bit tip masks and converts tip symbols between notations.
 * fillbitmasktables rewrites the tables with the same values they are initialised with.
 * createcoltip and bc_createtipmask OR those table entries per match. swap102 first turns the
 * symbols of one notation into the raw "?1?" "?X?" "?2?" tokens, then replace102 writes them out
 * in the target notation.
 */
#include "tipmask.h"

// The tables are constant-initialised here and refilled, unchanged, by fillbitmasktables().
#define QPL_20(X)                                                                                  \
    X(0), X(1), X(2), X(3), X(4), X(5), X(6), X(7), X(8), X(9), X(10), X(11), X(12), X(13), X(14), \
        X(15), X(16), X(17), X(18), X(19)
// For example, m = 2 gives 7 << 6, bits 6..8.
#define QPL_BITTIP(m) (TipMask{7} << (3 * (m)))
#define QPL_MASKE(m)                                                                               \
    { TipMask{1} << (3 * (m)), TipMask{2} << (3 * (m)), TipMask{4} << (3 * (m)) }

TipMask g_bittip[20] = {QPL_20(QPL_BITTIP)};
TipMask g_bcMaske[20][3] = {QPL_20(QPL_MASKE)};
// Indexed by a match's bits shifted down to 1, 2 or 4, which give tips 0, 1 and 2; index 0 gives
// 3.
int g_bcErgConv[5] = {3, 0, 1, 0, 2};

#undef QPL_MASKE
#undef QPL_BITTIP
#undef QPL_20

const wxChar* const astr102[5] = {wxT("1X2"), wxT("102"), wxT("1N2"), wxT("310"), wxT("123")};
const wxChar* const astrRawTip[3] = {wxT("?1?"), wxT("?X?"), wxT("?2?")};

void fillbitmasktables() {
    for (int m = 0; m < 20; ++m) {
        g_bittip[m] = TipMask{7} << (3 * m);
        for (int t = 0; t < 3; ++t)
            g_bcMaske[m][t] = TipMask{1} << (3 * m + t);
    }
    static const int ergconv[5] = {3, 0, 1, 0, 2};
    for (int i = 0; i < 5; ++i)
        g_bcErgConv[i] = ergconv[i];
}

// For example, tips[0] = 1 sets bit 1 and tips[1] = 2 sets bit 5.
TipMask createcoltip(const int tips[20]) {
    TipMask mask = 0;
    for (int m = 0; m < 20; ++m)
        if (tips[m] >= 0 && tips[m] <= 2)
            mask |= g_bcMaske[m][tips[m]];
    return mask;
}

TipMask bc_createtipmask(const int flags[20]) {
    TipMask mask = 0;
    for (int m = 0; m < 20; ++m)
        if (flags[m] != 0)
            mask |= g_bittip[m];
    return mask;
}

// notation must be 0..4; symbols[t] is the single character for tip t, so "1X2" maps "?X?" to "X".
void replace102(wxString& text, int notation, bool all) {
    const wxString symbols = astr102[notation];
    for (int t = 0; t < 3; ++t)
        text.Replace(astrRawTip[t], wxString(symbols[t]), all);
}

void swap102(wxString& text, int from, int to) {
    // Order matters: a digit is replaced before any token that contains it is written.
    switch (from) {
    case 0:
    case 1:
    case 2:
        text.Replace(wxT("1"), astrRawTip[0]);
        for (const wxChar* draw : {wxT("X"), wxT("x"), wxT("N"), wxT("0"), wxT("n")})
            text.Replace(draw, astrRawTip[1]);
        text.Replace(wxT("2"), astrRawTip[2]);
        break;
    // In "310", 3 is tip 1, 1 is X and 0 is tip 2.
    case 3:
        text.Replace(wxT("1"), astrRawTip[1]);
        text.Replace(wxT("3"), astrRawTip[0]);
        text.Replace(wxT("0"), astrRawTip[2]);
        break;
    case 4:
        text.Replace(wxT("1"), astrRawTip[0]);
        text.Replace(wxT("2"), astrRawTip[1]);
        text.Replace(wxT("3"), astrRawTip[2]);
        break;
    // An unknown source notation leaves the text as it is, and the tokens already in it are still
    // replaced below.
    default:
        break;
    }
    replace102(text, to, true);
}
