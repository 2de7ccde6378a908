// AltTempRoot.h - module StubSetup: a folder on another fixed drive for
// extracting when the drive of the system's temporary folder lacks room.
#pragma once

#include <string>

namespace StubSetup {

// The alternative temporary root, searched on the first call of the process
// and kept for the rest of it: drives C, D and E that are fixed drives are
// probed by writing "~aa.tmp" into a probe folder (ProbeFolder, created new
// with this process's access list - a name taken is never used, another
// random name is tried - and removed again); the one with the most free
// bytes gives the root (AlternativeRoot).
// "" when that is the drive of the temporary folder, or none could be
// written to.
std::string AlternativeTempRoot();

// Makes a new folder AlternativeFolder(root, random 10000..100000) with
// this process's access list (Files::CreatePrivateFolder; missing parents
// first). A name that exists is never used or deleted: another random number
// is tried. Returns its path; empty when no folder could be created.
std::string MakeAlternativeFolder(const std::string& root);

}  // namespace StubSetup
