#pragma once
// Gives every dialog of the program the button labels of its language. GTK labels the stock
// buttons of message boxes and dialogs from its own catalogs, which speak the language of the
// system locale: on a machine without a German or French locale a German question would be
// answered with "No / Cancel / Yes". The hook sets our translated labels before a modal dialog is
// built, the filter as any other window is shown.

#include <wx/eventfilter.h>
#include <wx/modalhook.h>

class wxMessageDialogBase;

class wxString;
class wxWindow;

// Our translated labels for the buttons of a message box that is not built yet.
void labelmessagebox(wxMessageDialogBase& box);
// As wxMessageBox (answers wxYES, wxNO, wxOK or wxCANCEL), but the box shows the icon of its
// style: GTK's own message boxes show none.
int iconmessagebox(const wxString& message, const wxString& caption, long style, wxWindow* parent);

class DialogLabels : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
};

// The same labels for the Cancel buttons of the windows that show without a modal loop: a
// progress dialog (the library makes its Cancel button itself), a dialog shown beside its
// window. They are set as the window is shown, and its content laid out anew.
class ShownWindowLabels : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override;
};
