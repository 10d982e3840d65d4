#include "poolsview.h"

#include "poolsdocument.h"
#include "tipmask.h"
#include "viewprintout.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(PoolsView, CmnView);

wxPrintout* PoolsView::OnCreatePrintout() {
    return new ViewPrintout(this);
}

void PoolsView::drawcontents(wxDC* dc, bool, int) {
    auto* document = dynamic_cast<PoolsDocument*>(GetDocument());
    if (!dc || !document)
        return;
    wxString symbols[4] = {wxT("?1?"), wxT("?X?"), wxT("?2?"), wxT("-")};
    for (int tip = 0; tip < 3; ++tip)
        replace102(symbols[tip], document->m_iNotation, true);

    wxFont font = dc->GetFont().IsOk() ? dc->GetFont() : *wxNORMAL_FONT;
    const int height = dc->GetCharHeight() + 2;
    const int lines = std::max(document->m_iLinesPresent, 0);
    int y = 8;
    dc->SetFont(font.Bold());
    dc->DrawText(document->getprintablename(), 10, y);
    y += height * 3 / 2;
    dc->SetFont(font);
    dc->DrawText(wxString::Format(_("%d matches, %d lines"), document->m_iMatches, lines), 10, y);
    y += height * 3 / 2;

    int namewidth = 0;
    for (int m = 0; m < document->m_iMatches; ++m)
        namewidth = std::max(namewidth, dc->GetTextExtent(document->m_apMatches[m]->m_strName).x);
    const int tipwidth = dc->GetTextExtent(wxT("XX")).x;
    for (int m = 0; m < document->m_iMatches; ++m) {
        const MatchRecord& match = *document->m_apMatches[m];
        dc->DrawText(wxString::Format(wxT("%2d"), m + 1), 10, y);
        dc->DrawText(match.m_strName, 40, y);
        if (match.m_bHasTips) {
            for (int line = 0; line < lines && line < match.m_iTipsCapacity; ++line) {
                const int tip = match.m_pTips[line];
                dc->DrawText(symbols[tip <= 2 ? tip : 3], 60 + namewidth + line * tipwidth, y);
            }
        }
        y += height;
    }
}
