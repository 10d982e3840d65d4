#include "statictexts.h"

#include <wx/intl.h>

const wxString strDocProgramName = wxT("Quintiplex");
const wxString strDocDescr = wxT("Ticket");
const wxString strDocFileFilter = wxT("*.qpl");
const wxString strDocFileExt = wxT("qpl");
const wxString strDocTypeName = wxT("Qpl Doc");
const wxString strDocViewName = wxT("QplView");
const wxString strDocExampleFilename = wxT("example.qpl");
const wxString strDocExampleRecognizeName = wxT("123?.qpl");
const wxString strTxtDescr = wxT("Text");
const wxString strTxtFileFilter = wxT("*.txt");
const wxString strTxtFileExt = wxT("txt");
const wxString strTxtTypeName = wxT("Text Doc");
const wxString strTxtViewName = wxT("Text View");
const wxString strQpxDescr = wxT("Ticketformat");
const wxString strQpxFileFilter = wxT("*.qpx");
const wxString strQpxFileExt = wxT("qpx");
const wxString strQpxTypeName = wxT("Qpx Doc");
const wxString strQpxViewName = wxT("Qpx View");
const wxString strFeFrameTitle = wxT("Quintiplex Format Editor");
const wxString strLogSavedOk = wxT("File %s saved");
const wxString strLogSavedErr = wxT("Error saving the file %s");
const wxString strLogReadErr = wxT("Error reading the file");
const wxString strOpenDoc = wxT("opens an existing document");
const wxString strSaveDoc = wxT("saves the active document using the same filename");
const wxString strSaveDocAs = wxT("saves the active document to a specified file name");
const wxString strCloseDoc = wxT("prompts you to save changes and closes the active document");

const wxString strReceiveHelpS = wxT("checks and applies the changes");
const wxString strReceiveAndQuitHelpS = wxT("checks and applies the changes, closes the window");
const wxString strDefaultHelpS = wxT("resets all options to the default values\n");
const wxString strEscapeHelpS = wxT("closes the window without applying the changes");
const wxString strZlSpiele =
    wxT("Specify the number of matches that are to be forecasted on the ticket.");
const wxString strTipsProSeite =
    wxT("Specify the number of lines that are displayed on one ticket.");

const wxString astrInteger[10] = {wxT("0"), wxT("1"), wxT("2"), wxT("3"), wxT("4"),
                                  wxT("5"), wxT("6"), wxT("7"), wxT("8"), wxT("9")};
const wxString astrFloat[12] = {wxT("0"), wxT("1"), wxT("2"), wxT("3"), wxT("4"), wxT("5"),
                                wxT("6"), wxT("7"), wxT("8"), wxT("9"), wxT("."), wxT(",")};
const wxArrayString IntegerValidatorIncludeList(10, astrInteger);
const wxArrayString FloatValidatorIncludeList(12, astrFloat);

wxString astrSortChancenSub[2];
wxString astrSortCorrectSub[4];

void translatesortlabels() {
    astrSortChancenSub[0] = _("Unlikely tips first");
    astrSortChancenSub[1] = _("Likely tips first");
    astrSortCorrectSub[0] = _("Correct Tips");
    astrSortCorrectSub[1] = _("Correct Tips incl. Interim Results");
    astrSortCorrectSub[2] = _("Potentially Correct Tips incl. Interim Results");
    astrSortCorrectSub[3] = _("Potentially Correct Tips");
}

const wxString strCondDbl = wxT("Conditions for Duplicates");
const wxString strCond1X2 = wxT("Conditions for ?1?, ?X? and ?2?");
const wxString strCondFav = wxT("Conditions for Favourites");
const wxString strCondProbs = wxT("Conditions for Probabilities");
const wxString strCondFilter = wxT("Filter");
const wxString* const pstrConds[4] = {&strCondDbl, &strCond1X2, &strCondFav, &strCondProbs};
const wxString* const pstrAllConds[5] = {&strCondDbl, &strCond1X2, &strCondFav, &strCondProbs,
                                         &strCondFilter};

const wxString strCondDblChartsPanel = wxT("Duplicates");
const wxString strCond1X2ChartsPanel = wxT("?1?, ?X? and ?2?");
const wxString strCondFavChartsPanel = wxT("Favourites");
const wxString* const pstrCondsChartsPanel[3] = {&strCondDblChartsPanel, &strCond1X2ChartsPanel,
                                                 &strCondFavChartsPanel};
const wxString astrBrushColours[6] = {wxT("LIME GREEN"),  wxT("GREEN"),
                                      wxT("MEDIUM BLUE"), wxT("MEDIUM SLATE BLUE"),
                                      wxT("VIOLET RED"),  wxT("RED")};
const wxString strDisabledBrushColour = wxT("LIGHT GREY");
