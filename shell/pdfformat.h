#pragma once
// The settings of a PDF export, grouped in the seven pages of the settings window. The
// application keeps the default record (saved in the configuration), every document its own.

#include <wx/string.h>

struct PDFFORMAT {
    // Page 0: page size and font size.
    int iPaperSize;   // index into uiPS
    int iOrientation; // 0 portrait, 1 landscape
    int iFontSize;    // index into the font sizes 12, 11, 10, 9, 8, 7 points
    int iColour;      // 0 black and white, 1 coloured
    // Page 1: margins.
    int iUnit;          // the unit the settings window shows the margins in, 0..3
    double adMargin[4]; // top, bottom, left, right, always in points
    // Page 2: unsupported characters.
    bool bBestFit;
    bool bEnglishInstead;
    int iReplacementChar; // index into cReplacementChar
    // Page 3: security.
    bool abAllow[4]; // printing, content copying, changing, commenting
    int iEncryption; // 0..3
    // Page 4: description.
    wxString astrInfo[4]; // title, subject, author, keywords
    // Page 5: headers and footers.
    int iHeader; // 0 none, 1 every page, 2 first page only
    int iFooter;
    bool abFooterDetails[4]; // file name, date, path and file name, date and time
    // Page 6: contents.
    bool abContent[12];

    PDFFORMAT();
    void copy(const PDFFORMAT& other);
};

constexpr int PDF_PAGES = 7;
constexpr int PDF_PAPERS = 16;
constexpr int PDF_FONTSIZES = 6;
constexpr int PDF_REPLACEMENTCHARS = 25;

// Paper ids of the program's paper list by paper index.
extern const unsigned uiPS[PDF_PAPERS];
// Font sizes in points by font-size index.
extern const int aiPdfFontSize[PDF_FONTSIZES];
// Characters that stand in for one the PDF font lacks, by replacement index.
extern const wxChar cReplacementChar[PDF_REPLACEMENTCHARS];

// The units the margins are shown in: name, points per unit, the fixed-point divisor of the
// margin entries and their decimals.
struct PdfMarginUnit {
    const wxChar* name;
    double points;
    int divisor;
    int decimals;
};
constexpr int PDF_UNITS = 4;
extern const PdfMarginUnit MU[PDF_UNITS];

// The security methods: name, whether it encrypts (and asks for a password), the PDF writer's
// encryption method and the key length in bits.
struct PdfEncryptionMethod {
    const wxChar* name;
    bool encrypts;
    int method;
    int keybits;
};
constexpr int PDF_ENCRYPTIONS = 4;
extern const PdfEncryptionMethod EncMeth[PDF_ENCRYPTIONS];
// The permission bits of abAllow: printing, content copying, changing, commenting.
extern const int uiPdfAllow[4];

// Factory values of one page (0..6), or of all pages with -1; any other page changes nothing.
void sethardcodedpdfvalues(PDFFORMAT* format, int page);
// True when every field except the margins is equal. The margins are compared by the caller in
// the form the user sees them.
bool arePDFFORMATsequal(const PDFFORMAT* a, const PDFFORMAT* b);
// Copies the fields of one page (0..6); any other page changes nothing.
void PDFFORMATcpypage(PDFFORMAT* dest, const PDFFORMAT* source, int page);
// A footer is printed: a footer choice and at least one of its details.
bool PDFFORMAThasFooter(const PDFFORMAT* format);
