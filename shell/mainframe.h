#pragma once
// The program's main window.

#include <wx/frame.h>

class MainFrame : public wxFrame {
public:
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
              const wxSize& size, long style = wxDEFAULT_FRAME_STYLE);
};

extern MainFrame* g_frame;
