#include "process/ProcessSnapshot.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstring>

#include "base/WinHandles.h"

namespace Process {

namespace {

using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using WalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);

struct ToolHelp {
    CreateSnapshotFn createSnapshot = nullptr;
    WalkFn first = nullptr;
    WalkFn next = nullptr;
};

template <class Fn>
Fn Bind(HMODULE module, const char* name) {
    return module == nullptr ? nullptr : reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const ToolHelp& Functions() {
    static const ToolHelp functions = [] {
        ToolHelp f;
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        f.createSnapshot = Bind<CreateSnapshotFn>(kernel, "CreateToolhelp32Snapshot");
        // The plain names are the ANSI entry points.
        f.first = Bind<WalkFn>(kernel, "Process32First");
        f.next = Bind<WalkFn>(kernel, "Process32Next");
        return f;
    }();
    return functions;
}

}  // namespace

bool TakeProcessSnapshot(std::vector<SnapshotEntry>& entries) {
    entries.clear();
    const ToolHelp& f = Functions();
    if (f.createSnapshot == nullptr || f.first == nullptr || f.next == nullptr) return false;
    WinHandles::UniqueHandle snapshot(f.createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    try {
        PROCESSENTRY32 entry = {};
        entry.dwSize = sizeof(entry);
        for (BOOL more = f.first(snapshot.Get(), &entry); more; more = f.next(snapshot.Get(), &entry)) {
            SnapshotEntry item;
            item.processId = entry.th32ProcessID;
            item.exeFile.assign(entry.szExeFile, strnlen(entry.szExeFile, sizeof(entry.szExeFile)));
            entries.push_back(item);
            entry.dwSize = sizeof(entry);
        }
    } catch (...) {
        entries.clear();
        return false;
    }
    return true;
}

}  // namespace Process
