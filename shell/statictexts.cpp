/*
 * Defines the program's shared constant texts: names, extensions, filters and type and view names
 * for three document kinds, help texts, validator character lists, condition labels grouped into
 * pointer arrays by position, and sort labels filled at run time. wxTRANSLATE only marks a text
 * for the catalogue and keeps the English, so each is translated where it is shown. The sort
 * labels are translated when translatesortlabels runs, so they stay empty until then.
 */
#include "statictexts.h"

#include <wx/intl.h>

const wxString strDocProgramName = wxT("Quintiplex");
const wxString strDocDescr = wxTRANSLATE("Ticket");
// The filter and the extension must name the same extension, here and for the other two kinds.
const wxString strDocFileFilter = wxT("*.qpl");
const wxString strDocFileExt = wxT("qpl");
const wxString strDocTypeName = wxT("Qpl Doc");
// runshortcut compares a view template's view name with this to find the pools view.
const wxString strDocViewName = wxT("QplView");
const wxString strDocExampleFilename = wxT("example.qpl");
const wxString strDocExampleRecognizeName = wxT("123?.qpl");
const wxString strTxtDescr = wxTRANSLATE("Text");
const wxString strTxtFileFilter = wxT("*.txt");
const wxString strTxtFileExt = wxT("txt");
const wxString strTxtTypeName = wxT("Text Doc");
const wxString strTxtViewName = wxT("Text View");
const wxString strQpxDescr = wxTRANSLATE("Ticketformat");
const wxString strQpxFileFilter = wxT("*.qpx");
const wxString strQpxFileExt = wxT("qpx");
const wxString strQpxTypeName = wxT("Qpx Doc");
const wxString strQpxViewName = wxT("Qpx View");
const wxString strFeFrameTitle = wxTRANSLATE("Quintiplex Format Editor");
// The single %s takes the file's name when the text is formatted.
const wxString strLogSavedOk = wxTRANSLATE("File %s saved");
const wxString strLogSavedErr = wxTRANSLATE("Error saving the file %s");
const wxString strLogReadErr = wxTRANSLATE("Error reading the file");
const wxString strOpenDoc = wxTRANSLATE("opens an existing document");
const wxString strSaveDoc = wxTRANSLATE("saves the active document using the same filename");
const wxString strSaveDocAs = wxTRANSLATE("saves the active document to a specified file name");
const wxString strCloseDoc =
    wxTRANSLATE("prompts you to save changes and closes the active document");

const wxString strReceiveHelpS = wxTRANSLATE("checks and applies the changes");
const wxString strReceiveAndQuitHelpS =
    wxTRANSLATE("checks and applies the changes, closes the window");
const wxString strDefaultHelpS = wxTRANSLATE("resets all options to the default values\n");
const wxString strEscapeHelpS = wxTRANSLATE("closes the window without applying the changes");
const wxString strZlSpiele =
    wxTRANSLATE("Specify the number of matches that are to be forecasted on the ticket.");
const wxString strTipsProSeite =
    wxTRANSLATE("Specify the number of lines that are displayed on one ticket.");

// These arrays must stay above the two lists, because globals in one file are initialized in the
// order they are defined.
const wxString astrInteger[10] = {wxT("0"), wxT("1"), wxT("2"), wxT("3"), wxT("4"),
                                  wxT("5"), wxT("6"), wxT("7"), wxT("8"), wxT("9")};
const wxString astrFloat[12] = {wxT("0"), wxT("1"), wxT("2"), wxT("3"), wxT("4"), wxT("5"),
                                wxT("6"), wxT("7"), wxT("8"), wxT("9"), wxT("."), wxT(",")};
const wxArrayString IntegerValidatorIncludeList(10, astrInteger);
// The float list adds "." and "," to the digits, so either decimal separator can be typed.
const wxArrayString FloatValidatorIncludeList(12, astrFloat);

// Empty until translatesortlabels fills them.
wxString astrSortChancenSub[2];
wxString astrSortCorrectSub[4];

