#pragma once
// The one application object of the program.

#include "cmnapp.h"
#include "ticketformat.h"

#include <wx/bitmap.h>

#include <memory>

class PoolsApp : public CmnApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // The probability limits of the default options in the numbers scale (tonumbers) or the
    // range scale.
    void convertprobabilitylimits(bool tonumbers, int32_t out[2]) const;
    // The matches of a new document that get a tip in every line: the default matches, with
    // pooling on by default the floating matches in place of the pooled ones.
    int geteffectivematches() const;
    // Points the user to the log after reading the configuration lowered legacy values.
    void reportclampedvalues();
    void setticketformatfile(const wxString& path) { m_strTicketFormatFile = path; }
    const wxString& getticketformatfile() const { return m_strTicketFormatFile; }
    // Every shortcut: the F12 keys and the keys that walk the distribution.
    bool handleshortcut(wxFrame* frame, wxKeyEvent& event) override;

    // The tip pictures, index 65 x colour style + 13 x state + symbol.
    void loadtipbitmaps();
    const wxBitmap& gettipbitmap(int index) const;
    // Percent by which the distribution view (and the windows that scale like it) widen what
    // they place; 100 at start, raised by the view for large fonts, never stored.
    int gettextscale() const { return m_iTextScale; }
    void settextscale(int percent) { m_iTextScale = percent; }
    // Set while tickets are printed: the view's printout then draws tickets.
    bool isprintingtickets() const { return m_bPrintingTickets; }
    void setprintingtickets(bool on) { m_bPrintingTickets = on; }

    // Set by the view's Print Tickets before it prints; the document manager clears it when
    // printing ends.
    bool m_bPrintingTickets = false;

    // The format tickets are printed with, read from the print-format file on the first print;
    // dropped when another file is chosen or that file is saved, so the next print reads it anew.
    TicketFormat* getprintformat() const { return m_pPrintFormat.get(); }
    void setprintformat(std::unique_ptr<TicketFormat> format) {
        m_pPrintFormat = std::move(format);
    }
    void dropprintformat() { m_pPrintFormat.reset(); }

protected:
    void readdefaultoptions() override;
    DocumentManager* createdocmanager() override;
    bool parseextraoption(const wxString& argument) override;
    bool openformatfile(const wxString& path) override;
    wxClassInfo* getdocumentclassinfo() const override;
    void readsettings(wxConfigBase* config) override;
    uint32_t packsettings() const override;
    wxFrame* createmainframe() override;
    void setmainframeicon() override;

private:
    wxString m_astrClampNotice[2];
    wxString m_strTicketFormatFile;
    std::unique_ptr<TicketFormat> m_pPrintFormat;
    wxBitmap m_abmpTips[130];
    int m_iTextScale = 100;
};

// The application object when the running application is ours, else none (tools and tests
// that run wx without it).
PoolsApp* getpoolsapp();
// The text scale of the running application in percent; 100 without our application object.
int gettextscale();

wxDECLARE_APP(PoolsApp);
