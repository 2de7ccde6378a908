// Download.h - module StubAU, pure part: the decisions of
// DownloadFileAU, the one routine through which the agent fetches its
// INFO, UPDATE and INFORM files from a folder or a URL.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

enum class DownloadKind : int32_t {
    Info = 1,    // always stored as fetched, possibly empty
    Update = 2,  // the new setup program; token tested
    Inform = 3,  // the announcement file; token tested
};

// The key of the status text while the kind is fetched: "s31", "s32",
// "s33" (their defaults are in AUFiles::AutoUpdateTextDefault).
std::string DownloadStatusKey(DownloadKind kind);

// The source tried as a file, location + "\" + name, and the one tried on
// the internet, location + "/" + name (name is already the file-name part).
std::string FileSource(const std::string& location, const std::string& name);
std::string UrlSource(const std::string& location, const std::string& name);

// The attempt-th name of the folder a file of kind UPDATE or INFORM is
// fetched into: agentFolder (with its trailing backslash) + "X_Download_" +
// processId + "_" + attempt, all in decimal. The agent creates it new and
// takes the next attempt while a name is taken, so a fetched file never
// lands on a file it did not create. "" for an empty agentFolder or a
// negative attempt.
std::string DownloadFolderName(const std::string& agentFolder, uint32_t processId, int attempt);

// True when the main window is shown during the fetch: an UPDATE file with
// RequestConfirmationBeforeDownload, outside an on-demand check
// (forcedCycleState 1).
bool ShowsMainWindow(DownloadKind kind, bool confirmDownload, int32_t forcedCycleState);

// The result of an INFO fetch: true when no error was reported and
// something was fetched (an empty file is no INFO file).
bool InfoFetched(const std::string& error, const std::string& content);

// The error text an INFO fetch hands back: the empty text when it begins
// with "3" (the result is not changed by this), else the error as it is.
std::string InfoErrorHandedBack(const std::string& error);

}  // namespace StubAU
