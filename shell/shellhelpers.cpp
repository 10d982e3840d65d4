#include "shellhelpers.h"
#include "commandids.h"

#include "cmnapp.h"
#include "firstshow.h"
#include "framemanager.h"
#include "leastsize.h"
#include "menukeys.h"
#include "singlechoicedialog.h"

#include <wx/choicdlg.h>
#include <wx/control.h>
#include <wx/dc.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <map>
#include <new>
#include <utility>

wxMenu* global_pMenu = nullptr;
wxToolBar* global_pToolBar = nullptr;
int global_iCtToolBarPos = 0;

namespace {

// "Show bitmaps in menus" as it was at start-up; off without an application object.
bool bitmapsinmenus() {
    CmnApp* app = getcmnapp();
    return app && app->options().bShowBitmapsInMenusActive;
}

void addtool(int id, const wxString& label, const wxString& longhelp, const wxBitmap& bitmap) {
    if (!bitmap.IsOk() || !global_pToolBar)
        return;
    // A tool tip shows the label as a menu would, without its mnemonic mark.
    global_pToolBar->AddTool(id, wxString(), bitmap, wxNullBitmap, wxITEM_NORMAL,
                             wxStripMenuCodes(label), wxT(" ") + longhelp);
    ++global_iCtToolBarPos;
}

void replaceall(wxString& text, const wchar_t* const* words, size_t count) {
    for (size_t i = 0; i < count; ++i)
        text.Replace(words[i], wxGetTranslation(words[i]));
}

// The keys of the help texts that GTK names in its menus, as X key symbols.
unsigned keysymbol(const wxString& key) {
    static const struct {
        const wchar_t* name;
        unsigned symbol;
    } named[] = {{L"Del", 0xffff},  {L"PgDn", 0xff56}, {L"PgUp", 0xff55}, {L"End", 0xff57},
                 {L"Home", 0xff50}, {L"Space", 0x20},  {L"Esc", 0xff1b}};
    for (const auto& entry : named)
        if (key == entry.name)
            return entry.symbol;
    long number = 0;
    if (key.length() >= 2 && key[0] == wxT('F') && key.Mid(1).ToLong(&number) && number >= 1 &&
        number <= 12)
        return 0xffbe + static_cast<unsigned>(number - 1);
    // A letter or digit is its own symbol, as the menus show it: upper case.
    if (key.length() == 1 && (wxIsupper(key[0]) || wxIsdigit(key[0])) && key[0] < 0x80)
        return static_cast<unsigned>(key[0]);
    return 0;
}

// One shortcut of a help text ("Alt+Ctrl+1", "Shift+Del", "Ctrl+\"+\"") in the menus' words;
// what GTK cannot name is left to the catalog.
wxString menushortcut(const wxString& shortcut, bool extra) {
    static const struct {
        const wchar_t* word;
        int modifier;
    } words[] = {{L"Ctrl+", wxMOD_CONTROL}, {L"Alt+", wxMOD_ALT}, {L"Shift+", wxMOD_SHIFT}};
    wxString key = shortcut;
    int modifiers = 0;
    for (bool found = true; found;) {
        found = false;
        for (const auto& entry : words)
            if (key.StartsWith(entry.word, &key)) {
                modifiers |= entry.modifier;
                found = true;
            }
    }
    if (const unsigned symbol = keysymbol(key)) {
        const wxString label = menukeylabel(symbol, modifiers);
        if (!label.empty())
            return label;
    }
    wxString rest = key;
    if (extra)
        translatemodifiersextra(rest);
    if (modifiers == 0)
        return rest;
    wxString prefix = menukeylabel(0, modifiers);
    if (prefix.empty()) {
        prefix = shortcut.Left(shortcut.length() - key.length());
        translatemodifiers(prefix);
    }
    return prefix + rest;
}

} // namespace

wxString menukeys(const wxString& shownaccel, bool extra) {
    // " (Ctrl+X, Shift+Del)": each shortcut between the brackets on its own.
    wxString inner;
    if (!shownaccel.StartsWith(wxT(" ("), &inner) || !inner.EndsWith(wxT(")"), &inner)) {
        wxString text = shownaccel;
        translatemodifiers(text);
        if (extra)
            translatemodifiersextra(text);
        return text;
    }
    wxString text = wxT(" (");
    size_t start = 0;
    for (;;) {
        const size_t comma = inner.find(wxT(", "), start);
        text << menushortcut(
            inner.substr(start, comma == wxString::npos ? wxString::npos : comma - start), extra);
        if (comma == wxString::npos)
            break;
        text << wxT(", ");
        start = comma + 2;
    }
    return text + wxT(")");
}

wxMenu* setmenu(wxMenu* menu) {
    global_pMenu = menu;
    return menu;
}

