/*
 * Builds the settings window as a frame holding a notebook of four pages, sizes that window from
 * what the pages report, and writes edits back into the application's option set. Each page copies
 * its options into working values when it is built. Its controls edit those values through
 * updatechangemarks. apply writes back only what differs and then sets the notebook's m_bChanged
 * flag. commit refreshes the tool windows, relabels the display page and has the document manager
 * apply the display settings. The check box pages share CheckBoxesPanel, which pairs each box with
 * its working bool in creation order; default tables and bit loops depend on that order.
 */
#include "preferences.h"
#include "commandids.h"

#include "cmnapp.h"
#include "docmanager.h"
#include "mainframe.h"
#include "radiobox.h"
#include "resources.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The live option set shared by every page: constructors read from it and apply methods write
// straight into it.
AppOptions& appoptions() {
    return getcmnapp()->options();
}

PoolsDocumentManager* poolsdocumentmanager() {
    CmnApp* app = getcmnapp();
    // Null when there is no application or its manager is not a PoolsDocumentManager, so every
    // caller here tests the result first.
    return app ? dynamic_cast<PoolsDocumentManager*>(app->getdocmanager()) : nullptr;
}

// A text with its tip tokens in the notation of new documents.
wxString intipnotation(const wxString& text) {
    // Translation comes before replacement, so the tokens replaced are those in the translated
    // text.
    wxString result = wxGetTranslation(text);
    replace102(result, appoptions().iNotation, true);
    return result;
}

wxString restartnote() {
    // The " *)" marks in the general and calculation labels refer to this note.
    return _("*) Please restart the application to apply the selected options!");
}

// The symbols of the preview's columns, in the order of the tip bitmaps' names.
constexpr int aiBmpTipOrder[13] = {0, 8, 1, 6, 7, 9, 11, 2, 10, 12, 3, 4, 5};

