#pragma once
// The conditions window: the conditions of one pools document, or without a document the
// default conditions new documents take ("+++ Default Conditions +++"). Five pages in a
// notebook (duplicates, tips, favourites, probabilities, limits) applied together.

#include "documenttoolwindow.h"
#include "notebookframe.h"
#include "optionspanel.h"

class ConditionLimitsPanel;
class DuplicatesPanel;
class PoolsDocument;
class ProbabilityRangePanel;
class TipRangePanel;

class ConditionsNotebook : public PanelNotebook {
public:
    ConditionsNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name);

    void commit() override;
    void logchange() override;

    DuplicatesPanel* getduplicatespage() const;
    TipRangePanel* gettipspage() const;
    TipRangePanel* getfavouritespage() const;
    ProbabilityRangePanel* getprobabilitypage() const;
    ConditionLimitsPanel* getlimitspage() const;
};

class ConditionsFrame : public MyNotebookFrame, public DocumentToolWindow {
public:
    // With a document the title names it, whatever title is given.
    ConditionsFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos, const wxSize& size);

    void SetTitle(const wxString& title) override;
    void showhelp() override;
    void onclosing() override;
    // Another window changed the document, or the defaults changed elsewhere.
    void reload() override { reloadpages(); }

    ConditionsNotebook* getconditionsnotebook() const;

private:
    void onstepup(wxCommandEvent& event);
    void onstepdown(wxCommandEvent& event);
    void ondummyclosebutton(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
