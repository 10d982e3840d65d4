#pragma once
// The progress dialog of long work. The class counts its open dialogs, so that the main frame
// can refuse to close while one of them runs.

#include <wx/progdlg.h>

#include <cstdint>

// Counts one open dialog for as long as it lives. A base of its own, so that the count is up
// before the dialog's construction lets events run and down only after its destruction.
class OpenProgressDialogCount {
protected:
    OpenProgressDialogCount();
    ~OpenProgressDialogCount();
};

class MyProgressDialog : private OpenProgressDialogCount, public wxProgressDialog {
public:
    MyProgressDialog(const wxString& title, const wxString& message, int maximum, wxWindow* parent,
                     int style);
    MyProgressDialog(const MyProgressDialog&) = delete;
    MyProgressDialog& operator=(const MyProgressDialog&) = delete;

    // The dialogs open now.
    static int32_t iCtOpenProgressDlgs;
};
