#include "setup/SetupFolder.h"

#include "base/UtilsText.h"

namespace StubSetup {

std::string SetupFolderName(const std::string& tempFolder, uint32_t packedFileDate) {
    if (tempFolder.empty()) return std::string();
    return tempFolder + "SETUP_" + std::to_string(packedFileDate & 0xFFFFu);
}

std::string SetupFolderCandidate(const std::string& base, int index) {
    if (base.empty() || index < 0) return std::string();
    return index == 0 ? base : base + "_" + std::to_string(index);
}

int SetupFolderCandidateIndex(const std::string& base, const std::string& folder) {
    if (base.empty()) return -1;
    std::string path = folder;
    while (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.size() < base.size() || !Utils::SameText(path.substr(0, base.size()), base)) return -1;
    const std::string rest = path.substr(base.size());
    if (rest.empty()) return 0;
    // "_" and a number without leading zeros, so that one folder has one index.
    if (rest.size() < 2 || rest.size() > 10 || rest[0] != '_' || rest[1] == '0') return -1;
    int index = 0;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return -1;
        index = index * 10 + (rest[i] - '0');
    }
    return index;
}

}  // namespace StubSetup
