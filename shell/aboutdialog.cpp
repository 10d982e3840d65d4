#include "aboutdialog.h"

#include "cmnapp.h"
#include "mainframe.h"
#include "resources.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

// The build date the About box shows.
wxDateTime builddate() {
    return wxDateTime(29, wxDateTime::Sep, 2022);
}

// The PDF library the exports are written with.
constexpr const wchar_t* PDF_LIBRARY = L"PoDoFo 0.9.8";

} // namespace

wxString aboutcredits() {
    const wxString libraries =
        wxGetLibraryVersionInfo().GetVersionString() + wxT(" + ") + wxString(PDF_LIBRARY);
    return wxString::Format(_("This Software uses %s,\ncovered by the wxWindows Library "
                              "Licence\n(see \"wxWindows licence\" in the Online-Help)"),
                            libraries);
}

AboutDialog::AboutDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    auto* picture = new wxStaticBitmap(this, wxID_ANY, getresourcebitmap(wxT("fussball2")));
    auto* name = new wxStaticText(this, wxID_ANY, wxT("Quintiplex 2"));
    name->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    CmnApp* app = getcmnapp();
    auto* version =
        new wxStaticText(this, wxID_ANY, wxT("v. ") + (app ? app->getversionstring() : wxString()));
    auto* built =
        new wxStaticText(this, wxID_ANY, _("Build Date: ") + builddate().Format(wxT("%Y-%m-%d")));
    auto* credits = new wxStaticText(this, wxID_ANY, aboutcredits());
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
    auto* line = new wxStaticLine(this, wxID_ANY);

    auto* lines = new wxBoxSizer(wxVERTICAL);
    lines->Add(name);
    lines->Add(version);
    lines->Add(built);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    upper->Add(lines);
    upper->AddStretchSpacer();
    upper->Add(close, 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(upper, 1, wxEXPAND);
    column->Add(credits, 0, wxTOP, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(picture, 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    row->Add(column, 1, wxTOP | wxBOTTOM | wxLEFT, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    main->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    SetSizerAndFit(main);
    SetMinSize(GetSize());
    close->SetFocus();
    close->SetDefault();
}

// The main frame keeps the open box, whichever frame it was opened from.
AboutDialog::~AboutDialog() {
    if (MainFrameBase* main = getmainframe_cmn(); main && main->m_pAboutDialog == this)
        main->m_pAboutDialog = nullptr;
}
