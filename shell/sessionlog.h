#pragma once
// The session log: a log target that writes every line, with its time, into a window of its
// own, collecting from start-up on whether the window is shown or not. Messages of the
// library's logging functions go there too and on to the previous target.

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/textctrl.h>

class SessionLogFrame;
class wxMenu;

class SessionLogWindow : public wxLogInterposer {
public:
    // Makes itself the active target (the previous one is kept in the chain); creates its frame.
    SessionLogWindow(wxFrame* parent, const wxString& title, bool show, bool passon);
    ~SessionLogWindow() override;
    SessionLogWindow(const SessionLogWindow&) = delete;
    SessionLogWindow& operator=(const SessionLogWindow&) = delete;

    SessionLogFrame* GetFrame() const { return m_pFrame; }
    void Show(bool show = true);
    // One line that goes only into this window, never into a message box.
    void writeline(const wxString& text);
    // The frame tells its log that it is destroyed (with its parent, before the log).
    void onframedeleted() { m_pFrame = nullptr; }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override;

private:
    SessionLogFrame* m_pFrame = nullptr;
};

class SessionLogFrame : public wxFrame {
public:
    SessionLogFrame(wxFrame* parent, SessionLogWindow* log, const wxString& title);
    ~SessionLogFrame() override;

    // Never opens smaller than its normal size, with the text filling the client area.
    bool Show(bool show = true) override;

    // Lines appended from now on use the fixed-pitch style (tables) or the normal one.
    void usemonospace(bool monospace);
    // Takes the Window menu off the menu bar when it is the one the window manager gave.
    void removewindowmenu();
    // Leaves the window list and hides; the log keeps collecting.
    virtual void DoClose();
    // The log never keeps the program alive on its own.
    bool ShouldPreventAppExit() const override { return false; }

    void appendline(const wxString& text);
    // The log window is deleted before this frame.
    void detachlog() { m_pLog = nullptr; }
    wxTextCtrl* gettextctrl() const { return m_pTextCtrl; }
    const wxTextAttr& getmonospacestyle() const { return m_MonospaceStyle; }

    wxMenu* m_pWindowMenu = nullptr;

private:
    wxSize normalclientsize() const;
    void onactivate(wxActivateEvent& event);
    void onclosewindow(wxCloseEvent& event);
    void onsave(wxCommandEvent& event);
    void onclear(wxCommandEvent& event);
    void onclose(wxCommandEvent& event);

    SessionLogWindow* m_pLog;
    wxTextCtrl* m_pTextCtrl = nullptr;
    wxTextAttr m_NormalStyle;
    wxTextAttr m_MonospaceStyle;

    wxDECLARE_EVENT_TABLE();
};
