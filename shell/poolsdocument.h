#pragma once
// The document of one pools round as the document/view framework sees it: the round's data and
// engine (PoolsRound) behind the document base of the shell. The two share the document fields
// through their common virtual base.

#include "cmndocument.h"
#include "poolsround.h"

class OptionsFrame;
class wxCommandEvent;

class PoolsDocument : public CmnDocument, public PoolsRound {
    wxDECLARE_DYNAMIC_CLASS(PoolsDocument);

public:
    PoolsDocument();
    ~PoolsDocument() override;

    bool createlines() override { return PoolsRound::createlines(); }
    void refreshderiveddata() override;
    int writefile(wxOutputStream& stream) override { return PoolsRound::writefile(stream); }
    int readfile(wxInputStream& stream) override { return PoolsRound::readfile(stream); }
    void doaftercreationofexamplefile() override { PoolsRound::doaftercreationofexamplefile(); }
    bool exportpdf(const wxString& path, wxOutputStream& stream, wxWindow* parent) override;
    // Reloads the open tool windows but the one whose change is propagated, then redraws the
    // view.
    void refreshframes() override;
    // Closes the tool windows first.
    bool Close() override;

    bool openingexample() const override;
    void showstatustext(const wxString& text) override;
    wxString getdocumentfilename() const override;

    // A document imported from a text file becomes a document of its own once it was changed.
    void converttonativesource();
    void clearstatustext();

    // Opens the options window, or raises it when it is open.
    void onoptions(wxCommandEvent& event);

    // The options window while it is open; it clears the pointer as it closes.
    OptionsFrame* m_pOptionsFrame = nullptr;
    // Window creation runs the event loop: a second command must not open a second window.
    bool m_bToolWindowGuard = false;

protected:
    void relayoutview() override;

    wxDECLARE_EVENT_TABLE();
};
