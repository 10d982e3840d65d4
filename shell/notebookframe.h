#pragma once
// The tool windows that show a notebook of option pages: the preferences, the conditions and
// the charts and decimation windows. The frame joins the window list, carries a Help menu,
// routes every key to the current page and lets its subclass forget it before it goes.

#include "toolframe.h"

class PanelNotebook;
class PoolsDocument;

class MyNotebookFrame : public ToolFrame {
public:
    MyNotebookFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_FRAME_STYLE,
                    const wxString& name = wxT("MyNotebookFrame"));

    // Opens the window's help topic.
    virtual void showhelp() = 0;
    // The owner forgets the window; runs first when the window closes.
    virtual void onclosing() = 0;

    void reloadpages();
    void refreshchangemarks();
    void focuscurrentpage();
    PanelNotebook* getnotebook() const { return m_pNotebook; }
    PoolsDocument* getdocument() const { return m_pDocument; }

protected:
    PanelNotebook* m_pNotebook = nullptr; // created by the subclass
    PoolsDocument* m_pDocument = nullptr; // none for defaults and application settings

private:
    void onhelpcommand(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void oncharhook(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
