// The document reader on whatever bytes the fuzzer makes: it must never crash or read astray,
// and whatever it takes, the writer saves and the reader takes again, byte for byte the same.
#include "poolsround.h"
#include "recordinghost.h"

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int32_t little(const uint8_t* data, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return bytes == 2 ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
}

// A round holds its line records from the start, as many as the file asks for (up to 150
// million); such rounds are lawful but would only hit the fuzzer's memory limit.
bool fewlines(const uint8_t* data, size_t size) {
    constexpr int32_t most = 4096;
    if (size < 23)
        return true;
    const int version = static_cast<uint16_t>(little(data + 7, 2));
    const bool wide = version > 212;
    const int32_t requested = little(data + 11, wide ? 4 : 2);
    const int32_t present =
        version <= 199 ? requested : little(data + (wide ? 19 : 17), wide ? 4 : 2);
    return requested <= most && present <= most;
}

std::vector<unsigned char> save(PoolsRound& round) {
    wxMemoryOutputStream out;
    if (round.writefile(out) != 0)
        std::abort();
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A wx assertion is a fault like any other: libFuzzer reports the abort with the input.
void abortonassertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg) {
    std::fprintf(
        stderr, "%s(%d): wx assertion \"%s\" failed in %s(): %s\n",
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(cond.utf8_str()),
        static_cast<const char*>(func.utf8_str()), static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

// What the reader says goes to a recorder, emptied for every input.
RecordingHost g_host;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer wx;
    wxSetAssertHandler(abortonassertion);
    installenginehost(&g_host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fewlines(data, size))
        return -1;
    g_host.clear();
    PoolsRound round;
    wxMemoryInputStream in(data, size);
    if (round.readfile(in) != 0)
        return 0;

    const std::vector<unsigned char> saved = save(round);
    PoolsRound again;
    wxMemoryInputStream savedin(saved.data(), saved.size());
    if (again.readfile(savedin) != 0)
        std::abort();
    if (save(again) != saved)
        std::abort();
    return 0;
}
