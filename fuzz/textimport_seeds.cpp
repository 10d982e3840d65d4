// Writes the seed corpus of the text-import fuzzer into the folder given: small files of every
// import type, each behind the byte that chooses its type.
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <string>

namespace {

bool writeseed(const wxString& folder, int index, int type, const std::string& bytes) {
    const std::string seed = static_cast<char>(type - 1) + bytes;
    wxFileOutputStream out(
        wxFileName(folder, wxString::Format(wxT("seed%02d"), index)).GetFullPath());
    out.Write(seed.data(), seed.size());
    return out.IsOk() && out.Close();
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer wx;
    if (argc != 2 || !wx.IsOk()) {
        std::fprintf(stderr, "usage: textimport_seeds folder\n");
        return 2;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return 1;
    const struct {
        int type;
        const char* bytes;
    } seeds[] = {
        {1, "1X2\r\n21-\r\n"},
        {1, "1,N,2\r\n2,1,-\r\n0X2\n"},
        {2, "12\nXX\n-1\n"},
        {3, "310\r013\r"},
        {4, "31\n03\n"},
        {5, "123\n3-1\n"},
        {6, "12\n3-\n"},
        {7, "\r12412412412412\r44441111222214\r             2\r0             "},
        {7, "\x0e"
            "37\x0e"
            "56\x0e"},
        {7, "3711111111111\n1111111111111\n"},
    };
    int index = 0;
    for (const auto& seed : seeds)
        if (!writeseed(folder, index++, seed.type, seed.bytes))
            return 1;
    return 0;
}
