#pragma once
// The program's main window: a document parent frame with every menu and tool bar, the commands
// that belong to no document, the Window menu commands of all frames and the canvas that shows
// the one open document in single-window mode.

#include "pixelscroll.h"
#include <wx/docview.h>

#include <wx/scrolwin.h>

class AboutDialog;
class DocumentManager;
class DocumentToolWindow;
class FormatDocumentManager;
class MoreOptionsFrame;
class MyNotebookFrame;
class OptionsFrame;
class PoolsDocument;
class wxDialog;

// The drawing area of a frame; it draws the view it holds. A drawing larger than the frame
// scrolls, so that all of it can be reached whatever the frame's size.
class FrameCanvas : public ContentScrolled<wxScrolledCanvas> {
public:
    FrameCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);

    wxView* getview() const { return m_pView; }
    // Another view starts at the top left, with no drawing yet.
    void setview(wxView* view);
    // The size of the view's drawing, which the scroll bars reach; every drawing tells it.
    void setdrawingsize(const wxSize& size);
    const wxSize& getdrawingsize() const { return m_drawingsize; }
    virtual void ondoubleclick() {}

private:
    void onpaint(wxPaintEvent& event);
    void onkeydown(wxKeyEvent& event);
    void onleftdclick(wxMouseEvent& event);

    wxView* m_pView;
    wxSize m_drawingsize;

    wxDECLARE_EVENT_TABLE();
};

// The canvas of the main frame: a double click opens the input of the document.
class MainCanvas : public FrameCanvas {
public:
    using FrameCanvas::FrameCanvas;
    void ondoubleclick() override;
};

// What the shell asks of the window of the default PDF settings, which the export library
// builds.
class DefaultPdfWindow {
public:
    virtual ~DefaultPdfWindow() = default;
    // Shows its numbers again with the decimal separator chosen in the settings.
    virtual void updatedecimalpoint() = 0;
};

class MainFrameBase : public wxDocParentFrame {
public:
    MainFrameBase(DocumentManager* manager, wxFrame* parent, int id, const wxString& title,
                  const wxPoint& pos, const wxSize& size, long style);
    ~MainFrameBase() override;

    virtual bool isbusy() const { return false; }
    virtual wxString getimportfilter(int& index);
    virtual void OnCloseWindow(wxCloseEvent& event);
    virtual FrameCanvas* newcanvas(wxView* view, wxFrame* frame, const wxPoint& pos,
                                   const wxSize& size, long style);
    virtual void onupdatedocumentcommands(wxUpdateUIEvent& event);
    virtual void onabout(wxCommandEvent& event) = 0;

    // Menus, tool bar and canvas.
    void init();
    FrameCanvas* CreateCanvas(wxView* view, wxFrame* frame);
    // An empty title is ignored.
    void SetTitle(const wxString& title) override;

    FrameCanvas* getcanvas() const { return m_pCanvas; }
    DocumentManager* getdocumentmanager() const { return m_pDocumentManager; }

    // The About box while it is shown.
    AboutDialog* m_pAboutDialog = nullptr;

    // The modal dialog shown on behalf of the main frame (the PDF settings of an export).
    static wxDialog* modalDialog;
    // Set when the main frame closed: file selectors drop what they return afterwards.
    static bool m_frameWasClosed;
    // The window of the default PDF settings while it is open; it clears the field as it
    // closes.
    wxFrame* m_pDefaultPdfFormatFrame = nullptr;

protected:
    void onexample(wxCommandEvent& event);
    void onimporttextfile(wxCommandEvent& event);
    // Opens the window of the default PDF settings, or brings it to the front.
    void ondefaultpdfoptions(wxCommandEvent& event);
    void onlog(wxCommandEvent& event);
    void onlanguage(wxCommandEvent& event);
    void onhelplanguage(wxCommandEvent& event);
    void onhelp(wxCommandEvent& event);
    void onexit(wxCommandEvent& event);
    void onwindowcommand(wxCommandEvent& event);
    void onupdatewindowcommands(wxUpdateUIEvent& event);
    void onupdatewindowlist(wxUpdateUIEvent& event);
    void onkeydown(wxKeyEvent& event);
    void onactivate(wxActivateEvent& event);
    void onclosewindow(wxCloseEvent& event) { OnCloseWindow(event); }
    void onaboutcommand(wxCommandEvent& event) { onabout(event); }
    void onupdatedocumentcommandsbase(wxUpdateUIEvent& event) { onupdatedocumentcommands(event); }
    // Commands whose windows are not part of the program yet stay disabled.
    void onupdatenotyetavailable(wxUpdateUIEvent& event);

    DocumentManager* m_pDocumentManager;
    bool m_bBusy = false;
    FrameCanvas* m_pCanvas = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class MainFrame : public MainFrameBase {
public:
    MainFrame(DocumentManager* manager, wxFrame* parent, int id, const wxString& title,
              const wxPoint& pos, const wxSize& size, long style = wxDEFAULT_FRAME_STYLE);
    ~MainFrame() override;

    bool isbusy() const override;
    wxString getimportfilter(int& index) override;
    void OnCloseWindow(wxCloseEvent& event) override;
    FrameCanvas* newcanvas(wxView* view, wxFrame* frame, const wxPoint& pos, const wxSize& size,
                           long style) override;
    void onupdatedocumentcommands(wxUpdateUIEvent& event) override;
    void onabout(wxCommandEvent& event) override;

    // The label of "&Print Tickets" names the chosen ticket-format file.
    void updateprintticketslabel(wxFrame* frame);

    // Reloads the open windows of default settings except the one that made the change.
    void refreshtoolwindows(int exceptid);

    // The document whose calculation runs; the calculation sets and clears it.
    PoolsDocument* m_pCalculatingDocument = nullptr;
    // The windows of default settings while they are open; each clears its field as it closes.
    MoreOptionsFrame* m_pMoreOptionsFrame = nullptr;
    OptionsFrame* m_pDefaultOptionsFrame = nullptr;
    DocumentToolWindow* m_pDefaultPoolingFrame = nullptr;
    MyNotebookFrame* m_pDefaultConditionsFrame = nullptr;
    // The format editor while it is open (it clears the field as it closes) and its document
    // manager (cleared when the editor is destroyed).
    wxDocParentFrame* m_pFormatEditor = nullptr;
    FormatDocumentManager* m_pFormatDocumentManager = nullptr;

    // Brings the format editor to the front, or builds it.
    void onformateditor(wxCommandEvent& event);

private:
    void onmoreoptions(wxCommandEvent& event);
    void ondefaultoptions(wxCommandEvent& event);
    void ondefaultpooling(wxCommandEvent& event);
    void ondefaultconditions(wxCommandEvent& event);
    void onupdatedefaultconditions(wxUpdateUIEvent& event);
    void onupdateprinttickets(wxUpdateUIEvent& event);
    void onselectformat(wxCommandEvent& event);
    void onsize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Builds the menu bar and tool bar of the main frame (kind 0), of a document child frame (1)
// or of a plain-text child frame (2).
void creategadgets(int kind, wxFrame* frame);
// The icon of a document child frame (7458) or of a text child frame.
void seticon_frame(wxFrame* frame, int frameid);

extern MainFrameBase* g_frame_cmn;
extern MainFrame* g_frame;
MainFrameBase* getmainframe_cmn();
MainFrame* GetMainFrame();
