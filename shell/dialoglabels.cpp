#include "dialoglabels.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/generic/msgdlgg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/weakref.h>

void labelmessagebox(wxMessageDialogBase& box) {
    const long style = box.GetMessageDialogStyle();
    if (style & wxYES_NO) {
        if (style & wxCANCEL)
            box.SetYesNoCancelLabels(_("&Yes"), _("&No"), _("Cancel"));
        else
            box.SetYesNoLabels(_("&Yes"), _("&No"));
    } else if (style & wxCANCEL) {
        box.SetOKCancelLabels(wxID_OK, _("Cancel"));
    }
}

int iconmessagebox(const wxString& message, const wxString& caption, long style, wxWindow* parent) {
    wxGenericMessageDialog box(parent, message, caption, style | wxCENTRE);
    // The box makes its buttons before the modal hook could label them.
    labelmessagebox(box);
    switch (box.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_OK:
        return wxOK;
    default:
        return wxCANCEL;
    }
}

namespace {

// The Cancel buttons that a dialog's standard button sizer made carry the stock label, which
// GTK fills in from its own catalog.
void labelcancelbuttons(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child);
            button && button->GetId() == wxID_CANCEL &&
            wxIsStockLabel(wxID_CANCEL, button->GetLabel()))
            button->SetLabel(_("Cancel"));
        labelcancelbuttons(child);
    }
}

} // namespace

int DialogLabels::Enter(wxDialog* dialog) {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        labelmessagebox(*box);
        // GTK leaves a message box untitled when its caption is the library's default
        // "Message", which is also ours: the caption is set on the window once it exists.
        if (box->GetTitle() == wxASCII_STR(wxMessageBoxCaptionStr) && wxTheApp) {
            wxWeakRef<wxDialog> shown(dialog);
            const wxString title = box->GetTitle();
            wxTheApp->CallAfter([shown, title] {
                if (shown && shown->GetHandle())
                    shown->wxDialog::SetTitle(title);
            });
        }
    } else if (dialog) {
        labelcancelbuttons(dialog);
    }
    return wxID_NONE;
}

void DialogLabels::Exit(wxDialog*) {}
