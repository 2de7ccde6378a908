/*
 * Pure helpers that build the paths and command lines passed between the installed agent and its
 * X_ copy, and that interpret the switches the copy receives. None of them touches files or
 * processes, so each result depends only on its arguments and, for StartTimerCount, on a fresh
 * AgentState.
 */
#include "agent/control/TransientCopy.h"

#include "base/UtilsCmdLine.h"
#include "base/VSUB.h"

namespace StubAU {

std::string TransientCopyPath(const std::string& ownFolder, const std::string& ownName) {
    // ownFolder is joined as is, so it needs its trailing separator: "C:\A\" and "Agent.exe" give
    // "C:\A\X_Agent.exe".
    return ownFolder + "X_" + ownName;
}

std::string TransientCopyParameters(const std::string& transientValue, const std::string& delayValue) {
    std::string parameters;
    if (!transientValue.empty()) parameters += " /TRANSIENTx=" + transientValue;
    if (!delayValue.empty()) parameters += " /SleepX=" + delayValue;
    return parameters;
}

int64_t StartTimerCount(const std::string& commandTail) {
    const int64_t sleepTicks = Utils::SwitchIntIn(commandTail, "/SleepX=", -1);
    // Only 0..INT32_MAX is accepted; "/SleepX=5" gives -5. A missing switch reads -1 and falls
    // back to the count of a default-constructed AgentState.
    if (sleepTicks >= 0 && sleepTicks <= INT32_MAX) return -sleepTicks;
    return AgentState().AutoUpdateTimerCount;
}

bool ForwardableValue(const std::string& value) {
    for (char c : value) {
        // An empty value passes this test; TransientCopyParameters then simply leaves that switch
        // out.
        if ((c < '0' || c > '9') && c != '|' && c != '-' && c != '+') return false;
    }
    return true;
}

void ListenerFromSwitch(const std::string& value, int32_t& window, int32_t& message) {
    // Wrapping the value in colons makes "123:456" into fields 0 and 1 of the list, read as 123
    // and 456.
    const std::string list = ":" + value + ":";
    window = SUB::GetInt(list, 0, 0);
    message = SUB::GetInt(list, 1, 0);
}

bool TestEndsTheCopy(bool wasRunning, int64_t n) { return !wasRunning && n > 0; }

bool RestartsAfterUpdate(const AgentState& state) { return state.AgentLifeTicks <= 0; }

std::string ReStartCommandLine(const std::string& agentFolder, const std::string& agentName,
                               const AUFiles::FlagOverrideSet& overrides) {
    if (agentName.empty()) return std::string();
    for (char c : agentFolder + agentName) {
        // A quote would end the quoted path early and a control character could split the line, so
        // either one yields the empty text.
        if (c == '"' || static_cast<unsigned char>(c) < 32) return std::string();
    }
    return "\"" + agentFolder + agentName + "\" /_ZZ=99 /WAIT=10 /TRANSIENT=" + AUFiles::FormatOverrideList(overrides);
}

}  // namespace StubAU
