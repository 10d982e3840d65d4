#pragma once
// The view of a pools document: the calculated distribution as a table of matches by lines, one
// ticket at a time on the screen and several per page on paper, with the summary rows of the
// lines below. It keeps which ticket is shown and which line is highlighted, and offers the
// commands of the View menu: the four representations of the tips, the current or the complete
// distribution, the walk through tickets and lines.

#include "cmnview.h"
#include "tabledc.h"
#include "ticketformat.h"
#include "ticketpaging.h"

class PoolsDocument;
class wxUpdateUIEvent;

class PoolsView : public CmnView {
    wxDECLARE_DYNAMIC_CLASS(PoolsView);

public:
    PoolsView();

    bool OnCreate(wxDocument* document, long flags) override;
    // Every change of the document lays the pages out again.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Screen (printing false): the current ticket; without a device context the canvas is
    // asked to repaint. Paper: the tickets of the page (from 0), or, while tickets are printed,
    // the ticket of that index.
    void drawcontents(wxDC* dc, bool printing, int page) override;
    bool updatemenuitem(wxMenuBar* bar, int id) override;
    // Prints what the view draws.
    wxPrintout* OnCreatePrintout() override;
    bool showscurrentdistribution() const override { return m_bCurrentDistribution; }
    bool showsfavourites() const override { return m_bFavourites; }
    // While all lines of a reduced distribution are shown, the user is asked whether the
    // removed lines are to go into the PDF as well; true when not.
    bool askexportreducedpdf() override;
    void resetpaging() override;

    // The text exports (poolsviewexport.cpp): the question before the removed lines are
    // exported, the file types of the save dialog, and the export with its checks: 0 written
    // (or reported as not written), 1 declined, 2 the tips do not fit the type, 3 the file
    // cannot be opened, 4 the options of the XML ticket file were cancelled.
    bool askexportreducedtext() override;
    wxString gettextexportfilter(int& selected) override;
    void exporttextfile(const wxString& path, int type) override {
        exporttextfileresult(path, type);
    }
    int exporttextfileresult(const wxString& path, int type);
    void textexportfinished(bool confirmed) override;

    // The application's default representation, as a new view and new defaults take it.
    void takedisplaymode();
    // 7511..7514 for the representation shown.
    int getdisplaymodeid() const;
    // Wraps the first line, keeps the highlight on the ticket, and draws again.
    void refreshticketview();
    void invalidatelayout() { m_paging.m_bLayout = true; }
    // The document changed in a way the drawing must follow: laid out again with no line
    // highlighted; with measurelabels the labels are measured again.
    void restartdrawing(bool measurelabels);
    void fitframeonnextdrawing() override { m_bFirstDraw = true; }
    // One ticket of the distribution on a pre-printed form; the ticket printing draws it.
    virtual void drawticket(wxDC* dc, PoolsDocument* document, int ticket);
    // Print Tickets: checks the format against the distribution and prints one ticket per page.
    void printtickets(wxCommandEvent& event);
    // The print format modified and unsaved in the format editor: asks to save it first.
    void askforsavingprintformat(const wxString& path);
    // Whether the print format can hold what a ticket draws; the refusal's text when not.
    bool ticketsfit(const TicketFormat& format, PoolsDocument& document) const;

    void ondisplaytipsnormal(wxCommandEvent& event);
    void ondisplaytipscoloured(wxCommandEvent& event);
    void ondisplayfavouritesnormal(wxCommandEvent& event);
    void ondisplayfavouritescoloured(wxCommandEvent& event);
    void oncurrentdistribution(wxCommandEvent& event);
    void oncompletedistribution(wxCommandEvent& event);
    void onnextticket(wxCommandEvent& event);
    void onpreviousticket(wxCommandEvent& event);
    void onlastticket(wxCommandEvent& event);
    void onfirstticket(wxCommandEvent& event);
    void onnextline(wxCommandEvent& event);
    void onpreviousline(wxCommandEvent& event);
    void onstophighlighting(wxCommandEvent& event);

    // What tests and benchmarks look at: the drawings are written down while a recorder is set.
    void setrecorder(DrawingRecorder* recorder) { m_pRecorder = recorder; }
    TicketPaging& paging() { return m_paging; }
    bool isfavourites() const { return m_bFavourites; }
    bool iscoloured() const { return m_bColoured; }
    int getticketsperpage() const { return m_iTicketsPerPage; }
    int gethorizontaloffset() const { return m_iHorizontalOffset; }
    // How often the labels were shortened to their column.
    int getlabelbuilds() const { return m_iLabelBuilds; }

private:
    PoolsDocument* getpoolsdocument() const;
    void setrepresentation(bool favourites, bool coloured);
    void setdistribution(bool current);
    // Draws again after a paging command that changed something.
    void afterpaging(bool changed);
    void onupdatecommand(wxUpdateUIEvent& event);
    bool isenabled(int id) const;

    struct Geometry;
    struct TicketRows;
    void drawtable(TableDC& table, PoolsDocument& document, bool printing, int page);
    // A screen drawing places the label column and the horizontal offset.
    void placelabelcolumn(TableDC& table, PoolsDocument& document, int points, int zoom);
    // The match, value and condition labels shortened to the label column.
    void buildlabels(TableDC& table, PoolsDocument& document, int points, int width,
                     wxString* labels);
    // One ticket; answers the rows it drew and the height it used.
    TicketRows drawoneticket(TableDC& table, PoolsDocument& document, const Geometry& geometry,
                             int ticket, int yoffset, const wxString* labels);
    void drawlegend(TableDC& table, PoolsDocument& document, const Geometry& geometry, int y);
    void fitframe(int neededwidth, int bottom);

    TicketPaging m_paging;
    int m_iMatchesShown = -1;
    bool m_bFavourites = false;
    bool m_bColoured = false;
    bool m_bCurrentDistribution = true;
    bool m_bFirstDraw = true;
    int m_iConditionsUnchanged = -1;
    int m_iTicketsPerPage = 1;
    int m_iHorizontalOffset = 0;
    int m_aiLabelColumn[3] = {180, 225, 270};
    int m_iWidestLabel = -1;
    int m_iLegendFontSize = -1;
    // 20 match labels, 4 value-row labels, 4 condition labels, shortened to the column.
    wxString m_astrLabels[28];
    // The column the labels were shortened to: its width; -1 before the first build.
    int m_iLabelWidth = -1;
    int m_iLabelBuilds = 0;
    TableCache m_cache;
    DrawingRecorder* m_pRecorder = nullptr;
    // The extra marks of the tickets being printed, with their states; none otherwise.
    ArrayOfEMGs m_aTicketExtraMarks;
    bool m_bPrintGuard = false;

    wxDECLARE_EVENT_TABLE();
};
