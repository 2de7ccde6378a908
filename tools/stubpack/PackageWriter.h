// PackageWriter.h - writes a package: the launcher image (if any), the info
// strings, the file records and the header, as one file or as part files.
//
// Layouts (OUT = options.outputPath):
//   single:  OUT = image, info strings, records, header [, trailing data]
//   split:   OUT as above with header flag "more parts follow", then
//            OUT.002, OUT.003 ... = records, header (no image, InfoOffset 0)
//   spanned: OUT = image, info strings, header with the spanned-media flag
//            (what the user starts from the first medium); OUT.001 = image,
//            info strings, records, header; OUT.002 ... as in split.
// Every file is written under a temporary name and renamed only when all of
// them are complete, so a failure never leaves a half-written output.
#pragma once

#include <string>

#include "PackOptions.h"

namespace Stubpack {

// Writes the package described by options. Returns "" on success (result,
// when given, lists the files written), else a message saying what was
// wrong; no output file is then created or changed.
std::string Pack(const PackOptions& options, PackResult* result = nullptr);

// The name of part j (2 and up, or 1 in the spanned form): OUT, ".", j with
// at least three digits.
std::string PartPath(const std::string& outputPath, int part);

}  // namespace Stubpack
