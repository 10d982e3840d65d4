#pragma once
// Program-wide texts, held untranslated and translated where they are shown.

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
// The condition names of kinds 0..3 and the filter; pstrConds points at the first four.
extern const wxString strCondDbl;
extern const wxString strCond1X2;
extern const wxString strCondFav;
extern const wxString strCondProbs;
extern const wxString strCondFilter;
extern const wxString* const pstrConds[4];
// The sort orders by correct tips, in the language chosen at start-up; empty until then.
extern wxString astrSortCorrectSub[4];
