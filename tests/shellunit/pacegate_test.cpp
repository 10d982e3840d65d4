// The clock-paced gate of the engine's yields and drawings: which calls of a stream run.
#include "pacegate.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PaceGate, LetsOneCallThroughPerInterval) {
    struct Case {
        const char* name;
        int64_t interval;
        std::vector<int64_t> calls;
        std::vector<bool> due;
    };
    const Case cases[] = {
        {"the first call always runs", 25, {1000}, {true}},
        {"calls within the interval wait",
         25,
         {0, 1, 10, 24, 25, 26, 49, 50},
         {true, false, false, false, true, false, false, true}},
        {"the interval counts from the call let through, not from the last asked",
         40,
         {0, 30, 39, 41, 79, 81},
         {true, false, false, true, false, true}},
        {"a long pause lets the next call through at once",
         25,
         {0, 5000, 5001},
         {true, true, false}},
        {"a clock that went back opens the gate",
         25,
         {100, 90, 95, 115},
         {true, true, false, true}},
        {"interval 0 lets every call through", 0, {7, 7, 7}, {true, true, true}},
    };
    for (const Case& c : cases) {
        PaceGate gate(c.interval);
        std::vector<bool> due;
        for (int64_t now : c.calls)
            due.push_back(gate.due(now));
        EXPECT_EQ(due, c.due) << c.name;
    }
}

TEST(PaceGate, OpenLetsTheNextCallThrough) {
    PaceGate gate(40);
    EXPECT_TRUE(gate.due(0));
    EXPECT_FALSE(gate.due(10));
    gate.open();
    EXPECT_TRUE(gate.due(11));
    EXPECT_FALSE(gate.due(12)) << "and counts the interval from there";
    EXPECT_TRUE(gate.due(51));
}
