#include "resources.h"

#include "tipbitmaps.h"

// Every picture is an XPM drawing in resources/bitmaps, named after the resource; the tip
// pictures are drawn at build time.
// clang-format off
#include "arrow_down.xpm"
#include "arrow_down_disabled.xpm"
#include "arrow_down_focus.xpm"
#include "arrow_down_selected.xpm"
#include "arrow_up.xpm"
#include "arrow_up_disabled.xpm"
#include "arrow_up_focus.xpm"
#include "arrow_up_selected.xpm"
#include "choice.xpm"
#include "choice_mono.xpm"
#include "copy.xpm"
#include "copy_mono.xpm"
#include "copyandquit.xpm"
#include "copysize.xpm"
#include "cut.xpm"
#include "cut_mono.xpm"
#include "disthor.xpm"
#include "disthor_mono.xpm"
#include "disthorgreen.xpm"
#include "disthorgreen_mono.xpm"
#include "exit.xpm"
#include "fussball.xpm"
#include "fussball2.xpm"
#include "gauge.xpm"
#include "gauge_mono.xpm"
#include "greencopywdth.xpm"
#include "greencopywdth_mono.xpm"
#include "links.xpm"
#include "linksdisabled.xpm"
#include "linksdoppelt.xpm"
#include "linksdoppeltdisabled.xpm"
#include "linksdoppeltfocus.xpm"
#include "linksdoppeltselected.xpm"
#include "linksdoppeltwinsel.xpm"
#include "linksfocus.xpm"
#include "linksselected.xpm"
#include "linkswinsel.xpm"
#include "rechts.xpm"
#include "rechtsdisabled.xpm"
#include "rechtsdoppelt.xpm"
#include "rechtsdoppeltdisabled.xpm"
#include "rechtsdoppeltfocus.xpm"
#include "rechtsdoppeltselected.xpm"
#include "rechtsdoppeltwinsel.xpm"
#include "rechtsfocus.xpm"
#include "rechtsselected.xpm"
#include "rechtswinsel.xpm"
#include "new.xpm"
#include "northendlightblue.xpm"
#include "northendlightblue_mono.xpm"
#include "northlightblue.xpm"
#include "northlightblue_mono.xpm"
#include "notepad.xpm"
#include "open.xpm"
#include "paste.xpm"
#include "paste_mono.xpm"
#include "playgreen.xpm"
#include "playgreen_mono.xpm"
#include "pointsred.xpm"
#include "pointsred_mono.xpm"
#include "preview.xpm"
#include "preview_mono.xpm"
#include "print.xpm"
#include "print_mono.xpm"
#include "radio.xpm"
#include "radio_mono.xpm"
#include "redcenter.xpm"
#include "redcenter_mono.xpm"
#include "redeast.xpm"
#include "redeast_mono.xpm"
#include "redo.xpm"
#include "save.xpm"
#include "save_mono.xpm"
#include "smiley.xpm"
#include "southendlightblue.xpm"
#include "southendlightblue_mono.xpm"
#include "southlightblue.xpm"
#include "southlightblue_mono.xpm"
#include "stop.xpm"
#include "stop_mono.xpm"
#include "ticket.xpm"
#include "undo.xpm"
#include "wbackblue.xpm"
#include "wbackblue_mono.xpm"
#include "wbkdel.xpm"
#include "wbkdel_mono.xpm"
#include "wforwardblue.xpm"
#include "wforwardblue_mono.xpm"
#include "woptions.xpm"
#include "woptions_mono.xpm"
// The tools of the format editor.
#include "disthorgreenhorizontal.xpm"
#include "emdefault.xpm"
#include "emedit.xpm"
#include "insert.xpm"
#include "numbersign.xpm"
#include "prozent.xpm"
#include "sides.xpm"
#include "spacelines.xpm"
#include "spacematches.xpm"
#include "wupdowngreen.xpm"
#include "x.xpm"
#include "x2i.xpm"
#include "xx.xpm"
// clang-format on

