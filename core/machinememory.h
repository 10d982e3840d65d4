#pragma once
// What the machine can give the program, asked before a file's request is allocated: a file may
// lawfully ask for more lines than any machine holds, and Linux hands out address space it
// cannot back, so the program would be killed while filling it instead of refusing calmly.

#include <cstdint>

// Bytes the program may still take: the machine's physical memory and, when an address-space
// limit is set, what the limit leaves beside the address space already in use; the smaller.
uint64_t availablememory();
// True when `bytes` more fit into what is available.
bool memoryfits(uint64_t bytes);
// Tests and the fuzz target take the machine to hold exactly `bytes`, limit or none; 0 asks the
// machine again.
void pretendmachinememory(uint64_t bytes);
