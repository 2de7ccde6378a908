// The names a launcher tries for its SETUP folder when an earlier one
// belongs to another running launcher, and how a folder is recognised as one
// of them (the relaunch copy runs from inside its folder).
#include <gtest/gtest.h>

#include "setup/SetupFolder.h"

namespace {

const std::string kBase = "C:\\Temp\\SETUP_28772";

TEST(SetupFolderCandidate, FirstIsTheNameThenNumbered) {
    EXPECT_EQ(StubSetup::SetupFolderCandidate(kBase, 0), kBase);
    EXPECT_EQ(StubSetup::SetupFolderCandidate(kBase, 1), kBase + "_1");
    EXPECT_EQ(StubSetup::SetupFolderCandidate(kBase, 12), kBase + "_12");
    EXPECT_EQ(StubSetup::SetupFolderCandidate(kBase, -1), "");
    EXPECT_EQ(StubSetup::SetupFolderCandidate("", 0), "");
}

TEST(SetupFolderCandidate, IndexOfAFolder) {
    const struct {
        std::string folder;
        int index;
    } cases[] = {
        {kBase, 0},
        {kBase + "\\", 0},
        {"c:\\temp\\setup_28772", 0},
        {kBase + "_1", 1},
        {kBase + "_12\\", 12},
        {kBase + "_0", -1},  // one folder, one index: no leading zeros
        {kBase + "_01", -1},
        {kBase + "_", -1},
        {kBase + "_x", -1},
        {kBase + "1", -1},  // SETUP_287721 is another launcher's first name
        {kBase + "_1\\sub", -1},
        {"C:\\Temp\\SETUP_2877", -1},
        {"C:\\Users\\me\\Downloads", -1},
        {"", -1},
        {kBase + "_12345678901", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StubSetup::SetupFolderCandidateIndex(kBase, c.folder), c.index) << c.folder;
    }
    EXPECT_EQ(StubSetup::SetupFolderCandidateIndex("", kBase), -1);
    // Every candidate is found again under its own index.
    for (int index = 0; index < 30; ++index) {
        EXPECT_EQ(StubSetup::SetupFolderCandidateIndex(kBase, StubSetup::SetupFolderCandidate(kBase, index)), index);
    }
}

}  // namespace
