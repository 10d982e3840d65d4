// The text import on whatever bytes the fuzzer makes; the first byte chooses the import type. It
// must never crash or read astray, and the lines it takes, exported as text and imported again,
// come back the same.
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

RecordingHost g_host;

// A machine of 16 MB, some 18,000 lines: Totocalcio records that stand for more meet the
// refusal for want of memory, and each input stays quick.
constexpr uint64_t g_ullPretendedMemory = uint64_t{16} << 20;

std::vector<unsigned char> exported(const PoolsRound& round) {
    wxMemoryOutputStream out;
    round.writetextfile(out, 1);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer wx;
    wxSetAssertHandler(abortonassertion);
    installenginehost(&g_host);
    pretendmachinememory(g_ullPretendedMemory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    g_host.clear();
    PoolsRound round;
    round.m_iImportType = 1 + data[0] % 7;
    round.m_strImportFileName = wxT("fuzz.txt");
    wxMemoryInputStream in(data + 1, size - 1);
    if (round.readfile(in) != 0)
        return 0;
    if (round.m_iMatchesInTips < 2 || round.m_iMatchesInTips > 20 || round.m_iLinesPresent < 1 ||
        round.m_iLinesPresent > 0x8FFFFFF)
        std::abort();

    // The lines written as plain text in the notation 1X2 read back tip for tip.
    round.m_iNotation = 0;
    const std::vector<unsigned char> text = exported(round);
    PoolsRound again;
    again.m_iImportType = 1;
    wxMemoryInputStream textin(text.data(), text.size());
    if (again.readfile(textin) != 0 || again.m_iLinesPresent != round.m_iLinesPresent ||
        again.m_iMatchesInTips != round.m_iMatchesInTips)
        std::abort();
    for (int m = 0; m < round.m_iMatchesInTips; ++m)
        for (int line = 0; line < round.m_iLinesPresent; ++line)
            if (again.m_apMatches[m]->m_pTips[line] != round.m_apMatches[m]->m_pTips[line])
                std::abort();
    return 0;
}
