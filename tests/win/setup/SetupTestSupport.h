// Helpers of the setup-launch tests: launchers packed around the stand-in
// setup program, what that program recorded, and runs of a launcher watched
// for its windows.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "support/TestProcess.h"

namespace setuptest {

// Writes a launcher (stub.exe plus a package holding fixture_fake_setup.exe
// as "fake_setup.exe" and made with stubpackArgs, which need not name
// --stub, --out or that file) to `out`, and gives it the time of day
// hour:minute:second, which names its SETUP folder. "" on success, else the
// error.
std::string PackSetup(const std::string& out, const std::vector<std::string>& stubpackArgs, int hour, int minute,
                      int second);

// The SETUP folder a launcher at exePath uses (no trailing backslash).
std::string SetupFolderOf(const std::string& exePath);

// The "name=value" lines the stand-in setup program wrote; empty when the
// file does not exist.
std::map<std::string, std::string> ReadRecord(const std::string& path);

// How many times `part` occurs in `text`.
int Count(const std::string& text, const std::string& part);

// A launcher run to its end.
struct LaunchResult {
    bool ended = false;
    DWORD exitCode = 0;
    bool sawVisibleWindow = false;  // a visible top-level window of the launcher
    DWORD processId = 0;
};

// Starts commandLine in folder cwd and waits up to timeoutMs, watching the
// process's top-level windows.
LaunchResult RunLauncher(const std::string& commandLine, const std::string& cwd, DWORD timeoutMs = 60000);

// Tests whose launcher deletes itself (a start with span level 2) share the
// self-delete batch file with the start-up tests: they hold this named
// mutex (the start-up tests' one) while they run.
class SelfDeleteSlot {
public:
    SelfDeleteSlot();
    ~SelfDeleteSlot();
    SelfDeleteSlot(const SelfDeleteSlot&) = delete;
    SelfDeleteSlot& operator=(const SelfDeleteSlot&) = delete;
    bool Held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

// The disk-prompt setting in the registry is one for the whole Wine prefix:
// the test that changes it and the tests that extract spanned packages hold
// this named mutex while they run.
class SpanDiskSettingSlot {
public:
    SpanDiskSettingSlot();
    ~SpanDiskSettingSlot();
    SpanDiskSettingSlot(const SpanDiskSettingSlot&) = delete;
    SpanDiskSettingSlot& operator=(const SpanDiskSettingSlot&) = delete;
    bool Held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

// True once nothing exists at path; false after timeoutMs.
bool WaitUntilGone(const std::string& path, DWORD timeoutMs);

}  // namespace setuptest
