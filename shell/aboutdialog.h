#pragma once
// The About box: the program's picture, name, version and build date, and the libraries it uses.

#include <wx/dialog.h>

class AboutDialog : public wxDialog {
public:
    AboutDialog(wxWindow* parent, const wxString& title);
    ~AboutDialog() override;
};

// The credits line of the About box.
wxString aboutcredits();
