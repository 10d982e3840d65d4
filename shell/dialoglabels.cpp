#include "dialoglabels.h"

#include "firstshow.h"
#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>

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
// GTK fills in from its own catalog. True when one was labelled. In English our label is the
// stock label itself: set again, it would make a button that took care to be no stock button
// (an option page's, whose labels use GTK's mnemonic of "_Cancel") a stock button.
bool labelcancelbuttons(wxWindow* window) {
    if (wxIsStockLabel(wxID_CANCEL, _("Cancel")))
        return false;
    bool labelled = false;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child);
            button && button->GetId() == wxID_CANCEL &&
            wxIsStockLabel(wxID_CANCEL, button->GetLabel())) {
            button->SetLabel(_("Cancel"));
            labelled = true;
        }
        labelled = labelcancelbuttons(child) || labelled;
    }
    return labelled;
}

#ifdef __WXGTK__
using TypeFunction = unsigned long (*)();
using IsA = int (*)(void*, unsigned long);
using GetObject = void* (*)(const void*);
using GetToplevel = void* (*)(void*);
using SetWrapMode = void (*)(void*, int);
using Lookup = unsigned (*)(const char*, unsigned long);
using Hook = int (*)(void*, unsigned, const void*, void*);
using AddHook = unsigned long (*)(unsigned, unsigned, Hook, void*, void (*)(void*));
using GetAttributes = void* (*)(void*);
using SetAttributes = void (*)(void*, void*);
using CopyList = void* (*)(void*);
using NewList = void* (*)();
using UnrefList = void (*)(void*);
using NewHyphens = void* (*)(int);
using ChangeList = void (*)(void*, void*);

// Pango draws a hyphen at each break between letters, as if the word were hyphenated: a name
// broken so would show letters it does not have, and names often hold hyphens themselves. Other
// attributes of the label are kept.
void keepwithouthyphens(void* label) {
    static const auto getattributes = gtkfunction<GetAttributes>("gtk_label_get_attributes");
    static const auto setattributes = gtkfunction<SetAttributes>("gtk_label_set_attributes");
    static const auto copylist = gtkfunction<CopyList>("pango_attr_list_copy");
    static const auto newlist = gtkfunction<NewList>("pango_attr_list_new");
    static const auto unreflist = gtkfunction<UnrefList>("pango_attr_list_unref");
    static const auto nohyphens = gtkfunction<NewHyphens>("pango_attr_insert_hyphens_new");
    static const auto change = gtkfunction<ChangeList>("pango_attr_list_change");
    // Pango draws no hyphens before it could be told not to.
    if (!nohyphens)
        return;
    void* attributes = copylist(getattributes(label));
    if (!attributes)
        attributes = newlist();
    change(attributes, nohyphens(0));
    setattributes(label, attributes);
    unreflist(attributes);
}

// Runs as a label enters a window, as GTK builds a message box, before the box is first sized. A
// message box wraps its text at blanks only, and a long name (a file's path) has none: the box
// would grow as wide as the name, beyond the screen. Its labels may break such a name between
// letters, without a hyphen.
int onlabelplaced(void*, unsigned count, const void* values, void*) {
    static const auto getobject = gtkfunction<GetObject>("g_value_get_object");
    static const auto isa = gtkfunction<IsA>("g_type_check_instance_is_a");
    static const auto messagedialog = gtkfunction<TypeFunction>("gtk_message_dialog_get_type");
    static const auto labeltype = gtkfunction<TypeFunction>("gtk_label_get_type");
    static const auto toplevel = gtkfunction<GetToplevel>("gtk_widget_get_toplevel");
    static const auto wrapmode = gtkfunction<SetWrapMode>("gtk_label_set_line_wrap_mode");
    void* label = count > 0 ? getobject(values) : nullptr;
    constexpr int kWrapWordChar = 2; // PANGO_WRAP_WORD_CHAR
    // The signal is every widget's.
    if (label && isa(label, labeltype()) && isa(toplevel(label), messagedialog())) {
        wrapmode(label, kWrapWordChar);
        keepwithouthyphens(label);
    }
    return 1; // stay installed
}

// Installs the hook once, before the first message box is built.
void wraplongnames() {
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    for (const char* name :
         {"g_value_get_object", "g_type_check_instance_is_a", "gtk_message_dialog_get_type",
          "gtk_widget_get_toplevel", "gtk_label_set_line_wrap_mode", "gtk_label_get_attributes",
          "gtk_label_set_attributes", "pango_attr_list_copy", "pango_attr_list_new",
          "pango_attr_list_unref", "pango_attr_list_change"})
        if (!gtkfunction<void*>(name)) {
            reporthookfailure("long names in message boxes",
                              wxString::Format(wxT("GTK's function %s was not found"), name));
            return;
        }
    const auto lookup = gtkfunction<Lookup>("g_signal_lookup");
    const auto labeltype = gtkfunction<TypeFunction>("gtk_label_get_type");
    const auto addhook = gtkfunction<AddHook>("g_signal_add_emission_hook");
    const unsigned signal = lookup && labeltype ? lookup("hierarchy-changed", labeltype()) : 0;
    if (signal == 0 || !addhook) {
        reporthookfailure("long names in message boxes",
                          wxT("GTK's labels have no signal \"hierarchy-changed\""));
        return;
    }
    addhook(signal, 0, onlabelplaced, nullptr, nullptr);
}
#endif

} // namespace

int DialogLabels::Enter(wxDialog* dialog) {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
#ifdef __WXGTK__
        wraplongnames();
#endif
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
        // A choice the library asks (the type of a new document in multi-window mode) is realized
        // at its own size, as our dialogs are: at the few pixels wx realizes it at otherwise, its
        // list is laid out smaller than its scroll bar (a Gtk-CRITICAL).
        if (dynamic_cast<wxAnyChoiceDialog*>(dialog))
            preparefirstshow(dialog);
    }
    return wxID_NONE;
}

void DialogLabels::Exit(wxDialog*) {}

int ShownWindowLabels::FilterEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown())
        return Event_Skip;
    auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (!window || !labelcancelbuttons(window))
        return Event_Skip;
    // The window was fitted to the toolkit's label; ours may be longer.
    if (wxSizer* sizer = window->GetSizer()) {
        const wxSize need = sizer->GetMinSize();
        const wxSize has = window->GetClientSize();
        if (need.x > has.x || need.y > has.y)
            window->SetClientSize(std::max(need.x, has.x), std::max(need.y, has.y));
    }
    window->Layout();
    return Event_Skip;
}
