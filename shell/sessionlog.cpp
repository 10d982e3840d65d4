#include "sessionlog.h"

#include "cmnapp.h"
#include "framemanager.h"
#include "latemap.h"
#include "leastsize.h"
#include "safefilewriter.h"
#include "shellhelpers.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// The menu of the log frame handles its own commands; ids apart from every id of the program.
enum { ID_LOG_SAVE = wxID_HIGHEST + 1, ID_LOG_CLEAR, ID_LOG_CLOSE };

// Tried in this order for tables written into the log; the first one the system has is kept.
const wchar_t* const g_afixedfaces[] = {
    L"Courier New", L"Consolas",         L"Lucida Console",  L"Monospace",    L"Fixed",   L"Menlo",
    L"Monaco",      L"DejaVu Sans Mono", L"Droid Sans Mono", L"Everson Mono", L"Fixedsys"};

} // namespace

SessionLogWindow::SessionLogWindow(wxFrame* parent, const wxString& title, bool show, bool passon) {
    PassMessages(passon);
    // The line's time of writing, in the system's representation, before every line.
    SetTimestamp(wxT("%X"));
    m_pFrame = new SessionLogFrame(parent, this, title);
    if (show)
        m_pFrame->Show();
}

SessionLogWindow::~SessionLogWindow() {
    if (m_pFrame) {
        // The frame goes later, when this log is gone already.
        SessionLogFrame* frame = m_pFrame;
        m_pFrame = nullptr;
        frame->detachlog();
        frame->Destroy();
    }
}

void SessionLogWindow::Show(bool show) {
    if (m_pFrame)
        m_pFrame->Show(show);
}

void SessionLogWindow::writeline(const wxString& text) {
    // The previous target would show a verbose line in a message box.
    const bool passing = IsPassingMessages();
    PassMessages(false);
    wxLogVerbose(wxT("%s"), text);
    PassMessages(passing);
}

void SessionLogWindow::DoLogTextAtLevel(wxLogLevel level, const wxString& text) {
    if (level == wxLOG_Trace || !m_pFrame)
        return;
    m_pFrame->appendline(text);
}

BEGIN_EVENT_TABLE(SessionLogFrame, wxFrame)
EVT_ACTIVATE(SessionLogFrame::onactivate)
EVT_CLOSE(SessionLogFrame::onclosewindow)
EVT_MENU(ID_LOG_SAVE, SessionLogFrame::onsave)
EVT_MENU(ID_LOG_CLEAR, SessionLogFrame::onclear)
EVT_MENU(ID_LOG_CLOSE, SessionLogFrame::onclose)
END_EVENT_TABLE()

SessionLogFrame::SessionLogFrame(wxFrame* parent, SessionLogWindow* log, const wxString& title)
    : wxFrame(parent, wxID_ANY, title), m_pLog(log) {
    m_pTextCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxHSCROLL);
    wxMenu* menu = new wxMenu;
    menu->Append(ID_LOG_SAVE, _("&Save..."), _("Save log contents to file"));
    menu->Append(ID_LOG_CLEAR, _("C&lear"), _("Clear the log contents"));
    menu->AppendSeparator();
    menu->Append(ID_LOG_CLOSE, _("&Close"), _("Close this window"));
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(menu, _("&Log"));
    SetMenuBar(bar);
    CreateStatusBar();
    // The text fills the whole client area from the start; a frame shown and hidden before its
    // first size event would otherwise keep the text at its own small default size, and GTK
    // shapes a window shown again around that.
    // The text scrolls; the least it needs is room for its scroll bars and a few lines.
    m_pTextCtrl->SetMinSize(leastcanvassize(m_pTextCtrl));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTextCtrl, 1, wxEXPAND);
    SetSizer(sizer);
    holdleastsizeonresize(this);
    SetClientSize(normalclientsize());
    // The log hides and shows again, so it can be hidden while the window manager still maps it.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            forgetlatemap(this);
    });

    for (const wchar_t* face : g_afixedfaces) {
        // A refused face name leaves the font invalid, so every try starts from a fresh copy.
        wxFont font = m_pTextCtrl->GetFont();
        if (font.IsOk() && font.SetFaceName(face)) {
            m_MonospaceStyle.SetFont(font);
            break;
        }
    }
}

wxSize SessionLogFrame::normalclientsize() const {
    return FromDIP(wxSize(400, 200));
}

bool SessionLogFrame::Show(bool show) {
    if (show) {
        // A late map report of an earlier show must not make this one do nothing.
        forgetlatemap(this);
        // A log closed while minimized (a task bar can do that) opens as the user asks for it,
        // not minimized: GTK would map it minimized again, and restored at once the window
        // manager may leave it where its animation of the restore began, off the display.
        if (!IsShown())
            Iconize(false);
        // Never open smaller than the normal size, whatever size the last hiding left, nor
        // larger than the work area or off it: the size a hidden frame reports is the last one
        // asked for, which the window manager may not have granted. A minimized frame reports
        // no client area, and fitted to that it would grow by its whole size: its size stands as
        // it was when last shown, and the Log command restores it.
        if (!IsIconized()) {
            wxSize client = GetClientSize();
            client.IncTo(normalclientsize());
            fitwindowtocontent(this, client);
            Layout();
        }
    }
    return wxFrame::Show(show);
}

SessionLogFrame::~SessionLogFrame() {
    if (m_pLog)
        m_pLog->onframedeleted();
}

void SessionLogFrame::appendline(const wxString& text) {
    m_pTextCtrl->SetInsertionPointEnd();
    m_pTextCtrl->AppendText(text + wxT("\n"));
}

void SessionLogFrame::usemonospace(bool monospace) {
    m_pTextCtrl->SetDefaultStyle(monospace ? m_MonospaceStyle : m_NormalStyle);
}

void SessionLogFrame::removewindowmenu() {
    wxMenuBar* bar = GetMenuBar();
    if (!m_pWindowMenu || !bar || bar->GetMenuCount() < 2 || bar->GetMenu(1) != m_pWindowMenu)
        return;
    delete bar->Remove(1);
    m_pWindowMenu = nullptr;
}

void SessionLogFrame::DoClose() {
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->removeframe(this);
    Show(false);
}

void SessionLogFrame::onactivate(wxActivateEvent& event) {
    event.Skip();
    if (CmnApp* app = getcmnapp())
        if (FrameManager* manager = app->getframemanager())
            manager->markactiveframe(event.GetActive() ? this : nullptr);
}

// Closing only hides; the frame goes with its parent or with the log window at exit.
void SessionLogFrame::onclosewindow(wxCloseEvent&) {
    DoClose();
}

void SessionLogFrame::onclose(wxCommandEvent&) {
    DoClose();
}

void SessionLogFrame::onclear(wxCommandEvent&) {
    m_pTextCtrl->Clear();
}

void SessionLogFrame::onsave(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Save log contents to file"), wxString(), wxT("log.txt"),
                        wxT("*.txt"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // As documents are saved: a failed write keeps the old file and says so.
    SafeFileWriter file(dialog.GetPath());
    // The bytes are the string's own: they live only as long as the string they came from.
    const std::string bytes = m_pTextCtrl->GetValue().utf8_string();
    if (!file.isok() || !file.stream().WriteAll(bytes.data(), bytes.size()) ||
        !file.stream().IsOk() || !file.commit())
        wxLogError(wxT("%s"), withcause(_("Can't save log contents to file."), file));
}
