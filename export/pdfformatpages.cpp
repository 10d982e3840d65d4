/*
 * Builds the seven pages of PDF settings that the export dialog and the window of the defaults
 * share, and moves values between their controls and the working record m_Format. The host
 * supplies the windows through getthiswin and getthistop and answers applyandclose, doonclose,
 * enableapply and pageswitched. The constructor prepares the footer preview strings and a busy
 * cursor. createpages then builds every control hidden and binds the events, and loadvalues copies
 * a PDFFORMAT into m_Format and fills the controls. switchpage reads the page being left into
 * m_Format before it attaches the next one, while m_bFilling keeps the change handlers quiet
 * during each fill.
 */
#include "pdfformatpages.h"
#include "commandids.h"

#include "cmnapp.h"
#include "cmndocument.h"
#include "enginehost.h"
#include "paperlist.h"
#include "pdfwriter.h"
#include "poolsdocument.h"
#include "statictexts.h"
#include "tipmask.h"
#include "toolframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>

namespace {

// The position of a label in this list is the page number that readpage, switchpage,
// m_apPageSizers and m_aPageControls use.
const char* const astrPageLabels[PDF_PAGES] = {wxTRANSLATE("Page Size and Font Size"),
                                               wxTRANSLATE("Margins"),
                                               wxTRANSLATE("Unsupported Characters"),
                                               wxTRANSLATE("Security"),
                                               wxTRANSLATE("Description"),
                                               wxTRANSLATE("Headers and Footers"),
                                               wxTRANSLATE("Contents")};
// The labels of the four choices on page 0, in the order of m_apPaperChoices and of the fields
// readpage fills from them.
const char* const astrPapersizeChoicesLabels[4] = {wxTRANSLATE("Page Size"),
                                                   wxTRANSLATE("Orientation"),
                                                   wxTRANSLATE("Font Size"), wxTRANSLATE("Colour")};
// The ampersands mark mnemonics. withoutampersand strips them from the label that is shown and
// from the untranslated name handed to each entry.
const char* const astrMarginLabels[4] = {
    wxTRANSLATE("Space to &Top"), wxTRANSLATE("Space to &Bottom"), wxTRANSLATE("Space to &Left"),
    wxTRANSLATE("Space to &Right")};
// The indices match m_apAllow and m_Format.abAllow. updatesecuritypage counts any unchecked box as
// a restriction.
const char* const zAllow[4] = {wxTRANSLATE("Allow Printing"), wxTRANSLATE("Allow Content Copying"),
                               wxTRANSLATE("Allow Changing"), wxTRANSLATE("Allow Commenting")};
// Indexed by the encryption choice. Entry 4 replaces entry 0 when no method is chosen but a
// permission is withheld.
const char* const zAcrobatInfo[5] = {wxTRANSLATE("No Security - All versions of Acrobat"),
                                     wxTRANSLATE("Low (40-bit RC4) - Acrobat 3.0 and later"),
                                     wxTRANSLATE("High (128-bit RC4) - Acrobat 5.0 and later"),
                                     wxTRANSLATE("High (128-bit AES) - Acrobat 7.0 and later"),
                                     wxTRANSLATE("Document Restrictions - Acrobat 3.0 and later")};
// Index 1 while the chosen method encrypts, 0 otherwise.
const char* const zLabelPassword[2] = {wxTRANSLATE("(Do not ask for password)"),
                                       wxTRANSLATE("Enter Password:")};
const char* const zLabelDescription[4] = {wxTRANSLATE("Title"), wxTRANSLATE("Subject"),
                                          wxTRANSLATE("Author"), wxTRANSLATE("Keywords")};
// The first three fill the header choice and the last three the footer choice, so selection 0
// means none in both.
const char* const zHFOptions[6] = {wxTRANSLATE("No Header"),
                                   wxTRANSLATE("Header on every page"),
                                   wxTRANSLATE("Header on first page only"),
                                   wxTRANSLATE("No Footer"),
                                   wxTRANSLATE("Footer on every page"),
                                   wxTRANSLATE("Footer on first page only")};
// The file name (0) and the path (2) exclude each other, and so do the date (1) and the date with
// time (3). onfooterdetail pairs them by index ^ 2.
const char* const zFooterDetails[4] = {wxTRANSLATE("Show Filename"), wxTRANSLATE("Show Date"),
                                       wxTRANSLATE("Show Path + Filename"),
                                       wxTRANSLATE("Show Date + Time")};
// Parallel to zFooterDetails. onfooterdetail maps the id of an event back to its index through
// this array.
const int aiFooterDetailIds[4] = {ID_PDFFORMAT_SHOWFILENAME, ID_PDFFORMAT_SHOWDATE,
                                  ID_PDFFORMAT_SHOWPATH, ID_PDFFORMAT_SHOWTIME};
// The contents, by flag: sections at even, charts at odd indices; 10 is none.
const char* const astrContents[12] = {wxTRANSLATE("Distribution"),
                                      wxTRANSLATE("Probabilities && Correct Tips"),
                                      wxTRANSLATE("Matches, Chances, Odds"),
                                      wxTRANSLATE("Chances && Tips"),
                                      wxTRANSLATE("Options"),
                                      wxTRANSLATE("Equals && Duplicates"),
                                      wxTRANSLATE("Conditions"),
                                      wxTRANSLATE("?1?, ?X? and ?2?"),
                                      wxTRANSLATE("Filter"),
                                      wxTRANSLATE("Favourites"),
                                      "",
                                      wxTRANSLATE("Filter")};

// Removes every ampersand, so "Space to &Top" becomes "Space to Top"; a doubled "&&" disappears
// entirely.
wxString withoutampersand(wxString text) {
    text.Replace(wxT("&"), wxEmptyString);
    return text;
}

// Halves rounded up, as the entries of the margins always did.
int roundup(double v) {
    // Adding 0.5 before the floor gives 3 for 2.5 and 2 for 2.49. For -2.5 it gives -2, since
    // floor rounds towards negative infinity.
    return static_cast<int>(std::floor(v + 0.5));
}

// Clamps the unit index into MU, so an out-of-range iUnit picks the first or the last unit instead
// of reading outside the table.
const PdfMarginUnit& unitrow(int unit) {
    return MU[std::clamp(unit, 0, PDF_UNITS - 1)];
}

// Without an application object the notation falls back to 0.
int notationofdefaults() {
    CmnApp* app = getcmnapp();
    return app ? app->options().iNotation : 0;
}

} // namespace

// Only setupmarginentries hands out an apply button, copied from m_pApply, which only the defaults
// window creates. In the export dialog a margin change therefore enables nothing here.
void PdfMarginEntry::onvaluechanged() {
    if (m_pApplyButton)
        m_pApplyButton->Enable(true);
}

