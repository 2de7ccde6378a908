// AgentCommandsWin.h - module StubAU: the three control messages through which
// other processes steer a running transient copy (numbers in
// startup/ControlMessages.h): wm_ShutDown sets the ticks left,
// wm_LocalMsg registers a listener, wm_AgentMsg runs a command of the table
// in AgentCommands.h over the descriptor files.
#pragma once

#include <cstdint>

namespace StubAU {

// wm_ShutDown: AgentLifeTicks := wParam read as a signed number of its
// width.
void HandleShutDownMsg(uintptr_t wParam, intptr_t lParam);

// wm_LocalMsg: the listener := window wParam, message lParam; then events
// 50 (the main window) and 51 (the command message number) are posted to it.
// A handle that is no window, the broadcast handle or a message below
// WM_USER is refused (ListenerAcceptable): logged, and no listener is left.
void HandleLocalMsg(uintptr_t wParam, intptr_t lParam);

// wm_AgentMsg: runs command wParam with argument lParam; returns the
// command's result (0 for an unknown command, which changes nothing).
intptr_t HandleAgentMsg(uintptr_t wParam, intptr_t lParam);

}  // namespace StubAU
