/*
 * Builds the pools report on top of PdfWriter, taking its layout and options from the document's
 * stored PDF format. The constructor first probes every fixed text and every document text against
 * the core font's cp1252 range; one unsupported character switches the whole document to the two
 * extra font files, which are loaded once per process. Afterwards every printed text passes
 * through converttext or translatetext, which replace characters the current font lacks and add to
 * the changed, unsupported and English-fallback counters only the first time a text is seen.
 * Header and Footer draw the page frame, startsection places each section and breaks the page when
 * it would not fit, and updateprogressdialog reports the save on the second half of the progress
 * range that openprogress opened.
 */
#include "poolspdfdocument.h"

#include "charreplacement.h"
#include "cmnapp.h"
#include "enginehost.h"
#include "pdfexportui.h"
#include "pdfformat.h"
#include "pdflogos.h"
#include "poolsdocument.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include <algorithm>

// clang-format off
const PdfLayout g_aPdfLayout[6] = {
    // font legend smalltip row header small footer condition section number item name result label line pair ticket
    {12, 10, 10, 14, 10, 5, 10, 10, 24, 16, 6, 245, 48, 17, 14, 6, 12},
    {11, 9, 9, 13, 9, 4, 9, 9, 22, 15, 5, 225, 44, 16, 13, 5, 11},
    {10, 8, 8, 12, 8, 4, 8, 8, 20, 14, 5, 205, 40, 15, 12, 5, 10},
    {9, 7, 7, 10, 7, 3, 7, 7, 18, 12, 4, 184, 36, 13, 11, 4, 9},
    {8, 6, 6, 9, 6, 3, 6, 6, 16, 11, 4, 164, 32, 12, 10, 4, 8},
    {7, 5, 6, 8, 5, 2, 5, 5, 14, 10, 3, 144, 28, 11, 9, 3, 7},
};
// clang-format on

const wxString strPdfWebAddress = wxT("https://quintiplex.example.org");

// Process-wide, so the font files are registered by the first document only; registerfont would
// answer the existing font for a repeated name anyway, so the flag only spares the calls.
bool g_bFontsAreRegistered = false;

namespace {

// The fixed texts the report may print; any of them that the core font cannot print switches
// the document to the extra fonts.
const char* const kProbedTexts[] = {
    wxTRANSLATE("Ticket (no tips calculated yet)"),
    wxTRANSLATE("Tips are not up-to-date!"),
    wxTRANSLATE("Res."),
    wxTRANSLATE("Correct Tips"),
    wxTRANSLATE("Match %d"),
    wxTRANSLATE("Ticket No. %s of %s (Line %s-%s)"),
    wxTRANSLATE("Ticket No. %s of %s"),
    wxTRANSLATE("Matches"),
    wxTRANSLATE("Dupl."),
    wxTRANSLATE("Fav."),
    wxTRANSLATE("Prob."),
    wxTRANSLATE("Filter"),
    wxTRANSLATE("A = Favourite, B = Neutral, C = Outsider"),
    wxTRANSLATE(", *) one removed line"),
    wxTRANSLATE(", *) %s removed lines"),
    wxTRANSLATE("Chance"),
    wxTRANSLATE("Odds"),
    wxTRANSLATE("Notes"),
    wxTRANSLATE("Options"),
    wxTRANSLATE("&Number of Matches"),
    wxTRANSLATE("Number of &Lines"),
    wxTRANSLATE("L&ines per Ticket"),
    wxTRANSLATE("S&orting of the Lines"),
    wxTRANSLATE("Details of the Sorting"),
    wxTRANSLATE("Representation of tips"),
    wxTRANSLATE("&Rounds"),
    wxTRANSLATE("&Unsuccessful Tries"),
    wxTRANSLATE("E&xtra Tries"),
    wxTRANSLATE("Up to Diff&erence"),
    wxTRANSLATE("Tip&s"),
    wxTRANSLATE("Pro&bability"),
    wxTRANSLATE("Correct &Tips"),
    wxTRANSLATE("Unsorted"),
    wxTRANSLATE("Conditions"),
    wxTRANSLATE("Limits for Conditions"),
    wxTRANSLATE("No duplicates: matches "),
    wxTRANSLATE("Tip %s:"),
    wxTRANSLATE("Favourites"),
    wxTRANSLATE("Neutrals"),
    wxTRANSLATE("Outsiders"),
    wxTRANSLATE("No filter"),
    wxTRANSLATE("Fltr. "),
    wxTRANSLATE("Prof. Fltr. "),
    wxTRANSLATE("Probabilities"),
    wxTRANSLATE("Chances and Tips"),
    wxTRANSLATE("n.a.%"),
    wxTRANSLATE("Equals"),
    wxTRANSLATE("Duplicates"),
};

// The same, with the tip tokens of the document's notation.
const char* const kProbedTipTexts[] = {
    wxTRANSLATE("?1?-?X?-?2?"),
    wxTRANSLATE("?1? = Home win, ?X? = Draw, ?2? = Away win"),
};

// Falls back to "." when the executable's folder comes back empty, so the fonts folder becomes a
// relative path instead of one starting at the root.
wxString programdir() {
    const wxString executable = wxStandardPaths::Get().GetExecutablePath();
    const wxString folder = wxFileName(executable).GetPath();
    return folder.empty() ? wxString(wxT(".")) : folder;
}

} // namespace