// The application's tip bitmap: index 65 x style + 13 x variant + symbol. A bitmap the program
// does not carry is an empty picture, never a failure.
wxBitmap tipbitmap(int style, int variant, int symbol) {
    // Indexed by symbol 0 to 12; the preview passes aiBmpTipOrder[c] here, not the column c
    // itself.
    static const wchar_t* const symbols[13] = {L"1", L"x", L"2", L"a", L"b", L"c", L"0",
                                               L"n", L"3", L"4", L"5", L"6", L"7"};
    static const wchar_t* const variants[5] = {L"", L"c", L"w", L"i", L"j"};
    wxString name = wxT("tip");
    // Example: style 0, variant 1, symbol 8 gives "tip" + "3" + "c" + "v" = "tip3cv"; any style
    // other than 0 drops the trailing "v".
    name << symbols[symbol] << variants[variant] << (style == 0 ? wxT("v") : wxT(""));
    const wxBitmap bitmap = getresourcebitmap(name);
    // An invalid bitmap becomes wxNullBitmap, so its preview cell is left blank.
    return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxString stylename(int style) {
    // Any style other than 1 is named Summer, which matches the constructor's folding of
    // iColourStyle to 0 or 1.
    return style == 1 ? _("Style 'Autumn'") : _("Style 'Summer'");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Notebook and frame

PreferencesNotebook::PreferencesNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : PanelNotebook(parent, id, pos, size, style, name) {
    // Pages are added in display order; only the display page is kept in a member, because commit
    // must relabel it.
    auto* general = new GeneralSettingsPanel(this);
    AddPage(general, _("General Settings"), true);
    auto* calculation = new CalculationSettingsPanel(this);
    AddPage(calculation, _("Calculation Settings"));
    auto* view = new ViewSettingsPanel(this);
    AddPage(view, _("View"));
    m_pDisplayPage = new DisplaySettingsPanel(this);
    AddPage(m_pDisplayPage, _("Display"));

    // The general page's first button height is the unit added into every height requirement
    // below.
    const int okheight = general->getbutton(0)->GetSize().GetHeight();
    // Each require keeps the larger value. With okheight 25 the heights are 355, the view's
    // colours bottom plus 130, and 400, so the 400 floor wins unless that bottom exceeds 270.
    require(general->getnotewidth() + 40, okheight + 330);
    require(view->getrowwidth() + 40, view->getcoloursbottom() + okheight + 105);
    require(0, okheight + 375);
    // Falls back to the size passed in for any dimension that no requirement raised above zero.
    if (m_iRequiredWidth == 0)
        m_iRequiredWidth = size.GetWidth();
    if (m_iRequiredHeight == 0)
        m_iRequiredHeight = size.GetHeight();
    // The pages' own sizers know what the platform's fonts need; the window is no smaller.
    const wxSize best = GetBestSize();
    // Resizing happens only when the parent is a top-level window; each dimension takes the larger
    // of the requirement and the sizers' best size.
    if (wxWindow* frame = GetParent())
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(frame))
            sizetocontent(top, wxSize(std::max(m_iRequiredWidth, best.GetWidth()),
                                      std::max(m_iRequiredHeight, best.GetHeight())));

    // Selection and focus return to the general page after all pages exist.
    SetSelection(0);
    general->SetFocus();
    general->updatebuttons(true);
    // Called after sizetocontent, so the size it records is the one just set.
    rememberframesize();
    layoutpages();
}

// Requirements only grow; a zero argument leaves that dimension as it was.
void PreferencesNotebook::require(int width, int height) {
    m_iRequiredWidth = std::max(m_iRequiredWidth, width);
    m_iRequiredHeight = std::max(m_iRequiredHeight, height);
}

void PreferencesNotebook::logchange() {
    logmessage(wxT("%s"), _("Settings changed"));
}

void PreferencesNotebook::commit() {
    // The parent's id is passed when there is a parent, otherwise ID_MOREOPTIONSFRAME.
    if (MainFrame* main = GetMainFrame())
        main->refreshtoolwindows(GetParent() ? GetParent()->GetId() : ID_MOREOPTIONSFRAME);
    // The display page's last label depends on bReprFavourites, so it is relabelled after the view
    // page may have changed that option.
    if (m_pDisplayPage)
        m_pDisplayPage->reload();
    if (PoolsDocumentManager* manager = poolsdocumentmanager())
        manager->applydisplaysettings();
}

MoreOptionsFrame::MoreOptionsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size)
    : MyNotebookFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, wxT("MyNotebookFrame")) {
    // The notebook gets the frame's size, which its constructor uses as the fallback size.
    m_pNotebook = new PreferencesNotebook(this, wxID_ANY, wxDefaultPosition, size, wxCLIP_CHILDREN,
                                          wxT("notebook"));
    SetIcon(getresourceicon(wxT("fussball2")));
}

void MoreOptionsFrame::showhelp() {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(wxT("More Options"));
}

