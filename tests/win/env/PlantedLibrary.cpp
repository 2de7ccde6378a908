// A library planted beside a launcher under the name of a system library.
// When any process loads it, it leaves an empty marker file named after
// itself ("usp10.dll.loaded") in the folder that the environment variable
// PLANTED_LIBRARY_MARKERS names; it exports nothing.
#include <windows.h>

namespace {

void LeaveMarker(HINSTANCE self) {
    char folder[MAX_PATH] = {};
    const DWORD folderLength = GetEnvironmentVariableA("PLANTED_LIBRARY_MARKERS", folder, sizeof folder);
    if (folderLength == 0 || folderLength >= sizeof folder) return;
    char own[MAX_PATH] = {};
    const DWORD ownLength = GetModuleFileNameA(self, own, sizeof own);
    if (ownLength == 0 || ownLength >= sizeof own) return;
    const char* name = own;
    for (const char* at = own; *at != '\0'; ++at) {
        if (*at == '\\' || *at == '/') name = at + 1;
    }
    char marker[2 * MAX_PATH] = {};
    lstrcpyA(marker, folder);
    lstrcatA(marker, "\\");
    lstrcatA(marker, name);
    lstrcatA(marker, ".loaded");
    HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) LeaveMarker(self);
    return TRUE;
}
