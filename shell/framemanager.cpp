#include "framemanager.h"

#include "bell.h"
#include "cmnapp.h"
#include "shellhelpers.h"

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {

constexpr size_t FIXED_ITEMS = 7; // the commands and separators before the window list
constexpr size_t CLOSE_POSITION = 4;

wxString accelerator(const wxString& key) {
    wxString text = wxT("\tCtrl+") + key;
    translatemodifiers(text);
    return text;
}

wxFrame* mainframe() {
    CmnApp* app = getcmnapp();
    return app ? app->getmainframe() : nullptr;
}

} // namespace

FrameManager::FrameManager() = default;
FrameManager::~FrameManager() {
    for (const auto& each : m_WinMenuList)
        each->m_pFrame->Unbind(wxEVT_DESTROY, &FrameManager::onframedestroyed, this);
}

WinMenu* FrameManager::findentry(wxFrame* frame) const {
    const int index = indexofframe(frame);
    return index < 0 ? nullptr : m_WinMenuList[index].get();
}

int FrameManager::indexofframe(wxFrame* frame) const {
    for (size_t i = 0; i < m_WinMenuList.size(); ++i)
        if (m_WinMenuList[i]->m_pFrame == frame)
            return static_cast<int>(i);
    return -1;
}

wxMenu* FrameManager::getwindowmenu(wxFrame* frame) const {
    const WinMenu* entry = findentry(frame);
    return entry ? entry->m_pWindowMenu : nullptr;
}

wxMenu* FrameManager::addframe(wxFrame* frame, wxMenuBar* bar, bool closeable, unsigned position) {
    if (m_WinMenuList.size() >= MAX_REGISTERED_FRAMES)
        return nullptr;
    const size_t oldcount = m_WinMenuList.size();
    wxMenu* menu = nullptr;
    if (bar) {
        menu = new wxMenu;
        menu->Append(ID_WINDOW_MINIMIZE, _("&Minimize") + accelerator(wxT("M")));
        menu->Append(ID_WINDOW_MINIMIZEALL, _("Minimize &All"));
        menu->Append(ID_WINDOW_ZOOM, _("&Zoom"));
        menu->AppendSeparator();
        menu->Append(ID_WINDOW_CLOSE, _("&Close  ") + accelerator(wxT("W")));
        menu->Enable(ID_WINDOW_CLOSE, closeable);
        menu->Append(ID_WINDOW_NEXT, _("&Next Window") + accelerator(wxT("1")));
        menu->AppendSeparator();
        for (size_t i = 0; i < oldcount; ++i)
            menu->AppendCheckItem(ID_WINDOW_FIRSTFRAME + static_cast<int>(i), wxT("xxx"));
    }
    auto entry = std::make_unique<WinMenu>();
    entry->m_pFrame = frame;
    frame->Bind(wxEVT_DESTROY, &FrameManager::onframedestroyed, this);
    entry->m_pWindowMenu = menu;
    entry->m_bCloseable = closeable;
    if (position == static_cast<unsigned>(-1))
        m_WinMenuList.insert(m_WinMenuList.begin(), std::move(entry));
    else if (position >= oldcount)
        m_WinMenuList.push_back(std::move(entry));
    else
        m_WinMenuList.insert(m_WinMenuList.begin() + position, std::move(entry));
    for (const auto& each : m_WinMenuList)
        if (each->m_pWindowMenu)
            each->m_pWindowMenu->AppendCheckItem(ID_WINDOW_FIRSTFRAME + static_cast<int>(oldcount),
                                                 wxT("xxx"));
    if (bar)
        bar->Append(menu, _("&Window"));
    return menu;
}

void FrameManager::removeframe(wxFrame* frame) {
    const int index = indexofframe(frame);
    if (index < 0)
        return;
    markactiveframe(frame);
    frame->Unbind(wxEVT_DESTROY, &FrameManager::onframedestroyed, this);
    dropentry(index);
}

