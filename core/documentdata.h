#pragma once
// The fields of the document base that the engine reads and writes (file version, import
// state, the window whose change is propagated). The shell's document base shares them as a
// virtual base, so the round and the window-facing document see one copy.

#include <wx/string.h>

#include <cstdint>

class CmnDocumentData {
public:
    int32_t m_iFileVersion = 0;   // version of the file being read
    bool m_bNeedsNewName = false; // Save behaves as Save As (the built-in example)
    bool m_bClosed = false;       // Close already succeeded
    int32_t m_iImportType = 0;    // 0 native file, 1..7 the kinds of text import
    bool m_bCurrentStatus_IsAnImportedTextfile = false;
    wxString m_strImportFileName;  // the file a text import came from
    bool m_bLoaded = false;        // read or created successfully
    int32_t m_iSourceWindowId = 0; // window whose change is propagated; -1 while closing

protected:
    CmnDocumentData() = default;
    ~CmnDocumentData() = default;
};
