// Stand-ins for the agent's core until its module arrives: no state is
// shared beyond this file, nothing is fetched, test mode is off.
#include "agent/AgentDownload.h"
#include "agent/AgentRuntime.h"
#include "agent/UpdateCycle.h"

namespace StubAU {

AgentState& Agent() {
    static AgentState state;
    return state;
}

namespace {
StubSetup::LaunchHost* g_host = nullptr;
void* g_mainWindow = nullptr;
}  // namespace

void SetAgentHost(StubSetup::LaunchHost& host, void* mainWindow) {
    g_host = &host;
    g_mainWindow = mainWindow;
}
StubSetup::LaunchHost& AgentHost() { return g_host ? *g_host : StubSetup::NoWindowHost(); }
void* AgentMainWindow() { return g_mainWindow; }
void NotifyListener(int32_t, int64_t) {}
bool CheckTestMode(bool) { return false; }
bool TestMode() { return false; }
const std::string& TestModeURL() {
    static const std::string none;
    return none;
}
bool DownloadFileAU(const std::string&, const std::string&, DownloadKind, std::string& error) {
    error.clear();
    return false;
}
bool TokenMatches(const std::string&, DownloadKind) { return false; }
void ShowDownloadStatus(DownloadKind) {}
void PerformShot() {}

}  // namespace StubAU
