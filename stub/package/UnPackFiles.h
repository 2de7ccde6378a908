// UnPackFiles.h - module UnPack, Win32 part: where the extraction engine
// touches the file system - the target folder, the extracted files (written
// as their content arrives) with the process-wide count of failed writes,
// and the agent copy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/FilesWin.h"
#include "base/WinHandles.h"
#include "package/UnPack.h"
#include "package/UnPackDialogs.h"

namespace UnPack {

// What the writes need to know about the running extraction.
struct WriteContext {
    std::string targetFolder;
    Dialogs* dialogs = nullptr;  // never nullptr while writing
    Files::ProgressCallback progress;
    // The files this extraction's records named (full paths, upper-cased),
    // each with whether this extraction created it: only such a file is
    // continued by a further record of the same name. Never nullptr while
    // writing.
    std::shared_ptr<std::map<std::string, bool>> created;
};

// Files::CreateFolderWithParents on the target folder; on failure an error box with the folder,
// "Unable to create Directory!" and the system's text for the error.
void MakeTargetFolder(const WriteContext& context);

// The count of failed writes since the process started.
int FailedWrites();

// Counts a file that could not be written; the first of the process is
// shown in an error box with the path, "Unable to save Extracted File!" and
// the write details (WriteDetailsText: errorText, dataSize, the file's size
// on disk - 0 when refused, a name never touched - and the free bytes).
void CountFailedWrite(const WriteContext& context, const std::string& path, const std::string& errorText,
                      uint64_t dataSize, bool refused);

// Writes the agent copy: the first `infoEnd` bytes of the package file with
// offset 252..255 cleared, then AgentHeader(the package's header), as target
// folder + "\" + the file-name part of agentName, created new (a file of
// that name already there is a failed write, counted and shown as a
// record's), with
// the package file's modification time; then the trace line
// "<pid> New AU-Agent: <path>". Nothing is written (and nothing traced) when
// the name is empty or would leave the folder, or `infoEnd` lies outside the
// package file.
void WriteAgentCopy(const WriteContext& context, const std::string& packageFile, const std::string& agentName,
                    int64_t infoEnd);

}  // namespace UnPack

// The file of one record, written piece by piece: appended to target folder +
// "\" + the record's file name (created when missing, with the folders of
// the name below the target folder), and given the record's DOS time when
// every byte was written.
class TRecordWriter {
public:
    explicit TRecordWriter(const UnPack::WriteContext& context) : context_(context) {}
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    // Starts the record's file. A name refused by UnPack::IsSafeRecordName
    // (one that would leave the target folder or names a device), or a
    // folder that Windows resolves outside the target folder, opens nothing
    // and touches nothing outside. The first record of a name in this
    // extraction creates its file new (a file already there - one this
    // launcher did not write - is a failed write) and steps the progress
    // once; a further record of the name continues the file created then.
    // The file is not shared for writing while it is open.
    void Begin(const UnPack::RecordTarget& target);

    // Appends the next piece of content; after a failure the pieces are only
    // counted.
    void Write(const char* data, size_t size);

    // Ends the record: closes the file, setting its time when every byte was
    // written. Returns false after a refused name or a failed open or write;
    // such a record counts in UnPack::FailedWrites, and the first one of the
    // process is shown in an error box with the path, "Unable to save
    // Extracted File!" and the write details. Returns true when no record was
    // begun.
    bool End();

    // Drops the record begun (its file keeps what was written) without
    // counting anything: the extraction ends on a damaged record.
    void Abandon();

private:
    // Checks and makes the folder of a record's file once for the files in
    // it (a package lists the files of a folder together): true when Windows
    // resolves it inside the target folder. The file's own name is then a
    // plain component (IsSafeRecordName), which resolving cannot move out.
    // The folder is made with its parents when missing.
    bool EnterFolder(const std::string& folder);

    const UnPack::WriteContext& context_;
    std::string root_;    // the target folder as Windows resolves it, with "\"
    std::string folder_;  // the last folder entered, known to be inside and to exist
    WinHandles::UniqueHandle file_;
    bool begun_ = false;
    bool failed_ = false;
    bool refused_ = false;
    std::string path_;
    std::string errorText_;
    uint32_t dosTime_ = 0;
    uint64_t dataSize_ = 0;
};
