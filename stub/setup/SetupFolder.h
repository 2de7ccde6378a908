// SetupFolder.h - module StubSetup: the launcher's SETUP folder, its
// temporary folder in the system's temporary folder (see SetupFolderName.h
// for the name). It belongs to the process: made fresh on first use, removed
// at the end of a launch and again when the main window goes.
#pragma once

#include <string>

namespace StubSetup {

// The SETUP folder's path without a trailing backslash, computed once per
// process from the running executable's modification time; nothing is
// created. Empty when the temporary folder is unknown.
std::string SetupFolderPath();

// The SETUP folder, ready for use. On the first call in the process an
// existing folder of that name is deleted with everything in it (read-only
// files too), so nothing of an earlier run is mistaken for this one's; then
// the folder is created with every missing parent. Later calls create it
// again when it has been deleted meanwhile (an agent runs several updates in
// one process). Returns the path (as SetupFolderPath) also when the folder
// could not be created; empty when the temporary folder is unknown.
std::string GetSetupFolder();

// Deletes the SETUP folder with everything in it (read-only files too).
// Returns true when it existed and is gone now.
bool DeleteSetupFolder();

// Creates the folder and every missing parent. Returns true when the folder
// exists afterwards.
bool CreateFolderWithParents(const std::string& folder);

}  // namespace StubSetup