// For the defaults the document pointer is dropped, so every later test of m_pDocument treats that
// window as having no document. The busy cursor stays on until createpages finishes, or until the
// destructor if it never does; m_bBusy keeps the begin and the end balanced.
PdfFormatPages::PdfFormatPages(CmnDocument* document, bool defaults)
    : m_pDocument(defaults ? nullptr : document), m_bDefaults(defaults) {
    wxBeginBusyCursor();
    m_bBusy = true;
    m_bFilling = true;
    // The window of the defaults has no file, so the footer preview uses placeholder words for
    // each part.
    if (m_bDefaults) {
        m_strPreviewPath = _("path");
        m_strPreviewName = _("filename.") + strDocFileExt;
        m_strPreviewDate = _("YYYY-MM-DD");
        m_strPreviewTime = _(", HH:MM");
    } else {
        // A document that was never saved yields an empty path, so m_bHasPath stays false and
        // applyfooterchoice disables the path detail.
        const wxFileName name(m_pDocument ? m_pDocument->GetFilename() : wxString());
        m_strPreviewPath = name.GetPath();
        m_bHasPath = !m_strPreviewPath.empty();
        m_strPreviewName = name.GetName();
        if (name.HasExt())
            m_strPreviewName << wxT(".") << name.GetExt();
        // The preview takes the date and time from the moment the pages open.
        const wxDateTime now = wxDateTime::Now();
        m_strPreviewDate = now.Format(wxT("%Y-%m-%d"));
        m_strPreviewTime = wxT(", ") + now.Format(wxT("%H:%M"));
    }
    // The separator is appended in both branches, so path and name join into one string in the
    // preview: "path", the separator, then "filename." with the extension.
    m_strPreviewPath << wxFILE_SEP_PATH;
}

PdfFormatPages::~PdfFormatPages() {
    // Ends the busy cursor only if createpages never got to end it.
    if (m_bBusy)
        wxEndBusyCursor();
    // The layout of the page shown belongs to the host's layout; the others are ours.
    for (int page = 0; page < PDF_PAGES; ++page)
        if (page != m_iCurrentPage)
            delete m_apPageSizers[page];
    // Each margin text control is a child window destroyed with the host after this. Clearing its
    // back pointer first keeps it from reaching an entry that has already been freed.
    for (PdfMarginEntry*& entry : m_apMargins) {
        if (!entry)
            continue;
        if (entry->m_pText)
            entry->m_pText->m_pEntry = nullptr;
        delete entry;
        entry = nullptr;
    }
}

// Only the export dialog creates the password field. Without the field this returns an empty
// string.
wxString PdfFormatPages::getpassword() const {
    return m_pPassword ? m_pPassword->GetValue() : wxString();
}

// The label and the control share the width of the row equally. Both are recorded under the page,
// so switchpage hides and shows them together with the page's sizer.
void PdfFormatPages::addrow(int page, wxSizer* sizer, wxWindow* label, wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 4);
    m_aPageControls[page].push_back(label);
    m_aPageControls[page].push_back(control);
}

// Every choice is a child of the window from getthiswin, so that override must already work while
// createpages runs.
wxChoice* PdfFormatPages::newchoice(int id, const wxArrayString& items) {
    return new wxChoice(getthiswin(), id, wxDefaultPosition, wxDefaultSize, items);
}

// Must run once before loadvalues, selectpage or showvalues, because those use the controls
// without checks. Each page's sizer is built, but none is attached to m_pPageArea until switchpage
// attaches one.
void PdfFormatPages::createpages() {
    wxWindow* win = getthiswin();
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);

    // Description line and the page choice.
    auto* description =
        new wxStaticText(win, wxID_ANY,
                         m_bDefaults ? _("Specify the default values for PDF files.")
                                     : _("Specify the format of the new PDF file."));
    description->SetToolTip(_("Choose the page of options you want to edit."));
    m_pMainSizer->Add(description, 0, wxALL, 8);
    wxArrayString pages;
    // The list is translated in page order, so the selection of the choice is the page number.
    for (const char* label : astrPageLabels)
        pages.Add(wxGetTranslation(label));
    m_pPageChoice =
        new wxChoice(win, ID_PDFFORMAT_PAGECHOICE, wxDefaultPosition, wxDefaultSize, pages);
    m_pMainSizer->Add(m_pPageChoice, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_pMainSizer->Add(new wxStaticLine(win, wxID_ANY), 0, wxEXPAND | wxALL, 8);
    m_pPageArea = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(m_pPageArea, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    // The pages are built in page order, each filling its own index of m_apPageSizers and
    // m_aPageControls. createbuttons comes last because it appends the buttons below the page
    // area.
    createsizepage(win);
    createmarginspage(win);
    createcharacterspage(win);
    createsecuritypage(win);
    createdescriptionpage(win);
    createfooterpage(win);
    createcontentspage(win);
    createbuttons(win);

    // The keys of the margins and Ctrl+W reach hidden buttons through accelerators.
    const int keys[5] = {WXK_UP, WXK_DOWN, WXK_PAGEUP, WXK_PAGEDOWN, 'W'};
    wxAcceleratorEntry accelerators[5];
    // Hidden button i gets the id ID_PDFFORMAT_KEYUP + i, so the ids from KEYUP to KEYCLOSE must
    // be consecutive in this order for the range in bindevents and the switch in onkeybutton. Only
    // the last key, 'W', needs Ctrl.
    for (int i = 0; i < 5; ++i) {
        m_apHiddenButtons[i] = new wxButton(win, ID_PDFFORMAT_KEYUP + i, wxString());
        m_apHiddenButtons[i]->Hide();
        accelerators[i].Set(i == 4 ? wxACCEL_CTRL : wxACCEL_NORMAL, keys[i],
                            ID_PDFFORMAT_KEYUP + i);
    }
    if (wxTopLevelWindow* top = getthistop())
        top->SetAcceleratorTable(wxAcceleratorTable(5, accelerators));

    bindevents(win);

    // Every control starts hidden. switchpage shows the controls of the page it attaches.
    for (auto& controls : m_aPageControls)
        for (wxWindow* control : controls)
            if (control)
                control->Hide();
    // Passing false keeps any previous sizer of the window from being deleted.
    win->SetSizer(m_pMainSizer, false);
    // In the window of the defaults, Apply stays disabled until a change calls enableapply.
    if (m_bDefaults && m_pApply)
        m_pApply->Enable(false);
    m_pOk->SetDefault();
    // Setting the selection sends no event, so no page is attached here. One appears only when
    // switchpage runs, for instance through selectpage.
    m_pPageChoice->SetSelection(0);
    if (m_bBusy) {
        wxEndBusyCursor();
        m_bBusy = false;
    }
}

// Page 0: page size and font size.
void PdfFormatPages::createsizepage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxArrayString items[4];
    // The paper names follow the order of uiPS, each looked up by its id in g_aPaperList.
    // iPaperSize stores the position in this list, not the paper id.
    for (unsigned id : uiPS)
        for (const PaperEntry& paper : g_aPaperList)
            if (paper.iId == static_cast<int>(id))
                items[0].Add(paper.szName);
    items[1].Add(_("Portrait"));
    items[1].Add(_("Landscape"));
    // One entry per font size in aiPdfFontSize, such as "12 pt". iFontSize stores the index.
    for (int size : aiPdfFontSize)
        items[2].Add(wxString::Format(wxT("%d pt"), size));
    items[3].Add(_("Black and White"));
    items[3].Add(_("Coloured"));
    // All four choices share ID_PDFFORMAT_CHOICE, so onctrlsimple and onkey treat them alike and
    // only mark a change.
    for (int i = 0; i < 4; ++i) {
        m_apPaperChoices[i] = newchoice(ID_PDFFORMAT_CHOICE, items[i]);
        addrow(0, sizer,
               new wxStaticText(win, wxID_ANY, wxGetTranslation(astrPapersizeChoicesLabels[i])),
               m_apPaperChoices[i]);
    }
    m_apPageSizers[0] = sizer;
}

