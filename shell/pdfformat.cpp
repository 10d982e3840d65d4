/*
 * Fixed tables behind the PDF settings, plus the operations on a settings record: factory values,
 * comparison, copying one page's fields and the footer test. The factory, comparison and copy
 * operations are split by the seven settings pages, so a page can reset or copy its own fields
 * without touching the others. The constructor fills every page through the same factory routine,
 * so a new record holds no unset field.
 */
#include "pdfformat.h"

#include <wx/translation.h>

#include <algorithm>

// Paper index 0 is id 2, the 210 x 297 mm row of the paper list, and it is also the factory choice
// iPaperSize 0.
const unsigned uiPS[PDF_PAPERS] = {2, 8, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
const int aiPdfFontSize[PDF_FONTSIZES] = {12, 11, 10, 9, 8, 7};
const wxChar cReplacementChar[PDF_REPLACEMENTCHARS] = {
    wxT('?'),  wxT('!'), wxT('"'), wxT('#'), wxT('$'), wxT('%'), wxT('&'),      wxT('\''), wxT('*'),
    wxT('+'),  wxT(','), wxT('-'), wxT('.'), wxT('/'), wxT(':'), wxT(';'),      wxT('='),  wxT('@'),
    wxT('\\'), wxT('^'), wxT('_'), wxT('`'), wxT('|'), wxT('~'), wxChar(0x2022)};

// The points per millimetre and centimetre are these decimal constants, not 72 / 25.4: the
// margins shown and stored must stay what they always were.
const PdfMarginUnit MU[PDF_UNITS] = {{wxTRANSLATE(L"Millimeters"), 2.834645669, 10, 1},
                                     {wxTRANSLATE(L"Centimeters"), 28.34645669, 100, 2},
                                     {wxTRANSLATE(L"Inches"), 72, 100, 2},
                                     {wxTRANSLATE(L"Points"), 1, 1, 0}};
// Row 0, the factory choice, has encrypts false, so no password is asked for it; its method and
// key length are unused filler.
const PdfEncryptionMethod EncMeth[PDF_ENCRYPTIONS] = {
    {wxTRANSLATE(L"No Encryption"), false, 0, 40},
    {wxTRANSLATE(L"RC4 version 1, 40 bit"), true, 0, 40},
    {wxTRANSLATE(L"RC4 version 2, 128 bit"), true, 1, 128},
    {wxTRANSLATE(L"AES, 128 bit"), true, 2, 128}};
const int uiPdfAllow[4] = {4, 16, 8, 32};

PDFFORMAT::PDFFORMAT() {
    sethardcodedpdfvalues(this, -1);
}

// Member-wise assignment: the arrays are copied element by element and each wxString by its own
// assignment.
void PDFFORMAT::copy(const PDFFORMAT& other) {
    *this = other;
}

void sethardcodedpdfvalues(PDFFORMAT* format, int page) {
    // A page outside -1..6, such as 7 or -2, returns before anything is written and leaves the
    // record as it was.
    if (page < -1 || page >= PDF_PAGES)
        return;
    const bool all = page == -1;
    if (all || page == 0) {
        format->iPaperSize = 0;
        format->iOrientation = 0;
        format->iFontSize = 2;
        format->iColour = 1;
    }
    if (all || page == 1) {
        format->iUnit = 0;
        // Margins are stored in points. The top margin of 36 points shows as 12.7 in Millimeters,
        // which is the entry 127 with that unit's divisor 10.
        format->adMargin[0] = 36;
        format->adMargin[1] = 28;
        format->adMargin[2] = 45;
        format->adMargin[3] = 45;
    }
    if (all || page == 2) {
        format->bBestFit = true;
        format->bEnglishInstead = true;
        format->iReplacementChar = 0;
    }
    if (all || page == 3) {
        std::fill(std::begin(format->abAllow), std::end(format->abAllow), true);
        format->iEncryption = 0;
    }
    if (all || page == 4) {
        format->astrInfo[0] = wxT("Quintiplex 2");
        // Subject and author start empty; only title and keywords get factory text.
        format->astrInfo[1].clear();
        format->astrInfo[2].clear();
        format->astrInfo[3] = wxT("Quintiplex Toto");
    }
    if (all || page == 5) {
        format->iHeader = 1;
        format->iFooter = 1;
        // With iFooter 1 and the last two details on, PDFFORMAThasFooter is true for a factory
        // record.
        format->abFooterDetails[0] = false;
        format->abFooterDetails[1] = false;
        format->abFooterDetails[2] = true;
        format->abFooterDetails[3] = true;
    }
    if (all || page == 6)
        std::fill(std::begin(format->abContent), std::end(format->abContent), true);
}

bool arePDFFORMATsequal(const PDFFORMAT* a, const PDFFORMAT* b) {
    // The unit is compared even though the margins are not, so changing only the unit the margins
    // are shown in counts as a change.
    return a->iPaperSize == b->iPaperSize && a->iOrientation == b->iOrientation &&
           a->iFontSize == b->iFontSize && a->iColour == b->iColour && a->iUnit == b->iUnit &&
           a->bBestFit == b->bBestFit && a->bEnglishInstead == b->bEnglishInstead &&
           a->iReplacementChar == b->iReplacementChar &&
           std::equal(std::begin(a->abAllow), std::end(a->abAllow), std::begin(b->abAllow)) &&
           a->iEncryption == b->iEncryption &&
           std::equal(std::begin(a->astrInfo), std::end(a->astrInfo), std::begin(b->astrInfo)) &&
           a->iHeader == b->iHeader && a->iFooter == b->iFooter &&
           std::equal(std::begin(a->abFooterDetails), std::end(a->abFooterDetails),
                      std::begin(b->abFooterDetails)) &&
           std::equal(std::begin(a->abContent), std::end(a->abContent), std::begin(b->abContent));
}

void PDFFORMATcpypage(PDFFORMAT* dest, const PDFFORMAT* source, int page) {
    // Splits the fields by page exactly as sethardcodedpdfvalues does. A field added to a page has
    // to appear in both functions and in arePDFFORMATsequal, or that page's copy, reset or
    // comparison leaves it out.
    switch (page) {
    case 0:
        dest->iPaperSize = source->iPaperSize;
        dest->iOrientation = source->iOrientation;
        dest->iFontSize = source->iFontSize;
        dest->iColour = source->iColour;
        break;
    case 1:
        dest->iUnit = source->iUnit;
        // The margins are copied in points whatever iUnit says, so the unit travels with them but
        // never rescales them.
        std::copy(std::begin(source->adMargin), std::end(source->adMargin), dest->adMargin);
        break;
    case 2:
        dest->bBestFit = source->bBestFit;
        dest->bEnglishInstead = source->bEnglishInstead;
        dest->iReplacementChar = source->iReplacementChar;
        break;
    case 3:
        std::copy(std::begin(source->abAllow), std::end(source->abAllow), dest->abAllow);
        dest->iEncryption = source->iEncryption;
        break;
    case 4:
        std::copy(std::begin(source->astrInfo), std::end(source->astrInfo), dest->astrInfo);
        break;
    case 5:
        dest->iHeader = source->iHeader;
        dest->iFooter = source->iFooter;
        std::copy(std::begin(source->abFooterDetails), std::end(source->abFooterDetails),
                  dest->abFooterDetails);
        break;
    case 6:
        std::copy(std::begin(source->abContent), std::end(source->abContent), dest->abContent);
        break;
    default:
        break;
    }
}

bool PDFFORMAThasFooter(const PDFFORMAT* format) {
    // Both parts are needed. iFooter 1 with all four details false returns false, and so does any
    // detail with iFooter 0.
    return format->iFooter != 0 &&
           std::any_of(std::begin(format->abFooterDetails), std::end(format->abFooterDetails),
                       [](bool detail) { return detail; });
}
