#pragma once
// The windows of the editors, the analysis windows and the distribution view live in libraries
// that the shell must not link. Each of them fills this registry from the program's start-up
// code; the shell asks it for a window by kind. Tests register what they need.

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class CmnDocument;
class DocumentManager;
class wxObject;
class wxWindow;

enum class WindowKind {
    DistributionView,
    Input,
    StandardFilter,
    ProfessionalFilter,
    Conditions,
    DefaultConditions,
    Pooling,
    DefaultPooling,
    OverUnderbetting,
    Options,
    DefaultOptions,
    MoreOptions,
    Calculation,
    Charts,
    Decimation,
    Statistics,
    Potential,
    FormatEditor,
    AustrianSystemChampion,
    PdfFormat,        // the modal PDF settings of an export, prepared and ready to be shown
    DefaultPdfFormat, // the window of the default PDF settings
    Count
};

// What a factory is told: the document the window belongs to (none for the windows of the
// defaults and the preferences), the window it opens from, and the window's id, title,
// position and size as its opener wants them (an empty title: the window makes its own).
struct WindowRequest {
    CmnDocument* document = nullptr;
    wxWindow* parent = nullptr;
    wxWindowID id = wxID_ANY;
    wxString title = wxString();
    wxPoint position = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    // The calculation window: its place in the window manager's list, that of the window it
    // replaces (0 for a new one).
    unsigned listposition = 0;
    // The format editor: the document manager it takes over.
    DocumentManager* manager = nullptr;
};

using WindowFactory = std::function<wxObject*(const WindowRequest&)>;

// Replaces the factory of a kind; an empty factory removes it.
void registerwindowfactory(WindowKind kind, WindowFactory factory);
bool haswindowfactory(WindowKind kind);
// The new window or view, or nullptr when no library has registered the kind.
wxObject* createwindow(WindowKind kind, const WindowRequest& request);

template <class T> T* createwindowas(WindowKind kind, const WindowRequest& request) {
    return dynamic_cast<T*>(createwindow(kind, request));
}
