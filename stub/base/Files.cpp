#include "base/Files.h"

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

std::string SelfDeleteFolderName(const std::string& unique) { return "~DEL" + unique; }

std::string SelfDeleteBatchName(const std::string& unique) { return "_DEL_ME_" + unique + ".BAT"; }

std::string SelfDeleteBatch(const std::string& exePath, const std::string& exeFolder, const std::string& batchPath,
                            bool removeFolder, const std::string& batchFolder) {
    if (!Quotable(exePath) || !Quotable(batchPath) || (removeFolder && !Quotable(exeFolder))) return std::string();
    if (!batchFolder.empty() && !Quotable(batchFolder)) return std::string();
    const std::string exe = BatchQuote(exePath);
    std::string batch = ":START\r\n";
    batch += "DEL " + exe + "\r\n";
    batch += "IF exist " + exe + " GOTO START\r\n";
    if (removeFolder) batch += "RD " + BatchQuote(exeFolder) + "\r\n";
    // The folder goes with the batch in one command: once the batch file is
    // gone the interpreter reads no further line of it.
    batch +=
        batchFolder.empty() ? "DEL " + BatchQuote(batchPath) + "\r\n" : "RD /S /Q " + BatchQuote(batchFolder) + "\r\n";
    return batch;
}

TreeStep TreeStepFor(bool opened, uint32_t attributes) {
    if (!opened) return TreeStep::Leave;
    const bool folder = (attributes & kAttributeDirectory) != 0;
    if (attributes & kAttributeReparsePoint) return folder ? TreeStep::RemoveFolderLink : TreeStep::RemoveFileLink;
    return folder ? TreeStep::EmptyFolder : TreeStep::RemovePlainFile;
}

namespace {

// "S-" and then digits and dashes only: nothing that could end the entry
// and add one of its own.
bool IsSidText(const std::string& sid) {
    if (sid.size() < 3 || sid.compare(0, 2, "S-") != 0) return false;
    for (size_t i = 2; i < sid.size(); ++i) {
        if ((sid[i] < '0' || sid[i] > '9') && sid[i] != '-') return false;
    }
    return true;
}

}  // namespace

std::string PrivateFolderSddl(bool elevated, const std::string& userSid) {
    // P: the parent's entries are not inherited; OICI: files and folders
    // below get the same entries; FA: full access.
    if (elevated) return "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
    if (!IsSidText(userSid)) return std::string();
    return "D:P(A;OICI;FA;;;" + userSid + ")";
}

}  // namespace Files
