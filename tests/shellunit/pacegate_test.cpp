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

// Calls told to have been slow stretch the interval after them to ten times their own time, never
// below the least interval nor beyond the longest, so that a slow display or a busy machine
// keeps the window to a tenth of the time and a click is still served within the longest; one
// slow call alone does not.
TEST(PaceGate, PacesByTheCostOfTheLastCall) {
    struct Call {
        int64_t now;
        int64_t took; // how long the call took when it ran
        bool due;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"quick calls keep the least interval",
         {{0, 1, true}, {24, 1, false}, {25, 2, true}, {50, 0, true}}},
        {"one slow call alone does not space out the next",
         {{0, 1, true}, {25, 30, true}, {50, 1, true}, {75, 0, true}}},
        {"slow calls in a row wait ten times their time",
         {{0, 8, true}, {25, 8, true}, {104, 0, false}, {105, 1, true}, {130, 0, true}}},
        {"the stretch follows the cheaper of the last two calls",
         {{0, 6, true},
          {25, 7, true},
          {84, 0, false},
          {85, 9, true},
          {154, 0, false},
          {155, 0, true}}},
        {"very slow calls are capped at the longest interval",
         {{0, 90, true}, {25, 90, true}, {224, 0, false}, {225, 0, true}}},
        {"a clock that went back while it ran costs nothing",
         {{100, -50, true}, {124, 0, false}, {125, 0, true}}},
    };
    for (const Case& c : cases) {
        PaceGate gate(25, 200);
        for (size_t i = 0; i < c.calls.size(); ++i) {
            const Call& call = c.calls[i];
            const bool due = gate.due(call.now);
            EXPECT_EQ(due, call.due) << c.name << ", call " << i;
            if (due)
                gate.ran(call.now, call.now + call.took);
        }
    }
}

TEST(PaceGate, TheLongestIntervalIsNeverBelowTheLeast) {
    PaceGate gate(40, 10);
    EXPECT_EQ(gate.interval(), 40);
    gate.ran(0, 100);
    EXPECT_EQ(gate.interval(), 40);
}