// Ends with a separator, so callers append a bare file name, as loadextrafonts does for the font
// files and bestfit.txt.
wxString getpdffontfolder() {
    return programdir() + wxFILE_SEP_PATH + wxT("fonts") + wxFILE_SEP_PATH;
}

// The order of the steps matters: the sort details must be filled before probefonts checks them,
// the counters are cleared after probing, the extra fonts load only when probing asked for them,
// and the footer text is converted last, with the font choice already settled.
PoolsPdfDocument::PoolsPdfDocument(PoolsDocument* document, int orientation, const wxString& unit,
                                   int paper)
    : PdfWriter(orientation, unit, paper), m_pDocument(document), m_Format(document->m_PdfFormat) {
    // A stored size outside the range still selects a valid row of the layout table.
    m_iFontSize = std::clamp(m_Format.iFontSize, 0, PDF_FONTSIZES - 1);
    // Header printing starts on whenever any header mode is set; Header clears the wanted flag
    // after the first page unless the mode is 1.
    m_bHeaderWanted = m_bHeaderPrinted = m_Format.iHeader != 0;
    m_bFooterWanted = PDFFORMAThasFooter(&m_Format);
    initializecp1252array();

    // The sort details of the options, with the notation's symbols.
    for (int i = 0; i < 6; ++i) {
        m_astrSortDetails[0][i] = astrSort1x2Sub[i];
        replace102(m_astrSortDetails[0][i], m_pDocument->m_iNotation, true);
    }
    static const char* const probability[2] = {wxTRANSLATE("Unlikely tips first"),
                                               wxTRANSLATE("Likely tips first")};
    static const char* const correct[4] = {
        wxTRANSLATE("Correct Tips"), wxTRANSLATE("Correct Tips incl. Interim Results"),
        wxTRANSLATE("Potentially Correct Tips incl. Interim Results"),
        wxTRANSLATE("Potentially Correct Tips")};
    // An empty entry of the sort texts falls back to the built-in English text, translated.
    for (int i = 0; i < 2; ++i)
        m_astrSortDetails[1][i] = astrSortChancenSub[i].empty() ? wxGetTranslation(probability[i])
                                                                : astrSortChancenSub[i];
    for (int i = 0; i < 4; ++i)
        m_astrSortDetails[2][i] =
            astrSortCorrectSub[i].empty() ? wxGetTranslation(correct[i]) : astrSortCorrectSub[i];
    m_astrSortDetails[3][0] = _("Unsorted");

    probefonts();
    // Probing ran its texts through convertcp1252, which adds to these counters; clearing them
    // here leaves only the texts actually printed in the counts.
    m_uiChangedChars = m_uiUnsupportedChars = m_uiEnglishTexts = 0;
    m_bRegularFontValid = m_bBoldFontValid = false;
    if (m_bExtraFonts)
        loadextrafonts();
    getfootertext();
}

// Closes a progress dialog that closeprogress only hid.
PoolsPdfDocument::~PoolsPdfDocument() {
    if (m_bProgressOpen) {
        pdfexportui().hideprogress();
        pdfexportui().closeprogress();
    }
}

bool PoolsPdfDocument::colour() const {
    return m_Format.iColour != 0;
}

// The stored choice is clamped, so a bad setting still picks an entry of cReplacementChar.
unsigned PoolsPdfDocument::replacementchar() const {
    return static_cast<unsigned>(
        cReplacementChar[std::clamp(m_Format.iReplacementChar, 0, PDF_REPLACEMENTCHARS - 1)]);
}

