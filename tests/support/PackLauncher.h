// Packing a launcher for a Windows test: stubpack's core (the same code as
// the packaging tool) around the stub.exe beside the test program.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Writes stub.exe (from the test program's folder) with a package made from
// stubpackArgs to `out`; stubpackArgs need not name --stub and --out.
// Returns "" on success, else stubpack's error text ("stubpack failed" when
// it printed none); `out` may then be missing or partly written.
std::string PackLauncher(const std::string& out, const std::vector<std::string>& stubpackArgs);

// As PackLauncher, on the launcher file `stub` (for example the shipped one).
std::string PackLauncherOn(const std::string& stub, const std::string& out,
                           const std::vector<std::string>& stubpackArgs);

// As the two above, then gives `out` the time of day hour:minute:second,
// which names its SETUP folder (a test picks a time of its own so that no
// other test's launcher shares that folder). "" on success, else the error.
std::string PackLauncher(const std::string& out, const std::vector<std::string>& stubpackArgs, int hour, int minute,
                         int second);
std::string PackLauncherOn(const std::string& stub, const std::string& out,
                           const std::vector<std::string>& stubpackArgs, int hour, int minute, int second);

}  // namespace testsupport
