#include "oemcodepage.h"
#include "osdescription.h"

#include <gtest/gtest.h>

TEST(OemCodePage, ConvertsDosCharacters) {
    // "Müller-Ärger ½" as an old DOS program wrote it.
    const char bytes[] = {'M',    '\x81', 'l', 'l', 'e', 'r', '-',
                          '\x8E', 'r',    'g', 'e', 'r', ' ', '\xAB'};
    EXPECT_EQ(oemtochar(bytes, sizeof bytes), wxString::FromUTF8("Müller-Ärger ½"));
}

TEST(OemCodePage, StopsAtZeroAndAcceptsEmpty) {
    const char bytes[] = {'A', 'B', '\0', 'C'};
    EXPECT_EQ(oemtochar(bytes, sizeof bytes), wxT("AB"));
    EXPECT_EQ(oemtochar(bytes, 0), wxT(""));
    const char box[] = {'\xC9', '\xCD', '\xBB'};
    EXPECT_EQ(oemtochar(box, sizeof box), wxString::FromUTF8("╔═╗"));
}

TEST(OsDescription, NamesTheSystem) {
    EXPECT_FALSE(getosdescription().empty());
}
