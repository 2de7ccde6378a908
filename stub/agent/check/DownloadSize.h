// DownloadSize.h - module StubAU, pure part: CheckDownloadSize, the gate's
// test that the published size of the file to fetch (UPDATE, or INFORM
// when the INFO file announces) matches the file at its location. The file
// system, the connection test and the server's size answer are passed in
// as a DownloadSizeProbe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StubAU {

// The INFO values and the test mode that CheckDownloadSize uses.
struct DownloadSizeInputs {
    std::string Location;  // DownloadURL_UPDATE
    std::string NameOfUpdateFile;
    std::string NameOfInformFile;
    int64_t AutoInform = 0;        // exactly 1: the INFORM file counts
    int64_t SizeOfUpdateFile = 0;  // all 64 bits as read
    int64_t SizeOfInformFile = 0;
    bool TestMode = false;
    std::string TestModeURL;
};

class DownloadSizeProbe {
public:
    virtual ~DownloadSizeProbe() = default;
    // True with the size when a file exists at path.
    virtual bool LocalFileSize(const std::string& path, int64_t& size) = 0;
    virtual bool IsInternetConnected() = 0;
    // The size the server gives for url; -1 when it does not tell.
    virtual int64_t HTTP_GetFileSize(const std::string& url) = 0;
    virtual void WriteLog(const std::string& line) = 0;
};

// True when actual and expected differ by less than 100 in either
// direction, computed in 64 bits without overflow (a difference beyond the
// range fails). An unknown actual size (-1) thus passes for a published
// size from -100 to 98, and 2147483647 against -1 fails.
bool DownloadSizeMatches(int64_t expected, int64_t actual);

// CheckDownloadSize: expected and name are SizeOfUpdateFile and
// NameOfUpdateFile, or with AutoInform 1 SizeOfInformFile and
// NameOfInformFile; the name is cut to its file-name part; in test mode the
// location is TestModeURL. actual is the size of location + "\" + name when
// that file exists; else, outside test mode and when connected, the
// server's answer for location + "/" + name; else -1. Returns
// DownloadSizeMatches; on failure logs "  InfoSize=" expected,
// "  HttpSize=" actual and "  URL=" the last location tried.
bool CheckDownloadSize(const DownloadSizeInputs& in, DownloadSizeProbe& probe);

}  // namespace StubAU
