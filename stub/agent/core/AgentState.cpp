/*
 * Implements the pure state changes of the agent's control messages. Shutdown stores the life
 * counter. Listener registration checks the window and message, then stores or clears the pair. An
 * override list is merged into the current flag overrides.
 */
#include "agent/core/AgentState.h"

namespace StubAU {

void ShutDownMsg(AgentState& state, int64_t tickCount) { state.AgentLifeTicks = tickCount; }

bool ListenerAcceptable(uint64_t window, uint32_t message, bool isWindow) {
    return isWindow && window != kBroadcastWindow && message >= kFirstOwnMessage;
}

bool LocalMsg(AgentState& state, uint64_t window, uint32_t message, bool isWindow) {
    const bool accepted = ListenerAcceptable(window, message, isWindow);
    // A rejected request clears both fields, so it also removes any earlier listener.
    state.ListenerWindow = accepted ? window : 0;
    state.ListenerMessage = accepted ? message : 0;
    return accepted;
}

bool ListenerRegistered(const AgentState& state) { return state.ListenerWindow != 0 && state.ListenerMessage != 0; }

void ApplyOverrideList(AgentState& state, const std::string& overrideList) {
    state.FlagOverrides = AUFiles::ParseOverrideList(overrideList, state.FlagOverrides);
}

}  // namespace StubAU
