// StubEntry.h - module Stub: the launcher's program entry. One start of the
// launcher runs the entry sequence (trace and log lines, the launcher's own
// package, the agent log switch), StubWin::DoRunStubWin (the role), and the
// end sequence.
#pragma once

namespace Stub {

// Runs the whole program on the calling (GUI) thread and returns the
// process exit code: ProcessExitCode (the setup program's code, or why
// none ran: setup/ExitCodes.h).
int ProgramEntry();

}  // namespace Stub
