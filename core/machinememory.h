#pragma once
// What the machine can give the program, asked before a file's request is allocated: a file may
// lawfully ask for more lines than any machine holds, and Linux hands out address space it
// cannot back, so the program would be killed while filling it instead of refusing calmly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes the program may still take: what the kernel counts as available (free memory and what
// it can reclaim, not the machine's total), what a control group's memory limit leaves, and what
// an address-space limit leaves; the smallest, less a margin for the rest of the program.
uint64_t availablememory();
// True when `bytes` more fit into what is available.
bool memoryfits(uint64_t bytes);
// Tests and the fuzz target take the machine to hold exactly `bytes`, limit or none, no margin
// taken; 0 asks the machine again.
void pretendmachinememory(uint64_t bytes);

// The readings apart from their files, so the parsing can be fed what a machine may hold.
// "MemAvailable" of /proc/meminfo in bytes; UINT64_MAX when the text has no such line.
uint64_t meminfoavailable(std::string_view meminfo);
// What a control group's limit leaves: its memory.max (or v1 memory.limit_in_bytes) and its
// memory.current (memory.usage_in_bytes) as the files hold them; UINT64_MAX for no limit
// ("max", unreadable or a v1 "no limit" of 2^63 and more).
uint64_t cgroupleft(std::string_view limit, std::string_view usage);
// The control group folders whose limits bind this process, read from /proc/self/cgroup's text,
// innermost first, every ancestor included: a parent's limit binds its children too.
// `root` is where the control group file system is mounted.
std::vector<std::string> cgroupfolders(std::string_view selfcgroup, std::string_view root);
