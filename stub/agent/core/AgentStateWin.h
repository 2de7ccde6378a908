// AgentStateWin.h - module StubAU: the running agent's one state and the
// services its steps share (the listener, test mode, the window it runs
// under). The main window sits above this module, so it hands itself in
// through SetAgentHost before the first tick.
#pragma once

#include <cstdint>
#include <string>

#include "agent/core/AgentState.h"
#include "setup/LaunchHost.h"

namespace StubAU {

// The process-wide agent state. The agent has one thread; every step reads
// and writes this one value.
AgentState& Agent();

// The window the agent runs under: `host` shows, hides and labels it;
// `mainWindow` is its handle (a HWND), told to listeners (event 50) and
// ended by ReStartAutoUpdateExe. Until called, NoWindowHost and nullptr.
void SetAgentHost(StubSetup::LaunchHost& host, void* mainWindow);
StubSetup::LaunchHost& AgentHost();
void* AgentMainWindow();

// Posts ListenerMessage to ListenerWindow with `event` as wParam and
// `detail` as lParam; nothing unless both are non-zero.
void NotifyListener(int32_t event, int64_t detail);

// Reads the test-mode registry values when forced or when more than 30
// seconds passed since the last call (every call records its time), and
// returns TestMode. A missing value reads as its default (test mode off).
bool CheckTestMode(bool forced);

// The last values CheckTestMode read: test mode on, and the folder that
// then replaces every published location.
bool TestMode();
const std::string& TestModeURL();

}  // namespace StubAU

namespace StubAU {

// The PackageDescriptor of the agent's own package (fields: 0 the INFO
// location, 1 the INFO file, 2 the agent file name, 3 the scrambled update
// token). Read once from the running executable unless bound before (tests
// bind one of their own); empty when the executable carries no package.
void BindAgentPackage(const std::string& packageDescriptor);
const std::string& AgentPackageDescriptor();
std::string AgentPackageField(int index);

// Copies the state's flag overrides to the process-wide set that the
// descriptor reads use for the effective yes/no keys (FlagOverrides.h).
// Called after anything changes AgentState::FlagOverrides.
void PublishFlagOverrides();

}  // namespace StubAU
