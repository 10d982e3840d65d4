#pragma once
// A printout that puts what a view draws on screen onto one page, each screen pixel as large as
// on the screen.

#include <wx/prntbase.h>

class CmnView;

class ViewPrintout : public wxPrintout {
public:
    explicit ViewPrintout(CmnView* view);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minpage, int* maxpage, int* frompage, int* topage) override;
    // The view is closing: the page stays empty from now on.
    void forgetview() { m_pView = nullptr; }

private:
    CmnView* m_pView;
};
