/*
 * Opens the example, has showwrittennames give its matches the written names and open the
 * potential, charts and decimation windows, then reads each match's name label back from the
 * potential panel and from the tips page of both chart windows. Each label must equal its written
 * name, and nothing may be logged meanwhile.
 */
#include "analysistest.h"
#include "chartsframe.h"
#include "chartspages.h"
#include "documenttoolwindow.h"
#include "gtkreadback.h"
#include "potentialframe.h"
#include "writtennames.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <iterator>
#include <vector>

// The potential window and the tips pages of charts and decimation show each match's name as the
// user wrote it, and the library logs nothing about the labels.
TEST(WrittenNames, TheAnalysisWindowsShowMatchNamesAsWritten) {
    PoolsDocument* document = openexample();
    ASSERT_NE(document, nullptr);
    // Created before the windows open, so its lines cover everything logged while they show the
    // names.
    LoggedLines logged;
    showwrittennames(*document, {ID_POTENTIAL, ID_CHARTS, ID_DECIMATE});
    const int count = static_cast<int>(std::size(kWrittenNames));
    auto* potential = dynamic_cast<PotentialFrame*>(document->m_pPotentialFrame);
    ASSERT_NE(potential, nullptr);
    std::vector<MatchTipsChartsPanel*> tips;
    // Both windows are ChartsFrame; page 1 of each notebook is the tips page.
    for (DocumentToolWindow* frame : {document->m_pChartsFrame, document->m_pDecimationFrame}) {
        auto* charts = dynamic_cast<ChartsFrame*>(frame);
        ASSERT_NE(charts, nullptr);
        tips.push_back(
            dynamic_cast<MatchTipsChartsPanel*>(charts->getchartsnotebook()->getchartspage(1)));
        ASSERT_NE(tips.back(), nullptr);
    }
    for (int m = 0; m < count; ++m) {
        SCOPED_TRACE(kWrittenNames[m]);
        // Read back through GTK, so the text compared is what the label shows.
        EXPECT_EQ(utf8(gtkreadback::labeltext(potential->getpanel()->getnamelabel(m))),
                  utf8(kWrittenNames[m]));
        for (MatchTipsChartsPanel* page : tips)
            EXPECT_EQ(utf8(gtkreadback::labeltext(page->getnamelabel(m))), utf8(kWrittenNames[m]));
    }
    EXPECT_EQ(logged.lines, std::vector<std::string>());
    closeall();
}
