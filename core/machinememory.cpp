#include "machinememory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

std::atomic<uint64_t> g_pretended{0};

uint64_t physicalmemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pagesize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pagesize <= 0)
        return UINT64_MAX;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pagesize);
}

// The address space the process uses now, from the first field of /proc/self/statm; 0 when
// it cannot be told.
uint64_t addressspaceinuse() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    const long pagesize = sysconf(_SC_PAGESIZE);
    return read && pagesize > 0 ? pages * static_cast<uint64_t>(pagesize) : 0;
}

// What the address-space limit leaves; no limit leaves everything.
uint64_t addressspaceleft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UINT64_MAX;
    const uint64_t cap = limit.rlim_cur;
    const uint64_t used = addressspaceinuse();
    return used < cap ? cap - used : 0;
}

} // namespace

uint64_t availablememory() {
    const uint64_t pretended = g_pretended.load(std::memory_order_relaxed);
    if (pretended != 0)
        return pretended;
    return std::min(physicalmemory(), addressspaceleft());
}

bool memoryfits(uint64_t bytes) {
    return bytes <= availablememory();
}

void pretendmachinememory(uint64_t bytes) {
    g_pretended.store(bytes, std::memory_order_relaxed);
}
