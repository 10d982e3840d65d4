#pragma once
// Program-wide texts, held untranslated and translated where they are shown.

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/string.h>

extern const wxString strDocProgramName;
extern const wxString strDocDescr;
extern const wxString strDocFileFilter;
extern const wxString strDocFileExt;
extern const wxString strDocTypeName;
extern const wxString strDocViewName;
extern const wxString strDocExampleFilename;
extern const wxString strDocExampleRecognizeName;
extern const wxString strTxtDescr;
extern const wxString strTxtFileFilter;
extern const wxString strTxtFileExt;
extern const wxString strTxtTypeName;
extern const wxString strTxtViewName;
extern const wxString strQpxDescr;
extern const wxString strQpxFileFilter;
extern const wxString strQpxFileExt;
extern const wxString strQpxTypeName;
extern const wxString strQpxViewName;
extern const wxString strFeFrameTitle;
extern const wxString strLogSavedOk;
extern const wxString strLogSavedErr;
extern const wxString strLogReadErr;
extern const wxString strOpenDoc;
extern const wxString strSaveDoc;
extern const wxString strSaveDocAs;
extern const wxString strCloseDoc;

// The distribution view's title and its notes.
extern const wxString strMainWindowTitel;
extern const wxString strSourceImportedTextFile;
// Tool tips of the buttons of option pages and editors.
extern const wxString strReceiveHelpS;
extern const wxString strReceiveAndQuitHelpS;
extern const wxString strDefaultHelpS;
extern const wxString strEscapeHelpS;
// Tool tips of the document options.
extern const wxString strZlSpiele;
extern const wxString strTipsProSeite;

// The characters the digit-only and the decimal-number text fields accept.
extern const wxString astrInteger[10];
extern const wxString astrFloat[12];
extern const wxArrayString IntegerValidatorIncludeList;
extern const wxArrayString FloatValidatorIncludeList;

// The sort orders of sorting by probability and by correct tips, in the language chosen at
// start-up; empty until translatesortlabels has run.
extern wxString astrSortChancenSub[2];
extern wxString astrSortCorrectSub[4];
void translatesortlabels();

// The names of the condition kinds: duplicates, tips, favourites, probabilities, filter.
extern const wxString strCondDbl;
extern const wxString strCond1X2;
extern const wxString strCondFav;
extern const wxString strCondProbs;
extern const wxString strCondFilter;
extern const wxString* const pstrConds[4];
extern const wxString* const pstrAllConds[5];

// The build date the About box shows.
extern const wxDateTime dtBuildDate;
// Handed to command handlers that are called directly rather than by an event.
extern wxCommandEvent DummyCommandEvent;

// The command of the filter editors that adds a filter column, and its help text.
extern const wxString strAddFilter;
extern const wxString strAddFilterHelp;

// The short names of the condition kinds, the names of the charts pages and the tip kinds.
extern const wxString strCondDblShort;
extern const wxString strCond1X2Short;
extern const wxString strCondFavShort;
extern const wxString strCondProbsShort;
extern const wxString strCondFilterShort;
extern const wxString strCondDblChartsPanel;
extern const wxString strCond1X2ChartsPanel;
extern const wxString strCondFavChartsPanel;
extern const wxString strModCondVar1;
extern const wxString strModCondVarX;
extern const wxString strModCondVar2;
extern const wxString strModCondVarF;
extern const wxString strModCondVarN;
extern const wxString strModCondVarO;
extern const wxString* const pstrCondsShort[5];
extern const wxString* const pstrCondsChartsPanel[3];
extern const wxString* const pstrModCondVar[6];
