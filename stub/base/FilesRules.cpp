#include "base/FilesRules.h"

#include "base/UtilsText.h"

namespace Files {

uint64_t WriteChunkSize(uint64_t length) {
    const uint64_t tenth = length / 10;
    if (tenth <= 1024) return length < 1024 ? length : 1024;
    return tenth < kMaxChunk ? tenth : kMaxChunk;
}

int64_t ReadPartLength(int64_t size, int64_t maxLength, int64_t offset) {
    if (offset < 0 || offset >= size || maxLength < 0) return 0;
    const int64_t available = size - offset;
    const int64_t n = maxLength == 0 || maxLength > available ? available : maxLength;
    return n > kMaxReadBytes ? 0 : n;
}

std::string DriveRootOf(const std::string& path) {
    if (path.empty()) return std::string();
    return std::string(1, Utils::UpperChar(path[0])) + ":\\";
}

std::string FreeSpaceQueryFolder(const std::string& path, bool extendedQuery) {
    if (path.empty()) return std::string();
    const std::string p = Utils::ReplaceChar(path, '/', '\\');
    if (!extendedQuery || p.size() < 3) return DriveRootOf(p);
    const size_t slash = p.find('\\', 3);
    return slash == std::string::npos ? p : p.substr(0, slash);
}

namespace {

bool Quotable(const std::string& path) { return !path.empty() && path.find_first_of("\"\r\n") == std::string::npos; }

std::string BatchQuote(const std::string& path) { return "\"" + Utils::Replace(path, "%", "%%") + "\""; }

}  // namespace

std::string SelfDeleteBatch(const std::string& exePath, const std::string& exeFolder, const std::string& batchPath,
                            bool removeFolder) {
    if (!Quotable(exePath) || !Quotable(batchPath) || (removeFolder && !Quotable(exeFolder))) return std::string();
    const std::string exe = BatchQuote(exePath);
    std::string batch = ":START\r\n";
    batch += "DEL " + exe + "\r\n";
    batch += "IF exist " + exe + " GOTO START\r\n";
    if (removeFolder) batch += "RD " + BatchQuote(exeFolder) + "\r\n";
    batch += "DEL " + BatchQuote(batchPath) + "\r\n";
    return batch;
}

}  // namespace Files
