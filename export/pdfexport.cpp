/*
 * Builds the PDF report of a pools document and tells the user how it went. createpoolspdf turns
 * the document's PDFFORMAT into a started PDF: paper, orientation, protection, margins, the usable
 * area kept on the PDF object, and the info fields. exportpoolspdf estimates how tall the text
 * sections after the lines table will be, then writes the chosen sections in a fixed order while
 * the page is large enough and nothing was cancelled, and saves into the stream. It copies the
 * PDF's flags and counters out before the PDF object is destroyed, clears the password, and ends
 * with one message box and one log line.
 */
#include "pdfexport.h"

#include "cmnapp.h"
#include "enginehost.h"
#include "pdfexportui.h"
#include "pdfformat.h"
#include "poolsdocument.h"
#include "poolspdfdocument.h"
#include "statictexts.h"

#include <wx/intl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

namespace {

// Without an application object the creator field falls back to the plain program name.
wxString programnameandversion() {
    CmnApp* app = getcmnapp();
    return app ? app->getprogramnameandversion() : strDocProgramName;
}

// The contents flags, by index.
enum Content {
    // These values index format.abContent, so they must keep the order of its flags.
    kDistribution = 0,
    kProbabilityChart = 1,
    kMatches = 2,
    kChancesAndTipsChart = 3,
    kOptions = 4,
    kEqualsChart = 5,
    kConditions = 6,
    kTipsChart = 7,
    kFilter = 8,
    kFavouritesChart = 9,
    kFilterChart = 11,
};

} // namespace

wxString pdftoosmallhint() {
    return _("Please try the following:\n-> Use another page size\n-> Decrease font size\n-> "
             "Decrease margins\n-> Choose 'No Header' or 'No Footer'");
}

std::unique_ptr<PoolsPdfDocument> createpoolspdf(PoolsDocument& document) {
    const PDFFORMAT& format = document.m_PdfFormat;
    // The paper index is clamped into uiPS so an out-of-range setting cannot read past the table;
    // any orientation other than 0 becomes 1.
    const int paper = static_cast<int>(uiPS[std::clamp(format.iPaperSize, 0, PDF_PAPERS - 1)]);
    auto pointer = std::make_unique<PoolsPdfDocument>(&document, format.iOrientation == 0 ? 0 : 1,
                                                      wxT("pt"), paper);
    PoolsPdfDocument& pdf = *pointer;
    int permissions = 0;
    for (int i = 0; i < 4; ++i)
        if (format.abAllow[i])
            permissions |= uiPdfAllow[i];
    // The encryption setting is clamped into EncMeth in the same way; protection is set only when
    // that method encrypts or the permission bits are not 60, otherwise the PDF is written
    // unprotected.
    const PdfEncryptionMethod& method =
        EncMeth[std::clamp(format.iEncryption, 0, PDF_ENCRYPTIONS - 1)];
    // An empty owner password is replaced by a random one by the writer.
    if (method.encrypts || permissions != 60)
        pdf.SetProtection(permissions, document.m_strPdfPassword, wxString(), method.method,
                          method.keybits);
    pdf.SetCompression(true);
    pdf.SetMargins(format.adMargin[2], format.adMargin[0], format.adMargin[3]);
    // A footer reserves 20 more points above the bottom margin, e.g. a page of 842 points with top
    // 40 and bottom 40 gives bottom 60 and a usable height of 742; the automatic page break is
    // off, and these measures are kept on the PDF object for the writers.
    const double bottom = format.adMargin[1] + (PDFFORMAThasFooter(&format) ? 10 + 10 : 0);
    pdf.SetAutoPageBreak(false, bottom);
    pdf.m_dUsableHeight = pdf.GetPageHeight() - format.adMargin[0] - bottom;
    pdf.m_dUsableWidth = pdf.GetPageWidth() - format.adMargin[2] - format.adMargin[3];
    pdf.m_dPageBottom = pdf.GetPageHeight() - bottom;
    pdf.SetCellMargin(0);
    pdf.SetTitle(format.astrInfo[0]);
    pdf.SetSubject(format.astrInfo[1]);
    pdf.SetAuthor(format.astrInfo[2]);
    pdf.SetKeywords(format.astrInfo[3]);
    pdf.SetCreator(programnameandversion());
    pdf.Open();
    // Callers get the PDF with its first page already started.
    pdf.AddPage();
    return pointer;
}