wxToolBar* createbars(wxFrame* frame, int fields) {
    global_iCtToolBarPos = 0;
    // Before the tool bar exists: its first layout must not happen at the 2 x 1 pixels at which
    // wx would otherwise realize the frame.
    preparefirstshow(frame);
    global_pToolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_DOCKABLE | wxNO_BORDER,
                                           ID_TOOLBAR, wxT("toolbar"));
    if (global_pToolBar && fields != 0) {
        wxStatusBar* bar = new wxStatusBar(frame, wxID_ANY, wxSTB_DEFAULT_STYLE, wxT("statusBar"));
        frame->SetStatusBar(bar);
        bar->SetFieldsCount(fields);
    }
    return global_pToolBar;
}

wxMenuItem* setmenuitem(int id, const wxString& label, const wxString& modifier,
                        const wxString& key, const wxString& help, const wxString& shownaccel,
                        const wxBitmap& bitmap, const wxBitmap& bitmap2, wxItemKind kind) {
    return setmenuitemex(id, label, modifier, key, help, shownaccel, false, bitmap, bitmap2, kind);
}

wxMenuItem* setmenuitemex(int id, const wxString& label, const wxString& modifier,
                          const wxString& key, const wxString& help, const wxString& shownaccel,
                          bool extra, const wxBitmap& bitmap, const wxBitmap& bitmap2,
                          wxItemKind kind) {
    // The status bar names the keys as the menu beside it does, and shows one line: a help text
    // broken for a dialog would stop mid-sentence.
    wxString helptext = help + menukeys(shownaccel, extra);
    helptext.Replace(wxT("\n"), wxT(" "));
    wxString text = label;
    if (!modifier.empty() || !key.empty())
        text << wxT('\t') << modifier << key;
    wxMenuItem* item = new wxMenuItem(global_pMenu, id, text, helptext, kind);
    // GTK menus draw one picture per item; the unchecked twin has no place there.
    (void)bitmap2;
    if (bitmapsinmenus() && kind == wxITEM_NORMAL && bitmap.IsOk())
        item->SetBitmap(bitmap);
    global_pMenu->Append(item);
    addtool(id, label, helptext, bitmap);
    return item;
}

void settoolitem(int id, const wxString& label, const wxString& help, const wxString& shownaccel,
                 const wxBitmap& bitmap) {
    wxString helptext = help + menukeys(shownaccel, false);
    helptext.Replace(wxT("\n"), wxT(" "));
    addtool(id, label, helptext, bitmap);
}

void inserttoolseparator(bool inmenu) {
    if (global_pToolBar) {
        global_pToolBar->InsertSeparator(global_iCtToolBarPos);
        ++global_iCtToolBarPos;
    }
    if (inmenu && global_pMenu)
        global_pMenu->AppendSeparator();
}

void realizetoolbar() {
    if (global_pToolBar)
        global_pToolBar->Realize();
}

void translatemodifiers(wxString& text) {
    static const wchar_t* const words[] = {wxTRANSLATE(L"Ctrl+"), wxTRANSLATE(L"Alt+"),
                                           wxTRANSLATE(L"Shift+")};
    replaceall(text, words, WXSIZEOF(words));
}

void translatemodifiersextra(wxString& text) {
    static const wchar_t* const words[] = {wxTRANSLATE(L"Del"),
                                           wxTRANSLATE(L"Select"),
                                           wxTRANSLATE(L"PgDn"),
                                           wxTRANSLATE(L"PgUp"),
                                           wxTRANSLATE(L"End"),
                                           wxTRANSLATE(L"Home"),
                                           wxTRANSLATE(L"Space"),
                                           wxTRANSLATE(L"right arrow key"),
                                           wxTRANSLATE(L"down arrow key"),
                                           wxTRANSLATE(L"left arrow key"),
                                           wxTRANSLATE(L"up arrow key")};
    replaceall(text, words, WXSIZEOF(words));
}

bool processcommand(wxFrame* frame, int id) {
    if (id == 0 || !frame)
        return false;
    wxMenuBar* bar = frame->GetMenuBar();
    if (!bar)
        return false;
    wxMenuItem* item = bar->FindItem(id);
    if (!item)
        return false;
    // Enabling follows the present state only after the update handlers ran.
    bar->UpdateMenus();
    if (!item->IsEnabled())
        return false;
    return frame->ProcessCommand(id);
}

void putframetofront(wxTopLevelWindow* window) {
    if (!window)
        return;
    window->Raise();
    if (window->IsIconized())
        window->Iconize(false);
}

namespace {

void fitwithin(wxTopLevelWindow* window, const wxSize& content, bool move) {
    const wxRect area = workarea(window);
    window->SetClientSize(reachableclientsize(window, content));
    if (!move)
        return;
    window->SetSize(withinarea(wxRect(window->GetPosition(), window->GetSize()), area));
}

} // namespace

void fitwindowtocontent(wxTopLevelWindow* window, const wxSize& content) {
    fitwhenrestored(window, [window, content] { fitwithin(window, content, true); });
}

void sizetocontent(wxTopLevelWindow* window, const wxSize& content) {
    fitwhenrestored(window, [window, content] { fitwithin(window, content, window->IsShown()); });
}

