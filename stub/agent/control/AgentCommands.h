// AgentCommands.h - module StubAU, pure part: the command table of the
// control message wm_AgentMsg (code in wParam, argument in lParam). The
// descriptor files are reached through DescriptorStore, so the Win32 side
// routes the reads and writes to the INI files and tests use a map.
//
// Codes and effects:
//    4 / 5   read VersionOriginal (ORIGINAL) / VersionNew (INFO)
//    7       AgentActivity
//    8 .. 11 read ProbeSecondsInterval, ReAskSecondsInterval,
//            ProbeSecondsLast, ReAskSecondsLast (ORIGINAL, OriginalSetup)
//   12 / 13  write the argument as ProbeSecondsInterval / ReAskSecondsInterval
//   14 / 15  write the argument as ProbeSecondsLast / ReAskSecondsLast,
//            followed by the readable companion "__" + key
//   20 .. 25 flag override slot 0 .. 5 := the argument's low byte
//   30       AgentLifeTicks := the argument
//   31       update now: UpdateNowRequested; AutoUpdateTimerCount raised to
//            at least 1; ForcedCycleState := 2 when the argument is 2
//   32       JustDownloadInfoRequested
// Reads return the low 32 bits of the value; every other command returns
// 0. A code not in the table (also one that differs from a listed code only
// above bit 31) returns 0 and touches neither the state nor the store.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "agent/core/AgentState.h"
#include "descriptors/DescriptorKeys.h"

namespace StubAU {

// Access to the descriptor files for the commands.
class DescriptorStore {
public:
    virtual ~DescriptorStore() = default;
    // The key's value by the Integer rule (all 64 bits), its default when
    // missing or no number. The Win32 side: AUFiles::ReadInteger.
    virtual int64_t ReadInteger(AUFiles::Key key) = 0;
    // Writes the entries, in order, into the file and section of `key`
    // (entry names are the names written, which may differ from the key's
    // own for a companion). The outcome is not reported.
    virtual void WriteEntries(AUFiles::Key key, const std::vector<std::pair<std::string, std::string>>& entries) = 0;
};

enum AgentCommandCode : uint32_t {
    kCmdReadVersionOriginal = 4,
    kCmdReadVersionNew = 5,
    kCmdAgentActivity = 7,
    kCmdReadProbeSecondsInterval = 8,
    kCmdReadReAskSecondsInterval = 9,
    kCmdReadProbeSecondsLast = 10,
    kCmdReadReAskSecondsLast = 11,
    kCmdWriteProbeSecondsInterval = 12,
    kCmdWriteReAskSecondsInterval = 13,
    kCmdWriteProbeSecondsLast = 14,
    kCmdWriteReAskSecondsLast = 15,
    kCmdOverrideSlot0 = 20,  // .. 25 for slot 5
    kCmdOverrideSlot5 = 25,
    kCmdAgentLifeTicks = 30,
    kCmdUpdateNow = 31,  // AU_PerformUpdateCycle
    kCmdJustDownloadInfo = 32,
};

// Runs command `code` with the argument, the low 32 bits of lParam taken as
// a signed number (written values are that number widened with its sign).
// Returns the command's result as above. Never fails.
int32_t AgentMsgCommand(AgentState& state, DescriptorStore& store, uint64_t code, int64_t lParam);

}  // namespace StubAU