void FrameManager::dropentry(int index) {
    wxFrame* frame = m_WinMenuList[index]->m_pFrame;
    m_WinMenuList.erase(m_WinMenuList.begin() + index);
    // A frame that went away is never raised when the neutral state ends.
    if (m_pRememberedFrame == frame)
        m_pRememberedFrame = nullptr;
    const int lastid = ID_WINDOW_FIRSTFRAME + static_cast<int>(m_WinMenuList.size());
    for (const auto& each : m_WinMenuList)
        if (each->m_pWindowMenu)
            each->m_pWindowMenu->Destroy(lastid);
    updatewindowmenus(static_cast<unsigned>(index));
}

void FrameManager::onframedestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    // The frame is half destroyed: compare addresses only, and forget its menu, which went
    // with its menu bar.
    const wxObject* destroyed = event.GetEventObject();
    for (size_t i = 0; i < m_WinMenuList.size(); ++i) {
        WinMenu& entry = *m_WinMenuList[i];
        if (static_cast<wxObject*>(entry.m_pFrame) != destroyed)
            continue;
        entry.m_pWindowMenu = nullptr;
        if (m_pLastMarkedFrame == entry.m_pFrame)
            m_pLastMarkedFrame = nullptr;
        const int index = static_cast<int>(i);
        if (m_iActiveIndex >= index)
            m_iActiveIndex = -1;
        dropentry(index);
        return;
    }
}

void FrameManager::updatewindowmenus(unsigned first) {
    for (const auto& each : m_WinMenuList) {
        wxMenu* menu = each->m_pWindowMenu;
        if (!menu)
            continue;
        for (size_t i = first; i < m_WinMenuList.size(); ++i) {
            if (FIXED_ITEMS + i >= menu->GetMenuItemCount())
                break;
            const WinMenu& listed = *m_WinMenuList[i];
            const wxString text =
                listed.m_strLabel.empty() ? listed.m_pFrame->GetTitle() : listed.m_strLabel;
            menu->FindItemByPosition(FIXED_ITEMS + i)->SetItemLabel(menulabeltext(text));
        }
    }
    m_bDirty = true;
}

void FrameManager::markactiveframe(wxFrame* frame) {
    if (!frame)
        frame = mainframe();
    if (m_iNeutralCounter > 0 && !m_bDirty)
        return;
    if (frame == m_pLastMarkedFrame && !m_bDirty)
        return;
    const int index = indexofframe(frame);
    const int count = static_cast<int>(m_WinMenuList.size());
    if (index == m_iActiveIndex && count == m_iCountAtLastMark && !m_bDirty)
        return;
    const int old = m_iActiveIndex;
    for (const auto& each : m_WinMenuList) {
        wxMenu* menu = each->m_pWindowMenu;
        if (!menu)
            continue;
        const int items = static_cast<int>(menu->GetMenuItemCount());
        if (index != -1 && items > index + 7)
            menu->Check(ID_WINDOW_FIRSTFRAME + index, true);
        menu->Enable(ID_WINDOW_CLOSE, index != -1 && m_WinMenuList[index]->m_bCloseable);
        if (old != index && old != -1 && items > old + 7)
            menu->Check(ID_WINDOW_FIRSTFRAME + old, false);
        if (m_iCountAtLastMark >= -1 && m_iCountAtLastMark <= 2 && count <= 2) {
            // A lone frame can only be switched to from its own iconized state.
            const bool enable = count != 1 || m_WinMenuList[0]->m_pFrame->IsIconized();
            menu->Enable(ID_WINDOW_NEXT, enable);
        }
    }
    m_iActiveIndex = index;
    m_pLastMarkedFrame = frame;
    m_iCountAtLastMark = count;
    m_bDirty = false;
}

int FrameManager::Neutralize(wxFrame* frame) {
    if (m_iNeutralCounter == 0) {
        m_pRememberedFrame = frame;
        markactiveframe(nullptr);
    }
    return ++m_iNeutralCounter;
}

void FrameManager::Readmit() {
    if (--m_iNeutralCounter != 0)
        return;
    if (m_pRememberedFrame)
        m_pRememberedFrame->Raise();
    m_bDirty = true;
    markactiveframe(m_pRememberedFrame);
}