void MoreOptionsFrame::onclosing() {
    // The main frame's pointer is cleared only if it still points at this frame, so a different
    // options frame stays registered.
    if (MainFrame* main = GetMainFrame(); main && main->m_pMoreOptionsFrame == this)
        main->m_pMoreOptionsFrame = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pages of check boxes

wxCheckBox* CheckBoxesPanel::addcheckbox(wxWindowID id, const wxString& label, bool* working,
                                         bool labelled) {
    // Each box gets 20 px side margins and a 2 px gap below it.
    auto* box = new wxCheckBox(this, id, label, wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, wxT("check"));
    contentsizer()->Add(box, 0, wxLEFT | wxRIGHT, 20);
    contentsizer()->AddSpacer(2);
    // Pushed in call order, so an index into m_aBoxes is the box's creation order; the working
    // pointer must outlive the page.
    m_aBoxes.push_back({box, working});
    if (labelled)
        addlabelledcontrol(box);
    return box;
}

void CheckBoxesPanel::setboxes() {
    // Needs every working value filled before the call; the constructors call it after all their
    // boxes are added.
    for (const Box& box : m_aBoxes)
        box.control->SetValue(*box.working);
}

void CheckBoxesPanel::updatechangemarks(int rebuilt) {
    // If any box differs from its working value, all working values are copied from the boxes. A
    // non-zero rebuilt only refreshes and does not mark the pages changed.
    const bool differs = std::any_of(m_aBoxes.begin(), m_aBoxes.end(), [](const Box& box) {
        return box.control->GetValue() != *box.working;
    });
    if (differs) {
        for (const Box& box : m_aBoxes)
            *box.working = box.control->GetValue();
        Refresh();
        if (rebuilt == 0)
            markallpageschanged();
    } else if (rebuilt != 0) {
        Refresh();
    }
}

GeneralSettingsPanel::GeneralSettingsPanel(PanelNotebook* parent)
    : CheckBoxesPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel")) {
    const AppOptions& o = appoptions();
    // Working index equals box order: menus, decimal comma, export, multiwindow, conditions,
    // compliance; setdefaults' table uses the same order.
    m_abWorking[0] = o.bShowBitmapsInMenus;
    m_abWorking[1] = o.bDecimalComma;
    m_abWorking[2] = o.bExportSortedByTips;
    m_abWorking[3] = o.bMultiWindow;
    m_abWorking[4] = o.bConditionsByNumbers;
    m_abWorking[5] = o.bComplianceImmediately;

    wxBoxSizer* content = contentsizer();
    content->AddSpacer(26);
    addcheckbox(ID_PREF_MENUBITMAPS, _("Show bitmaps in menus. *)"), &m_abWorking[0], true);
    addcheckbox(ID_PREF_DECIMALCOMMA, _("Comma instead of Decimal Point"), &m_abWorking[1], true);
    // Kept so reload can relabel it when the tip notation changes.
    m_pExportBox =
        addcheckbox(ID_PREF_EXPORTSORTED,
                    intipnotation(wxTRANSLATE("Export to text files: Always sort by ?1?-?X?-?2?.")),
                    &m_abWorking[2], true);
    addcheckbox(ID_PREF_MULTIWINDOW,
                _("Allow to open more than one document at the same time and to edit plain text "
                  "files. *)"),
                &m_abWorking[3], true);
    addcheckbox(ID_PREF_CONDITIONSBYNUMBERS,
                _("Conditions: Specify the number of matches and the probabilities instead of "
                  "the range. *)"),
                &m_abWorking[4], true);
    addcheckbox(ID_PREF_COMPLIANCE,
                _("Conditions and Filter: Show compliance immediately (not only after "
                  "calculation)"),
                &m_abWorking[5], true);
    // Kept so getnotewidth can report the note's width to the notebook's sizing.
    m_pNote = new wxStaticText(this, wxID_ANY, restartnote(), wxDefaultPosition, wxDefaultSize, 0,
                               wxT("staticText"));
    content->Add(m_pNote, 0, wxLEFT | wxRIGHT | wxTOP, 20);
    setboxes();
    finishcreation();
}

int GeneralSettingsPanel::getnotewidth() const {
    return m_pNote->GetBestSize().GetWidth();
}

void GeneralSettingsPanel::reload() {
    m_pExportBox->SetLabel(
        intipnotation(wxTRANSLATE("Export to text files: Always sort by ?1?-?X?-?2?.")));
    updatechangemarks(0);
}

