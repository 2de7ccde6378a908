#include "env/Win64.h"

#include "base/SystemLibrary.h"

namespace Win64 {

namespace {

using GetNativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);
using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);

// The answer, settled on first use: -1 not yet tested, 0 no, 1 yes. The
// availability of each function is only needed for this answer, so it is
// not kept apart.
int g_is64BitWindows = -1;

template <class Fn>
Fn As(FARPROC proc) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

}  // namespace

bool Evaluate64BitWindows(FunctionFinder find, HANDLE process) {
    auto nativeInfo = As<GetNativeSystemInfoFn>(find("kernel32.dll", "GetNativeSystemInfo"));
    if (nativeInfo == nullptr) return false;
    SYSTEM_INFO info = {};
    nativeInfo(&info);

    auto isWow64 = As<IsWow64ProcessFn>(find("kernel32.dll", "IsWow64Process"));
    BOOL wow64 = FALSE;
    if (isWow64 == nullptr || !isWow64(process, &wow64) || !wow64) return false;

    if (find("kernel32.dll", "Wow64DisableWow64FsRedirection") == nullptr ||
        find("kernel32.dll", "Wow64RevertWow64FsRedirection") == nullptr) {
        return false;
    }

    return find("kernel32.dll", "GetSystemWow64DirectoryA") != nullptr &&
           find("advapi32.dll", "RegDeleteKeyExA") != nullptr;
}

bool Is64BitWindows() {
    if (g_is64BitWindows < 0) g_is64BitWindows = Evaluate64BitWindows(SystemLibrary::Bind, GetCurrentProcess()) ? 1 : 0;
    return g_is64BitWindows == 1;
}

void PreloadLibraries() {
    static const char* const kLibraries[] = {"shell32.dll", "USP10.dll", "MSLS31.dll", "RICHED32.DLL"};
    for (const char* name : kLibraries) {
        // A missing library must not stop the launcher with the system's
        // "file not found" box.
        const UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX);
        SystemLibrary::Load(name);
        SetErrorMode(previous);
    }
}

}  // namespace Win64