// Each checkfontsupport returns at once after the first unsupported character has switched on the
// extra fonts, so the remaining probes cost almost nothing.
void PoolsPdfDocument::probefonts() {
    for (const char* text : kProbedTexts)
        checkfontsupport(text, true);
    // These texts are translated and given the notation's symbols here, so checkfontsupport is
    // told not to translate them again.
    for (const char* text : kProbedTipTexts) {
        wxString translated = wxGetTranslation(text);
        replace102(translated, m_pDocument->m_iNotation, true);
        checkfontsupport(translated, false);
    }
    // At most 20 matches are probed, however many the document claims.
    const int matches = std::clamp(m_pDocument->m_iMatches, 0, 20);
    for (int m = 0; m < matches; ++m) {
        checkfontsupport(m_pDocument->m_apMatches[m]->m_strName, false);
        checkfontsupport(m_pDocument->m_apMatches[m]->m_strNote, false);
    }
    for (int kind = 0; kind < 4; ++kind) {
        wxString name = wxGetTranslation(*pstrConds[kind]);
        replace102(name, m_pDocument->m_iNotation, true);
        checkfontsupport(name, false);
    }
    for (const wxString& detail : m_astrSortDetails[0])
        checkfontsupport(detail, false);
    for (int group = 1; group < 4; ++group)
        for (const wxString& detail : m_astrSortDetails[group])
            checkfontsupport(detail, false);
}

// A regular font that cannot be used turns the extra fonts off again, so the document falls back
// to the core font with cp1252 replacement. A bad bold font alone is only logged, because
// setpdffont then prints bold with the regular font.
void PoolsPdfDocument::loadextrafonts() {
    const wxString folder = getpdffontfolder();
    if (!g_bFontsAreRegistered) {
        PdfWriter::registerfont(folder + wxT("regularfont.otf"), wxT("QplNormalFont"));
        PdfWriter::registerfont(folder + wxT("boldfont.otf"), wxT("QplBoldFont"));
        g_bFontsAreRegistered = true;
    }
    m_pRegularFont = PdfWriter::getregisteredfont(wxT("QplNormalFont"));
    m_pBoldFont = PdfWriter::getregisteredfont(wxT("QplBoldFont"));
    m_bRegularFontValid = PdfWriter::isfontvalid(m_pRegularFont);
    m_bBoldFontValid = PdfWriter::isfontvalid(m_pBoldFont);
    if (!m_bRegularFontValid)
        m_bExtraFonts = false;
    if (!m_bRegularFontValid || !m_bBoldFontValid)
        pdfexportui().logerror(_("Could not load additional fonts"));
    // The best-fit table is needed only when the extra fonts stay in use; without it
    // convertextrafont finds no candidates and prints the replacement character.
    if (m_bExtraFonts && !loadbestfitarray(folder + wxT("bestfit.txt"), &getbestfitarray()))
        pdfexportui().logerror(_("Could not load the file 'bestfit.txt'. Replacement of "
                                 "unsupported characters will be restricted."));
}

// ---------------------------------------------------------------------------------------------
// Fonts and texts

void PoolsPdfDocument::setpdffont(int style, double size) {
    // With extra fonts the style bit 2 picks bold; italic (bit 1) is dropped. Core fonts map the
    // style through the table, e.g. 3 gives "BI".
    if (m_bExtraFonts) {
        if ((style & 2) && m_bBoldFontValid) {
            SetFont(m_pBoldFont, size);
            m_bBoldCurrent = true;
        } else if (m_bRegularFontValid) {
            // The font files have no italics: italic prints upright.
            SetFont(m_pRegularFont, size);
            // Remembered so isfontchar checks characters against the face that is drawing.
            m_bBoldCurrent = false;
        }
        return;
    }
    static const wxChar* const styles[4] = {wxT(""), wxT("I"), wxT("B"), wxT("BI")};
    SetFont(wxT("Arial"), styles[std::clamp(style, 0, 3)], size);
}

// Uses the bold file only while bold is current and valid, matching what setpdffont selected.
bool PoolsPdfDocument::isfontchar(unsigned code) const {
    const PdfFontFile* font = m_bBoldCurrent && m_bBoldFontValid ? m_pBoldFont : m_pRegularFont;
    return PdfWriter::fonthaschar(font, code);
}