namespace {

// A fit waiting for its minimized window.
struct WaitingFit {
    std::function<void()> fit;
    // A fit that may shrink the window was asked for (fitframetocontent): it outweighs one that
    // only grows it.
    bool whole = false;
};

// The fits waiting for their minimized windows; a window is here from its first such fit to its
// end, with no fit once its last one ran.
std::map<wxTopLevelWindow*, WaitingFit>& waitingfits() {
    static std::map<wxTopLevelWindow*, WaitingFit> fits;
    return fits;
}

// The waiting fit of the minimized window, which runs once the window is restored.
WaitingFit& waitingfit(wxTopLevelWindow* window) {
    const auto [at, first] = waitingfits().try_emplace(window);
    if (!first)
        return at->second;
    window->Bind(wxEVT_ICONIZE, [window](wxIconizeEvent& event) {
        event.Skip();
        const auto waiting = waitingfits().find(window);
        if (event.IsIconized() || waiting == waitingfits().end() || !waiting->second.fit)
            return;
        const std::function<void()> due = std::move(waiting->second.fit);
        waiting->second.fit = nullptr;
        due();
    });
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == window)
            waitingfits().erase(window);
    });
    return at->second;
}

} // namespace

void fitwhenrestored(wxTopLevelWindow* window, std::function<void()> fit) {
    if (!window)
        return;
    if (!window->IsIconized()) {
        fit();
        return;
    }
    waitingfit(window).fit = std::move(fit);
}

void fitframetocontent(wxFrame* frame, bool onlygrow) {
    if (!frame)
        return;
    if (frame->IsIconized()) {
        WaitingFit& waiting = waitingfit(frame);
        waiting.whole = waiting.whole || !onlygrow;
        waiting.fit = [frame] {
            const bool whole = std::exchange(waitingfits()[frame].whole, false);
            fitframetocontent(frame, !whole);
        };
        return;
    }
    // The least size follows the content first: held at an earlier, larger content, it would
    // keep the window from shrinking with it.
    frame->Layout();
    const wxSize client = frame->GetClientSize();
    wxSize size = reachableclientsize(frame, leastclientsize(frame));
    if (onlygrow)
        size.IncTo(client);
    if (size == client)
        return;
    sizetocontent(frame, size);
    frame->Layout();
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->setzoomsize(frame);
}

int getsinglechoiceindex(const wxString& message, const wxString& caption, const wxString& label,
                         int n, const wxString* choices, wxWindow* parent, int selection,
                         long style) {
    SingleChoiceDialog* dialog =
        new (std::nothrow) SingleChoiceDialog(parent, message, caption, label, n, choices, style);
    if (!dialog) {
        wxMessageBox(_("Error creating wxSingleChoiceDialog"), _("Message"), wxOK, parent);
        return -1;
    }
    dialog->setselection(selection);
    // Realized at its own size: GTK would first lay its list out at two pixels.
    preparefirstshow(dialog);
    const int chosen = dialog->ShowModal() == wxID_OK ? dialog->getselection() : -1;
    dialog->Destroy();
    return chosen;
}

int getshift(wxKeyEvent& event, int withmeta) {
    int code = 0;
    if (event.ShiftDown())
        code |= 0x300;
    if (event.ControlDown())
        code |= 0x400;
    if (event.AltDown())
        code |= 0x800;
    if (event.MetaDown() && withmeta != 0)
        code |= 0x1000;
    return code;
}

void setwindowlabelwithmaxlength(wxControl* control, const wxString& text) {
    const int limit = control->GetSize().GetWidth();
    // The text is cut as written and escaped only where it is set, so that a cut never leaves
    // an "&" that would mark the next character, or half of an escaped pair.
    wxString label = text;
    control->SetLabelText(label);
    control->SetSize(limit, control->GetSize().GetHeight());
    for (;;) {
        control->InvalidateBestSize();
        const int best = control->GetBestSize().GetWidth();
        if (best <= limit || label.empty())
            break;
        // Large steps while far too long, single characters near the fit.
        size_t cut = static_cast<size_t>((best - limit) / 12);
        if (cut < 1 || cut > label.length())
            cut = 1;
        label.RemoveLast(cut);
        control->SetLabelText(label);
    }
}

wxString menulabeltext(const wxString& text) {
    // A tab would start the item's shortcut.
    wxString label = wxControl::EscapeMnemonics(text);
    label.Replace(wxT("\t"), wxT(" "));
    return label;
}

wxString shortenstring(wxDC* dc, const wxString& text, int width) {
    if (!dc || dc->GetTextExtent(text).GetWidth() <= width)
        return text;
    const wxString dots = wxT("...");
    wxString cut = text;
    for (;;) {
        const int extent = dc->GetTextExtent(cut + dots).GetWidth();
        if (extent <= width || cut.empty())
            break;
        // Large steps while far too long, single characters near the fit.
        size_t count = static_cast<size_t>((extent - width) / 12);
        if (count < 1 || count > cut.length())
            count = 1;
        cut.RemoveLast(count);
    }
    return cut + dots;
}
