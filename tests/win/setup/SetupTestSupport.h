// Helpers of the setup-launch tests: launchers packed around the stand-in
// setup program and what that program recorded. The helpers all launcher
// tests share (time of day, SETUP folder, waits, the self-delete slot, runs of
// a launcher watched for its windows) live in tests/support.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "support/LauncherRun.h"
#include "support/NamedSlot.h"
#include "support/TestProcess.h"

namespace setuptest {

// Writes a launcher (stub.exe plus a package holding fixture_fake_setup.exe
// as "fake_setup.exe" and made with stubpackArgs, which need not name
// --stub, --out or that file) to `out`, and gives it the time of day
// hour:minute:second, which names its SETUP folder. "" on success, else the
// error.
std::string PackSetup(const std::string& out, const std::vector<std::string>& stubpackArgs, int hour, int minute,
                      int second);

// The "name=value" lines the stand-in setup program wrote; empty when the
// file does not exist.
std::map<std::string, std::string> ReadRecord(const std::string& path);

// The disk-prompt setting in the registry is one for the whole Wine prefix:
// the test that changes it and the tests that extract spanned packages hold
// this named mutex while they run.
class SpanDiskSettingSlot : public testsupport::NamedSlot {
public:
    SpanDiskSettingSlot() : NamedSlot("TiskelSetupTests.SpanDisk") {}
};

}  // namespace setuptest