bool exportpoolspdf(PoolsDocument& document, const wxString& path, wxOutputStream& stream,
                    wxWindow* window) {
    // The progress of the report runs the event loop: the messages after it go to the window
    // only while it still stands.
    wxWeakRef<wxWindow> parent(window);
    PdfExportUi& ui = pdfexportui();
    const PDFFORMAT& format = document.m_PdfFormat;
    const bool* content = format.abContent;
    // These are filled from the PDF inside the block below, because the messages are shown only
    // after the PDF object is gone.
    bool tooSmall = false, cancelled = false, shortened = false, written = false;
    bool saved = false;
    unsigned changed = 0, unsupported = 0, english = 0;
    {
        std::unique_ptr<PoolsPdfDocument> pointer = createpoolspdf(document);
        PoolsPdfDocument& pdf = *pointer;

        // The height of the text sections after the lines, for the progress of long reports.
        const PdfLayout& layout = pdf.layout();
        // Each section adds rows of the row height, e.g. 13 matches and the options at 12 points
        // give (13 + 1) * 12 + 12 * 12 = 312 points, which on a usable height of 742 truncates to
        // 0 pages after the lines.
        const double h = layout.rowheight;
        const int n = document.m_iMatches;
        const int t = document.m_iMatchesInTips;
        double estimate = 0;
        if (content[kMatches])
            estimate += (n + 1) * h;
        if (content[kOptions])
            estimate += 12 * h;
        if (content[kConditions])
            estimate += 6 * h;
        if (content[kProbabilityChart])
            estimate += std::max(18, t + 2) * h;
        if (content[kChancesAndTipsChart])
            estimate += (t + 2) * h + 2 * layout.smallgap;
        const int pagesafter = estimate > 0.1 && pdf.m_dUsableHeight > 0
                                   ? static_cast<int>(estimate / pdf.m_dUsableHeight)
                                   : 0;

        if (content[kDistribution]) {
            // The second argument tells the lines table whether any text section follows it.
            pdf.writelinestable(pagesafter, estimate > 0);
            written = true;
        }
        bool later = false;
        // Once the lines table found the page too small or the user cancelled, nothing more is
        // written.
        if (!pdf.m_bTooSmall && !pdf.m_bCancelled) {
            if (content[kMatches]) {
                pdf.writematches();
                later = true;
            }
            if (content[kOptions]) {
                pdf.writeoptions();
                later = true;
            }
            if (content[kConditions]) {
                pdf.writeconditions();
                later = true;
            }
            if (content[kFilter]) {
                pdf.writefilter();
                later = true;
            }
            const bool hasdistribution =
                document.m_bAnalysisAvailable && document.m_iLinesPresent > 0;
            bool conditionsshown = false;
            // The write call stands left of the || so it always runs; with conditionsshown first,
            // a true value would skip the chart.
            if (content[kProbabilityChart] && hasdistribution) {
                conditionsshown = pdf.writeprobabilitychart() || conditionsshown;
                later = true;
            }
            if (content[kChancesAndTipsChart]) {
                pdf.writechancesandtipschart();
                later = true;
            }
            if (hasdistribution) {
                const int mask = (content[kEqualsChart] ? 1 : 0) | (content[kTipsChart] ? 2 : 0) |
                                 (content[kFavouritesChart] ? 4 : 0);
                // The counts for every chart in the mask (1 equals, 2 tips, 4 favourites) are
                // gathered once, before any of these charts is written.
                if (mask)
                    pdf.countlinestatistics(mask);
                if (content[kEqualsChart])
                    conditionsshown = pdf.writeequalschart() || conditionsshown;
                if (content[kTipsChart])
                    conditionsshown = pdf.writetipschart(0) || conditionsshown;
                if (content[kFavouritesChart])
                    conditionsshown = pdf.writetipschart(1) || conditionsshown;
                later = later || (mask != 0) || content[kFilterChart];
                if (content[kFilterChart]) {
                    // The engine option picks the merged filter set or the one as calculated; the
                    // chart is written only when that set exists and has sequences.
                    FilterSet* set = enginehost().options().bComplianceImmediately
                                         ? document.m_pMergedFilterSet
                                         : document.m_pMergedFilterSetAsCalculated;
                    if (set && !set->m_aSequences.empty())
                        conditionsshown = pdf.writefilterchart() || conditionsshown;
                }
                // The notes come last and mention the conditions only when some chart reported
                // showing them.
                if (later)
                    pdf.writenotes(conditionsshown);
            }
        }
        written = written || later;
        // A cancelled export saves nothing.
        if (!pdf.m_bCancelled)
            saved = pdf.SaveAsStream(stream);
        pdf.closeprogress();
        tooSmall = pdf.m_bTooSmall;
        // Cancel counts whether it was recorded by the writers or pressed in the progress dialog.
        cancelled = pdf.m_bCancelled || pdf.cancelled();
        shortened = pdf.m_bShortened;
        changed = pdf.m_uiChangedChars;
        unsupported = pdf.m_uiUnsupportedChars;
        english = pdf.m_uiEnglishTexts;
    }
    // The password is cleared before any return, on every outcome.
    document.clearpdfpassword();

    const wxString& caption = strDocProgramName;
    // A cancel is not an error: it returns true after its message.
    if (cancelled) {
        ui.closeprogress();
        ui.message(_("No PDF file was created."), caption, wxICON_EXCLAMATION, parent);
        return true;
    }
    ui.closeprogress();
    // Only this case returns false, so the caller can show the settings again.
    if (tooSmall) {
        ui.message(_("Error: Cannot create the PDF because the document is too small.") +
                       wxT("\n\n") + pdftoosmallhint(),
                   caption, wxICON_EXCLAMATION, parent);
        return false;
    }
    // The file takes the place of the old one only once it was written completely.
    if (!saved || !stream.IsOk() || !document.commitpdffile()) {
        // The document's own failure cause is added when it has one.
        wxString message = _("Sorry, could not save this file.");
        if (const wxString cause = document.pdffilefailure(); !cause.empty())
            message << wxT("\n\n") << cause;
        ui.message(message, caption, wxICON_EXCLAMATION, parent);
        return true;
    }

    wxString message = wxString::Format(_("PDF '%s' successfully created."), path);
    long icon = wxICON_INFORMATION;
    // The shortened warning takes precedence over the one about no chosen content.
    if (shortened) {
        message << wxT("\n\n") << _("Data were shortened because the document is too small.")
                << wxT("\n\n") << pdftoosmallhint();
        icon = wxICON_WARNING;
    } else if (!written) {
        message << wxT("\n") << _("No data was exported because no content was chosen.");
        icon = wxICON_WARNING;
    }
    // The log gets the same sentences on one line, separated by spaces, while the message box puts
    // each on its own line.
    wxString log = message;
    message << wxT("\n");
    auto add = [&](const wxString& sentence) {
        log << wxT(" ") << sentence;
        message << wxT("\n") << sentence;
    };
    if (changed > 0)
        add(changed == 1 ? wxString(_("One character was changed to a similar character."))
                         : wxString::Format(_("%d characters were changed to similar characters."),
                                            static_cast<int>(changed)));
    // The replacement character index is clamped into its table like the other settings.
    const wxUniChar replacement =
        cReplacementChar[std::clamp(format.iReplacementChar, 0, PDF_REPLACEMENTCHARS - 1)];
    if (unsupported > 0)
        add(unsupported == 1
                ? wxString::Format(_("One unsupported character replaced with '%c'."), replacement)
                : wxString::Format(_("%u unsupported characters replaced with '%c'."), unsupported,
                                   replacement));
    if (english > 0)
        add(english == 1
                ? wxString(_("One message printed in English to avoid unsupported characters."))
                : wxString::Format(
                      _("%d messages printed in English to avoid unsupported characters."),
                      static_cast<int>(english)));
    enginehost().log(log);
    ui.message(message, caption, icon, parent);
    return true;
}
