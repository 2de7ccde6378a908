// SystemLibrary.cpp - loading system libraries by full path.
#include "base/SystemLibrary.h"

#include <cstring>

namespace SystemLibrary {

bool PathOf(const char* name, char* path, unsigned size) {
    if (size > 0) path[0] = '\0';
    if (name == nullptr || name[0] == '\0' || size == 0) return false;
    const UINT folderLen = GetSystemDirectoryA(path, size);
    if (folderLen == 0 || folderLen >= size) {
        path[0] = '\0';
        return false;
    }
    const size_t nameLen = std::strlen(name);
    const bool needSlash = path[folderLen - 1] != '\\';
    if (folderLen + (needSlash ? 1 : 0) + nameLen + 1 > size) {
        path[0] = '\0';
        return false;
    }
    char* end = path + folderLen;
    if (needSlash) *end++ = '\\';
    std::memcpy(end, name, nameLen + 1);
    return true;
}

HMODULE Load(const char* name) {
    char path[MAX_PATH];
    if (!PathOf(name, path, sizeof path)) return nullptr;
    // The library's own dependencies are searched for in its folder first,
    // not beside the program: RICHED32.DLL, for one, imports RICHED20.DLL.
    // This also holds where HardenSearchPath cannot narrow the search (XP).
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC Bind(const char* library, const char* function) {
    if (function == nullptr || function[0] == '\0') return nullptr;
    HMODULE module = Load(library);
    return module == nullptr ? nullptr : GetProcAddress(module, function);
}

FARPROC BindLoaded(const char* library, const char* function) {
    if (library == nullptr || library[0] == '\0' || function == nullptr || function[0] == '\0') return nullptr;
    // Looks among the loaded modules only; a bare name cannot make it load
    // a planted file.
    HMODULE module = GetModuleHandleA(library);
    return module == nullptr ? nullptr : GetProcAddress(module, function);
}

void HardenSearchPath() {
    // LOAD_LIBRARY_SEARCH_SYSTEM32; the constant is missing from old headers.
    constexpr DWORD kSearchSystem32 = 0x00000800;
    using SetDefaultFn = BOOL(WINAPI*)(DWORD);
    using SetDirFn = BOOL(WINAPI*)(LPCSTR);
    // kernel32 is always loaded; GetModuleHandle does not search for it.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return;
    if (auto setDefault = reinterpret_cast<SetDefaultFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")))) {
        setDefault(kSearchSystem32);
    }
    // Removes the current directory from the search order (XP SP1 and later).
    if (auto setDir = reinterpret_cast<SetDirFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryA")))) {
        setDir("");
    }
}

}  // namespace SystemLibrary
