// The eight flag overrides: effective values, the override list, and the
// process-wide set.
#include "descriptors/FlagOverrides.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AUFiles::FlagOverrideSet;

FlagOverrideSet Set(std::initializer_list<int> values) {
    FlagOverrideSet set = AUFiles::NoFlagOverrides();
    size_t i = 0;
    for (int v : values) set[i++] = static_cast<uint8_t>(v);
    return set;
}

TEST(FlagOverrides, EffectiveValue) {
    struct Case {
        int overrideValue;
        bool fileValue;
        bool expected;
    };
    const Case cases[] = {
        {255, true, true}, {255, false, false}, {0, true, false}, {7, true, false},
        {1, false, true},  {1, true, true},     {2, true, false}, {254, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AUFiles::EffectiveFlag(static_cast<uint8_t>(c.overrideValue), c.fileValue), c.expected)
            << c.overrideValue << " over " << c.fileValue;
    }
}

TEST(FlagOverrides, FormatList) {
    EXPECT_EQ(AUFiles::FormatOverrideList(AUFiles::NoFlagOverrides()), "|255|255|255|255|255|255|255|255|");
    EXPECT_EQ(AUFiles::FormatOverrideList(Set({1, 0, 7, 255, 44, 2, 0, 1})), "|1|0|7|255|44|2|0|1|");
}

TEST(FlagOverrides, ParseList) {
    struct Case {
        std::string text;
        FlagOverrideSet expected;
    };
    const FlagOverrideSet start = Set({9, 9, 9, 9, 9, 9, 9, 9});
    const Case cases[] = {
        {"|1|0|x|", Set({1, 0, 9, 9, 9, 9, 9, 9})},
        {"|300|", Set({44, 9, 9, 9, 9, 9, 9, 9})},
        {"|-1|256|", Set({255, 0, 9, 9, 9, 9, 9, 9})},
        {"|1|2|3|4|5|6|7|8|9|", Set({1, 2, 3, 4, 5, 6, 7, 8})},
        {"||3| 4|", Set({9, 3, 9, 9, 9, 9, 9, 9})},  // empty and blank-padded fields keep the slot
        {"|1|2", Set({1, 9, 9, 9, 9, 9, 9, 9})},     // text after the last delimiter is no field
        {"|99999999999|", start},                    // beyond 32 bits: no number
        {"", start},
        {"*5*6*", Set({5, 6, 9, 9, 9, 9, 9, 9})},  // the first character is the delimiter
    };
    for (const Case& c : cases) EXPECT_EQ(AUFiles::ParseOverrideList(c.text, start), c.expected) << c.text;
}

TEST(FlagOverrides, ListRoundTrip) {
    const FlagOverrideSet set = Set({1, 0, 255, 3, 128, 1, 0, 200});
    EXPECT_EQ(AUFiles::ParseOverrideList(AUFiles::FormatOverrideList(set), AUFiles::NoFlagOverrides()), set);
}

class ProcessFlagOverrides : public ::testing::Test {
protected:
    void SetUp() override { AUFiles::ResetFlagOverrides(); }
    void TearDown() override { AUFiles::ResetFlagOverrides(); }
};

TEST_F(ProcessFlagOverrides, StartStateAndSetting) {
    EXPECT_EQ(AUFiles::FormatOverrideList(), "|255|255|255|255|255|255|255|255|");
    EXPECT_FALSE(AUFiles::AskBeforeEveryCheck());

    EXPECT_TRUE(AUFiles::SetFlagOverride(0, 1));
    EXPECT_TRUE(AUFiles::SetFlagOverride(3, 0x1FF));  // the low byte
    EXPECT_TRUE(AUFiles::SetFlagOverride(7, -2));
    EXPECT_FALSE(AUFiles::SetFlagOverride(8, 1));
    EXPECT_FALSE(AUFiles::SetFlagOverride(-1, 1));
    EXPECT_TRUE(AUFiles::AskBeforeEveryCheck());
    EXPECT_EQ(AUFiles::GetFlagOverride(3), 255);
    EXPECT_EQ(AUFiles::GetFlagOverride(7), 254);
    EXPECT_EQ(AUFiles::GetFlagOverride(8), AUFiles::kNoOverride);
    EXPECT_EQ(AUFiles::FormatOverrideList(), "|1|255|255|255|255|255|255|254|");

    AUFiles::ResetFlagOverrides();
    EXPECT_EQ(AUFiles::FlagOverrides(), AUFiles::NoFlagOverrides());
}

TEST_F(ProcessFlagOverrides, ParseAppliesToTheCurrentSet) {
    AUFiles::SetFlagOverride(2, 1);
    AUFiles::ParseOverrideList("|0|x|");
    EXPECT_EQ(AUFiles::FormatOverrideList(), "|0|255|1|255|255|255|255|255|");
}

}  // namespace
