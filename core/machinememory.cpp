#include "machinememory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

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

std::string readfile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A whole decimal number; false for anything else.
bool readnumber(std::string_view text, uint64_t& value) {
    text = trimmed(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// What every control group above this process leaves, the smallest.
uint64_t cgroupsleft() {
    uint64_t left = UINT64_MAX;
    for (const std::string& folder :
         cgroupfolders(readfile("/proc/self/cgroup"), "/sys/fs/cgroup")) {
        // Version 2 names its files memory.max and memory.current; version 1 the others.
        std::string limit = readfile(folder + "/memory.max");
        std::string usage;
        if (!limit.empty())
            usage = readfile(folder + "/memory.current");
        else {
            limit = readfile(folder + "/memory.limit_in_bytes");
            usage = readfile(folder + "/memory.usage_in_bytes");
        }
        left = std::min(left, cgroupleft(limit, usage));
    }
    return left;
}

} // namespace

uint64_t meminfoavailable(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    for (size_t start = 0; start < meminfo.size();) {
        size_t end = meminfo.find('\n', start);
        if (end == std::string_view::npos)
            end = meminfo.size();
        std::string_view line = meminfo.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(key))
            continue;
        line = trimmed(line.substr(key.size()));
        uint64_t kilobytes = 0;
        const auto [unit, error] =
            std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        if (error != std::errc() || trimmed({unit, line.data() + line.size()}) != "kB" ||
            kilobytes > UINT64_MAX / 1024)
            return UINT64_MAX;
        return kilobytes * 1024;
    }
    return UINT64_MAX;
}

uint64_t cgroupleft(std::string_view limit, std::string_view usage) {
    uint64_t cap = 0;
    // Version 1 writes its "no limit" as the largest page-aligned signed number.
    if (!readnumber(limit, cap) || cap >= (uint64_t{1} << 62))
        return UINT64_MAX;
    uint64_t used = 0;
    if (!readnumber(usage, used))
        used = 0;
    return used < cap ? cap - used : 0;
}

std::vector<std::string> cgroupfolders(std::string_view selfcgroup, std::string_view root) {
    std::vector<std::string> folders;
    for (size_t start = 0; start < selfcgroup.size();) {
        size_t end = selfcgroup.find('\n', start);
        if (end == std::string_view::npos)
            end = selfcgroup.size();
        const std::string_view line = selfcgroup.substr(start, end - start);
        start = end + 1;
        // "hierarchy:controllers:path": version 2 has the hierarchy 0 and no controllers,
        // version 1 lists "memory" among its controllers and mounts it in a folder of its own.
        const size_t first = line.find(':');
        const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        std::string_view path = line.substr(second + 1);
        std::string base(root);
        if (line.substr(0, first) != "0" || !controllers.empty()) {
            if (("," + std::string(controllers) + ",").find(",memory,") == std::string::npos)
                continue;
            base += "/memory";
        }
        // A path that climbs out of the mount is no folder of ours to read.
        if (!path.starts_with('/') || path.find("..") != std::string_view::npos)
            continue;
        while (!path.empty() && path != "/") {
            folders.push_back(base + std::string(path));
            path = path.substr(0, path.rfind('/'));
        }
        folders.push_back(base);
    }
    return folders;
}

uint64_t availablememory() {
    const uint64_t pretended = g_pretended.load(std::memory_order_relaxed);
    if (pretended != 0)
        return pretended;
    uint64_t available = meminfoavailable(readfile("/proc/meminfo"));
    if (available == UINT64_MAX)
        available = physicalmemory();
    available = std::min({available, cgroupsleft(), addressspaceleft()});
    // An eighth stays for the windows, the file being read and what the system itself needs:
    // filling memory to the last byte would start the swapping or the killing the check avoids.
    return available - available / 8;
}

bool memoryfits(uint64_t bytes) {
    return bytes <= availablememory();
}

void pretendmachinememory(uint64_t bytes) {
    g_pretended.store(bytes, std::memory_order_relaxed);
}
