// The document reader on whatever bytes the fuzzer makes: it must never crash or read astray,
// and whatever it takes, the writer saves and the reader takes again, byte for byte the same.
#include "fuzzassert.h"
#include "machinememory.h"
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

std::vector<unsigned char> save(PoolsRound& round) {
    wxMemoryOutputStream out;
    if (round.writefile(out) != 0)
        std::abort();
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// What the reader says goes to a recorder, emptied for every input.
RecordingHost g_host;

// A round may ask for up to 150 million lines. The machine is taken to hold 64 MB, some 75,000
// lines: rounds of many thousand lines are read, saved and read again, and larger ones meet the
// refusal for want of memory, all well within the fuzzer's own memory limit.
constexpr uint64_t g_ullPretendedMemory = uint64_t{64} << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer wx;
    wxSetAssertHandler(abortonassertion);
    installenginehost(&g_host);
    pretendmachinememory(g_ullPretendedMemory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
