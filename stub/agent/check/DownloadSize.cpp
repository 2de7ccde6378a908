/*
 * Judges the published size of the file to fetch: CheckDownloadSize picks size, name and location,
 * gets a local or server size from the probe, compares the two through DownloadSizeMatches and
 * logs the values on a mismatch.
 */
#include "agent/check/DownloadSize.h"

#include "base/UtilsPath.h"

namespace StubAU {

bool DownloadSizeMatches(int64_t expected, int64_t actual) {
    int64_t difference = 0;
    // Example: expected 5000 and actual 5099 give 99 and pass; actual 5100 gives 100 and fails.
    if (__builtin_sub_overflow(actual, expected, &difference)) return false;
    return difference > -100 && difference < 100;
}

bool CheckDownloadSize(const DownloadSizeInputs& in, DownloadSizeProbe& probe) {
    const bool inform = in.AutoInform == 1;
    const int64_t expected = inform ? in.SizeOfInformFile : in.SizeOfUpdateFile;
    const std::string name = Utils::ExtractFileName(inform ? in.NameOfInformFile : in.NameOfUpdateFile);
    const std::string location = in.TestMode ? in.TestModeURL : in.Location;

    int64_t actual = -1;
    // The local path is tried first; tried keeps the last path for the log.
    std::string tried = location + "\\" + name;
    int64_t size = 0;
    if (probe.LocalFileSize(tried, size)) {
        actual = size;
    } else if (!in.TestMode && probe.IsInternetConnected()) {
        tried = location + "/" + name;
        actual = probe.HTTP_GetFileSize(tried);
    }
    const bool matches = DownloadSizeMatches(expected, actual);
    if (!matches) {
        probe.WriteLog("  InfoSize=" + std::to_string(expected));
        probe.WriteLog("  HttpSize=" + std::to_string(actual));
        probe.WriteLog("  URL=" + tried);
    }
    return matches;
}

}  // namespace StubAU
