#pragma once
// Stand-ins that record what the shell asks of a view and a document: the distribution view
// with its export hooks recorded and printouts that can be made to fail, and a pools document
// whose PDF writing only records its calls.

#include "poolsdocument.h"
#include "poolsview.h"

#include <utility>
#include <vector>

class RecordingView : public PoolsView {
public:
    wxPrintout* OnCreatePrintout() override;
    void exporttextfile(const wxString& path, int type) override;
    bool askexportreducedtext() override { return s_bDeclineReducedText; }
    void textexportfinished(bool exported) override { s_finished.push_back(exported); }
    wxString gettextexportfilter(int& selected) override;
    bool askexportreducedpdf() override { return s_bDeclineReducedPdf; }

    static void reset();

    static bool s_bFailPrintouts;
    static bool s_bDeclineReducedText;
    static bool s_bDeclineReducedPdf;
    static wxString s_strFilter; // the view's own text file types; empty for the plain ones
    static int s_iSelected;
    static std::vector<std::pair<wxString, int>> s_exported;
    static std::vector<bool> s_finished;
};

// The distribution view of every document the test program opens.
void registerrecordingview();

class RecordingDocument : public PoolsDocument {
    wxDECLARE_DYNAMIC_CLASS(RecordingDocument);

public:
    bool createpdf(const wxString& path, bool usedefaults) override;

    static void reset();

    // Answers false this many times before it answers true.
    static int s_iRefusals;
    static std::vector<std::pair<wxString, bool>> s_calls;
};

// A new document of the recording kind, with its view, in the application's document manager.
RecordingDocument* newrecordingdocument();
