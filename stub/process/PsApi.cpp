#include "process/PsApi.h"

#include <windows.h>

#include "base/SystemLibrary.h"
#include "base/WinHandles.h"
#include "process/ProcessViewerWin.h"

namespace ProcessViewer {

namespace {

using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using ModuleTextFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);

struct PsApi {
    EnumProcessesFn enumProcesses = nullptr;
    EnumProcessModulesFn enumProcessModules = nullptr;
    ModuleTextFn moduleBaseName = nullptr;
    ModuleTextFn moduleFileName = nullptr;
};

template <class Fn>
Fn Bind(const char* name) {
    return SystemLibrary::BindAs<Fn>("PSAPI.dll", name);
}

const PsApi& Functions() {
    static const PsApi functions = [] {
        PsApi f;
        f.enumProcesses = Bind<EnumProcessesFn>("EnumProcesses");
        f.enumProcessModules = Bind<EnumProcessModulesFn>("EnumProcessModules");
        f.moduleBaseName = Bind<ModuleTextFn>("GetModuleBaseNameA");
        f.moduleFileName = Bind<ModuleTextFn>("GetModuleFileNameExA");
        return f;
    }();
    return functions;
}

// The 255 characters a module text is read with, plus its NUL.
constexpr DWORD kModuleTextBuffer = 256;

std::string ModuleText(ModuleTextFn read, HANDLE process, HMODULE module) {
    char buffer[kModuleTextBuffer] = {};
    const DWORD n = read(process, module, buffer, kModuleTextBuffer);
    return std::string(buffer, n < kModuleTextBuffer ? n : kModuleTextBuffer - 1);
}

}  // namespace

bool EnumProcessIds(std::vector<uint32_t>& ids) {
    ids.clear();
    const PsApi& f = Functions();
    if (f.enumProcesses == nullptr) return false;
    try {
        std::vector<DWORD> buffer;
        DWORD bytes = 1024;
        DWORD returned = 0;
        for (;;) {
            buffer.assign(bytes / sizeof(DWORD), 0);
            if (!f.enumProcesses(buffer.data(), bytes, &returned)) return false;
            if (returned != bytes) break;
            bytes += 1024;  // a full buffer may have cut the list short
        }
        ids.assign(buffer.begin(), buffer.begin() + returned / sizeof(DWORD));
        return true;
    } catch (...) {
        ids.clear();
        return false;
    }
}

bool FirstModuleNames(uint32_t processId, std::string& fullPath, std::string& baseName) {
    fullPath.clear();
    baseName.clear();
    const PsApi& f = Functions();
    if (f.enumProcessModules == nullptr || f.moduleBaseName == nullptr || f.moduleFileName == nullptr) return false;
    WinHandles::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process) return false;
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (!f.enumProcessModules(process.Get(), &module, sizeof(module), &needed) || needed == 0) return false;
    try {
        fullPath = ModuleText(f.moduleFileName, process.Get(), module);
        baseName = ModuleText(f.moduleBaseName, process.Get(), module);
    } catch (...) {
        fullPath.clear();
        baseName.clear();
        return false;
    }
    return true;
}

std::vector<uint32_t> GetProcessIdList() {
    std::vector<uint32_t> ids;
    EnumProcessIds(ids);
    return ids;
}

bool IsPidAlive(uint32_t processId) {
    try {
        for (uint32_t id : GetProcessIdList()) {
            if (id == processId) return true;
        }
    } catch (...) {
    }
    return false;
}

}  // namespace ProcessViewer
