#pragma once
// The options window: the options page of one pools document, or of the defaults of new
// documents ("+++ Default Options +++").

#include "documenttoolwindow.h"
#include "toolframe.h"

class DocumentOptionsPanel;
class PoolsDocument;

// Lets the documents open their options window through the window registry.
void registeroptionswindow();

class OptionsFrame : public ToolFrame, public DocumentToolWindow {
public:
    OptionsFrame(PoolsDocument* document, bool defaults, wxWindow* parent, wxWindowID id,
                 const wxString& title, const wxPoint& pos, const wxSize& size);

    // With a document the title always names it.
    void SetTitle(const wxString& title) override;
    // Another window changed the document: the sorting is shown again.
    void reload() override;
    DocumentOptionsPanel* getpage() const { return m_pPage; }
    PoolsDocument* getdocument() const { return m_pDocument; }

private:
    void onhelp(wxCommandEvent& event);
    void onclosewindow(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);

    PoolsDocument* m_pDocument;
    DocumentOptionsPanel* m_pPage = nullptr;

    wxDECLARE_EVENT_TABLE();
};
