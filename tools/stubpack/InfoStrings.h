// InfoStrings.h - the info strings written ahead of the file records:
// LanguageSections, PackageDescriptor and (optionally) DownloadDescriptor,
// each a delimited list.
#pragma once

#include <cstdint>
#include <string>

#include "PackOptions.h"

namespace Stubpack {

// Delimiters the tool writes. A section is a "|" list (field 0 the language
// name, then key=value texts); the list of sections uses "^". The readers
// take any delimiter from a list's first character, so these are the
// tool's choice; a text that contains one is refused.
constexpr char kSectionListDelimiter = '^';
constexpr char kListDelimiter = '|';

struct InfoStrings {
    std::string languageSections;
    std::string packageDescriptor;
    std::string downloadDescriptor;  // empty when hasDownload is not set
    int count = 2;                   // 2, or 3 with the download descriptor
};

// Builds the info strings; tokens are scrambled with generators seeded from
// tokenSeed. Returns "" on success, else the error (`out` then undefined).
// Without any language section the list holds one empty section, so that
// every text lookup falls back to its default (info strings are never
// empty in the format).
// partHashes: field 7 of the PackageDescriptor (PartHashes::Join of the
// digests of a spanned package's parts), written after the fields before it
// (empty ones where they carry nothing); empty: no field 7.
std::string BuildInfoStrings(const PackOptions& options, uint64_t tokenSeed, InfoStrings& out,
                             const std::string& partHashes = std::string());

}  // namespace Stubpack
