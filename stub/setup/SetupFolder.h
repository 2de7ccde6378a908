// SetupFolder.h - module StubSetup, pure part: the name of the
// launcher's SETUP folder. It is derived from the launcher file's time of
// day, so that the spanned relaunch copy, which keeps that time, arrives at
// the folder it runs from.
#pragma once

#include <cstdint>
#include <string>

namespace StubSetup {

// tempFolder (used as given; it carries its trailing backslash) + "SETUP_" +
// the low 16 bits of packedFileDate (the time of day of a packed DOS date and
// time: hour << 11 | minute << 5 | seconds / 2) in decimal. The empty text
// when tempFolder is empty (the folder would otherwise land in whatever the
// current folder is).
std::string SetupFolderName(const std::string& tempFolder, uint32_t packedFileDate);

}  // namespace StubSetup

namespace StubSetup {

// The index-th name a launcher may use for its SETUP folder when the ones
// before it belong to live launches of other launchers with the same time
// of day: index 0 is `base` itself, index n > 0 is base + "_" + n. `base`
// as SetupFolderName returns it; "" when base is empty or index negative.
std::string SetupFolderCandidate(const std::string& base, int index);

// The index of `folder` (with or without a trailing backslash, compared
// without regard to ASCII case) among the candidates of `base`; -1 when it
// is none of them (also for an empty base).
int SetupFolderCandidateIndex(const std::string& base, const std::string& folder);

}  // namespace StubSetup
