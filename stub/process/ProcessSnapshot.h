// ProcessSnapshot.h - module Process: the system's process snapshot
// (ToolHelp). The ToolHelp functions are bound by name from kernel32.dll on
// first use, because Windows NT 4 has none of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Process {

// One process of a snapshot.
struct SnapshotEntry {
    uint32_t processId = 0;
    // The snapshot's file field: the bare file name on the NT family, the
    // full path on the 9x family (at most 260 characters).
    std::string exeFile;
};

// Returns true and fills entries with every process of a fresh snapshot, in
// the snapshot's order. Returns false with entries empty when the ToolHelp
// functions are missing or no snapshot can be taken.
bool TakeProcessSnapshot(std::vector<SnapshotEntry>& entries);

}  // namespace Process
