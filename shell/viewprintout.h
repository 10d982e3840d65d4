#pragma once
// A printout that puts what a view draws on screen onto one page, each screen pixel as large as
// on the screen.

#include <wx/prntbase.h>

class CmnView;

// The drawing code counts in pixels of a screen of 96 dots an inch, whatever the screen at hand
// has: scales the printout's device context to that, one scale across and down, on paper and in
// the preview alike. False when the device context cannot be drawn on.
bool scaletoscreenpixels(wxPrintout& printout);
// Moves the origin of the printout's scaled device context by millimetres on the paper.
void shiftpageorigin(wxPrintout& printout, double acrossmm, double downmm);

class ViewPrintout : public wxPrintout {
public:
    explicit ViewPrintout(CmnView* view);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) override;
    // The view is closing: the page stays empty from now on.
    void forgetview() { m_pView = nullptr; }

private:
    CmnView* m_pView;
};
