#include "hookreport.h"
#include "oemcodepage.h"
#include "osdescription.h"

#include <gtest/gtest.h>

#include <vector>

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

// A hook that cannot take effect says so once, in the session log.
TEST(HookReport, AHookThatFailsSaysSoOnceAndEarlyReportsWait) {
    // Reported before the session log exists, written to it once it does.
    reporthookfailure("test hook", wxT("nothing to hook into"));
    std::vector<wxString> lines;
    sethookreportwriter([&lines](const wxString& line) { lines.push_back(line); });
    reporthookfailure("test hook", wxT("nothing to hook into"));
    reporthookfailure("other hook", wxT("a reason"));
    sethookreportwriter(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], wxT("Toolkit hook \"other hook\" does not take effect: a reason"));
    EXPECT_EQ(lines[0], wxT("Toolkit hook \"test hook\" does not take effect: nothing to hook "
                            "into"));
}
