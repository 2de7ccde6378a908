// Entry point of the launcher (setup launcher and auto-update agent). The
// library preloading before WinMain comes with the object library
// stub_env_preload (env/Preload.cpp).
#include <windows.h>

#include "base/VDebugWin.h"  // binds the trace stream before WinMain runs
#include "startup/StubEntry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return Stub::ProgramEntry(); }
