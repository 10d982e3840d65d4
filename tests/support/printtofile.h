#pragma once
// Printing to a PDF file through the desktop's print dialog, as a user does it: the file printer
// is chosen, and Print is pressed once the dialog shows it.

#include "gtkreadback.h"
#include "guitest.h"

#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The output of a command.
inline std::string commandoutput(const wxString& command) {
    std::string text;
    if (FILE* pipe = popen(command.utf8_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// The pages of a finished PDF file; 0 while it is missing, empty or still being written.
inline int pdfpages(const wxString& pdf) {
    const std::string info = commandoutput(wxT("pdfinfo '") + pdf + wxT("' 2>/dev/null"));
    const size_t at = info.find("Pages:");
    int pages = 0;
    if (at != std::string::npos)
        std::sscanf(info.c_str() + at, "Pages: %d", &pages);
    return pages;
}

// The last shown toplevel window of GTK's type that the function names. (The program is built
// without GTK's headers; wx has loaded GTK.)
inline void* showngtkwindow(const char* typefunction) {
    struct List {
        void* data;
        List* next;
        List* previous;
    };
    const auto toplevels = gtkreadback::function<List* (*)()>("gtk_window_list_toplevels");
    const auto release = gtkreadback::function<void (*)(List*)>("g_list_free");
    const auto type = gtkreadback::function<unsigned long (*)()>(typefunction);
    const auto isa =
        gtkreadback::function<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    const auto visible = gtkreadback::function<int (*)(void*)>("gtk_widget_get_mapped");
    if (!toplevels || !release || !type || !isa || !visible)
        return nullptr;
    void* found = nullptr;
    List* windows = toplevels();
    for (List* each = windows; each; each = each->next)
        if (isa(each->data, type()) && visible(each->data))
            found = each->data;
    release(windows);
    return found;
}

// GTK's print dialog, once it is shown.
inline void* printdialog() {
    return showngtkwindow("gtk_print_unix_dialog_get_type");
}

// The name of the printer the dialog shows chosen; empty while it has none.
inline wxString selectedprinter(void* dialog) {
    const auto selected =
        gtkreadback::function<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
    const auto name = gtkreadback::function<const char* (*)(void*)>("gtk_printer_get_name");
    void* printer = dialog && selected ? selected(dialog) : nullptr;
    const char* text = printer && name ? name(printer) : nullptr;
    return text ? wxString::FromUTF8(text) : wxString();
}

// The desktop's file printer.
inline const wxString& fileprinter() {
    static const wxString name(wxT("Print to File"));
    return name;
}

// Chooses the file printer. It writes "output.pdf" into the current folder while the home has no
// documents folder; wx hands it no file name of its own.
inline void choosefileprinter(wxPrintDialogData& data) {
    data.GetPrintData().SetPrinterName(fileprinter());
}

// The file the file printer writes: in the current folder, which every test program sets inside
// its temporary home.
inline wxString fileprinteroutput() {
    return wxGetCwd() + wxT("/output.pdf");
}

// Answers the next print dialogs by printing to the file printer's file, as a user who presses
// Print once the dialog shows the file printer chosen.
class PrintToFile {
public:
    explicit PrintToFile(const wxString& pdf) : m_pdf(pdf) {}

    // The answer for the dialog recorder. The old file is removed first, or the dialog would ask
    // about replacing it. The action, when given, runs while the dialog is up.
    std::function<int(wxDialog*)> answer(std::function<void()> whileshown = {}) {
        return respond(false, std::move(whileshown));
    }
    // The answer onto a file that is there: it stays, and the dialog's question whether to
    // replace it is answered with Replace.
    std::function<int(wxDialog*)> answerreplacing() { return respond(true, {}); }
    // Waits for the file to be whole; its pages, or 0 when none came.
    int pages(int timeoutms = 10000) const {
        int found = 0;
        pumpuntil([&] { return (found = pdfpages(m_pdf)) > 0; }, timeoutms);
        return found;
    }
    const wxString& path() const { return m_pdf; }

private:
    std::function<int(wxDialog*)> respond(bool replace, std::function<void()> whileshown) {
        return [pdf = m_pdf, replace, whileshown](wxDialog*) {
            if (!replace && wxFileExists(pdf))
                wxRemoveFile(pdf);
            wxTheApp->CallAfter([replace, whileshown] {
                void* dialog = nullptr;
                pumpuntil(
                    [&dialog] {
                        dialog = printdialog();
                        return dialog && selectedprinter(dialog) == fileprinter();
                    },
                    10000);
                if (whileshown)
                    whileshown();
                const auto respond =
                    gtkreadback::function<void (*)(void*, int)>("gtk_dialog_response");
                // The question runs its own loop inside the response to Print.
                if (replace)
                    wxTheApp->CallAfter([respond] {
                        void* question = nullptr;
                        pumpuntil(
                            [&question] {
                                return (question = showngtkwindow("gtk_message_dialog_get_type")) !=
                                       nullptr;
                            },
                            10000);
                        if (question && respond)
                            respond(question, gtkreadback::kResponseAccept);
                    });
                if (dialog && respond)
                    respond(dialog, gtkreadback::kResponseOk);
            });
            return static_cast<int>(wxID_NONE);
        };
    }

    wxString m_pdf;
};

// Prints the frame's document to the file printer's file (`data` is the print data it prints
// with) and answers the messages shown after the print dialog, those through the log too, as
// UTF-8, which a failure prints readably.
inline std::vector<std::string> printtofilemessages(wxFrame* frame, wxPrintDialogData& data) {
    choosefileprinter(data);
    dialogs().clear();
    PrintToFile printing(fileprinteroutput());
    dialogs().answers.push_back(printing.answer());
    frame->ProcessCommand(wxID_PRINT);
    wxLog::FlushActive();
    std::vector<std::string> messages;
    for (size_t i = 1; i < dialogs().shown.size(); ++i)
        messages.push_back(dialogs().shown[i].message.utf8_string());
    dialogs().clear();
    return messages;
}
