// AgentCommandsWin.h - module StubAU: the three control messages through
// which other processes steer a running transient copy. Any process may send
// them, so every argument is taken as untrusted.
#pragma once

#include <cstdint>

namespace StubAU {

// wm_ShutDown: AgentLifeTicks := wParam read as a signed number of its
// width.
void HandleShutDownMsg(uintptr_t wParam, intptr_t lParam);

// wm_LocalMsg: registers window wParam as the listener for message lParam
// and posts it events 50 (the main window) and 51 (the command message
// number), so it can talk back. A handle that is no window, the broadcast
// handle or a message below WM_USER is refused: logged, and the earlier
// listener is dropped too, so a bad request never leaves one in place.
void HandleLocalMsg(uintptr_t wParam, intptr_t lParam);

// wm_AgentMsg: runs command wParam with argument lParam over the INI files
// and republishes the flag overrides; returns the command's result (0 for
// an unknown command, which changes nothing).
intptr_t HandleAgentMsg(uintptr_t wParam, intptr_t lParam);

}  // namespace StubAU