void FrameManager::FrameManager_Enable(bool enable, wxFrame* frame) {
    WinMenu* entry = findentry(frame);
    if (!entry || !entry->m_pWindowMenu)
        return;
    size_t position = 0;
    for (auto node = entry->m_pWindowMenu->GetMenuItems().GetFirst(); node;
         node = node->GetNext(), ++position) {
        wxMenuItem* item = node->GetData();
        if (!item->IsSeparator() && (position != CLOSE_POSITION || entry->m_bCloseable))
            item->Enable(enable);
    }
}

void FrameManager::setzoomsize(wxFrame* frame) {
    if (frame)
        setzoomsize(frame, frame->GetSize());
}

void FrameManager::setzoomsize(wxFrame* frame, const wxSize& size) {
    if (WinMenu* entry = findentry(frame)) {
        entry->m_iZoomWidth = size.GetWidth();
        entry->m_iZoomHeight = size.GetHeight();
    }
}

wxSize FrameManager::getzoomsize(wxFrame* frame) const {
    const WinMenu* entry = findentry(frame);
    return entry ? wxSize(entry->m_iZoomWidth, entry->m_iZoomHeight) : wxSize(0, 0);
}

void FrameManager::setwindowmenulabel(wxFrame* frame, const wxString& label) {
    if (WinMenu* entry = findentry(frame))
        entry->m_strLabel = label;
}

wxFrame* FrameManager::getactiveframe() const {
    return hasactiveindex() ? m_WinMenuList[m_iActiveIndex]->m_pFrame : nullptr;
}

void FrameManager::refreshtitles() {
    for (const auto& each : m_WinMenuList)
        each->m_pFrame->SetTitle(each->m_pFrame->GetTitle());
}

void FrameManager::minimizeactive() {
    if (isneutral())
        return;
    if (wxFrame* frame = getactiveframe())
        frame->Iconize(true);
}

void FrameManager::minimizeall() {
    if (isneutral() || !hasactiveindex())
        return;
    for (const auto& each : m_WinMenuList)
        each->m_pFrame->Iconize(true);
}

void FrameManager::zoomactive() {
    if (isneutral() || !hasactiveindex())
        return;
    WinMenu& entry = *m_WinMenuList[m_iActiveIndex];
    const wxSize size = entry.m_pFrame->GetSize();
    if (size.GetWidth() == entry.m_iZoomWidth && size.GetHeight() == entry.m_iZoomHeight) {
        if (entry.m_iWidthBeforeZoom != 0)
            entry.m_pFrame->SetSize(entry.m_iWidthBeforeZoom, entry.m_iHeightBeforeZoom);
    } else if (entry.m_iZoomWidth != 0) {
        entry.m_iWidthBeforeZoom = size.GetWidth();
        entry.m_iHeightBeforeZoom = size.GetHeight();
        entry.m_pFrame->SetSize(entry.m_iZoomWidth, entry.m_iZoomHeight);
    }
}

void FrameManager::closeactive() {
    if (isneutral())
        return;
    if (wxFrame* frame = getactiveframe())
        frame->Close(false);
}

void FrameManager::activatenextframe() {
    if (isneutral() || m_WinMenuList.empty())
        return;
    const int count = static_cast<int>(m_WinMenuList.size());
    const int next = m_iActiveIndex == -1 ? count - 1 : (m_iActiveIndex + 1) % count;
    putframetofront(m_WinMenuList[next]->m_pFrame);
    m_bDirty = true;
}

void FrameManager::onwindowlistitem(wxCommandEvent& event) {
    if (isneutral()) {
        bell();
        return;
    }
    const int index = event.GetId() - ID_WINDOW_FIRSTFRAME;
    if (index < 0 || index >= static_cast<int>(m_WinMenuList.size()))
        return;
    wxFrame* frame = m_WinMenuList[index]->m_pFrame;
    putframetofront(frame);
    m_bDirty = true;
    markactiveframe(frame);
}

void FrameManager::checkactiveiconized() {
    if (isneutral() || !hasactiveindex())
        return;
    if (m_WinMenuList[m_iActiveIndex]->m_pFrame->IsIconized())
        markactiveframe(nullptr);
}
