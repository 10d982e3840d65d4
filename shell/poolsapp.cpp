/*
 * Startup, shutdown and application hooks of the program's wx application, built over CmnApp.
 * OnInit prepares the tip pictures, bit tables and options window before the base initialisation,
 * and does the rest only if that succeeds. OnExit writes the default options back unless the
 * configuration is to be deleted. Of the closing accessors, getpoolsapp checks the application's
 * type and wxGetApp does not.
 */
#include "poolsapp.h"
#include "commandids.h"

#include "cmnview.h"
#include "commandline.h"
#include "configuration.h"
#include "docmanager.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "poolsdocument.h"
#include "random.h"
#include "resources.h"
#include "shortcuts.h"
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
    // The notices read from the configuration are reported only after the base init; without a
    // frame or a status bar, nothing shows.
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

int PoolsApp::geteffectivematches() const {
    const AppOptions& o = m_options;
    // Example: 13 matches, 2 floating and 4 pooled, with pooling on, give 13 + 2 - 4 = 11; with
    // pooling off, 13.
    return o.bPoolingOn ? o.iMatches + o.iFloating - o.iPooledCount : o.iMatches;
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

// A ticket format opens in the format editor, made as its menu command makes it; a file that does
// not read gives its own message there, so the usage box is not shown for it.
bool PoolsApp::openformatfile(const wxString& path) {
    // The comparison ignores case. Any other extension goes back to the caller as false.
    if (!findextension(path).IsSameAs(strQpxFileExt, false))
        return false;
    if (!dynamic_cast<MainFrame*>(getmainframe()))
        return false;
    // Once the main frame has its size on the desktop: the editor is centred on it.
    CallAfter([this, path] {
        auto* main = dynamic_cast<MainFrame*>(getmainframe());
        if (!main)
            return;
        wxCommandEvent command(wxEVT_MENU, ID_FORMATEDITOR);
        main->onformateditor(command);
        // The file is opened only when the editor has its document manager; wxDOC_SILENT creates
        // the document without asking the user.
        if (main->m_pFormatDocumentManager)
            main->m_pFormatDocumentManager->CreateDocument(path, wxDOC_SILENT);
    });
    return true;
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

bool PoolsApp::handleshortcut(wxFrame* frame, wxKeyEvent& event) {
    return runshortcut(frame, event, false);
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
    // An out-of-range index returns wxNullBitmap, a global, so the returned reference stays valid.
    return index >= 0 && index < 130 ? m_abmpTips[index] : wxNullBitmap;
}

PoolsApp* getpoolsapp() {
    return dynamic_cast<PoolsApp*>(wxApp::GetInstance());
}

int gettextscale() {
    const PoolsApp* app = getpoolsapp();
    return app ? app->gettextscale() : 100;
}

PoolsApp& wxGetApp() {
    // No type check here, unlike getpoolsapp: the running application is taken to be a PoolsApp.
    return *static_cast<PoolsApp*>(wxApp::GetInstance());
}
