// The program-wide texts that several windows share: the pairs that must stay one text, and the
// values that are easy to get wrong.
#include "statictexts.h"

#include <gtest/gtest.h>

TEST(StaticTexts, SharedTextsAgree) {
    EXPECT_EQ(strCondFilter, wxT("Filter"));
    EXPECT_EQ(strCondFilterShort, strCondFilter);
    EXPECT_EQ(strModCondVarF, wxT("Favourites"));
    EXPECT_EQ(strCondFavChartsPanel, strModCondVarF);
    EXPECT_TRUE(strDefaultHelpS.EndsWith(wxT("\n")));
    EXPECT_EQ(strAddFilter, wxT("&Additional Filter"));

    const wxString* const shortnames[5] = {&strCondDblShort, &strCond1X2Short, &strCondFavShort,
                                           &strCondProbsShort, &strCondFilterShort};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(pstrCondsShort[kind], shortnames[kind]) << kind;
    EXPECT_EQ(*pstrCondsChartsPanel[1], wxT("?1?, ?X? and ?2?"));
    EXPECT_EQ(*pstrModCondVar[0], wxT("Tip ?1?"));
    EXPECT_EQ(*pstrModCondVar[5], wxT("Outsiders"));
}

TEST(StaticTexts, BuildDateAndTheDirectCommandEvent) {
    ASSERT_TRUE(dtBuildDate.IsValid());
    EXPECT_EQ(dtBuildDate.GetDay(), 29);
    EXPECT_EQ(dtBuildDate.GetMonth(), wxDateTime::Sep);
    EXPECT_EQ(dtBuildDate.GetYear(), 2022);
    EXPECT_EQ(dtBuildDate.GetHour(), 0);
    EXPECT_EQ(DummyCommandEvent.GetEventType(), wxEVT_NULL);
    EXPECT_EQ(DummyCommandEvent.GetId(), 0);
}