// Page 1: margins.
void PdfFormatPages::createmarginspage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxArrayString units;
    // The unit choice lists MU in order, so its selection is the index that unitrow reads.
    for (const PdfMarginUnit& unit : MU)
        units.Add(wxGetTranslation(unit.name));
    m_pUnitChoice = newchoice(ID_PDFFORMAT_UNITS, units);
    addrow(1, sizer, new wxStaticText(win, wxID_ANY, _("Measurement Units")), m_pUnitChoice);
    for (int i = 0; i < 4; ++i) {
        // The entry names itself in its messages by the untranslated label.
        auto* entry = new PdfMarginEntry(0, withoutampersand(astrMarginLabels[i]), 0, 100, 10, 100,
                                         2, 100, false, wxString(), wxSP_VERTICAL);
        m_apMargins[i] = entry;
        // The validator moves text to and from the entry's m_strValueText. setupmarginentries
        // later narrows its characters to integers for units without decimals.
        entry->m_pValidator =
            new wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, &entry->m_strValueText);
        entry->m_pValidator->SetIncludes(FloatValidatorIncludeList);
        // The text control has the id ID_NUMBERENTRY_TEXT + i and the spin ID_NUMBERENTRY_SPIN +
        // i. onspin recovers the margin index from that offset.
        entry->m_pText =
            new NumberEntryText(entry, win, ID_NUMBERENTRY_TEXT + i, wxString(), wxDefaultPosition,
                                wxDefaultSize, wxTE_RIGHT, *entry->m_pValidator, wxT("text"));
        // GTK draws its spin buttons no narrower than its theme allows.
        entry->m_pSpin = new wxSpinButton(win, ID_NUMBERENTRY_SPIN + i, wxDefaultPosition,
                                          wxDefaultSize, wxSP_VERTICAL, wxT("wxSpinButton"));
        // A placeholder range: setupmarginentries replaces it with the range of the chosen unit.
        entry->m_pSpin->SetRange(0, 100);
        auto* label = new wxStaticText(win, wxID_ANY,
                                       withoutampersand(wxGetTranslation(astrMarginLabels[i])));
        // The row is built by hand rather than with addrow because it holds three windows, all
        // three recorded for the page.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        row->Add(entry->m_pText, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(entry->m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
        sizer->Add(row, 0, wxEXPAND | wxALL, 4);
        m_aPageControls[1].push_back(label);
        m_aPageControls[1].push_back(entry->m_pText);
        m_aPageControls[1].push_back(entry->m_pSpin);
    }
    m_apPageSizers[1] = sizer;
}

// Page 2: unsupported characters.
void PdfFormatPages::createcharacterspage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Both boxes share ID_PDFFORMAT_CHECKBOX with the contents boxes, so a click only marks a
    // change. readpage stores their values.
    m_pBestFit = new wxCheckBox(win, ID_PDFFORMAT_CHECKBOX,
                                _("If possible, change unsupported characters to similar ones"));
    m_pEnglish = new wxCheckBox(win, ID_PDFFORMAT_CHECKBOX,
                                _("If possible, use English instead of replacing a character"));
    sizer->Add(m_pBestFit, 0, wxALL, 4);
    sizer->Add(m_pEnglish, 0, wxALL, 4);
    m_aPageControls[2].push_back(m_pBestFit);
    m_aPageControls[2].push_back(m_pEnglish);
    wxArrayString characters;
    // One single-character entry per replacement character. iReplacementChar stores the index.
    for (wxChar c : cReplacementChar)
        characters.Add(wxString(c));
    m_pReplacementChoice = newchoice(ID_PDFFORMAT_CHOICE, characters);
    addrow(2, sizer, new wxStaticText(win, wxID_ANY, _("Replacement for unsupported characters")),
           m_pReplacementChoice);
    m_apPageSizers[2] = sizer;
}

// Page 3: security.
void PdfFormatPages::createsecuritypage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Starts with the text for no security. updatesecuritypage replaces it from the current
    // choices.
    m_pSecurityLevel = new wxStaticText(win, wxID_ANY, wxGetTranslation(zAcrobatInfo[0]));
    sizer->Add(m_pSecurityLevel, 0, wxALL, 4);
    m_aPageControls[3].push_back(m_pSecurityLevel);
    for (int row = 0; row < 2; ++row) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (int column = 0; column < 2; ++column) {
            const int i = 2 * row + column;
            // The four permission boxes share ID_PDFFORMAT_PERMISSION, so clicking any of them
            // reruns updatesecuritypage.
            m_apAllow[i] =
                new wxCheckBox(win, ID_PDFFORMAT_PERMISSION, wxGetTranslation(zAllow[i]));
            line->Add(m_apAllow[i], 1, wxALL, 4);
            m_aPageControls[3].push_back(m_apAllow[i]);
        }
        sizer->Add(line, 0, wxEXPAND);
    }
    wxArrayString methods;
    // The encryption choice lists EncMeth in order. Its index picks both the method's encrypts
    // flag and the text shown in m_pSecurityLevel.
    for (const PdfEncryptionMethod& method : EncMeth)
        methods.Add(wxGetTranslation(method.name));
    m_pSecurityChoice = newchoice(ID_PDFFORMAT_SECURITY, methods);
    addrow(3, sizer, new wxStaticText(win, wxID_ANY, _("Document Open Password")),
           m_pSecurityChoice);
    // The password belongs to one export only, so its label and field exist only in the export
    // dialog.
    if (!m_bDefaults) {
        m_pPasswordLabel = new wxStaticText(win, wxID_ANY, wxGetTranslation(zLabelPassword[1]));
        m_pPassword = new wxTextCtrl(win, ID_PDFFORMAT_PASSWORD, wxString(), wxDefaultPosition,
                                     wxDefaultSize, wxTE_PASSWORD);
        addrow(3, sizer, m_pPasswordLabel, m_pPassword);
    }
    m_apPageSizers[3] = sizer;
}

