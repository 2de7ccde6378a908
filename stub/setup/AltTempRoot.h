// AltTempRoot.h - module StubSetup: a folder on another fixed drive for
// extracting when the drive of the system's temporary folder lacks room.
#pragma once

#include <string>

namespace StubSetup {

// The alternative temporary root, searched on the first call of the process
// and kept for the rest of it: drives C, D and E that are fixed drives are
// probed by writing "~aa.tmp" into a probe folder (ProbeFolder, removed
// again); the one with the most free bytes gives the root (AlternativeRoot).
// "" when that is the drive of the temporary folder, or none could be
// written to.
std::string AlternativeTempRoot();

// Makes a fresh folder AlternativeFolder(root, random 10000..100000): an
// existing folder of that name is deleted first, then it is created with
// its parents. Returns its path (also when it could not be created).
std::string MakeAlternativeFolder(const std::string& root);

}  // namespace StubSetup
