// FilesWin.h - module Files: the launcher's file and drive operations. Texts
// are byte strings: a text holds file bytes one for one. No operation
// throws; failures show as the empty text, false, 0 or -1 as stated.
//
// Files are opened for one operation and closed again. Reading shares the
// file for reading and writing; creating truncates and shares nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Files.h"
#include "base/FilesSearch.h"

namespace Files {

// A file date in the classic packed form (date in the high 16 bits: years
// since 1980 << 9 | month << 5 | day; time in the low 16 bits: hour << 11 |
// minute << 5 | seconds / 2), local time. 0 means "do not set" / unknown.
using PackedFileDate = uint32_t;

// The progress listener: mode, minimum, maximum, position, step, and a
// sixth argument; WriteFileText passes the address of its stop flag there (a
// byte the listener sets to non-zero to end the writing).
using ProgressCallback =
    std::function<void(int32_t mode, int32_t minimum, int32_t maximum, int32_t position, int32_t step, char* stop)>;

// True when the path names an existing file / folder.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Last-write date of the file (or folder), 0 when unknown.
PackedFileDate GetFileDate(const std::string& path);

// Size of the first file matching the path or mask; 0 when none.
int64_t FileSizeByName(const std::string& pathOrMask);

// Up to maxLength bytes (0: to the end) from offset. Empty when the file is
// missing or unreadable, the offset lies outside the file, nothing is to be
// read, more than kMaxReadBytes (64 MiB, Files.h) would be read, or
// fewer bytes than asked arrive.
std::string ReadFilePart(const std::string& file, int64_t maxLength = 0, int64_t offset = 0);

// Writes text to the file: appended at its end (created when missing) with
// append set, else the file is created anew (truncated). Texts longer than
// kMaxChunk, and every text when a progress listener is given, are written
// in chunks of WriteChunkSize; the listener is called in mode 0 with minimum
// 0, maximum = text length, step 1 and position 0 before the first chunk and
// position = bytes written after each chunk; when it sets the stop flag the
// writing ends there (the file keeps what was written). True when every byte
// was written (false also when the file cannot be opened, even for an empty
// text); only then, when date is not 0, the file gets that date.
bool WriteFileText(const std::string& file, const std::string& text, PackedFileDate date, bool append,
                   const ProgressCallback& progress = nullptr);

// Appends text at the end of the file (created when missing) in one write.
// True when every byte was written (false when the file cannot be opened).
// When date is not 0 the file gets it, whether or not the write succeeded.
bool AppendFileText(const std::string& file, const std::string& text, PackedFileDate date = 0);

// True when both files exist, can be read and hold the same bytes (read as
// a stream, so files of any size compare); false otherwise.
bool SameContents(const std::string& a, const std::string& b);

// Bytes available to the calling user on the volume of `path` (any path on
// it; see FreeSpaceQueryFolder for the folder asked about). -1 when unknown.
double FreeDiskSpace(const std::string& path);

// Deletes every file (not folder) matching the mask ("C:\dir\*.tmp"); with
// clearAttributes set their attributes are first set to normal (so
// read-only, hidden and system files go too). Failures are ignored.
void DeleteFilesByMask(const std::string& mask, bool clearAttributes);

// Deletes the folder with all its files and subfolders (clearAttributes as
// above). No link is ever followed, at any level: each entry, the folder
// itself included, is opened as itself and judged by what that open returns
// (TreeStepFor), so a junction or symbolic link - also one put in place of
// the folder, or swapped in after the listing - is removed as a link and
// what it points to is left alone; a folder is held while it is emptied, so
// it cannot be replaced meanwhile. An entry that cannot be opened is left.
// True when the folder (or a link under its name) existed and is gone now;
// false for an empty name, a missing folder, a file of that name, or a
// folder that could not be removed completely.
bool DeleteFolderTree(const std::string& folder, bool clearAttributes);

// Arranges for the running executable (and, with removeFolder, its folder
// when that is then empty) to be deleted once this process has ended:
// writes a batch file of a name new each time (SelfDeleteBatchName), created
// new - where the system has security, inside a folder of its own
// (SelfDeleteFolderName) created new in the temporary folder with the access
// list of CreatePrivateFolder, so that no other program can plant or edit
// the batch that runs with the launcher's rights -, traces
// "StartSelfDelete: <batch path>", makes the temporary folder the current
// folder (so that the own folder is not in use) and starts the batch hidden.
// The batch retries until the executable can be deleted and finally removes
// itself with its folder. Does nothing when the batch cannot be written.
void StartSelfDelete(bool removeFolder);

// Asks the CD-ROM drive of `path` (its first character is the drive letter)
// to eject its medium. True when the request succeeded; false for a path
// that is not on a CD-ROM drive (nothing traced then) or when the drive
// cannot be opened or refuses.
bool EjectCD(const std::string& path);

}  // namespace Files
