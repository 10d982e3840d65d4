/*
 * Shows the PDF export's dialogs with real wxWidgets windows and lets a test put its own interface
 * in their place. WindowsUi owns at most one progress dialog: opening one closes the previous
 * dialog, updates keep the value below the maximum, and closing destroys it. pdfexportui hands out
 * the installed interface, or a function-static WindowsUi when none is installed.
 */
#include "pdfexportui.h"

#include "progressdialog.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace {

class WindowsUi : public PdfExportUi {
public:
    void message(const wxString& text, const wxString& caption, long style,
                 wxWindow* parent) override {
        wxMessageBox(text, caption, wxOK | style, parent);
    }
    void openprogress(const wxString& caption, const wxString& text, int maximum) override {
        closeprogress();
        // A maximum of at least 2 keeps the clamp below within 0 to maximum - 1, at least 1 step
        // wide.
        m_iMaximum = std::max(maximum, 2);
        // Can abort, application-modal, auto hide, elapsed, estimated and remaining time.
        m_pDialog = std::make_unique<MyProgressDialog>(
            caption, text, m_iMaximum, nullptr,
            wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
        // The busy cursor is ended before the modal dialog appears.
        endbusycursor();
        m_pDialog->Show();
    }
    bool updateprogress(int value, const wxString& text) override {
        if (!m_pDialog)
            return true;
        // At its maximum the dialog counts as finished and no longer hears Cancel.
        return m_pDialog->Update(std::clamp(value, 0, m_iMaximum - 1), text);
    }
    void hideprogress() override {
        if (m_pDialog)
            m_pDialog->Hide();
    }
    void closeprogress() override { m_pDialog.reset(); }
    void endbusycursor() override {
        if (wxIsBusy())
            wxEndBusyCursor();
    }
    void logerror(const wxString& text) override { wxLogError(wxT("%s"), text); }

private:
    std::unique_ptr<MyProgressDialog> m_pDialog;
    int m_iMaximum = 2;
};

PdfExportUi* g_pInstalledUi = nullptr;

} // namespace

PdfExportUi& pdfexportui() {
    static WindowsUi windows;
    return g_pInstalledUi ? *g_pInstalledUi : windows;
}

void installpdfexportui(PdfExportUi* ui) {
    g_pInstalledUi = ui;
}