// Page 4: description.
void PdfFormatPages::createdescriptionpage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 4; ++i) {
        // The four fields share one id with no handler of their own. Their edits reach
        // ontextchanged, which marks a change only in the window of the defaults.
        m_apInfo[i] = new wxTextCtrl(win, ID_PDFFORMAT_DESCRIPTION, wxString());
        addrow(4, sizer, new wxStaticText(win, wxID_ANY, wxGetTranslation(zLabelDescription[i])),
               m_apInfo[i]);
    }
    CmnApp* app = getcmnapp();
    // Falls back to strDocProgramName when there is no application object.
    const wxString program = app ? app->getprogramnameandversion() : strDocProgramName;
    auto* application =
        new wxStaticText(win, wxID_ANY, wxString::Format(_("%s: %s"), _("Application"), program));
    auto* producer = new wxStaticText(
        win, wxID_ANY, wxString::Format(_("%s: %s"), _("PDF Producer"), PdfWriter::producername()));
    // These two lines are only shown: readpage stores nothing from them.
    sizer->Add(application, 0, wxALL, 4);
    sizer->Add(producer, 0, wxALL, 4);
    m_aPageControls[4].push_back(application);
    m_aPageControls[4].push_back(producer);
    m_apPageSizers[4] = sizer;
}

// Page 5: headers and footers.
void PdfFormatPages::createfooterpage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxArrayString headers, footers;
    // Splitting zHFOptions gives the header entries 0 to 2 and the footer entries 3 to 5. Each
    // choice therefore starts at index 0, which means none.
    for (int i = 0; i < 3; ++i) {
        headers.Add(wxGetTranslation(zHFOptions[i]));
        footers.Add(wxGetTranslation(zHFOptions[3 + i]));
    }
    m_pHeaderChoice = newchoice(ID_PDFFORMAT_HEADER, headers);
    m_pFooterChoice = newchoice(ID_PDFFORMAT_FOOTER, footers);
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(m_pHeaderChoice, 1, wxALL, 4);
    choices->Add(m_pFooterChoice, 1, wxALL, 4);
    sizer->Add(choices, 0, wxEXPAND);
    m_aPageControls[5].push_back(m_pHeaderChoice);
    m_aPageControls[5].push_back(m_pFooterChoice);
    auto* details = new wxStaticText(win, wxID_ANY, _("Details for Footer:"));
    sizer->Add(details, 0, wxALL, 4);
    m_aPageControls[5].push_back(details);
    for (int row = 0; row < 2; ++row) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (int column = 0; column < 2; ++column) {
            const int i = 2 * row + column;
            // Each detail box has its own id from aiFooterDetailIds, and bindevents binds those
            // ids as one range to onfooterdetail.
            m_apFooterDetails[i] =
                new wxCheckBox(win, aiFooterDetailIds[i], wxGetTranslation(zFooterDetails[i]));
            line->Add(m_apFooterDetails[i], 1, wxALL, 4);
            m_aPageControls[5].push_back(m_apFooterDetails[i]);
        }
        sizer->Add(line, 0, wxEXPAND);
    }
    // wxST_NO_AUTORESIZE keeps a long preview from widening the layout. updatefooterpreview
    // shortens the text to fit instead.
    m_pFooterPreview = new wxStaticText(win, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                        wxST_NO_AUTORESIZE);
    sizer->Add(m_pFooterPreview, 0, wxEXPAND | wxALL, 4);
    m_aPageControls[5].push_back(m_pFooterPreview);
    m_apPageSizers[5] = sizer;
}

// Page 6: contents.
void PdfFormatPages::createcontentspage(wxWindow* win) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The prefix put in front of every chart label, e.g. "Charts: ".
    const wxString charts = wxString::Format(_("%s: "), withoutampersand(_("&Charts")));
    // Only a pools document supplies its own notation. Any other case, the window of the defaults
    // included, uses the application's notation.
    const auto* pools = dynamic_cast<const PoolsDocument*>(m_pDocument);
    const int notation = pools ? pools->m_iNotation : notationofdefaults();
    for (int row = 0; row < 6; ++row) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (int column = 0; column < 2; ++column) {
            const int i = 2 * row + column;
            wxString label;
            if (i != 10) {
                label = wxGetTranslation(astrContents[i]);
                replace102(label, notation, true);
                // Odd indices are charts. Index 9, for example, reads "Charts: " followed by the
                // translated "Favourites" after replace102.
                if (i % 2 == 1)
                    label = charts + label;
            }
            m_apContent[i] = new wxCheckBox(win, ID_PDFFORMAT_CHECKBOX, label);
            if (i == 10) {
                // No box of its own: its value passes through unchanged.
                m_apContent[i]->Hide();
                m_apContent[i]->Enable(false);
                // An empty text fills the cell where box 10 would stand, so both columns stay
                // aligned.
                auto* placeholder = new wxStaticText(win, wxID_ANY, wxString());
                line->Add(placeholder, 1, wxALL, 4);
                m_aPageControls[6].push_back(placeholder);
                continue;
            }
            line->Add(m_apContent[i], 1, wxALL, 4);
            m_aPageControls[6].push_back(m_apContent[i]);
        }
        sizer->Add(line, 0, wxEXPAND);
    }
    m_apPageSizers[6] = sizer;
}

