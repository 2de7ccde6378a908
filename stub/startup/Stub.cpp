// Entry point of the launcher. For now an empty launcher: it starts and ends
// with exit code 0.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
