#pragma once
// The one application object of the program.

#include "cmnapp.h"

class PoolsApp : public CmnApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // The probability limits of the default options in the numbers scale (tonumbers) or the
    // range scale.
    void convertprobabilitylimits(bool tonumbers, int32_t out[2]) const;
    // The matches of a new document that get a tip in every line: the default matches, with
    // pooling on by default the floating matches in place of the pooled ones.
    int geteffectivematches() const;
    // Points the user to the log after reading the configuration lowered legacy values.
    void reportclampedvalues();
    void setticketformatfile(const wxString& path) { m_strTicketFormatFile = path; }
    const wxString& getticketformatfile() const { return m_strTicketFormatFile; }

protected:
    void readdefaultoptions() override;
    DocumentManager* createdocmanager() override;
    wxClassInfo* getdocumentclassinfo() const override;
    void readsettings(wxConfigBase* config) override;
    uint32_t packsettings() const override;
    wxFrame* createmainframe() override;
    void setmainframeicon() override;

private:
    wxString m_astrClampNotice[2];
    wxString m_strTicketFormatFile;
};

wxDECLARE_APP(PoolsApp);
