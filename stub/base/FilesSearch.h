// FilesSearch.h - module Files: searching folder trees and drives for a file
// or a folder. The searches are depth-first, in the order the system lists
// the entries, stop at the first hit, and dispatch the thread's pending
// window messages once after every entry (a search over a whole drive can
// take long; the window stays alive meanwhile, and its handlers run).
#pragma once

#include <string>

namespace Files {

// Full path of the first file named `fileName` in `folder` or below; empty
// when there is none (or either argument is empty).
std::string FindFileInTree(const std::string& folder, const std::string& fileName);

// FindFileInTree from the root of every drive C: to Z: (in this order) of
// the given drive type (the system's numbers: 3 fixed disk, 5 CD-ROM ...);
// empty when none. A negative type matches no drive.
std::string FindFileOnDrives(const std::string& fileName, int driveType);

// Full path (without trailing backslash) of the first folder at or below
// `folder` whose path ends with "\" + folderName, letter case ignored; empty
// when there is none.
std::string FindFolderInTree(const std::string& folder, const std::string& folderName);

// Given a full path (":\" at its second character): the path itself when its
// drive has the given type and the folder exists, else empty; no tree is
// walked. Given a name: FindFolderInTree from the root of every drive C: to
// Z: of the given type; empty when none.
std::string FindFolderOnDrives(const std::string& folderNameOrPath, int driveType);

}  // namespace Files
