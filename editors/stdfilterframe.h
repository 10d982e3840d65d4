#pragma once
// The standard filter editor: each grid column is one filter sequence, each cell one tip or one
// letter, a sequence a run of at least two cells from the top of its column. The professional
// filter editor derives from it.

#include "grideditorframe.h"

class FilterSet;
class PoolsDocument;

class StdFilterFrame : public GridEditorFrame {
public:
    StdFilterFrame(PoolsDocument* document, FilterSet* filterset, int columnwidth, int footerrows,
                   const wxString& addgrouplabel, const wxString& addgrouphelp,
                   const wxString& helptopic, const wxString& helplabel, const wxString& helptext,
                   wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size);

    // The title always names the document; the text passed in is not used.
    void SetTitle(const wxString& title) override;

    void setupcolumns() override;
    void loadfromdocument(bool recordfills) override;
    PoolsDocument* getdocument() const override { return m_pDocument; }
    bool validateandstore(bool refill) override;
    // Follows the notation and the number of matches; unapplied edits stay.
    void reload() override;

protected:
    // The texts the cells take after a load: sequence s in column s, from the top.
    void writesequences();
    // The three tip symbols the messages name, in the editor's notation.
    void tipsymbols(wxString symbols[3]) const;
    // The grid has at least as many columns as the filter has sequences.
    void ensurecolumns(int columns);
    // After storing: the filter changed, so the document and the view follow.
    void afterstore(const wxString& logtext);

    PoolsDocument* m_pDocument;
    FilterSet* m_pFilterSet;
    int m_iColumnWidth;
    int m_iNotation;
};
