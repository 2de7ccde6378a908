// Files.h - module Files, pure part: the rules behind the file
// operations of FilesWin.h that do not need the file system.
#pragma once

#include <cstdint>
#include <string>

namespace Files {

// Texts longer than this are always written in chunks.
const uint64_t kMaxChunk = 1048576;

// The chunk size for writing a text of `length` bytes in pieces: a tenth of
// it, but at least 1024 bytes (or the whole text when shorter) and at most
// kMaxChunk. 0 for an empty text.
uint64_t WriteChunkSize(uint64_t length);

// The most bytes one read into memory takes (ReadFilePart). A larger file
// is no descriptor, announcement or package header, and its size would not
// even fit the 32-bit size of the shipped build; such files are copied as a
// stream instead.
const int64_t kMaxReadBytes = 64 * 1024 * 1024;

// How many bytes ReadFilePart reads from a file of `size` bytes: up to
// maxLength (0: to the end) from offset. 0 (nothing, an empty result) when
// the offset lies outside the file, nothing is to be read, or the bytes to
// read exceed kMaxReadBytes.
int64_t ReadPartLength(int64_t size, int64_t maxLength, int64_t offset);

// The drive root of a path: its first character upper-cased + ":\"; the
// empty text for an empty path.
std::string DriveRootOf(const std::string& path);

// The folder the free-space query asks about. "/" counts as "\". Without the
// extended query, or for a path shorter than 3 characters, the drive root;
// otherwise the path up to (not including) the first "\" at or after its
// fourth character ("C:\Temp\a.txt" gives "C:\Temp"), or the whole path
// when there is none. The empty text for an empty path.
std::string FreeSpaceQueryFolder(const std::string& path, bool extendedQuery);

// The self-delete batch file, lines ended by CR LF:
//   :START
//   DEL "<exePath>"
//   IF exist "<exePath>" GOTO START
//   RD "<exeFolder>"              (only with removeFolder)
//   RD /S /Q "<batchFolder>"      (the batch's own folder, with the batch;
//                                  or, with batchFolder empty:)
//   DEL "<batchPath>"
// "%" in a path is written as "%%" so that the command interpreter reads the
// path as it is instead of expanding variables in it. A path that is empty
// (the batch folder may be) or holds a double quote, CR or LF (none of which
// a real file name can) would change the commands: the result is then the
// empty text.
std::string SelfDeleteBatch(const std::string& exePath, const std::string& exeFolder, const std::string& batchPath,
                            bool removeFolder, const std::string& batchFolder = std::string());

// The names of one self-delete batch, new for each: its folder
// "~DEL" + `unique` and its file "_DEL_ME_" + `unique` + ".BAT".
std::string SelfDeleteFolderName(const std::string& unique);
std::string SelfDeleteBatchName(const std::string& unique);

// What deleting a folder tree does with one entry. The attributes are those
// of the entry itself as an open that does not follow links returned them
// (a link's own attributes, never those of what it points to), so a link
// swapped in after the folder was listed is still seen as a link.
enum class TreeStep {
    Leave,             // could not be opened: nothing is done with it
    RemovePlainFile,   // a plain file (its attributes may be cleared first)
    RemoveFileLink,    // a link to a file: the link goes, its target stays
    RemoveFolderLink,  // a junction or link to a folder: the link goes, its target stays
    EmptyFolder,       // a plain folder: its entries first, then the folder
};

// Attribute bits as the system reports them.
constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeReparsePoint = 0x400;

// The step for an entry: `opened` false (the entry could not be opened
// without following it) gives Leave; a reparse point is a link of the kind
// its directory bit tells, whatever else it carries; otherwise a folder or a
// file.
TreeStep TreeStepFor(bool opened, uint32_t attributes);

// The access list of a folder the launcher creates to write into, as a
// security descriptor string: protected from the parent's entries, full
// access inherited by every file and folder below it, for SYSTEM and the
// Administrators group when the launcher runs elevated, else for the user
// `userSid` (a SID string such as "S-1-5-21-...") alone. The empty text when
// not elevated and userSid is empty or not a SID string (no access list can
// then be given).
std::string PrivateFolderSddl(bool elevated, const std::string& userSid);

}  // namespace Files