void GeneralSettingsPanel::apply() {
    AppOptions& o = appoptions();
    bool changed = false;
    // These four take effect only through the option set; decimal comma and compliance below also
    // notify other windows.
    if (m_abWorking[0] != o.bShowBitmapsInMenus || m_abWorking[3] != o.bMultiWindow ||
        m_abWorking[4] != o.bConditionsByNumbers || m_abWorking[2] != o.bExportSortedByTips) {
        o.bShowBitmapsInMenus = m_abWorking[0];
        o.bMultiWindow = m_abWorking[3];
        o.bConditionsByNumbers = m_abWorking[4];
        o.bExportSortedByTips = m_abWorking[2];
        changed = true;
    }
    if (m_abWorking[1] != o.bDecimalComma) {
        o.bDecimalComma = m_abWorking[1];
        // The default PDF frame is updated only when it exists and is a DefaultPdfWindow.
        if (MainFrameBase* main = getmainframe_cmn())
            if (auto* pdf = dynamic_cast<DefaultPdfWindow*>(main->m_pDefaultPdfFormatFrame))
                pdf->updatedecimalpoint();
        changed = true;
    }
    if (m_abWorking[5] != o.bComplianceImmediately) {
        o.bComplianceImmediately = m_abWorking[5];
        // Every document is updated so that compliance shows at once under the new setting.
        if (PoolsDocumentManager* manager = poolsdocumentmanager())
            manager->updatealldocuments();
        changed = true;
    }
    if (changed)
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    // The base apply runs whether or not anything changed.
    OptionsPanel::apply();
}

void GeneralSettingsPanel::setdefaults() {
    // Defaults in box order. Only the controls are set; the working values follow when
    // updatechangemarks copies them.
    const bool defaults[6] = {true, false, true, false, false, true};
    for (size_t i = 0; i < m_aBoxes.size(); ++i)
        m_aBoxes[i].control->SetValue(defaults[i]);
}

CalculationSettingsPanel::CalculationSettingsPanel(PanelNotebook* parent)
    : CheckBoxesPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel")) {
    const AppOptions& o = appoptions();
    // Box order: fixed seed, no progress display, pooled without time limit.
    m_abWorking[0] = o.bFixedRandomSeed;
    m_abWorking[1] = o.bNoProgressDisplay;
    m_abWorking[2] = o.bPooledWithoutTimeLimit;

    wxBoxSizer* content = contentsizer();
    content->AddSpacer(26);
    content->Add(new wxStaticText(this, wxID_ANY, _("Options useful only for testing purposes:"),
                                  wxDefaultPosition, wxDefaultSize, 0, wxT("staticText")),
                 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    addcheckbox(ID_PREF_FIXEDSEED,
                _("Reset the random generator to the same value whenever the calculation is "
                  "started. *)"),
                &m_abWorking[0], true);
    addcheckbox(ID_PREF_NOPROGRESS,
                _("Show no progress in the Calculate Window from the beginning."), &m_abWorking[1],
                true);
    addcheckbox(ID_PREF_POOLEDNOLIMIT, _("Pooled Matches: Calculation without time limit."),
                &m_abWorking[2], true);
    content->Add(new wxStaticText(this, wxID_ANY, restartnote(), wxDefaultPosition, wxDefaultSize,
                                  0, wxT("staticText")),
                 0, wxLEFT | wxRIGHT | wxTOP, 20);
    setboxes();
    finishcreation();
}

void CalculationSettingsPanel::reload() {
    updatechangemarks(0);
}

void CalculationSettingsPanel::apply() {
    AppOptions& o = appoptions();
    // All three are written together as soon as any one differs.
    if (m_abWorking[0] != o.bFixedRandomSeed || m_abWorking[1] != o.bNoProgressDisplay ||
        m_abWorking[2] != o.bPooledWithoutTimeLimit) {
        o.bFixedRandomSeed = m_abWorking[0];
        o.bNoProgressDisplay = m_abWorking[1];
        o.bPooledWithoutTimeLimit = m_abWorking[2];
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    }
    OptionsPanel::apply();
}

void CalculationSettingsPanel::setdefaults() {
    // Every testing option defaults to off.
    for (const Box& box : m_aBoxes)
        box.control->SetValue(false);
}

// ---------------------------------------------------------------------------------------------
// View