// The buttons under the pages: the window of the defaults has two rows.
void PdfFormatPages::createbuttons(wxWindow* win) {
    m_pMainSizer->Add(new wxStaticLine(win, wxID_ANY), 0, wxEXPAND | wxALL, 8);
    // The OK id is bound to applyandclose. createpages makes this the default button.
    m_pOk = new wxButton(win, ID_PDFFORMAT_OK, _("* o&k *"));
    // wxID_CANCEL is bound to doonclose(-1), the same path as Escape and Ctrl+W.
    m_pCancel = new wxButton(win, wxID_CANCEL, _("Cancel"));
    m_pDefault = new wxButton(win, ID_PDFFORMAT_DEFAULT, _("&default"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pOk, 1, wxALL, 4);
    buttons->Add(m_pCancel, 1, wxALL, 4);
    // Only the window of the defaults creates Apply and puts Apply and default on a second row.
    // The dialog keeps all three buttons on one row.
    if (m_bDefaults) {
        m_pApply = new wxButton(win, ID_PDFFORMAT_APPLY, _("a&pply"));
        auto* second = new wxBoxSizer(wxHORIZONTAL);
        second->Add(m_pApply, 1, wxALL, 4);
        second->Add(m_pDefault, 1, wxALL, 4);
        m_pMainSizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
        m_pMainSizer->Add(second, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
        m_pOk->SetToolTip(_("applies all changes, closes the window"));
        m_pApply->SetToolTip(_("applies all changes"));
        m_pCancel->SetToolTip(wxGetTranslation(strEscapeHelpS));
        m_pDefault->SetToolTip(_("resets the settings of this page to the factory values"));
    } else {
        buttons->Add(m_pDefault, 1, wxALL, 4);
        m_pMainSizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
        m_pOk->SetToolTip(_("continues to create a PDF file"));
        m_pCancel->SetToolTip(_("stops creating a PDF file"));
        m_pDefault->SetToolTip(_("resets the settings of this page to the default values"));
    }
}

// Several controls share an id, so one binding serves a whole group. The bindings by range rely on
// consecutive ids.
void PdfFormatPages::bindevents(wxWindow* win) {
    win->Bind(wxEVT_CHOICE, &PdfFormatPages::onpagechoice, this, ID_PDFFORMAT_PAGECHOICE);
    win->Bind(wxEVT_CHOICE, &PdfFormatPages::onctrlsimple, this, ID_PDFFORMAT_CHOICE);
    win->Bind(wxEVT_CHECKBOX, &PdfFormatPages::onctrlsimple, this, ID_PDFFORMAT_CHECKBOX);
    win->Bind(wxEVT_CHOICE, &PdfFormatPages::onchoiceunits, this, ID_PDFFORMAT_UNITS);
    win->Bind(wxEVT_CHECKBOX, &PdfFormatPages::oncheckboxsecurity, this, ID_PDFFORMAT_PERMISSION);
    win->Bind(wxEVT_CHOICE, &PdfFormatPages::onchoicesecurity, this, ID_PDFFORMAT_SECURITY);
    win->Bind(wxEVT_CHOICE, &PdfFormatPages::onheaderchoice, this, ID_PDFFORMAT_HEADER);
    win->Bind(wxEVT_CHOICE, &PdfFormatPages::onfooterchoice, this, ID_PDFFORMAT_FOOTER);
    // The range from SHOWFILENAME to SHOWTIME relies on those four ids being consecutive.
    win->Bind(wxEVT_CHECKBOX, &PdfFormatPages::onfooterdetail, this, ID_PDFFORMAT_SHOWFILENAME,
              ID_PDFFORMAT_SHOWTIME);
    // The spin of margin i has the id ID_NUMBERENTRY_SPIN + i. The lambdas pass one step up or
    // down to onspin.
    win->Bind(
        wxEVT_SPIN_UP, [this](wxSpinEvent& event) { onspin(event, 1); }, ID_NUMBERENTRY_SPIN,
        ID_NUMBERENTRY_SPIN + 3);
    win->Bind(
        wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) { onspin(event, -1); }, ID_NUMBERENTRY_SPIN,
        ID_NUMBERENTRY_SPIN + 3);
    win->Bind(wxEVT_BUTTON, &PdfFormatPages::onkeybutton, this, ID_PDFFORMAT_KEYUP,
              ID_PDFFORMAT_KEYCLOSE);
    win->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { applyandclose(); }, ID_PDFFORMAT_OK);
    win->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { doonclose(-1); }, wxID_CANCEL);
    win->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { setpagedefaults(); }, ID_PDFFORMAT_DEFAULT);
    win->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { apply(); }, ID_PDFFORMAT_APPLY);
    // Bound without an id, this handler gets the text events of every text control in the window:
    // margins, password and description alike.
    win->Bind(wxEVT_TEXT, &PdfFormatPages::ontextchanged, this);
}

// When there is neither a defaults window nor a document, m_Format keeps what it held. The margin
// entries are set up for the unit before showvalues, which writes their text from their values. OK
// then takes the focus.
void PdfFormatPages::loadvalues() {
    if (m_bDefaults) {
        CmnApp* app = getcmnapp();
        // Without an application object the window of the defaults starts from a
        // default-constructed PDFFORMAT.
        m_Format.copy(app ? app->pdfformat() : PDFFORMAT());
    } else if (m_pDocument) {
        m_Format.copy(m_pDocument->m_PdfFormat);
    }
    setupmarginentries();
    showvalues();
    if (m_pOk)
        m_pOk->SetFocus();
}

void PdfFormatPages::selectpage(int page) {
    // Does nothing until createpages has built the page choice.
    if (!m_pPageChoice)
        return;
    // The page is clamped, so 9 shows page 6, but the test for the password below uses the number
    // as given.
    m_pPageChoice->SetSelection(std::clamp(page, 0, PDF_PAGES - 1));
    switchpage();
    // The field is enabled only while page 3 is current and the method encrypts, so the focus
    // lands there only when a password can be typed.
    if (page == 3 && m_pPassword && m_pPassword->IsEnabled())
        m_pPassword->SetFocus();
}

// Copies the controls of one page into m_Format. std::max(..., 0) turns a choice without selection
// (wxNOT_FOUND, -1) into index 0. Only page 1 can fail.
bool PdfFormatPages::readpage(int page) {
    switch (page) {
    case 0:
        m_Format.iPaperSize = std::max(m_apPaperChoices[0]->GetSelection(), 0);
        m_Format.iOrientation = std::max(m_apPaperChoices[1]->GetSelection(), 0);
        m_Format.iFontSize = std::max(m_apPaperChoices[2]->GetSelection(), 0);
        m_Format.iColour = std::max(m_apPaperChoices[3]->GetSelection(), 0);
        return true;
    case 1:
        // On an invalid margin iUnit is not read, though the margins before the invalid one are
        // already written into m_Format.
        if (readmargins() < 0)
            return false;
        m_Format.iUnit = std::max(m_pUnitChoice->GetSelection(), 0);
        return true;
    case 2:
        m_Format.bBestFit = m_pBestFit->GetValue();
        m_Format.bEnglishInstead = m_pEnglish->GetValue();
        m_Format.iReplacementChar = std::max(m_pReplacementChoice->GetSelection(), 0);
        return true;
    case 3:
        for (int i = 0; i < 4; ++i)
            m_Format.abAllow[i] = m_apAllow[i]->GetValue();
        m_Format.iEncryption = std::max(m_pSecurityChoice->GetSelection(), 0);
        return true;
    case 4:
        for (int i = 0; i < 4; ++i)
            m_Format.astrInfo[i] = m_apInfo[i]->GetValue();
        return true;
    case 5:
        m_Format.iHeader = std::max(m_pHeaderChoice->GetSelection(), 0);
        m_Format.iFooter = std::max(m_pFooterChoice->GetSelection(), 0);
        for (int i = 0; i < 4; ++i)
            m_Format.abFooterDetails[i] = m_apFooterDetails[i]->GetValue();
        return true;
    case 6:
        // All twelve boxes are read, including hidden box 10, whose value pdf_doopdatecontentpage
        // took from m_Format, so it passes through. A disabled box was shown unchecked, so its
        // content is stored as off.
        for (int i = 0; i < 12; ++i)
            m_Format.abContent[i] = m_apContent[i]->GetValue();
        return true;
    default:
        return true;
    }
}

void PdfFormatPages::showhelp() {
    // Opens the help topic only when there is an application object.
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(wxT("PDF File Format"));
}

