// AgentTickWin.h - module StubAU: the agent's work at every tick of the main
// window's one-second timer, over the real system (the decisions are
// AgentTick.h), and the two steps a tick may take besides a check.
#pragma once

#include <cstdint>

namespace StubAU {

// One tick of the agent (AgentTick.h over Agent()). A tick that finds an
// earlier one still running returns at once and is not counted.
void AutoUpdateTimerTick();

// Asks the user before a check, naming where the INFO file will come from
// (the test-mode folder when test mode is on, so a tester sees a check is
// not live). Sets status to 0 when the user declines; leaves it otherwise.
void AskBeforeProbe(int32_t& status);

// Fetches the INFO file only, framed by the listener events 40 (1) and
// 40 (2) on success and failure alike. Returns false when the download
// failed. Writes nothing into the ORIGINAL file, so the schedule of the
// automatic checks is not moved.
bool JustDownloadInfoFile();

}  // namespace StubAU