ViewSettingsPanel::ViewSettingsPanel(PanelNotebook* parent)
    : OptionsPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel")) {
    const AppOptions& o = appoptions();
    // Example: favourites on and colours off give 2 + 0 = 2, the third radio item.
    m_iRepresentation = (o.bReprFavourites ? 2 : 0) + (o.bReprColoured ? 1 : 0);
    // Any stored style other than 1 is shown as style 0.
    m_iColourStyle = o.iColourStyle == 1 ? 1 : 0;

    const wxString representations[4] = {
        _("show tips as &1, X and 2 (102, 1N2, 310, 123)"),
        _("show tips as 1, X and 2 (102, 1N2, 310, 123) with &colours"),
        _("show tips as &favourites, neutrals and outsider"),
        _("show tips as favourites, neutrals and outsider with co&lours")};
    m_pRepresentation =
        new RadioBox(this, wxID_ANY, _("Default &representation of the tips in the main window"),
                     wxDefaultPosition, wxDefaultSize, 4, representations, 1, wxRA_SPECIFY_COLS,
                     wxDefaultValidator, wxT("radioBox"));
    const wxString styles[2] = {_("Style 'Summer'"), _("Style 'Autumn'")};
    m_pColours = new RadioBox(this, wxID_ANY, _("C&olours"), wxDefaultPosition, wxDefaultSize, 2,
                              styles, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, wxT("radioBox"));
    // Made with the longer name, so that either fits.
    const wxString longer =
        stylename(0).length() >= stylename(1).length() ? stylename(0) : stylename(1);
    m_pStyleName = new wxStaticText(this, wxID_ANY, longer, wxDefaultPosition, wxDefaultSize, 0,
                                    wxT("staticText"));
    m_pStyleName->SetMinSize(m_pStyleName->GetBestSize());
    // Rows are variants 0 to 2 and columns follow aiBmpTipOrder; variants 3 and 4 are not
    // previewed.
    auto* grid = new wxGridSizer(3, 13, 0, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 13; ++c) {
            m_apPreview[r][c] = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition,
                                                   wxSize(15, 17), 0, wxT("staticBitmap"));
            m_apPreview[r][c]->SetMinSize(wxSize(15, 17));
            grid->Add(m_apPreview[r][c]);
        }
    auto* preview = new wxBoxSizer(wxVERTICAL);
    preview->Add(m_pStyleName, 0, wxBOTTOM, 2);
    preview->Add(grid);
    // 195 is 13 cells of 15 px; 68 is room for the style name above three 17 px rows.
    preview->SetMinSize(wxSize(195, 68));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pColours, 1, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(15);
    row->Add(preview, 0, wxALIGN_CENTER_VERTICAL);

    wxBoxSizer* content = contentsizer();
    content->Add(m_pRepresentation, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 20);
    content->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 20);

    m_pRepresentation->SetSelection(m_iRepresentation);
    m_pColours->SetSelection(m_iColourStyle);
    drawpreview();
    finishcreation();
}

int ViewSettingsPanel::getrowwidth() const {
    // 210 is the 15 px spacer plus the 195 px preview. Example: colours 150 gives 360,
    // representation 400 wins, and a 200 px style name adds 5, returning 405.
    const int row = m_pColours->GetBestSize().GetWidth() + 210;
    const int widest = std::max(row, m_pRepresentation->GetBestSize().GetWidth());
    return widest + std::max(0, m_pStyleName->GetBestSize().GetWidth() - 195);
}

int ViewSettingsPanel::getcoloursbottom() const {
    // 20 px borders above the representation box and the row; the row is at least the preview's 68
    // px tall.
    return 20 + m_pRepresentation->GetBestSize().GetHeight() + 20 +
           std::max(68, m_pColours->GetBestSize().GetHeight());
}

void ViewSettingsPanel::drawpreview() {
    m_pStyleName->SetLabel(stylename(m_iColourStyle));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 13; ++c)
            m_apPreview[r][c]->SetBitmap(tipbitmap(m_iColourStyle, r, aiBmpTipOrder[c]));
    Refresh();
}

void ViewSettingsPanel::reload() {
    updatechangemarks(0);
}

