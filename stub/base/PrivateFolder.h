// PrivateFolder.h - module Files: folders the launcher creates to write
// into. The launcher runs with administrator rights in folders others can
// write to (the temporary folder, a drive's root); a folder it takes over
// from someone else, or one others may change while it works there, would
// let them decide what it deletes or runs. So each such folder is created
// new (a name already taken is refused, never reused) and gets an access
// list of its own (PrivateFolderSddl) that everything created in it inherits.
#pragma once

#include <string>

#include "base/WinHandles.h"

namespace Files {

// True when the process runs with administrator rights: an elevated token
// where the system knows elevation, else membership of the Administrators
// group; false where the system has no security (the 9x family). Decided on
// the first call and kept.
bool RunningElevated();

// The SID of the user the process runs as, as a SID string; empty when the
// system cannot tell. Decided on the first call and kept.
std::string CurrentUserSid();

// The security descriptor CreatePrivateFolder gives a folder: the access
// list of PrivateFolderSddl for this process. An empty owner where none can
// be built (no security on the system, or the conversion function missing).
WinHandles::UniqueLocalMemory PrivateFolderDescriptor();

// Creates `folder` (its parent must exist) with the access list of
// PrivateFolderSddl for this process; where no access list can be built
// (no security on the system, or the conversion function missing) the
// folder gets the system's default. True only when this call created the
// folder; false when the name exists already (a folder, a file or a link:
// the last error is ERROR_ALREADY_EXISTS then) or it cannot be created.
bool CreatePrivateFolder(const std::string& folder);

}  // namespace Files
