#pragma once
// The input window: one grid row per match with its name, the interim flag, the result, the
// chances of 1, X and 2, the odds of one or more bookmakers and a note. Nothing reaches the
// document until the user applies; then every cell is checked and the first bad one is shown.

#include "grideditorframe.h"

#include <wx/grid.h>

#include <functional>

class PoolsDocument;

// The check box of the Int. column, drawn in a square of 16 pixels.
class IntCellRenderer : public wxGridCellBoolRenderer {
public:
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new IntCellRenderer; }
};

class InputGrid : public EditGrid {
public:
    using EditGrid::EditGrid;
    // An Int. cell is named after the check it got, other cells after their new text.
    void recordedit(int row, int column, const wxString& before) override;
};

class InputFrame : public GridEditorFrame {
public:
    InputFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos, const wxSize& size);

    // The title always names the document; the text passed in is not used.
    void SetTitle(const wxString& title) override;

    void ongroupadded(int column, int count) override;
    void ongroupremoved(int column, int count) override;
    void setupcolumns() override;
    void loadfromdocument(bool recordfills) override;
    PoolsDocument* getdocument() const override { return m_pDocument; }
    bool validateandstore(bool refill) override;
    void creategrid() override;
    // Follows the notation, the decimal separator and the number of matches of the document;
    // the values themselves are not read again.
    void reload() override;
    // Removes the bookmakers whose odds are empty in every row, the last one always staying.
    void removeemptygroups();
    // Every row's Int. cell gets its check-box renderer and editor.
    void installintrenderer();

    int getbookmakers() const { return m_iBookmakers; }

    // The minimum width of each kind of column.
    static const int aiMindestColSize[10];

protected:
    // New rows show their matches as the document holds them, in the grid and the snapshot.
    void fillnewrows(int first, int last) override;

private:
    // The texts of match i as the cells show them, given to put(column, text) for every
    // column below `columns`.
    void loadrow(int row, int columns, const std::function<void(int, const wxString&)>& put);
    // The kind (0..9) of a column of the grid.
    int kindofcolumn(int column) const;

    PoolsDocument* m_pDocument;
    int m_iBookmakers;
    int m_iNotation;
    bool m_bDecimalPoint;
    int m_aiColumnWidths[10] = {};
    wxString m_astrColumnLabels[10];
};
