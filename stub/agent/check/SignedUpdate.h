// SignedUpdate.h - module StubAU, pure part: the version rules an
// UPDATE package must meet when the agent's own package pins the
// publisher's key. The version comes from the signed package (field 6 of
// its PackageDescriptor), never from the unsigned INFO file alone: an old
// genuine setup replayed with an INFO file that announces a huge VersionNew
// must neither install nor record a number that blocks later updates.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

// The refusal of an UPDATE package under a pin, or "" when it may install:
// it must state its version (hasVersion), that version must equal the INFO
// file's VersionNew and be greater than the installed VersionOriginal.
std::string SignedVersionRefusal(bool hasVersion, int32_t packageVersion, int64_t versionNew, int64_t versionOriginal);

}  // namespace StubAU
