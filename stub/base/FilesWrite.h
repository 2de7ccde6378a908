// FilesWrite.h - module Files: making folders and writing through an open
// file handle, for the code that writes files piece by piece (extraction,
// downloads). FilesWin.h has the whole-file operations.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/FilesWin.h"
#include "base/WinHandles.h"

namespace Files {

// Creates `folder` and every missing parent. True when the folder exists
// afterwards (also when someone else made it meanwhile); on false the
// thread's last error tells why.
bool CreateFolderWithParents(const std::string& folder);

// Opens `path` for writing, shared for reading and writing: with `append`
// an existing file positioned at its end (a missing one is created), else a
// new empty file. An empty owner on failure (the last error tells why).
WinHandles::UniqueHandle OpenForWriting(const std::string& path, bool append);

// Creates `path` as a new file for writing, shared for reading only. Fails
// when anything exists under that name already: a file nobody else wrote is
// what the caller gets. An empty owner on failure (the last error tells why,
// ERROR_FILE_EXISTS for a name taken).
WinHandles::UniqueHandle CreateNewForWriting(const std::string& path);

// Opens the existing file `path` (one this process created) for writing at
// its end, shared for reading only. An empty owner on failure.
WinHandles::UniqueHandle ContinueWriting(const std::string& path);

// Opens the existing file `path` for reading and denies every other writer
// and deleter (readers may share it) while the owner lives, so that the file
// a check has read is the file that is run afterwards. An empty owner on
// failure (the last error tells why).
WinHandles::UniqueHandle HoldForReading(const std::string& path);

// Writes all `size` bytes at the file's position, in pieces the system
// takes. True when every byte was written; on false part of it may be.
bool WriteAll(HANDLE file, const char* data, uint64_t size);

// Gives the open file the last-write time `date` (a DOS date and time in
// local time, date in the high word). False when the date is invalid or
// the time cannot be set; the file is unchanged then.
bool SetFileDate(HANDLE file, PackedFileDate date);

}  // namespace Files
