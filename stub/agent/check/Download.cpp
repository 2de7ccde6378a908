/*
 * Holds the pure choices made by the download routine: the status text key for each kind, the file
 * and URL sources, the per-process download folder names, whether the main window is shown, and
 * how an INFO result is judged.
 */
#include "agent/check/Download.h"

namespace StubAU {

std::string DownloadStatusKey(DownloadKind kind) {
    switch (kind) {
        case DownloadKind::Info:
            return "s31";
        case DownloadKind::Update:
            return "s32";
        case DownloadKind::Inform:
            return "s33";
    }
    // Reached only by a value outside the enum, which falls back to the INFO text.
    return "s31";
}

std::string FileSource(const std::string& location, const std::string& name) { return location + "\\" + name; }

std::string UrlSource(const std::string& location, const std::string& name) { return location + "/" + name; }

std::string DownloadFolderName(const std::string& agentFolder, uint32_t processId, int attempt) {
    if (agentFolder.empty() || attempt < 0) return std::string();
    // Example: "C:\Agent\", process 4120 and attempt 2 give "C:\Agent\X_Download_4120_2"; no
    // separator is added.
    return agentFolder + "X_Download_" + std::to_string(processId) + "_" + std::to_string(attempt);
}

bool ShowsMainWindow(DownloadKind kind, bool confirmDownload, int32_t forcedCycleState) {
    return kind == DownloadKind::Update && confirmDownload && forcedCycleState != 1;
}

bool InfoFetched(const std::string& error, const std::string& content) { return error.empty() && !content.empty(); }

std::string InfoErrorHandedBack(const std::string& error) {
    return !error.empty() && error[0] == '3' ? std::string() : error;
}

}  // namespace StubAU