// Adds to the totals on every call without the once-per-text check; checkfontsupport relies on the
// growth of the unsupported count.
wxString PoolsPdfDocument::convertcp1252(const wxString& text) {
    unsigned unsupported = 0, changed = 0;
    const wxString result =
        remove_nonpc1252_chars(text, unsupported, changed, replacementchar(), m_Format.bBestFit);
    m_uiUnsupportedChars += unsupported;
    m_uiChangedChars += changed;
    return result;
}

// Nothing to do once extra fonts are on, because those fonts are checked character by character
// when the text is printed.
void PoolsPdfDocument::checkfontsupport(const wxString& text, bool translate) {
    if (m_bExtraFonts || text.empty())
        return;
    const unsigned before = m_uiUnsupportedChars;
    convertcp1252(translate ? wxGetTranslation(text) : text);
    if (m_uiUnsupportedChars > before)
        m_bExtraFonts = true;
}

// Works on UTF-16 code units, so a character outside the Basic Multilingual Plane is checked as
// two separate units. A unit the current font has is kept; otherwise, with best fit on, the
// candidates for the unit are tried, and a unit without a usable candidate becomes the replacement
// character.
wxString PoolsPdfDocument::convertextrafont(const wxString& text, unsigned& unsupported,
                                            unsigned& changed, unsigned replacement, bool bestfit) {
    unsupported = 0;
    changed = 0;
    const _bestfitarray& candidates = getbestfitarray();
    wxString result;
    result.reserve(text.length());
    for (uint16_t c : utf16units(text)) {
        if (isfontchar(c)) {
            result += wxUniChar(c);
            continue;
        }
        bool found = false;
        if (bestfit) {
            const BestfitPair key{c, 0};
            // IndexEx may land on any pair of the code. Example: pairs at 5, 6 and 7, found index
            // 6; the loop moves last to 7, then the countdown tries 7, 6 and 5, and the first one
            // the font has is taken and counted as changed.
            int index = IndexEx(&candidates, &key);
            if (index >= 0) {
                // The pairs of the code, from the highest candidate down.
                size_t last = static_cast<size_t>(index);
                while (last + 1 < candidates.GetCount() && candidates.Item(last + 1).code == c)
                    ++last;
                // The post-decrement test starts i at last and stops after index 0 without
                // wrapping the unsigned counter.
                for (size_t i = last + 1; i-- > 0 && candidates.Item(i).code == c;) {
                    const unsigned candidate = candidates.Item(i).replacement & 0xFFFF;
                    if (isfontchar(candidate)) {
                        result += wxUniChar(candidate);
                        ++changed;
                        found = true;
                        break;
                    }
                }
            }
        }
        if (!found) {
            result += wxUniChar(replacement);
            ++unsupported;
        }
    }
    return result;
}

wxString PoolsPdfDocument::converttext(const wxString& text) {
    unsigned unsupported = 0, changed = 0;
    const wxString result =
        m_bExtraFonts
            ? convertextrafont(text, unsupported, changed, replacementchar(), m_Format.bBestFit)
            : remove_nonpc1252_chars(text, unsupported, changed, replacementchar(),
                                     m_Format.bBestFit);
    // The "u" prefix keeps a raw text apart from a translated key with the same wording, which
    // countonce stores with "f".
    countonce(wxT("u") + text, unsupported, changed, false);
    return result;
}

// A text is reported by its first occurrence only; an English fallback counts as one English text
// instead of adding its characters.
void PoolsPdfDocument::countonce(const wxString& key, unsigned unsupported, unsigned changed,
                                 bool english) {
    // A text printed again (a name in every block of tickets and in the matches) reports its
    // characters once.
    if (!m_aCountedTexts.insert(key).second)
        return;
    if (english) {
        ++m_uiEnglishTexts;
        return;
    }
    m_uiUnsupportedChars += unsupported;
    m_uiChangedChars += changed;
}

// When the translation holds a character cp1252 cannot print and the format prefers English, the
// untranslated source text is answered. With count false nothing is recorded, but the text is
// still converted.
wxString PoolsPdfDocument::translatecp1252(const wxString& text, bool count) {
    const wxString translated = wxGetTranslation(text);
    unsigned unsupported = 0, changed = 0;
    const wxString result = remove_nonpc1252_chars(translated, unsupported, changed,
                                                   replacementchar(), m_Format.bBestFit);
    const bool english = unsupported > 0 && m_Format.bEnglishInstead;
    if (count)
        countonce(wxT("f") + text, unsupported, changed, english);
    return english ? text : result;
}

