#pragma once
// What the tests of the options and preferences windows share: the log, the user's clicks on
// controls, and the configuration the exit would write.

#include "clicks.h"
#include "configuration.h"
#include "guitest.h"
#include "poolsapp.h"
#include "sessionlog.h"

#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/radiobox.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

inline wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

// How often the log holds the text since the mark (a length of the log taken earlier).
inline int logcount(const wxString& text, size_t mark = 0) {
    const wxString log = logtext().Mid(mark);
    int count = 0;
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

inline size_t logmark() {
    return logtext().length();
}

inline void choose(wxRadioBox* box, int item) {
    box->SetSelection(item);
    wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(item);
    box->GetEventHandler()->ProcessEvent(event);
}

inline void choose(wxChoice* list, int item) {
    list->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(item);
    list->GetEventHandler()->ProcessEvent(event);
}

// The value of a key as the exit would write it now (default options, then the general keys
// with the settings mask of a configuration that had none).
inline wxString exitkey(const wxString& key) {
    wxStringInputStream in(wxEmptyString);
    wxFileConfig config(in);
    AppOptions options = wxGetApp().options();
    writedefaultoptionkeys(config, options, wxString());
    writegeneralkeys(config, GeneralKeys(), packsettingsmask(DEFAULT_SETTINGS, options));
    wxString value;
    config.Read(key, &value);
    return value;
}

// Puts the application's options back as they were when the test began.
class KeptOptions {
public:
    KeptOptions() : m_options(wxGetApp().options()) {}
    ~KeptOptions() { wxGetApp().options() = m_options; }
    KeptOptions(const KeptOptions&) = delete;
    KeptOptions& operator=(const KeptOptions&) = delete;

private:
    AppOptions m_options;
};
