#pragma once
// The PDF document of one export of a pools document: our writer with the report's page frame
// (logo header, footer), the choice between the core font and the two font files beside the
// program, the layout table by font size, the text helpers of the section writers, the progress
// dialog of long exports, the notes at the end, and the sections themselves. It lives for one
// export.

#include "filterset.h"
#include "pdfchartslayout.h"
#include "pdftablelayout.h"
#include "pdfwriter.h"

#include <wx/string.h>

#include <set>

class PoolsDocument;
class PdfFontFile;
struct PDFFORMAT;

extern const PdfLayout g_aPdfLayout[6];

// The product's web page: the header links to it and prints it.
extern const wxString strPdfWebAddress;

class PoolsPdfDocument : public PdfWriter, public TextTranslator {
public:
    PoolsPdfDocument(PoolsDocument* document, int orientation, const wxString& unit, int paper);
    ~PoolsPdfDocument() override;

    void Header() override;
    void Footer() override;
    bool updateprogressdialog(int page, int count) override;

    // Style 0 regular, 1 italic, 2 bold, 3 bold italic.
    void setpdffont(int style, double size);
    // The fill colour of a cell of the matches section.
    void setmatchfill(int column, int row);
    // Starts a section of the given height; true when it continues on the current page.
    bool startsection(double height);
    // Shortens the text to the width (with "…" when ellipsis); true when it was shortened.
    bool shortentowidth(wxString* text, double width, bool ellipsis);
    void getfootertext();
    void openprogress(int pages);
    void closeprogress();
    // Whether the current extra font (bold while bold is current) has the code unit.
    bool isfontchar(unsigned code) const;
    void writenotes(bool conditionsshown);
    // Clears the working data of the count chart being drawn.
    void resetlayout();

    // The sections.
    void writelinestable(int pagesafter, bool moresections);
    void writematches();
    void writematchnumbersrow();
    void writeoptions();
    void writeconditions();
    void writefilter();
    // The charts. The answers tell whether a condition or filter is shown.
    void countlinestatistics(int mask);
    bool writeprobabilitychart();
    bool writechancesandtipschart();
    bool writeequalschart();
    bool writetipschart(int kind);
    void writebarchart(int chart);
    bool writefilterchart();

    // Character replacement.
    wxString convertcp1252(const wxString& text);
    void checkfontsupport(const wxString& text, bool translate);
    wxString translatecp1252(const wxString& text, bool count);
    wxString convertextrafont(const wxString& text, unsigned& unsupported, unsigned& changed,
                              unsigned replacement, bool bestfit);
    wxString converttext(const wxString& text);
    wxString translatetext(const wxString& text, bool count) override;

    const PdfLayout& layout() const { return g_aPdfLayout[m_iFontSize]; }

    PoolsDocument* m_pDocument;
    const PDFFORMAT& m_Format;
    bool m_bHeaderWanted = false;
    bool m_bHeaderPrinted = false;
    bool m_bFooterWanted = false;
    wxString m_strFooterText;
    double m_dUsableWidth = 0;
    double m_dUsableHeight = 0;
    double m_dPageUsableHeight = 0;
    double m_dPageBottom = 0;
    int m_iFontSize = 2;

    unsigned m_uiChangedChars = 0;
    unsigned m_uiUnsupportedChars = 0;
    unsigned m_uiEnglishTexts = 0;
    std::set<wxString> m_aCountedTexts;

    int m_iEstimatedPages = 0;
    bool m_bProgressOpen = false;
    bool m_bBusyCursorEnded = false;
    bool m_bCancelled = false;
    bool m_bTooSmall = false;
    bool m_bFirstSectionWritten = false;
    bool m_bContinued = false;
    bool m_bShortened = false;
    int m_iRowsThatFit = 0;

    // Widths of the columns of the matches section.
    double m_dNumberWidth = 0;
    double m_dNameWidth = 0;
    double m_dResultWidth = 0;
    double m_dChanceWidth = 0;
    double m_dOddsWidth = 0;
    double m_dNotesWidth = 0;

    // The sort-detail labels of the options: six tip orders, two probability orders, four
    // correct-tips orders, and "Unsorted".
    wxString m_astrSortDetails[4][6];

    // The count charts (equals, tips, favourites): counts per column and row, the texts of
    // the remaining counts, and the measures fitted to the page.
    struct CountChart {
        int columns = 0;
        uint32_t all[3][21] = {};
        uint32_t remaining[3][21] = {};
        wxString counts[3][21];
        CountChartLayout layout;
    };
    CountChart m_aCountCharts[3];
    wxString m_astrChartLabels[21];
    int m_iChartMatches = 0; // N: the rows of the charts are the values N down to 0
    // The working data of the count chart being drawn, per column.
    int m_aiBarAll[3][21] = {};
    int m_aiBarRemaining[3][21] = {};
    int m_aiOutside[3][21] = {};
    int m_aiRowsShown[3] = {};
    int m_aiMinimumRow[3] = {};
    int m_aiMaximumRow[3] = {};
    int m_aiResultCount[3] = {};
    wxString m_astrChartHeader[3][2];

    // Font mode.
    bool m_bExtraFonts = false;
    bool m_bRegularFontValid = false;
    bool m_bBoldFontValid = false;
    bool m_bBoldCurrent = false;
    const PdfFontFile* m_pRegularFont = nullptr;
    const PdfFontFile* m_pBoldFont = nullptr;

private:
    void probefonts();
    void loadextrafonts();
    unsigned replacementchar() const;
    // The matches of the lines: those in the tips with chances.
    int chartmatches() const;
    // The condition kind (0 duplicates, 1 tips, 2 favourites) is in force for the charts.
    bool chartconditioninforce(int kind) const;
    // Adds the counts of a text the first time it is converted.
    void countonce(const wxString& key, unsigned unsupported, unsigned changed, bool english);
    bool colour() const;
};

// The folder of the font files: beside the program.
wxString getpdffontfolder();
// Process-wide: the two font files have been registered.
extern bool g_bFontsAreRegistered;
