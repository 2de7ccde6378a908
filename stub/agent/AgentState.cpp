#include "agent/AgentState.h"

namespace StubAU {

void ShutDownMsg(AgentState& state, int64_t tickCount) { state.AgentLifeTicks = tickCount; }

void LocalMsg(AgentState& state, uint64_t window, uint32_t message) {
    state.ListenerWindow = window;
    state.ListenerMessage = message;
}

bool ListenerRegistered(const AgentState& state) { return state.ListenerWindow != 0 && state.ListenerMessage != 0; }

void ApplyOverrideList(AgentState& state, const std::string& overrideList) {
    state.FlagOverrides = AUFiles::ParseOverrideList(overrideList, state.FlagOverrides);
}

}  // namespace StubAU
