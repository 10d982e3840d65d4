#include "pdfformat.h"

#include <algorithm>

const unsigned uiPS[PDF_PAPERS] = {2, 8, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
const int aiPdfFontSize[PDF_FONTSIZES] = {12, 11, 10, 9, 8, 7};
const wxChar cReplacementChar[PDF_REPLACEMENTCHARS] = {
    wxT('?'),  wxT('!'), wxT('"'), wxT('#'), wxT('$'), wxT('%'), wxT('&'),      wxT('\''), wxT('*'),
    wxT('+'),  wxT(','), wxT('-'), wxT('.'), wxT('/'), wxT(':'), wxT(';'),      wxT('='),  wxT('@'),
    wxT('\\'), wxT('^'), wxT('_'), wxT('`'), wxT('|'), wxT('~'), wxChar(0x2022)};

PDFFORMAT::PDFFORMAT() {
    sethardcodedpdfvalues(this, -1);
}

void PDFFORMAT::copy(const PDFFORMAT& other) {
    *this = other;
}

void sethardcodedpdfvalues(PDFFORMAT* format, int page) {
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
        format->astrInfo[1].clear();
        format->astrInfo[2].clear();
        format->astrInfo[3] = wxT("Quintiplex Toto");
    }
    if (all || page == 5) {
        format->iHeader = 1;
        format->iFooter = 1;
        format->abFooterDetails[0] = false;
        format->abFooterDetails[1] = false;
        format->abFooterDetails[2] = true;
        format->abFooterDetails[3] = true;
    }
    if (all || page == 6)
        std::fill(std::begin(format->abContent), std::end(format->abContent), true);
}

bool arePDFFORMATsequal(const PDFFORMAT* a, const PDFFORMAT* b) {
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
