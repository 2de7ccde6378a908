// Entry point of the launcher (setup launcher and auto-update agent). What
// runs before WinMain comes with the start-up objects the program links:
// the trace stream's binding (base/TraceStartup.cpp) and the library
// preloading (env/Preload.cpp).
#include <windows.h>

#include "startup/StubEntry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return Stub::ProgramEntry(); }