// Like translatecp1252, but the characters are checked against the current extra font.
wxString PoolsPdfDocument::translatetext(const wxString& text, bool count) {
    if (!m_bExtraFonts)
        return translatecp1252(text, count);
    const wxString translated = wxGetTranslation(text);
    unsigned unsupported = 0, changed = 0;
    const wxString result =
        convertextrafont(translated, unsupported, changed, replacementchar(), m_Format.bBestFit);
    const bool english = unsupported > 0 && m_Format.bEnglishInstead;
    if (count)
        countonce(wxT("f") + text, unsupported, changed, english);
    return english ? text : result;
}

// Answers false and leaves the text alone when it already fits. Otherwise the length is first
// estimated in proportion and then corrected one character at a time: 20 characters, 100 points
// wide, 45 points allowed gives a first guess of 9, which grows while one more character still
// fits or shrinks while it does not.
bool PoolsPdfDocument::shortentowidth(wxString* text, double width, bool ellipsis) {
    const double full = GetStringWidth(*text);
    if (full <= width)
        return false;
    const wxString dots(wxUniChar(0x2026));
    // The ellipsis is kept only when it is narrower than the room, and its width is taken from the
    // room the text may use.
    if (ellipsis) {
        const double dotswidth = GetStringWidth(dots);
        if (dotswidth < width)
            width -= dotswidth;
        else
            ellipsis = false;
    }
    const size_t length = text->length();
    size_t n = full > 0 ? static_cast<size_t>(std::max(0.0, length * width / full)) : 0;
    n = std::min(n, length);
    if (GetStringWidth(text->Left(n)) < width) {
        while (n < length && GetStringWidth(text->Left(n + 1)) < width)
            ++n;
    } else {
        while (n > 0 && GetStringWidth(text->Left(n)) > width)
            --n;
    }
    *text = text->Left(n);
    if (ellipsis)
        *text += dots;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Page frame

void PoolsPdfDocument::Header() {
    // The usable height is reset on every page; a printed header takes 48 points of it, the 19 and
    // 13 point cells plus the 16 point gap startsection leaves under a header.
    m_dPageUsableHeight = m_dUsableHeight;
    if (!m_bHeaderWanted) {
        m_bHeaderPrinted = false;
        return;
    }
    m_dPageUsableHeight -= 48;
    const wxString& link = strPdfWebAddress;
    const wxImage image = getpdflogo(colour() ? wxT("fussball_rot") : wxT("fussball_grau"));
    if (image.IsOk()) {
        Image(wxT("football_left"), image, GetLeftMargin(), GetTopMargin(), 32, 32, link);
        Image(wxT("football_right"), image, GetPageWidth() - GetRightMargin() - 32, GetTopMargin(),
              32, 32, link);
    }
    // The fixed header texts use core Arial directly and skip text conversion.
    SetFont(wxT("Arial"), wxT("B"), 17);
    Cell(m_dUsableWidth, 19, wxT("Quintiplex 2"), 0, PDF_LN_BELOW, PDF_ALIGN_CENTER, 0, link);
    SetFont(wxT("Arial"), wxString(), 7);
    Cell(m_dUsableWidth, 13, strPdfWebAddress, 0, PDF_LN_BELOW, PDF_ALIGN_CENTER, 0, link);
    m_bHeaderPrinted = true;
    // Mode 1 repeats the header on every page; any other mode stops after the first page, and
    // startsection then leaves no gap under a header.
    if (m_Format.iHeader != 1)
        m_bHeaderWanted = false;
}

void PoolsPdfDocument::Footer() {
    if (!m_bFooterWanted)
        return;
    // A negative y counts from the bottom: with a bottom margin of 20 the footer cell starts 30
    // points above the edge and ends at the margin.
    SetY(-m_Format.adMargin[1] - 10);
    setpdffont(0, 7);
    Cell(m_dUsableWidth, 10, m_strFooterText, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    // As with the header, only mode 1 prints the footer on every page.
    if (m_Format.iFooter != 1)
        m_bFooterWanted = false;
}

// Detail 2 gives the full path and detail 0 the file name with its extension; detail 1 adds the
// date and detail 3 adds the date and the time, e.g. "pools.qpl (date, HH:MM)". An existing text
// is kept, so the text is built once.
void PoolsPdfDocument::getfootertext() {
    if (!m_bFooterWanted || !m_strFooterText.empty())
        return;
    const bool* details = m_Format.abFooterDetails;
    const wxString path = m_pDocument->GetFilename();
    wxString text;
    if (details[2]) {
        text = path;
    } else if (details[0]) {
        const wxFileName name(path);
        text = name.GetName();
        if (name.HasExt())
            text << wxT(".") << name.GetExt();
    }
    if (details[1] || details[3]) {
        const wxDateTime now = wxDateTime::Now();
        text << (text.empty() ? wxT("(") : wxT(" (")) << now.FormatISODate();
        if (details[3])
            text << wxT(", ") << now.Format(wxT("%H:%M"));
        text << wxT(")");
    }
    // Converted like any printed text, so its characters are counted and suit the current font.
    m_strFooterText = converttext(text);
}

// Answers true when the section continues on the current page after a gap, false when it starts a
// page. The first section never breaks the page. Example: bottom 800, y 700, gap 10, height 95: 95
// > 90, so a new page starts.
bool PoolsPdfDocument::startsection(double height) {
    if (!m_bFirstSectionWritten) {
        if (m_bHeaderPrinted)
            Ln(16);
        m_bFirstSectionWritten = true;
        m_bContinued = false;
        return false;
    }
    const double gap = layout().sectiongap;
    if (height > m_dPageBottom - GetY() - gap) {
        AddPage();
        if (m_bHeaderPrinted)
            Ln(16);
        m_bContinued = false;
        return false;
    }
    Ln(gap);
    m_bContinued = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Progress

void PoolsPdfDocument::openprogress(int pages) {
    // Fewer than 10 pages show no dialog. The range is twice the page count: the first half for
    // building the pages, the second half for saving, which updateprogressdialog offsets by the
    // estimate.
    m_iEstimatedPages = pages;
    if (pages < 10)
        return;
    pdfexportui().openprogress(strDocProgramName, _("Creating document"), 2 * pages);
    m_bProgressOpen = true;
    // The dialog replaces the busy cursor, so closeprogress must not end the cursor again.
    m_bBusyCursorEnded = true;
}

bool PoolsPdfDocument::updateprogressdialog(int page, int count) {
    if (!m_bProgressOpen)
        return true;
    // Pages beyond the estimate are not shown, so the value never passes the dialog's range.
    if (page > m_iEstimatedPages)
        return true;
    const wxString text = wxString::Format(wxT("Saving the PDF, page %d/%d"), page, count);
    if (!pdfexportui().updateprogress(m_iEstimatedPages + page, text)) {
        // Cancelling in the dialog is remembered here and stops PdfWriter's save with a false
        // answer.
        m_bCancelled = true;
        return false;
    }
    return true;
}

// Only hides an open dialog, which the destructor closes; without a dialog it ends the busy
// cursor, and the flag keeps that from happening twice.
void PoolsPdfDocument::closeprogress() {
    if (m_bProgressOpen) {
        pdfexportui().hideprogress();
    } else if (!m_bBusyCursorEnded) {
        pdfexportui().endbusycursor();
        m_bBusyCursorEnded = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Notes

void PoolsPdfDocument::writenotes(bool conditionsshown) {
    PoolsDocument& document = *m_pDocument;
    const bool hasdistribution = document.m_bAnalysisAvailable && document.m_iLinesPresent > 0;
    // Prints nothing without an analysis of present lines, or when the distribution, the
    // conditions and the merged filter are all current.
    if (!hasdistribution)
        return;
    if (document.m_bDistributionValid && document.areconditionsunchanged() &&
        document.m_bMergedFilterUnchanged)
        return;
    const double row = layout().rowheight;
    setpdffont(0, layout().fontsize);
    // Space for one row, or two when the second line about the shown conditions follows.
    startsection((conditionsshown ? 2 : 1) * row);
    wxString text = translatetext(wxTRANSLATE("Tips are not up-to-date!"), true);
    shortentowidth(&text, m_dUsableWidth, true);
    Cell(m_dUsableWidth, row, text, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    Ln();
    if (!conditionsshown)
        return;
    // The second line depends on the program option, telling which conditions and filter the
    // report shows.
    text = translatetext(enginehost().options().bComplianceImmediately
                             ? wxTRANSLATE("Current conditions and filter are shown.")
                             : wxTRANSLATE("Conditions and filter used in last calculation are "
                                           "shown."),
                         true);
    shortentowidth(&text, m_dUsableWidth, true);
    Cell(m_dUsableWidth, row, text, 0, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    Ln();
}
