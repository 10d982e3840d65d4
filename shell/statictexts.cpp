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
wxString astrSortChancenSub[2];
const char* const astrSortChancenSubSource[2] = {wxTRANSLATE("Unlikely tips first"),
                                                 wxTRANSLATE("Likely tips first")};
const wxString strOpenDoc = wxT("opens an existing document");
const wxString strSaveDoc = wxT("saves the active document using the same filename");
const wxString strSaveDocAs = wxT("saves the active document to a specified file name");
const wxString strCloseDoc = wxT("prompts you to save changes and closes the active document");
