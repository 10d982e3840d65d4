#pragma once
// Gives every modal dialog of the program the button labels of its language. GTK labels the
// stock buttons of message boxes and dialogs from its own catalogs, which speak the language of
// the system locale: on a machine without a German or French locale a German question would be
// answered with "No / Cancel / Yes". The hook sets our translated labels before the dialog is
// built.

#include <wx/modalhook.h>

class DialogLabels : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
};
