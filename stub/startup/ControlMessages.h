// ControlMessages.h - module StubWin: the window messages through which
// other processes steer a running transient agent copy. The numbers are a
// contract with programs outside the launcher and never change.
#pragma once

namespace StubWin {

// wParam: tick count after which the agent quits (signed).
constexpr unsigned wm_ShutDown = 1123;
// wParam: listener window, lParam: listener message number.
constexpr unsigned wm_LocalMsg = 1124;
// wParam: command code, lParam: argument; the result is the command's.
constexpr unsigned wm_AgentMsg = 1125;

}  // namespace StubWin
