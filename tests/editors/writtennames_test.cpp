#include "conditionsframe.h"
#include "duplicatespanel.h"
#include "editortest.h"
#include "gtkreadback.h"
#include "overbettingframe.h"
#include "poolingframe.h"
#include "writtennames.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <iterator>
#include <vector>

// Pooling, over- and underbetting and the duplicates of the conditions show each match's name
// as the user wrote it, and the library logs nothing about the labels.
TEST(WrittenNames, TheEditorsShowMatchNamesAsWritten) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    LoggedLines logged;
    showwrittennames(*document, {ID_POOLING, ID_OVERBETTING, ID_CONDITIONS});
    const int count = static_cast<int>(std::size(kWrittenNames));
    auto* conditions = dynamic_cast<ConditionsFrame*>(document->m_pConditionsFrame);
    auto* pooling = dynamic_cast<PoolingFrame*>(document->m_pPoolingFrame);
    auto* overbetting = dynamic_cast<OverbettingFrame*>(document->m_pOverbettingFrame);
    ASSERT_TRUE(pooling && overbetting && conditions);
    for (int m = 0; m < count; ++m) {
        SCOPED_TRACE(kWrittenNames[m]);
        EXPECT_EQ(utf8(gtkreadback::labeltext(pooling->getpanel()->m_apNames[m])),
                  utf8(kWrittenNames[m]));
        EXPECT_EQ(utf8(gtkreadback::labeltext(overbetting->getpanel()->m_apTexts[m][1])),
                  utf8(kWrittenNames[m]));
        EXPECT_EQ(utf8(gtkreadback::labeltext(
                      conditions->getconditionsnotebook()->getduplicatespage()->getbox(m))),
                  utf8(kWrittenNames[m]));
    }
    EXPECT_EQ(logged.lines, std::vector<std::string>());
    closeall();
}
