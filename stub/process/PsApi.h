// PsApi.h - module ProcessViewer: the process-status library ("PSAPI.dll"),
// bound by name on first use; the 9x family has none, and a missing library
// or function means these calls find nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ProcessViewer {

// Returns true and fills ids with the system's process ids (EnumProcesses,
// the buffer grown by 1024 bytes while the answer fills it exactly). Returns
// false with ids empty when PSAPI is missing or the call fails.
bool EnumProcessIds(std::vector<uint32_t>& ids);

// Returns true and sets fullPath and baseName (at most 255 characters each)
// from the first module of the process, opened for query and memory-read
// access. Returns false with both empty when PSAPI is missing, the process
// cannot be opened (access denied, gone) or its modules cannot be read (a
// 64-bit process seen from a 32-bit launcher).
bool FirstModuleNames(uint32_t processId, std::string& fullPath, std::string& baseName);

}  // namespace ProcessViewer