// Runs whenever the page choice changes. The page being left is read first; an invalid margin
// snaps the choice back and keeps the old page. Otherwise the old sizer is detached, not
// destroyed, and stays owned here until the destructor.
void PdfFormatPages::switchpage() {
    m_iRequestedPage = std::max(m_pPageChoice->GetSelection(), 0);
    if (m_iRequestedPage == m_iCurrentPage)
        return;
    if (m_iCurrentPage != kNoPage) {
        if (!readpage(m_iCurrentPage)) {
            m_pPageChoice->SetSelection(m_iCurrentPage);
            return;
        }
        m_pPageArea->Detach(m_apPageSizers[m_iCurrentPage]);
        for (wxWindow* control : m_aPageControls[m_iCurrentPage])
            if (control)
                control->Hide();
    }
    m_pPageArea->Add(m_apPageSizers[m_iRequestedPage], 1, wxEXPAND);
    for (wxWindow* control : m_aPageControls[m_iRequestedPage])
        if (control)
            control->Show();
    // Set before showvalues, which enables the password only on page 3 and applies the footer
    // choice only on page 5.
    m_iCurrentPage = m_iRequestedPage;
    if (m_iCurrentPage == 5)
        updatefooterpreview();
    // showvalues refills every page from m_Format, so what the page just left stored is what all
    // the pages now show.
    showvalues();
    fittopage();
    // A hook for the host after the layout. DefaultPdfFormatPanel overrides it.
    pageswitched();
}

// Two hosts are handled: the dialog is itself the top-level window, while the panel sits inside
// its frame.
void PdfFormatPages::fittopage() {
    wxWindow* win = getthiswin();
    m_pMainSizer->Layout();
    if (wxTopLevelWindow* top = getthistop()) {
        if (top == win) {
            // The page's size is also the least: the user may enlarge the dialog, never cut it.
            // The least goes first, or it would keep a larger page's size.
            top->SetMinClientSize(wxDefaultSize);
            top->Fit();
            top->SetMinClientSize(m_pMainSizer->GetMinSize());
        } else {
            win->SetMinSize(m_pMainSizer->GetMinSize());
            top->SetClientSize(m_pMainSizer->GetMinSize());
        }
        top->Layout();
    }
    // A second layout after resizing lets the controls take their final size.
    m_pMainSizer->Layout();
}

// Writes the controls of every page from m_Format, not only those of the page shown. m_bFilling
// keeps the change handlers from counting these writes as edits.
void PdfFormatPages::showvalues() {
    m_bFilling = true;
    // Each index is clamped into its list, so a paper size of 99 shows the last paper. Orientation
    // and colour map any nonzero value to 1.
    m_apPaperChoices[0]->SetSelection(std::clamp(m_Format.iPaperSize, 0, PDF_PAPERS - 1));
    m_apPaperChoices[1]->SetSelection(m_Format.iOrientation != 0 ? 1 : 0);
    m_apPaperChoices[2]->SetSelection(std::clamp(m_Format.iFontSize, 0, PDF_FONTSIZES - 1));
    m_apPaperChoices[3]->SetSelection(m_Format.iColour != 0 ? 1 : 0);
    m_pUnitChoice->SetSelection(std::clamp(m_Format.iUnit, 0, PDF_UNITS - 1));
    // Relies on setupmarginentries having set each entry's value for the current unit.
    for (PdfMarginEntry* entry : m_apMargins) {
        entry->valuetotext();
        entry->m_pText->ChangeValue(entry->m_strValueText);
    }
    m_pBestFit->SetValue(m_Format.bBestFit);
    m_pEnglish->SetValue(m_Format.bEnglishInstead);
    m_pReplacementChoice->SetSelection(
        std::clamp(m_Format.iReplacementChar, 0, PDF_REPLACEMENTCHARS - 1));
    for (int i = 0; i < 4; ++i)
        m_apAllow[i]->SetValue(m_Format.abAllow[i]);
    m_pSecurityChoice->SetSelection(std::clamp(m_Format.iEncryption, 0, PDF_ENCRYPTIONS - 1));
    for (int i = 0; i < 4; ++i)
        m_apInfo[i]->ChangeValue(m_Format.astrInfo[i]);
    m_pHeaderChoice->SetSelection(std::clamp(m_Format.iHeader, 0, 2));
    m_pFooterChoice->SetSelection(std::clamp(m_Format.iFooter, 0, 2));
    for (int i = 0; i < 4; ++i)
        m_apFooterDetails[i]->SetValue(m_Format.abFooterDetails[i]);
    // updatesecuritypage reads the controls just written back into m_Format and derives the level
    // text and the state of the password.
    updatesecuritypage();
    // The detail boxes are enabled and the path rule is applied only on page 5, where those boxes
    // are shown.
    if (m_iCurrentPage == 5)
        applyfooterchoice();
    pdf_doopdatecontentpage();
    m_bFilling = false;
}

// Turns margins in points into the integers of the entries, in steps of 1/divisor of the unit.
// With 72 points per unit and a divisor of 100, a margin of 36 points gives 36*100/72 = 50, shown
// as 0.50 with two decimals, and the maximum of 90 points gives 90*100/72 = 125.
void PdfFormatPages::setupmarginentries() {
    const PdfMarginUnit& unit = unitrow(m_Format.iUnit);
    for (int i = 0; i < 4; ++i) {
        PdfMarginEntry* entry = m_apMargins[i];
        entry->m_iValue = roundup(m_Format.adMargin[i] * unit.divisor / unit.points);
        entry->m_iMinimum = 0;
        entry->m_iMaximum = roundup(unit.divisor * 90 / unit.points);
        entry->m_iStep = 10;
        entry->m_iPageStep = 100;
        entry->m_iDecimals = unit.decimals;
        entry->m_iDivisor = unit.divisor;
        // A stored margin beyond the maximum is cut to it here.
        entry->m_iValue = std::clamp(entry->m_iValue, entry->m_iMinimum, entry->m_iMaximum);
        entry->m_pValidator->SetIncludes(unit.decimals > 0 ? FloatValidatorIncludeList
                                                           : IntegerValidatorIncludeList);
        // The text control keeps its own copy of the validator, so the validator is set again
        // after its includes change.
        entry->m_pText->SetValidator(*entry->m_pValidator);
        entry->makelabel();
        entry->valuetotext();
        // The caller's fill state is restored, so a call from showvalues stays inside its fill.
        const bool filling = m_bFilling;
        m_bFilling = true;
        entry->m_pText->ChangeValue(entry->m_strValueText);
        m_bFilling = filling;
        entry->m_pSpin->SetRange(entry->m_iMinimum, entry->m_iMaximum);
        entry->m_pSpin->SetValue(entry->m_iValue);
        // Hands the Apply button to each entry, so that its onvaluechanged can enable it.
        entry->m_pApplyButton = m_pApply;
    }
}

// Returns -1 at the first invalid entry, with the earlier ones already written, and otherwise the
// count of margins whose value changed. Back in points, 150 with a divisor of 100 and 72 points
// per unit becomes 150/100*72 = 108.
int PdfFormatPages::readmargins() {
    const PdfMarginUnit& unit = unitrow(m_Format.iUnit);
    int changed = 0;
    for (int i = 0; i < 4; ++i) {
        PdfMarginEntry* entry = m_apMargins[i];
        if (!entry->isok())
            return -1;
        const int value = entry->m_iCheckedValue;
        m_Format.adMargin[i] = static_cast<double>(value) / unit.divisor * unit.points;
        if (value != entry->m_iValue)
            ++changed;
        entry->m_iValue = value;
        entry->m_strValueText = entry->m_pText->GetValue();
    }
    return changed;
}

