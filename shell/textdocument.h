#pragma once
// Plain text files in multi-window mode: a document whose contents live in the text control of
// its view, in a child frame of its own.

#include <wx/docview.h>
#include <wx/textctrl.h>

class TextView;

class TextDocument : public wxDocument {
    wxDECLARE_DYNAMIC_CLASS(TextDocument);

public:
    bool Close() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // Clearing the flag also forgets the edits of the text control.
    void Modify(bool modified) override;
    bool IsModified() const override;

    bool m_bClosed = false;

private:
    wxTextCtrl* gettextctrl() const;
};

// Every key of the text goes to the application's shortcuts first (F12 saves as).
class TextViewCtrl : public wxTextCtrl {
public:
    TextViewCtrl(TextView* view, wxWindow* parent);

    TextView* getview() const { return m_pView; }

private:
    void onkeydown(wxKeyEvent& event);

    TextView* m_pView;

    wxDECLARE_EVENT_TABLE();
};

class TextView : public wxView {
    wxDECLARE_DYNAMIC_CLASS(TextView);

public:
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deletewindow) override;
    void OnDraw(wxDC*) override {}
    wxPrintout* OnCreatePrintout() override;

    TextViewCtrl* gettextctrl() const { return m_pTextCtrl; }

private:
    TextViewCtrl* m_pTextCtrl = nullptr;
};
