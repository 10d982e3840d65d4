// Import Text File in the real program: every kind of file opens a new document that shows its
// lines; a file that cannot be read gives one message and leaves no document behind.
#include "exporttest.h"
#include "machinememory.h"
#include "tabledc.h"

#include <algorithm>
#include <thread>

#include <sys/stat.h>

using namespace exporttest;

namespace {

// 30 lines of 13 matches.
std::vector<std::string> rows() {
    std::vector<std::string> result;
    for (int i = 0; i < 30; ++i) {
        std::string row;
        for (int m = 0; m < 13; ++m)
            row += "1X2"[(i * 7 + m * 5 + i / 3) % 3];
        result.push_back(row);
    }
    return result;
}

// The rows as a file of the import type: in the type's notation, reversed for types 2, 4 and 6,
// as Totocalcio digits for type 7 (without the empty tips, which Totocalcio cannot hold).
std::string fileoftype(const std::vector<std::string>& lines, int type) {
    const char* notation = type <= 2 ? "1X2" : type <= 4 ? "310" : type <= 6 ? "123" : "124";
    auto symbol = [&](char tip) {
        return tip == '-' ? '-' : notation[tip == '1' ? 0 : tip == 'X' ? 1 : 2];
    };
    std::string text = type == 7 ? "\r" : "";
    if (type % 2 == 0 && type != 7) {
        for (size_t m = 0; m < lines[0].size(); ++m) {
            for (const std::string& line : lines)
                text += symbol(line[m]);
            text += "\r\n";
        }
        return text;
    }
    for (const std::string& line : lines) {
        for (char tip : line)
            text += symbol(tip);
        text += type == 7 ? "\r" : "\r\n";
    }
    return text;
}

std::vector<std::string> rowsof(const PoolsDocument& document) {
    std::vector<std::string> result;
    for (int line = 0; line < document.m_iLinesPresent; ++line) {
        std::string row;
        for (int m = 0; m < document.m_iMatchesInTips; ++m) {
            const int tip = document.m_apMatches[m]->m_pTips[line];
            row += tip <= 2 ? "1X2"[tip] : '-';
        }
        result.push_back(row);
    }
    return result;
}

class TextImport : public ExportTest {
protected:
    // The view's drawing of the current document.
    DrawingRecorder drawing() {
        DrawingRecorder recorder;
        auto* view = dynamic_cast<PoolsView*>(documents().GetCurrentView());
        if (!view)
            return recorder;
        view->setrecorder(&recorder);
        view->getcanvas()->Refresh();
        view->getcanvas()->Update();
        pumpuntil([&] { return recorder.drawings > 0; }, 2000);
        view->setrecorder(nullptr);
        return recorder;
    }
};

class PretendedMachine {
public:
    explicit PretendedMachine(uint64_t bytes) { pretendmachinememory(bytes); }
    ~PretendedMachine() { pretendmachinememory(0); }
    PretendedMachine(const PretendedMachine&) = delete;
    PretendedMachine& operator=(const PretendedMachine&) = delete;
};

} // namespace

TEST_F(TextImport, EachTypeOpensANewDocumentOfItsLines) {
    const char* const names[7] = {"nx",
                                  "Reversed Text File",
                                  "Text File [310]",
                                  "Reversed Text File [310]",
                                  "Text File [123]",
                                  "Reversed Text File [123]",
                                  "Totocalcio"};
    int preselected = -1;
    for (int type = 1; type <= 7; ++type) {
        const std::vector<std::string> lines = rows();
        const wxString path =
            m_folder.file(wxString::Format(wxT("lines%d.%s"), type, type == 7 ? "col" : "txt"));
        writebytes(path, fileoftype(lines, type));
        dialogs().clear();
        PoolsDocument* document = importfile(path, type, &preselected);
        ASSERT_NE(document, nullptr) << type;
        if (type > 1) {
            EXPECT_EQ(preselected, type - 2) << "the type imported last";
        }
        EXPECT_EQ(messages(), std::vector<wxString>()) << type;
        EXPECT_EQ(rowsof(*document), lines) << type;
        EXPECT_TRUE(document->GetFilename().empty());
        EXPECT_FALSE(document->GetDocumentSaved());
        EXPECT_FALSE(document->IsModified());
        EXPECT_TRUE(logtext().EndsWith(wxT("Imported data of ") + path + wxT("\n"))) << type;
        EXPECT_EQ(wxGetApp().gettextfileimport(), names[type - 1]);
        EXPECT_EQ(documents().GetDocumentsVector().size(), 1u);

        const DrawingRecorder drawn = drawing();
        EXPECT_EQ(drawn.findstart(wxT("Ticket No. 1 of 3")).text,
                  wxT("Ticket No. 1 of 3 (Line 1 to 12 of 30)"))
            << type;
        EXPECT_FALSE(drawn.find(wxT("Source: Imported text file")).empty()) << type;
    }
}

