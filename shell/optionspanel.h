#pragma once
// The pages of every window that edits settings page by page, and the notebook that holds them.
// A page supplies its controls and working values and the four operations that read, compare,
// store and reset them; the base gives every page the buttons o&k, Cancel, a&pply and &default,
// the same keys, and the protocol of edited values that are stored only when applied. The
// notebook applies all of its pages at once and logs the first change.

#include "scrolledcontent.h"

#include <wx/notebook.h>

#include <vector>

class MyNotebookFrame;
class PanelNotebook;
class PoolsDocument;
class wxBoxSizer;
class wxButton;

class OptionsPanel : public ScrolledContent {
public:
    OptionsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxT("panel"));

    // Fills the controls (and where the page keeps them, the working values) from the data.
    virtual void reload() = 0;
    // Compares the controls with the working values; rebuilt is nonzero right after the page
    // rebuilt its controls.
    virtual void updatechangemarks(int rebuilt);
    virtual void refreshchangemarks();
    // The base part of applying: a&pply off, o&k the marked default button. Pages store their
    // working values first, then call it.
    virtual void apply();
    // Puts the buttons at the bottom edge, then afterlayout.
    virtual void layoutbuttons();
    virtual void afterlayout() {}
    virtual void onapply(wxCommandEvent& event);
    // The last step of every page's constructor.
    virtual void finishcreation();
    virtual void ondefault(wxCommandEvent& event);
    // The default values into the controls, not into the working values.
    virtual void setdefaults() = 0;
    // True for focused controls on which Enter acts like o&k.
    virtual bool ctrldoesnothandleenter(wxWindow* focus) const;
    virtual void onchar(wxKeyEvent& event);
    // True while one of the page's drop-down lists is shown.
    virtual bool hasopencontrol() const { return false; }

    // Relabels a button (index 0 o&k .. 3 &default) and fits the buttons again.
    void setbuttonlabel(int index, const wxString& label);
    // The mark and the default-button role where the a&pply state says.
    void updatebuttons(bool focus);
    void markchanged();
    void markallpageschanged();
    PanelNotebook* getnotebook() const;
    MyNotebookFrame* getframe() const;
    PoolsDocument* getdocument() const;
    int getframeid() const;
    wxButton* getbutton(int index) const { return m_apButtons[index]; }

    // Added to the buttons by the fittings: pages move their own controls by them.
    int m_iWideningSoFar = 0;
    int m_iExtraButtonHeight = 0;
    // Free for the page.
    int m_iPageIndex = -1;

protected:
    void onok(wxCommandEvent& event);
    void oncancel(wxCommandEvent& event);
    void onchange(wxCommandEvent& event);
    // The sizer that the page's own controls go into, above the buttons.
    wxBoxSizer* contentsizer() const { return m_pContent; }

private:
    void makemarkedlabels();
    void fitbuttons();
    void onapplyevent(wxCommandEvent& event) { onapply(event); }
    void ondefaultevent(wxCommandEvent& event) { ondefault(event); }
    void oncharevent(wxKeyEvent& event) { onchar(event); }

    wxButton* m_apButtons[4];
    wxString m_astrLabels[4];
    wxString m_strMarkedOk;
    wxString m_strMarkedApply;
    wxBoxSizer* m_pContent;

    wxDECLARE_EVENT_TABLE();
};

// A page whose width is decided by the labels of some of its controls.
class LabelledOptionsPanel : public OptionsPanel {
public:
    using OptionsPanel::OptionsPanel;

    void finishcreation() override;

protected:
    // A control whose label decides the page width; up to 10.
    void addlabelledcontrol(wxWindow* control);

    wxWindow* m_apLabelledControls[10] = {};
    int m_iLabelledControls = 0;
};

class PanelNotebook : public wxNotebook {
public:
    PanelNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = wxT("notebook"));

    // Every page reloads.
    virtual void reloadpages();
    // Runs after an apply that changed something.
    virtual void commit() {}
    // Writes the change into the session log; runs once per notebook.
    virtual void logchange() = 0;

    void applyallpages();
    void refreshchangemarks();
    void markallpageschanged();
    void layoutpages();
    void rememberframesize();
    void updatebuttonsofpage(int index);
    // Enter where no control handles it: applies while edits are pending, else closes.
    void okorclose();
    OptionsPanel* getpage(size_t index) const;
    MyNotebookFrame* getframe() const;

    bool m_bChanged = false;
    bool m_bLogged = false;

private:
    void onpagechanged(wxBookCtrlEvent& event);

    wxDECLARE_EVENT_TABLE();
};
