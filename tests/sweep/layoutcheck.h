#pragma once
// What a user sees of a window's layout, as findings: a control outside its parent's client
// area, two sibling controls on top of each other, a control smaller than its minimum size in a
// direction its sizer fixes, a window off the display's work area. A group box and the controls
// it holds are no collision; pages, scrolled contents and the toolkit's own parts of a control are
// not the sizers' work and are left alone.

#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

// The class of a window as the program names it.
inline wxString classname(const wxObject* object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
    return wxString::FromUTF8(status == 0 && name ? name.get() : typeid(*object).name());
}

struct LayoutFinding {
    wxString check; // "outside", "overlap", "squeezed", "off the work area"
    wxString what;  // the controls, their labels and rectangles
};

namespace layoutcheck {

inline wxString describe(const wxWindow* window) {
    const wxRect r = window->GetRect();
    wxString label = window->GetLabel();
    if (label.length() > 30)
        label = label.Left(30) + wxT("...");
    return wxString::Format(wxT("%s \"%s\" (%d,%d %dx%d)"), classname(window), label, r.x, r.y,
                            r.width, r.height);
}

// The directions the item's sizer fixes: the main direction of a box unless the item takes a
// share of the rest, the other one unless it expands; in a grid both unless it expands.
inline void fixeddirections(const wxSizerItem* item, const wxSizer* sizer, bool& width,
                            bool& height) {
    const bool expands = (item->GetFlag() & wxEXPAND) != 0;
    if (const auto* box = dynamic_cast<const wxBoxSizer*>(sizer)) {
        const bool horizontal = box->GetOrientation() == wxHORIZONTAL;
        const bool shares = item->GetProportion() > 0;
        width = horizontal ? !shares : !expands;
        height = horizontal ? !expands : !shares;
        return;
    }
    width = height = !expands;
}

inline const wxSizerItem* itemof(const wxWindow* window) {
    wxSizer* sizer = window->GetContainingSizer();
    return sizer ? sizer->GetItem(const_cast<wxWindow*>(window)) : nullptr;
}

inline bool laidout(const wxWindow* window) {
    return window->IsShown() && (window->GetContainingSizer() != nullptr ||
                                 dynamic_cast<const wxStaticBox*>(window) != nullptr);
}

inline void checkchildren(const wxWindow* parent, std::vector<LayoutFinding>& findings) {
    std::vector<const wxWindow*> placed;
    for (const wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && laidout(child))
            placed.push_back(child);
    // A scrolled window's children lie on its virtual area, not its client area.
    const bool scrolled = dynamic_cast<const wxScrollHelperBase*>(parent) != nullptr;
    const wxRect client(wxPoint(0, 0), parent->GetClientSize());
    for (const wxWindow* child : placed) {
        const wxRect r = child->GetRect();
        if (!scrolled && !r.IsEmpty() && !client.Contains(r))
            findings.push_back(
                {wxT("outside"),
                 describe(child) + wxString::Format(wxT(" in %s, client %dx%d"), describe(parent),
                                                    client.width, client.height)});
        if (const wxSizerItem* item = itemof(child)) {
            bool width = false, height = false;
            fixeddirections(item, child->GetContainingSizer(), width, height);
            const wxSize minimum = child->GetEffectiveMinSize();
            const wxSize size = child->GetSize();
            if ((width && size.x < minimum.x) || (height && size.y < minimum.y))
                findings.push_back(
                    {wxT("squeezed"), describe(child) + wxString::Format(wxT(", minimum %dx%d"),
                                                                         minimum.x, minimum.y)});
        }
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const wxRect a = placed[i]->GetRect(), b = placed[j]->GetRect();
            const wxRect both = a.Intersect(b);
            if (both.IsEmpty())
                continue;
            // A group box holds the controls drawn within it.
            if ((dynamic_cast<const wxStaticBox*>(placed[i]) && a.Contains(b)) ||
                (dynamic_cast<const wxStaticBox*>(placed[j]) && b.Contains(a)))
                continue;
            findings.push_back(
                {wxT("overlap"), describe(placed[i]) + wxT(" and ") + describe(placed[j])});
        }
    for (const wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && child->IsShown())
            checkchildren(child, findings);
}

} // namespace layoutcheck

// What the window shows, on the screen: the window manager places the decorations around it,
// and the position the toolkit reports for the whole frame lags behind its moves.
inline wxRect shownrect(const wxTopLevelWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

// Where a window's client area shows while GTK has not laid the window out: GTK's first
// allocation, inside a window still at the display's origin, where the window manager has not
// moved it yet.
inline const wxPoint kUnplaced(-1, -1);

inline wxRect workarea(const wxTopLevelWindow* window) {
    const int index = wxDisplay::GetFromWindow(window);
    return index == wxNOT_FOUND ? wxRect()
                                : wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}

// The findings of a shown window that the window manager has placed.
inline std::vector<LayoutFinding> checklayout(const wxTopLevelWindow* window) {
    std::vector<LayoutFinding> findings;
    layoutcheck::checkchildren(window, findings);
    const wxRect area = workarea(window);
    const wxRect rect = shownrect(window);
    if (!area.Contains(rect))
        findings.push_back(
            {wxT("off the work area"),
             wxString::Format(wxT("(%d,%d %dx%d) on a work area of (%d,%d %dx%d)"), rect.x, rect.y,
                              rect.width, rect.height, area.x, area.y, area.width, area.height)});
    return findings;
}
