// DownloadWin.h - module StubAU: DownloadFileAU, the one routine through
// which the agent fetches its INFO, UPDATE and INFORM files from a folder
// or a URL, with the token test of the two kinds that are run or shown.
#pragma once

#include <cstdint>
#include <string>

#include "agent/check/Download.h"
#include "base/WinHandles.h"

namespace StubAU {

// An UPDATE or INFORM file as DownloadFileAU fetched and tested it: it lies
// in a folder the agent created new for it below the agent folder
// (DownloadFolderName), under its published file name, and is held open for
// reading without write or delete sharing while this lives, so the file
// that passed the tests is the file that is run or read. Going away (or
// Clear) releases it and deletes the file, the part files of its download
// and the folder, when nothing else was put there; nothing else is touched.
class FetchedFile {
public:
    FetchedFile() = default;
    ~FetchedFile() { Clear(); }
    FetchedFile(FetchedFile&& other) noexcept = default;
    // Clears what this held first.
    FetchedFile& operator=(FetchedFile&& other) noexcept;
    FetchedFile(const FetchedFile&) = delete;
    FetchedFile& operator=(const FetchedFile&) = delete;

    // The file's path; "" when none is held.
    std::string Path() const { return file_.Get(); }
    // The folder it lies in (no trailing backslash); "" when none.
    std::string Folder() const { return folder_.Get(); }

    // Creates a new folder below agentFolder (with its trailing backslash)
    // and names the file fileName in it; nothing is written yet. True then;
    // false with `error` set (this holds nothing) when no folder could be
    // created.
    bool Create(const std::string& agentFolder, const std::string& fileName, std::string& error);
    // Opens the file for reading and holds it (Files::HoldForReading). True
    // when it is held; false (the last error tells why) otherwise.
    bool Hold();
    // Releases the file, deletes it with its part files, then removes the
    // folder when it is empty. Afterwards nothing is held.
    void Clear();

private:
    // Released in the reverse order: the hold, the file, the folder.
    WinHandles::UniqueCreatedFolder folder_;
    WinHandles::UniqueCreatedFile file_;
    WinHandles::UniqueHandle hold_;
};

// Fetches `name` (its file-name part only) from `location` (a folder, or a
// URL folder; in test mode TestModeURL instead).
// INFO: always stored in the agent folder under the INFO file path, as
// fetched (possibly empty); true when something was fetched, it is no
// error page and it was stored (a file that cannot be written fails the
// fetch with its reason).
// UPDATE / INFORM: fetched into a FetchedFile, token-tested (an UPDATE file
// also signature-tested) there and never stored under the published name
// in the agent folder; true when the tests pass, and `fetched` (when
// given) then takes the held file; without `fetched` it is deleted again on
// return. On false, `error` holds the reason (possibly empty for INFO, see
// Download.h), `fetched` is left as it was, and nothing the fetch
// wrote is left behind.
bool DownloadFileAU(const std::string& location, const std::string& name, DownloadKind kind, std::string& error,
                    FetchedFile* fetched = nullptr);

// True when the file's token (UPDATE: its package's update token; INFORM:
// field 1 of the announcement) equals the agent's own (SameToken rules).
// A missing or unreadable file never matches.
bool TokenMatches(const std::string& file, DownloadKind kind);

// The version of the last UPDATE file that DownloadFileAU accepted under a
// pinned publisher key (field 6 of its signed package): true and `version`
// set; false (version untouched) without a pin or before any accepted file.
bool SignedUpdateVersion(int64_t& version);

// The status text of the kind in the main window's status line.
void ShowDownloadStatus(DownloadKind kind);

}  // namespace StubAU
