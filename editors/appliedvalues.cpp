#include "appliedvalues.h"

#include "commandids.h"
#include "poolsdocument.h"

#include <wx/window.h>

void AppliedValues::bindappliedbuttons(wxWindow* panel, PoolsDocument* document, int sourceid) {
    panel->Bind(
        wxEVT_BUTTON,
        [this, panel, document, sourceid](wxCommandEvent&) {
            if (document && document->m_iSourceWindowId != -1)
                document->m_iSourceWindowId = sourceid;
            storevalues();
            if (document && document->m_iSourceWindowId == sourceid)
                document->m_iSourceWindowId = 0;
            panel->GetParent()->Close();
        },
        ID_OPTIONS_OK);
    panel->Bind(
        wxEVT_BUTTON, [panel](wxCommandEvent&) { panel->GetParent()->Close(); }, wxID_CANCEL);
    panel->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { storevalues(); }, ID_OPTIONS_APPLY);
    panel->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { resetvalues(); }, ID_OPTIONS_DEFAULT);
}

void AppliedValues::leaveimportedtext(PoolsDocument* document) const {
    if (document->m_bCurrentStatus_IsAnImportedTextfile && !m_bCurrentStatus_IsAnImportedTextfile)
        document->converttonativesource();
}
