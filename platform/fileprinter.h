#pragma once
// GTK's file printer writes the file chosen in the print dialog itself, straight over an old file
// of that name: a disk that fills leaves the old file cut short, the superuser replaces one that
// is write-protected, and the messages name no file. While a FilePrinterDiversion stands, a job
// of the file printer is written into a temporary file of the diversion instead, which the caller
// then puts in place as every file of the program is saved. Jobs of other printers, and a file
// printer's job to a place that is no local file, go their way untouched.

#include <wx/string.h>

#include <string>

class FilePrinterDiversion {
public:
    FilePrinterDiversion();
    // Ends the diversion; its temporary file goes with it.
    ~FilePrinterDiversion();
    FilePrinterDiversion(const FilePrinterDiversion&) = delete;
    FilePrinterDiversion& operator=(const FilePrinterDiversion&) = delete;

    // A job of the file printer went to temporary() instead of target().
    bool diverted() const { return !m_strTarget.empty(); }
    // The file chosen in the print dialog; GTK has not touched it.
    const wxString& target() const { return m_strTarget; }
    // What GTK wrote instead: whole once the print ended without an error.
    const wxString& temporary() const { return m_strTemporary; }
    // GTK could not make the print or write the temporary file. The diversion takes the failure
    // from GTK, which then reports none: wx would say it without the file's name, in GTK's
    // English.
    bool failed() const { return m_bFailed; }
    // Why: the system's error number that GTK's failure stands for; 0 where it names none.
    int failure() const { return m_iFailure; }
    // The system's error number of the diversion's own folder, which the temporary folder did not
    // take; 0 when it was made. GTK, sent there all the same, then fails.
    int foldererror() const { return m_iFolderError; }

private:
    // A job's status changed: the job of the file printer is diverted as it starts sending its
    // data, and given its own file name back once it ended, for the desktop's recent files.
    static int onjobstatus(void* hint, unsigned count, const void* values, void* data);
    // A print operation is done: the failure of a diverted print is taken from GTK.
    static int onoperationdone(void* hint, unsigned count, const void* values, void* data);
    void divert(void* job);

    unsigned m_uJobSignal = 0;
    unsigned m_uOperationSignal = 0;
    unsigned long m_ulJobHook = 0; // the emission hooks' ids; 0 while none is set
    unsigned long m_ulOperationHook = 0;
    void* m_pJob = nullptr;     // the diverted job, while it runs
    std::string m_strChosenUri; // the output URI the dialog gave the job
    std::string m_strFolder;    // the temporary folder, once made
    wxString m_strTarget;
    wxString m_strTemporary;
    bool m_bFailed = false;
    int m_iFailure = 0;
    int m_iFolderError = 0;
};
