#pragma once
// The professional filter editor: the standard filter editor's grid, but a cell may hold several
// tips and letters, the placeholders "*" and "?" and the fixation "=" that pins it to the match
// of its row, and a column may have empty rows. Before storing, every cell is brought into one
// canonical form.

#include "stdfilterframe.h"

#include <vector>

// The first cell the checks refused.
struct ProFilterFault {
    int column = -1; // none while negative
    int row = -1;
    bool ambiguous = false; // a "*" inside the cell; otherwise a character outside the alphabet
    wxString value;
};

// The passes over the cells of the grid (cells[column][row]), in place: blanks, doubled and
// misplaced marks and the fixations are normalised, and the placeholders that the empty rows and
// the fixed cells mean are written into the cells. The first refused cell ends the work and is
// answered; the cells before it keep their new texts.
ProFilterFault normaliseprofilter(std::vector<std::vector<wxString>>& cells,
                                  const wxString& alphabet);

class ProFilterFrame : public StdFilterFrame {
public:
    ProFilterFrame(PoolsDocument* document, FilterSet* filterset, int columnwidth, int footerrows,
                   const wxString& addgrouplabel, const wxString& addgrouphelp,
                   const wxString& helptopic, const wxString& helplabel, const wxString& helptext,
                   wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size);

    void SetTitle(const wxString& title) override;
    void loadfromdocument(bool recordfills) override;
    bool validateandstore(bool refill) override;
};
