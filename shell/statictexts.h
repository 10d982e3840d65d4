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
// The two orders of sorting by probability: empty until start-up fills them translated.
extern wxString astrSortChancenSub[2];
// What start-up translates into astrSortChancenSub.
extern const char* const astrSortChancenSubSource[2];
extern const wxString strOpenDoc;
extern const wxString strSaveDoc;
extern const wxString strSaveDocAs;
extern const wxString strCloseDoc;
