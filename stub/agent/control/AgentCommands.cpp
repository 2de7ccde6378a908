/*
 * Dispatches the wm_AgentMsg command codes. Read commands return a descriptor integer narrowed to
 * 32 bits. Write commands store the argument through the DescriptorStore. The remaining codes
 * change fields of the AgentState in place. The store is reached only through its two virtual
 * calls, so the same dispatch runs over INI files or a test map.
 */
#include "agent/control/AgentCommands.h"

#include "descriptors/AgentTime.h"

namespace StubAU {

namespace {

using AUFiles::Key;

// The 64-bit value is narrowed with AUFiles::Low32 so that it fits the int32_t result of the
// message.
int32_t Read(DescriptorStore& store, Key key) { return AUFiles::Low32(store.ReadInteger(key)); }

void WriteInteger(DescriptorStore& store, Key key, int64_t value) {
    // Writes one entry under the key's own name with the value in decimal, so -5 is written as
    // "-5".
    store.WriteEntries(key, {{AUFiles::KeySpecOf(key).name, std::to_string(value)}});
}

void WriteSecondCount(DescriptorStore& store, Key key, int64_t seconds) {
    // SecondCountEntries builds the entries for the name, and WriteEntries writes them in order
    // into the key's file and section.
    store.WriteEntries(key, AUFiles::SecondCountEntries(AUFiles::KeySpecOf(key).name, seconds));
}

}  // namespace

int32_t AgentMsgCommand(AgentState& state, DescriptorStore& store, uint64_t code, int64_t lParam) {
    // The argument is cut from lParam once, before the switch, so every write and state command
    // sees the same signed 32-bit value whatever the upper bits held.
    const int32_t argument = AUFiles::Low32(lParam);
    // The code is compared as a full 64-bit value, so 4 + 2^32 matches no case and falls to
    // default.
    switch (code) {
        case kCmdReadVersionOriginal:
            return Read(store, Key::VersionOriginal);
        case kCmdReadVersionNew:
            return Read(store, Key::VersionNew);
        case kCmdAgentActivity:
            return state.AgentActivity;
        case kCmdReadProbeSecondsInterval:
            return Read(store, Key::ProbeSecondsInterval);
        case kCmdReadReAskSecondsInterval:
            return Read(store, Key::ReAskSecondsInterval);
        case kCmdReadProbeSecondsLast:
            return Read(store, Key::ProbeSecondsLast);
        case kCmdReadReAskSecondsLast:
            return Read(store, Key::ReAskSecondsLast);
        case kCmdWriteProbeSecondsInterval:
            WriteInteger(store, Key::ProbeSecondsInterval, argument);
            return 0;
        case kCmdWriteReAskSecondsInterval:
            WriteInteger(store, Key::ReAskSecondsInterval, argument);
            return 0;
        case kCmdWriteProbeSecondsLast:
            WriteSecondCount(store, Key::ProbeSecondsLast, argument);
            return 0;
        case kCmdWriteReAskSecondsLast:
            WriteSecondCount(store, Key::ReAskSecondsLast, argument);
            return 0;
        case kCmdOverrideSlot0:
        case kCmdOverrideSlot0 + 1:
        case kCmdOverrideSlot0 + 2:
        case kCmdOverrideSlot0 + 3:
        case kCmdOverrideSlot0 + 4:
        case kCmdOverrideSlot5:
            // The cases above limit code to 20..25, so the index is 0..5; for example, code 23
            // sets slot 3. The two casts keep the argument's low byte, so -1 stores 255.
            state.FlagOverrides[static_cast<size_t>(code - kCmdOverrideSlot0)] =
                static_cast<uint8_t>(static_cast<uint32_t>(argument));
            return 0;
        case kCmdAgentLifeTicks:
            state.AgentLifeTicks = argument;
            return 0;
        case kCmdUpdateNow:
            state.UpdateNowRequested = true;
            // A zero or negative count is lifted to 1, while a higher count stays as it is.
            if (state.AutoUpdateTimerCount < 1) state.AutoUpdateTimerCount = 1;
            // Only argument 2 changes the forced cycle state; any other argument leaves it as it
            // was.
            if (argument == 2) state.ForcedCycleState = kCycleOnDemandRequested;
            return 0;
        case kCmdJustDownloadInfo:
            state.JustDownloadInfoRequested = true;
            return 0;
        default:
            return 0;
    }
}

}  // namespace StubAU
