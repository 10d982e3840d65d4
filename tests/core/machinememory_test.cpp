#include "machinememory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// What the kernel counts as available decides, not the machine's total.
TEST(MachineMemory, MemAvailableIsReadInBytes) {
    struct Case {
        const char* meminfo;
        uint64_t bytes;
    };
    const Case cases[] = {
        {"MemTotal:       24000000 kB\nMemFree:  100 kB\nMemAvailable:   1000 kB\nBuffers: 5 kB\n",
         1024000},
        {"MemAvailable: 0 kB", 0},
        // Older kernels and damaged texts say nothing: the caller falls back to the total.
        {"MemTotal: 24000000 kB\nMemFree: 100 kB\n", UINT64_MAX},
        {"MemAvailable: many kB\n", UINT64_MAX},
        {"MemAvailable: 1000 MB\n", UINT64_MAX},
        {"MemAvailable: 99999999999999999999 kB\n", UINT64_MAX},
        {"", UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meminfoavailable(c.meminfo), c.bytes) << c.meminfo;
}

TEST(MachineMemory, ControlGroupLimitLeavesWhatIsNotInUse) {
    struct Case {
        const char* limit;
        const char* usage;
        uint64_t left;
    };
    const Case cases[] = {
        {"4294967296\n", "1073741824\n", 3221225472},
        {"max\n", "1073741824\n", UINT64_MAX},
        // Version 1's "no limit".
        {"9223372036854771712\n", "5\n", UINT64_MAX},
        {"1000\n", "2000\n", 0},
        {"1000\n", "", 1000},
        {"", "", UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cgroupleft(c.limit, c.usage), c.left) << c.limit << " / " << c.usage;
}

// Every ancestor's limit binds too; other controllers' hierarchies and paths that climb out of
// the mount are not read.
TEST(MachineMemory, ControlGroupFoldersRunFromTheProcessToTheRoot) {
    struct Case {
        const char* selfcgroup;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"0::/user.slice/session.scope\n",
         {"/cg/user.slice/session.scope", "/cg/user.slice", "/cg"}},
        {"0::/\n", {"/cg"}},
        {"12:cpu,cpuacct:/a\n4:memory:/docker/x\n",
         {"/cg/memory/docker/x", "/cg/memory/docker", "/cg/memory"}},
        {"0::/../../etc\n", {}},
        {"garbage", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cgroupfolders(c.selfcgroup, "/cg"), c.folders) << c.selfcgroup;
}

// The real reading never promises more than the kernel counts as available now.
TEST(MachineMemory, TheMachineIsAskedForWhatIsAvailable) {
    pretendmachinememory(0);
    const uint64_t available = availablememory();
    EXPECT_GT(available, 0u);
    EXPECT_LT(available, UINT64_MAX);
    EXPECT_FALSE(memoryfits(uint64_t{1} << 60));
}
