// Entry point of the launcher (setup launcher and auto-update agent).
#include <windows.h>

#include "base/VDebug.h"  // binds the trace stream before WinMain runs
#include "env/Win64.h"
#include "startup/StubEntry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Using Win64 links it in, and with it its preloading of libraries,
    // which runs before this function.
    Win64::Is64BitWindows();
    return Stub::ProgramEntry();
}