void PdfFormatPages::unitchanged() {
    const int unit = std::max(m_pUnitChoice->GetSelection(), 0);
    if (unit == m_Format.iUnit)
        return;
    // The margins are read in the old unit; an invalid one keeps it.
    if (readmargins() < 0)
        return;
    enableapply();
    // The new unit is set only after the margins were read in the old one, so setupmarginentries
    // converts the stored points into steps of the new unit.
    m_Format.iUnit = unit;
    setupmarginentries();
    showvalues();
}

// Only marks the change. readpage stores iHeader when page 5 is read.
void PdfFormatPages::headerchanged() {
    if (m_pHeaderChoice->GetSelection() != m_Format.iHeader)
        enableapply();
}

// The comparison with m_Format.iFooter skips the work when nothing changed, as when a key reaches
// the end of the list.
void PdfFormatPages::footerchanged() {
    if (m_pFooterChoice->GetSelection() == m_Format.iFooter)
        return;
    applyfooterchoice();
    enableapply();
}

// Stores the footer choice at once, unlike the header, because the detail boxes and the preview
// depend on it. The details are enabled only when a footer is chosen.
void PdfFormatPages::applyfooterchoice() {
    m_Format.iFooter = std::max(m_pFooterChoice->GetSelection(), 0);
    const bool footer = m_Format.iFooter != 0;
    for (wxCheckBox* box : m_apFooterDetails)
        box->Enable(footer);
    if (!m_bHasPath) {
        // An unsaved document has no path to show.
        if (m_apFooterDetails[2]->GetValue()) {
            m_apFooterDetails[2]->SetValue(false);
            m_apFooterDetails[0]->SetValue(true);
            m_Format.abFooterDetails[2] = false;
            m_Format.abFooterDetails[0] = true;
        }
        m_apFooterDetails[2]->Enable(false);
    }
    updatefooterpreview();
}

// Reads the controls when they exist, else m_Format; absent must point somewhere. No footer or no
// checked detail gives "(No Footer)". For the defaults, path with date and time gives "path", the
// separator, "filename." with the extension, then " (YYYY-MM-DD, HH:MM)". The path wins over the
// name.
wxString PdfFormatPages::getfooterpreview(bool* absent) const {
    const int footer = m_pFooterChoice ? m_pFooterChoice->GetSelection() : m_Format.iFooter;
    bool details[4];
    for (int i = 0; i < 4; ++i)
        details[i] =
            m_apFooterDetails[i] ? m_apFooterDetails[i]->GetValue() : m_Format.abFooterDetails[i];
    if (footer == 0 || !std::any_of(details, details + 4, [](bool d) { return d; })) {
        *absent = true;
        return _("(No Footer)");
    }
    *absent = false;
    wxString text;
    if (details[2])
        text << m_strPreviewPath << m_strPreviewName;
    else if (details[0])
        text << m_strPreviewName;
    // The date-and-time detail shows the date as well, whether or not detail 1 is checked.
    if (details[1] || details[3]) {
        text << wxT(" (") << m_strPreviewDate;
        if (details[3])
            text << m_strPreviewTime;
        text << wxT(")");
    }
    return text;
}

void PdfFormatPages::updatefooterpreview() {
    if (!m_pFooterPreview)
        return;
    bool absent = false;
    wxString text = getfooterpreview(&absent);
    m_pFooterPreview->SetLabelText(text);
    if (absent) {
        m_pFooterPreview->SetToolTip(
            wxString::Format(_("No footer will be printed\nbecause '%s' is chosen\nor no 'Details "
                               "for Footer' are checked."),
                             wxGetTranslation(zHFOptions[3])));
        return;
    }
    // The room is the client width less 29, or 400 less 29 without a window.
    const wxString full = text;
    wxWindow* win = getthiswin();
    const int room = (win ? win->GetClientSize().GetWidth() : 400) - 29;
    bool shortened = false;
    // Each pass puts "..." in place of the first four characters, so the end of the text stays:
    // "abcdefgh" becomes "...efgh", then "...fgh". The loop stops at "..." alone even if that is
    // still too wide.
    while (m_pFooterPreview->GetTextExtent(text).GetWidth() >= room && text != wxT("...")) {
        text = wxT("...") + text.Mid(std::min<size_t>(4, text.length()));
        if (text.length() <= 3)
            text = wxT("...");
        shortened = true;
    }
    m_pFooterPreview->SetLabelText(text);
    // The tooltip holds the full text only when the label was shortened, and is cleared otherwise.
    m_pFooterPreview->SetToolTip(shortened ? full : wxString());
}

// Writes abAllow and iEncryption from the controls into m_Format before deriving the text and the
// password state.
void PdfFormatPages::updatesecuritypage() {
    for (int i = 0; i < 4; ++i)
        m_Format.abAllow[i] = m_apAllow[i]->GetValue();
    m_Format.iEncryption = std::max(m_pSecurityChoice->GetSelection(), 0);
    const bool encrypts =
        EncMeth[std::clamp(m_Format.iEncryption, 0, PDF_ENCRYPTIONS - 1)].encrypts;
    const bool restricted =
        !std::all_of(m_Format.abAllow, m_Format.abAllow + 4, [](bool allow) { return allow; });
    // With no encryption and printing unchecked, for example, entry 4 is shown. An encrypting
    // method shows its own entry.
    const int info = m_Format.iEncryption == 0 && restricted ? 4 : m_Format.iEncryption;
    m_pSecurityLevel->SetLabel(wxGetTranslation(zAcrobatInfo[std::clamp(info, 0, 4)]));
    if (m_bDefaults || !m_pPassword)
        return;
    m_pPasswordLabel->Enable(encrypts);
    m_pPasswordLabel->SetLabel(wxGetTranslation(zLabelPassword[encrypts ? 1 : 0]));
    // A method that does not encrypt clears the password field.
    if (!encrypts)
        m_pPassword->ChangeValue(wxString());
    // Enabled only while the security page is shown.
    m_pPassword->Enable(m_iCurrentPage == 3 && encrypts);
}

