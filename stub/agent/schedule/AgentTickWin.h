// AgentTickWin.h - module StubAU: the agent's work at every tick of the main
// window's one-second timer, over the real system (the decisions are
// AgentTick.h), and the two steps a tick may take besides a check.
#pragma once

#include <cstdint>

namespace StubAU {

// One tick of the agent (AgentTick.h over Agent()). A tick that finds an
// earlier one still running returns at once and is not counted.
void AutoUpdateTimerTick();

// Asks the user before a check (the question of CycleMessages.h: the
// published INFO location, or the test-mode folder with a note); sets
// status to 0 when the user declines. Leaves it otherwise.
void AskBeforeProbe(int32_t& status);

// Fetches the INFO file only, between the listener events 40 (1) and
// 40 (2). Returns DownloadFileAU's result. Writes nothing into the ORIGINAL
// file.
bool JustDownloadInfoFile();

}  // namespace StubAU
