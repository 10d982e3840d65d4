#pragma once
// The document of one pools round as the document/view framework sees it: the round's data and
// engine (PoolsRound) behind the document base of the shell. The two share the document fields
// through their common virtual base.

#include "cmndocument.h"
#include "poolsround.h"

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
    // Redraws the view; the tool windows that reload with it come with their windows.
    void refreshframes() override;

    bool openingexample() const override;
    void showstatustext(const wxString& text) override;
    wxString getdocumentfilename() const override;
    // As the view shows the lines; the current distribution while there is no view.
    bool showscurrentdistribution() const override;

protected:
    void relayoutview() override;
    void resetviewhighlight() override;
};
