// UnPack.h - module UnPack, pure part: the rules of the extraction
// engine that need no file system - part names, the part verdict, record
// heads, the run command, the agent copy and the texts of the engine's
// messages. Which record names may be written is RecordName.h.
#pragma once

#include <cstdint>
#include <string>

#include "package/PackageHeader.h"
#include "package/RecordName.h"

namespace UnPack {

// The name the part files are counted from: the first part's name without a
// final ".001", else the name itself.
std::string PartBaseName(const std::string& firstPart);

// Part `part` (2 and up): base name, ".", the number with at least three
// digits ("x.exe" 2 gives "x.exe.002", 1234 gives "x.exe.1234").
std::string PartFileName(const std::string& baseName, int part);

// The checksum verdict: true when the computed sum equals the header's, or
// either of them is the "not checked" value 1234.
bool ChecksumAccepted(uint32_t computed, uint32_t stored);

// The verdict on one part: true when its header carries the package mark
// and ChecksumAccepted(computed, its PackageChecksum). A part without the
// mark - empty, cut short, zero-filled, or over 50 MiB and so never summed -
// is damaged: it fails like a wrong sum, and nothing after it is read.
bool PartAccepted(const PackageHeader& header, uint32_t computed);

// What one record head asks for.
struct RecordTarget {
    std::string fileName;  // relative to the target folder
    uint32_t dosTime = 0;  // 0: leave the file's time as written
    bool setsRunCommand = false;
    std::string runCommand;  // valid when setsRunCommand
};

// Reads a record head (a delimited list): field 0 is the file name; when it
// holds "*", the part before the first "*" is the file name and the whole
// field the run command; when only the head as a whole holds "*", the whole
// head is the run command. Field 1 is the DOS date and time in decimal; 0,
// not a number or beyond 32 bits gives 0.
RecordTarget ReadRecordHead(const std::string& head);

// Splits a record body at its first NUL: true with the head in `head` and
// the content left in `body` (moved to its front in place, no copy of the
// content is made); false when the body holds no NUL (both unchanged).
bool SplitRecordBody(std::string& body, std::string& head);

// True when the package file may carry the launcher image of an agent copy:
// its name ends in ".exe" or ".exe.001", letter case ignored.
bool IsAgentCarrierName(const std::string& packageFile);

// The agent copy is the first part's bytes up to the end of its info
// strings, with the low half of PackageEndOffset (offset 252) cleared so that
// its header is found at the end of the file, followed by AgentHeader.
// ClearPackageEndOffset clears those of the bytes 252..255 that lie in
// `piece`, a piece of the image starting at file offset `offset`.
void ClearPackageEndOffset(std::string& piece, int64_t offset);
// Clears those of the `count` bytes from file offset `from` that lie in
// `piece` (starting at file offset `offset`). The agent copy clears the
// certificate-table directory entry with it: the copy drops the signature
// the entry points to, and an entry left behind would make the installed
// agent look tampered with.
void ClearFileBytes(std::string& piece, int64_t offset, int64_t from, int64_t count);

// The 74 header bytes of the agent copy: the package's header with
// ThisIs_AutoUpdateProg 1 and HeaderLength 74.
std::string AgentHeader(PackageHeader header);

// The disk prompt with every "<DISK_NUM>" replaced by the part number.
std::string DiskPromptText(const std::string& prompt, int part);

// The lines appended to "Unable to save Extracted File!": the system's error
// text, then data size, present file size and free bytes, with the
// message box's markup.
std::string WriteDetailsText(const std::string& lastErrorText, uint64_t dataSize, int64_t fileSize, double bytesFree);

}  // namespace UnPack
