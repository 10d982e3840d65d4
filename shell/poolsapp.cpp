#include "poolsapp.h"
#include "commandids.h"

#include "cmnview.h"
#include "configuration.h"
#include "docmanager.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "poolsdocument.h"
#include "random.h"
#include "resources.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "tipbitmaps.h"
#include "tipmask.h"

#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

bool PoolsApp::OnInit() {
    loadtipbitmaps();
    fillbitmasktables();
    registeroptionswindow();
    if (!CmnApp::OnInit())
        return false;
    translatesortlabels();
    if (logclampnotices(m_astrClampNotice))
        reportclampedvalues();
    // With the fixed seed every run repeats the same random sequence.
    if (!m_options.bFixedRandomSeedActive)
        c_randomize();
    return true;
}

int PoolsApp::OnExit() {
    if (!m_bDeleteConfiguration)
        writedefaultoptionkeys(*getconfiguration(), m_options, m_strTicketFormatFile);
    return CmnApp::OnExit();
}

void PoolsApp::readdefaultoptions() {
    readdefaultoptionkeys(*getconfiguration(), m_general.iVersion, m_general.uiSettings, m_options,
                          m_strTicketFormatFile, m_astrClampNotice);
}

void PoolsApp::readsettings(wxConfigBase* config) {
    m_general.uiSettings = readsettingskey(*config, m_general.iVersion);
}

uint32_t PoolsApp::packsettings() const {
    return packsettingsmask(m_general.uiSettings, m_options);
}

void PoolsApp::convertprobabilitylimits(bool tonumbers, int32_t out[2]) const {
    ::convertprobabilitylimits(m_options, tonumbers, out);
}

void PoolsApp::reportclampedvalues() {
    wxFrame* frame = getmainframe();
    if (wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
        bar->SetStatusText(clampedvaluesstatustext(), 0);
}

DocumentManager* PoolsApp::createdocmanager() {
    return new PoolsDocumentManager;
}

bool PoolsApp::parseextraoption(const wxString&) {
    return false;
}

// A ticket format opens in the format editor; until the editor is part of the program no file
// opens here, and the caller shows the usage box.
bool PoolsApp::openformatfile(const wxString&) {
    return false;
}

wxClassInfo* PoolsApp::getdocumentclassinfo() const {
    return wxCLASSINFO(PoolsDocument);
}

wxFrame* PoolsApp::createmainframe() {
    MainFrame* frame = new MainFrame(m_pDocManager, nullptr, ID_MAINFRAME, strDocProgramName,
                                     wxPoint(0, 0), wxSize(550, 525));
    frame->init();
    return frame;
}

void PoolsApp::setmainframeicon() {
    if (wxFrame* frame = getmainframe())
        frame->SetIcon(getresourceicon(wxT("fussball")));
}

void PoolsApp::loadtipbitmaps() {
    // Style 1 first, then style 0.
    for (int index : {65, 0})
        for (int i = index; i < index + 65; ++i)
            m_abmpTips[i] = getresourcebitmap(g_aTipPictures[i].name);
}

const wxBitmap& PoolsApp::gettipbitmap(int index) const {
    return index >= 0 && index < 130 ? m_abmpTips[index] : wxNullBitmap;
}

namespace {

// The command of a view key with its modifiers (0, 0x400 Ctrl, 0xC00 Ctrl+Alt), 0 for none.
int viewkeycommand(int key, int modifiers) {
    const bool plainorctrl = modifiers == 0 || modifiers == 0x400;
    switch (key) {
    case '+':
    case WXK_NUMPAD_ADD:
        return plainorctrl ? ID_NEXTTICKET : modifiers == 0xC00 ? ID_LASTTICKET : 0;
    case '-':
    case WXK_NUMPAD_SUBTRACT:
        return plainorctrl ? ID_PREVIOUSTICKET : modifiers == 0xC00 ? ID_FIRSTTICKET : 0;
    case WXK_END:
        return modifiers == 0 ? ID_LASTTICKET : 0;
    case WXK_HOME:
        return modifiers == 0 ? ID_FIRSTTICKET : 0;
    case WXK_RIGHT:
    case WXK_DOWN:
        return modifiers == 0 ? ID_NEXTLINE : 0;
    case WXK_SPACE:
        // The accelerator of Next Line, which GTK hands to the canvas' input method instead of
        // the menu.
        return modifiers == 0 ? ID_NEXTLINE : 0;
    case '.':
        return plainorctrl ? ID_NEXTLINE : 0;
    case WXK_LEFT:
    case WXK_UP:
        return modifiers == 0 ? ID_PREVIOUSLINE : 0;
    case ',':
        return plainorctrl ? ID_PREVIOUSLINE : 0;
    case WXK_DELETE:
        return plainorctrl ? ID_STOPHIGHLIGHTING : 0;
    case WXK_ESCAPE:
        return modifiers == 0 ? ID_STOPHIGHLIGHTING : 0;
    default:
        return 0;
    }
}

} // namespace

bool PoolsApp::handleshortcut(wxFrame* frame, wxKeyEvent& event) {
    // A plain-text frame keeps its keys for its text.
    const int command = frame && frame->GetId() != ID_TEXTCHILDFRAME
                            ? viewkeycommand(event.GetKeyCode(), getshift(event, 0))
                            : 0;
    if (command == 0)
        return CmnApp::handleshortcut(frame, event);
    if (wxView* view = m_pDocManager ? m_pDocManager->GetCurrentView() : nullptr)
        if (auto* cmn = dynamic_cast<CmnView*>(view))
            cmn->refreshmenuitem(command);
    // A disabled or missing command does nothing, and the key goes no further either.
    processcommand(frame, command);
    return true;
}

PoolsApp* getpoolsapp() {
    return dynamic_cast<PoolsApp*>(wxApp::GetInstance());
}

PoolsApp& wxGetApp() {
    return *static_cast<PoolsApp*>(wxApp::GetInstance());
}
