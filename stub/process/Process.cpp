#include "process/Process.h"

#include <unordered_map>
#include <vector>

#include "base/Utils.h"
#include "process/ProcessSnapshot.h"

namespace Process {

namespace {

struct Listing {
    // Executable name per process id: the first snapshot entry of each id.
    std::unordered_map<uint32_t, std::string> names;
    TProcessData data;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    Listing& listing = *reinterpret_cast<Listing*>(context);
    try {
        DWORD processId = 0;
        const DWORD threadId = GetWindowThreadProcessId(window, &processId);
        const auto name = listing.names.find(processId);
        listing.data.Add(processId, name == listing.names.end() ? std::string() : name->second,
                         Utils::GetWindowClass(window), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)),
                         threadId, Utils::GetWindowTitle(window), IsWindowVisible(window) != FALSE);
        return TRUE;
    } catch (...) {
        // No exception may cross the system's enumeration; the listing
        // ends with the windows collected so far.
        return FALSE;
    }
}

}  // namespace

TProcessData ReadTopLevelWindows() {
    try {
        // One snapshot serves every window: a snapshot per window would
        // give the same names, many times slower.
        std::vector<SnapshotEntry> entries;
        TakeProcessSnapshot(entries);
        Listing listing;
        for (const SnapshotEntry& entry : entries) listing.names.emplace(entry.processId, entry.exeFile);
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&listing));
        return listing.data;
    } catch (...) {
        return TProcessData();
    }
}

std::string ListTopLevelWindows(bool withIds) {
    try {
        const TProcessData data = ReadTopLevelWindows();
        if (data.Count() == 0) return std::string();
        return withIds ? data.NamePidPairs() : data.exeNames;
    } catch (...) {
        return std::string();
    }
}

std::string ExeNameOfWindow(HWND window) {
    DWORD processId = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &processId) == 0) return std::string();
    try {
        std::vector<SnapshotEntry> entries;
        TakeProcessSnapshot(entries);
        for (const SnapshotEntry& entry : entries) {
            if (entry.processId == processId) return entry.exeFile;
        }
    } catch (...) {
    }
    return std::string();
}

}  // namespace Process
