/*
 * Gives every pending function its least behaviour: it does nothing, returns false or returns 0,
 * so the window and the start-up sequence can call it already.
 */
#include "startup/PendingParts.h"

#include "startup/MainWindowLayout.h"

namespace StubWin {

void CreateAndRun_X_Exe() {}

bool HandleParamOK(bool) { return false; }

void NotifyListener(int, LPARAM) {}

void HandleShutDownMsg(WPARAM, LPARAM) {}

void HandleLocalMsg(WPARAM, LPARAM) {}

LRESULT HandleAgentMsg(WPARAM, LPARAM) { return 0; }

}  // namespace StubWin

namespace StubAU {

int AutoUpdateTimerCount = -3;

bool CheckTestMode(bool) { return false; }

void AutoUpdateTimerTick() {}

}  // namespace StubAU
