// GUI tests of the whole program: every case starts it in a process of its own (this program
// again, in child mode) with chosen arguments and a home of its own; the child runs the suites
// named Child... inside the started program, the dialog recorder answering, and the parent
// checks what the child reports and what it left on disk.
#include "apprun.h"

#include <gtest/gtest.h>

#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (ischild())
        return runchild(argc, argv);
    // The child suites run only inside a started program.
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-Child*" : ":Child*";
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
