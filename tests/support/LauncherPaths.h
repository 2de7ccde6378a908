// Where a launcher under test puts things, computed the way the launcher
// does, so a test can look there.
#pragma once

#include <string>

namespace testsupport {

// The SETUP folder a launcher at exePath uses (no trailing backslash): named
// after the time stamp of its file, in the temporary folder.
std::string SetupFolderOf(const std::string& exePath);

}  // namespace testsupport
