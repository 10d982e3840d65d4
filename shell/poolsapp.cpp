#include "poolsapp.h"
#include "commandids.h"

#include "configuration.h"
#include "docmanager.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "poolsdocument.h"
#include "random.h"
#include "resources.h"
#include "statictexts.h"
#include "tipmask.h"

#include <wx/confbase.h>
#include <wx/statusbr.h>

bool PoolsApp::OnInit() {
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

int PoolsApp::geteffectivematches() const {
    const AppOptions& o = m_options;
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

PoolsApp& wxGetApp() {
    return *static_cast<PoolsApp*>(wxApp::GetInstance());
}
