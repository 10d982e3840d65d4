#include "progressdialog.h"

int32_t MyProgressDialog::iCtOpenProgressDlgs = 0;

OpenProgressDialogCount::OpenProgressDialogCount() {
    ++MyProgressDialog::iCtOpenProgressDlgs;
}

OpenProgressDialogCount::~OpenProgressDialogCount() {
    --MyProgressDialog::iCtOpenProgressDlgs;
}

MyProgressDialog::MyProgressDialog(const wxString& title, const wxString& message, int maximum,
                                   wxWindow* parent, int style)
    : wxProgressDialog(title, message, maximum, parent, style) {}