// _() translates with the locale current at the call, so this must run after the language is set;
// running it again refills the labels in the then-current language.
void translatesortlabels() {
    astrSortChancenSub[0] = _("Unlikely tips first");
    astrSortChancenSub[1] = _("Likely tips first");
    astrSortCorrectSub[0] = _("Correct Tips");
    astrSortCorrectSub[1] = _("Correct Tips incl. Interim Results");
    astrSortCorrectSub[2] = _("Potentially Correct Tips incl. Interim Results");
    astrSortCorrectSub[3] = _("Potentially Correct Tips");
}

// Five %s in order: ticket number, ticket count, first line, last line and line count.
const wxString strMainWindowTitel = wxTRANSLATE("Ticket No. %s of %s (Line %s to %s of %s)");
const wxString strCondDbl = wxTRANSLATE("Conditions for Duplicates");
const wxString strCond1X2 = wxTRANSLATE("Conditions for ?1?, ?X? and ?2?");
const wxString strCondFav = wxTRANSLATE("Conditions for Favourites");
const wxString strCondProbs = wxTRANSLATE("Conditions for Probabilities");
const wxString strCondFilter = wxTRANSLATE("Filter");
// pstrAllConds is pstrConds with the filter added at index 4; both hold pointers to the strings
// above in the same order.
const wxString* const pstrConds[4] = {&strCondDbl, &strCond1X2, &strCondFav, &strCondProbs};
const wxString* const pstrAllConds[5] = {&strCondDbl, &strCond1X2, &strCondFav, &strCondProbs,
                                         &strCondFilter};

// Static texts hold the English; they are translated where they are shown.
const wxDateTime dtBuildDate(29, wxDateTime::Sep, 2022);
// Not const, so it can be passed where a non-const wxCommandEvent reference is required.
wxCommandEvent DummyCommandEvent(wxEVT_NULL, 0);

const wxString strSourceImportedTextFile = wxTRANSLATE("Source: Imported text file");
// The "&" marks the mnemonic letter of the label.
const wxString strAddFilter = wxTRANSLATE("&Additional Filter");
const wxString strAddFilterHelp =
    wxTRANSLATE("adds a column for the input of an additional filter");

const wxString strCondDblShort = wxTRANSLATE("Dupl.");
const wxString strCond1X2Short = wxTRANSLATE("?1?-?X?-?2?");
const wxString strCondFavShort = wxTRANSLATE("Fav.");
const wxString strCondProbsShort = wxTRANSLATE("Prob.");
const wxString strCondFilterShort = wxTRANSLATE("Filter");
const wxString strCondDblChartsPanel = wxTRANSLATE("Duplicates");
const wxString strCond1X2ChartsPanel = wxTRANSLATE("?1?, ?X? and ?2?");
const wxString strCondFavChartsPanel = wxTRANSLATE("Favourites");
const wxString strModCondVar1 = wxTRANSLATE("Tip ?1?");
const wxString strModCondVarX = wxTRANSLATE("Tip ?X?");
const wxString strModCondVar2 = wxTRANSLATE("Tip ?2?");
const wxString strModCondVarF = wxTRANSLATE("Favourites");
const wxString strModCondVarN = wxTRANSLATE("Neutrals");
const wxString strModCondVarO = wxTRANSLATE("Outsiders");
// Same order as pstrAllConds, so one index picks a condition's long and short label.
const wxString* const pstrCondsShort[5] = {&strCondDblShort, &strCond1X2Short, &strCondFavShort,
                                           &strCondProbsShort, &strCondFilterShort};
// Only the first three conditions have a charts-panel label, in the same order as pstrConds.
const wxString* const pstrCondsChartsPanel[3] = {&strCondDblChartsPanel, &strCond1X2ChartsPanel,
                                                 &strCondFavChartsPanel};
// Index 0 to 5 gives the labels in the order they are listed here.
const wxString* const pstrModCondVar[6] = {&strModCondVar1, &strModCondVarX, &strModCondVar2,
                                           &strModCondVarF, &strModCondVarN, &strModCondVarO};