namespace {

struct NamedPicture {
    const char* name;
    const char* const* xpm;
};

const NamedPicture g_apictures[] = {
    {"arrow_down", arrow_down_xpm},
    {"arrow_down_disabled", arrow_down_disabled_xpm},
    {"arrow_down_focus", arrow_down_focus_xpm},
    {"arrow_down_selected", arrow_down_selected_xpm},
    {"arrow_up", arrow_up_xpm},
    {"arrow_up_disabled", arrow_up_disabled_xpm},
    {"arrow_up_focus", arrow_up_focus_xpm},
    {"arrow_up_selected", arrow_up_selected_xpm},
    {"choice", choice_xpm},
    {"choice_mono", choice_mono_xpm},
    {"copy", copy_xpm},
    {"copy_mono", copy_mono_xpm},
    {"copyandquit", copyandquit_xpm},
    {"copysize", copysize_xpm},
    {"cut", cut_xpm},
    {"cut_mono", cut_mono_xpm},
    {"disthor", disthor_xpm},
    {"disthor_mono", disthor_mono_xpm},
    {"disthorgreen", disthorgreen_xpm},
    {"disthorgreen_mono", disthorgreen_mono_xpm},
    {"exit", exit_xpm},
    {"fussball", fussball_xpm},
    {"fussball2", fussball2_xpm},
    {"gauge", gauge_xpm},
    {"gauge_mono", gauge_mono_xpm},
    {"greencopywdth", greencopywdth_xpm},
    {"greencopywdth_mono", greencopywdth_mono_xpm},
    {"links", links_xpm},
    {"linksdisabled", linksdisabled_xpm},
    {"linksdoppelt", linksdoppelt_xpm},
    {"linksdoppeltdisabled", linksdoppeltdisabled_xpm},
    {"linksdoppeltfocus", linksdoppeltfocus_xpm},
    {"linksdoppeltselected", linksdoppeltselected_xpm},
    {"linksdoppeltwinsel", linksdoppeltwinsel_xpm},
    {"linksfocus", linksfocus_xpm},
    {"linksselected", linksselected_xpm},
    {"linkswinsel", linkswinsel_xpm},
    {"rechts", rechts_xpm},
    {"rechtsdisabled", rechtsdisabled_xpm},
    {"rechtsdoppelt", rechtsdoppelt_xpm},
    {"rechtsdoppeltdisabled", rechtsdoppeltdisabled_xpm},
    {"rechtsdoppeltfocus", rechtsdoppeltfocus_xpm},
    {"rechtsdoppeltselected", rechtsdoppeltselected_xpm},
    {"rechtsdoppeltwinsel", rechtsdoppeltwinsel_xpm},
    {"rechtsfocus", rechtsfocus_xpm},
    {"rechtsselected", rechtsselected_xpm},
    {"rechtswinsel", rechtswinsel_xpm},
    {"new", new_xpm},
    {"northendlightblue", northendlightblue_xpm},
    {"northendlightblue_mono", northendlightblue_mono_xpm},
    {"northlightblue", northlightblue_xpm},
    {"northlightblue_mono", northlightblue_mono_xpm},
    {"notepad", notepad_xpm},
    {"open", open_xpm},
    {"paste", paste_xpm},
    {"paste_mono", paste_mono_xpm},
    {"playgreen", playgreen_xpm},
    {"playgreen_mono", playgreen_mono_xpm},
    {"pointsred", pointsred_xpm},
    {"pointsred_mono", pointsred_mono_xpm},
    {"preview", preview_xpm},
    {"preview_mono", preview_mono_xpm},
    {"print", print_xpm},
    {"print_mono", print_mono_xpm},
    {"radio", radio_xpm},
    {"radio_mono", radio_mono_xpm},
    {"redcenter", redcenter_xpm},
    {"redcenter_mono", redcenter_mono_xpm},
    {"redeast", redeast_xpm},
    {"redeast_mono", redeast_mono_xpm},
    {"redo", redo_xpm},
    {"save", save_xpm},
    {"save_mono", save_mono_xpm},
    {"smiley", smiley_xpm},
    {"southendlightblue", southendlightblue_xpm},
    {"southendlightblue_mono", southendlightblue_mono_xpm},
    {"southlightblue", southlightblue_xpm},
    {"southlightblue_mono", southlightblue_mono_xpm},
    {"stop", stop_xpm},
    {"stop_mono", stop_mono_xpm},
    {"ticket", ticket_xpm},
    {"undo", undo_xpm},
    {"wbackblue", wbackblue_xpm},
    {"wbackblue_mono", wbackblue_mono_xpm},
    {"wbkdel", wbkdel_xpm},
    {"wbkdel_mono", wbkdel_mono_xpm},
    {"wforwardblue", wforwardblue_xpm},
    {"wforwardblue_mono", wforwardblue_mono_xpm},
    {"woptions", woptions_xpm},
    {"woptions_mono", woptions_mono_xpm},
    {"disthorgreenhorizontal", disthorgreenhorizontal_xpm},
    {"emdefault", emdefault_xpm},
    {"emedit", emedit_xpm},
    {"insert", insert_xpm},
    {"numbersign", numbersign_xpm},
    {"prozent", prozent_xpm},
    {"sides", sides_xpm},
    {"spacelines", spacelines_xpm},
    {"spacematches", spacematches_xpm},
    {"wupdowngreen", wupdowngreen_xpm},
    {"x", x_xpm},
    {"x2i", x2i_xpm},
    {"xx", xx_xpm},
};

const char* const* findpicture(const wxString& name) {
    for (const NamedPicture& picture : g_apictures)
        if (name == picture.name)
            return picture.xpm;
    for (const NamedTipPicture& picture : g_aTipPictures)
        if (name == picture.name)
            return picture.xpm;
    return nullptr;
}

} // namespace

wxBitmap getresourcebitmap(const wxString& name) {
    const char* const* xpm = findpicture(name);
    return xpm ? wxBitmap(xpm) : wxBitmap();
}

wxIcon getresourceicon(const wxString& name) {
    wxIcon icon;
    const wxBitmap bitmap = getresourcebitmap(name);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}
