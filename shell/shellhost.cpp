#include "shellhost.h"

#include "bell.h"
#include "calculationwindow.h"
#include "cmnapp.h"
#include "progressdialog.h"
#include "sessionlog.h"
#include "statictexts.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/time.h>

#include <algorithm>

ShellHost::ShellHost(const AppOptions& options) : m_options(options) {}

ShellHost::~ShellHost() = default;

// Only into the session log; before start-up made it and after exit removed it, nowhere.
void ShellHost::log(const wxString& text) {
    CmnApp* app = getcmnapp();
    if (SessionLogWindow* window = app ? app->getlogwindow() : nullptr)
        window->writeline(text);
}

void ShellHost::message(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

bool ShellHost::ask(const wxString& text, const wxString& caption) {
    return wxMessageBox(text, caption, wxYES_NO | wxCENTRE) == wxYES;
}

void ShellHost::fatal(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

void ShellHost::bell() {
    ::bell();
}

void ShellHost::yield() {
    if (m_yieldhook) {
        m_yieldhook();
        return;
    }
    // A nested yield asserts in wx 3.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!wxTheApp || (loop && loop->IsYielding()))
        return;
    const int64_t now = PaceGate::steadynow();
    if (!m_yieldgate.due(now))
        return;
    // What changed since the last picture is drawn before the clicks are served, so that the
    // user sees what they stop. Each gate paces by its own work: a costly picture spaces the
    // pictures out, not the turns of the event loop that answer Stop and the menus.
    drawwhendue(now);
    const int64_t served = PaceGate::steadynow();
    wxTheApp->Yield(true);
    m_yieldgate.ran(served, PaceGate::steadynow());
}

void ShellHost::drawwhendue(int64_t now) {
    if (!m_pCalculationWindow || !m_drawgate.due(now))
        return;
    m_pCalculationWindow->updatenow();
    m_drawgate.ran(now, PaceGate::steadynow());
}

std::function<void()> ShellHost::setyieldhook(std::function<void()> hook) {
    std::swap(hook, m_yieldhook);
    return hook;
}

int64_t ShellHost::now() {
    return wxGetUTCTimeMillis().GetValue();
}

CalculationFlags& ShellHost::calcflags() {
    return m_pCalculationWindow ? m_pCalculationWindow->getflags() : m_calcflags;
}

void ShellHost::calcenablecommand(int id, bool enable) {
    if (m_pCalculationWindow) {
        m_pCalculationWindow->enablemenuitem(id, enable);
        m_pCalculationWindow->enabletool(id, enable);
    }
}

void ShellHost::calcsetgauge(CalcGauge gauge, int index, int value, CalcColour colour) {
    if (m_pCalculationWindow)
        m_pCalculationWindow->setgauge(gauge, index, value, colour);
}

void ShellHost::calcsetlabel(CalcLabel label, int index, const wxString& text) {
    if (m_pCalculationWindow)
        m_pCalculationWindow->setlabel(label, index, text);
}

int ShellHost::calctextwidth(const wxString& text) {
    return m_pCalculationWindow ? m_pCalculationWindow->gettextwidth(text) : 0;
}

void ShellHost::setcalculationwindow(CalculationWindow* window) {
    // The window the calculation leaves keeps its final picture.
    if (m_pCalculationWindow && m_pCalculationWindow != window)
        m_pCalculationWindow->updatenow();
    m_pCalculationWindow = window;
    m_yieldgate.open();
    m_drawgate.open();
}

void ShellHost::calcrefresh() {
    drawwhendue(PaceGate::steadynow());
}

void ShellHost::openprogress(const wxString& message, int maximum) {
    closeprogress();
    m_iProgressMaximum = std::max(maximum, 2);
    // Can abort, modal, auto hide, elapsed, estimated and remaining time.
    m_pProgress = std::make_unique<MyProgressDialog>(strDocProgramName, message, m_iProgressMaximum,
                                                     nullptr, 0x5F);
    m_progressgate.open();
}

bool ShellHost::updateprogress(int value) {
    if (!m_pProgress)
        return true;
    // Between its drawings the dialog answers what its Cancel said when the event loop last ran.
    const int64_t now = PaceGate::steadynow();
    if (!m_progressgate.due(now))
        return !m_pProgress->WasCancelled();
    // The dialog asserts on a value beyond its range, and at its end it counts as finished and
    // stops listening to Cancel; the engine's estimates may overshoot, and the engine closes it.
    const bool going = m_pProgress->Update(std::clamp(value, 0, m_iProgressMaximum - 1));
    m_progressgate.ran(now, PaceGate::steadynow());
    return going;
}

void ShellHost::closeprogress() {
    m_pProgress.reset();
}