// Decides which contents boxes the document can offer. The window of the defaults enables every
// box except the hidden one.
void PdfFormatPages::pdf_doopdatecontentpage() {
    bool haslines = true, hasfilter = true;
    if (!m_bDefaults) {
        auto* document = dynamic_cast<PoolsDocument*>(m_pDocument);
        // A document that is not a pools document, or has no analysis or no lines, counts as
        // having no lines.
        haslines = document && document->m_bAnalysisAvailable && document->m_iLinesPresent > 0;
        if (document && haslines) {
            // The engine option picks which merged filter set counts. A set with no sequences
            // means there is no filter.
            const FilterSet* set = enginehost().options().bComplianceImmediately
                                       ? document->m_pMergedFilterSet
                                       : document->m_pMergedFilterSetAsCalculated;
            hasfilter = set && !set->m_aSequences.empty();
        }
    }
    for (int i = 0; i < 12; ++i) {
        wxCheckBox* box = m_apContent[i];
        if (i == 10) {
            box->SetValue(m_Format.abContent[i]);
            continue;
        }
        bool enable = true;
        // Without lines the boxes at 1, 5, 7, 9 and 11 are disabled. With lines but no filter only
        // 11 is.
        if (!haslines && (i == 1 || i == 5 || i == 7 || i == 9 || i == 11))
            enable = false;
        if (haslines && !hasfilter && i == 11)
            enable = false;
        box->Enable(enable);
        // A disabled box shows unchecked whatever m_Format holds, so readpage then stores it
        // unchecked.
        box->SetValue(enable && m_Format.abContent[i]);
    }
}

bool PdfFormatPages::isdropdownopen() const {
    // A drop-down list of this desktop holds the keyboard while it is open: no key reaches the
    // window then, so a key that does reach it never finds a list open.
    return false;
}

// Returns the margin entry whose text or spin button has the focus, or null. onkeybutton routes
// the accelerator keys through it.
PdfMarginEntry* PdfFormatPages::focusedmargin() const {
    wxWindow* focus = wxWindow::FindFocus();
    for (PdfMarginEntry* entry : m_apMargins)
        if (entry && focus && (focus == entry->m_pText || focus == entry->m_pSpin))
            return entry;
    return nullptr;
}

// Arrow and page keys without modifiers move a focused choice of these pages by one entry, clamped
// at the ends. SetSelection sends no event, so the handler for that choice's id is called
// directly.
void PdfFormatPages::onkey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_NONE &&
        (key == WXK_UP || key == WXK_DOWN || key == WXK_PAGEUP || key == WXK_PAGEDOWN) &&
        !MenuLoopWatch::m_menuisopen) {
        auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindFocus());
        const int id = choice ? choice->GetId() : wxID_NONE;
        if (choice && (id == ID_PDFFORMAT_CHOICE || id == ID_PDFFORMAT_PAGECHOICE ||
                       id == ID_PDFFORMAT_UNITS || id == ID_PDFFORMAT_SECURITY ||
                       id == ID_PDFFORMAT_HEADER || id == ID_PDFFORMAT_FOOTER)) {
            const int back = key == WXK_UP || key == WXK_PAGEUP;
            const int selection = choice->GetSelection();
            const int next = std::clamp(selection + (back ? -1 : 1), 0,
                                        static_cast<int>(choice->GetCount()) - 1);
            if (next != selection)
                choice->SetSelection(next);
            switch (id) {
            case ID_PDFFORMAT_CHOICE:
                // Marks a change even when the selection stood at an end and did not move.
                enableapply();
                break;
            case ID_PDFFORMAT_PAGECHOICE:
                switchpage();
                break;
            case ID_PDFFORMAT_UNITS:
                unitchanged();
                break;
            case ID_PDFFORMAT_SECURITY:
                updatesecuritypage();
                enableapply();
                break;
            case ID_PDFFORMAT_HEADER:
                headerchanged();
                break;
            default:
                footerchanged();
            }
            return;
        }
    }
    // Escape closes as cancel unless a menu is open.
    if (key == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && !isdropdownopen() &&
        !MenuLoopWatch::m_menuisopen) {
        doonclose(-1);
        return;
    }
    // Ctrl+W closes as cancel, whatever the case of the letter.
    if ((key == 'W' || key == 'w') && event.GetModifiers() == wxMOD_CONTROL) {
        doonclose(-1);
        return;
    }
    // Every other key goes on to its usual handling.
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Events

void PdfFormatPages::onpagechoice(wxCommandEvent&) {
    switchpage();
}

void PdfFormatPages::onctrlsimple(wxCommandEvent&) {
    // Ignores the events raised while showvalues or setupmarginentries fills the controls.
    if (!m_bFilling)
        enableapply();
}

void PdfFormatPages::onchoiceunits(wxCommandEvent&) {
    unitchanged();
}

void PdfFormatPages::oncheckboxsecurity(wxCommandEvent&) {
    // The level text and the password field are brought up to date before the change is marked.
    updatesecuritypage();
    enableapply();
}

void PdfFormatPages::onchoicesecurity(wxCommandEvent&) {
    updatesecuritypage();
    enableapply();
}

void PdfFormatPages::onheaderchoice(wxCommandEvent&) {
    headerchanged();
}

void PdfFormatPages::onfooterchoice(wxCommandEvent&) {
    footerchanged();
}

void PdfFormatPages::onfooterdetail(wxCommandEvent& event) {
    // An id not in aiFooterDetailIds falls back to index 0.
    int index = 0;
    for (int i = 0; i < 4; ++i)
        if (aiFooterDetailIds[i] == event.GetId())
            index = i;
    const bool checked = m_apFooterDetails[index]->GetValue();
    // A file name and a path exclude each other, and so do the two dates.
    const int partner = index ^ 2;
    // Checking one of a pair clears its partner, so checking the path (2) unchecks the file name
    // (0).
    if (checked && m_apFooterDetails[partner]->GetValue())
        m_apFooterDetails[partner]->SetValue(false);
    // All four values go to m_Format at once, so the preview and the stored record agree.
    for (int i = 0; i < 4; ++i)
        m_Format.abFooterDetails[i] = m_apFooterDetails[i]->GetValue();
    updatefooterpreview();
    enableapply();
}

void PdfFormatPages::onspin(wxSpinEvent& event, int count) {
    // The margin index is the offset of the spin's id. Ids out of range are ignored, and each
    // event moves one small step.
    const int index = event.GetId() - ID_NUMBERENTRY_SPIN;
    if (index >= 0 && index < 4 && m_apMargins[index])
        m_apMargins[index]->step(count, false);
}

void PdfFormatPages::onkeybutton(wxCommandEvent& event) {
    const int id = event.GetId();
    // The Ctrl+W button closes as cancel.
    if (id == ID_PDFFORMAT_KEYCLOSE) {
        doonclose(-1);
        return;
    }
    PdfMarginEntry* entry = focusedmargin();
    // Without a focused margin the key is skipped so that it keeps its usual effect.
    if (!entry) {
        event.Skip();
        return;
    }
    switch (id) {
    case ID_PDFFORMAT_KEYUP:
        entry->step(1, false);
        break;
    case ID_PDFFORMAT_KEYDOWN:
        entry->step(-1, false);
        break;
    // The page keys use the entry's page step.
    case ID_PDFFORMAT_KEYPAGEUP:
        entry->step(1, true);
        break;
    default:
        entry->step(-1, true);
    }
}

void PdfFormatPages::ontextchanged(wxCommandEvent& event) {
    // Skipped first, so the text control's own handlers see the event as well. In the dialog,
    // typing marks no change.
    event.Skip();
    if (!m_bFilling && m_bDefaults)
        enableapply();
}
