// DownloadWin.h - module StubAU: DownloadFileAU, the one routine through
// which the agent fetches its INFO, UPDATE and INFORM files from a folder
// or a URL, with the token test of the two kinds that are run or shown.
#pragma once

#include <cstdint>
#include <string>

#include "agent/check/Download.h"

namespace StubAU {

// Fetches `name` (its file-name part only) from `location` (a folder, or a
// URL folder; in test mode TestModeURL instead) into the agent folder.
// INFO: always stored under the INFO file path, as fetched (possibly
// empty); true when something was fetched, it is no error page and it was
// stored (a file that cannot be written fails the fetch with its reason).
// UPDATE / INFORM: fetched into a fresh name of their own, token-tested
// there and moved to the published name only when the test passes; true
// then. On false, `error` holds the reason (possibly empty for INFO, see
// Download.h) and no UPDATE or INFORM file of that name was written.
bool DownloadFileAU(const std::string& location, const std::string& name, DownloadKind kind, std::string& error);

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
