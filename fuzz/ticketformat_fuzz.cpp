// The ticket-format reader on whatever bytes the fuzzer makes: it must never crash or read astray,
// and whatever it takes, the writer saves and the reader takes again, byte for byte the same.
#include "fuzzassert.h"
#include "ticketformat.h"

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<unsigned char> save(const TicketFormat& format) {
    wxMemoryOutputStream out;
    if (format.writeformat(out) != 0)
        std::abort();
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer wx;
    wxSetAssertHandler(abortonassertion);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TicketFormat format;
    wxMemoryInputStream in(data, size);
    if (format.readformat(in) != 0)
        return 0;

    const std::vector<unsigned char> saved = save(format);
    TicketFormat again;
    wxMemoryInputStream savedin(saved.data(), saved.size());
    if (again.readformat(savedin) != 0)
        std::abort();
    if (save(again) != saved)
        std::abort();
    return 0;
}
