#pragma once
// The list of all top-level frames of the program and their "&Window" menus: Minimize,
// Minimize All, Zoom, Close, Next Window and one check item per frame, kept in step as frames
// come and go; window switching is blocked while modal work runs.

#include "commandids.h"
#include <wx/string.h>

#include <memory>
#include <vector>

class wxCommandEvent;
class wxFrame;
class wxMenu;
class wxMenuBar;
class wxSize;
class wxWindowDestroyEvent;

constexpr int MAX_REGISTERED_FRAMES = 50;

// One registered frame.
struct WinMenu {
    wxFrame* m_pFrame = nullptr;
    wxString m_strLabel;             // shown instead of the title when not empty
    wxMenu* m_pWindowMenu = nullptr; // owned by the frame's menu bar; none without a menu bar
    bool m_bCloseable = false;       // the Close command may be enabled
    int m_iZoomWidth = 0, m_iZoomHeight = 0;
    int m_iWidthBeforeZoom = 0, m_iHeightBeforeZoom = 0;
};

typedef std::vector<std::unique_ptr<WinMenu>> WinMenuList;

class FrameManager {
public:
    FrameManager();
    ~FrameManager();
    FrameManager(const FrameManager&) = delete;
    FrameManager& operator=(const FrameManager&) = delete;

    // Registers a frame; its new Window menu, or none without a bar or when 50 are registered.
    // Position -1 puts it first, a position at or beyond the end last.
    wxMenu* addframe(wxFrame* frame, wxMenuBar* bar, bool closeable, unsigned position);
    void removeframe(wxFrame* frame);
    // Relabels the list items of every Window menu from list position first on.
    void updatewindowmenus(unsigned first);
    // Checks the item of the active frame in every Window menu; none stands for the main frame.
    void markactiveframe(wxFrame* frame);
    // Window commands do nothing until the matching Readmit; answers the nesting depth.
    int Neutralize(wxFrame* frame);
    void Readmit();
    void FrameManager_Enable(bool enable, wxFrame* frame);
    void setzoomsize(wxFrame* frame);
    void setzoomsize(wxFrame* frame, const wxSize& size);
    // The zoom size stored for a registered frame; 0 x 0 for others.
    wxSize getzoomsize(wxFrame* frame) const;
    void setwindowmenulabel(wxFrame* frame, const wxString& label);
    int indexofframe(wxFrame* frame) const;
    wxFrame* getactiveframe() const;
    // Gives every frame its own title again, so titles naming a document follow a new name.
    void refreshtitles();

    void minimizeactive();
    void minimizeall();
    void zoomactive();
    void closeactive();
    void activatenextframe();
    void onwindowlistitem(wxCommandEvent& event);
    void checkactiveiconized();

    bool isneutral() const { return m_iNeutralCounter > 0; }
    bool hasactiveindex() const {
        return m_iActiveIndex != -1 && m_iActiveIndex < static_cast<int>(m_WinMenuList.size());
    }
    size_t getcount() const { return m_WinMenuList.size(); }
    // The menu of a registered frame, none for others.
    wxMenu* getwindowmenu(wxFrame* frame) const;

private:
    WinMenu* findentry(wxFrame* frame) const;
    // Drops the entry at the index from every list; the frame itself is not touched.
    void dropentry(int index);
    // A frame destroyed without being removed first, as a child of the main frame at exit.
    void onframedestroyed(wxWindowDestroyEvent& event);

    WinMenuList m_WinMenuList;
    wxFrame* m_pLastMarkedFrame = nullptr;
    wxFrame* m_pRememberedFrame = nullptr;
    int m_iActiveIndex = -1;
    int m_iCountAtLastMark = -1;
    int m_iNeutralCounter = 0;
    bool m_bDirty = true;
};
