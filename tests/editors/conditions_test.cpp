// The conditions window of a document and of the defaults: its five pages edit working values
// that are stored together when applied.
#include "conditionstest.h"

TEST(ConditionsWindow, ASecondCommandRaisesTheOpenWindow) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    ConditionsFrame* frame = openconditions(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), ID_CONDITIONSFRAME);
    EXPECT_EQ(openconditions(document), frame);
    frame->Close(true);
    pumpfor(20);
    EXPECT_EQ(document->m_pConditionsFrame, nullptr);
    closeall();
}
