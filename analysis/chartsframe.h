#pragma once
// The charts window and the decimation window of a pools document: one frame class in two modes
// over a notebook of six chart pages. The charts window shows the committed state of the lines;
// the decimation window removes and returns lines on working marks (bit 1 of every line) that
// a&pply and o&k commit and closing drops.

#include "documenttoolwindow.h"
#include "notebookframe.h"
#include "optionspanel.h"

#include <wx/bitmap.h>

class ChartsPanel;
class ChartsFrame;
class PoolsDocument;

class ChartsNotebook : public PanelNotebook {
public:
    ChartsNotebook(ChartsFrame* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name);

    // Every page again from the document, under a busy cursor.
    void reloadpages() override;
    // Makes the working marks and counts the document's.
    void commit() override;
    // Applying a decimation writes no line of its own into the session log.
    void logchange() override {}

    // One line was removed (returned false) or returned in the window: every page's counts.
    void onlinechanged(int line, bool returned);
    // After a removal or return: the pages draw again and a&pply is marked.
    void refreshpages();
    PoolsDocument* getdocument() const;
    bool isdecimation() const { return m_bDecimation; }
    void setcountwidth(int width);
    void setscale(int index);
    ChartsPanel* getchartspage(size_t index) const;
    // Applying would leave no line: the user is told, and nothing is applied.
    bool refusesapply();
    // The frame grows to what the pages need.
    void fitframe();

    int m_iCountWidth = 0;
    int m_iTextOffset = 0;
    bool m_bArrowsMeasured = false;
    wxBitmap m_abmpArrows[20]; // four directions in five states: normal, disabled, pressed,
                               // hover, focus

private:
    bool m_bDecimation;
};

class ChartsFrame : public MyNotebookFrame, public DocumentToolWindow {
public:
    ChartsFrame(PoolsDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos, const wxSize& size, bool decimation);

    // The title names the document as it is called now, with the suffix of the mode.
    void SetTitle(const wxString& title) override;
    void showhelp() override;
    void onclosing() override;
    void reload() override { reloadpages(); }
    void aftershow() override;

    bool isdecimation() const { return m_bDecimation; }
    ChartsNotebook* getchartsnotebook() const;

private:
    bool m_bDecimation;
};
