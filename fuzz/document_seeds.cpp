// Writes the seed corpus of the document fuzzer into the folder given: the hand-made files of
// every layout the reader knows, and rounds saved by our own writer.
#include "documentfixtures.h"
#include "enginehost.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace {

bool writeseed(const wxString& folder, const char* name,
               const documentfixtures::ByteVector& bytes) {
    wxFileOutputStream out(wxFileName(folder, name).GetFullPath());
    out.Write(bytes.data(), bytes.size());
    return out.IsOk() && out.Close();
}

documentfixtures::ByteVector saved(PoolsRound& round) {
    wxMemoryOutputStream out;
    round.writefile(out);
    documentfixtures::ByteVector bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer wx;
    if (argc != 2 || !wx.IsOk()) {
        std::fprintf(stderr, "usage: document_seeds folder\n");
        return 2;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return 1;

    using namespace documentfixtures;
    PoolsRound small;
    PoolsRound full;
    PoolsRound many;
    if (!smallround(small) || !fullround(full) || !many.setlinecount(5000))
        return 1;
    // The most lines a file may ask for, more than the fuzzer's machine holds.
    ByteVector most = saved(many);
    for (int i = 0; i < 4; ++i)
        most[11 + i] = static_cast<unsigned char>(0x8FFFFFF >> (8 * i));
    bool ok = writeseed(folder, "small2170.qpl", smallfile(2170).data()) &&
              writeseed(folder, "small2171.qpl", smallfile(2171).data()) &&
              writeseed(folder, "small2190.qpl", smallfile(2190).data()) &&
              writeseed(folder, "v121.qpl", version121(true).data()) &&
              writeseed(folder, "v121empty.qpl", version121(false).data()) &&
              writeseed(folder, "v211.qpl", version211().data()) &&
              writeseed(folder, "v2130.qpl", version2130(2130).data()) &&
              writeseed(folder, "v2134.qpl", version2130(2134).data()) &&
              writeseed(folder, "v2150.qpl", version2150().data()) &&
              writeseed(folder, "full.qpl", saved(full)) &&
              writeseed(folder, "many.qpl", saved(many)) && writeseed(folder, "most.qpl", most);
    return ok ? 0 : 1;
}
