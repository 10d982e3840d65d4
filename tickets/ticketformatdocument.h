#pragma once
// The ticket format as a document of the format editor: the values of TicketFormat, opened and
// saved as a ".qpx" file, changed through undoable commands. Ticket printing holds one more
// instance without a view.

#include "docmanager.h"
#include "previewframe.h"
#include "ticketformat.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include <functional>

class TicketFormatDocument : public wxDocument, public TicketFormat, public PreviewKeeper {
public:
    // The command that stands for an array of values instead of one.
    static constexpr int arrayvalue = static_cast<int>(0x80000000u);

    TicketFormatDocument();
    ~TicketFormatDocument() override;

    bool Close() override;
    bool OnSaveDocument(const wxString& path) override;
    // As a round's Save As: the name written carries ".qpx", which the editor's Open lists.
    bool SaveAs() override;
    bool OnNewDocument() override;
    // A format opened from a file gets its view, and replaces the open format, only once the
    // file was read: a refused file leaves the editor showing what it showed.
    bool OnCreate(const wxString& path, long flags) override;
    bool OnOpenDocument(const wxString& path) override;

    // Reads the format from a stream; a refused file is reported with one message naming path.
    bool loadformat(wxInputStream& stream, const wxString& path);

    // Asks before raising the values that no longer fit the new size; each raise is a command.
    void setxsize(int size);
    void updatemodified() override;
    void refused() override;
    void refreshdisplay();
    void setdisplay(int mode);
    int getdisplay() const { return m_iDisplayMode; }

    void submitfieldcommand(const wxString& label, int kind, int value, const int* values,
                            int index);
    void submitextramarks();
    void submitdefaultextramarks(const ArrayOfEMGs* groups);
    void submitticknumbcommand();

    bool wassaved() const { return m_bSaved; }

    // The question of setxsize: the message without its caption; true for OK. Tests replace it;
    // an empty function restores the message box.
    static void setraisequestion(std::function<bool(const wxString& message)> ask);
    // After a successful save under path; ticket printing drops its cached copy of that file.
    static void setonsaved(std::function<void(const wxString& path)> saved);

    wxPoint m_dialogAnchor;

protected:
    bool DoOpenDocument(const wxString& path) override;
    bool DoSaveDocument(const wxString& path) override;

private:
    int m_iDisplayMode = 0;
    bool m_bSaved = false;
    bool m_bCloseLogged = false;
    PendingView m_pendingview;

    wxDECLARE_DYNAMIC_CLASS(TicketFormatDocument);
};

// One changed value of the format, or one array of them (kinds 9, 11 and 13).
class FormatFieldCommand : public wxCommand {
public:
    FormatFieldCommand(const wxString& label, TicketFormatDocument* document, int kind, int value,
                       const int* values, int index);
    bool Do() override;
    bool Undo() override;

private:
    TicketFormatDocument* m_pDocument;
    int m_iKind;
    int m_iNew;
    int m_iOld = 0;
    int m_iIndex;
    std::vector<int> m_aiNew;
    std::vector<int> m_aiOld;
};

class ExtraMarkGroupsCommand : public wxCommand {
public:
    ExtraMarkGroupsCommand(const wxString& label, TicketFormatDocument* document,
                           const ArrayOfEMGs& groups);
    bool Do() override;
    bool Undo() override;

private:
    TicketFormatDocument* m_pDocument;
    ArrayOfEMGs m_aNew;
    ArrayOfEMGs m_aOld;
};

class TicketNumberingCommand : public wxCommand {
public:
    TicketNumberingCommand(const wxString& label, TicketFormatDocument* document,
                           const TicketNumberingData& numbering);
    bool Do() override;
    bool Undo() override;

private:
    TicketFormatDocument* m_pDocument;
    TicketNumberingData m_new;
    TicketNumberingData m_old;
};
