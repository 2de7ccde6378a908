/*
 * Holds the agent's process-wide singletons as function-local statics and file globals: the
 * AgentState, the host and main-window pair, the cached test-mode state and the package-descriptor
 * binding. The accessors return references, so every step on the single agent thread shares the
 * same values. NotifyListener reads the registered listener from Agent(). CheckTestMode feeds the
 * system tick count, the clock and a registry reader into the pure test-mode rule.
 * PublishFlagOverrides copies Agent().FlagOverrides into the process-wide override set.
 */
#include "agent/core/AgentStateWin.h"

#include <windows.h>

#include "agent/core/TestMode.h"
#include "base/Utils.h"
#include "base/UtilsRegistryWin.h"
#include "base/VSUB.h"
#include "package/TGFileInfo.h"

namespace StubAU {

namespace {

const char* const kTestModeKey = "HKEY_CURRENT_USER\\Software\\Corvalen\\Tiskel\\AutoUpdate";

StubSetup::LaunchHost* g_host = nullptr;
void* g_mainWindow = nullptr;

TestModeState& TestModeNow() {
    static TestModeState state;
    return state;
}

// bound tells an unbound descriptor apart from a bound empty one, so an executable without a
// package is read only once.
struct PackageBinding {
    bool bound = false;
    std::string descriptor;
};

PackageBinding& Package() {
    static PackageBinding binding;
    return binding;
}

TestModeValues ReadTestModeValues() {
    TestModeValues values;
    values.TestMode = Utils::ReadRegistryText(kTestModeKey, "TestMode", "0", false);
    values.TestModeDate = Utils::ReadRegistryText(kTestModeKey, "TestModeDate", "", false);
    values.TestModeURL = Utils::ReadRegistryText(kTestModeKey, "TestModeURL", "", false);
    return values;
}

}  // namespace

AgentState& Agent() {
    static AgentState state;
    return state;
}

void SetAgentHost(StubSetup::LaunchHost& host, void* mainWindow) {
    g_host = &host;
    g_mainWindow = mainWindow;
}

// Falls back to NoWindowHost until SetAgentHost has run, so callers always get a usable host
// reference.
StubSetup::LaunchHost& AgentHost() { return g_host ? *g_host : StubSetup::NoWindowHost(); }

void* AgentMainWindow() { return g_mainWindow; }

void NotifyListener(int32_t event, int64_t detail) {
    const AgentState& state = Agent();
    if (!ListenerRegistered(state)) return;
    // The 64-bit handle is narrowed through uintptr_t to a window handle. PostMessageA queues the
    // event and does not wait for the listener.
    PostMessageA(reinterpret_cast<HWND>(static_cast<uintptr_t>(state.ListenerWindow)), state.ListenerMessage,
                 static_cast<WPARAM>(event), static_cast<LPARAM>(detail));
}

bool CheckTestMode(bool forced) {
    return StubAU::CheckTestMode(TestModeNow(), forced, GetTickCount(), Utils::GetNowSeconds(), ReadTestModeValues);
}

bool TestMode() { return TestModeNow().TestMode; }

const std::string& TestModeURL() { return TestModeNow().TestModeURL; }

void BindAgentPackage(const std::string& packageDescriptor) {
    Package().bound = true;
    Package().descriptor = packageDescriptor;
}

const std::string& AgentPackageDescriptor() {
    // The first call binds whatever the executable yields, even an empty descriptor. Later calls
    // return the cached value.
    if (!Package().bound) BindAgentPackage(TGFileInfo(Utils::GetExePath()).PackageDescriptor());
    return Package().descriptor;
}

std::string AgentPackageField(int index) { return SUB::Get(AgentPackageDescriptor(), index, ""); }

void PublishFlagOverrides() {
    const AUFiles::FlagOverrideSet& set = Agent().FlagOverrides;
    for (int slot = 0; slot < AUFiles::kFlagOverrideSlots; ++slot) {
        AUFiles::SetFlagOverride(slot, set[static_cast<size_t>(slot)]);
    }
}

}  // namespace StubAU