// Broken files: one message each, and no document is left open.
TEST_F(TextImport, FilesThatAreNotLines) {
    std::string garbage;
    uint32_t seed = 5;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        garbage += static_cast<char>(seed >> 24);
    }
    struct Case {
        const char* name;
        int type;
        std::string bytes;
        const char* message; // %s: the path
    };
    const Case cases[] = {
        {"four.txt", 1, "1X2\r\n21-\r\n1X21\r\n", "File %s is not a suitable text file."},
        {"commas.txt", 1, "1,X,2\r\n2,1\r\n", "File %s is not a suitable text file."},
        {"garbage.txt", 1, garbage, "File %s is not a suitable text file."},
        {"reversed.txt", 2, "1X2\r\n", "File %s is not a suitable reversed text file."},
        {"empty.col", 7, "", "File %s is not a Totocalcio-File."},
        {"huge.col", 7, std::string(20, '7') + "\r", "File %s has too many lines."},
    };
    for (const Case& c : cases) {
        const wxString path = m_folder.file(wxString::FromUTF8(c.name));
        writebytes(path, c.bytes);
        dialogs().clear();
        EXPECT_EQ(importfile(path, c.type), nullptr) << c.name;
        EXPECT_EQ(messages(), std::vector<wxString>{wxString::Format(c.message, path)}) << c.name;
        EXPECT_TRUE(documents().GetDocumentsVector().empty()) << c.name;
    }

    // A file that is gone, and a folder.
    for (const wxString& path : {m_folder.file(wxT("gone.txt")), m_folder.path()}) {
        dialogs().clear();
        EXPECT_EQ(documents().importtextfile(path, 0), 3) << path;
        // The library's error log shows its box when the program is idle.
        pumpuntil([&] { return !messages().empty(); });
        EXPECT_EQ(messages().size(), 1u) << path;
        EXPECT_TRUE(documents().GetDocumentsVector().empty()) << path;
    }
}

// The open document goes only for a file that was read: a refused file asks nothing and leaves
// it as it was, changes and all; a file that was read asks about the changes, then replaces it.
TEST_F(TextImport, TheOpenDocumentGoesOnlyForAFileThatWasRead) {
    const wxString good = m_folder.file(wxT("good.txt"));
    writebytes(good, fileoftype(rows(), 1));
    const wxString bad = m_folder.file(wxT("bad.txt"));
    writebytes(bad, "1X2\r\n21-\r\n1X21\r\n");
    ASSERT_EQ(documents().importtextfile(good, 0), 0);
    PoolsDocument* const first = current();
    ASSERT_NE(first, nullptr);
    first->Modify(true);

    dialogs().clear();
    EXPECT_EQ(importfile(bad, 1), first);
    EXPECT_EQ(messages(), std::vector<wxString>{
                              wxString::Format(wxT("File %s is not a suitable text file."), bad)});
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(documents().GetDocumentsVector().size(), 1u);

    dialogs().clear();
    choose(good, 0);
    answer(wxID_NO);
    processcommand(g_frame, ID_IMPORTTEXTFILE);
    pumpuntil([&] { return current() && current() != first; }, 5000);
    ASSERT_NE(current(), first);
    EXPECT_EQ(messages().size(), 1u) << "the question about the changes";
    EXPECT_EQ(rowsof(*current()), rows());
    EXPECT_EQ(documents().GetDocumentsVector().size(), 1u);
}

// Lines for more memory than the machine has: the memory message, and the reader's own.
TEST_F(TextImport, LinesBeyondTheMachinesMemory) {
    PretendedMachine machine(uint64_t{1} << 30);
    std::string records;
    for (int i = 0; i < 31; ++i)
        records += std::string(14, '7') + "\r";
    const wxString path = m_folder.file(wxT("sevens.col"));
    writebytes(path, records);
    EXPECT_EQ(importfile(path, 7), nullptr);
    EXPECT_EQ(messages(), (std::vector<wxString>{wxT("a memory allocation failed."),
                                                 wxT("Error reading the file ") + path}));
    EXPECT_TRUE(documents().GetDocumentsVector().empty());
}

// A pipe tells no size: its lines are read as they come.
TEST_F(TextImport, APipe) {
    const wxString path = m_folder.file(wxT("pipe"));
    ASSERT_EQ(mkfifo(path.fn_str(), 0600), 0);
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "1X21X21X21X2X\n";
    std::thread writer([&] {
        std::FILE* fifo = std::fopen(path.fn_str(), "wb");
        if (fifo) {
            std::fwrite(text.data(), 1, text.size(), fifo);
            std::fclose(fifo);
        }
    });
    EXPECT_EQ(documents().importtextfile(path, 0), 0);
    writer.join();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_iLinesPresent, 5000);
    EXPECT_EQ(current()->m_iMatchesInTips, 13);
    EXPECT_EQ(messages(), std::vector<wxString>());
}
