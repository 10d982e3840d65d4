#pragma once
// The documents every editors test works on: the built-in example opened through the main
// frame, and everything closed again between the tests. One definition for all test files of
// this program, so that each of them closes the same windows.

#include "commandids.h"
#include "docmanager.h"
#include "documenttoolwindow.h"
#include "guitest.h"
#include "mainframe.h"
#include "notebookframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"

inline DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

inline PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

// Closes every document and the default conditions window; a tool window still open is
// closed first without a question.
inline void closeall() {
    dialogs().clear();
    if (PoolsDocument* document = current())
        for (DocumentToolWindow* window :
             {document->m_pInputFrame, document->m_pStdFilterFrame, document->m_pProFilterFrame,
              document->m_pPoolingFrame, document->m_pOverbettingFrame,
              document->m_pConditionsFrame})
            if (window)
                window->closewindow();
    if (g_frame->m_pDefaultConditionsFrame)
        g_frame->m_pDefaultConditionsFrame->Close(true);
    // A busy machine may take longer than a few events to let the windows go.
    pumpuntil([] { return g_frame->m_pDefaultConditionsFrame == nullptr; });
    documents().CloseDocuments(true);
    // The frames and views of the closed documents go at the next idle time.
    pumpuntil([] { return documents().GetDocumentsVector().empty() && wxPendingDelete.IsEmpty(); });
}

inline PoolsDocument* openexample() {
    closeall();
    g_frame->ProcessCommand(ID_EXAMPLE);
    pumpuntil([] { return current() != nullptr; });
    return current();
}
