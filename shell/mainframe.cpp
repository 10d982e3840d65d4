#include "mainframe.h"

MainFrame* g_frame = nullptr;

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == this && g_frame == this)
            g_frame = nullptr;
        event.Skip();
    });
}
