// PartHashes.h - the parts a launcher can prove: field 7 of the
// PackageDescriptor holds the SHA-256 of every part file of a spanned
// package ("001", "002", ... in order), each as 64 lower-case hexadecimal
// digits, separated by ",". The packaging tool writes it into the launcher
// the user starts from the first medium (where a signature covers it); the
// relaunch copy checks every part against it before reading the part.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "package/ByteSource.h"

namespace PartHashes {

// The PackageDescriptor field that holds the list.
constexpr int kPartHashesField = 7;

// The field for `digests` (as Utils::Sha256::FinishHex gives them), in part
// order, joined with ",".
std::string Join(const std::vector<std::string>& digests);

// The digests of field text `field`, in part order. False (digests cleared)
// when the field is empty or any item is not exactly 64 lower-case
// hexadecimal digits: such a field proves nothing.
bool Parse(const std::string& field, std::vector<std::string>& digests);

// True when part `part` (1 for the first) is listed and its digest equals
// `actual`. A part beyond the list is never proven.
bool PartMatches(const std::vector<std::string>& digests, int part, const std::string& actual);

// The SHA-256 (lower-case hex) of everything `source` holds, read in pieces
// of 64 KiB; `between` (may be empty) runs after each piece, so a window can
// stay alive over a large part. Empty when a read fails.
std::string DigestOf(ByteSource& source, const std::function<void()>& between);

}  // namespace PartHashes