void ViewSettingsPanel::updatechangemarks(int rebuilt) {
    // The preview is redrawn only when the style changed; a representation change alone just
    // refreshes.
    const int representation = m_pRepresentation->GetSelection();
    const int style = m_pColours->GetSelection();
    if (representation != m_iRepresentation || style != m_iColourStyle) {
        const bool stylechanged = style != m_iColourStyle;
        m_iRepresentation = representation;
        m_iColourStyle = style;
        if (stylechanged)
            drawpreview();
        Refresh();
        if (rebuilt == 0)
            markallpageschanged();
    } else if (rebuilt != 0) {
        Refresh();
    }
}

void ViewSettingsPanel::apply() {
    AppOptions& o = appoptions();
    // The inverse of the constructor: items 2 and 3 mean favourites, and items 1 and 3 mean
    // coloured.
    const bool favourites = m_iRepresentation > 1;
    const bool coloured = m_iRepresentation == 1 || m_iRepresentation == 3;
    if (favourites != o.bReprFavourites || coloured != o.bReprColoured ||
        m_iColourStyle != o.iColourStyle) {
        o.bReprFavourites = favourites;
        o.bReprColoured = coloured;
        o.iColourStyle = m_iColourStyle;
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    }
    OptionsPanel::apply();
}

void ViewSettingsPanel::setdefaults() {
    // Defaults are plain 1/X/2 tips without colours and the Summer style.
    m_pRepresentation->SetSelection(0);
    m_pColours->SetSelection(0);
}

// ---------------------------------------------------------------------------------------------
// Display

DisplaySettingsPanel::DisplaySettingsPanel(PanelNotebook* parent)
    : CheckBoxesPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel")) {
    // Only bits 0 to 9 are read; apply builds its mask from these ten alone, so any higher bit in
    // iDisplay counts as a difference and is cleared.
    const int32_t mask = appoptions().iDisplay;
    for (int bit = 0; bit < 10; ++bit)
        m_abWorking[bit] = (mask >> bit) & 1;

    wxBoxSizer* content = contentsizer();
    content->AddSpacer(26);
    content->Add(new wxStaticText(this, wxID_ANY, _("Contents of the main page:"),
                                  wxDefaultPosition, wxDefaultSize, 0, wxT("staticText")),
                 0, wxLEFT | wxRIGHT, 20);
    content->AddSpacer(6);
    for (int bit = 0; bit < 10; ++bit)
        addcheckbox(wxID_ANY, wxString(), &m_abWorking[bit], true);
    relabel();
    setboxes();
    finishcreation();
}

void DisplaySettingsPanel::relabel() {
    // Boxes 0 to 3 take astrSortCorrectSub and boxes 4 to 8 take pstrAllConds[0] to [4] in tip
    // notation; Layout follows because label widths change.
    for (int bit = 0; bit < 4; ++bit)
        m_aBoxes[bit].control->SetLabel(astrSortCorrectSub[bit]);
    for (int bit = 4; bit < 9; ++bit)
        m_aBoxes[bit].control->SetLabel(intipnotation(*pstrAllConds[bit - 4]));
    m_aBoxes[9].control->SetLabel(
        appoptions().bReprFavourites
            ? _("A = Favourite, B = Neutral, C = Outsider")
            : intipnotation(wxTRANSLATE("?1? = Home win, ?X? = Draw, ?2? = Away win")));
    Layout();
}

void DisplaySettingsPanel::reload() {
    relabel();
    updatechangemarks(0);
}

void DisplaySettingsPanel::apply() {
    // Example: boxes 0, 2 and 9 checked give 1 + 4 + 512 = 517.
    int32_t mask = 0;
    for (int bit = 0; bit < 10; ++bit)
        if (m_abWorking[bit])
            mask |= 1 << bit;
    AppOptions& o = appoptions();
    if (mask != o.iDisplay) {
        o.iDisplay = mask;
        if (PoolsDocumentManager* manager = poolsdocumentmanager())
            manager->redrawallviews();
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    }
    OptionsPanel::apply();
}

void DisplaySettingsPanel::setdefaults() {
    // Every main page item defaults to shown.
    for (const Box& box : m_aBoxes)
        box.control->SetValue(true);
}
