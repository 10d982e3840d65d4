#pragma once
// The view of a pools document. So far it lists the round in its frame: the document's name,
// then every match with its name and the tips of the lines.

#include "cmnview.h"

class PoolsView : public CmnView {
    wxDECLARE_DYNAMIC_CLASS(PoolsView);

public:
    void drawcontents(wxDC* dc, bool printing, int page) override;
    // Prints what the view draws.
    wxPrintout* OnCreatePrintout() override;
};
