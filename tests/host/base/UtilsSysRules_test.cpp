// The pure rules of the system helpers: Delay's step, the Windows 8 test,
// version texts and the exception trace line.
#include "base/UtilsSystem.h"

#include <gtest/gtest.h>

namespace {

// With step 0 the step is the time divided by 10 in integer arithmetic, kept within 1 to 25: 259
// gives 25, 240 gives 24, and 5, 0 or a negative time give 1. A non-zero step is returned as
// given, even 30, above the upper bound.
TEST(UtilsDelayStep, IsATenthOfTheTimeBetween1And25) {
    const struct {
        int step, milliseconds, expected;
    } cases[] = {{0, 1000, 25}, {0, 50, 5},   {0, 5, 1},    {0, 0, 1},    {0, -30, 1},
                 {0, 250, 25},  {0, 259, 25}, {0, 240, 24}, {7, 1000, 7}, {30, 5, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::DelayStep(c.step, c.milliseconds), c.expected) << c.step << "/" << c.milliseconds;
    }
}

// The NT flag is required; then version 6.2 or higher passes, so 6.1 and 5.2 fail while 6.3 and
// 10.0 pass.
TEST(UtilsWindows8OrLater, NeedsNtAnd62) {
    EXPECT_FALSE(Utils::IsWindows8OrLaterVersion(true, 6, 1));
    EXPECT_TRUE(Utils::IsWindows8OrLaterVersion(true, 6, 2));
    EXPECT_TRUE(Utils::IsWindows8OrLaterVersion(true, 6, 3));
    EXPECT_TRUE(Utils::IsWindows8OrLaterVersion(true, 10, 0));
    EXPECT_FALSE(Utils::IsWindows8OrLaterVersion(true, 5, 2));
    // Without the NT flag even 6.2 and 10.0 fail.
    EXPECT_FALSE(Utils::IsWindows8OrLaterVersion(false, 6, 2));
    EXPECT_FALSE(Utils::IsWindows8OrLaterVersion(false, 10, 0));
}

// Each 32-bit word holds two parts with its high 16 bits first: 0x00050002 gives 5.2 and
// 0x00000011 gives 0.17.
TEST(UtilsVersionText, FromTheFixedFileInfo) {
    EXPECT_EQ(Utils::FileVersionText(0x00050002, 0x00000011), "5.2.0.17");
    // 0xFFFFFFFF splits into 65535 twice, and 0x00010000 into 1 and 0.
    EXPECT_EQ(Utils::FileVersionText(0xFFFFFFFF, 0x00010000), "65535.65535.1.0");
}

// Parts are read from the runs of digits, with commas also separating; each is zero-padded to
// width, an empty or missing part counts as 0, and the result is cut or filled to count parts:
// "5.2" taken to 6 parts gives 05.02.00.00.00.00, and count 0 gives empty text.
TEST(UtilsVersionText, NormalisedToWidthAndCount) {
    const struct {
        const char* version;
        int width, count;
        const char* expected;
    } cases[] = {{"5.2.0.17", 2, 3, "05.02.00"}, {"5.2.0.17", 0, 4, "5.2.0.17"},        {"5.2.0.17", 1, 4, "5.2.0.17"},
                 {"5.2.0.17", 1, 2, "5.2"},      {"5,2,0,17", 3, 4, "005.002.000.017"}, {"v5.2 beta", 2, 3, "05.02.00"},
                 {"5..17", 1, 3, "5.0.17"},      {"5.2", 2, 6, "05.02.00.00.00.00"},    {"", 2, 2, "00.00"},
                 {"5.2.0.17", 2, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::NormaliseVersionText(c.version, c.width, c.count), c.expected)
            << c.version << " " << c.width << " " << c.count;
    }
}

// When the middle part is empty, it is left out together with its separator.
TEST(UtilsTraceExceptionLine, HasTheFixedShape) {
    EXPECT_EQ(Utils::TraceExceptionLine("YieldX", "step 2", "Access denied"),
              " --- YieldX() --- step 2 --- Access denied");
    EXPECT_EQ(Utils::TraceExceptionLine("YieldX", "", "Access denied"), " --- YieldX() --- Access denied");
}

}  // namespace
