#include "process/ProcessSnapshot.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstring>

#include "base/SystemLibrary.h"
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

const ToolHelp& Functions() {
    static const ToolHelp functions = [] {
        ToolHelp f;
        using SystemLibrary::BindAs;
        f.createSnapshot = BindAs<CreateSnapshotFn>("kernel32.dll", "CreateToolhelp32Snapshot");
        // The plain names are the ANSI entry points.
        f.first = BindAs<WalkFn>("kernel32.dll", "Process32First");
        f.next = BindAs<WalkFn>("kernel32.dll", "Process32Next");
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
