#pragma once
// Documents to export, a recorder in place of the export's windows, and the PDF tools that
// check what was written (qpdf and poppler's pdfinfo, pdftotext, pdffonts).

#include "exampledocument.h"
#include "pdfexport.h"
#include "pdfexportui.h"
#include "poolsdocument.h"
#include "random.h"
#include "safefilewriter.h"
#include "writtennames.h"

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <regex>
#include <string>
#include <vector>

// What the export showed: message boxes, the progress dialog and error lines. A queue of
// answers decides the progress dialog's Cancel.
class RecordingPdfUi : public PdfExportUi {
public:
    struct Box {
        wxString text;
        wxString caption;
        long style;
    };
    std::vector<Box> boxes;
    std::vector<wxString> errors;
    std::vector<std::pair<int, wxString>> updates;
    int opened = 0;
    int openedmaximum = 0;
    int busyends = 0;
    // The update at which the user presses Cancel (counted from 1); 0: never.
    int cancelat = 0;

    void message(const wxString& text, const wxString& caption, long style, wxWindow*) override {
        boxes.push_back({text, caption, style});
    }
    void openprogress(const wxString&, const wxString&, int maximum) override {
        ++opened;
        openedmaximum = maximum;
    }
    bool updateprogress(int value, const wxString& text) override {
        updates.emplace_back(value, text);
        return cancelat == 0 || static_cast<int>(updates.size()) < cancelat;
    }
    void hideprogress() override {}
    void closeprogress() override {}
    void endbusycursor() override { ++busyends; }
    void logerror(const wxString& text) override { errors.push_back(text); }

    wxString lastmessage() const { return boxes.empty() ? wxString() : boxes.back().text; }
};

// Installs a recorder for the life of the object.
class ScopedPdfUi {
public:
    ScopedPdfUi() { installpdfexportui(&ui); }
    ~ScopedPdfUi() { installpdfexportui(nullptr); }
    ScopedPdfUi(const ScopedPdfUi&) = delete;
    ScopedPdfUi& operator=(const ScopedPdfUi&) = delete;
    RecordingPdfUi ui;
};

// A folder for the files of one test, removed afterwards.
class PdfFolder {
public:
    PdfFolder() {
        char path[] = "/tmp/qpl-pdf-XXXXXX";
        if (mkdtemp(path))
            m_path = path;
    }
    ~PdfFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    PdfFolder(const PdfFolder&) = delete;
    PdfFolder& operator=(const PdfFolder&) = delete;
    wxString file(const wxString& name) const { return m_path + wxT("/") + name; }

private:
    wxString m_path;
};

// The built-in example: twelve matches, ten calculated lines.
inline std::unique_ptr<PoolsDocument> exampledocument() {
    auto document = std::make_unique<PoolsDocument>();
    wxMemoryInputStream stream(g_aucExampleDocument, g_stExampleDocumentSize);
    if (document->readfile(stream) != 0)
        return nullptr;
    document->m_bLoaded = true;
    document->refreshderiveddata();
    return document;
}

// Random lines over the matches with names and chances, every fourth match with a result.
inline std::unique_ptr<PoolsDocument> randomdocument(int lines, int matches) {
    auto document = std::make_unique<PoolsDocument>();
    PoolsDocument& round = *document;
    round.m_iMatches = round.m_iMatchesInTips = matches;
    round.m_iLinesRequested = lines;
    round.m_iLinesPerTicket = 12;
    round.setlinecount(lines);
    round.m_iLinesPresent = lines;
    c_srand(4711);
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = round.m_apMatches[m];
        match->setname(wxString::Format(wxT("Home side %d - Visitors %d"), m + 1, m + 1));
        match->m_bHasTips = true;
        match->m_aiChances[0] = match->m_aiChancesAsCalculated[0] = 300 + c_random(300);
        match->m_aiChances[1] = match->m_aiChancesAsCalculated[1] = 100 + c_random(200);
        for (int i = 0; i < lines; ++i)
            match->m_pTips[i] = static_cast<uint8_t>(c_random(2));
        match->counttips();
        if (m % 4 == 0)
            match->setresult(c_random(2));
    }
    round.m_bAnalysisAvailable = round.m_bDistributionValid = true;
    round.m_bLoaded = true;
    round.refreshderiveddata();
    return document;
}

// Runs the export as the PDF command does: into a temporary file that replaces the file at path
// only when the export succeeded. The answer of the export.
inline bool exporttofile(PoolsDocument& document, const wxString& path) {
    SafeFileWriter file(path);
    if (!file.isok())
        return false;
    document.m_pPdfFile = &file;
    const bool result = exportpoolspdf(document, path, file.stream(), nullptr);
    document.m_pPdfFile = nullptr;
    return result;
}

// The bytes of a file.
inline std::string filebytes(const wxString& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.utf8_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

// The output of a command (stdout and stderr).
inline std::string runtool(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

inline std::string quoted(const wxString& path) {
    return "'" + std::string(path.utf8_str()) + "'";
}
inline std::string pdfinfo(const wxString& path) {
    return runtool("pdfinfo " + quoted(path));
}
inline std::string pdftext(const wxString& path, const std::string& options = "") {
    return runtool("pdftotext -enc UTF-8 " + options + " " + quoted(path) + " -");
}
inline std::string pdffonts(const wxString& path) {
    return runtool("pdffonts " + quoted(path));
}
inline std::string qpdfcheck(const wxString& path, const std::string& password = "") {
    return runtool("qpdf " + (password.empty() ? std::string() : "--password=" + password + " ") +
                   "--check " + quoted(path));
}
inline std::string qpdfencryption(const wxString& path, const std::string& password = "") {
    return runtool("qpdf " + (password.empty() ? std::string() : "--password=" + password + " ") +
                   "--show-encryption " + quoted(path));
}
inline bool checkpasses(const std::string& output) {
    return output.find("No syntax or stream encoding errors found") != std::string::npos;
}
inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A word as pdftotext finds it, with its box in points and its page.
struct PdfWord {
    int page = 0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::string text;
};

// Every word of a file, page by page in reading order.
inline std::vector<PdfWord> pdfwords(const wxString& path) {
    const std::string html = pdftext(path, "-bbox");
    std::vector<PdfWord> words;
    const std::regex word("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                          "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
        const std::smatch& found = *it;
        if (!found[1].matched) {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(found[1]), std::stod(found[2]), std::stod(found[3]),
                         std::stod(found[4]), found[5]});
    }
    return words;
}

// The word with this text that follows the word at index from on the same line, on its right;
// none when it is not there.
inline const PdfWord* nextonline(const std::vector<PdfWord>& words, size_t from) {
    if (from + 1 >= words.size())
        return nullptr;
    const PdfWord& a = words[from];
    const PdfWord& b = words[from + 1];
    const bool sameline = b.page == a.page && b.ymin < a.ymax && a.ymin < b.ymax;
    return sameline && b.xmin > a.xmin ? &b : nullptr;
}
