// The developer's test mode: the day rule and the 30-second re-read rule
// of CheckTestMode, with the registry read counted.
#include "agent/core/TestMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// 6 March 2024 10:00:00 as agent time.
const int64_t kSixthOfMarch = 45357LL * 86400 + 10 * 3600;

TEST(TestModeRules, DayRule) {
    struct Case {
        const char* testMode;
        const char* date;
        bool expected;
    };
    const Case cases[] = {
        {"1", "06-MAR-2024", true},           {"1", "05-MAR-2024", false},  // yesterday: off
        {"1", "07-MAR-2024", false},          {"0", "06-MAR-2024", false},
        {"01", "06-MAR-2024", false},         {"1 ", "06-MAR-2024", false},
        {"1", "06-mar-2024", false},          {"1", " 06-MAR-2024", false},
        {"1", "06-MAR-2024 10:00:00", false}, {"1", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StubAU::TestModeHolds(c.testMode, c.date, kSixthOfMarch), c.expected) << c.testMode << " " << c.date;
    }
    // At midnight test mode ends by itself.
    EXPECT_TRUE(StubAU::TestModeHolds("1", "06-MAR-2024", 45357LL * 86400 + 86399));
    EXPECT_FALSE(StubAU::TestModeHolds("1", "06-MAR-2024", 45358LL * 86400));
}

TEST(TestModeRules, ReReadRule) {
    EXPECT_TRUE(StubAU::TestModeReReadDue(true, 100, 100));
    EXPECT_FALSE(StubAU::TestModeReReadDue(false, 30100, 100));
    EXPECT_TRUE(StubAU::TestModeReReadDue(false, 30101, 100));
    // Across the wrap of the tick count.
    EXPECT_FALSE(StubAU::TestModeReReadDue(false, 1000, 0xFFFFFF00u));
    EXPECT_TRUE(StubAU::TestModeReReadDue(false, 40000, 0xFFFFFF00u));
}

TEST(TestModeRules, CheckTestModeReadsOnlyWhenDue) {
    int reads = 0;
    StubAU::TestModeValues values{"1", "06-MAR-2024", "C:\\Updates"};
    auto read = [&]() {
        ++reads;
        return values;
    };
    StubAU::TestModeState state;
    EXPECT_TRUE(StubAU::CheckTestMode(state, true, 5000, kSixthOfMarch, read));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(state.TestModeURL, "C:\\Updates");

    // Calls once a second keep the values, because each records its time.
    values.TestMode = "0";
    for (uint32_t t = 6000; t <= 66000; t += 1000) {
        EXPECT_TRUE(StubAU::CheckTestMode(state, false, t, kSixthOfMarch, read));
    }
    EXPECT_EQ(reads, 1);
    // A pause of more than 30 s reads again; so does a forced call.
    EXPECT_FALSE(StubAU::CheckTestMode(state, false, 96001, kSixthOfMarch, read));
    EXPECT_EQ(reads, 2);
    values = {"1", "05-MAR-2024", "D:\\x"};
    EXPECT_FALSE(StubAU::CheckTestMode(state, true, 96002, kSixthOfMarch, read));
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(state.TestModeURL, "D:\\x");
    EXPECT_EQ(state.LastRead, 96002u);
}

}  // namespace
