#include "shellhost.h"

#include "bell.h"
#include "calculationwindow.h"
#include "cmnapp.h"
#include "progressdialog.h"
#include "sessionlog.h"
#include "statictexts.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>

namespace {

// The frame of each host's calculation window: the event loop runs in every yield, and what
// runs there may destroy it.
std::map<const ShellHost*, wxWeakRef<wxFrame>>& calculationframes() {
    static std::map<const ShellHost*, wxWeakRef<wxFrame>> frames;
    return frames;
}

// The named calculation window while it stands.
CalculationWindow* standing(const ShellHost& host, CalculationWindow* window) {
    auto found = calculationframes().find(&host);
    return window && found != calculationframes().end() && found->second ? window : nullptr;
}

// Over the calculation's window while one stands, as the user acts there; otherwise over the
// window that is active, as the library chooses.
wxWindow* messageparent(const ShellHost& host) {
    auto found = calculationframes().find(&host);
    return found != calculationframes().end() ? found->second.get() : nullptr;
}

} // namespace

ShellHost::ShellHost(const AppOptions& options) : m_options(options) {}

ShellHost::~ShellHost() {
    calculationframes().erase(this);
}

// Only into the session log; before start-up made it and after exit removed it, nowhere.
void ShellHost::log(const wxString& text) {
    CmnApp* app = getcmnapp();
    if (SessionLogWindow* window = app ? app->getlogwindow() : nullptr)
        window->writeline(text);
}

void ShellHost::message(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE, messageparent(*this));
}

bool ShellHost::ask(const wxString& text, const wxString& caption) {
    return wxMessageBox(text, caption, wxYES_NO | wxCENTRE, messageparent(*this)) == wxYES;
}

void ShellHost::fatal(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE, messageparent(*this));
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
    CalculationWindow* window = standing(*this, m_pCalculationWindow);
    if (!window || !m_drawgate.due(now))
        return;
    window->updatenow();
    m_drawgate.ran(now, PaceGate::steadynow());
}

std::function<void()> ShellHost::setyieldhook(std::function<void()> hook) {
    std::swap(hook, m_yieldhook);
    return hook;
}

int64_t ShellHost::now() {
    return steadymillis();
}

int64_t ShellHost::wallclock() {
    return wxGetUTCTimeMillis().GetValue();
}

CalculationFlags& ShellHost::calcflags() {
    if (CalculationWindow* window = standing(*this, m_pCalculationWindow))
        return window->getflags();
    // With its window gone nobody could stop the calculation: it stops.
    if (m_pCalculationWindow) {
        m_calcflags.m_iStopCalculation = 1;
        m_calcflags.m_iNoMoreRounds = 1;
    }
    return m_calcflags;
}

void ShellHost::calcenablecommand(int id, bool enable) {
    if (CalculationWindow* window = standing(*this, m_pCalculationWindow)) {
        window->enablemenuitem(id, enable);
        window->enabletool(id, enable);
    }
}

void ShellHost::calcsetgauge(CalcGauge gauge, int index, int value, CalcColour colour) {
    if (CalculationWindow* window = standing(*this, m_pCalculationWindow))
        window->setgauge(gauge, index, value, colour);
}

void ShellHost::calcsetlabel(CalcLabel label, int index, const wxString& text) {
    if (CalculationWindow* window = standing(*this, m_pCalculationWindow))
        window->setlabel(label, index, text);
}

int ShellHost::calctextwidth(const wxString& text) {
    CalculationWindow* window = standing(*this, m_pCalculationWindow);
    return window ? window->gettextwidth(text) : 0;
}

void ShellHost::setcalculationwindow(CalculationWindow* window) {
    // The window the calculation leaves keeps its final picture.
    if (CalculationWindow* leaving = standing(*this, m_pCalculationWindow);
        leaving && leaving != window)
        leaving->updatenow();
    m_pCalculationWindow = window;
    calculationframes()[this] = window ? window->getframe() : nullptr;
    m_calcflags = CalculationFlags();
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
