// UnPackWin.h - module UnPack: the extraction engine. Writes the packaged files
// of a package into a folder, following its part files over several media
// (asking for each further disk), checking every part's checksum,
// decompressing the records and reporting the program to run afterwards.
//
// Runs on the GUI thread and lets the thread's messages run between records,
// between read pieces, inside decompression and during every wait: any
// window handler may run in the middle of an extraction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/FilesWin.h"
#include "package/UnPackDialogs.h"

namespace UnPack {

// How an extraction ended.
enum class Outcome {
    Complete,             // every part was extracted (write failures aside)
    BadChecksum,          // a part failed its checksum or the first part is missing
    DiskDeclined,         // a further part was asked for and not supplied
    DecompressionFailed,  // a record could not be decompressed, or memory ran out
};

// What an extraction does besides writing the files.
struct ExtractOptions {
    // File name (its folder part is dropped) under which a copy of the
    // launcher with the package's texts but without its files is written
    // into the target folder - the auto-update agent; empty for none. Only a
    // first part named "*.exe" or "*.exe.001" carries the launcher.
    std::string AgentName;
    // Ask for every further part even when its file is present.
    bool ForcePrompt = false;
    // The disk prompt ("<DISK_NUM>" in the prompt becomes the part number).
    std::string Caption;
    std::string Prompt;
    // Mode 0 with (0, count, 0, 1) sets the range - first 0, then the
    // package's FilesCount -; mode 1 steps once per new file and once per
    // further part. May be empty.
    Files::ProgressCallback Progress;
    // When given (the digests of PartHashes.h, in part order), every part
    // found is held shared for reading only and its SHA-256 compared with
    // its entry before anything of it is read; a part that differs, or has
    // no entry, fails like a bad checksum. nullptr: parts are not proven.
    const std::vector<std::string>* PartDigests = nullptr;
};

// How an extraction ended, and the program to run afterwards: the last
// record head marked with "*" ("program* parameters"); empty when none,
// when the user declined a disk or when a record could not be decompressed.
struct ExtractResult {
    Outcome Ended = Outcome::BadChecksum;
    std::string RunCommand;
};

// Extracts the package whose first part is `packageFile` into
// `targetFolder` (created with its missing parents), as `options` say;
// `dialogs` shows the error boxes and the disk prompt, and cancels AutoPlay
// before the first further part.
//
// Records are read in pieces of 64 KiB and their content written as it
// arrives (inflated on the way), so memory stays small whatever the package.
// Files already written stay on every outcome. A file that cannot be
// written (also a record name that would leave the target folder) counts in
// FailedWriteCount, and only the first failure of the process is shown in
// an error box. A record that cannot be decompressed (its file keeps what
// was written before the damage) is shown in an error box with zlib's text
// and ends the extraction as a declined disk does. Returns how the
// extraction ended. Never throws.
ExtractResult ExtractPackage(const std::string& packageFile, const std::string& targetFolder, Dialogs& dialogs,
                             const ExtractOptions& options);

// Files that could not be written since the process started (never reset).
int FailedWriteCount();

}  // namespace UnPack
