// The version rules of an UPDATE package under a pinned publisher key.
#include "agent/check/SignedUpdate.h"

#include <gtest/gtest.h>

using StubAU::SignedVersionRefusal;

TEST(SignedUpdateRules, VersionMustBeStatedEqualAnnouncedAndAboveInstalled) {
    const struct {
        bool hasVersion;
        int32_t version;
        int64_t versionNew;
        int64_t versionOriginal;
        const char* refusal;  // a piece of it; "" = accepted
    } cases[] = {
        {true, 5, 5, 4, ""},
        {true, 2147483647, 2147483647, 0, ""},
        {false, 0, 5, 4, "states no version"},
        {true, 5, 2147483647, 4, "announces 2147483647"},
        {true, 5, 6, 4, "installs version 5"},
        {true, 4, 4, 4, "not above the installed version 4"},
        {true, 3, 3, 4, "not above"},
    };
    for (const auto& c : cases) {
        const std::string refusal = SignedVersionRefusal(c.hasVersion, c.version, c.versionNew, c.versionOriginal);
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, "") << c.version;
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        }
    }
}
