#pragma once
// The application's document manager: every file command guarded against re-entry (the
// library's commands run modal dialogs that let further commands through), a file history of
// four entries, printing through the desktop's print dialog with its choices kept between jobs,
// one reused print preview per document, and the built-in example.

#include <wx/cmndata.h>
#include <wx/docview.h>

class DocumentManager : public wxDocManager {
    wxDECLARE_DYNAMIC_CLASS(DocumentManager);

public:
    DocumentManager();

    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void onfileclose(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void onprintpreview(wxCommandEvent& event);
    // Enabled while the current document needs a new name, was never saved or is modified.
    void OnUpdateFileSave(wxUpdateUIEvent& event);

    // Opening a file replaces the oldest document beyond the limit only once the new file was
    // read (the document's PendingView waits for that): a refused file changes nothing.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    // Closes the oldest other documents until the document fits within the limit of open
    // documents; false when the user kept one open.
    bool makeroomfor(wxDocument* document);

    // The library's choice of a file to open, whose list shows the files of each template's
    // extension in any case, as the library finds the template of a file: a name typed in capitals
    // ("N3.QPL") is saved as typed and opens as the document it is.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int count, wxString& path,
                                      long flags, bool save = false) override;

    wxFileHistory* OnCreateFileHistory() override;
    // Only while a current document exists and the history is not switched off.
    void AddFileToHistory(const wxString& path) override;
    // What happens after printing; nothing here.
    virtual void afterprint() {}
    // Shows the preview of a view, the current one when none is given: a new frame, or the
    // document's frame raised; with refresh the document's frame shows a new preview at its
    // present zoom. A document that changed names its own view: in multi-window mode another
    // document's view may be the current one.
    void printpreview(bool refresh, wxView* view = nullptr);
    // The printer, pages and file chosen in the last print dialog.
    wxPrintDialogData& getprintdialogdata() { return m_PrintDialogData; }

    // Opens the built-in example: a document without a file, to be saved under a new name.
    void openexample();
    // A new document from a text file of lines, read as the file type at filterindex of the
    // import dialog: 0 done, 1 no document could be made, 3 the file could not be read (the
    // new document is closed again).
    int importtextfile(const wxString& path, int filterindex);
    // True only while openexample runs: the one moment the example's name means the example.
    bool isopeningexample() const { return m_bOpeningExample; }
    bool iscommandguarded() const { return m_bCommandGuard; }
    // A print job runs: the desktop's print operation, with its own loop, is on the stack.
    bool isprinting() const { return m_bPrinting; }

protected:
    wxPrintDialogData m_PrintDialogData;
    bool m_bCommandGuard = false;
    bool m_bPrinting = false;
    bool m_bHistoryEnabled = true;
    bool m_bOpeningExample = false;
    int m_iPendingLimit = -1; // the limit of open documents while a file is being opened

private:
    // Print and Print Preview need a view to print.
    void onupdateprinting(wxUpdateUIEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The view of a document opened from a file waits until the file was read, so that a refused
// file is never shown and replaces nothing. The document's OnCreate hands its call to create,
// and its OnOpenDocument calls show once the file was read.
class PendingView {
public:
    // A new document gets its view at once; one opened from a file only through show.
    bool create(wxDocument* document, long flags);
    // The document read from its file takes its place: the documents beyond the limit close
    // first (the user is asked to save a modified one), then it gets its view, named after it.
    // False when the user kept a document it was to replace: the new one is then dropped
    // unseen. True at once when no view waits.
    bool show(wxDocument* document);

private:
    bool m_bPending = false;
    long m_lFlags = 0;
};

// Save is possible while the document needs a new name, was never saved or is modified.
bool cansavedocument(const wxDocument* document);

// The manager the application creates for pools documents.
class PoolsDocumentManager : public DocumentManager {
    wxDECLARE_DYNAMIC_CLASS(PoolsDocumentManager);

public:
    // Ends the printing of tickets.
    void afterprint() override;
    // Every open pools document derives its data again (the compliance setting changed).
    void updatealldocuments();
    // Every open pools document draws its view again (the contents of the main page changed).
    void redrawallviews();
    // Every open pools document shows the application's default representation of the tips.
    void applydisplaysettings();
};

// The format editor's own manager, so that ticket formats never mix with the pools documents:
// one open format at a time. The library's notion of "the" document manager always follows the
// newest manager and is cleared when any manager goes; the main window's manager must stay it.
class FormatDocumentManager : public DocumentManager {
    wxDECLARE_DYNAMIC_CLASS(FormatDocumentManager);

public:
    // The application's manager stays the library's one.
    explicit FormatDocumentManager(wxDocManager* application = nullptr);
    // The application's manager.
    wxDocManager* getprevious() const { return m_pPrevious; }
    // Makes the manager the library's again (after this one was deleted).
    static void makeapplicationmanager(wxDocManager* manager) { sm_docManager = manager; }

private:
    wxDocManager* m_pPrevious = nullptr;
};
