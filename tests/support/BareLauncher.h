// A launcher without a package, as the linker makes it: it takes the setup
// role, finds no valid package in itself and reports it as a damaged setup.
#pragma once

#include <string>

namespace testsupport {

// Starts the launcher at exePath, answers its error box and waits for it to
// end. Returns its exit code, or -1 when it did not start, showed no box or
// did not end in time. *boxText (when not null) receives the box's text.
long RunLauncherWithoutPackage(const std::string& exePath, std::string* boxText = nullptr);

}  // namespace testsupport
