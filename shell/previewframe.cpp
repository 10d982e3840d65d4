#include "previewframe.h"

#include "bell.h"
#include "cmnapp.h"
#include "firstshow.h"
#include "framemanager.h"
#include "leastsize.h"
#include "safeprinting.h"
#include "viewprintout.h"

#include <wx/docview.h>
#include <wx/intl.h>

namespace {

FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

// The library's control bar, which can be handed a new preview.
class PreviewControlBar : public wxPreviewControlBar {
public:
    using wxPreviewControlBar::wxPreviewControlBar;

    void setpreview(wxPrintPreviewBase* preview) {
        m_printPreview = preview;
        if (preview)
            SetZoomControl(preview->GetZoom());
    }
};

} // namespace

BEGIN_EVENT_TABLE(PreviewFrame, wxPreviewFrame)
EVT_ACTIVATE(PreviewFrame::onactivate)
EVT_CLOSE(PreviewFrame::onclosewindow)
END_EVENT_TABLE()

PreviewFrame::PreviewFrame(wxDocument* document, wxPrintPreviewBase* preview, wxWindow* parent,
                           const wxString& title, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxPreviewFrame(preview, parent, title, pos, size, style, name), m_pDocument(document) {
    // Its controls are laid out at the frame's own size, never at the tiny one of a first show.
    preparefirstshow(this);
    // The program's icon, as its other frames have.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow()))
        SetIcons(top->GetIcons());
    SetTitle(title);
    if (auto* keeper = dynamic_cast<PreviewKeeper*>(document))
        keeper->setpreviewframe(this);
    if (FrameManager* manager = framemanager()) {
        manager->addframe(this, nullptr, true, 0);
        manager->updatewindowmenus(0);
    }
}

PreviewFrame::~PreviewFrame() {
    detach();
}

void PreviewFrame::detach() {
    if (FrameManager* manager = framemanager())
        manager->removeframe(this);
    if (auto* keeper = dynamic_cast<PreviewKeeper*>(m_pDocument.get());
        keeper && keeper->getpreviewframe() == this)
        keeper->setpreviewframe(nullptr);
    // The document and its view may be gone before this frame is destroyed.
    m_pDocument = nullptr;
    if (m_printPreview)
        for (wxPrintout* printout :
             {m_printPreview->GetPrintout(), m_printPreview->GetPrintoutForPrinting()})
            if (auto* view = dynamic_cast<ViewPrintout*>(printout))
                view->forgetview();
}

void PreviewFrame::SetTitle(const wxString& title) {
    if (m_pDocument && m_pDocument->GetDocumentWindow()) {
        wxPreviewFrame::SetTitle(
            wxString::Format(_("%s: %s"), m_pDocument->GetUserReadableName(), _("Print Preview")));
        return;
    }
    wxPreviewFrame::SetTitle(title);
}

void PreviewFrame::Initialize() {
    InitializeWithModality(wxPreviewFrame_NonModal);
    // The buttons of this desktop are wider than the frame's width was made for: the frame is
    // never narrower than its control bar, whose buttons would otherwise be squeezed.
    // The page scrolls: its least size is room for its scroll bars and a piece of the page.
    m_previewCanvas->SetMinSize(leastcanvassize(m_previewCanvas));
    holdleastsizeonresize(this);
    const int width = m_controlBar->GetBestSize().x;
    holdleastsize(this, wxSize(width, GetSizer() ? GetSizer()->GetMinSize().y : 1));
    if (GetClientSize().x < width)
        SetClientSize(width, GetClientSize().y);
}

void PreviewFrame::CreateControlBar() {
    long buttons = wxPREVIEW_DEFAULT;
    if (m_printPreview->GetPrintoutForPrinting())
        buttons |= wxPREVIEW_PRINT;
    m_controlBar = new PreviewControlBar(m_printPreview, buttons, this);
    m_controlBar->CreateButtons();
}

void PreviewFrame::releasepreview() {
    wxPrintPreviewBase* old = m_printPreview;
    m_printPreview = nullptr;
    m_previewCanvas->SetPreview(nullptr);
    static_cast<PreviewControlBar*>(m_controlBar)->setpreview(nullptr);
    old->SetCanvas(nullptr);
    old->SetFrame(nullptr);
    delete old;
}

void PreviewFrame::setpreview(wxPrintPreviewBase* preview) {
    releasepreview();
    m_printPreview = preview;
    preview->SetCanvas(m_previewCanvas);
    preview->SetFrame(this);
    m_previewCanvas->SetPreview(preview);
    static_cast<PreviewControlBar*>(m_controlBar)->setpreview(preview);
    preview->AdjustScrollbars(m_previewCanvas);
    m_previewCanvas->Refresh();
}

void PreviewFrame::onactivate(wxActivateEvent& event) {
    event.Skip();
    if (FrameManager* manager = framemanager())
        manager->markactiveframe(event.GetActive() ? this : nullptr);
}

void PreviewFrame::onclosewindow(wxCloseEvent& event) {
    // The print dialog is this frame's child and the printout its preview's: neither may go
    // while the print runs.
    if (isprinting()) {
        if (event.CanVeto()) {
            bell();
            event.Veto();
            return;
        }
        detach();
        Hide();
        m_bCloseAfterPrint = true;
        return;
    }
    detach();
    wxPreviewFrame::OnCloseWindow(event);
}

bool PrintingPreview::Print(bool interactive) {
    wxWeakRef<PreviewFrame> frame(dynamic_cast<PreviewFrame*>(GetFrame()));
    if (frame)
        ++frame->m_iPrinting;
    const bool printed =
        printsafely(frame.get(), [&] { return wxPrintPreview::Print(interactive); });
    if (frame && --frame->m_iPrinting == 0 && frame->m_bCloseAfterPrint)
        // Closing deletes this preview: only once its print has returned.
        frame->CallAfter([frame] {
            if (frame)
                frame->Close(true);
        });
    return printed;
}
