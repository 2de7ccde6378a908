// VDebugFile.h - module VDebug: appending one piece of text to a file, as
// the debug file and the agent log need it. Kept apart from the general file
// helpers so that tracing depends on nothing that itself traces.
#pragma once

#include <string>

namespace VDebug {

// Appends data to the file at path with a single write, creating the file
// when it is missing. The file is opened for this call only and shared for
// reading and writing, and the write goes to the end of the file even when
// another process appends at the same moment (append access), so lines of
// several processes never overwrite each other. Returns true when every
// byte was written; false (file unchanged or partly written) on any failure,
// including an empty path. Never throws.
bool AppendToFile(const std::string& path, const std::string& data);

}  // namespace VDebug
